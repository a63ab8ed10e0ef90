/*
 * Copies the world camera's x and y and derives the depth from its zoom: 0.065 * 300 = 19.5. It
 * reads the followed camera as it stands, so that one has to be updated first.
 */
#include "Game/Camera/ParallaxCameraController.h"

#include "Render/Camera.h"
#include "Render/OrthoCamera.h"

ParallaxCameraController::ParallaxCameraController(PerspectiveCamera* camera, OrthoCamera* followed)
    : CameraController(followed), m_controlled(camera)
{
}

void ParallaxCameraController::Update(float dt)
{
    (void)dt;
    if (!m_controlled || !m_camera)
        return;
    const Vector3 followed = m_camera->GetPosition();
    Matrix44 transform = m_controlled->GetCameraToWorld();
    transform.m[12] = followed.x;
    transform.m[13] = followed.y;
    transform.m[14] = m_camera->GetScale().x * DepthPerZoom;
    m_controlled->SetTransform(transform);
}
