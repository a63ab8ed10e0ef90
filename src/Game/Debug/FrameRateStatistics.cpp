/*
 * Keeps a running average, the extremes and a count without storing samples, and can join two such
 * records into one.
 */
#include "Game/Debug/FrameRateStatistics.h"

void FrameRateStatistics::AddSample(double sample)
{
    // Written to reject NaN as well, which would poison the average for good.
    if (!(sample > 0.0))
        return;
    if (sample > maximum)
        maximum = sample;
    // A minimum of 0 means unset, which is unambiguous because only positive samples get here.
    if (sample < minimum || minimum == 0.0)
        minimum = sample;
    // Two samples averaging 30 and a new 60 give (60 + 2 * 30) / 3 = 40.
    average = (sample + static_cast<double>(count) * average) / (static_cast<double>(count) + 1.0);
    ++count;
}

FrameRateStatistics FrameRateStatistics::Merge(const FrameRateStatistics& first, const FrameRateStatistics& second)
{
    // An empty side must not be merged: its minimum of 0 would win.
    if (first.IsEmpty())
        return second.IsEmpty() ? FrameRateStatistics() : second;
    if (second.IsEmpty())
        return first;

    FrameRateStatistics merged;
    merged.minimum = first.minimum < second.minimum ? first.minimum : second.minimum;
    merged.maximum = first.maximum > second.maximum ? first.maximum : second.maximum;
    const double firstCount = static_cast<double>(first.count);
    const double secondCount = static_cast<double>(second.count);
    merged.average = (first.average * firstCount + second.average * secondCount) / (firstCount + secondCount);
    merged.count = first.count + second.count;
    return merged;
}
