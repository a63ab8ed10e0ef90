// The calendar clock in milliseconds and the seconds between two of its times.

#include "TestSupport.h"

#include "Engine/Timer/SystemTime.h"

#include <chrono>
#include <cstdint>

TEST(SystemTime, MillisecondsCountFrom1970LikeTheStandardClock)
{
    const auto since1970 = std::chrono::system_clock::now().time_since_epoch();
    const int64_t expected = std::chrono::duration_cast<std::chrono::milliseconds>(since1970).count();
    const int64_t measured = static_cast<int64_t>(GetSystemTimeMilliseconds());
    EXPECT_NEAR(static_cast<double>(measured), static_cast<double>(expected), 2000.0);
    // Milliseconds, not seconds or file-time units: a 2020s date.
    EXPECT_GT(measured, 1577836800000);
    EXPECT_LT(measured, 4102444800000);
}

TEST(SystemTime, ElapsedSecondsIsTheAbsoluteDifference)
{
    struct Case
    {
        uint64_t first, second;
        double seconds;
    };
    const Case cases[] = {
        {1000, 3500, 2.5},
        {3500, 1000, 2.5},
        {1700000000123ull, 1700000000123ull, 0.0},
        {1700000000000ull, 1700000000001ull, 0.001},
        {0, 1700000000000ull, 1700000000.0},
        // Beyond the signed range the difference must not wrap.
        {0xFFFFFFFFFFFFFFFFull, 0xFFFFFFFFFFFFFFFFull - 86400000ull, 86400.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(GetElapsedSeconds(c.first, c.second), c.seconds) << c.first << " " << c.second;
}
