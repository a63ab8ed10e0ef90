/*
 * Keeps one in-use flag, raised by Use and dropped by StopUse or Unequip, so an item put away in
 * mid-use does not come back running. Both constructors give the item its own EquipInfo.
 */
#include "Game/Items/UsableItem.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/Items/ClothingItem.h"
#include "Game/Items/EquipInfo.h"

UsableItem::UsableItem(const std::wstring& name, const InventorySetupInfo& setupInfo)
    : InventoryItem(name, setupInfo)
{
    AllowBothHands();
}

UsableItem::UsableItem(const std::wstring& name, const InventorySetupInfo& setupInfo, ItemType type)
    : InventoryItem(name, setupInfo, type)
{
    AllowBothHands();
}

void UsableItem::AllowBothHands()
{
    EquipInfo* equip = ENGINE_NEW EquipInfo();
    // Only the secondary hand is set; the rest stays as a new EquipInfo has it.
    if (equip)
        equip->SetLocation(EquipLocation_SecondaryItem, true);
    SetEquipInfo(equip);
}

void UsableItem::Unequip(Character* character)
{
    InventoryItem::Unequip(character);
    m_inUse = false;
}

void UsableItem::Use(Character*, GameWorld*)
{
    m_inUse = true;
}

void UsableItem::StopUse(Character*, GameWorld*)
{
    m_inUse = false;
}

bool UsableItem::QuickUse(Character* user)
{
    ClothingItem::EquipOnQuickUse(this, user);
    // False whatever the equip call did.
    return false;
}
