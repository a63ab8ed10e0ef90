#pragma once
// Holds the world camera at one place (the character screens look at a still scene).

#include "Core/Math/Vector3.h"
#include "Game/Camera/CameraController.h"

class OrthoCamera;

class FixedPositionCameraController : public CameraController
{
public:
    FixedPositionCameraController(OrthoCamera* camera, const Vector3& position);
    ~FixedPositionCameraController() override {}

    void Update(float dt) override;
    void SetPosition(const Vector3& position) { m_position = position; }

private:
    OrthoCamera* m_camera;
    Vector3 m_position;
};
