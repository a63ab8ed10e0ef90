#pragma once
// Watches the frame rate of play: statistics of the whole measurement, and low-frame-rate
// episodes. An episode opens when the rate falls below the threshold and is recorded once
// the rate has stayed at or above it for the recovery time; a drop during the recovery
// continues the same episode. Only the last recorded episode is kept.
//
// The frame loop calls RecordFrame(1 / frame time) while a game is played; the game
// manager calls Reset on returning to the menu, so each game measures afresh. The results
// are diagnostics: nothing in the game reads them.

#include "Core/Singleton/Singleton.h"
#include "Game/Debug/FrameRateSnapshot.h"
#include "Game/Debug/FrameRateStatistics.h"

#include <cstdint>

struct FrameRateEpisode
{
    // Milliseconds since 1970; 0 while the period has not started.
    uint64_t lowPeriodStart = 0;
    uint64_t recoveryStart = 0;
    FrameRateSnapshot lowPeriodSnapshot;
    FrameRateSnapshot recoverySnapshot;
    FrameRateStatistics lowPeriodStatistics;
    // Set when the episode is recorded: seconds from the measurement start, and seconds
    // from the low period's start, to the recording.
    double measurementTime = 0.0;
    double length = 0.0;
};

class FrameRateMonitor : public Singleton<FrameRateMonitor>
{
public:
    enum State
    {
        StateLowPeriod = 1,
        StateRecovering = 2,
        StateNormal = 3
    };

    // Gives the current time in milliseconds since 1970 (0 when it cannot be read).
    typedef uint64_t (*ClockFunction)();

    FrameRateMonitor();
    ~FrameRateMonitor() override {}

    // One frame of play at the given rate (frames per second).
    void RecordFrame(double frameRate);
    // Forgets the measurement and any open or recorded episode times; the state and the
    // recorded snapshots stay.
    void Reset();
    // The game director's frame time, counted for the situation the player is in while a
    // low period is open: into the low-period snapshot until the recovery starts, into the
    // recovery snapshot after. When a drop continues the episode, the recovery's times
    // are added to the low-period snapshot.
    void AddScenarioTime(FrameRateScenario scenario, double seconds);

    // Replaces the system clock (tests); null restores it.
    void SetClock(ClockFunction clock);

    int32_t GetState() const { return m_state; }
    double GetLastFrameRate() const { return m_lastFrameRate; }
    uint64_t GetMeasurementStart() const { return m_measurementStart; }
    const FrameRateStatistics& GetOverallStatistics() const { return m_overall; }
    const FrameRateStatistics& GetRecoveryStatistics() const { return m_recoveryStatistics; }
    // The episode in progress (its times are 0 when none is open) and the last recorded one.
    const FrameRateEpisode& GetCurrentEpisode() const { return m_current; }
    const FrameRateEpisode& GetRecordedEpisode() const { return m_recorded; }

private:
    void TakeSnapshot(FrameRateSnapshot& snapshot) const;
    void StartLowPeriod(uint64_t now);
    void RecordEpisode(uint64_t now);
    void ClearEpisode();
    void ClearRecovery();

    ClockFunction m_clock;
    uint64_t m_measurementStart = 0;
    double m_lastFrameRate = 0.0;
    FrameRateStatistics m_overall;
    // Frames per second below which the rate is low (at least 1).
    double m_lowThreshold = 20.0;
    // Seconds a low period must last to be recorded (at least 0).
    double m_minimumEpisodeLength = 0.2;
    // Seconds at or above the threshold that end an episode (at least 0).
    double m_recoveryTime = 3.0;
    FrameRateEpisode m_current;
    FrameRateEpisode m_recorded;
    FrameRateStatistics m_recoveryStatistics;
    int32_t m_state = StateNormal;
};
