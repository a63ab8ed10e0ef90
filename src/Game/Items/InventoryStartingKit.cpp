/*
 * Fills an inventory either with a fixed kit or with one item drawn by weight from a script table.
 * Both ways make their items through Inventory::MakeItem, pass over a null result and hand the
 * rest to the inventory. The order inside the fixed kit matters in one place: the quick slots are
 * filled first, because the grappling gun is later looked up in the inventory by name.
 */
#include "Game/Items/InventoryStartingKit.h"

#include "Core/Assert.h"
#include "Core/Math/RandomSelector.h"
#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Lua/ScriptTableAccessor.h"

#include <string>

namespace
{
// The starting kit: the quick slots in order, the clothes worn and carried, the ammunition.
struct KitEntry
{
    const wchar_t* name;
    int32_t count;
};
// The position in this table is the quick slot number, so moving a row moves the item to another
// slot.
const KitEntry KitQuickSlots[Inventory::QuickSlotCount] = {
    {L"PumpActionShotgun", 1},
    {L"DiamondDrill", 1},
    {L"MachineGun", 1},
    {L"RepairTool", 1},
    {L"GrapplingGun", 1},
    {L"FirstAidKit", 10},
    {L"DeadlyPoisonSteelCombatKnife", 1},
    {L"TripleCloudstonePoisonThrowingKnife", 25},
    {L"FragGrenade", 25},
    {L"Radio", 1},
};
const wchar_t* const KitClothes[] = {L"BrownParatrooperPants", L"SuspenderShirt", L"LeatherBoots"};
// Clothes carried to put on: one for each clothing location the worn ones leave free.
const wchar_t* const KitCarriedClothes[] = {L"PilotHelmet", L"LeatherGloves"};
const wchar_t* const KitAmmunition[] = {L"HandGunAmmo", L"RifleAmmo", L"MinigunAmmo", L"ArtilleryAmmo"};
const int32_t KitAmmunitionCount = 9999;
} // namespace

void InventoryStartingKit::Fill()
{
    for (int32_t slot = 0; slot < Inventory::QuickSlotCount; ++slot)
    {
        InventoryItem* item = Inventory::MakeItem(KitQuickSlots[slot].name, KitQuickSlots[slot].count);
        // An item that could not be made leaves its slot alone, and the later entries still get
        // their own slot numbers.
        if (item)
            m_inventory.SetQuickSlot(slot, item);
    }
    for (const wchar_t* name : KitClothes)
    {
        InventoryItem* item = Inventory::MakeItem(name, 1);
        // What gets equipped is the result of AddItem, not the pointer passed in.
        if (item)
            m_inventory.EquipClothing(m_inventory.AddItem(item));
    }
    for (const wchar_t* name : KitCarriedClothes)
    {
        InventoryItem* item = Inventory::MakeItem(name, 1);
        if (item)
            m_inventory.AddItem(item);
    }
    // The gun came in through the quick slots above; if it could not be made, the search gives
    // null and nothing is equipped.
    if (InventoryItem* grapple = m_inventory.FindItem(L"GrapplingGun"))
        m_inventory.EquipToLocation(grapple, EquipLocation_SecondaryItem, true);
    for (const wchar_t* name : KitAmmunition)
    {
        InventoryItem* item = Inventory::MakeItem(name, KitAmmunitionCount);
        if (item)
            m_inventory.AddItem(item);
    }
}

void InventoryStartingKit::AddRandomItem(ScriptTableAccessor& choices)
{
    RandomSelector<std::wstring> selector;
    choices.ForEachTableEntry(
        [&selector](ScriptTableAccessor& choice) {
            const std::wstring name = choice.GetWString("name", std::wstring(), true);
            const float weight = choice.GetFloat("weight", 0.0f, true);
            selector.AddSelection(name, weight);
        },
        []() {});
    // An empty list ends here, before a draw is attempted.
    if (selector.GetNumSelections() == 0)
    {
        LogError(L"Could not find any items in inventory item table");
        return;
    }
    // All weights are in by now, so the probabilities are worked out once for the whole list.
    selector.UpdateProbabilities();
    const std::wstring name = selector.Select();
    // An entry without a name is listed under the empty default, so a draw can come out empty;
    // nothing is given then.
    if (name.empty())
        return;
    InventoryItem* item = Inventory::MakeItem(name.c_str(), 1);
    if (item)
        m_inventory.EquipItem(m_inventory.AddItem(item));
}
