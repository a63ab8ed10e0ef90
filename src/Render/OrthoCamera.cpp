/*
 * Shows a box of window size times scale world units, and rebuilds the projection when either of
 * them is set. WorldToScreenOffset goes the other way, from world units to pixels.
 */
#include "Render/OrthoCamera.h"

#include "Core/Memory/MemoryManager.h"

#include <algorithm>

namespace
{
const float MinimumScale = 0.0001f;
}

OrthoCamera::OrthoCamera(float windowWidth, float windowHeight)
    : Camera(0.0f, 1.0f), m_windowWidth(windowWidth), m_windowHeight(windowHeight)
{
    UpdateProjection();
}

void OrthoCamera::OnResize(int32_t width, int32_t height)
{
    // A size of 0 would give a box without width, and the projection divides by it.
    m_windowWidth = static_cast<float>(std::max<int32_t>(width, 1));
    m_windowHeight = static_cast<float>(std::max<int32_t>(height, 1));
    UpdateProjection();
}

Camera* OrthoCamera::Clone() const
{
    return ENGINE_NEW OrthoCamera(*this);
}

void OrthoCamera::SetScale(const Vector2& scale)
{
    // The lower limit also protects the division in WorldToScreenOffset.
    m_scaleX = std::max(scale.x, MinimumScale);
    m_scaleY = std::max(scale.y, MinimumScale);
    UpdateProjection();
}

void OrthoCamera::UpdateProjection()
{
    // At scale 0.04 a window of 1280 x 720 pixels shows 51.2 x 28.8 world units.
    m_projection.SetOrthographic(m_scaleX * m_windowWidth, m_scaleY * m_windowHeight, m_near, m_far);
}

Vector2 OrthoCamera::WorldToScreenOffset(const Vector3& worldPoint) const
{
    Vector3 view = Matrix44::TransformPoint(m_view, worldPoint);
    return Vector2(view.x / m_scaleX, view.y / m_scaleY);
}

Vector3 OrthoCamera::WorldToViewFraction(const Vector3& worldPoint) const
{
    const Vector2 offset = WorldToScreenOffset(worldPoint);
    return Vector3(offset.x, offset.y, 0.0f);
}
