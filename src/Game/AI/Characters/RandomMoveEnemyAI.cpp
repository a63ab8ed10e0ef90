/*
 * Drives an enemy that wanders at random until it sees the player, closes in and uses its item by
 * a firing pattern. FollowTarget takes a snapshot of both aim points for RunState, which picks the
 * state, draws moves and runs the pattern; FollowOwner keeps a jump held and sends the aim point
 * to the controller. Moves last a random time and are corrected by obstacles ahead. The state
 * changes made here go through SetState, which releases the item on leaving Attack, and
 * m_idleCountdown decides how long an unseen player is still sought.
 */
#include "Game/AI/Characters/RandomMoveEnemyAI.h"

#include "Box2D/Box2DManager.h"
#include "Box2D/CollisionFilters.h"
#include "Core/Assert.h"
#include "Core/Math/Random.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/AI/AIQueries.h"
#include "Game/AI/CreatureBehaviourClasses.h"
#include "Game/AI/Firing/FiringPattern.h"
#include "Game/AI/SimpleAIController.h"
#include "Game/DamageModelling/DamageDesc.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/ClosestObjectRayCastCallback.h"
#include "Game/GameObject/PhysicalObject.h"
#include "Game/GameObject/Placeable/Kinds/DoorObject.h"
#include "Game/Items/Inventory.h"
#include "Lua/ScriptTableAccessor.h"

namespace
{
constexpr uint8_t SightRayMask = 17;
// Turns a look direction into a target so distant that the character's own place hardly changes
// the aim.
constexpr float FarAlongLook = 9999999.0f;
} // namespace

RandomMoveEnemyAI::RandomMoveEnemyAI(ScriptTableAccessor& table)
    : BehaviourSkeleton(EnemyState_Start, EnemyState_Dead, EnemyState_Start, EnemyState_Dead)
{
    m_minMoveChangeTime = table.GetFloat("idleChangeMoveMinTime", 0.5f, true);
    m_maxMoveChangeTime = table.GetFloat("idleChangeMoveMaxTime", 0.5f, true);
    m_returnToIdleTime = table.GetFloat("returnToIdleTime", 10.0f, true);
    m_maxSightRange = table.GetFloat("maxSightRange", 25.0f, true);
    m_maxFireRange = table.GetFloat("maxFireRange", 25.0f, true);
    m_minFireRange = table.GetFloat("minFireRange", 5.0f, true);
    m_moveWhileShootingNoSight = table.GetBool("moveWhileShootingNoSight", false, true);
    m_moveWhileShootingInSight = table.GetBool("moveWhileShootingInSight", false, true);
    m_dormancy.Load(table);
    const float idleStop = table.GetFloat("idleStopWeight", 1.0f, true);
    const float idleMove = table.GetFloat("idleMoveWeight", 1.0f, true);
    const float targetStop = table.GetFloat("moveToTargetStopWeight", 1.0f, true);
    const float backward = table.GetFloat("moveToTargetBackwardWeight", 1.0f, true);
    const float forward = table.GetFloat("moveToTargetForwardWeight", 4.0f, true);
    const Vector3 stop(0.0f, 0.0f, 0.0f);
    const Vector3 right(1.0f, 0.0f, 0.0f);
    const Vector3 left(-1.0f, 0.0f, 0.0f);
    // idleMove counts once for each side: with all defaults of 1, stopping has 1 part of 3 and
    // walking 2.
    m_idleChoices.AddSelection(stop, idleStop);
    m_idleChoices.AddSelection(right, idleMove);
    m_idleChoices.AddSelection(left, idleMove);
    // The left and right lists mirror each other: forward is the side the list is named for. By
    // default it holds 4 of the 6 parts, against 1 for stopping and 1 for backing off.
    m_targetLeftChoices.AddSelection(stop, targetStop);
    m_targetLeftChoices.AddSelection(right, backward);
    m_targetLeftChoices.AddSelection(left, forward);
    m_targetRightChoices.AddSelection(stop, targetStop);
    m_targetRightChoices.AddSelection(right, forward);
    m_targetRightChoices.AddSelection(left, backward);
    m_idleChoices.UpdateProbabilities();
    m_targetLeftChoices.UpdateProbabilities();
    m_targetRightChoices.UpdateProbabilities();

    ScriptTableAccessor pattern;
    if (table.GetTable("firingPattern", pattern))
        m_firingPattern = CreatureBehaviourClasses::CreateFiringPattern(pattern);
    if (!m_firingPattern)
        LogError(L"%S: RandomMoveEnemyAI has no usable \"firingPattern\": it closes in without attacking",
                 CreatureBehaviourClasses::SourceNameOf(table));
}

