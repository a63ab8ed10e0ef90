#pragma once
// A leaping hunter: it wanders on the ground like the other walkers, but it gets about by
// jumps. A jump timer fires them at random intervals, slowly while idle and quickly while it
// chases the player's character, and with a target every jump is aimed along a ballistic arc
// that lands on the target's box (a jump whose arc finds no way to the target is skipped
// until the next interval). It spits with weapon 0 while it winds up a jump and slashes
// with weapon 1 while it is in the air, both at the target. It jumps the steps and pits the
// obstacle check finds jumpable: then at once, along the aimed arc when it has one, else
// straight up. It cannot be tamed and has no firing pattern. Shots glance off its crest
// (fixture 4).
//
// Keys of the "AI" table, in the order they are read (defaults in brackets; all numbers
// are reported when missing):
//   changeMoveMinTime (1), changeMoveMaxTime (1)   seconds between two wander choices
//   returnToIdleTime (1)          chase give-up time while the target is out of sight
//   maxSightRange (1)
//   idleMinTimeBetweenJumps (1), idleMaxTimeBetweenJumps (10)
//   aggressiveMinTimeBetweenJumps (1), aggressiveMaxTimeBetweenJumps (2)
//   returnToDormantTime (15), timeBetweenActivateChecks (1)
//   idleStopWeight (1), idleMoveWeight (1), moveToTargetStopWeight (1),
//   moveToTargetForwardWeight (4), moveToTargetBackwardWeight (1)
//   obstacleChecker               obstacle-check distances (each key optional)
//
//   AI = { objectType = "MantisAI", maxSightRange = 30, aggressiveMinTimeBetweenJumps = 1, ...,
//          obstacleChecker = { unjumpableObstacleYMin = 6 } }
//
// The arc follows the creature's own settings: the launch speed is its "jumpImpulse" over
// its mass and the pull its "aliveGravity", so a mantis file keeps the jump free of what
// bends it (no jump hold, air steering below the launch speeds, no damping).

#include "Game/AI/Creatures/Mechanics/CreatureWanderer.h"
#include "Game/AI/Creatures/Mechanics/TargetSight.h"
#include "Game/AI/Creatures/OnGroundStateAI.h"
#include "Game/AI/DormancyChecker.h"
#include "Game/AI/Firing/BallisticAimer.h"

#include <cstdint>

class Creature;
class ScriptTableAccessor;

class MantisAI : public OnGroundStateAI
{
public:
    enum State : int32_t
    {
        Dormant = 1,
        Idle = 2,
        Chase = 3,
        Dead = 4,
    };

    // What the last jump step did.
    enum JumpOutcome : int32_t
    {
        // The timer still ran.
        Jump_Waiting = 0,
        // Without a target: straight up.
        Jump_Up = 1,
        // Along the arc aimed at the target.
        Jump_Aimed = 2,
        // No arc reaches the target: no jump until the next interval.
        Jump_Skipped = 3,
        // No arc reaches the target, but an obstacle asked for the jump: straight up.
        Jump_UpOverObstacle = 4,
    };

    static constexpr float ClearanceRadius = 1.0f;

    explicit MantisAI(ScriptTableAccessor& table);
    ~MantisAI() override {}

    // Settings, selectors, state and timers; the target found anew; a fresh jump timer of
    // the idle range.
    OnGroundCreatureAI* Clone() const override;
    void Render(const Frustum& frustum, RenderQueue* queue) override;
    // The crest ricochet.
    void OnProjectileHit(GameObject* projectile, const Vector3& position, const Vector3& normal,
                         const Vector3& fixture, bool* continueDefault, bool* handled) override;

    // Whether the target's aim point is within range and not hidden behind blocks.
    bool CanSeeTarget(float range) const;

    // SetState enters Idle with an idle jump interval and Chase with the return timer and an
    // aggressive jump interval; only Chase is aggressive. It cannot be tamed.

    float GetJumpTimer() const { return m_jumpTimer; }
    void SetJumpTimer(float timer) { m_jumpTimer = timer; }
    float GetReturnTimer() const { return m_returnTimer; }
    JumpOutcome GetLastJump() const { return m_lastJump; }
    // The ray casts the last update's aim took (0 when it did not aim).
    uint64_t GetLastAimCasts() const { return m_lastAimCasts; }
    const CreatureWanderer& GetWanderer() const { return m_wander; }
    CreatureWanderer& GetWanderer() { return m_wander; }
    const BallisticAimer& GetAimer() const { return m_aimer; }

    float GetMaxSightRange() const { return m_maxSightRange; }
    float GetReturnToIdleTime() const { return m_returnToIdleTime; }
    float GetIdleMinTimeBetweenJumps() const { return m_idleMinJumpTime; }
    float GetIdleMaxTimeBetweenJumps() const { return m_idleMaxJumpTime; }
    float GetAggressiveMinTimeBetweenJumps() const { return m_aggressiveMinJumpTime; }
    float GetAggressiveMaxTimeBetweenJumps() const { return m_aggressiveMaxJumpTime; }

private:
    MantisAI(const MantisAI& other);
    MantisAI& operator=(const MantisAI&) = delete;

    bool UpdateState(int32_t state, OnGroundCreature& creature, Creature* target, float dt) override;
    void EnterState(int32_t state) override;
    bool IsAggressiveState(int32_t state) const override { return state == Chase; }
    // It never lets go of a target it has, dead or not.
    void TrackTarget(int32_t state, OnGroundCreature& creature) override;
    void UpdateDormant(OnGroundCreature& creature, float dt);
    void UpdateIdle(OnGroundCreature& creature, Creature* target, float dt);
    void UpdateChase(OnGroundCreature& creature, Creature* target, float dt);
    // A new wander direction when the wander timer has run out.
    void Wander(OnGroundCreature& creature, Creature* target, bool chasing, float dt);
    // The ground table (a jumpable obstacle ends the jump wait) or the air reaction.
    void ReactToObstacles(OnGroundCreature& creature);
    void JumpStep(OnGroundCreature& creature, Creature* target, float minTime, float maxTime, float dt);
    // Weapon 0 while winding up a jump, weapon 1 in a jump, aimed at the target.
    void WeaponStep(OnGroundCreature& creature, Creature* target);

    float m_returnToIdleTime = 1.0f;
    float m_maxSightRange = 1.0f;
    float m_idleMinJumpTime = 1.0f;
    float m_idleMaxJumpTime = 10.0f;
    float m_aggressiveMinJumpTime = 1.0f;
    float m_aggressiveMaxJumpTime = 2.0f;

    TargetSight m_sight;
    CreatureWanderer m_wander;
    DormancyChecker m_dormancy;
    BallisticAimer m_aimer;
    float m_returnTimer = 0.0f;
    float m_jumpTimer = 0.0f;
    // Set when the obstacle table asked for the coming jump.
    bool m_obstacleJump = false;
    JumpOutcome m_lastJump = Jump_Waiting;
    uint64_t m_lastAimCasts = 0;
};
