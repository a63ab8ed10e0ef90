/*
 * Implements the parts of Vector3 that need the maths library or the assertion macro, together
 * with the free vector functions. Those free functions only forward to the VectorAlgorithms
 * templates, so their edge cases are decided there. Normalise rests on Length, which is the square
 * root of LengthSquared.
 */
#include "Core/Math/Vector3.h"
#include "Core/Math/VectorAlgorithms.h"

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
    // The cast lets both forms share one switch; nothing is written through it, and the component
    // is returned by value.
    return const_cast<Vector3&>(*this)[index];
}

float Vector3::Length() const
{
    return std::sqrt(LengthSquared());
}

bool Vector3::IsFinite() const
{
    return std::isfinite(x) && std::isfinite(y) && std::isfinite(z);
}

float Vector3::Normalise()
{
    const float length = Length();
    // Dividing a zero vector by its length would give NaN components. Otherwise (3, 0, 4) returns
    // 5 and becomes (0.6, 0, 0.8).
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
    return VectorAlgorithms::Distance(a, b);
}

bool IsWithinDistance(const Vector3& a, const Vector3& b, float distance)
{
    return VectorAlgorithms::IsWithinDistance(a, b, distance);
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t)
{
    return VectorAlgorithms::Lerp(a, b, t);
}

Vector3 ClampLength(const Vector3& v, float minLength, float maxLength)
{
    return VectorAlgorithms::ClampLength(v, minLength, maxLength);
}

Vector3 ProjectOnto(const Vector3& v, const Vector3& n)
{
    return VectorAlgorithms::ProjectOnto(v, n);
}

Vector3 ClosestPointOnSegment(const Vector3& p, const Vector3& a, const Vector3& b)
{
    return VectorAlgorithms::ClosestPointOnSegment(p, a, b);
}
