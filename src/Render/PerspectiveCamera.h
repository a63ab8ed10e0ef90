#pragma once
// A perspective camera looking down -z.

#include "Render/Camera.h"

class PerspectiveCamera : public Camera
{
public:
    // Near 0.1, far 1000, a vertical field of view of 90 degrees.
    PerspectiveCamera(float windowWidth, float windowHeight);
    ~PerspectiveCamera() override {}

    // A height of 0 or less counts as 1.
    void OnResize(int32_t width, int32_t height) override;
    Camera* Clone() const override;
    void UpdateProjection();

    float GetAspect() const { return m_aspect; }
    float GetFieldOfView() const { return m_fieldOfView; }

private:
    PerspectiveCamera(const PerspectiveCamera&) = default;

    float m_aspect;
    float m_fieldOfView = 90.0f;
};