// The pattern is owned, so the copy gets a clone. The held item, the running jump and
// FollowTarget's snapshot are not carried over.
RandomMoveEnemyAI::RandomMoveEnemyAI(const RandomMoveEnemyAI& other)
    : BaseAI(other), BehaviourSkeleton(other), m_active(other.m_active), m_minMoveChangeTime(other.m_minMoveChangeTime),
      m_maxMoveChangeTime(other.m_maxMoveChangeTime), m_returnToIdleTime(other.m_returnToIdleTime),
      m_maxSightRange(other.m_maxSightRange), m_maxFireRange(other.m_maxFireRange),
      m_minFireRange(other.m_minFireRange), m_moveWhileShootingNoSight(other.m_moveWhileShootingNoSight),
      m_moveWhileShootingInSight(other.m_moveWhileShootingInSight), m_obstacleSettings(other.m_obstacleSettings),
      m_dormancy(other.m_dormancy), m_idleChoices(other.m_idleChoices), m_targetLeftChoices(other.m_targetLeftChoices),
      m_targetRightChoices(other.m_targetRightChoices), m_moveDirection(other.m_moveDirection),
      m_lookDirection(other.m_lookDirection), m_aimPoint(other.m_aimPoint), m_moveTimer(other.m_moveTimer),
      m_newMove(other.m_newMove), m_idleCountdown(other.m_idleCountdown),
      m_firingPattern(other.m_firingPattern ? other.m_firingPattern->Clone() : nullptr)
{
}

RandomMoveEnemyAI::~RandomMoveEnemyAI()
{
    delete m_firingPattern;
}

BaseAI* RandomMoveEnemyAI::Clone() const
{
    RandomMoveEnemyAI* copy = ENGINE_NEW RandomMoveEnemyAI(*this);
    if (copy)
        copy->SetOwner(GetOwner());
    return copy;
}

void RandomMoveEnemyAI::OnDamaged(const HitInfo&)
{
    if (m_states.Get() == EnemyState_Dormant || m_states.Get() == EnemyState_Idle)
    {
        // Filled before the switch: with a countdown of 0, MoveToTarget would fall back to Idle in
        // its first update without sight of the player.
        m_idleCountdown = m_returnToIdleTime;
        SetState(EnemyState_MoveToTarget);
    }
}

void RandomMoveEnemyAI::SetState(EnemyBehaviourState state)
{
    if (m_states.Get() == EnemyState_Attack && state != EnemyState_Attack)
        StopUsingItem();
    m_states.Store(state);
    m_active = state != EnemyState_Dead;
}

void RandomMoveEnemyAI::StopUsingItem()
{
    m_usingItem = false;
    if (SimpleAIController* owner = GetOwner())
        owner->SetPrimaryActionHeld(false);
    Character* character = GetCharacter();
    if (Inventory* inventory = character ? character->GetInventory() : nullptr)
        inventory->StopUsingPrimaryItem();
}

void RandomMoveEnemyAI::UseItem()
{
    m_usingItem = true;
    if (SimpleAIController* owner = GetOwner())
        owner->SetPrimaryActionHeld(true);
    // Nothing reads a behaviour's held action back: the item is used here, as the player's
    // controller uses it for a held button.
    Character* character = GetCharacter();
    if (Inventory* inventory = character ? character->GetInventory() : nullptr)
        inventory->UsePrimaryItem(character->GetWorld());
}

Vector3 RandomMoveEnemyAI::Choose(const MoveChoices& choices)
{
    // With no weight above 0 the selector would give its last entry (walking left for
    // ever): such a list stops instead.
    for (const MoveChoices::Selection& selection : choices.GetSelections())
        if (selection.weight > 0.0f)
            return choices.Select();
    return Vector3(0.0f, 0.0f, 0.0f);
}

