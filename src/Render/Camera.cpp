#include "Render/Camera.h"

void Camera::SetTransform(const Matrix44& cameraToWorld)
{
    m_cameraToWorld = cameraToWorld;
    m_view = cameraToWorld;
    Matrix44::Invert(m_view);
}

Vector3 Camera::ScreenToWorld(float x, float y) const
{
    Matrix44 inverseProjection = m_projection;
    Matrix44::Invert(inverseProjection);
    Vector4 view = Matrix44::Transform(inverseProjection, Vector4(x, y, 0.0f, 1.0f));
    Vector4 world = Matrix44::Transform(m_cameraToWorld, view);
    return Vector3(world.x, world.y, world.z);
}

Vector2 Camera::ProjectPoint(const Vector3& point) const
{
    Vector4 clip = Matrix44::Transform(m_projection, Vector4(point.x, point.y, point.z, 1.0f));
    return Vector2(clip.x, clip.y);
}

Matrix44 Camera::GetViewProjection() const
{
    Matrix44 result = m_projection;
    Matrix44::Multiply(result, m_view);
    return result;
}
