#pragma once
// Running statistics of frame rates (frames per second): average, extremes and the
// number of samples. A record without samples is empty and merges as nothing.

#include <cstdint>

struct FrameRateStatistics
{
    double average = 0.0;
    // 0 until the first sample.
    double minimum = 0.0;
    double maximum = 0.0;
    int32_t count = 0;

    bool IsEmpty() const { return count == 0; }
    void Clear() { *this = FrameRateStatistics(); }

    // Only positive rates count; anything else (zero, negative, not a number) is ignored.
    void AddSample(double sample);

    // The statistics of both sets of samples together.
    static FrameRateStatistics Merge(const FrameRateStatistics& first, const FrameRateStatistics& second);
};
