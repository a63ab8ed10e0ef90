/*
 * Rebuilds an inventory by running a Lua file and reading its global tables. Items are loaded
 * first because the clothes, quick slots and hands refer to them by index through ItemAtIndex. A
 * table that is absent skips its own step and the others still load.
 */
#include "Game/Items/InventoryLuaFile.h"

#include "Core/Assert.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <string>

void InventoryLuaFile::LoadFromLuaFile(const wchar_t* path)
{
    m_inventory.DeleteAllItems();
    m_inventory.m_changed = true;
    for (InventoryItem*& slot : m_inventory.m_quickSlots)
        slot = nullptr;
    m_inventory.UnequipAllClothing();

    ScriptSpace space;
    space.RunFile(path ? path : L"");
    ScriptTableAccessor globals;
    globals.InitFromGlobals(space);
    // The old contents have been dropped by now, so returning here does not bring them back.
    if (!globals.IsInitialized())
    {
        LogError(L"Could not access environment");
        return;
    }

    {
        ScriptTableAccessor list;
        if (globals.GetTable("ItemList", list))
        {
            list.ForEachTableEntry(
                [this](ScriptTableAccessor& entry) {
                    const std::wstring name = entry.GetWString("itemName", std::wstring(), true);
                    const int32_t count = entry.GetInt("itemCount", 0, true);
                    // The item is made with one unit and then given the file's count, which is 0
                    // when itemCount is missing. An entry whose item cannot be made is skipped,
                    // and the rest of the list still loads.
                    InventoryItem* item = Inventory::MakeItem(name.c_str(), 1);
                    if (!item)
                        return;
                    item->SetCount(count);
                    m_inventory.AddItem(item);
                },
                []() {});
        }
    }
    {
        ScriptTableAccessor clothes;
        if (globals.GetTable("Clothes", clothes))
        {
            clothes.ForEachTableEntry(
                [this](ScriptTableAccessor& entry) {
                    // A missing itemIndex is looked up as -1. An index that finds no item is
                    // logged and the loop goes on with the next entry.
                    const int32_t index = entry.GetInt("itemIndex", -1, true);
                    InventoryItem* item = m_inventory.ItemAtIndex(index);
                    if (item)
                        m_inventory.EquipClothing(item);
                    else
                        LogError(L"Invalid clothing item index: %d", index);
                },
                []() {});
        }
    }
    {
        ScriptTableAccessor slots;
        if (globals.GetTable("QuickSlots", slots))
        {
            ScriptTableIterator entry(slots, ScriptTableIterator::ListElements);
            // The slot limit is tested before Next, so surplus list elements are not read. A
            // shorter list leaves the remaining slots null from the reset at the top: two elements
            // fill slots 0 and 1 only.
            for (int32_t slot = 0; slot < Inventory::QuickSlotCount && entry.Next(); ++slot)
                m_inventory.m_quickSlots[slot] = m_inventory.ItemAtIndex(entry.GetInt(0, true));
        }
    }
    {
        ScriptTableAccessor hands;
        if (globals.GetTable("EquipSlots", hands))
        {
            // The four indices are resolved before either hand is changed.
            InventoryItem* primary = m_inventory.ItemAtIndex(hands.GetInt("PrimarySlot", -1, true));
            InventoryItem* secondary = m_inventory.ItemAtIndex(hands.GetInt("SecondarySlot", -1, true));
            InventoryItem* lastPrimary = m_inventory.ItemAtIndex(hands.GetInt("LastPrimarySlot", -1, true));
            InventoryItem* lastSecondary = m_inventory.ItemAtIndex(hands.GetInt("LastSecondarySlot", -1, true));
            m_inventory.SetHandDirectly(m_inventory.m_primaryItem, primary);
            m_inventory.SetHandDirectly(m_inventory.m_secondaryItem, secondary);
            m_inventory.m_lastPrimaryItem = lastPrimary;
            m_inventory.m_lastSecondaryItem = lastSecondary;
            // Both hands may hold an item, but EquipItem is called for one of them: the primary,
            // or the secondary when the primary is empty.
            if (m_inventory.m_primaryItem)
                m_inventory.EquipItem(m_inventory.m_primaryItem);
            else if (m_inventory.m_secondaryItem)
                m_inventory.EquipItem(m_inventory.m_secondaryItem);
        }
    }
}
