/*
 * Alternates between waiting and shooting, sweeping the aim point round a circle centred on the
 * shooter during each burst. A new pattern begins with a wait, while Start skips it and opens a
 * burst at once. Both ways into a burst reset the angle, so each sweep begins at the same side.
 */
#include "Game/AI/Firing/SpiralFiringPattern.h"

#include "Core/Assert.h"
#include "Core/Math/MathUtils.h"
#include "Core/Math/Random.h"
#include "Core/Memory/MemoryManager.h"
#include "Lua/ScriptTableAccessor.h"

#include <cmath>

SpiralFiringPattern::SpiralFiringPattern(ScriptTableAccessor& table) : m_turnSpeed(99999.0f * Pi / 180.0f)
{
    m_minBurstTime = table.GetFloat("minBurstTime", m_minBurstTime, true);
    m_maxBurstTime = table.GetFloat("maxBurstTime", m_maxBurstTime, true);
    m_minWaitTime = table.GetFloat("minWaitToBurstTime", m_minWaitTime, true);
    m_maxWaitTime = table.GetFloat("maxWaitToBurstTime", m_maxWaitTime, true);
    m_turnSpeed = table.GetFloat("shootingRadsPerSec", 99999.0f, true) * Pi / 180.0f;
    m_state = Waiting;
    m_timer = RandomRange(m_minWaitTime, m_maxWaitTime);
}

FiringPattern* SpiralFiringPattern::Clone() const
{
    return ENGINE_NEW SpiralFiringPattern(*this);
}

void SpiralFiringPattern::Start(const Vector3& target)
{
    (void)target; // the sweep does not follow a target
    m_state = Shooting;
    m_timer = RandomRange(m_minBurstTime, m_maxBurstTime);
    m_angle = 0.0f;
}

void SpiralFiringPattern::Update(bool allowed, const Vector3& target, const Vector3& shooter, float dt)
{
    (void)allowed;
    (void)target;
    switch (m_state)
    {
    case Waiting:
        m_firing = false;
        if (m_timer > 0.0f)
        {
            m_timer -= dt;
        }
        else
        {
            m_state = Shooting;
            m_timer = RandomRange(m_minBurstTime, m_maxBurstTime);
            m_angle = 0.0f;
        }
        break;
    case Shooting:
        m_firing = true;
        // The angle advances before it is used, so the first aim lies one step past 0: at 180
        // degrees per second and dt 0.1 that is 18 degrees, or (95.1, 30.9) from the shooter.
        m_angle += m_turnSpeed * dt;
        if (m_timer > 0.0f)
        {
            m_timer -= dt;
            m_aimPoint = shooter + Vector3(std::cos(m_angle), std::sin(m_angle), 0.0f) * AimRadius;
        }
        else
        {
            // The update that ends the burst still reports firing, with the aim point of the
            // update before; the flag drops in the next one.
            m_state = Waiting;
            m_timer = RandomRange(m_minWaitTime, m_maxWaitTime);
        }
        break;
    default:
        LogError(L"SpiralFiringPattern: Invalid fire state: %d", m_state);
        break;
    }
}
