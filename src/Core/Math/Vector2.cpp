#include "Core/Math/Vector2.h"

#include <cmath>

static_assert(sizeof(Vector2) == 8, "Vector2 is two packed floats");

float Vector2::Length() const
{
    return std::sqrt(LengthSquared());
}

float Vector2::Normalise()
{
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
    return (b - a).Length();
}

bool IsWithinDistance(const Vector2& a, const Vector2& b, float distance)
{
    return (b - a).LengthSquared() <= distance * distance;
}

Vector2 Lerp(const Vector2& a, const Vector2& b, float t)
{
    return a + (b - a) * t;
}

Vector2 ClampLength(const Vector2& v, float minLength, float maxLength)
{
    const float lengthSquared = v.LengthSquared();
    if (lengthSquared > 0.0f && lengthSquared < minLength * minLength)
        return v * (minLength / std::sqrt(lengthSquared));
    if (lengthSquared > maxLength * maxLength)
        return v * (maxLength / std::sqrt(lengthSquared));
    return v;
}

Vector2 ProjectOnto(const Vector2& v, const Vector2& n)
{
    const float nn = n.LengthSquared();
    if (nn == 0.0f)
        return Vector2();
    return n * (Vector2::Dot(v, n) / nn);
}

Vector2 ClosestPointOnSegment(const Vector2& p, const Vector2& a, const Vector2& b)
{
    const Vector2 ab = b - a;
    const float abLengthSquared = ab.LengthSquared();
    if (abLengthSquared == 0.0f)
        return a;
    const float t = Vector2::Dot(ab, p - a) / abLengthSquared;
    if (t <= 0.0f)
        return a;
    if (t >= 1.0f)
        return b;
    return a + ab * t;
}

Vector2 RotateVector2(const Vector2& v, float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return Vector2(v.x * c - v.y * s, v.x * s + v.y * c);
}
