#pragma once
// An axis-aligned box: the minimum corner, then the maximum corner.
//
// The empty box (the default) has its minimum at FLT_MAX and its maximum at -FLT_MAX on
// every axis, so the first AddPoint makes it the box of that point. The unbounded box
// (what a render object without bounds reports) has its minimum at -FLT_MAX and its
// maximum at FLT_MAX. A box is valid when max.x > min.x and max.y > min.y; z is not
// looked at.

#include "Core/Math/Vector3.h"
#include "Core/Math/Vector4.h"

class AABB
{
public:
    Vector3 min;
    Vector3 max;

    // The empty box.
    AABB();
    AABB(const Vector3& minCorner, const Vector3& maxCorner) : min(minCorner), max(maxCorner) {}

    static AABB Empty();
    static AABB Unbounded();

    bool IsValid() const { return max.x > min.x && max.y > min.y; }

    // Grows per axis to include the point.
    void AddPoint(const Vector3& point);
    // Nothing when other is not valid; this box grows to include other when it is valid
    // itself, else becomes a copy of other.
    void Merge(const AABB& other);
    // min <= point <= max on every axis.
    bool Contains(const Vector3& point) const;

    Vector3 GetCentre() const { return (min + max) * 0.5f; }
    Vector3 GetSize() const { return max - min; }

    // inner lies within outer on every axis (shared faces count).
    static bool ContainsBox(const AABB& inner, const AABB& outer);
    // Touching boxes intersect.
    static bool Intersects(const AABB& a, const AABB& b);
    // The distance from the point to the nearest point of the box (0 inside).
    static float DistanceToPoint(const Vector3& point, const AABB& box);

    // Where the line through start and end first meets the box. t is the parameter along
    // start -> end of the whole line, so it may be negative or beyond 1: callers keep the
    // range they want (0..1 for a segment, t >= 0 for a ray). A start inside the box gives
    // t = 0 and point = start. Without a hit, point = start and t = FLT_MAX.
    static bool IntersectRay(const Vector3& start, const AABB& box, const Vector3& end, Vector3& point, float& t);
};

// The line through start and end against the plane (a, b, c, d) with unit normal (a, b, c):
// t = -(normal . start + d) / (normal . (end - start)), point = start + (end - start) * t.
// A line parallel to the plane (|denominator| <= 0.000001) does not hit: t and every
// component of point are set to -FLT_MAX.
bool IntersectLinePlane(const Vector3& end, const Vector4& plane, const Vector3& start, Vector3& point, float& t);
