/*
 * Reads the system clocks with clock_gettime unless an override set through Test takes the place
 * of one; the overrides are unguarded globals, to be set while no other thread reads the clocks.
 */
#include "Platform/PlatformClock.h"

#include <time.h>

namespace
{
Platform::Test::CounterFunction s_counterOverride = nullptr;
Platform::Test::CounterFunction s_frequencyOverride = nullptr;
Platform::Test::MillisecondsFunction s_millisecondsOverride = nullptr;
} // namespace

namespace Platform
{
bool QueryPerformanceCounter(int64_t& count)
{
    if (s_counterOverride)
        return s_counterOverride(count);
    timespec now;
    if (clock_gettime(CLOCK_MONOTONIC, &now) != 0)
        return false;
    count = static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
    return true;
}

bool QueryPerformanceFrequency(int64_t& frequency)
{
    if (s_frequencyOverride)
        return s_frequencyOverride(frequency);
    frequency = 1000000000;
    return true;
}

uint32_t GetMilliseconds()
{
    if (s_millisecondsOverride)
        return s_millisecondsOverride();
    timespec now;
    if (clock_gettime(CLOCK_MONOTONIC, &now) != 0)
        return 0;
    // Widened before the multiplication; the outer cast then keeps the low 32 bits. At 4294968 s
    // the product is 4294968000, which wraps to 704, so compare times by unsigned difference.
    return static_cast<uint32_t>(static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u);
}

bool GetSystemFileTime(uint64_t& fileTime)
{
    // Seconds from 1 January 1601 to 1 January 1970.
    const int64_t EpochDifference = 11644473600;
    timespec now;
    if (clock_gettime(CLOCK_REALTIME, &now) != 0)
        return false;
    const int64_t seconds = static_cast<int64_t>(now.tv_sec) + EpochDifference;
    if (seconds < 0)
        return false;
    // A second is 10,000,000 intervals and an interval 100 ns: 1 January 1970 plus 250 ns gives
    // 116444736000000002.
    fileTime = static_cast<uint64_t>(seconds) * 10000000u + static_cast<uint64_t>(now.tv_nsec) / 100u;
    return true;
}

namespace Test
{
// Both are set together because a count means nothing without its own frequency; null for one
// restores just that one.
void SetPerformanceCounterOverride(CounterFunction counter, CounterFunction frequency)
{
    s_counterOverride = counter;
    s_frequencyOverride = frequency;
}

void SetMillisecondsOverride(MillisecondsFunction milliseconds)
{
    s_millisecondsOverride = milliseconds;
}
} // namespace Test
} // namespace Platform
