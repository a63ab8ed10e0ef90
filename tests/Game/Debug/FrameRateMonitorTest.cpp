// The frame-rate monitor driven by a test clock: the measurement, low-frame-rate episodes,
// the situation times of an episode and the reset between games.

#include "TestSupport.h"

#include "Game/Debug/FrameRateMonitor.h"
#include "Engine/Timer/SystemTime.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace
{
// The start must not be 0, because the monitor ignores frames at time 0. A double of this size
// still holds fractions of a millisecond.
const double StartMilliseconds = 1700000000000.0;
// Kept as a double so that frame times such as 33.333 ms add up without a rounding error in each
// step. It is shared by the whole file because the clock is a plain function without an object.
double s_nowMilliseconds = StartMilliseconds;

// Rounds only what the monitor sees: three frames at 30 per second read as 33, 67 and 100 ms after
// the start.
uint64_t TestClock()
{
    return static_cast<uint64_t>(std::llround(s_nowMilliseconds));
}

// Gives each test a new monitor on the test clock. Tests that create another monitor halfway must
// fetch the pointer and set the clock again, as the old pointer dies with its instance.
class FrameRateMonitorTest : public SingletonTest
{
protected:
    void SetUp() override
    {
        SingletonTest::SetUp();
        s_nowMilliseconds = StartMilliseconds;
        FrameRateMonitor::Create();
        monitor = FrameRateMonitor::GetInstance();
        ASSERT_NE(monitor, nullptr);
        // Set before any frame is recorded, since the first frame's time becomes the start of the
        // measurement.
        monitor->SetClock(TestClock);
    }
    void TearDown() override
    {
        FrameRateMonitor::Destroy();
        SingletonTest::TearDown();
    }

    // Frames at a steady rate for a while: the clock moves one frame time before each.
    void Play(double framesPerSecond, double seconds)
    {
        // Rounded, not cut off, so that a product just below a whole number does not lose a frame:
        // 2.9 s at 30 per second is 87 frames.
        const long frames = std::lround(seconds * framesPerSecond);
        for (long i = 0; i < frames; ++i)
            Frame(framesPerSecond, 1000.0 / framesPerSecond);
    }
    // Rate and frame time are separate, so a test can pass a rate that does not match the clock,
    // such as a threshold value or a NaN.
    void Frame(double framesPerSecond, double milliseconds)
    {
        s_nowMilliseconds += milliseconds;
        monitor->RecordFrame(framesPerSecond);
    }
    uint64_t Now() const { return TestClock(); }

    FrameRateMonitor* monitor = nullptr;
};

// Checks the four situations together, so time added to the wrong one fails as well.
void ExpectTimes(const FrameRateSnapshot& snapshot, double exterior, double cave, double ruin, double flying)
{
    EXPECT_DOUBLE_EQ(snapshot.scenarioTimes[FrameRateScenarioOnFootExterior], exterior);
    EXPECT_DOUBLE_EQ(snapshot.scenarioTimes[FrameRateScenarioOnFootCave], cave);
    EXPECT_DOUBLE_EQ(snapshot.scenarioTimes[FrameRateScenarioOnFootRuin], ruin);
    EXPECT_DOUBLE_EQ(snapshot.scenarioTimes[FrameRateScenarioFlyingShip], flying);
}
} // namespace