Vector3 RandomMoveEnemyAI::DrawMove(bool towardTarget, float characterX, float targetX) const
{
    if (!towardTarget)
        return Choose(m_idleChoices);
    // With m_minFireRange 5 and the enemy at 10, a target at 16 takes the right list, whose
    // forward side leads toward it. A target at 13 is too close and takes the left list, whose
    // forward side leads away from it.
    const bool right = targetX > characterX && targetX - characterX > m_minFireRange;
    return Choose(right ? m_targetRightChoices : m_targetLeftChoices);
}

bool RandomMoveEnemyAI::CanSeePlayer(float range) const
{
    Character* character = GetCharacter();
    Character* player = AIQueries::GetPlayerCharacter();
    Box2DManager* physics = Box2DManager::Find();
    if (!character || !player || !physics)
        return false;
    const Vector3 from = character->GetAimPoint();
    const Vector3 to = player->GetAimPoint();
    const Vector3 apart = to - from;
    if (Vector2(apart.x, apart.y).Length() > range)
        return false;
    // The enemy's own body and grenades do not block the ray, which runs from aim point to aim
    // point. A ray that hits nothing counts as sight, as does one that first hits the player.
    ClosestObjectRayCastCallback callback(character->PhysicalObject::GetController(),
                                          static_cast<uint16_t>(1u << CollisionCategoryGrenade));
    physics->RayCast(Vector2(from.x, from.y), Vector2(to.x, to.y), &callback, SightRayMask, false);
    return !callback.hitFixture || PhysicalObject::GetObjectOfFixture(callback.hitFixture) == player;
}

bool RandomMoveEnemyAI::DrawMoveIfDue(bool towardTarget, float dt)
{
    bool drawn = false;
    Character* character = GetCharacter();
    // A timer that runs out here leads to a draw in the next call. The result tells the caller
    // whether a move was drawn, which lets LookAlongMove pick a new way to look while standing.
    if (m_moveTimer > 0.0f)
    {
        m_moveTimer -= dt;
    }
    else
    {
        Vector3 target;
        AIQueries::GetPlayerAimPoint(target);
        const float x = character ? character->GetAimPoint().x : 0.0f;
        m_moveDirection = DrawMove(towardTarget, x, target.x);
        m_moveTimer = RandomRange(m_minMoveChangeTime, m_maxMoveChangeTime);
        m_newMove = true;
        drawn = true;
    }
    SimpleAIController* owner = GetOwner();
    if (owner)
        owner->SetMoveInput(Vector2(m_moveDirection.x, m_moveDirection.y));
    // In the air nothing is checked, so a jump under way is not turned around or started anew.
    if (character && owner && character->GetMovementState() == CharacterState_OnGround &&
        (m_moveDirection.x != 0.0f || m_moveDirection.y != 0.0f))
    {
        ObstacleCheckResult result = ObstacleCheck_Clear;
        const Vector3 aim = character->GetAimPoint();
        PhysicsController* body = character->PhysicalObject::GetController();
        const Vector3 direction(m_moveDirection.x, m_moveDirection.y, 0.0f);
        CheckObstacleAhead(m_obstacleSettings, aim, direction, body, true, result);
        GameObject* hitObject = nullptr;
        if (result == ObstacleCheck_Door)
        {
            // The check names the kind of obstacle but not the object, so a second ray finds the
            // door. Without a hit, OpenDoor gets null, reports it, and the enemy turns around.
            ObstacleRayHit hit;
            if (CastObstacleRay(aim, body, aim + direction * m_obstacleSettings.obstacleRaycastX, hit))
                hitObject = hit.object;
        }
        ReactToObstacle(result, hitObject);
    }
    return drawn;
}

bool RandomMoveEnemyAI::OpenDoor(GameObject* object)
{
    auto* door = dynamic_cast<DoorObject*>(object);
    if (!door)
    {
        LogError(L"Trying to open an object that isn't a door");
        return false;
    }
    if (door->GetCurrentState() == DoorObject::Open)
        return true;
    // A switch-worked door is locked to the one bumping into it.
    if (door->IsLocked() || door->IsControlledBySwitch())
        return false;
    door->StartInteraction(GetCharacter());
    return door->GetCurrentState() == DoorObject::Open;
}

