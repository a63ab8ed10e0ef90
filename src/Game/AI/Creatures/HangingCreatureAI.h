#pragma once
// What a hanging creature does: it crawls about with pauses, spins a thread up to a ceiling
// within reach and hangs there, changing its height now and then, and as soon as it sees
// the player it lets go and chases until it has lost sight of the player for a while.
// Built by its creature from the creature's "AI" table and owned by it.
//
//   AI = { changeMoveMinTime = 1, changeMoveMaxTime = 3, returnToIdleTime = 6,
//          maxSightRange = 14, idleMoveWeight = 1, moveToTargetStopWeight = 0,
//          moveToTargetForwardWeight = 5, moveToTargetBackwardWeight = 1,
//          maxLookForwardAmount = 2, maxLookUpDownAmount = 2,
//          minIdleWaitMoveTime = 1, maxIdleWaitMoveTime = 3,
//          minHangingMoveTime = 2, maxHangingMoveTime = 5 }
//
// The target is the player's character, held by id: a replaced character (a load, a new
// game) is found again, and one that appears after the creature is taken then.

#include "Game/AI/BehaviourSkeleton.h"
#include "Game/AI/Creatures/Mechanics/DirectionSelectors.h"
#include "Game/AI/Creatures/Mechanics/TargetAcquisition.h"
#include "Game/AI/Creatures/Mechanics/TargetSight.h"
#include "Game/AI/ObstacleCheckSettings.h"

#include <cstdint>

class Creature;
class GameObject;
class HangingCreature;
class ScriptTableAccessor;

enum HangingAIState : int32_t
{
    HangingAIState_Unused0 = 0,
    HangingAIState_Hanging = 1,
    HangingAIState_Idle = 2,
    HangingAIState_Chase = 3,
    HangingAIState_Unused4 = 4,
    HangingAIState_Dead = 5,
};

class HangingCreatureAI : protected BehaviourSkeleton
{
public:
    HangingCreatureAI(ScriptTableAccessor& table, HangingCreature* owner);
    ~HangingCreatureAI() override {}

    // The settings, selectors, state and timers, for the new owner.
    virtual HangingCreatureAI* Clone(HangingCreature* owner) const;
    virtual void Update(float dt);
    virtual bool IsTargeting(const GameObject* object) const;

    // Whether a thread shot straight up from the anchor would reach a ceiling that holds it.
    bool CanShootWeb() const;
    bool CanSeeTarget() const;

    int32_t GetState() const { return m_states.Get(); }
    void SetState(int32_t state) { m_states.Store(state); }
    float GetTimer() const { return m_timer; }
    void SetTimer(float timer) { m_timer = timer; }
    float GetReturnTimer() const { return m_returnTimer; }
    Creature* GetTarget() const;
    HangingCreature* GetOwner() const { return m_owner; }
    const DirectionSelectors& GetSelectors() const { return m_selectors; }
    const ObstacleCheckSettings& GetObstacleSettings() const { return m_obstacles; }

    float changeMoveMinTime = 0.0f;
    float changeMoveMaxTime = 0.0f;
    float returnToIdleTime = 0.0f;
    float maxSightRange = 0.0f;
    int32_t maxLookForwardAmount = 0;
    int32_t maxLookUpDownAmount = 0;
    float minIdleWaitMoveTime = 0.0f;
    float maxIdleWaitMoveTime = 0.0f;
    float minHangingMoveTime = 0.0f;
    float maxHangingMoveTime = 0.0f;

protected:
    HangingCreatureAI(const HangingCreatureAI& other, HangingCreature* owner);

private:
    HangingCreatureAI& operator=(const HangingCreatureAI&) = delete;

    // Every state keeps its target or finds the player's character again.
    void FollowTarget(int32_t state) override;
    bool RunState(int32_t state, float dt) override;
    bool HasOwnerDied() const override;
    // Its death is followed before the handler, and a bite holds the whole frame.
    void FollowOwner(float) override {}

    void UpdateIdle(HangingCreature& creature, float dt);
    void UpdateHanging(HangingCreature& creature, float dt);
    void UpdateChase(HangingCreature& creature, float dt);
    // Seen: the creature lets go and the chase begins.
    bool DropOnSight(HangingCreature& creature);
    void ReactToObstacles(HangingCreature& creature);

    HangingCreature* m_owner = nullptr;
    ObstacleCheckSettings m_obstacles;
    DirectionSelectors m_selectors;
    TargetSight m_sight;
    TargetAcquisition m_target;
    float m_timer = 0.0f;
    float m_returnTimer = 0.0f;
};
