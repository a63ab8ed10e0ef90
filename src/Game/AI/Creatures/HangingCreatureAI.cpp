/*
 * Controls a creature that crawls on surfaces, hangs from a web thread and drops to chase a target
 * it sees. Update runs the shared skeleton, which calls back FollowTarget, RunState and
 * HasOwnerDied. The AI's state and the creature's own state are separate, so a handler that starts
 * a web or a drop changes both. The handlers share m_timer, which times crawls, pauses, thread
 * length changes and chase directions in turn and keeps its remainder when the state changes.
 */
#include "Game/AI/Creatures/HangingCreatureAI.h"

#include "Box2D/Box2DManager.h"
#include "Core/Assert.h"
#include "Core/Math/Random.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/ClosestObjectRayCastCallback.h"
#include "Game/GameObject/Creatures/HangingCreature.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Lua/ScriptTableAccessor.h"

#include <cmath>

namespace
{
constexpr float StillSquared = 0.000001f;
// Solid and see-through solid cells.
constexpr uint8_t WebRayMask = 17;

void TurnBack(HangingCreature& creature)
{
    Vector3 direction = creature.GetMoveDirection();
    direction.x = -direction.x;
    creature.SetMoveDirection(direction);
}
} // namespace

HangingCreatureAI::HangingCreatureAI(ScriptTableAccessor& table, HangingCreature* owner)
    : BehaviourSkeleton(HangingAIState_Unused0, HangingAIState_Dead, HangingAIState_Idle, HangingAIState_Dead),
      m_owner(owner)
{
    changeMoveMinTime = table.GetFloat("changeMoveMinTime", 0.0f, true);
    changeMoveMaxTime = table.GetFloat("changeMoveMaxTime", 0.0f, true);
    returnToIdleTime = table.GetFloat("returnToIdleTime", 0.0f, true);
    maxSightRange = table.GetFloat("maxSightRange", 0.0f, true);
    DirectionWeights weights;
    // Idle, it always crawls one way or the other: its pauses come from the timer.
    weights.idleStop = 0.0f;
    weights.idleMove = table.GetFloat("idleMoveWeight", 1.0f, true);
    weights.targetStop = table.GetFloat("moveToTargetStopWeight", 1.0f, true);
    weights.targetForward = table.GetFloat("moveToTargetForwardWeight", 4.0f, true);
    weights.targetBackward = table.GetFloat("moveToTargetBackwardWeight", 1.0f, true);
    m_selectors.Build(weights);
    maxLookForwardAmount = table.GetInt("maxLookForwardAmount", 0, true);
    maxLookUpDownAmount = table.GetInt("maxLookUpDownAmount", 0, true);
    minIdleWaitMoveTime = table.GetFloat("minIdleWaitMoveTime", 0.0f, true);
    maxIdleWaitMoveTime = table.GetFloat("maxIdleWaitMoveTime", 0.0f, true);
    minHangingMoveTime = table.GetFloat("minHangingMoveTime", 0.0f, true);
    maxHangingMoveTime = table.GetFloat("maxHangingMoveTime", 0.0f, true);
    m_target.Acquire(owner);
}

// The copy belongs to the owner passed in, not to the source's owner, so the target is acquired
// anew for it. State and timers carry over, and the clone goes on in the middle of its crawl or
// wait.
HangingCreatureAI::HangingCreatureAI(const HangingCreatureAI& other, HangingCreature* owner)
    : BehaviourSkeleton(other), changeMoveMinTime(other.changeMoveMinTime), changeMoveMaxTime(other.changeMoveMaxTime),
      returnToIdleTime(other.returnToIdleTime), maxSightRange(other.maxSightRange),
      maxLookForwardAmount(other.maxLookForwardAmount), maxLookUpDownAmount(other.maxLookUpDownAmount),
      minIdleWaitMoveTime(other.minIdleWaitMoveTime), maxIdleWaitMoveTime(other.maxIdleWaitMoveTime),
      minHangingMoveTime(other.minHangingMoveTime), maxHangingMoveTime(other.maxHangingMoveTime), m_owner(owner),
      m_obstacles(other.m_obstacles), m_selectors(other.m_selectors), m_sight(other.m_sight),
      m_timer(other.m_timer), m_returnTimer(other.m_returnTimer)
{
    m_target.Acquire(owner);
}

