#include "Game/GameObject/Character/PlayerCharacter.h"

#include "Core/Memory/MemoryManager.h"

GameObject* PlayerCharacter::Clone() const
{
    return ENGINE_NEW PlayerCharacter(*this);
}
