/*
 * Checks Vector4's packed size and interpolates all four components alike, w included.
 */
#include "Core/Math/Vector4.h"

static_assert(sizeof(Vector4) == 16, "Vector4 is four packed floats");

Vector4 Lerp(const Vector4& a, const Vector4& b, float t)
{
    return a + (b - a) * t;
}