TEST_F(FrameRateMonitorTest, ALowSecondIsRecordedOnceTheRateHasRecoveredForThreeSeconds)
{
    EXPECT_EQ(monitor->GetState(), FrameRateMonitor::StateNormal);
    Play(30.0, 5.0);
    // The measurement starts at the first frame, 33.3 ms after the clock's start and rounded to
    // 33, not at the start itself.
    const uint64_t measurementStart = static_cast<uint64_t>(StartMilliseconds) + 33;
    EXPECT_EQ(monitor->GetMeasurementStart(), measurementStart);
    EXPECT_EQ(monitor->GetState(), FrameRateMonitor::StateNormal);

    // The first low frame is played alone so that its time can be noted; the episode must start
    // there.
    Frame(10.0, 100.0);
    const uint64_t lowStart = Now();
    Play(10.0, 0.9);
    EXPECT_EQ(monitor->GetState(), FrameRateMonitor::StateLowPeriod);
    EXPECT_EQ(monitor->GetCurrentEpisode().lowPeriodStart, lowStart);
    EXPECT_EQ(monitor->GetCurrentEpisode().recoveryStart, 0u);
    // The frame that opens the low period is one of its samples: 1 + 9 = 10.
    EXPECT_EQ(monitor->GetCurrentEpisode().lowPeriodStatistics.count, 10);
    EXPECT_EQ(monitor->GetRecordedEpisode().lowPeriodStart, 0u);

    Frame(30.0, 1000.0 / 30.0);
    const uint64_t recoveryStart = Now();
    EXPECT_EQ(monitor->GetState(), FrameRateMonitor::StateRecovering);
    // 87 frames take 2.9 s from the start of the recovery, just short of the three seconds, so
    // nothing is recorded yet.
    Play(30.0, 2.9);
    EXPECT_EQ(monitor->GetState(), FrameRateMonitor::StateRecovering);
    EXPECT_EQ(monitor->GetRecordedEpisode().lowPeriodStart, 0u);

    // Another 29 frames cross the limit. The third lands on 3.0 s, which is not yet enough, and
    // the fourth, at 3.033 s, records the episode.
    Play(30.0, 1.0 - 1.0 / 30.0);
    EXPECT_EQ(monitor->GetState(), FrameRateMonitor::StateNormal);
    const FrameRateEpisode& recorded = monitor->GetRecordedEpisode();
    EXPECT_EQ(recorded.lowPeriodStart, lowStart);
    EXPECT_EQ(recorded.recoveryStart, recoveryStart);
    // Nine low frames after the first take 0.9 s, and the first good frame adds 0.033 s.
    EXPECT_NEAR(GetElapsedSeconds(recorded.lowPeriodStart, recorded.recoveryStart), 0.933, 0.002);
    // Recorded at the first frame more than three seconds into the recovery.
    EXPECT_GT(recorded.length, 0.933 + 3.0);
    EXPECT_LT(recorded.length, 0.933 + 3.0 + 0.04);
    // The measurement time runs from the first frame of the measurement to the recording frame, so
    // it is the time before the episode, about 5.067 s, plus the episode's length, about 3.967 s.
    EXPECT_NEAR(recorded.measurementTime, GetElapsedSeconds(measurementStart, lowStart) + recorded.length, 0.0015);
    EXPECT_EQ(recorded.lowPeriodStatistics.count, 10);
    // Exactly 10, since the samples of a completed recovery are kept out of the low period's
    // statistics.
    EXPECT_DOUBLE_EQ(recorded.lowPeriodStatistics.average, 10.0);
    // The episode in progress is gone.
    EXPECT_EQ(monitor->GetCurrentEpisode().lowPeriodStart, 0u);
    EXPECT_EQ(monitor->GetCurrentEpisode().recoveryStart, 0u);
    EXPECT_TRUE(monitor->GetCurrentEpisode().lowPeriodStatistics.IsEmpty());
    EXPECT_TRUE(monitor->GetRecoveryStatistics().IsEmpty());

    // Every frame after the first second counts overall.
    const FrameRateStatistics& overall = monitor->GetOverallStatistics();
    // Of the first 150 frames, 30 fall within the ignored second, which leaves 120. Then come 10
    // low frames, the frame that starts the recovery, and the 87 and 29 that follow it.
    EXPECT_EQ(overall.count, 120 + 10 + 1 + 87 + 29);
    EXPECT_DOUBLE_EQ(overall.minimum, 10.0);
    EXPECT_DOUBLE_EQ(overall.maximum, 30.0);
    EXPECT_DOUBLE_EQ(monitor->GetLastFrameRate(), 30.0);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(FrameRateMonitorTest, ADropWithinTheRecoveryTimeContinuesTheEpisode)
{
    Play(30.0, 2.0);
    Play(10.0, 0.5);
    const uint64_t lowStart = monitor->GetCurrentEpisode().lowPeriodStart;
    // Without this the later comparison of start times could pass with 0 on both sides.
    ASSERT_NE(lowStart, 0u);
    Play(30.0, 1.0);
    ASSERT_EQ(monitor->GetState(), FrameRateMonitor::StateRecovering);
    // The frame that starts the recovery is not one of its samples.
    EXPECT_EQ(monitor->GetRecoveryStatistics().count, 29);

    // The first of these low frames ends the recovery early: the low period resumes with its old
    // start time and the recovery's start is cleared.
    Play(10.0, 0.5);
    EXPECT_EQ(monitor->GetState(), FrameRateMonitor::StateLowPeriod);
    const FrameRateEpisode& current = monitor->GetCurrentEpisode();
    EXPECT_EQ(current.lowPeriodStart, lowStart);
    EXPECT_EQ(current.recoveryStart, 0u);
    EXPECT_TRUE(monitor->GetRecoveryStatistics().IsEmpty());
    // The recovery's samples joined the low period's.
    EXPECT_EQ(current.lowPeriodStatistics.count, 5 + 29 + 5);
    EXPECT_DOUBLE_EQ(current.lowPeriodStatistics.minimum, 10.0);
    // The maximum of 30 can only come from the merged recovery samples, as the low frames ran at
    // 10.
    EXPECT_DOUBLE_EQ(current.lowPeriodStatistics.maximum, 30.0);

    Play(30.0, 4.0);
    EXPECT_EQ(monitor->GetState(), FrameRateMonitor::StateNormal);
    EXPECT_EQ(monitor->GetRecordedEpisode().lowPeriodStart, lowStart);
    // Still 39: the samples of the second recovery, which ran its full time, are not merged.
    EXPECT_EQ(monitor->GetRecordedEpisode().lowPeriodStatistics.count, 39);
}

TEST_F(FrameRateMonitorTest, AFrameAtExactlyTheThresholdIsNotLow)
{
    // A frame is low only when its rate is strictly below 20; the cases lie on the limit and a
    // millionth to either side.
    struct Case
    {
        double rate;
        int32_t stateAfterDrop;  // one frame at the rate after a low period
        int32_t stateInRecovery; // one frame at the rate while recovering
    };
    const Case cases[] = {
        {20.0, FrameRateMonitor::StateRecovering, FrameRateMonitor::StateRecovering},
        {20.000001, FrameRateMonitor::StateRecovering, FrameRateMonitor::StateRecovering},
        {19.999999, FrameRateMonitor::StateLowPeriod, FrameRateMonitor::StateLowPeriod},
    };
    for (const Case& c : cases)
    {
        // A new monitor for each case, so that no state carries over. The clock simply runs on, as
        // the measurement starts at the new monitor's own first frame.
        FrameRateMonitor::Destroy();
        FrameRateMonitor::Create();
        monitor = FrameRateMonitor::GetInstance();
        ASSERT_NE(monitor, nullptr);
        monitor->SetClock(TestClock);

        Play(30.0, 2.0);
        Play(10.0, 0.5);
        // The frame time is the same 50 ms in each case, so only the rate can decide the state.
        Frame(c.rate, 50.0);
        EXPECT_EQ(monitor->GetState(), c.stateAfterDrop) << c.rate;
        EXPECT_EQ(monitor->GetCurrentEpisode().recoveryStart != 0, c.stateAfterDrop == FrameRateMonitor::StateRecovering)
            << c.rate;

        Play(30.0, 0.5);
        ASSERT_EQ(monitor->GetState(), FrameRateMonitor::StateRecovering);
        // Read here because the count depends on the case: at 20 the recovery has already begun
        // and the 15 frames above are all samples, while at 19.999999 the first of them starts the
        // recovery and leaves 14.
        const int32_t recoverySamples = monitor->GetRecoveryStatistics().count;
        Frame(c.rate, 50.0);
        EXPECT_EQ(monitor->GetState(), c.stateInRecovery) << c.rate;
        if (c.stateInRecovery == FrameRateMonitor::StateRecovering)
        {
            EXPECT_EQ(monitor->GetRecoveryStatistics().count, recoverySamples + 1) << c.rate;
        }
    }
}

// With 100 ms between low frames, the cases last about 33, 133, 233 and 1933 ms. The minimum
// length therefore lies between 133 and 233 ms.
TEST_F(FrameRateMonitorTest, OnlyLowPeriodsLongerThanTheMinimumAreRecorded)
{
    struct Case
    {
        double lowSeconds; // at 10 frames per second
        bool recorded;
    };
    // The low period runs from its first low frame to the first frame of the recovery,
    // one frame at 30 per second later than the last low frame.
    const Case cases[] = {{0.1, false}, {0.2, false}, {0.3, true}, {2.0, true}};
    for (const Case& c : cases)
    {
        FrameRateMonitor::Destroy();
        FrameRateMonitor::Create();
        monitor = FrameRateMonitor::GetInstance();
        ASSERT_NE(monitor, nullptr);
        monitor->SetClock(TestClock);

        Play(30.0, 2.0);
        Play(10.0, c.lowSeconds);
        // Four seconds leave room for the full recovery time, so the episode is decided before the
        // checks.
        Play(30.0, 4.0);
        EXPECT_EQ(monitor->GetState(), FrameRateMonitor::StateNormal) << c.lowSeconds;
        EXPECT_EQ(monitor->GetRecordedEpisode().lowPeriodStart != 0, c.recorded) << c.lowSeconds;
        // Recorded or not, the episode is over.
        EXPECT_EQ(monitor->GetCurrentEpisode().lowPeriodStart, 0u) << c.lowSeconds;
    }
}

// A recovery can outlast the recovery time without a frame at or above the threshold to
// close it, when a long frame arrives: that frame records the old episode and opens the
// next one, so the monitor can tell when that one recovers.
TEST_F(FrameRateMonitorTest, ALowFrameAfterTheRecoveryTimeRecordsTheEpisodeAndOpensANewOne)
{
    Play(30.0, 2.0);
    Play(10.0, 1.0);
    const uint64_t firstLowStart = monitor->GetCurrentEpisode().lowPeriodStart;
    Play(30.0, 2.9);
    const uint64_t firstRecoveryStart = monitor->GetCurrentEpisode().recoveryStart;
    ASSERT_EQ(monitor->GetState(), FrameRateMonitor::StateRecovering);

    // The recovery was 86 frame times old, 2.867 s, and this frame brings it to 3.467 s. Its rate
    // of about 1.67 is far below the threshold, so it is both late enough to close the old episode
    // and low enough to open another.
    Frame(1000.0 / 600.0, 600.0);
    EXPECT_EQ(monitor->GetState(), FrameRateMonitor::StateLowPeriod);
    const FrameRateEpisode& recorded = monitor->GetRecordedEpisode();
    EXPECT_EQ(recorded.lowPeriodStart, firstLowStart);
    EXPECT_EQ(recorded.recoveryStart, firstRecoveryStart);
    // Past the recovery time the recovery's samples are not merged, unlike after an early drop;
    // merging would give more than 10.
    EXPECT_EQ(recorded.lowPeriodStatistics.count, 10);
    // The length reaches to the long frame itself, about 4.4 s after the first low frame.
    EXPECT_DOUBLE_EQ(recorded.length, GetElapsedSeconds(firstLowStart, Now()));

    const FrameRateEpisode& current = monitor->GetCurrentEpisode();
    // The same frame is the start and the first sample of the new episode.
    EXPECT_EQ(current.lowPeriodStart, Now());
    EXPECT_EQ(current.recoveryStart, 0u);
    EXPECT_EQ(current.lowPeriodStatistics.count, 1);
    EXPECT_TRUE(monitor->GetRecoveryStatistics().IsEmpty());

    Play(30.0, 0.1);
    EXPECT_EQ(monitor->GetState(), FrameRateMonitor::StateRecovering);
    Play(30.0, 4.0);
    EXPECT_EQ(monitor->GetState(), FrameRateMonitor::StateNormal);
    // One long frame is shorter than the minimum episode: the first episode stays the record.
    EXPECT_EQ(monitor->GetRecordedEpisode().lowPeriodStart, firstLowStart);
}

TEST_F(FrameRateMonitorTest, TheFirstSecondOfAMeasurementIsIgnored)
{
    // Ten frames put the last one 900 ms after the first, still inside the ignored second, so even
    // these low rates open no episode.
    Play(10.0, 1.0);
    EXPECT_EQ(monitor->GetMeasurementStart(), static_cast<uint64_t>(StartMilliseconds) + 100);
    EXPECT_EQ(monitor->GetState(), FrameRateMonitor::StateNormal);
    EXPECT_TRUE(monitor->GetOverallStatistics().IsEmpty());
    EXPECT_DOUBLE_EQ(monitor->GetLastFrameRate(), 0.0);
    EXPECT_EQ(monitor->GetCurrentEpisode().lowPeriodStart, 0u);

    // The frame a whole second after the first one counts.
    Frame(10.0, 100.0);
    EXPECT_EQ(monitor->GetOverallStatistics().count, 1);
    // The second is over at exactly 1000 ms, and the frame that ends it can open a low period at
    // once.
    EXPECT_EQ(monitor->GetState(), FrameRateMonitor::StateLowPeriod);
    EXPECT_DOUBLE_EQ(monitor->GetLastFrameRate(), 10.0);
}

TEST_F(FrameRateMonitorTest, SituationTimesGoToTheSnapshotOfThePeriodInProgress)
{
    // Nothing is counted outside an episode.
    Play(30.0, 2.0);
    monitor->AddScenarioTime(FrameRateScenarioOnFootCave, 1.0);
    ExpectTimes(monitor->GetCurrentEpisode().lowPeriodSnapshot, 0.0, 0.0, 0.0, 0.0);

    Play(10.0, 0.5);
    monitor->AddScenarioTime(FrameRateScenarioOnFootExterior, 0.5);
    monitor->AddScenarioTime(FrameRateScenarioOnFootCave, 0.25);
    // Zero and negative times are ignored; otherwise the cave time of 0.25 would drop to -0.75.
    monitor->AddScenarioTime(FrameRateScenarioOnFootCave, 0.0);
    monitor->AddScenarioTime(FrameRateScenarioOnFootCave, -1.0);
    ExpectTimes(monitor->GetCurrentEpisode().lowPeriodSnapshot, 0.5, 0.25, 0.0, 0.0);

    Play(30.0, 1.0);
    // While recovering, time goes to the recovery snapshot and the low period's stays as it was.
    monitor->AddScenarioTime(FrameRateScenarioFlyingShip, 1.0);
    ExpectTimes(monitor->GetCurrentEpisode().lowPeriodSnapshot, 0.5, 0.25, 0.0, 0.0);
    ExpectTimes(monitor->GetCurrentEpisode().recoverySnapshot, 0.0, 0.0, 0.0, 1.0);

    // The episode goes on: the recovery's times join the low period's.
    Play(10.0, 0.5);
    ExpectTimes(monitor->GetCurrentEpisode().lowPeriodSnapshot, 0.5, 0.25, 0.0, 1.0);
    ExpectTimes(monitor->GetCurrentEpisode().recoverySnapshot, 0.0, 0.0, 0.0, 0.0);

    Play(30.0, 1.0);
    monitor->AddScenarioTime(FrameRateScenarioOnFootRuin, 2.0);
    Play(30.0, 3.0);
    ASSERT_EQ(monitor->GetState(), FrameRateMonitor::StateNormal);
    // The second recovery ran to its end, so its 2.0 s in the ruin stay apart from the low
    // period's times in the record.
    ExpectTimes(monitor->GetRecordedEpisode().lowPeriodSnapshot, 0.5, 0.25, 0.0, 1.0);
    ExpectTimes(monitor->GetRecordedEpisode().recoverySnapshot, 0.0, 0.0, 2.0, 0.0);
    ExpectTimes(monitor->GetCurrentEpisode().lowPeriodSnapshot, 0.0, 0.0, 0.0, 0.0);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    // A low period must be in progress here, or the unchanged times below would prove nothing, as
    // time outside an episode is dropped anyway.
    Play(10.0, 0.5);
    // A value outside the known situations is reported and adds to none of the four times.
    monitor->AddScenarioTime(static_cast<FrameRateScenario>(7), 1.0);
    EXPECT_TRUE(ErrorLogHas("Invalid frame-rate scenario: 7")) << ReadErrorLog();
    ExpectTimes(monitor->GetCurrentEpisode().lowPeriodSnapshot, 0.0, 0.0, 0.0, 0.0);
}

TEST_F(FrameRateMonitorTest, ResetStartsTheNextGameAfreshButKeepsStateAndRecordedSnapshots)
{
    Play(30.0, 2.0);
    Play(10.0, 1.0);
    monitor->AddScenarioTime(FrameRateScenarioOnFootRuin, 0.75);
    Play(30.0, 4.0);
    ASSERT_NE(monitor->GetRecordedEpisode().lowPeriodStart, 0u);
    // A second episode is left unfinished, so that Reset meets a recorded episode, one in progress
    // and a state other than normal.
    Play(10.0, 0.5);
    monitor->AddScenarioTime(FrameRateScenarioOnFootCave, 0.5);
    Play(30.0, 0.5);
    ASSERT_EQ(monitor->GetState(), FrameRateMonitor::StateRecovering);

    monitor->Reset();
    EXPECT_EQ(monitor->GetMeasurementStart(), 0u);
    EXPECT_DOUBLE_EQ(monitor->GetLastFrameRate(), 0.0);
    EXPECT_TRUE(monitor->GetOverallStatistics().IsEmpty());
    EXPECT_TRUE(monitor->GetRecoveryStatistics().IsEmpty());
    const FrameRateEpisode& current = monitor->GetCurrentEpisode();
    EXPECT_EQ(current.lowPeriodStart, 0u);
    EXPECT_EQ(current.recoveryStart, 0u);
    EXPECT_TRUE(current.lowPeriodStatistics.IsEmpty());
    ExpectTimes(current.lowPeriodSnapshot, 0.0, 0.0, 0.0, 0.0);
    const FrameRateEpisode& recorded = monitor->GetRecordedEpisode();
    EXPECT_EQ(recorded.lowPeriodStart, 0u);
    EXPECT_EQ(recorded.recoveryStart, 0u);
    EXPECT_TRUE(recorded.lowPeriodStatistics.IsEmpty());
    EXPECT_DOUBLE_EQ(recorded.length, 0.0);
    EXPECT_DOUBLE_EQ(recorded.measurementTime, 0.0);
    // What stays.
    ExpectTimes(recorded.lowPeriodSnapshot, 0.0, 0.0, 0.75, 0.0);
    // The state is still recovering although the episode it belonged to has been cleared.
    EXPECT_EQ(monitor->GetState(), FrameRateMonitor::StateRecovering);

    // A new measurement: its first second is ignored again.
    Play(10.0, 0.5);
    // The new measurement starts at the first of the five frames, four frame times of 100 ms
    // before now.
    EXPECT_EQ(monitor->GetMeasurementStart(), Now() - 400);
    EXPECT_TRUE(monitor->GetOverallStatistics().IsEmpty());
    EXPECT_EQ(monitor->GetCurrentEpisode().lowPeriodStart, 0u);
}

TEST_F(FrameRateMonitorTest, FramesWithoutATimeOrARateAreIgnored)
{
    // A clock reading of 0 means that no time is available. Such frames are dropped without an
    // error and do not start a measurement.
    s_nowMilliseconds = 0.0;
    for (int i = 0; i < 5; ++i)
        monitor->RecordFrame(10.0);
    EXPECT_EQ(monitor->GetMeasurementStart(), 0u);
    EXPECT_EQ(monitor->GetState(), FrameRateMonitor::StateNormal);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    s_nowMilliseconds = StartMilliseconds;
    Play(30.0, 2.0);
    // A copy, so that later frames cannot change the values compared against.
    const FrameRateStatistics before = monitor->GetOverallStatistics();
    // A clock that stops answering in the middle of a game.
    const double running = s_nowMilliseconds;
    s_nowMilliseconds = 0.0;
    // A rate of 10 would open a low period if this frame counted, so the normal state shows that
    // it was dropped.
    monitor->RecordFrame(10.0);
    EXPECT_EQ(monitor->GetState(), FrameRateMonitor::StateNormal);
    EXPECT_EQ(monitor->GetCurrentEpisode().lowPeriodStart, 0u);
    EXPECT_EQ(monitor->GetOverallStatistics().count, before.count);
    s_nowMilliseconds = running;

    // A NaN added to a running average would turn it into NaN for good, so the frame must be
    // rejected before it reaches the statistics or the last frame rate.
    Frame(std::numeric_limits<double>::quiet_NaN(), 100.0);
    EXPECT_TRUE(ErrorLogHas("Frame rate is not a number; frame ignored")) << ReadErrorLog();
    EXPECT_EQ(monitor->GetOverallStatistics().count, before.count);
    EXPECT_DOUBLE_EQ(monitor->GetOverallStatistics().average, before.average);
    EXPECT_DOUBLE_EQ(monitor->GetLastFrameRate(), 30.0);
    EXPECT_EQ(monitor->GetState(), FrameRateMonitor::StateNormal);
}

TEST_F(FrameRateMonitorTest, WithoutATestClockTheSystemTimeIsUsed)
{
    monitor->SetClock(nullptr);
    // The two readings enclose the call. The first frame sets the measurement start to its own
    // time, which must lie between them.
    const uint64_t before = GetSystemTimeMilliseconds();
    monitor->RecordFrame(60.0);
    const uint64_t after = GetSystemTimeMilliseconds();
    EXPECT_GE(monitor->GetMeasurementStart(), before);
    EXPECT_LE(monitor->GetMeasurementStart(), after);
}