HangingCreatureAI* HangingCreatureAI::Clone(HangingCreature* owner) const
{
    return ENGINE_NEW HangingCreatureAI(*this, owner);
}

Creature* HangingCreatureAI::GetTarget() const
{
    return m_target.Get(m_owner);
}

bool HangingCreatureAI::IsTargeting(const GameObject* object) const
{
    return m_target.Is(m_owner, object);
}

bool HangingCreatureAI::CanSeeTarget() const
{
    return m_sight.CanSee(m_owner, GetTarget(), maxSightRange);
}

// Casts a ray from the anchor straight along +y for the web ray's length and asks whether the
// object it hits can hold a thread. Without physics or an owner the answer is no.
bool HangingCreatureAI::CanShootWeb() const
{
    Box2DManager* physics = Box2DManager::Find();
    if (!physics || !m_owner)
        return false;
    const Vector3 from = m_owner->GetAnchor();
    ClosestObjectRayCastCallback callback(m_owner->PhysicalObject::GetController(), 0);
    physics->RayCast(Vector2(from.x, from.y), Vector2(from.x, from.y + m_owner->GetWebRayLength()), &callback,
                     WebRayMask, false);
    const GameObject* object = callback.hitFixture ? PhysicalObject::GetObjectOfFixture(callback.hitFixture) : nullptr;
    // Where the thread's tip may stick: a block grid that is not an airship.
    return WebStrand::CanHold(object);
}

void HangingCreatureAI::Update(float dt)
{
    if (!m_owner)
        return;
    // Death is followed before the handlers run as well as by the skeleton after them. Otherwise a
    // creature that had just died would get one more update in its old state, in which DropOnSight
    // could set it to InAir. A bite suspends the behaviour, and its timers stand still meanwhile.
    FollowDeath();
    if (m_owner->GetState() == HangingCreatureState_Bite)
        return;
    RunBehaviour(dt);
}

void HangingCreatureAI::FollowTarget(int32_t)
{
    // A player who is gone (a load, game over) or came later is found again.
    m_target.Acquire(m_owner);
}

bool HangingCreatureAI::HasOwnerDied() const
{
    return m_owner->GetState() == HangingCreatureState_Dead;
}

bool HangingCreatureAI::RunState(int32_t state, float dt)
{
    switch (state)
    {
    case HangingAIState_Hanging:
        UpdateHanging(*m_owner, dt);
        return true;
    case HangingAIState_Idle:
        UpdateIdle(*m_owner, dt);
        return true;
    case HangingAIState_Chase:
        UpdateChase(*m_owner, dt);
        return true;
    case HangingAIState_Unused0:
    case HangingAIState_Unused4:
    case HangingAIState_Dead:
        return true;
    default:
        return false;
    }
}

// Returns true when the state has changed, and the caller must then stop. If UpdateHanging went
// on, it would find the creature no longer in its web state and force Idle over the chase.
bool HangingCreatureAI::DropOnSight(HangingCreature& creature)
{
    if (!CanSeeTarget())
        return false;
    creature.SetState(HangingCreatureState_InAir);
    m_states.Force(HangingAIState_Chase);
    return true;
}

void HangingCreatureAI::UpdateIdle(HangingCreature& creature, float dt)
{
    creature.SetJumpWish(false);
    if (DropOnSight(creature))
        return;
    // Crawls and pauses alternate. When the timer runs out during a crawl, the creature stops and
    // waits; when it runs out at rest, a web is tried first, and a new crawl starts if there is no
    // hold above. A web is therefore started from rest, never in the middle of a crawl.
    if (m_timer > 0.0f)
        m_timer -= dt;
    else if (creature.GetMoveDirection().LengthSquared() > StillSquared)
    {
        // A pause after a crawl.
        creature.SetMoveDirection(Vector3());
        m_timer = RandomRange(minIdleWaitMoveTime, maxIdleWaitMoveTime);
    }
    else if (CanShootWeb())
    {
        m_states.Force(HangingAIState_Hanging);
        // StartWeb has to leave the creature in its web state with a thread, or the next
        // UpdateHanging goes straight back to Idle.
        creature.StartWeb();
    }
    else
    {
        creature.SetMoveDirection(m_selectors.ChooseIdle());
        m_timer = RandomRange(changeMoveMinTime, changeMoveMaxTime);
    }
    ReactToObstacles(creature);
}

