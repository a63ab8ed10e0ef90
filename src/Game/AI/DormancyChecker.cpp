/*
 * Answers whether an object should be dormant, given the caller's present answer. A periodic check
 * wakes it in view or, out of view, starts a countdown whose end puts it to sleep.
 */
#include "Game/AI/DormancyChecker.h"

#include "Game/GameObject/GameObject.h"
#include "Lua/ScriptTableAccessor.h"

void DormancyChecker::Load(ScriptTableAccessor& table)
{
    m_timeToDormant = table.GetFloat("returnToDormantTime", 15.0f, true);
    m_checkInterval = table.GetFloat("timeBetweenActivateChecks", 1.0f, true);
}

bool DormancyChecker::Update(const GameObject* object, bool dormant, float dt)
{
    const bool inView = object && object->IsInView();
    if (m_countdownRunning)
    {
        if (m_dormantCountdown <= 0.0f)
        {
            m_countdownRunning = false;
            // The view at this moment decides: an object that came back since the last check stays
            // awake.
            return !inView;
        }
        m_dormantCountdown -= dt;
    }
    if (m_checkTimer <= 0.0f)
    {
        m_checkTimer = m_checkInterval;
        if (inView)
        {
            m_countdownRunning = false;
            return false;
        }
        if (!dormant)
        {
            // A running countdown is not restarted, or checks every second would keep 15 seconds
            // from ever passing.
            if (!m_countdownRunning)
            {
                m_countdownRunning = true;
                m_dormantCountdown = m_timeToDormant;
            }
            return false;
        }
    }
    else
    {
        m_checkTimer -= dt;
    }
    return dormant;
}
