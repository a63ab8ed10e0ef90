#pragma once
// The clocks of the platform: a monotonic high-resolution counter (counts and counts per
// second), a millisecond clock and the calendar time.

#include <cstdint>

namespace Platform
{
// The counter's current value; false when it cannot be read.
bool QueryPerformanceCounter(int64_t& count);
// Counts per second; false when the counter is not available.
bool QueryPerformanceFrequency(int64_t& frequency);
// Milliseconds of the system's monotonic clock (wraps after about 49 days).
uint32_t GetMilliseconds();
// The calendar time in 100-nanosecond intervals since 1 January 1601 (UTC); false when the
// clock cannot be read or stands before that day.
bool GetSystemFileTime(uint64_t& fileTime);

namespace Test
{
// Replaces the counter and its frequency (tests of the frame timer); null restores the
// real clock.
typedef bool (*CounterFunction)(int64_t& value);
void SetPerformanceCounterOverride(CounterFunction counter, CounterFunction frequency);
// Replaces the millisecond clock (a test that needs the same clock-seeded world every time);
// null restores the real clock.
typedef uint32_t (*MillisecondsFunction)();
void SetMillisecondsOverride(MillisecondsFunction milliseconds);
} // namespace Test
} // namespace Platform
