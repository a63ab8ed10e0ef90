#pragma once
// A pressure plate that, once stepped on, blasts a hole into the blocks under and beside
// it, drags whatever stands on it downwards for a moment, and then takes itself apart.
//
// Idle -> (pressed on a grid) Triggered -> (createHoleDelay) the blast, Pulling -> (after
// applyForceTime) Finished: dismantled. Pressing it again after a release starts over
// from Triggered, whatever the state. Nothing of this is saved.

#include "Game/GameObject/Placeable/Kinds/PressurePlate.h"

class HoleTrap : public PressurePlate
{
public:
    enum HoleTrapState : int32_t
    {
        Idle = 0,
        Triggered = 1,
        Pulling = 2,
        Finished = 3,
    };

    // Reads "removeDepth", "extendAmount", "createHoleDelay", "applyForceTime" and
    // "downAccelAmount" (all required) after the plate's keys.
    explicit HoleTrap(ScriptTableAccessor& table);
    HoleTrap(const HoleTrap& other);
    ~HoleTrap() override {}

    GameObject* Clone() const override;
    // Runs the state: counts down to the blast, pulls while time is left, then dismantles.
    void Update(float dt) override;
    // On a grid: Triggered, counting down from createHoleDelay.
    void OnPressed() override;

    // Blasts every cell of the rectangle from extendAmount columns left of the trap to
    // extendAmount columns right of its last column, and from removeDepth rows below its
    // bottom row up to that row, clamped into the grid. Cells of placeables are left alone.
    void CreateHole();
    // Every touching physical object gets a downward impulse of its mass times
    // downAccelAmount (once a frame, not scaled by time).
    void ApplyDownForce();

    int32_t GetTrapState() const { return m_trapState; }
    void SetTrapState(int32_t state) { m_trapState = state; }
    float GetStateTimer() const { return m_stateTimer; }
    int32_t GetRemoveDepth() const { return m_removeDepth; }
    int32_t GetExtendAmount() const { return m_extendAmount; }
    float GetCreateHoleDelay() const { return m_createHoleDelay; }
    float GetApplyForceTime() const { return m_applyForceTime; }
    float GetDownAccelAmount() const { return m_downAccelAmount; }

    // The physical damage of the blast: enough for any block.
    static constexpr float HoleDamage = 9999999.0f;

private:
    HoleTrap& operator=(const HoleTrap&) = delete;

    int32_t m_removeDepth = 1;
    int32_t m_extendAmount = 1;
    float m_createHoleDelay = 0.1f;
    float m_applyForceTime = 0.1f;
    float m_downAccelAmount = 100.0f;
    int32_t m_trapState = Idle;
    float m_stateTimer = 0.0f;
};
