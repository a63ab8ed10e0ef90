#include "Game/Camera/ParallaxCameraController.h"

#include "Render/Camera.h"
#include "Render/OrthoCamera.h"

ParallaxCameraController::ParallaxCameraController(PerspectiveCamera* camera, OrthoCamera* followed)
    : m_camera(camera), m_followed(followed)
{
}

void ParallaxCameraController::Update(float dt)
{
    (void)dt;
    if (!m_camera || !m_followed)
        return;
    const Vector3 followed = m_followed->GetPosition();
    Matrix44 transform = m_camera->GetCameraToWorld();
    transform.m[12] = followed.x;
    transform.m[13] = followed.y;
    m_camera->SetTransform(transform);
}
