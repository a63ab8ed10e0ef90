/*
 * Steps through m_events while a countdown limits each wait; a finished combo must be read by
 * IsComplete before the window runs out, or Update drops it.
 */
#include "Game/Input/EventCombo.h"

#include "Engine/Input/InputSystem.h"

void EventCombo::Update(const InputSystem* input, float dt)
{
    if (m_stepTimer > 0.0f)
    {
        m_stepTimer -= dt;
    }
    else
    {
        m_step = 0;
        m_stepTimer = StepWindow;
    }
    if (input && m_step < m_events.size() && input->FindActiveEvent(m_events[m_step]))
    {
        ++m_step;
        m_stepTimer = StepWindow;
    }
}

bool EventCombo::IsComplete()
{
    if (m_step < m_events.size())
        return false;
    m_step = 0;
    m_stepTimer = StepWindow;
    return true;
}
