/*
 * Moves a creature without an attack through sleep, wandering, chase and a tamed state in which it
 * is steered. The base class calls UpdateState with the tracked target, and the handlers for
 * idling, chasing and drifting share one step, Wander, which differs by whether a target is given.
 * Sight starts the chase and keeps refilling m_returnTimer; once that has run out unseen, the
 * creature goes back to Idle.
 */
#include "Game/AI/Creatures/GlidingCreatureAI.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/AI/Creatures/Mechanics/TamedSteering.h"
#include "Game/GameObject/Creatures/OnGroundCreature.h"
#include "Lua/ScriptTableAccessor.h"

// The base gets the first and last state numbers, then the states that death and taming lead to. A
// state added to the enum must stay between Dormant and Dead, or it falls outside the valid range.
GlidingCreatureAI::GlidingCreatureAI(ScriptTableAccessor& table) : OnGroundStateAI(Dormant, Dead, Dead, Tamed)
{
    WanderSettings& wander = m_wander.settings;
    wander.changeMoveMinTime = table.GetFloat("changeMoveMinTime", wander.changeMoveMinTime, true);
    wander.changeMoveMaxTime = table.GetFloat("changeMoveMaxTime", wander.changeMoveMaxTime, true);
    m_returnToIdleTime = table.GetFloat("returnToIdleTime", m_returnToIdleTime, true);
    m_maxSightRange = table.GetFloat("maxSightRange", m_maxSightRange, true);
    const float timeToDormant = table.GetFloat("returnToDormantTime", 15.0f, true);
    const float checkInterval = table.GetFloat("timeBetweenActivateChecks", 1.0f, true);
    m_dormancy = DormancyChecker(timeToDormant, checkInterval);
    DirectionWeights weights;
    weights.idleStop = table.GetFloat("idleStopWeight", weights.idleStop, true);
    weights.idleMove = table.GetFloat("idleMoveWeight", weights.idleMove, true);
    weights.targetStop = table.GetFloat("moveToTargetStopWeight", weights.targetStop, true);
    weights.targetForward = table.GetFloat("moveToTargetForwardWeight", weights.targetForward, true);
    weights.targetBackward = table.GetFloat("moveToTargetBackwardWeight", weights.targetBackward, true);
    m_wander.selectors.Build(weights);
    ScriptTableAccessor obstacles;
    if (table.GetTable("obstacleChecker", obstacles))
        LoadObstacleCheckSettings(obstacles, m_wander.reaction.settings);
    // It looks at the whole body, and nothing is looked through: ships hide the player.
    m_sight.lookAtBoxCentre = true;
    SetState(Idle);
}

// The members are copied by value and none is an owned pointer, so no destructor or deep copy is
// needed here.
GlidingCreatureAI::GlidingCreatureAI(const GlidingCreatureAI& other)
    : OnGroundStateAI(other), m_returnToIdleTime(other.m_returnToIdleTime), m_maxSightRange(other.m_maxSightRange),
      m_sight(other.m_sight), m_wander(other.m_wander), m_dormancy(other.m_dormancy),
      m_returnTimer(other.m_returnTimer)
{
}

OnGroundCreatureAI* GlidingCreatureAI::Clone() const
{
    return ENGINE_NEW GlidingCreatureAI(*this);
}

void GlidingCreatureAI::EnterState(int32_t state)
{
    if (state == Chase)
        m_returnTimer = m_returnToIdleTime;
}

bool GlidingCreatureAI::CanSeeTarget(float range) const
{
    return m_sight.CanSee(GetOwner(), GetTarget(), range);
}

bool GlidingCreatureAI::UpdateState(int32_t state, OnGroundCreature& creature, Creature* target, float dt)
{
    switch (state)
    {
    case Dormant:
        UpdateDormant(creature, dt);
        return true;
    case Idle:
        UpdateIdle(creature, target, dt);
        return true;
    case Chase:
        UpdateChase(creature, target, dt);
        return true;
    case Tamed:
        UpdateTamed(creature, dt);
        return true;
    case Dead:
        return true;
    default:
        return false;
    }
}

