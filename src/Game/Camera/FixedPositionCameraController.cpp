#include "Game/Camera/FixedPositionCameraController.h"

#include "Render/OrthoCamera.h"

FixedPositionCameraController::FixedPositionCameraController(OrthoCamera* camera, const Vector3& position)
    : m_camera(camera), m_position(position)
{
}

void FixedPositionCameraController::Update(float dt)
{
    (void)dt;
    if (!m_camera)
        return;
    Matrix44 transform = m_camera->GetCameraToWorld();
    transform.m[12] = m_position.x;
    transform.m[13] = m_position.y;
    m_camera->SetTransform(transform);
}
