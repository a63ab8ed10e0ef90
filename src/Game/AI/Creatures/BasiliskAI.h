#pragma once
// A hostile beast that walks or flies: it sleeps while out of view, wanders while idle,
// gives chase when it sees the player's character, shoots bursts with its firing pattern
// and weapon "weaponIndex" once in range, and can be tamed and then steered with the mouse
// while the player holds it on the grappling hook. Shots glance off its crest (fixture 4).
//
// Keys of the "AI" table, in the order they are read (defaults in brackets; those marked *
// are reported when missing):
//   allowOnGround (true)          walks while on the ground; false: always the air wander
//   changeMoveMinTime* (1), changeMoveMaxTime* (1)   seconds between two wander choices
//   returnToIdleTime* (1)         chase give-up time while the target is seen out of range
//   maxSightRange* (1)
//   moveInAirWhileIdle (true)     false: an idle basilisk off the ground stays put
//   inAirMoveToTargetWeight* (0.5), inAirMoveRandomWeight* (0.5)
//   inAirPositionFromTargetHeight (0), inAirMoveMoveMultMin (1), inAirMoveMoveMultMax (1)
//   maxFireDist* (200), maxGoalFireDist* (100), minGoalFireDist* (25)
//   weaponIndex (0), canSeeThroughWalls (false)
//   returnToDormantTime* (15), timeBetweenActivateChecks* (1)
//   idleStopWeight* (1), idleMoveWeight* (1), moveToTargetStopWeight* (1),
//   moveToTargetForwardWeight* (4), moveToTargetBackwardWeight* (1)
//   firingPattern                 a firing-pattern table; without it the basilisk never
//                                 attacks
//
//   AI = { objectType = "BasiliskAI", maxSightRange = 40, maxFireDist = 30, ...,
//          firingPattern = { objectType = "BurstFiringPattern", ... } }
//
// Its sight ray looks through ships (the "ship" collision category).

#include "Game/AI/Creatures/Mechanics/CreatureWanderer.h"
#include "Game/AI/Creatures/Mechanics/TargetSight.h"
#include "Game/AI/Creatures/OnGroundStateAI.h"
#include "Game/AI/DormancyChecker.h"

#include <cstdint>

class Creature;
class FiringPattern;
class ScriptTableAccessor;

class BasiliskAI : public OnGroundStateAI
{
public:
    enum State : int32_t
    {
        Dormant = 1,
        Idle = 2,
        Chase = 3,
        Attack = 4,
        Tamed = 5,
        Dead = 6,
    };

    explicit BasiliskAI(ScriptTableAccessor& table);
    // These handlers for a creature that runs them with fixed settings: only the common keys
    // are read, the basilisk's own options keep their defaults (walks on the ground, wanders
    // in the air while idle, no sight through walls, no height offset, speed multiplier 1,
    // weapon 0); its shots are aimed at the target's aim point (the pattern only times them)
    // and the mouse steers it without turning its aim. Null when memory ran out.
    static BasiliskAI* CreateWithFixedSettings(ScriptTableAccessor& table);
    // Deletes the firing pattern.
    ~BasiliskAI() override;

    // Every setting and the state; the pattern cloned; no target (found on the first update).
    OnGroundCreatureAI* Clone() const override;
    // The crest ricochet.
    void OnProjectileHit(GameObject* projectile, const Vector3& position, const Vector3& normal,
                         const Vector3& fixture, bool* continueDefault, bool* handled) override;

    // Whether the target is within range and not hidden behind blocks.
    bool CanSeeTarget(float range) const;

    // SetState enters Chase with the return timer and Attack with the pattern started on the
    // target; Chase and Attack are aggressive.
    FiringPattern* GetFiringPattern() const { return m_firingPattern; }
    float GetReturnTimer() const { return m_returnTimer; }
    const CreatureWanderer& GetWanderer() const { return m_wander; }
    CreatureWanderer& GetWanderer() { return m_wander; }
    const TargetSight& GetSight() const { return m_sight; }

    bool AllowsOnGround() const { return m_allowOnGround; }
    bool MovesInAirWhileIdle() const { return m_moveInAirWhileIdle; }
    float GetMaxSightRange() const { return m_maxSightRange; }
    float GetMaxFireDist() const { return m_maxFireDist; }
    float GetReturnToIdleTime() const { return m_returnToIdleTime; }
    int32_t GetWeaponIndex() const { return m_weaponIndex; }
    bool AimsAtTarget() const { return m_aimAtTarget; }
    bool SteeringTurnsAim() const { return m_steeringTurnsAim; }

private:
    BasiliskAI(ScriptTableAccessor& table, bool fixedSettings);
    BasiliskAI(const BasiliskAI& other);
    BasiliskAI& operator=(const BasiliskAI&) = delete;

    bool UpdateState(int32_t state, OnGroundCreature& creature, Creature* target, float dt) override;
    void EnterState(int32_t state) override;
    bool IsAggressiveState(int32_t state) const override { return state == Chase || state == Attack; }
    void UpdateDormant(OnGroundCreature& creature, float dt);
    void UpdateIdle(OnGroundCreature& creature, Creature* target, float dt);
    void UpdateChase(OnGroundCreature& creature, Creature* target, float dt);
    void UpdateAttack(OnGroundCreature& creature, Creature* target, float dt);
    void UpdateTamed(OnGroundCreature& creature, float dt);
    void IdleMove(OnGroundCreature& creature, float dt);
    void PursuitMove(OnGroundCreature& creature, Creature* target, float dt);

    bool m_allowOnGround = true;
    float m_returnToIdleTime = 1.0f;
    float m_maxSightRange = 1.0f;
    bool m_moveInAirWhileIdle = true;
    float m_maxFireDist = 200.0f;
    int32_t m_weaponIndex = 0;
    bool m_aimAtTarget = false;
    bool m_steeringTurnsAim = true;
    FiringPattern* m_firingPattern = nullptr;

    TargetSight m_sight;
    CreatureWanderer m_wander;
    DormancyChecker m_dormancy;
    float m_returnTimer = 0.0f;
};
