#include "Game/Debug/FrameRateMonitor.h"

#include "Core/Assert.h"
#include "Engine/Timer/SystemTime.h"

#include <cmath>

FrameRateMonitor::FrameRateMonitor() : m_clock(GetSystemTimeMilliseconds)
{
}

void FrameRateMonitor::SetClock(ClockFunction clock)
{
    m_clock = clock ? clock : GetSystemTimeMilliseconds;
}

void FrameRateMonitor::RecordFrame(double frameRate)
{
    if (std::isnan(frameRate))
    {
        LogError(L"Frame rate is not a number; frame ignored");
        return;
    }
    const uint64_t now = m_clock();
    // 0 marks an unset time, so a frame at an unreadable time cannot be placed.
    if (now == 0)
        return;

    // The first second of a game is loading and settling, not play.
    if (m_measurementStart == 0)
        m_measurementStart = now;
    if (GetElapsedSeconds(m_measurementStart, now) < 1.0)
        return;

    m_overall.AddSample(frameRate);
    m_lastFrameRate = frameRate;

    if (frameRate < m_lowThreshold)
    {
        if (m_current.recoveryStart != 0)
        {
            if (GetElapsedSeconds(m_current.recoveryStart, now) <= m_recoveryTime)
            {
                // A relapse during the recovery: the same episode goes on.
                m_current.lowPeriodStatistics =
                    FrameRateStatistics::Merge(m_current.lowPeriodStatistics, m_recoveryStatistics);
                for (int i = 0; i < FrameRateScenarioCount; ++i)
                    m_current.lowPeriodSnapshot.scenarioTimes[i] += m_current.recoverySnapshot.scenarioTimes[i];
            }
            else
            {
                RecordEpisode(now);
                ClearEpisode();
            }
            ClearRecovery();
        }
        // Also after a recorded episode: this frame opens the next one, so that state 1
        // always has its low period.
        if (m_current.lowPeriodStart == 0)
            StartLowPeriod(now);
        m_current.lowPeriodStatistics.AddSample(frameRate);
        m_state = StateLowPeriod;
        return;
    }

    if (m_current.lowPeriodStart == 0)
        return;
    if (m_current.recoveryStart == 0)
    {
        m_current.recoveryStart = now;
        TakeSnapshot(m_current.recoverySnapshot);
        m_state = StateRecovering;
    }
    else if (GetElapsedSeconds(m_current.recoveryStart, now) > m_recoveryTime)
    {
        if (GetElapsedSeconds(m_current.lowPeriodStart, m_current.recoveryStart) > m_minimumEpisodeLength)
            RecordEpisode(now);
        ClearEpisode();
        m_state = StateNormal;
    }
    else
    {
        m_recoveryStatistics.AddSample(frameRate);
    }
}

void FrameRateMonitor::Reset()
{
    m_measurementStart = 0;
    m_lastFrameRate = 0.0;
    m_overall.Clear();
    ClearEpisode();
    m_recorded.lowPeriodStart = 0;
    m_recorded.recoveryStart = 0;
    m_recorded.lowPeriodStatistics.Clear();
    m_recorded.measurementTime = 0.0;
    m_recorded.length = 0.0;
}

void FrameRateMonitor::AddScenarioTime(FrameRateScenario scenario, double seconds)
{
    const int index = static_cast<int>(scenario);
    if (!CHECK(index >= 0 && index < FrameRateScenarioCount, L"Invalid frame-rate scenario: %d", index))
        return;
    if (m_current.lowPeriodStart == 0 || !(seconds > 0.0))
        return;
    FrameRateSnapshot& snapshot = m_current.recoveryStart == 0 ? m_current.lowPeriodSnapshot : m_current.recoverySnapshot;
    snapshot.scenarioTimes[index] += seconds;
}

void FrameRateMonitor::TakeSnapshot(FrameRateSnapshot& snapshot) const
{
    // The times grow from zero through AddScenarioTime. The player's position and the
    // ship, creature and projectile counts stay 0: no game world is reachable from here.
    snapshot.Clear();
}

void FrameRateMonitor::StartLowPeriod(uint64_t now)
{
    m_current.lowPeriodStart = now;
    TakeSnapshot(m_current.lowPeriodSnapshot);
}

void FrameRateMonitor::RecordEpisode(uint64_t now)
{
    const double measurementTime = GetElapsedSeconds(m_measurementStart, now);
    const double length = GetElapsedSeconds(m_current.lowPeriodStart, now);
    m_recorded = m_current;
    m_recorded.measurementTime = measurementTime;
    m_recorded.length = length;
}

void FrameRateMonitor::ClearEpisode()
{
    m_current = FrameRateEpisode();
    m_recoveryStatistics.Clear();
}

void FrameRateMonitor::ClearRecovery()
{
    m_current.recoveryStart = 0;
    m_current.recoverySnapshot.Clear();
    m_recoveryStatistics.Clear();
}
