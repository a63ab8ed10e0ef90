#pragma once
// The camera of play: follows the player character, or the airship it steers, with a
// dead zone, an eased transition when the character takes or leaves a ship's controls, a
// look-ahead towards the cursor that also widens the view, a lagging smooth follow and
// the zoom of the held items; then keeps the view inside the current area.
//
//   CharacterShipCameraController camera(input, orthoCamera);
//   camera.SetTarget(player->GetId(), player->GetCenterSegmentPosition());
//   camera.Update(dt); // every frame

#include "Core/Math/Vector2.h"
#include "Core/Math/Vector3.h"
#include "Game/Camera/ClampedCameraController.h"
#include "Game/World/GameObjectId.h"

class InputSystem;

class CharacterShipCameraController : public ClampedCameraController
{
public:
    // The zoom (world units per pixel) on foot without far-reaching items, and at a ship's
    // control panel or gun.
    static constexpr float DefaultZoom = 0.065f;
    static constexpr float ShipStationZoom = 0.13f;
    // The dead zone: how far the focus may move from the target before it drags it along.
    static constexpr float DeadZoneX = 1.5f;
    static constexpr float DeadZoneY = 4.0f;
    // Seconds of the eased move when the followed thing changes between character and ship.
    static constexpr float TransitionSeconds = 0.5f;
    // The longest lag of the smooth follow, in world units.
    static constexpr float MaxLag = 10.0f;

    // input gives the cursor (may be null: no look-ahead).
    CharacterShipCameraController(InputSystem* input, OrthoCamera* camera);
    ~CharacterShipCameraController() override {}

    // Follows the character of the id (InvalidGameObjectId: none) from position, where the
    // camera's target and smoothed position start, and where the camera goes at once.
    void SetTarget(GameObjectId id, const Vector3& position);
    void Update(float dt) override;

    GameObjectId GetTargetId() const { return m_characterId; }
    const Vector3& GetTargetPoint() const { return m_target; }
    const Vector3& GetSmoothedPosition() const { return m_smoothedPosition; }
    float GetLookZoomFactor() const { return m_lookZoomFactor; }
    float GetTransitionTime() const { return m_transitionTime; }
    bool IsFollowingShip() const { return m_followingShip; }

private:
    InputSystem* m_input;
    // No character until one is given: id 0 is an ordinary object's id.
    GameObjectId m_characterId = InvalidGameObjectId;
    float m_transitionTime = 0.0f;
    Vector3 m_transitionStartPosition;
    float m_transitionStartZoom = 0.0f;
    Vector2 m_lookOffset;
    Vector3 m_target;
    Vector3 m_smoothedPosition;
    bool m_followingShip = false;
    float m_lookZoomFactor = 1.0f;
};
