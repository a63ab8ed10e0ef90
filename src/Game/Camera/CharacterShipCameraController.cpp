#include "Game/Camera/CharacterShipCameraController.h"
#include "Game/World/ActiveWorld.h"

#include "Game/GameObject/GameObject.h"
#include "Game/World/GameWorld.h"
#include "Render/OrthoCamera.h"

CharacterShipCameraController::CharacterShipCameraController(GameInput* input, OrthoCamera* camera)
    : m_input(input), m_camera(camera)
{
}

void CharacterShipCameraController::SetTarget(GameObjectId id, const Vector3& position)
{
    m_targetId = id;
    if (id != InvalidGameObjectId)
        MoveCamera(position);
}

void CharacterShipCameraController::Update(float dt)
{
    (void)dt;
    if (m_targetId == InvalidGameObjectId)
        return;
    GameWorld* world = ActiveWorld::GetMain();
    GameObject* target = world ? world->FindObjectById(m_targetId) : nullptr;
    if (target)
        MoveCamera(target->GetPosition());
}

void CharacterShipCameraController::MoveCamera(const Vector3& position)
{
    if (!m_camera)
        return;
    Matrix44 transform = m_camera->GetCameraToWorld();
    transform.m[12] = position.x;
    transform.m[13] = position.y;
    m_camera->SetTransform(transform);
}
