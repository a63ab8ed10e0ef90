#include "Game/GameObject/Character/PlayerCharacter.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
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

bool PlayerCharacter::IsHoldingRepairTool() const
{
    Inventory* inventory = const_cast<PlayerCharacter*>(this)->GetInventory();
    if (!inventory)
        return false;
    const InventoryItem* primary = inventory->GetPrimaryItem();
    const InventoryItem* secondary = inventory->GetSecondaryItem();
    return (primary && primary->IsRepairItem()) || (secondary && secondary->IsRepairItem());
}

BlockGridObject* PlayerCharacter::GetControlledShip() const
{
    return GetControlledAirship();
}
