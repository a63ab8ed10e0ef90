/*
 * Scalar helpers in which degenerate input, such as an empty range or a zero vector, gets a fixed
 * answer; both Clamp overloads share one template.
 */
#include "Core/Math/MathUtils.h"

#include "Core/Assert.h"

#include <cmath>

namespace
{
template <typename T>
T ClampValue(T value, T min, T max)
{
    ASSERT(!(min > max), L"Cannot clamp if the minimum value is greater than the maximum value");
    if (value < min)
        return min;
    if (value > max)
        return max;
    return value;
}
} // namespace

int Clamp(int value, int min, int max)
{
    return ClampValue(value, min, max);
}

float Clamp(float value, float min, float max)
{
    return ClampValue(value, min, max);
}

float InverseLerp(float value, float from, float to)
{
    // Avoids dividing by zero.
    if (from == to)
        return 0.0f;
    return (value - from) / (to - from);
}

bool IsNearlyEqual(float a, float b, float epsilon)
{
    return std::fabs(a - b) < epsilon;
}

float SafeAtan2(float x, float y)
{
    if (x == 0.0f && y == 0.0f)
        return 0.0f;
    // std::atan2 takes y first, so the arguments swap here: (0, 1) gives Pi / 2.
    return std::atan2(y, x);
}
