// The component list and the frame timer.

#include "TestSupport.h"

#include "Engine/Component.h"
#include "Engine/Engine.h"
#include "Engine/Timer/EngineTimer.h"
#include "Platform/PlatformClock.h"

#include <string>
#include <vector>

namespace
{
// Writes its name into a log shared by several components, so the log shows the order of the
// updates. The log belongs to the test and has to outlive the component.
struct RecordingComponent : Component
{
    RecordingComponent(std::vector<std::string>* log_, const char* name_) : log(log_), name(name_) {}
    void Update(float dt) override
    {
        log->push_back(name);
        lastDt = dt;
    }
    std::vector<std::string>* log;
    const char* name;
    // No test expects a negative delta, so -1 shows that Update has not run yet.
    float lastDt = -1.0f;
};

// A fake counter: 1000 counts per second unless a test changes it.
int64_t s_count = 1;
int64_t s_frequency = 1000;
bool s_counterWorks = true;
bool FakeCounter(int64_t& value)
{
    // The value is written even when the read is reported as failed, so a caller has to look at
    // the result and not at the value.
    value = s_count;
    return s_counterWorks;
}
bool FakeFrequency(int64_t& value)
{
    value = s_frequency;
    return true;
}

class EngineTimerTest : public SingletonTest
{
protected:
    void SetUp() override
    {
        SingletonTest::SetUp();
        // These variables keep their values between tests, so each test starts from the same ones.
        // The count begins at 1 because a reading of 0 is treated as no reading.
        s_count = 1;
        s_frequency = 1000;
        s_counterWorks = true;
        Platform::Test::SetPerformanceCounterOverride(&FakeCounter, &FakeFrequency);
    }
    void TearDown() override
    {
        // Two null pointers bring the real clock back.
        Platform::Test::SetPerformanceCounterOverride(nullptr, nullptr);
        SingletonTest::TearDown();
    }
};
} // namespace

TEST_F(EngineTimerTest, RemovalMovesTheLastComponentIntoTheGap)
{
    std::vector<std::string> log;
    RecordingComponent a(&log, "A"), b(&log, "B"), c(&log, "C"), absent(&log, "X");
    // Engine::Update takes its delta from the timer and logs an error without one, which would
    // spoil the check for an empty log.
    EngineTimer::Create();
    {
        Engine engine;
        engine.AddComponent(&a);
        engine.AddComponent(nullptr);
        engine.AddComponent(&b);
        engine.AddComponent(&c);
        engine.RemoveComponent(&a);
        engine.RemoveComponent(&absent);
        engine.RemoveComponent(nullptr);
        engine.Update();
        // Removing A from A, B, C puts C into slot 0, giving C, B. Adding null and removing null
        // or an unknown component change nothing.
        EXPECT_EQ((std::vector<std::string>{"C", "B"}), log);
        // The engine's destructor reports components still in the list, so both are taken out
        // before the block ends.
        engine.RemoveComponent(&b);
        engine.RemoveComponent(&c);
    }
    EngineTimer::Destroy();
    EXPECT_TRUE(ErrorLogMessages().empty());
}

TEST_F(EngineTimerTest, EngineWithComponentsLeftReportsOnceOnDestruction)
{
    std::vector<std::string> log;
    RecordingComponent a(&log, "A"), b(&log, "B");
    {
        Engine engine;
        engine.AddComponent(&a);
        engine.AddComponent(&b);
    }
    // Two components are left over, but the message appears once for the engine and not once per
    // component.
    EXPECT_EQ(1, ErrorLogCount("Some components have not been removed from the engine on destruction"));
}

TEST_F(EngineTimerTest, EngineUpdatesWithTheTimersDeltaAndReportsAMissingTimer)
{
    std::vector<std::string> log;
    RecordingComponent a(&log, "A");
    Engine engine;
    engine.AddComponent(&a);

    EngineTimer::Create();
    s_count += 40; // 40 ms
    EngineTimer::GetInstance()->Update();
    engine.Update();
    EXPECT_FLOAT_EQ(0.04f, a.lastDt);
    EngineTimer::Destroy();

    // Without a timer the components are still updated, with a delta of 0.
    engine.Update();
    EXPECT_EQ(0.0f, a.lastDt);
    EXPECT_TRUE(ErrorLogHas("Singleton EngineTimer instance has not been created."));
    engine.RemoveComponent(&a);
}

