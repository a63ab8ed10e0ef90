/*
 * Keeps the aspect ratio and rebuilds the projection matrix from it at construction and on every
 * resize.
 */
#include "Render/PerspectiveCamera.h"

#include "Core/Memory/MemoryManager.h"

PerspectiveCamera::PerspectiveCamera(float windowWidth, float windowHeight)
    : Camera(0.1f, 1000.0f), m_aspect(windowHeight > 0.0f ? windowWidth / windowHeight : windowWidth)
{
    UpdateProjection();
}

void PerspectiveCamera::OnResize(int32_t width, int32_t height)
{
    // The cast comes before the division, so 800 by 600 gives 1.333 and not 1.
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
