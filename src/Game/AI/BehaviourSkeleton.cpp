/*
 * Runs one behaviour frame in a fixed order: target, state handler, owner. Death is followed last,
 * so it overrides a state the handler chose.
 */
#include "Game/AI/BehaviourSkeleton.h"

void BehaviourSkeleton::RunBehaviour(float dt)
{
    // Read once: a state entered by FollowTarget or the handler runs from the next frame.
    const int32_t state = m_states.Get();
    FollowTarget(state);
    if (!RunState(state, dt))
        ReportInvalidState(state);
    FollowOwner(dt);
}

void BehaviourSkeleton::ReportInvalidState(int32_t state) const
{
    BehaviourStateMachine::ReportInvalid(state);
}

bool BehaviourSkeleton::FollowDeath()
{
    if (!HasOwnerDied())
        return false;
    // Repeated each frame while HasOwnerDied stays true, so an override must tolerate that.
    EnterDeadState();
    return true;
}

void BehaviourSkeleton::EnterDeadState()
{
    if (m_deadState != NoDeadState)
        m_states.Force(m_deadState);
}

bool BehaviourSkeleton::CheckState(int32_t state) const
{
    if (m_states.IsValid(state))
        return true;
    ReportInvalidState(state);
    return false;
}
