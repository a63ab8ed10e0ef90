/*
 * Turns readings of the platform's performance counter into a capped frame delta and a running
 * total. The constructor takes the scale and the first reading, so the first Update measures from
 * construction.
 */
#include "Engine/Timer/EngineTimer.h"

#include "Platform/PlatformClock.h"

#include <cfloat>

EngineTimer::EngineTimer() : m_maxDelta(FLT_MAX)
{
    int64_t frequency = 0;
    bool supported = Platform::QueryPerformanceFrequency(frequency);
    ASSERT(supported, L"Performance counter is not supported");
    if (supported && frequency > 0)
        m_secondsPerCount = 1.0f / static_cast<float>(frequency);
    int64_t count = 0;
    supported = Platform::QueryPerformanceCounter(count);
    ASSERT(supported, L"Performance counter is not supported");
    m_lastCount = supported ? count : 0;
}

void EngineTimer::Update()
{
    int64_t now = 0;
    bool supported = Platform::QueryPerformanceCounter(now);
    ASSERT(supported, L"Performance counter is not supported");
    if (!supported || now <= 0)
        return;
    float elapsed = static_cast<float>(now - m_lastCount) * m_secondsPerCount;
    // Stored even while paused, so the time spent in a pause is used up here and does not return
    // as one large delta on resuming.
    m_lastCount = now;
    float dt = m_maxDelta <= elapsed ? m_maxDelta : elapsed;
    if (m_paused == 0)
    {
        m_totalTime += dt;
        m_deltaTime = dt;
    }
}
