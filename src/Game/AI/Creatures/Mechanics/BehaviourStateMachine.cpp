/*
 * Guards the single state number of an AI and leaves entry actions to the caller, who runs them
 * when Change returns true. The two dormancy tests hold no state of their own and only pass on the
 * checker's verdict.
 */
#include "Game/AI/Creatures/Mechanics/BehaviourStateMachine.h"

#include "Core/Assert.h"
#include "Game/AI/DormancyChecker.h"
#include "Game/GameObject/Creatures/OnGroundCreature.h"

bool BehaviourStateMachine::Change(int32_t state)
{
    // Tested before validity, so repeating the current number is never reported, even if Store put
    // an invalid one there.
    if (state == m_state)
        return false;
    if (!IsValid(state))
    {
        ReportInvalid(state);
        return false;
    }
    m_state = state;
    return true;
}

void BehaviourStateMachine::Force(int32_t state)
{
    if (IsValid(state))
        m_state = state;
    else
        ReportInvalid(state);
}

int32_t BehaviourStateMachine::BeginReset()
{
    const int32_t previous = m_state;
    m_state = 0;
    return previous;
}

void BehaviourStateMachine::ReportInvalid(int32_t state)
{
    LogError(L"Invalid behaviour state: %d", state);
}

bool BehaviourStateMachine::StaysDormant(OnGroundCreature& creature, DormancyChecker& checker, float dt)
{
    // The ground test comes first: in the air the checker is not updated at all.
    return creature.IsGrounded() && checker.Update(&creature, true, dt);
}

bool BehaviourStateMachine::FallsDormant(OnGroundCreature& creature, DormancyChecker& checker, float dt)
{
    return checker.Update(&creature, false, dt);
}
