#pragma once
// Moves an orthographic camera every frame. The main game state owns one controller of
// each kind and updates the current one, then the parallax controller.

#include "Core/Math/Vector3.h"

class OrthoCamera;

class CameraController
{
public:
    explicit CameraController(OrthoCamera* camera) : m_camera(camera) {}
    virtual ~CameraController() {}

    virtual void Update(float dt) = 0;
    // Jitters the view for duration seconds by up to magnitude units; nothing here.
    virtual void Shake(float magnitude, float duration)
    {
        (void)magnitude;
        (void)duration;
    }
    // A displacement added once, in the next update; nothing here.
    virtual void AddOffset(const Vector3& offset) { (void)offset; }

    OrthoCamera* GetCamera() const { return m_camera; }

protected:
    OrthoCamera* m_camera;

private:
    CameraController(const CameraController&) = delete;
    CameraController& operator=(const CameraController&) = delete;
};
