#include "Game/Input/UserCharacterController.h"

#include "Core/Memory/MemoryManager.h"

UserCharacterController::UserCharacterController(ScriptTableAccessor&) {}

CharacterController* UserCharacterController::Clone(Character* newOwner) const
{
    UserCharacterController* copy = ENGINE_NEW UserCharacterController(*this);
    if (copy)
        copy->SetCharacter(newOwner);
    return copy;
}

void UserCharacterController::Update(float) {}

void UserCharacterController::OnDamaged(const HitInfo&) {}
