#pragma once
// The behaviour of a hostile on foot (a bandit): it shuffles about at random and sleeps out
// of view; once it sees the player it closes in, keeps its distance and shoots through its
// firing pattern. Moves are weighted draws among stopping, right and left; it jumps low
// steps and pits, opens doors it may open and turns at walls and at doors it may not.
// Without a "firingPattern" (reported when loaded) it closes in without attacking.
//
//   objectType = "RandomMoveEnemyAI"
//   idleStopWeight = 1  idleMoveWeight = 1
//   moveToTargetStopWeight = 1  moveToTargetForwardWeight = 4  moveToTargetBackwardWeight = 1
//   firingPattern = { objectType = "BurstFiringPattern", ... }

#include "Core/Math/RandomSelector.h"
#include "Core/Math/Vector3.h"
#include "Game/AI/BaseAI.h"
#include "Game/AI/BehaviourSkeleton.h"
#include "Game/AI/DormancyChecker.h"
#include "Game/AI/ObstacleCheckSettings.h"

#include <cstdint>

class FiringPattern;
class ScriptTableAccessor;

enum EnemyBehaviourState : int32_t
{
    EnemyState_Start = 0,
    EnemyState_Dormant = 1,
    EnemyState_Idle = 2,
    EnemyState_MoveToTarget = 3,
    EnemyState_Attack = 4,
    EnemyState_Dead = 5,
};

class RandomMoveEnemyAI : public BaseAI, protected BehaviourSkeleton
{
public:
    explicit RandomMoveEnemyAI(ScriptTableAccessor& table);
    RandomMoveEnemyAI(const RandomMoveEnemyAI& other);
    ~RandomMoveEnemyAI() override;

    BaseAI* Clone() const override;
    void Update(float dt) override;
    bool IsAggressive() const override
    {
        return m_states.Get() == EnemyState_MoveToTarget || m_states.Get() == EnemyState_Attack;
    }
    bool IsIdle() const override { return m_states.Get() == EnemyState_Dormant || m_states.Get() == EnemyState_Idle; }
    void OnDamaged(const HitInfo& hit) override;

    EnemyBehaviourState GetState() const { return static_cast<EnemyBehaviourState>(m_states.Get()); }
    const FiringPattern* GetFiringPattern() const { return m_firingPattern; }
    const Vector3& GetMoveDirection() const { return m_moveDirection; }
    // A move drawn from the choices toward a target at targetX (or the idle choices); a
    // list whose weights are all 0 or below stops.
    Vector3 DrawMove(bool towardTarget, float characterX, float targetX) const;
    // Starts a new move in the direction (as a drawn move does).
    void SetMove(const Vector3& direction)
    {
        m_moveDirection = direction;
        m_newMove = true;
    }
    // Reacts to an obstacle check's result along the current move.
    void ReactToObstacle(ObstacleCheckResult result, GameObject* hitObject);
    // Whether the door may be passed: open, or opened now. Locked and switch-worked doors
    // stay shut, without a word.
    bool OpenDoor(GameObject* object);

private:
    RandomMoveEnemyAI& operator=(const RandomMoveEnemyAI&) = delete;

    // The player's aim point and how near it is, for the frame's handler.
    void FollowTarget(int32_t state) override;
    bool RunState(int32_t state, float dt) override;
    // The controller's jump and aim written, then the character's death followed.
    void FollowOwner(float dt) override;
    bool HasOwnerDied() const override;
    // Dead is entered as any other change of state (it stops the item in use).
    void EnterDeadState() override { SetState(EnemyState_Dead); }

    typedef RandomSelector<Vector3> MoveChoices;
    static Vector3 Choose(const MoveChoices& choices);
    void SetState(EnemyBehaviourState state);
    bool CanSeePlayer(float range) const;
    bool DrawMoveIfDue(bool towardTarget, float dt);
    void LookAlongMove(bool newMove, float dt);
    void TurnAround();
    void StopUsingItem();
    // Uses the character's primary item for this update (while the pattern fires).
    void UseItem();

    bool m_active = false;
    float m_minMoveChangeTime = 0.5f;
    float m_maxMoveChangeTime = 0.5f;
    float m_returnToIdleTime = 10.0f;
    float m_maxSightRange = 25.0f;
    float m_maxFireRange = 25.0f;
    float m_minFireRange = 5.0f;
    bool m_moveWhileShootingNoSight = false;
    bool m_moveWhileShootingInSight = false;
    ObstacleCheckSettings m_obstacleSettings;
    DormancyChecker m_dormancy{15.0f, 1.0f};
    MoveChoices m_idleChoices;
    MoveChoices m_targetLeftChoices;
    MoveChoices m_targetRightChoices;
    // This frame's view of the player (FollowTarget).
    Vector3 m_playerAim;
    Vector3 m_ownAim;
    bool m_playerNear = false;
    Vector3 m_moveDirection;
    Vector3 m_lookDirection;
    Vector3 m_aimPoint;
    float m_moveTimer = 0.0f;
    bool m_newMove = true;
    float m_idleCountdown = 0.0f;
    FiringPattern* m_firingPattern = nullptr; // owned
    float m_jumpTimer = 0.0f;
    bool m_leftGround = false;
    bool m_usingItem = false;
};
