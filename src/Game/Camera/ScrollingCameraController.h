#pragma once
// Moves the world camera freely (while no character is followed) at a speed in pixels per
// second, easing towards the wanted place by a damping factor.

#include "Core/Math/Vector3.h"
#include "Game/Camera/CameraController.h"

class GameInput;
class OrthoCamera;

class ScrollingCameraController : public CameraController
{
public:
    ScrollingCameraController(GameInput* input, OrthoCamera* camera, float speed, float damping);
    ~ScrollingCameraController() override {}

    void Update(float dt) override;

    float GetSpeed() const { return m_speed; }
    float GetDamping() const { return m_damping; }

private:
    GameInput* m_input;
    OrthoCamera* m_camera;
    float m_speed;
    float m_damping;
};
