/*
 * Implements the two-float vector's length and rotation directly, and forwards the other free
 * functions to VectorAlgorithms, so their behaviour is changed there and not here.
 */
#include "Core/Math/Vector2.h"
#include "Core/Math/VectorAlgorithms.h"

#include <cmath>

static_assert(sizeof(Vector2) == 8, "Vector2 is two packed floats");

float Vector2::Length() const
{
    return std::sqrt(LengthSquared());
}

float Vector2::Normalise()
{
    // Measured once before either component changes, since both must be divided by the original
    // length: (3, 4) becomes (0.6, 0.8) and 5 is returned.
    const float length = Length();
    if (length != 0.0f)
    {
        x /= length;
        y /= length;
    }
    return length;
}

float Distance(const Vector2& a, const Vector2& b)
{
    return VectorAlgorithms::Distance(a, b);
}

bool IsWithinDistance(const Vector2& a, const Vector2& b, float distance)
{
    return VectorAlgorithms::IsWithinDistance(a, b, distance);
}

Vector2 Lerp(const Vector2& a, const Vector2& b, float t)
{
    return VectorAlgorithms::Lerp(a, b, t);
}

Vector2 ClampLength(const Vector2& v, float minLength, float maxLength)
{
    return VectorAlgorithms::ClampLength(v, minLength, maxLength);
}

Vector2 ProjectOnto(const Vector2& v, const Vector2& n)
{
    return VectorAlgorithms::ProjectOnto(v, n);
}

Vector2 ClosestPointOnSegment(const Vector2& p, const Vector2& a, const Vector2& b)
{
    return VectorAlgorithms::ClosestPointOnSegment(p, a, b);
}

Vector2 RotateVector2(const Vector2& v, float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // Both components use the unrotated v; a quarter turn takes (1, 0) to (0, 1), up to rounding.
    return Vector2(v.x * c - v.y * s, v.x * s + v.y * c);
}
