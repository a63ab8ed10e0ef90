#pragma once
// A flying sentinel that keeps its station: it starts by holding position, records where it
// is on its first update there and from then on flies back to that point whenever it is
// pushed away (knocked by shots, carried by wind). Only dying or being tamed ends the hold.
// Once out of it (tamed, then freed) it behaves as a hunter: it sleeps out of view, wanders,
// gives chase and shoots, through the basilisk's own handlers with fixed settings (walks on
// the ground, wanders in the air while idle, no sight through walls, weapon 0). Its shots
// are aimed at the target's aim point, the firing pattern only timing them, and the mouse
// steers it tamed without turning its aim. Shots are not deflected.
//
// Keys of the "AI" table, in the order they are read (defaults in brackets; those marked *
// are reported when missing):
//   changeMoveMinTime* (1), changeMoveMaxTime* (1), returnToIdleTime* (1), maxSightRange* (1)
//   inAirMoveToTargetWeight* (0.5), inAirMoveRandomWeight* (0.5)
//   maxFireDist* (200), maxGoalFireDist* (100), minGoalFireDist* (25)
//   returnToDormantTime* (15), timeBetweenActivateChecks* (1)
//   idleStopWeight* (1), idleMoveWeight* (1), moveToTargetStopWeight* (1),
//   moveToTargetForwardWeight* (4), moveToTargetBackwardWeight* (1)
//   firingPattern                 a firing-pattern table; without it the merchant never attacks
//
//   AI = { objectType = "MerchantOfCloudsAI", maxSightRange = 40, maxFireDist = 30, ...,
//          firingPattern = { objectType = "SpiralFiringPattern", ... } }

#include "Core/Math/Vector3.h"
#include "Game/AI/Creatures/Mechanics/BehaviourStateMachine.h"
#include "Game/AI/Creatures/OnGroundCreatureAI.h"

#include <cstdint>

class BasiliskAI;
class Creature;
class ScriptTableAccessor;

class MerchantOfCloudsAI : public OnGroundCreatureAI
{
public:
    enum State : int32_t
    {
        Dormant = 1,
        HoldPosition = 2,
        Idle = 3,
        Chase = 4,
        Attack = 5,
        Tamed = 6,
        Dead = 7,
    };

    // The distance from home below which the merchant keeps the direction it has.
    static constexpr float HomeTolerance = 0.000001f;

    explicit MerchantOfCloudsAI(ScriptTableAccessor& table);
    // Deletes the hunting handlers with their firing pattern.
    ~MerchantOfCloudsAI() override;

    // Settings, state, timers and home; the pattern cloned; no target.
    OnGroundCreatureAI* Clone() const override;
    void SetOwner(OnGroundCreature* owner) override;
    // Enters the current state again: holding position, the current position becomes home.
    void Reset() override;
    void Update(float dt) override;
    bool IsTargeting(const GameObject* object) const override;
    bool IsAggressive() const override;

    int32_t GetState() const { return m_states.Get(); }
    // Nothing for the current state; HoldPosition forgets its home (taken again on the next
    // update); a hunting state runs the hunter's entry (Chase: the return timer; Attack: the
    // pattern starts on the target). An unknown state is reported and ignored.
    void SetState(int32_t state);

    // Where it holds position, once recorded.
    bool HasHome() const { return m_homeRecorded; }
    const Vector3& GetHome() const { return m_home; }
    // The target while it lives; null otherwise.
    Creature* GetTarget() const;
    // The handlers it hunts with (null only when memory ran out).
    BasiliskAI* GetHunter() const { return m_hunter; }

private:
    MerchantOfCloudsAI(const MerchantOfCloudsAI& other);
    MerchantOfCloudsAI& operator=(const MerchantOfCloudsAI&) = delete;

    void UpdateHoldPosition(OnGroundCreature& creature);
    void UpdateHunting(float dt);
    // The hunter's state of a hunting state, and back.
    static int32_t ToHunter(int32_t state);
    static int32_t FromHunter(int32_t state);

    BasiliskAI* m_hunter = nullptr;
    BehaviourStateMachine m_states{Dormant, Dead, 0};
    Vector3 m_home;
    bool m_homeRecorded = false;
};
