/*
 * Grows, compares and measures axis-aligned boxes, and finds where a line meets one. The
 * comparisons are inclusive, so shared faces count. IntersectRay runs the six face planes through
 * IntersectLinePlane and keeps the smallest t whose point lies on the box.
 */
#include "Core/Math/AABB.h"

#include <cfloat>
#include <cmath>

AABB::AABB() : min(FLT_MAX, FLT_MAX, FLT_MAX), max(-FLT_MAX, -FLT_MAX, -FLT_MAX)
{
}

AABB AABB::Empty()
{
    return AABB();
}

AABB AABB::Unbounded()
{
    return AABB(Vector3(-FLT_MAX, -FLT_MAX, -FLT_MAX), Vector3(FLT_MAX, FLT_MAX, FLT_MAX));
}

void AABB::AddPoint(const Vector3& point)
{
    // Minimum and maximum are tested independently, because the first point added to an empty box
    // has to set both.
    if (point.x < min.x) min.x = point.x;
    if (point.y < min.y) min.y = point.y;
    if (point.z < min.z) min.z = point.z;
    if (point.x > max.x) max.x = point.x;
    if (point.y > max.y) max.y = point.y;
    if (point.z > max.z) max.z = point.z;
}

void AABB::Merge(const AABB& other)
{
    if (!other.IsValid())
        return;
    // A box holding a single point has max equal to min, so it is not valid and is replaced rather
    // than grown.
    if (IsValid())
    {
        AddPoint(other.min);
        AddPoint(other.max);
    }
    else
    {
        *this = other;
    }
}

bool AABB::Contains(const Vector3& point) const
{
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y && point.z >= min.z &&
           point.z <= max.z;
}

bool AABB::ContainsBox(const AABB& inner, const AABB& outer)
{
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.min.z >= outer.min.z &&
           inner.max.x <= outer.max.x && inner.max.y <= outer.max.y && inner.max.z <= outer.max.z;
}

bool AABB::Intersects(const AABB& a, const AABB& b)
{
    return b.max.x >= a.min.x && b.min.x <= a.max.x && b.max.y >= a.min.y && b.min.y <= a.max.y &&
           b.max.z >= a.min.z && b.min.z <= a.max.z;
}

float AABB::DistanceToPoint(const Vector3& point, const AABB& box)
{
    // For a box from 0 to 1 on each axis and the point (4, 5, 0.5), the gap is (3, 4, 0) and the
    // distance 5.
    Vector3 gap;
    for (int axis = 0; axis < 3; ++axis)
    {
        if (point[axis] < box.min[axis])
            gap[axis] = box.min[axis] - point[axis];
        else if (point[axis] > box.max[axis])
            gap[axis] = point[axis] - box.max[axis];
    }
    return gap.Length();
}

bool AABB::IntersectRay(const Vector3& start, const AABB& box, const Vector3& end, Vector3& point, float& t)
{
    point = start;
    t = FLT_MAX;
    // Without this early return a start inside would report a face behind it: with x from 0 to 10,
    // start x 4 and end x 5, the minimum face gives t = -4.
    if (box.Contains(start))
    {
        t = 0.0f;
        return true;
    }

    bool hit = false;
    for (int face = 0; face < 6; ++face)
    {
        // Faces 0 and 1 are the minimum and maximum on x, 2 and 3 on y, 4 and 5 on z.
        const int axis = face / 2;
        const bool maxFace = (face % 2) == 1;
        const float faceValue = maxFace ? box.max[axis] : box.min[axis];
        // Outward normal n; the plane n . p + d = 0 passes through faceValue on the axis.
        Vector3 normal;
        normal[axis] = maxFace ? 1.0f : -1.0f;
        // A maximum face at 5 gives normal 1 and d = -5; a minimum face at 2 gives normal -1 and d
        // = 2.
        const Vector4 plane(normal.x, normal.y, normal.z, maxFace ? -faceValue : faceValue);

        Vector3 facePoint;
        float faceT;
        if (!IntersectLinePlane(end, plane, start, facePoint, faceT))
            continue;
        // The point lies on the face's plane; pin that coordinate so that rounding in
        // start + direction * t cannot move it a hair outside the box.
        facePoint[axis] = faceValue;
        // The smallest t wins whatever the face order, negative values included.
        if (box.Contains(facePoint) && faceT <= t)
        {
            point = facePoint;
            t = faceT;
            hit = true;
        }
    }
    return hit;
}

bool IntersectLinePlane(const Vector3& end, const Vector4& plane, const Vector3& start, Vector3& point, float& t)
{
    const Vector3 normal(plane.x, plane.y, plane.z);
    const Vector3 direction = end - start;
    const float denominator = Vector3::Dot(normal, direction);
    // Also keeps the division below away from zero. When start equals end, the denominator is 0
    // for any plane.
    if (denominator >= -0.000001f && denominator <= 0.000001f)
    {
        t = -FLT_MAX;
        point = Vector3(-FLT_MAX, -FLT_MAX, -FLT_MAX);
        return false;
    }
    // For the plane z = 2 (normal 0, 0, 1 and d = -2), start z 0 and end z 4 give t = 2 / 4 = 0.5.
    t = -(Vector3::Dot(normal, start) + plane.w) / denominator;
    point = start + direction * t;
    return true;
}
