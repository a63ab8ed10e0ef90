// Running frame-rate statistics: samples and merging.

#include "TestSupport.h"

#include "Game/Debug/FrameRateStatistics.h"

#include <cmath>
#include <limits>
#include <vector>

namespace
{
// Adds the samples in list order; an empty list returns the untouched empty record.
FrameRateStatistics Of(const std::vector<double>& samples)
{
    FrameRateStatistics statistics;
    for (double sample : samples)
        statistics.AddSample(sample);
    return statistics;
}

// The average gets a tolerance because its rounding depends on the order of the sums, while the
// extremes are samples taken over unchanged.
void ExpectStatistics(const FrameRateStatistics& actual, double average, double minimum, double maximum, int count)
{
    EXPECT_NEAR(actual.average, average, 1e-12);
    EXPECT_DOUBLE_EQ(actual.minimum, minimum);
    EXPECT_DOUBLE_EQ(actual.maximum, maximum);
    EXPECT_EQ(actual.count, count);
}
} // namespace

TEST(FrameRateStatistics, SamplesKeepAverageAndExtremes)
{
    ExpectStatistics(Of({}), 0.0, 0.0, 0.0, 0);
    ExpectStatistics(Of({30.0}), 30.0, 30.0, 30.0, 1);
    ExpectStatistics(Of({30.0, 10.0, 20.0}), 20.0, 10.0, 30.0, 3);
    // The first sample sets the minimum although it is above the empty record's 0.
    ExpectStatistics(Of({60.0, 61.0}), 60.5, 60.0, 61.0, 2);
}

TEST(FrameRateStatistics, SamplesThatAreNotPositiveAreIgnored)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    ExpectStatistics(Of({0.0, -5.0, nan}), 0.0, 0.0, 0.0, 0);
    // Only 40 and 20 count. Letting the 0 in would pull the minimum to 0 and the average from 30
    // down to 20.
    ExpectStatistics(Of({40.0, 0.0, -1.0, nan, 20.0}), 30.0, 20.0, 40.0, 2);
}

TEST(FrameRateStatistics, MergeWeighsTheAveragesByTheirCounts)
{
    const FrameRateStatistics empty;
    const FrameRateStatistics low = Of({10.0, 12.0, 14.0});
    const FrameRateStatistics high = Of({40.0});

    ExpectStatistics(FrameRateStatistics::Merge(empty, empty), 0.0, 0.0, 0.0, 0);
    // The empty side's minimum of 0 must not win over the 10.
    ExpectStatistics(FrameRateStatistics::Merge(low, empty), 12.0, 10.0, 14.0, 3);
    ExpectStatistics(FrameRateStatistics::Merge(empty, high), 40.0, 40.0, 40.0, 1);
    // Weighted by count: (3 * 12 + 1 * 40) / 4 = 19, where the plain mean of the two averages
    // would be 26. Swapping the sides below changes nothing.
    ExpectStatistics(FrameRateStatistics::Merge(low, high), 19.0, 10.0, 40.0, 4);
    ExpectStatistics(FrameRateStatistics::Merge(high, low), 19.0, 10.0, 40.0, 4);
    // The same as adding the samples one by one.
    const FrameRateStatistics all = Of({10.0, 12.0, 14.0, 40.0});
    ExpectStatistics(FrameRateStatistics::Merge(low, high), all.average, all.minimum, all.maximum, all.count);
}
