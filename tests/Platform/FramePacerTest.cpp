#include "Platform/FramePacer.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace
{
constexpr int64_t PacerTestPeriod = 16666666; // 60 Hz

// A frame loop on a made-up clock: each frame takes frameTime of work, then asks the pacer
// before its swap, "waits" by moving the clock, and the swap itself takes swapTime (a driver
// that waits for the display returns at the next refresh instead). Returns the times the
// swaps were let go.
struct PacerTestLoop
{
    Platform::FramePacer pacer;
    int64_t now = 1000000000;
    std::vector<int64_t> swaps;
    std::vector<int64_t> waits;

    void Frame(int64_t frameTime, int64_t swapTime, bool driverWaitsForDisplay)
    {
        now += frameTime;
        const int64_t until = pacer.BeforeSwap(now);
        EXPECT_GE(until, now);
        waits.push_back(until - now);
        now = until;
        swaps.push_back(now);
        if (driverWaitsForDisplay)
            now = (now / PacerTestPeriod + 1) * PacerTestPeriod;
        else
            now += swapTime;
        pacer.AfterSwap(now);
    }
};
} // namespace

// Whether the pacer takes over depends on how the driver's swaps come: a driver that waits
// for the display is left alone whatever the frames cost, a burst of queued frames at the
// start included; a driver that does not wait is paced once its swaps come clearly faster
// than the display refreshes, also when a frame's own work takes more than half a period.
TEST(FramePacerTest, PacesOnlyDriversThatDoNotWaitForTheDisplay)
{
    struct Case
    {
        const char* name;
        int64_t frameTime;
        bool driverWaits;
        int queuedAtStart; // swaps the waiting driver returns at once first
        bool paced;
    };
    const Case cases[] = {
        {"waiting driver, light frames", 1000000, true, 0, false},
        {"waiting driver, a queue of three at the start", 1000000, true, 3, false},
        {"waiting driver, frames over a period", 20000000, true, 0, false},
        {"no wait, light frames", 1000000, false, 0, true},
        {"no wait, frames of 0.6 period", PacerTestPeriod * 6 / 10, false, 0, true},
        {"no wait, frames of 0.85 period", PacerTestPeriod * 85 / 100, false, 0, true},
        {"no wait, frames of a whole period", PacerTestPeriod, false, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PacerTestLoop loop;
        loop.pacer.Reset(PacerTestPeriod, false);
        for (int i = 0; i < 40; ++i)
            loop.Frame(c.frameTime, 0, c.driverWaits && i >= c.queuedAtStart);
        EXPECT_EQ(c.paced, loop.pacer.IsPacing());
    }
}

// Once pacing, a loop whose frames take a fraction of a period is asked to wait the rest of
// the period before each swap, so the swaps come one period apart; a frame that runs late
// starts the schedule again from its own time instead of letting the next frames through
// without a pause to catch up.
TEST(FramePacerTest, APacedLoopWaitsTheRestOfEachPeriod)
{
    PacerTestLoop loop;
    loop.pacer.Reset(PacerTestPeriod, true);
    const int64_t work = 4000000;
    for (int i = 0; i < 10; ++i)
        loop.Frame(work, 0, false);
    // The first frame goes at once; every later one waits out the period.
    EXPECT_EQ(0, loop.waits[0]);
    for (size_t i = 1; i < loop.swaps.size(); ++i)
    {
        EXPECT_EQ(PacerTestPeriod, loop.swaps[i] - loop.swaps[i - 1]) << i;
        EXPECT_EQ(PacerTestPeriod - work, loop.waits[i]) << i;
    }

    // A late frame (three periods of work) goes at once, and the schedule restarts from it.
    loop.Frame(3 * PacerTestPeriod, 0, false);
    EXPECT_EQ(0, loop.waits.back());
    const int64_t late = loop.swaps.back();
    loop.Frame(work, 0, false);
    EXPECT_EQ(late + PacerTestPeriod, loop.swaps.back());
    EXPECT_EQ(PacerTestPeriod - work, loop.waits.back());
}

// Without a period (not set, or nonsense) the pacer never holds a swap back.
TEST(FramePacerTest, WithoutAPeriodNothingWaits)
{
    for (int64_t period : {int64_t(0), int64_t(-5)})
    {
        PacerTestLoop loop;
        loop.pacer.Reset(period, true);
        for (int i = 0; i < 20; ++i)
            loop.Frame(1000, 0, false);
        for (int64_t wait : loop.waits)
            EXPECT_EQ(0, wait);
    }
}
