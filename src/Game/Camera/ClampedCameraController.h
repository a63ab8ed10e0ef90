#pragma once
// The base of the controllers that place the world camera themselves: after they have
// placed it, its update keeps the view inside the current area (when the area is larger
// than the view), adds the shake jitter and the pending one-frame offset.

#include "Core/Math/Vector3.h"
#include "Game/Camera/CameraController.h"

class AABB;

class ClampedCameraController : public CameraController
{
public:
    explicit ClampedCameraController(OrthoCamera* camera) : CameraController(camera) {}
    ~ClampedCameraController() override {}

    void Update(float dt) override;
    void Shake(float magnitude, float duration) override;
    void AddOffset(const Vector3& offset) override;

    // Moves the camera so that its view lies inside bounds; nothing when bounds are not
    // larger than the view on both axes.
    static void ClampIntoBounds(OrthoCamera& camera, const AABB& bounds);
    // Puts the camera at position, keeping its orientation.
    static void MoveCamera(OrthoCamera& camera, const Vector3& position);

    float GetShakeTime() const { return m_shakeTime; }

private:
    float m_shakeTime = 0.0f;
    float m_shakeMagnitude = 0.0f;
    Vector3 m_pendingOffset;
};
