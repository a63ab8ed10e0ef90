#include "Game/GameObject/Character/Character.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Character/CharacterController.h"
#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/Items/Inventory.h"

Character::Character(const Character& other)
    : Creature(other), m_maxCarriedWeight(other.m_maxCarriedWeight), m_craftingStationName(other.m_craftingStationName)
{
    if (other.m_controller)
        m_controller = other.m_controller->Clone(this);
}

Character::~Character()
{
    delete m_controller;
    delete m_inventory;
    delete m_model;
}

void Character::SetModel(CharacterModel* model)
{
    if (model == m_model)
        return;
    delete m_model;
    m_model = model;
}

void Character::RefreshClothing()
{
}

void Character::ClearHeldItemAnimation()
{
    if (m_model)
        m_model->ClearItemAnimation();
}

Vector3 Character::GetCenterSegmentPosition() const
{
    if (!m_model || m_centerSegmentName.empty())
        return GetPosition();
    const Matrix44 segment = m_model->GetSegmentTransform(m_centerSegmentName);
    return Vector3(segment.m[12], segment.m[13], segment.m[14]);
}

Inventory* Character::GetInventory()
{
    if (!m_inventory)
        m_inventory = ENGINE_NEW Inventory(this);
    return m_inventory;
}

void Character::SetController(CharacterController* controller)
{
    if (controller == m_controller)
        return;
    delete m_controller;
    m_controller = controller;
    if (m_controller)
        m_controller->SetCharacter(this);
}

Vector3 Character::GetAimTarget() const
{
    return m_controller ? m_controller->GetAimTarget() : Vector3();
}
