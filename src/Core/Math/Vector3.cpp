#include "Core/Math/Vector3.h"

#include "Core/Assert.h"

#include <cmath>

static_assert(sizeof(Vector3) == 12, "Vector3 is three packed floats");

float& Vector3::operator[](int index)
{
    switch (index)
    {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    default:
        ASSERT(false, L"Vector3 index out of bounds");
        return x;
    }
}

float Vector3::operator[](int index) const
{
    return const_cast<Vector3&>(*this)[index];
}

float Vector3::Length() const
{
    return std::sqrt(LengthSquared());
}

float Vector3::Normalise()
{
    const float length = Length();
    if (length != 0.0f)
    {
        x /= length;
        y /= length;
        z /= length;
    }
    return length;
}

float Distance(const Vector3& a, const Vector3& b)
{
    return (b - a).Length();
}

bool IsWithinDistance(const Vector3& a, const Vector3& b, float distance)
{
    return (b - a).LengthSquared() <= distance * distance;
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t)
{
    return a + (b - a) * t;
}

Vector3 ClampLength(const Vector3& v, float minLength, float maxLength)
{
    const float lengthSquared = v.LengthSquared();
    if (lengthSquared > 0.0f && lengthSquared < minLength * minLength)
        return v * (minLength / std::sqrt(lengthSquared));
    if (lengthSquared > maxLength * maxLength)
        return v * (maxLength / std::sqrt(lengthSquared));
    return v;
}

Vector3 ProjectOnto(const Vector3& v, const Vector3& n)
{
    const float nn = n.LengthSquared();
    if (nn == 0.0f)
        return Vector3();
    return n * (Vector3::Dot(v, n) / nn);
}

Vector3 ClosestPointOnSegment(const Vector3& p, const Vector3& a, const Vector3& b)
{
    const Vector3 ab = b - a;
    const float abLengthSquared = ab.LengthSquared();
    if (abLengthSquared == 0.0f)
        return a;
    const float t = Vector3::Dot(ab, p - a) / abLengthSquared;
    if (t <= 0.0f)
        return a;
    if (t >= 1.0f)
        return b;
    return a + ab * t;
}
