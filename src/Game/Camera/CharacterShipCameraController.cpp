/*
 * Each update picks a point to look at, the character's or the steered airship's position, and
 * turns it into a camera position and zoom in a fixed order: dead zone, transition, look-ahead,
 * smoothing, then the base class's clamp and shake. m_target and m_smoothedPosition carry the
 * state from frame to frame; on x and y neither takes in the clamp or the shake. SetTarget has to
 * give a valid id before Update moves anything.
 */
#include "Game/Camera/CharacterShipCameraController.h"

#include "Engine/Input/InputEvent.h"
#include "Engine/Input/InputSystem.h"
#include "Game/GameManager.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/Input/GameInput.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"
#include "Render/OrthoCamera.h"

#include <algorithm>
#include <cmath>

namespace
{
// How much of the way to the point under the cursor the camera looks ahead.
const float CharacterLookFollow = 0.4f;
const float ShipLookFollow = 0.7f;
// The cursor's distance from the centre (normalised) at which the look-ahead zoom is full.
const float LookZoomDistance = 0.9f;

// Starts fast and slows towards b as t goes from 0 to 1.
float Ease(float a, float b, float t)
{
    // At t = 0.5 the factor is 2 * 0.5 - 0.25 = 0.75: three quarters of the way is done at half
    // time.
    return a + (b - a) * (2.0f * t - t * t);
}

Vector3 Ease(const Vector3& a, const Vector3& b, float t)
{
    return a + (b - a) * (2.0f * t - t * t);
}

// Keeps value within range of towards: the target trails the focus by range.
float DeadZone(float value, float towards, float range)
{
    // With a range of 1.5, a focus at 10 and a target at 7 differ by 3, so the target moves to
    // 8.5; a focus at 8 leaves it at 7.
    const float difference = value - towards;
    if (std::fabs(difference) < range)
        return towards;
    return difference > 0.0f ? value - range : value + range;
}
} // namespace

CharacterShipCameraController::CharacterShipCameraController(InputSystem* input, OrthoCamera* camera)
    : ClampedCameraController(camera), m_input(input)
{
}

void CharacterShipCameraController::SetTarget(GameObjectId id, const Vector3& position)
{
    // An invalid id only ends the following: the stored positions and the camera stay as they are.
    m_characterId = id;
    if (id == InvalidGameObjectId)
        return;
    m_target = position;
    m_smoothedPosition = position;
    m_transitionTime = 0.0f;
    if (m_camera)
    {
        m_smoothedPosition.z = m_camera->GetPosition().z;
        MoveCamera(*m_camera, m_smoothedPosition);
    }
}

void CharacterShipCameraController::Update(float dt)
{
    GameWorld* world = ActiveWorld::Get();
    Character* character =
        world && m_characterId != InvalidGameObjectId ? world->GetObjectAs<Character>(m_characterId, true) : nullptr;
    // Returning here or on a pause also skips the base update, so the shake timer and the pending
    // offset wait as well.
    if (!character || !m_camera)
        return;
    if (GameManager* manager = GameManager::Find(); manager && manager->IsPaused())
        return;

    // The zoom depends on the movement state, the focus below on the controlled airship. Away from
    // the stations a held range of 0.1 beats 0.065 and widens the view.
    float targetZoom = ShipStationZoom;
    const int32_t state = character->GetMovementState();
    if (state != CharacterState_AtControlPanel && state != CharacterState_AtArtillery)
        targetZoom = std::max(DefaultZoom, character->GetHeldItemMaxRange());

    const bool wasFollowingShip = m_followingShip;
    Vector3 focus;
    float follow = CharacterLookFollow;
    if (Airship* ship = character->GetControlledAirship())
    {
        m_followingShip = true;
        focus = ship->GetPosition();
        follow = ShipLookFollow;
    }
    else
    {
        m_followingShip = false;
        focus = character->GetCenterSegmentPosition();
    }

    focus.x = DeadZone(focus.x, m_target.x, DeadZoneX);
    focus.y = DeadZone(focus.y, m_target.y, DeadZoneY);

    if (m_followingShip != wasFollowingShip)
    {
        m_transitionTime = TransitionSeconds;
        // m_target still holds the previous frame's target; it is overwritten only after this
        // block.
        m_transitionStartPosition = m_target;
        m_transitionStartZoom = m_camera->GetScale().x;
    }
    m_target = focus;

    Vector3 position = focus;
    float zoom = targetZoom;
    if (m_transitionTime > 0.0f)
    {
        // The factor 2 is 1 / TransitionSeconds and has to change with it: 0.5 s left gives t = 0,
        // 0.25 s gives 0.5. The time is reduced after use, so t stays below 1.
        const float t = 1.0f - 2.0f * m_transitionTime;
        zoom = Ease(m_transitionStartZoom, targetZoom, t);
        position = Ease(m_transitionStartPosition, focus, t);
        m_transitionTime -= dt;
    }

    if (InputEvent* cursorEvent = m_input ? m_input->FindActiveEvent(GameAction_CursorPosition) : nullptr)
    {
        Vector2 cursor;
        cursorEvent->GetVectorValue(cursor);
        // The power makes the smoothing independent of the frame rate: at dt = 1/60 about 79% of
        // the old offset remains.
        m_lookOffset = Lerp(cursor, m_lookOffset, std::pow(1e-6f, dt));
        const float d = std::min(m_lookOffset.Length() / LookZoomDistance, 1.0f);
        // A logistic step: d = 0 gives almost 1, d = 0.9 gives 1.25 and d = 1 about 1.44, so the
        // view widens only as the cursor nears the edge.
        const float wanted = 1.0f + 0.5f / (1.0f + std::exp(18.0f - 20.0f * d));
        m_lookZoomFactor += (wanted - m_lookZoomFactor) * std::clamp(dt, 0.0f, 1.0f);
        zoom *= m_lookZoomFactor;
        // Set before ScreenToWorld so that the cursor is converted at this frame's zoom.
        m_camera->SetScale(Vector2(zoom, zoom));
        const Vector3 lookPoint = m_camera->ScreenToWorld(m_lookOffset.x, m_lookOffset.y);
        const Vector3 cameraPosition = m_camera->GetPosition();
        position.x += (lookPoint.x - cameraPosition.x) * follow;
        position.y += (lookPoint.y - cameraPosition.y) * follow;
    }

    // The smoothed position closes most of the gap each second but never lags more than
    // MaxLag: a teleport leaves the view just that far behind.
    const Vector3 towards = Lerp(position, m_smoothedPosition, std::pow(0.001f, dt));
    const Vector3 lag = ClampLength(position - towards, 0.0f, MaxLag);
    m_smoothedPosition = position - lag;
    // Depth is not followed: the focus's z is dropped for the camera's own.
    m_smoothedPosition.z = m_camera->GetPosition().z;

    m_camera->SetScale(Vector2(zoom, zoom));
    MoveCamera(*m_camera, m_smoothedPosition);
    ClampedCameraController::Update(dt);
}
