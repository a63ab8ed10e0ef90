#include "Game/Camera/ScrollingCameraController.h"

ScrollingCameraController::ScrollingCameraController(GameInput* input, OrthoCamera* camera, float speed,
                                                     float damping)
    : m_input(input), m_camera(camera), m_speed(speed), m_damping(damping)
{
}

void ScrollingCameraController::Update(float dt)
{
    // No scrolling keys are bound yet: the camera stays where play left it.
    (void)dt;
}