void RandomMoveEnemyAI::ReactToObstacle(ObstacleCheckResult result, GameObject* hitObject)
{
    switch (result)
    {
    case ObstacleCheck_Clear:
        break;
    case ObstacleCheck_JumpableObstacle:
    case ObstacleCheck_JumpablePit:
        if (SimpleAIController* owner = GetOwner())
        {
            owner->SetJumpPressed(true);
            owner->SetJumpHeld(true);
        }
        // Holds the jump for up to 1 second in FollowOwner. m_leftGround starts false because the
        // enemy still stands on the ground now, which must not count as having landed.
        m_jumpTimer = 1.0f;
        m_leftGround = false;
        break;
    case ObstacleCheck_Door:
        if (!OpenDoor(hitObject))
            TurnAround();
        break;
    case ObstacleCheck_UnjumpableObstacle:
    case ObstacleCheck_UnjumpablePit:
        TurnAround();
        break;
    default:
        LogError(L"Unexpected obstacle check result encounterd: %d", static_cast<int>(result));
        break;
    }
}

void RandomMoveEnemyAI::TurnAround()
{
    // One reversal is allowed for each drawn move. Between two walls a move of 1 becomes -1 and
    // then 0, so the enemy stands until the next draw and does not swing back and forth.
    if (m_newMove)
    {
        m_newMove = false;
        m_moveDirection.x = -m_moveDirection.x;
    }
    else
    {
        m_moveDirection.x = 0.0f;
    }
    if (SimpleAIController* owner = GetOwner())
        owner->SetMoveInput(Vector2(m_moveDirection.x, m_moveDirection.y));
}

void RandomMoveEnemyAI::LookAlongMove(bool newMove, float dt)
{
    // Moving, it looks where it goes. Standing, it picks a side and a slight tilt of up to 0.1
    // with a new draw, and otherwise keeps its last look.
    if (m_moveDirection.x != 0.0f || m_moveDirection.y != 0.0f)
    {
        m_lookDirection = m_moveDirection;
    }
    else if (newMove)
    {
        m_lookDirection = Vector3((RandomNext() & 1) ? -1.0f : 1.0f, RandomRange(-0.1f, 0.1f), 0.0f);
        m_lookDirection.Normalise();
    }
    Character* character = GetCharacter();
    if (!m_firingPattern || !character)
        return;
    const Vector3 aim = character->GetAimPoint();
    // The pattern serves for aiming alone here: it gets a point along the look as a seen target,
    // and IsFiring is not asked, so no item is used.
    m_firingPattern->Update(true, aim + m_lookDirection * FarAlongLook, aim, dt);
    m_aimPoint = m_firingPattern->GetAimPoint();
}

void RandomMoveEnemyAI::Update(float dt)
{
    RunBehaviour(dt);
}

void RandomMoveEnemyAI::FollowTarget(int32_t)
{
    Character* character = GetCharacter();
    AIQueries::GetPlayerAimPoint(m_playerAim);
    m_ownAim = character ? character->GetAimPoint() : Vector3();
    const Vector3 apart = m_playerAim - m_ownAim;
    // Without a player there is no one to be near, whatever the aim point holds.
    m_playerNear = AIQueries::GetPlayerCharacter() && Vector2(apart.x, apart.y).Length() < m_minFireRange;
}

