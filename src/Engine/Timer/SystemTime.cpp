/*
 * Converts the platform's file time to Unix milliseconds and measures the gap between two such
 * times.
 */
#include "Engine/Timer/SystemTime.h"

#include "Platform/PlatformClock.h"

namespace
{
// 1 January 1970 in 100-nanosecond intervals since 1 January 1601.
const uint64_t FileTimeOf1970 = 116444736000000000ull;
const uint64_t FileTimePerMillisecond = 10000;
} // namespace

uint64_t GetSystemTimeMilliseconds()
{
    uint64_t fileTime = 0;
    // The second test keeps the unsigned subtraction below from wrapping.
    if (!Platform::GetSystemFileTime(fileTime) || fileTime < FileTimeOf1970)
        return 0;
    return (fileTime - FileTimeOf1970) / FileTimePerMillisecond;
}

double GetElapsedSeconds(uint64_t first, uint64_t second)
{
    // Unsigned, so the smaller is taken from the larger: 5000 and 3500 give 1.5 either way round.
    const uint64_t difference = first > second ? first - second : second - first;
    return static_cast<double>(difference) / 1000.0;
}
