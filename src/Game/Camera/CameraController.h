#pragma once
// Moves a camera every frame. The main game state owns one controller of each kind and
// updates the current one, then the parallax controller.

class CameraController
{
public:
    CameraController() {}
    virtual ~CameraController() {}

    virtual void Update(float dt) = 0;

private:
    CameraController(const CameraController&) = delete;
    CameraController& operator=(const CameraController&) = delete;
};
