#pragma once
// The giant squid's hunter: it wanders while it sees nobody, hunts the player once it does
// (or whoever hurt it), rams from afar shell first and strikes with its tentacles from close
// by, and gives up once it has seen its target for "returnToIdleTime" seconds without a
// hit of its own. Tamed, it follows the mouse while the player's hook holds it.
//
//   AI = { objectType = "NormalSquidAI", changeMoveMinTime = 3, changeMoveMaxTime = 8,
//          returnToIdleTime = 20, maxSightRange = 150, moveRandomWeight = 0.5,
//          minThrustDist = 40, maxGoalAttackDist = 10, minGoalAttackDist = 1,
//          minTimeBetweenTentacleStrikes = 1, maxTimeBetweenTentacleStrikes = 2 }

#include "Core/Math/AABB.h"
#include "Core/Math/Vector3.h"
#include "Game/AI/BehaviourSkeleton.h"
#include "Game/AI/Creatures/SquidAI.h"
#include "Game/World/GameObjectId.h"

#include <cstdint>

class GameObject;
class ScriptTableAccessor;

enum SquidBehaviorState : int32_t
{
    SquidBehaviorState_Idle = 1,
    SquidBehaviorState_Attacking = 2,
    SquidBehaviorState_Tamed = 3,
    SquidBehaviorState_Dead = 4,
};

class NormalSquidAI : public SquidAI, protected BehaviourSkeleton
{
public:
    // Within five degrees of the move direction the squid counts as facing it.
    static constexpr float AlignedAngle = 0.0872665f;

    explicit NormalSquidAI(ScriptTableAccessor& table);
    NormalSquidAI(const NormalSquidAI& other) = default;

    SquidAI* Clone() const override;
    void Update(float dt) override;
    bool IsSelfDriven() const override { return true; }
    bool IsAttacking() const override { return m_states.Get() == SquidBehaviorState_Attacking; }
    void OnDamaged(const HitInfo& hit) override;
    void OnContact(const ContactReport& contact) override;
    void OnCreatureCollision(Creature* other, float impulse) override;
    // A move direction that carries the squid's box (its diagonal and the squid's
    // "boundaryTurnAroundDist" around its centre) over an edge of the area it heads for is
    // turned back on that axis, and a new move time starts.
    void KeepInArea() override;

    // The target and its box: a player flying or gunning a ship is struck wherever the ship
    // is, but aimed at where the player is.
    void RefreshTarget();
    // The target within the range with a clear line to it (a target at exactly the range is
    // seen).
    bool CanSeeTarget(float range);
    bool IsFacingMoveDirection() const;
    // Whether the line ahead along the squid's axis meets the target box (or the squid lies
    // in it).
    bool TargetAhead() const;
    // A new move direction once the move time has run out: random, weighted away from or
    // towards the target outside the goal band when useTarget.
    void PickMoveDirection(float dt, bool useTarget, float weight);
    void FollowCursor();

    int32_t GetState() const { return m_states.Get(); }
    void SetState(int32_t state) { m_states.Store(state); }
    GameObjectId GetTargetId() const { return m_targetId; }
    void SetTargetId(GameObjectId id) { m_targetId = id; }
    const Vector3& GetTargetPoint() const { return m_targetPoint; }
    const AABB& GetTargetBox() const { return m_targetBox; }
    float GetMoveChangeTimer() const { return m_moveChangeTimer; }
    void SetMoveChangeTimer(float seconds) { m_moveChangeTimer = seconds; }
    float GetAttackTimer() const { return m_attackTimer; }
    float GetStrikeTimer() const { return m_strikeTimer; }
    void SetStrikeTimer(float seconds) { m_strikeTimer = seconds; }
    float GetMaxSightRange() const { return m_maxSightRange; }
    float GetMinThrustDist() const { return m_minThrustDist; }
    float GetReturnToIdleTime() const { return m_returnToIdleTime; }
    uint16_t GetSightMask() const { return m_sightMask; }

protected:
    // The live object the target id names; null for none.
    GameObject* FindTarget() const;
    void ReportInvalidState(int32_t state) const override;

private:
    // The hunting states keep their target fresh; a dead one looks for nobody.
    void FollowTarget(int32_t state) override;
    bool RunState(int32_t state, float dt) override;
    bool HasOwnerDied() const override;
    // The skeleton's death, then the squid's taming.
    void FollowOwner(float dt) override;

    void IdleStep(float dt);
    void AttackStep(float dt);
    void TamedStep(float dt);
    void JetIfReady();

    float m_changeMoveMinTime = 3.0f;
    float m_changeMoveMaxTime = 8.0f;
    float m_returnToIdleTime = 20.0f;
    float m_maxSightRange = 150.0f;
    float m_moveRandomWeight = 0.5f;
    float m_minThrustDist = 40.0f;
    float m_maxGoalAttackDist = 10.0f;
    float m_minGoalAttackDist = 1.0f;
    float m_minTimeBetweenStrikes = 1.0f;
    float m_maxTimeBetweenStrikes = 2.0f;
    GameObjectId m_targetId = InvalidGameObjectId;
    Vector3 m_targetPoint = Vector3(3.402823466e+38f, 3.402823466e+38f, 3.402823466e+38f);
    AABB m_targetBox;
    float m_moveChangeTimer = 0.0f;
    float m_attackTimer = 0.0f;
    float m_strikeTimer = 0.0f;
    uint16_t m_sightMask = 0;
};
