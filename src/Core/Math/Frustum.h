#pragma once
// Six planes (a, b, c, d) with unit normals (a, b, c) pointing inwards: a point p is on the
// inner side of a plane when a*p.x + b*p.y + c*p.z + d >= 0.

#include "Core/Math/Matrix44.h"
#include "Core/Math/Vector3.h"
#include "Core/Math/Vector4.h"

class Frustum
{
public:
    enum PlaneIndex
    {
        LeftPlane = 0,
        RightPlane,
        TopPlane,
        BottomPlane,
        NearPlane,
        FarPlane,
        PlaneCount
    };

    Vector4 planes[PlaneCount];

    // Extracts the planes of a view-projection matrix, in the order of PlaneIndex.
    void SetFromMatrix(const Matrix44& viewProjection);

    // False as soon as the sphere lies wholly outside one plane (a sphere just touching a
    // plane from outside is outside).
    static bool IntersectsSphere(const Frustum& frustum, const Vector3& centre, float radius);
};
