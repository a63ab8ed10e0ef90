/*
 * Extracts six planes from a view-projection matrix and tests spheres against them.
 * IntersectsSphere relies on SetFromMatrix having scaled the normals to length 1, which makes the
 * plane value a distance.
 */
#include "Core/Math/Frustum.h"

#include <cmath>

void Frustum::SetFromMatrix(const Matrix44& viewProjection)
{
    const float* m = viewProjection.m;
    Vector4 rows[4];
    // Row 0 is m[0], m[4], m[8], m[12].
    for (int r = 0; r < 4; ++r)
        rows[r] = Vector4(m[r], m[4 + r], m[8 + r], m[12 + r]);

    planes[LeftPlane] = rows[3] + rows[0];
    planes[RightPlane] = rows[3] - rows[0];
    planes[TopPlane] = rows[3] - rows[1];
    planes[BottomPlane] = rows[3] + rows[1];
    planes[NearPlane] = rows[3] + rows[2];
    planes[FarPlane] = rows[3] - rows[2];

    for (Vector4& plane : planes)
    {
        const float length = std::sqrt(plane.x * plane.x + plane.y * plane.y + plane.z * plane.z);
        if (length != 0.0f)
            plane /= length;
    }
}

bool Frustum::IntersectsSphere(const Frustum& frustum, const Vector3& centre, float radius)
{
    for (const Vector4& plane : frustum.planes)
    {
        // Negative means outside this plane. With radius 2, s = -1.5 keeps the sphere and s = -2
        // rejects it.
        const float s = plane.x * centre.x + plane.y * centre.y + plane.z * centre.z + plane.w;
        if (s < 0.0f && std::fabs(s) >= radius)
            return false;
    }
    return true;
}
