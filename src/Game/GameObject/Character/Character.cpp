#include "Game/GameObject/Character/Character.h"

#include "Game/GameObject/Character/CharacterController.h"

Character::Character(const Character& other) : Creature(other)
{
    if (other.m_controller)
        m_controller = other.m_controller->Clone(this);
}

Character::~Character()
{
    delete m_controller;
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