void GlidingCreatureAI::UpdateDormant(OnGroundCreature& creature, float dt)
{
    if (!BehaviourStateMachine::StaysDormant(creature, m_dormancy, dt))
    {
        SetState(Idle);
        return;
    }
    // Asleep, it stays where it fell asleep instead of walking on along its last choice.
    creature.SetMoveDirection(Vector3(0.0f, 0.0f, 0.0f));
    creature.SetJumpRequested(false);
}

void GlidingCreatureAI::UpdateIdle(OnGroundCreature& creature, Creature* target, float dt)
{
    creature.SetJumpRequested(false);
    // Sight comes first, so the dormancy check runs just on frames in which no target is seen.
    if (m_sight.CanSee(&creature, target, m_maxSightRange))
        SetState(Chase);
    else if (BehaviourStateMachine::FallsDormant(creature, m_dormancy, dt))
        SetState(Dormant);
    else
        Wander(creature, nullptr, dt);
}

void GlidingCreatureAI::UpdateChase(OnGroundCreature& creature, Creature* target, float dt)
{
    if (!target)
    {
        // Wander would accept a null target and roam as if idle, so a lost target has to end the
        // chase here.
        SetState(Idle);
        return;
    }
    creature.SetJumpRequested(false);
    Wander(creature, target, dt);
    // Sight refills the timer, and unseen frames use it up. With returnToIdleTime 1 and frames of
    // 0.25, four unseen frames bring it from 1 to 0 and the fifth returns to Idle; a glimpse in
    // between starts the count again.
    if (m_sight.CanSee(&creature, target, m_maxSightRange))
    {
        m_returnTimer = m_returnToIdleTime;
    }
    else if (m_returnTimer > 0.0f)
    {
        m_returnTimer -= dt;
    }
    else
    {
        SetState(Idle);
    }
}

void GlidingCreatureAI::UpdateTamed(OnGroundCreature& creature, float dt)
{
    // Cleared before the steering is read, so that a hop lasts no longer than the mouse asks for
    // it.
    creature.SetJumpRequested(false);
    Vector3 steering;
    switch (TamedSteering::Step(creature, steering))
    {
    case TamedStep_Untamed:
        SetState(Idle);
        break;
    case TamedStep_Steered:
        // A steering of (0.3, 0.8) hops, (0.8, 0.3) does not, and (-0.9, 0.1) does, since any
        // upward part exceeds a negative x.
        if (HopsWhenSteered(steering))
            ObstacleReaction::JumpUp(creature);
        break;
    case TamedStep_Adrift:
        Wander(creature, nullptr, dt);
        break;
    case TamedStep_NoCharacter:
    case TamedStep_Standing:
        break;
    }
}

void GlidingCreatureAI::Wander(OnGroundCreature& creature, const Creature* target, float dt)
{
    const float timer = m_wander.GetTimer();
    // The timer is tested before it is reduced: with 0.01 left and a frame of 0.016 it drops to
    // -0.006, and the new direction is chosen on the next call.
    if (timer > 0.0f)
    {
        m_wander.SetTimer(timer - dt);
    }
    else
    {
        const Vector3 direction = target ? m_wander.selectors.ChooseTowards(target->GetAimPoint().x,
                                                                            creature.GetPosition().x)
                                         : m_wander.selectors.ChooseIdle();
        creature.SetMoveDirection(direction);
        m_wander.SetTimer(m_wander.DrawChangeTime());
        m_wander.reaction.AllowReverse();
    }
    // Runs on every call, not just when a direction is chosen, and after the choice, so that a
    // fresh direction is checked against obstacles in the same frame.
    if (creature.IsGrounded())
        m_wander.reaction.ReactOnGround(creature);
    else
        m_wander.reaction.ReactInAir(creature);
}
