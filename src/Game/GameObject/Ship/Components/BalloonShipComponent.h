#pragma once
// A ship's balloon: it carries its full force as lift while intact, whatever the power it
// receives, and needs no steering. Shot to broken it pops and deflates: the lift falls in
// a straight line to LeftoverLift over DeflateTime seconds while the gas hisses out, and
// stays there until the balloon is repaired or destroyed (no lift). A balloon that comes
// back from a save already broken has the leftover lift at once, without a sound.
//
//   objectType = "ShipBalloon"

#include "Game/GameObject/Ship/Components/PropulsionShipComponent.h"

class Sound;

class BalloonShipComponent : public PropulsionShipComponent
{
public:
    static constexpr float DeflateTime = 5.0f;
    static constexpr float LeftoverLift = 0.25f;

    explicit BalloonShipComponent(ScriptTableAccessor& table);
    BalloonShipComponent(const BalloonShipComponent& other);
    ~BalloonShipComponent() override;

    GameObject* Clone() const override;
    // The propulsion update, then the lift of the health state.
    void Update(float dt) override;
    // Intact to broken pops the balloon (the pop sound once, DeflateTime of deflation);
    // any other change has no deflation.
    void SetHealthState(int32_t state) override;
    // The saved state comes back without a pop.
    void PostLoad() override;

    float GetLift() const override { return m_lift; }
    float UpdateThrust(float dt, const Vector2& control) override;
    float GetChopStrength() const override { return 0.0f; }
    float GetForceFieldStrength() const override { return 0.0f; }

    float GetDeflateTimer() const { return m_deflateTimer; }
    const Sound* GetDeflateSound() const { return m_deflateSound; }

private:
    BalloonShipComponent& operator=(const BalloonShipComponent&) = delete;

    // The lift of the state when it has no deflation to go through.
    float SettledLift(int32_t state) const;

    float m_lift = 0.0f;
    float m_deflateTimer = 0.0f;
    Sound* m_deflateSound = nullptr;
    bool m_restoringState = false;
};
