#pragma once
// A free camera (while no character is followed): the move keys scroll it, and so does
// the cursor near the screen's edge; scrolling speeds scale with the zoom. Game actions
// 48 and 49 zoom in and out.

#include "Game/Camera/CameraController.h"

#include <cstdint>

class InputSystem;

class ScrollingCameraController : public CameraController
{
public:
    // Zoom in and zoom out: tested, but no key is bound to them.
    static constexpr int32_t ZoomInAction = 48;
    static constexpr int32_t ZoomOutAction = 49;

    // scrollSpeed is in pixels per second; zoomSpeed in zoom units per second.
    ScrollingCameraController(InputSystem* input, OrthoCamera* camera, float scrollSpeed, float zoomSpeed);
    ~ScrollingCameraController() override {}

    void Update(float dt) override;

    float GetScrollSpeed() const { return m_scrollSpeed; }
    float GetZoomSpeed() const { return m_zoomSpeed; }

private:
    bool IsActive(int32_t action) const;

    InputSystem* m_input;
    float m_scrollSpeed;
    float m_zoomSpeed;
};
