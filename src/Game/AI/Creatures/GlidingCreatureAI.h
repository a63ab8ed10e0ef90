#pragma once
// A gentle beast of the wild islands that walks, hops and glides: it sleeps while out of
// view, wanders while idle and drifts after the player's character once it sees it, giving
// up when it has not seen them for "returnToIdleTime" seconds. It has no attack of its own.
// Tamed, it is a mount: while the player's grappling hook holds it, it goes where the mouse
// points and hops whenever the mouse points more up than right (or up and to the left);
// let go, it stands where it lands.
//
// Keys of the "AI" table, in the order they are read (defaults in brackets; all numbers are
// reported when missing):
//   changeMoveMinTime (1), changeMoveMaxTime (1)   seconds between two wander choices
//   returnToIdleTime (1)          the chase gives up after this long without sight
//   maxSightRange (1)
//   returnToDormantTime (15), timeBetweenActivateChecks (1)
//   idleStopWeight (1), idleMoveWeight (1), moveToTargetStopWeight (1),
//   moveToTargetForwardWeight (4), moveToTargetBackwardWeight (1)
//   obstacleChecker               the obstacle checks' distances (every key optional)
//
//   AI = { objectType = "GlidingCreatureAI", maxSightRange = 25, ...,
//          obstacleChecker = { obstacleRaycastX = 2, unjumpableObstacleYMin = 5 } }
//
// It looks at the middle of the player's body, and ships hide the player from it. Between
// wander choices it answers what lies ahead as a walker does on the ground (a step or a pit
// is hopped, a wall turns it) and, gliding, only turns at walls.

#include "Game/AI/Creatures/Mechanics/CreatureWanderer.h"
#include "Game/AI/Creatures/Mechanics/TargetSight.h"
#include "Game/AI/Creatures/OnGroundStateAI.h"
#include "Game/AI/DormancyChecker.h"

#include <cstdint>

class Creature;
class ScriptTableAccessor;

class GlidingCreatureAI : public OnGroundStateAI
{
public:
    enum State : int32_t
    {
        Dormant = 1,
        Idle = 2,
        Chase = 3,
        Tamed = 4,
        Dead = 5,
    };

    explicit GlidingCreatureAI(ScriptTableAccessor& table);

    // Every setting, the selectors, the state and the timers; no target (found on the first
    // update).
    OnGroundCreatureAI* Clone() const override;
    // Whether the middle of the target's body is within range and not hidden by blocks.
    bool CanSeeTarget(float range) const;

    // Whether a ridden glider steered along d hops: the mouse points up, and more up than
    // to the right.
    static bool HopsWhenSteered(const Vector3& d) { return d.x < d.y && d.y > 0.0f; }

    // SetState enters Chase with the return timer; only Chase is aggressive.
    float GetReturnTimer() const { return m_returnTimer; }
    const CreatureWanderer& GetWanderer() const { return m_wander; }
    CreatureWanderer& GetWanderer() { return m_wander; }
    const ObstacleCheckSettings& GetObstacleSettings() const { return m_wander.reaction.settings; }
    float GetMaxSightRange() const { return m_maxSightRange; }
    float GetReturnToIdleTime() const { return m_returnToIdleTime; }

private:
    GlidingCreatureAI(const GlidingCreatureAI& other);
    GlidingCreatureAI& operator=(const GlidingCreatureAI&) = delete;

    bool UpdateState(int32_t state, OnGroundCreature& creature, Creature* target, float dt) override;
    void EnterState(int32_t state) override;
    bool IsAggressiveState(int32_t state) const override { return state == Chase; }
    void UpdateDormant(OnGroundCreature& creature, float dt);
    void UpdateIdle(OnGroundCreature& creature, Creature* target, float dt);
    void UpdateChase(OnGroundCreature& creature, Creature* target, float dt);
    void UpdateTamed(OnGroundCreature& creature, float dt);
    // A wander step: a new direction when the timer runs out (towards the target's side
    // when one is given), then the answer to what lies ahead, on the ground or in the air.
    void Wander(OnGroundCreature& creature, const Creature* target, float dt);

    float m_returnToIdleTime = 1.0f;
    float m_maxSightRange = 1.0f;

    TargetSight m_sight;
    CreatureWanderer m_wander;
    DormancyChecker m_dormancy;
    float m_returnTimer = 0.0f;
};
