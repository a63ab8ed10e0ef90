#include "Game/GameObject/Character/PlayerCharacter.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/World/GameWorld.h"

GameObject* PlayerCharacter::Clone() const
{
    return ENGINE_NEW PlayerCharacter(*this);
}

void PlayerCharacter::Update(float dt)
{
    Character::Update(dt);
    GameWorld* world = GetWorld();
    if (!world || world->IsPaused())
        return;
    m_revealer.Update(this, world);
}
