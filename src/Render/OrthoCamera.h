#pragma once
// The side-view camera of the game and the user interface: a box centred on the camera,
// window size x scale world units wide and high.

#include "Render/Camera.h"

class OrthoCamera : public Camera
{
public:
    // Near 0, far 1, scale 0.04 world units per pixel.
    OrthoCamera(float windowWidth, float windowHeight);
    ~OrthoCamera() override {}

    // Keeps a window of at least 1 x 1 pixels.
    void OnResize(int32_t width, int32_t height) override;
    Camera* Clone() const override;

    Vector2 GetScale() const { return Vector2(m_scaleX, m_scaleY); }
    // Each component at least 0.0001.
    void SetScale(const Vector2& scale);
    void UpdateProjection();
    // The point's offset in pixels from the centre of the view.
    Vector2 WorldToScreenOffset(const Vector3& worldPoint) const;
    // The same offset as a UI position (pixels from the window centre, y up), z = 0.
    Vector3 WorldToViewFraction(const Vector3& worldPoint) const;

    float GetWindowWidth() const { return m_windowWidth; }
    float GetWindowHeight() const { return m_windowHeight; }

private:
    OrthoCamera(const OrthoCamera&) = default;

    float m_windowWidth;
    float m_windowHeight;
    float m_scaleX = 0.04f;
    float m_scaleY = 0.04f;
};
