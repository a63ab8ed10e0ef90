#pragma once
// Holds the world camera at one place (the character screens look at a still scene),
// moved by an offset on x and y; the area clamp, shake and pending offset still apply.

#include "Core/Math/Vector3.h"
#include "Game/Camera/ClampedCameraController.h"

class FixedPositionCameraController : public ClampedCameraController
{
public:
    FixedPositionCameraController(OrthoCamera* camera, const Vector3& position);
    ~FixedPositionCameraController() override {}

    void Update(float dt) override;
    void SetPosition(const Vector3& position) { m_position = position; }
    void SetOffset(const Vector3& offset) { m_offset = offset; }

private:
    Vector3 m_position;
    Vector3 m_offset;
};
