#pragma once
// Keeps the world camera centred on the player character (or the ship it rides). Without
// a target (id -1) the camera stays where it is.

#include "Core/Math/Vector3.h"
#include "Game/Camera/CameraController.h"
#include "Game/World/GameObjectId.h"

class GameInput;
class OrthoCamera;

class CharacterShipCameraController : public CameraController
{
public:
    CharacterShipCameraController(GameInput* input, OrthoCamera* camera);
    ~CharacterShipCameraController() override {}

    // The object followed and where it is now; the camera moves there at once.
    void SetTarget(GameObjectId id, const Vector3& position);
    void Update(float dt) override;

    GameObjectId GetTargetId() const { return m_targetId; }

private:
    void MoveCamera(const Vector3& position);

    GameInput* m_input;
    OrthoCamera* m_camera;
    GameObjectId m_targetId = InvalidGameObjectId;
};
