/*
 * Keeps the view matrix in step with the camera's placement and the perspective projection in step
 * with the window's shape.
 */
#include "Render/Camera.h"

#include "Core/Memory/MemoryManager.h"

void Camera::SetTransform(const Matrix44& cameraToWorld)
{
    m_cameraToWorld = cameraToWorld;
    m_view = cameraToWorld;
    Matrix44::Invert(m_view);
}

Vector3 Camera::ScreenToWorld(float x, float y) const
{
    // Invert works in place, so a copy is inverted and the camera's projection stays intact.
    Matrix44 inverseProjection = m_projection;
    Matrix44::Invert(inverseProjection);
    Vector4 view = Matrix44::Transform(inverseProjection, Vector4(x, y, 0.0f, 1.0f));
    Vector4 world = Matrix44::Transform(m_cameraToWorld, view);
    return Vector3(world.x, world.y, world.z);
}

// The view matrix is not applied, so the point is taken as already in view space.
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

PerspectiveCamera::PerspectiveCamera(float windowWidth, float windowHeight)
    : Camera(0.1f, 1000.0f), m_aspect(windowHeight > 0.0f ? windowWidth / windowHeight : windowWidth)
{
    // The field of view's default is set before this body runs, so the projection can use it. A
    // 1600 by 800 window gives an aspect of 2.
    UpdateProjection();
}

void PerspectiveCamera::OnResize(int32_t width, int32_t height)
{
    m_aspect = static_cast<float>(width) / static_cast<float>(height > 0 ? height : 1);
    UpdateProjection();
}

Camera* PerspectiveCamera::Clone() const
{
    return ENGINE_NEW PerspectiveCamera(*this);
}

void PerspectiveCamera::UpdateProjection()
{
    m_projection.SetPerspective(m_fieldOfView, m_aspect, m_near, m_far);
}
