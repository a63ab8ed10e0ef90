/*
 * Measures, blends, clamps and projects vectors through their operators, Length, LengthSquared and
 * Dot, so one body serves each vector type.
 */
#pragma once
// The free vector functions shared by Vector2 and Vector3: each vector's header declares
// its own overloads, and its source file forwards them here.

#include <cmath>

namespace VectorAlgorithms
{
template <typename V>
float Distance(const V& a, const V& b)
{
    return (b - a).Length();
}

template <typename V>
bool IsWithinDistance(const V& a, const V& b, float distance)
{
    return (b - a).LengthSquared() <= distance * distance;
}

template <typename V>
V Lerp(const V& a, const V& b, float t)
{
    return a + (b - a) * t;
}

template <typename V>
V ClampLength(const V& v, float minLength, float maxLength)
{
    const float lengthSquared = v.LengthSquared();
    // A zero vector has no direction to stretch, so it falls through unchanged. With minLength 2,
    // (0, 0.5, 0) is scaled by 2 / 0.5 = 4.
    if (lengthSquared > 0.0f && lengthSquared < minLength * minLength)
        return v * (minLength / std::sqrt(lengthSquared));
    if (lengthSquared > maxLength * maxLength)
        return v * (maxLength / std::sqrt(lengthSquared));
    return v;
}

template <typename V>
V ProjectOnto(const V& v, const V& n)
{
    const float nn = n.LengthSquared();
    if (nn == 0.0f)
        return V();
    return n * (V::Dot(v, n) / nn);
}

template <typename V>
V ClosestPointOnSegment(const V& p, const V& a, const V& b)
{
    const V ab = b - a;
    const float abLengthSquared = ab.LengthSquared();
    if (abLengthSquared == 0.0f)
        return a;
    // The position of p's projection along the segment, 0 at a and 1 at b: for a = (0, 0, 0), b =
    // (4, 0, 0), p = (1, 3, 0) it is 4 / 16 = 0.25, giving (1, 0, 0).
    const float t = V::Dot(ab, p - a) / abLengthSquared;
    if (t <= 0.0f)
        return a;
    if (t >= 1.0f)
        return b;
    return a + ab * t;
}
} // namespace VectorAlgorithms
