/*
 * Compares vectors and matrices component by component with an absolute tolerance, for use inside
 * EXPECT_TRUE. The overloads return an AssertionResult rather than a bool, so a failed expectation
 * prints the actual and expected values.
 */
#pragma once
// Comparisons shared by the math tests.

#include "Core/Math/Matrix44.h"
#include "Core/Math/Vector2.h"
#include "Core/Math/Vector3.h"
#include "Core/Math/Vector4.h"

#include <gtest/gtest.h>

#include <cmath>

// The comparison is <=, so a tolerance of 0 asks for equal components. A NaN difference, which two
// equal infinities also give, fails because no ordered comparison with NaN is true.
inline ::testing::AssertionResult Near(const Vector2& actual, const Vector2& expected, float tolerance = 1e-5f)
{
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x
                                         << ", " << expected.y << ")";
}

inline ::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f)
{
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// w takes part as well, so a plane's offset is checked together with its normal.
inline ::testing::AssertionResult Near(const Vector4& actual, const Vector4& expected, float tolerance = 1e-5f)
{
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance && std::fabs(actual.w - expected.w) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ", "
                                         << actual.w << ") is not (" << expected.x << ", " << expected.y << ", "
                                         << expected.z << ", " << expected.w << ")";
}

inline ::testing::AssertionResult Near(const Matrix44& actual, const Matrix44& expected, float tolerance = 1e-5f)
{
    for (int i = 0; i < 16; ++i)
    {
        // Negating <= instead of testing with > makes a NaN element a failure. The loop stops at
        // the first element that differs and reports its index in storage order.
        if (!(std::fabs(actual.m[i] - expected.m[i]) <= tolerance))
            return ::testing::AssertionFailure()
                   << "element " << i << " is " << actual.m[i] << ", expected " << expected.m[i];
    }
    return ::testing::AssertionSuccess();
}
