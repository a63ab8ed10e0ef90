/*
 * Checks clamping, inverse interpolation, near equality, maximum and arctangent on small
 * hand-picked values. The fixture's error log shows that valid clamps stay silent and that swapped
 * bounds are reported.
 */
#include "Core/Math/MathUtils.h"
#include "TestSupport.h"

#include <cmath>

using MathUtilsTest = AppDataTest;

TEST_F(MathUtilsTest, ClampTestsBelowThenAbove)
{
    struct Case
    {
        int value, min, max, expected;
    };
    // Values equal to a bound must come back unchanged. The same table drives the int and the
    // float form.
    const Case cases[] = {{5, 1, 10, 5}, {-3, 1, 10, 1}, {12, 1, 10, 10}, {1, 1, 10, 1}, {10, 1, 10, 10}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(Clamp(c.value, c.min, c.max), c.expected);
        EXPECT_EQ(Clamp(static_cast<float>(c.value), static_cast<float>(c.min), static_cast<float>(c.max)),
                  static_cast<float>(c.expected));
    }
    EXPECT_TRUE(ErrorLogMessages().empty());
}

TEST_F(MathUtilsTest, ClampWithTheBoundsSwappedReportsAndStillReturnsABound)
{
    EXPECT_EQ(Clamp(5, 10, 1), 10);   // 5 < min
    EXPECT_EQ(Clamp(20, 10, 1), 1);   // not < min, > max
    EXPECT_EQ(Clamp(5.0f, 10.0f, 1.0f), 10.0f);
    // One report for each of the three calls above, the float one included.
    EXPECT_EQ(ErrorLogCount("Cannot clamp if the minimum value is greater than the maximum value"), 3);
}

TEST_F(MathUtilsTest, InverseLerp)
{
    EXPECT_FLOAT_EQ(InverseLerp(15.0f, 10.0f, 20.0f), 0.5f);
    // The result is not limited to 0..1: (25 - 10) / 10 = 1.5.
    EXPECT_FLOAT_EQ(InverseLerp(25.0f, 10.0f, 20.0f), 1.5f);
    EXPECT_FLOAT_EQ(InverseLerp(15.0f, 20.0f, 10.0f), 0.5f);
    // Equal bounds would mean a division by zero; the answer is 0 instead.
    EXPECT_EQ(InverseLerp(3.0f, 7.0f, 7.0f), 0.0f);
}

TEST_F(MathUtilsTest, IsNearlyEqualIsStrictAndMaxPrefersTheSecondOnTies)
{
    EXPECT_TRUE(IsNearlyEqual(1.0f, 1.05f, 0.1f));
    // The difference equals the tolerance, and that is not near enough.
    EXPECT_FALSE(IsNearlyEqual(1.0f, 1.5f, 0.5f));
    EXPECT_FALSE(IsNearlyEqual(2.0f, 1.0f, 0.5f));
    EXPECT_EQ(Max(3, 7), 7);
    EXPECT_EQ(Max(7, 3), 7);
    EXPECT_EQ(Max(-1.5f, -2.5f), -1.5f);
}

TEST_F(MathUtilsTest, SafeAtan2TakesXFirst)
{
    EXPECT_EQ(SafeAtan2(0.0f, 0.0f), 0.0f);
    // The arguments are (x, y), the reverse of std::atan2.
    EXPECT_FLOAT_EQ(SafeAtan2(1.0f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(SafeAtan2(0.0f, 1.0f), Pi / 2.0f);
    EXPECT_FLOAT_EQ(SafeAtan2(-1.0f, 0.0f), Pi);
    EXPECT_FLOAT_EQ(SafeAtan2(0.0f, -2.0f), -Pi / 2.0f);
    EXPECT_FLOAT_EQ(SafeAtan2(1.0f, 1.0f), Pi / 4.0f);
}
