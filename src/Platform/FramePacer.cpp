/*
 * Watches how far apart swaps return until FastSwapsBeforePacing fast ones in a row switch pacing
 * on, which lasts until Reset; from then on BeforeSwap hands out the release times.
 */
#include "Platform/FramePacer.h"

namespace Platform
{
void FramePacer::Reset(int64_t periodNanoseconds, bool paceFromStart)
{
    m_period = periodNanoseconds > 0 ? periodNanoseconds : 0;
    m_pacing = paceFromStart;
    m_hasLastSwap = false;
    m_fastSwaps = 0;
    m_hasLastFrame = false;
}

int64_t FramePacer::BeforeSwap(int64_t now)
{
    if (!m_pacing || m_period <= 0)
        return now;
    // Counts from the scheduled time, not from the wake-up, so small delays in waiting do not add
    // up.
    const int64_t next = m_lastFrame + m_period;
    if (!m_hasLastFrame || next <= now)
    {
        m_lastFrame = now;
        m_hasLastFrame = true;
        return now;
    }
    m_lastFrame = next;
    return next;
}

void FramePacer::AfterSwap(int64_t now)
{
    if (m_pacing || m_period <= 0)
        return;
    // Whole-number form of interval < 0.9 period: with 16 ms, anything below 14.4 ms is fast.
    const bool fast = m_hasLastSwap && (now - m_lastSwap) * 10 < m_period * FastSwapTenths;
    m_fastSwaps = fast ? m_fastSwaps + 1 : 0;
    m_lastSwap = now;
    m_hasLastSwap = true;
    if (m_fastSwaps >= FastSwapsBeforePacing)
    {
        m_pacing = true;
        m_lastFrame = now;
        m_hasLastFrame = true;
    }
}
} // namespace Platform
