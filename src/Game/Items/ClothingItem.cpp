/*
 * Covers the equip side of quick use and the set-up of a wearable item. LoadSetup builds the
 * EquipInfo from the script table; AppendTooltip then reads its traits, and EquipOnQuickUse reads
 * its locations for items that are not clothing. Without an EquipInfo these paths end early, the
 * tooltip after its base lines.
 */
#include "Game/Items/ClothingItem.h"

#include "Game/GameObject/Character/CharacterModel.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/Items/EquipInfo.h"
#include "Game/Items/Inventory.h"
#include "Lua/ScriptTableAccessor.h"

ClothingItem::ClothingItem(const std::wstring& name, const InventorySetupInfo& setupInfo)
    : InventoryItem(name, setupInfo)
{
    SetInventoryFilter(1);
}

bool ClothingItem::QuickUse(Character* user)
{
    EquipOnQuickUse(this, user);
    // False means the stack is not used up, so wearing an item does not cost a unit.
    return false;
}

void ClothingItem::AppendTooltip(std::wstring& text) const
{
    InventoryItem::AppendTooltip(text);
    const EquipInfo* equip = GetEquipInfo();
    if (!equip)
        return;
    text += L"\n";
    equip->GetSetup().traits.AppendDescription(text);
}

void ClothingItem::EquipOnQuickUse(InventoryItem* item, Character* user)
{
    if (!item || !user)
        return;
    Inventory* inventory = user->GetInventory();
    if (!inventory)
        return;
    // Clothing goes straight to EquipClothing; the location test below is for the other item
    // types.
    if (item->GetItemType() == ItemType_Clothing)
    {
        inventory->EquipClothing(item);
        return;
    }
    const EquipInfo* equip = item->GetEquipInfo();
    if (!equip)
        return;
    // The primary hand is tested first, so an item that allows both hands goes there.
    if (equip->UsesLocation(EquipLocation_PrimaryItem))
        inventory->EquipToLocation(item, EquipLocation_PrimaryItem, true);
    else if (equip->UsesLocation(EquipLocation_SecondaryItem))
        inventory->EquipToLocation(item, EquipLocation_SecondaryItem, true);
}

void ClothingItem::LoadSetup(ScriptTableAccessor& table)
{
    InventoryItem::LoadSetup(table);
    ScriptTableAccessor equip;
    if (!table.GetTable("equipInfo", equip))
    {
        LogError(L"Could not find equipInfo table for clothing item: %s", GetName());
        return;
    }
    EquipInfo* info = ENGINE_NEW EquipInfo();
    if (!info)
        return;
    info->Load(equip);
    SetEquipInfo(info);
}
