#pragma once
// The projection and placement of one pass. Matrices use row vectors (p' = p x M) with the
// translation in elements 12 to 14; view is always the inverse of camera-to-world.

#include "Core/Math/Matrix44.h"
#include "Core/Math/Vector2.h"
#include "Core/Math/Vector3.h"
#include "Engine/Window/ResizeListener.h"

class Camera : public ResizeListener
{
public:
    Camera(float nearPlane, float farPlane) : m_near(nearPlane), m_far(farPlane) {}
    ~Camera() override {}

    void OnResize(int32_t width, int32_t height) override = 0;
    virtual Camera* Clone() const = 0;

    Vector3 GetPosition() const { return Matrix44::GetTranslation(m_cameraToWorld); }
    // Moves the camera; view becomes the inverse of the transform.
    void SetTransform(const Matrix44& cameraToWorld);

    // A point in normalised device coordinates (-1..1, y up) taken back through the
    // projection and into the world; no division by w.
    Vector3 ScreenToWorld(float x, float y) const;
    // The x and y of p x projection, without division by w.
    Vector2 ProjectPoint(const Vector3& point) const;

    const Matrix44& GetProjection() const { return m_projection; }
    const Matrix44& GetCameraToWorld() const { return m_cameraToWorld; }
    const Matrix44& GetView() const { return m_view; }
    // World to clip space: view first, then the projection.
    Matrix44 GetViewProjection() const;
    float GetNear() const { return m_near; }
    float GetFar() const { return m_far; }

protected:
    Camera(const Camera&) = default;
    Camera& operator=(const Camera&) = default;

    Matrix44 m_projection;
    Matrix44 m_cameraToWorld;
    Matrix44 m_view;
    float m_near;
    float m_far;
};

// A camera with depth, looking down -z.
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
