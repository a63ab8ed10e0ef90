/*
 * Moves the camera from its current position by a step per frame, taken from the move keys or from
 * the cursor near the edge, and then changes the zoom. No position is kept here: the camera itself
 * holds the state.
 */
#include "Game/Camera/ScrollingCameraController.h"

#include "Engine/Input/InputEvent.h"
#include "Engine/Input/InputSystem.h"
#include "Game/Camera/ClampedCameraController.h"
#include "Game/Input/GameInput.h"
#include "Render/OrthoCamera.h"

#include <cmath>

namespace
{
// Beyond this distance from the centre (normalised) the cursor scrolls the view.
const float EdgeStart = 0.8f;
} // namespace

ScrollingCameraController::ScrollingCameraController(InputSystem* input, OrthoCamera* camera, float scrollSpeed,
                                                     float zoomSpeed)
    : CameraController(camera), m_input(input), m_scrollSpeed(scrollSpeed), m_zoomSpeed(zoomSpeed)
{
}

bool ScrollingCameraController::IsActive(int32_t action) const
{
    return m_input && m_input->FindActiveEvent(action);
}

void ScrollingCameraController::Update(float dt)
{
    if (!m_camera)
        return;
    const Vector2 scale = m_camera->GetScale();
    // Pixels per second times world units per pixel: the view crosses the screen at the same pace
    // at any zoom.
    const float step = dt * m_scrollSpeed * scale.x;

    Vector3 keyScroll;
    const bool up = IsActive(GameAction_MoveUp);
    const bool down = IsActive(GameAction_MoveDown);
    const bool left = IsActive(GameAction_MoveLeft);
    const bool right = IsActive(GameAction_MoveRight);
    // Opposite keys cancel out.
    if (up && !down)
        keyScroll.y = step;
    else if (down && !up)
        keyScroll.y = -step;
    if (right && !left)
        keyScroll.x = step;
    else if (left && !right)
        keyScroll.x = -step;

    Vector3 edgeScroll;
    if (InputEvent* cursorEvent = m_input ? m_input->FindActiveEvent(GameAction_CursorPosition) : nullptr)
    {
        Vector2 cursor;
        cursorEvent->GetVectorValue(cursor);
        // The speed ramps up from the edge zone's start: a cursor at 0.9 gives (0.9 - 0.8) / 0.2 =
        // half a step, at 1.0 a full one.
        auto edge = [&](float c) {
            if (std::fabs(c) <= EdgeStart)
                return 0.0f;
            const float amount = step * ((std::fabs(c) - EdgeStart) / (1.0f - EdgeStart));
            return c > 0.0f ? amount : -amount;
        };
        edgeScroll.x = edge(cursor.x);
        edgeScroll.y = edge(cursor.y);
    }

    // The longer scroll wins instead of the two adding up, so keys and cursor together are no
    // faster than the quicker of them.
    const Vector3 scroll = keyScroll.LengthSquared() > edgeScroll.LengthSquared() ? keyScroll : edgeScroll;
    if (scroll.LengthSquared() > 0.0f)
        ClampedCameraController::MoveCamera(*m_camera, m_camera->GetPosition() + scroll);

    float dz = 0.0f;
    const bool zoomIn = IsActive(ZoomInAction);
    const bool zoomOut = IsActive(ZoomOutAction);
    if (zoomIn && !zoomOut)
        dz = dt * m_zoomSpeed;
    else if (zoomOut && !zoomIn)
        dz = -dt * m_zoomSpeed;
    // A smaller scale shows less of the world, so zooming in subtracts.
    if (dz != 0.0f)
        m_camera->SetScale(Vector2(scale.x - dz, scale.y - dz));
}