TEST_F(EngineTimerTest, FrameTimeIsCappedAndPauseFreezesTotalAndDelta)
{
    EngineTimer::Create();
    EngineTimer* timer = EngineTimer::GetInstance();
    // The largest float is the default limit, so frames are not capped until a limit is set.
    EXPECT_EQ(3.4028235e38f, timer->GetMaxDelta());
    timer->SetMaxDelta(0.1f);

    // 2500 counts at 1000 per second are 2.5 s, cut to 0.1 s. The total grows by the capped value,
    // so it is 0.1 as well.
    s_count += 2500; // a frame of 2.5 s
    timer->Update();
    EXPECT_FLOAT_EQ(0.1f, timer->GetDeltaTime());
    EXPECT_FLOAT_EQ(0.1f, timer->GetTotalTime());

    s_count += 20;
    timer->Update();
    EXPECT_FLOAT_EQ(0.02f, timer->GetDeltaTime());
    EXPECT_FLOAT_EQ(0.12f, timer->GetTotalTime());

    timer->SetPaused(true);
    s_count += 50;
    timer->Update();
    // The delta keeps the 0.02 of the last running frame; pausing does not set it to 0.
    EXPECT_FLOAT_EQ(0.02f, timer->GetDeltaTime());
    EXPECT_FLOAT_EQ(0.12f, timer->GetTotalTime());

    // The paused frame was measured: resuming does not count it.
    timer->SetPaused(false);
    s_count += 30;
    timer->Update();
    // 30 counts give 0.03. Had the paused 50 counts been left unmeasured, this frame would be
    // 0.08.
    EXPECT_FLOAT_EQ(0.03f, timer->GetDeltaTime());
    EXPECT_FLOAT_EQ(0.15f, timer->GetTotalTime());
    EngineTimer::Destroy();
}

TEST_F(EngineTimerTest, ZeroFrequencyGivesZeroDeltasAndAFailingCounterReports)
{
    // Set before Create, so the timer meets the zero frequency from its start and has to avoid
    // dividing by it.
    s_frequency = 0;
    EngineTimer::Create();
    EngineTimer* timer = EngineTimer::GetInstance();
    EXPECT_EQ(0.0f, timer->GetSecondsPerCount());
    s_count += 5000;
    timer->Update();
    EXPECT_EQ(0.0f, timer->GetDeltaTime());
    EXPECT_TRUE(ErrorLogMessages().empty());

    // A counter that cannot be read, or reads 0, changes nothing.
    s_counterWorks = false;
    timer->Update();
    EXPECT_EQ(1, ErrorLogCount("Performance counter is not supported"));
    s_counterWorks = true;
    s_count = 0;
    timer->Update();
    // Neither the failed read nor the reading of 0 adds time, and the 5000 counts above were worth
    // 0 seconds each.
    EXPECT_EQ(0.0f, timer->GetTotalTime());
    EngineTimer::Destroy();
}

TEST_F(EngineTimerTest, RealClockAdvances)
{
    // SetUp installed the fake counter; it has to go before Create so that the timer's first
    // reading and its frequency come from the real clock.
    Platform::Test::SetPerformanceCounterOverride(nullptr, nullptr);
    EngineTimer::Create();
    EngineTimer* timer = EngineTimer::GetInstance();
    EXPECT_GT(timer->GetSecondsPerCount(), 0.0f);
    // The unsigned subtraction stays correct even if the millisecond count wraps during the wait.
    uint32_t start = Platform::GetMilliseconds();
    while (Platform::GetMilliseconds() - start < 5)
    {
    }
    timer->Update();
    // Five ticks of a millisecond clock can span little more than 4 ms when the first reading
    // falls late in its tick, hence the lower bound.
    EXPECT_GT(timer->GetDeltaTime(), 0.004f);
    EXPECT_LT(timer->GetDeltaTime(), 1.0f);
    EngineTimer::Destroy();
}