void HangingCreatureAI::UpdateHanging(HangingCreature& creature, float dt)
{
    if (DropOnSight(creature))
        return;
    // The thread is gone (a bite, a cut): back to crawling.
    if (creature.GetState() != HangingCreatureState_Web || creature.GetWebState() == WebState_None)
    {
        m_states.Force(HangingAIState_Idle);
        return;
    }
    // While the thread is in another phase, neither its length nor the timer is touched.
    if (creature.GetWebState() != WebState_Hanging)
        return;
    if (m_timer < 0.0f)
    {
        const float wanted = RandomRange(0.0f, creature.GetWebRayLength());
        // The draw is capped by the thread's maximum and then raised to the minimum, so the
        // minimum wins if the two conflict. With a maximum of 8, a draw of 12 gives 8, provided
        // the minimum is lower.
        creature.SetRestLength(std::fmax(WebStrand::MinRestLength, std::fmin(wanted, creature.GetWebMaxLength())));
        m_timer = RandomRange(minHangingMoveTime, maxHangingMoveTime);
    }
    else
    {
        m_timer -= dt;
    }
}

// Keeps its direction until the shared timer runs out, then chooses again from the x positions of
// target and creature. The return timer is refilled on sight and counts down otherwise; at zero or
// below, an unseen target ends the chase.
void HangingCreatureAI::UpdateChase(HangingCreature& creature, float dt)
{
    Creature* target = GetTarget();
    if (!target)
    {
        m_states.Force(HangingAIState_Idle);
        return;
    }
    creature.SetJumpWish(false);
    if (m_timer > 0.0f)
        m_timer -= dt;
    else
    {
        creature.SetMoveDirection(m_selectors.ChooseTowards(target->GetPosition().x, creature.GetPosition().x));
        m_timer = RandomRange(changeMoveMinTime, changeMoveMaxTime);
    }
    // Has to follow the clearing of the jump wish above, because a jumpable step or pit sets it
    // again for this frame.
    ReactToObstacles(creature);
    if (CanSeeTarget())
        m_returnTimer = returnToIdleTime;
    else if (m_returnTimer > 0.0f)
        m_returnTimer -= dt;
    else
        m_states.Force(HangingAIState_Idle);
}

void HangingCreatureAI::ReactToObstacles(HangingCreature& creature)
{
    // A creature standing still has nothing ahead of it, so no rays are cast and a pause is not
    // turned into a move.
    const Vector3 direction = creature.GetMoveDirection();
    if (direction.LengthSquared() <= StillSquared)
        return;
    PhysicsController* body = creature.PhysicalObject::GetController();
    if (creature.GetState() == HangingCreatureState_OnSurface)
    {
        ObstacleCheckResult result = ObstacleCheck_Clear;
        CheckObstacleAhead(m_obstacles, creature.GetPosition(), direction, body, true, result);
        switch (result)
        {
        case ObstacleCheck_Clear:
            break;
        case ObstacleCheck_JumpableObstacle:
        case ObstacleCheck_JumpablePit:
            creature.SetJumpWish(true);
            break;
        case ObstacleCheck_UnjumpableObstacle:
        case ObstacleCheck_UnjumpablePit:
        case ObstacleCheck_Door:
            TurnBack(creature);
            break;
        default:
            LogError(L"Unexpected obstacle check result encounterd: %d", static_cast<int32_t>(result));
            break;
        }
        return;
    }
    // In the air only walls and doors ahead matter.
    const Vector3 from = creature.GetPosition();
    ObstacleRayHit hit;
    // The direction is not normalised, so its length scales the reach: with obstacleRaycastX 2, a
    // direction of (-1, 0, 0) looks 2 units to the left, and one half as long looks 1 unit.
    if (CastObstacleRay(from, body, from + direction * m_obstacles.obstacleRaycastX, hit))
        TurnBack(creature);
}