bool RandomMoveEnemyAI::RunState(int32_t state, float dt)
{
    Character* character = GetCharacter();
    const Vector3& playerAim = m_playerAim;
    const Vector3& ownAim = m_ownAim;
    const bool near = m_playerNear;
    const bool mayMove = m_moveWhileShootingNoSight || m_moveWhileShootingInSight;
    switch (state)
    {
    case EnemyState_Start:
        SetState(EnemyState_Idle);
        break;
    case EnemyState_Dormant:
        // A dormant enemy does not look for the player; it wakes into Idle here, or into
        // MoveToTarget when hit.
        if (!m_dormancy.Update(character, true, dt))
            SetState(EnemyState_Idle);
        break;
    case EnemyState_Idle:
        if (CanSeePlayer(m_maxSightRange))
        {
            m_idleCountdown = m_returnToIdleTime;
            if (m_firingPattern)
            {
                m_firingPattern->Start(playerAim);
                SetState(EnemyState_Attack);
            }
            else
            {
                SetState(EnemyState_MoveToTarget);
            }
        }
        else if (m_dormancy.Update(character, false, dt))
        {
            SetState(EnemyState_Dormant);
        }
        else
        {
            LookAlongMove(DrawMoveIfDue(false, dt), dt);
        }
        break;
    case EnemyState_MoveToTarget:
    {
        // Attack needs sight within m_maxFireRange, a pattern and, when neither flag lets it move
        // while shooting, enough distance. With a minimum of 5, a player 4 away makes it draw
        // moves until the gap is at least 5.
        const bool seen = CanSeePlayer(m_maxFireRange);
        // Without a pattern there is nothing to attack with: it keeps closing in.
        if (!seen || (near && !mayMove) || !m_firingPattern)
        {
            LookAlongMove(DrawMoveIfDue(true, dt), dt);
            if (!seen)
            {
                // Runs down while the player is unseen: set to 10, it gives up after about 10
                // seconds without sight, and one sighting refills the time.
                if (m_idleCountdown > 0.0f)
                    m_idleCountdown -= dt;
                if (m_idleCountdown <= 0.0f)
                    SetState(EnemyState_Idle);
            }
            else
            {
                m_idleCountdown = m_returnToIdleTime;
            }
        }
        else
        {
            m_firingPattern->Start(playerAim);
            SetState(EnemyState_Attack);
        }
        break;
    }
    case EnemyState_Attack:
    {
        if (!m_firingPattern)
        {
            SetState(EnemyState_MoveToTarget);
            break;
        }
        const bool seen = CanSeePlayer(m_maxFireRange);
        m_firingPattern->Update(seen, playerAim, ownAim, dt);
        m_aimPoint = m_firingPattern->GetAimPoint();
        // Being too close permits moving as soon as either flag is set. With just the no-sight
        // flag and a minimum of 5, a seen player 4 away still makes the enemy move.
        if ((m_moveWhileShootingNoSight && !seen) || (m_moveWhileShootingInSight && seen) || (near && mayMove))
            DrawMoveIfDue(true, dt);
        // A pattern that is firing is played on even when the player is out of sight; whether to
        // stay in Attack is judged in the pauses.
        if (m_firingPattern->IsFiring())
        {
            UseItem();
            break;
        }
        StopUsingItem();
        // The same test by which MoveToTarget enters Attack, turned round, so the two states do
        // not swap back and forth in an unchanged position.
        if (!(seen && (!near || mayMove)))
        {
            m_idleCountdown = m_returnToIdleTime;
            SetState(EnemyState_MoveToTarget);
        }
        break;
    }
    case EnemyState_Dead:
        break;
    default:
        return false;
    }
    return true;
}

void RandomMoveEnemyAI::FollowOwner(float dt)
{
    Character* character = GetCharacter();
    SimpleAIController* owner = GetOwner();
    if (m_jumpTimer > 0.0f)
    {
        if (owner)
            owner->SetJumpHeld(true);
        m_jumpTimer -= dt;
        // Landing is ground contact after a moment in the air, and it ends the hold early. Ground
        // contact before take-off leaves the timer running.
        const bool grounded = character && character->IsGrounded();
        if (!grounded)
            m_leftGround = true;
        else if (m_leftGround)
            m_jumpTimer = 0.0f;
    }
    if (owner)
        owner->SetAimTarget(m_aimPoint);
    FollowDeath();
}

bool RandomMoveEnemyAI::HasOwnerDied() const
{
    Character* character = GetCharacter();
    // Gives false once the state is Dead, so a death is answered once. All four stages of dying
    // count below, so a death is noticed even when the first stage passed between two updates.
    if (!character || m_states.Get() == EnemyState_Dead)
        return false;
    const int32_t movement = character->GetMovementState();
    return movement == CharacterState_Dying || movement == CharacterState_DeathAnimation ||
           movement == CharacterState_Dead || movement == CharacterState_FadingOut;
}
