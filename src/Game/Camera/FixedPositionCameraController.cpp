/*
 * Places the camera afresh on each update, ignoring the offset's z, before the base corrects it,
 * so shake jitter does not build up.
 */
#include "Game/Camera/FixedPositionCameraController.h"

#include "Render/OrthoCamera.h"

FixedPositionCameraController::FixedPositionCameraController(OrthoCamera* camera, const Vector3& position)
    : ClampedCameraController(camera), m_position(position)
{
}

void FixedPositionCameraController::Update(float dt)
{
    if (!m_camera)
        return;
    MoveCamera(*m_camera, Vector3(m_position.x + m_offset.x, m_position.y + m_offset.y, m_position.z));
    ClampedCameraController::Update(dt);
}
