/*
 * Keeps what a character carries, holds, wears and has on its quick slots. The carried list and
 * one default item per hand own their items; the hand, quick slot, last-used and worn entries are
 * bare pointers to them. Items join through AddItem, which merges by name and may delete its
 * argument, and leave through RemoveItem, which takes them off and clears the pointers before
 * deleting. EquipToLocation serves the two hands and EquipClothing the worn locations, while
 * Update drops used-up held stacks and refills empty hands. Save writes the pointers as list
 * positions, and Load must read them back in the same order.
 */
#include "Game/Items/Inventory.h"

#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Core/Assert.h"
#include "Core/Containers/ContainerUtils.h"
#include "Core/Math/RandomSelector.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Events/GameplayEventChannel.h"
#include "Game/GameEffects/GameEffectManager.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/Items/EquipInfo.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/ItemFactory.h"
#include "Game/World/GameWorld.h"
#include "Game/World/PlayerMessages.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <algorithm>
#include <cwctype>

namespace
{
// Each hand gets its own item of this name. These items stay outside the carried list, so they add
// no weight, are not found by name and are saved as index -1.
const wchar_t* const DefaultItemName = L"PunchItem";

// The starting kit: the quick slots in order, the clothes worn and carried, the ammunition.
struct KitEntry
{
    const wchar_t* name;
    int32_t count;
};
// A row's position is its slot index, so reordering the rows moves the items to other slots.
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

// Returns null when there is no main factory or it makes nothing, so callers test the result. The
// caller owns the item until AddItem or SetQuickSlot takes it.
InventoryItem* MakeItem(const wchar_t* name, int32_t count)
{
    ItemFactory* factory = ItemFactory::GetMain();
    return factory ? factory->CreateItem(name, count) : nullptr;
}

// False for null, so callers that branch on it send a null item down the held-item path, where
// EquipToLocation and UnequipHeldItem return at once.
bool IsClothing(const InventoryItem* item)
{
    return item && item->GetItemType() == ItemType_Clothing;
}

bool IsHand(int32_t location)
{
    return location == EquipLocation_PrimaryItem || location == EquipLocation_SecondaryItem;
}

// Compares lengths first, then lower-cased characters one by one. It is looser than FindItem,
// which needs the same case: "Radio" and "radio" match here but would be two separate stacks in
// the list.
bool SameNameIgnoringCase(const std::wstring& a, const std::wstring& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
    {
        if (std::towlower(static_cast<wint_t>(a[i])) != std::towlower(static_cast<wint_t>(b[i])))
            return false;
    }
    return true;
}

} // namespace

// The default items must exist before a hand can take one, and the kit must be in the list before
// EquipFirstWeapon searches it.
Inventory::Inventory(Character* owner) : m_owner(owner)
{
    InitEquipment();
    CreateDefaultItems();
    PutDefaultInHand(EquipLocation_PrimaryItem);
    // The secondary hand holds its default without it being the equipped one.
    if (!m_secondaryItem)
        m_secondaryItem = m_defaultSecondaryItem;

    for (int32_t slot = 0; slot < QuickSlotCount; ++slot)
    {
        InventoryItem* item = MakeItem(KitQuickSlots[slot].name, KitQuickSlots[slot].count);
        // The new item is not in the list yet, so SetQuickSlot adds it there as well; a separate
        // AddItem call would come too early.
        if (item)
            SetQuickSlot(slot, item);
    }
    for (const wchar_t* name : KitClothes)
    {
        InventoryItem* item = MakeItem(name, 1);
        // Wears the pointer AddItem returns, because the new item may have been merged into a held
        // stack and deleted.
        if (item)
            EquipClothing(AddItem(item));
    }
    for (const wchar_t* name : KitCarriedClothes)
    {
        InventoryItem* item = MakeItem(name, 1);
        if (item)
            AddItem(item);
    }
    // Done before EquipFirstWeapon because equipping one hand unequips the other. The hook stays
    // in the secondary hand while a weapon that call puts in the primary hand becomes the equipped
    // one.
    if (InventoryItem* grapple = FindItem(L"GrapplingGun"))
        EquipToLocation(grapple, EquipLocation_SecondaryItem, true);
    for (const wchar_t* name : KitAmmunition)
    {
        InventoryItem* item = MakeItem(name, KitAmmunitionCount);
        if (item)
            AddItem(item);
    }
    EquipFirstWeapon();
}

Inventory::Inventory(Character* owner, ScriptTableAccessor& table) : m_owner(owner)
{
    InitEquipment();
    // Each nested table is one set of choices and gives at most one item. This runs before the
    // default items exist, and a drawn item may already take a hand, so the code below fills just
    // the hands still empty.
    table.ForEachTableEntry([this](ScriptTableAccessor& choices) { AddRandomItem(choices); }, []() {});
    CreateDefaultItems();
    if (!m_primaryItem)
        PutDefaultInHand(EquipLocation_PrimaryItem);
    if (!m_secondaryItem)
        m_secondaryItem = m_defaultSecondaryItem;
    EquipFirstWeapon();
}

// Clones the carried items and rebuilds the pointers by comparing each original with the source's
// hands, slots and worn entries. The source's default items are not in its list, so hands holding
// them are matched separately first.
Inventory::Inventory(const Inventory& source, Character* owner)
    : m_money(source.m_money), m_owner(owner), m_encumbered(source.m_encumbered)
{
    InitEquipment();
    CreateDefaultItems();
    // A hand that held its default holds this inventory's default.
    if (source.m_primaryItem && source.m_primaryItem == source.m_defaultPrimaryItem)
        m_primaryItem = m_defaultPrimaryItem;
    if (source.m_secondaryItem && source.m_secondaryItem == source.m_defaultSecondaryItem)
        m_secondaryItem = m_defaultSecondaryItem;

    for (const InventoryItem* original : source.m_items)
    {
        InventoryItem* clone = original->Clone();
        // An item that cannot be cloned is left out, and the entries that pointed to it stay
        // without it.
        if (!clone)
            continue;
        InventoryItem* copy = AddItem(clone);
        // The hands are set here without calling Equip; EquipFirstWeapon at the end does that for
        // one item at most.
        if (original == source.m_primaryItem)
            m_primaryItem = copy;
        if (original == source.m_secondaryItem)
            m_secondaryItem = copy;
        for (int32_t slot = 0; slot < QuickSlotCount; ++slot)
        {
            if (source.m_quickSlots[slot] == original)
            {
                m_quickSlots[slot] = copy;
                break;
            }
        }
        for (const auto& worn : source.m_equipment)
        {
            if (worn.second == original)
            {
                // One call fills every location the item uses. Without the break, clothing that
                // covers two locations would be applied to the owner's model twice.
                EquipClothing(copy);
                break;
            }
        }
    }
    EquipFirstWeapon();
}

// The default items are not in the list and need their own deletes. The other pointers refer to
// items deleted here, so they are not deleted again.
Inventory::~Inventory()
{
    DeleteAllAndClear(m_items);
    delete m_defaultPrimaryItem;
    delete m_defaultSecondaryItem;
}

// Gives every location a key with a null item. It forgets worn items without taking them off the
// owner's model, so take them off first, as Load does.
void Inventory::InitEquipment()
{
    for (int32_t location = 0; location < LocationCount; ++location)
        m_equipment[location] = nullptr;
}

// Two separate items, so that EquipToLocation never finds one hand's default in the other hand and
// can equip each on its own.
void Inventory::CreateDefaultItems()
{
    m_defaultPrimaryItem = MakeItem(DefaultItemName, 1);
    m_defaultSecondaryItem = MakeItem(DefaultItemName, 1);
}

// Goes through EquipToLocation, so the default also becomes the equipped item and the other hand's
// item is unequipped. If the default could not be made the hand stays as it is, and Update tries
// again while it is empty.
void Inventory::PutDefaultInHand(int32_t hand)
{
    InventoryItem* item = hand == EquipLocation_PrimaryItem ? m_defaultPrimaryItem : m_defaultSecondaryItem;
    if (!item)
        return;
    if (IsClothing(item))
        EquipClothing(item);
    else
        EquipToLocation(item, hand, true);
}

// Takes the first weapon in list order and stops there, even if that weapon has no equip data or
// fits neither hand. A weapon that fits both hands goes to the primary one.
void Inventory::EquipFirstWeapon()
{
    for (InventoryItem* item : m_items)
    {
        if (item->GetItemType() != ItemType_Weapon)
            continue;
        const EquipInfo* equip = item->GetEquipInfo();
        if (!equip)
            return;
        if (equip->UsesLocation(EquipLocation_PrimaryItem))
            EquipToLocation(item, EquipLocation_PrimaryItem, true);
        else if (equip->UsesLocation(EquipLocation_SecondaryItem))
            EquipToLocation(item, EquipLocation_SecondaryItem, true);
        return;
    }
}

// Draws one name by weight and equips the item. UpdateProbabilities has to run after the last
// AddSelection and before Select.
void Inventory::AddRandomItem(ScriptTableAccessor& choices)
{
    RandomSelector<std::wstring> selector;
    choices.ForEachTableEntry(
        [&selector](ScriptTableAccessor& choice) {
            const std::wstring name = choice.GetWString("name", std::wstring(), true);
            const float weight = choice.GetFloat("weight", 0.0f, true);
            selector.AddSelection(name, weight);
        },
        []() {});
    if (selector.GetNumSelections() == 0)
    {
        LogError(L"Could not find any items in inventory item table");
        return;
    }
    selector.UpdateProbabilities();
    const std::wstring name = selector.Select();
    // A choice without a name can be drawn too and then gives no item, so a table can include a
    // chance of nothing.
    if (name.empty())
        return;
    InventoryItem* item = MakeItem(name.c_str(), 1);
    if (item)
        EquipItem(AddItem(item));
}

// Takes ownership. With 10 of a name held and 5 added, the held stack becomes 15, the new item is
// deleted, the caller's pointer becomes null and the held stack is returned, so go on with the
// returned pointer. The item must not be in the list already: it would find itself and be deleted
// while still listed.
InventoryItem* Inventory::AddItem(InventoryItem*& item)
{
    if (!item)
        return nullptr;
    m_changed = true;
    if (InventoryItem* held = FindItem(item->GetName()))
    {
        held->SetCount(AddCapped(held->GetCount(), item->GetCount()));
        delete item;
        item = nullptr;
        RecalculateOwnerStats();
        return held;
    }
    m_items.push_back(item);
    // After the item has joined the list: the overload counts it.
    RecalculateOwnerStats();
    return item;
}

// Deletes the item only if it was in the list, so a default item passed here survives. With
// deleteItem false the caller owns the item afterwards.
void Inventory::RemoveItem(InventoryItem* item, bool deleteItem)
{
    if (!item)
        return;
    m_changed = true;
    auto found = std::find(m_items.begin(), m_items.end(), item);
    const bool carried = found != m_items.end();
    if (carried)
        m_items.erase(found);
    for (InventoryItem*& slot : m_quickSlots)
    {
        if (slot == item)
            slot = nullptr;
    }
    // Both calls act on the item and its owner, so they come before ClearReferences, which would
    // wipe the entries they search for, and before the delete.
    UnequipClothing(item);
    UnequipHeldItem(item);
    ClearReferences(item);
    if (deleteItem && carried)
        delete item;
    RecalculateOwnerStats();
}

// With 10 held, removing 3 leaves 7, while removing 10 or 12 deletes the item. The result tells
// only that the item was found, so a caller that needs the full amount must check GetItemCount
// first. A negative amount counts as 0.
bool Inventory::RemoveItemAmount(const wchar_t* name, int32_t amount)
{
    m_changed = true;
    InventoryItem* item = FindItem(name);
    if (!item)
        return false;
    if (amount < 0)
        amount = 0;
    if (amount < item->GetCount())
    {
        item->SetCount(item->GetCount() - amount);
        RecalculateOwnerStats();
    }
    else
    {
        RemoveItem(item, true);
    }
    return true;
}

// The match is exact, including case, and it is the test AddItem merges by. The null check is
// needed because a string cannot be compared with a null pointer.
InventoryItem* Inventory::FindItem(const wchar_t* name) const
{
    if (!name)
        return nullptr;
    for (InventoryItem* item : m_items)
    {
        if (item->GetName() == name)
            return item;
    }
    return nullptr;
}

// An item with this exact name wins over one that merely serves as this ingredient. Among several
// that serve, the first in list order is returned.
InventoryItem* Inventory::FindIngredient(const wchar_t* name) const
{
    if (InventoryItem* item = FindItem(name))
        return item;
    if (!name)
        return nullptr;
    for (InventoryItem* item : m_items)
    {
        if (item->GetSetupInfo().ingredientName == name)
            return item;
    }
    return nullptr;
}

int32_t Inventory::GetItemCount(const wchar_t* name) const
{
    const InventoryItem* item = FindItem(name);
    return item ? item->GetCount() : 0;
}

void Inventory::DeleteAllItems()
{
    m_changed = true;
    // The list is emptied first: taking clothing off recalculates the owner's stats, which
    // weigh the list, and must not meet the items already deleted.
    Vector<InventoryItem*> items;
    items.swap(m_items);
    for (InventoryItem* item : items)
    {
        for (InventoryItem*& slot : m_quickSlots)
        {
            if (slot == item)
                slot = nullptr;
        }
        // These need the item alive, so they run before its delete. A hand that held the item gets
        // its default back rather than staying empty.
        UnequipClothing(item);
        UnequipHeldItem(item);
        ClearReferences(item);
        delete item;
    }
    RecalculateOwnerStats();
}

// UnequipClothing sets map values to null but erases no keys, so the loop may go on. An item worn
// at two locations is cleared from both on the first visit, and the second is then skipped.
void Inventory::UnequipAllClothing()
{
    m_changed = true;
    for (auto& worn : m_equipment)
    {
        if (worn.second)
            UnequipClothing(worn.second);
    }
}

// An item that fits both hands goes to the primary one, even if the secondary hand holds it now:
// the swap flag moves it across.
void Inventory::EquipItem(InventoryItem* item)
{
    if (!item)
        return;
    if (IsClothing(item))
    {
        EquipClothing(item);
        return;
    }
    const EquipInfo* equip = item->GetEquipInfo();
    if (!equip)
        return;
    if (equip->UsesLocation(EquipLocation_PrimaryItem))
        EquipToLocation(item, EquipLocation_PrimaryItem, true);
    else if (equip->UsesLocation(EquipLocation_SecondaryItem))
        EquipToLocation(item, EquipLocation_SecondaryItem, true);
}

// Clothing ignores the location given and goes to the locations its own equip data names.
void Inventory::EquipItemAt(InventoryItem* item, int32_t location)
{
    if (IsClothing(item))
        EquipClothing(item);
    else
        EquipToLocation(item, location, true);
}

// Both hands may hold an item, but this method leaves just one of them equipped. swapHands decides
// what happens when the other hand already holds the item: true moves it here, false equips it
// where it is. An item that does not fit the hand is ignored without a message.
void Inventory::EquipToLocation(InventoryItem* item, int32_t location, bool swapHands)
{
    if (!item || !item->GetEquipInfo())
        return;
    if (location < 0 || location >= LocationCount)
    {
        LogError(L"Unknown equipment location %d", location);
        return;
    }
    if (!item->GetEquipInfo()->UsesLocation(location))
        return;
    if (!IsHand(location))
    {
        LogError(L"Invalid equip location for this function: %d", location);
        return;
    }
    const bool primary = location == EquipLocation_PrimaryItem;
    // References to the members, so one body serves both hands and an assignment below changes the
    // inventory itself.
    InventoryItem*& hand = primary ? m_primaryItem : m_secondaryItem;
    InventoryItem*& otherHand = primary ? m_secondaryItem : m_primaryItem;
    InventoryItem*& lastItem = primary ? m_lastPrimaryItem : m_lastSecondaryItem;

    if (otherHand == item)
    {
        if (!swapHands)
        {
            // The item stays where it is and becomes the equipped one again.
            if (hand)
                hand->Unequip(m_owner);
            item->Equip(m_owner);
            m_changed = true;
            return;
        }
        // This puts the default into the other hand and equips it on the way, so that default is
        // unequipped again at once to leave the equipped place for the item.
        UnequipHeldItem(item);
        if (otherHand)
            otherHand->Unequip(m_owner);
    }
    // An equipped item of the same name stays, with no Unequip and Equip in between. UseHeldItem
    // relies on this: it equips before each use, and a repeated press changes nothing. An item
    // that is held but not equipped goes on and is equipped again.
    if (hand && hand->IsEquipped() && SameNameIgnoringCase(hand->GetName(), item->GetName()))
        return;
    // Noted before the hand is overwritten. An empty hand leaves the earlier last item in place.
    if (hand)
        lastItem = hand;
    // Both hands are checked, not just the one being filled, because the equipped item may be in
    // either.
    if (m_primaryItem && m_primaryItem->IsEquipped())
        m_primaryItem->Unequip(m_owner);
    if (m_secondaryItem && m_secondaryItem->IsEquipped())
        m_secondaryItem->Unequip(m_owner);
    hand = item;
    item->Equip(m_owner);
    m_changed = true;
}

// Each location the item needs is freed first, and taking the old item off clears all of its
// locations. If the old one covers locations 2 and 3 and the new one only 3, location 2 ends up
// empty.
void Inventory::EquipClothing(InventoryItem* item)
{
    if (!IsClothing(item))
        return;
    const EquipInfo* equip = item->GetEquipInfo();
    if (equip)
    {
        for (int32_t location = 0; location < LocationCount; ++location)
        {
            if (!equip->UsesLocation(location))
                continue;
            InventoryItem* worn = m_equipment[location];
            if (worn && worn != item)
                UnequipClothing(worn);
            m_equipment[location] = item;
        }
    }
    // After the loop, so the owner's model gets the item once however many locations it covers.
    ApplyWornEquipment(item);
    m_changed = true;
}

void Inventory::UnequipItem(InventoryItem* item)
{
    if (IsClothing(item))
        UnequipClothing(item);
    else
        UnequipHeldItem(item);
}

void Inventory::UnequipClothing(InventoryItem* item)
{
    if (!item)
        return;
    bool worn = false;
    for (auto& location : m_equipment)
    {
        if (location.second == item)
        {
            location.second = nullptr;
            worn = true;
        }
    }
    // RemoveItem calls this for held and carried items too. Stopping here keeps an item that is
    // not worn from changing the owner's model or weapon type.
    if (!worn)
        return;
    RemoveWornEquipment(item);
    m_changed = true;
}

void Inventory::UnequipHeldItem(InventoryItem* item)
{
    if (!item)
        return;
    const int32_t hands[] = {EquipLocation_PrimaryItem, EquipLocation_SecondaryItem};
    for (int32_t location : hands)
    {
        InventoryItem*& hand = location == EquipLocation_PrimaryItem ? m_primaryItem : m_secondaryItem;
        if (hand != item)
            continue;
        item->Unequip(m_owner);
        // Emptied before the default goes in. Otherwise EquipToLocation would note the departing
        // item as the last one used, and that item may be about to be deleted.
        hand = nullptr;
        PutDefaultInHand(location);
        m_changed = true;
    }
}

// Shows the item on the owner's model and, if its equip data names a weapon type, gives that type
// to the owner. Without an owner or equip data nothing happens.
void Inventory::ApplyWornEquipment(const InventoryItem* item)
{
    const EquipInfo* equip = item ? item->GetEquipInfo() : nullptr;
    if (!equip || !m_owner)
        return;
    if (CharacterModel* model = m_owner->GetModel())
        model->AddEquipment(equip);
    m_owner->RefreshClothing();
    if (equip->GetWeaponType() != WeaponType_Invalid)
        m_owner->SetWeaponType(equip->GetWeaponType());
}

void Inventory::RemoveWornEquipment(const InventoryItem* item)
{
    const EquipInfo* equip = item ? item->GetEquipInfo() : nullptr;
    if (!equip || !m_owner)
        return;
    if (CharacterModel* model = m_owner->GetModel())
        model->RemoveEquipment(equip);
    // The type becomes None, not the one the owner had before the item was put on.
    if (equip->GetWeaponType() != WeaponType_Invalid)
        m_owner->SetWeaponType(WeaponType_None);
    m_owner->RefreshClothing();
}

// Just sets pointers to null: nothing is unequipped, the model is not updated and no default goes
// in. It therefore follows the unequip calls, and it is what clears the last-used pointers, which
// those calls leave alone.
void Inventory::ClearReferences(const InventoryItem* item)
{
    for (InventoryItem*& slot : m_quickSlots)
    {
        if (slot == item)
            slot = nullptr;
    }
    if (m_primaryItem == item)
        m_primaryItem = nullptr;
    if (m_secondaryItem == item)
        m_secondaryItem = nullptr;
    if (m_lastPrimaryItem == item)
        m_lastPrimaryItem = nullptr;
    if (m_lastSecondaryItem == item)
        m_lastSecondaryItem = nullptr;
    for (auto& location : m_equipment)
    {
        if (location.second == item)
            location.second = nullptr;
    }
}

void Inventory::UsePrimaryItem(GameWorld* target)
{
    UseHeldItem(m_primaryItem, m_secondaryItem, EquipLocation_PrimaryItem, target);
}

void Inventory::StopUsingPrimaryItem()
{
    if (m_primaryItem)
        m_primaryItem->StopUse(m_owner, m_owner ? m_owner->GetWorld() : nullptr);
}

void Inventory::UseSecondaryItem(GameWorld* target)
{
    UseHeldItem(m_secondaryItem, m_primaryItem, EquipLocation_SecondaryItem, target);
}

// The two callers pass the hands in opposite order, so the same check works for both.
void Inventory::UseHeldItem(InventoryItem* item, InventoryItem* otherHand, int32_t location, GameWorld* target)
{
    // One hand at a time: nothing while the other hand's item is in use.
    if (otherHand && otherHand->IsInUse())
        return;
    if (!item)
        return;
    // The used item becomes the equipped one.
    if (IsClothing(item))
        EquipClothing(item);
    else
        EquipToLocation(item, location, true);
    item->Use(m_owner, target);
}

void Inventory::StopUsingHeldItems()
{
    GameWorld* world = m_owner ? m_owner->GetWorld() : nullptr;
    if (m_primaryItem)
        m_primaryItem->StopUse(m_owner, world);
    if (m_secondaryItem)
        m_secondaryItem->StopUse(m_owner, world);
}

InventoryItem* Inventory::GetActiveHeldItem() const
{
    if (m_primaryItem && m_primaryItem->IsEquipped())
        return m_primaryItem;
    if (m_secondaryItem && m_secondaryItem->IsEquipped())
        return m_secondaryItem;
    return nullptr;
}

// Moves the item rather than listing it twice: its other slots are cleared first. An item not yet
// carried is added, and the slot gets the stack AddItem returns. On a bad index the method returns
// before taking the item, so the caller still owns it.
void Inventory::SetQuickSlot(int32_t index, InventoryItem* item)
{
    m_changed = true;
    if (!item || index < 0 || index >= QuickSlotCount)
        return;
    for (InventoryItem*& slot : m_quickSlots)
    {
        if (slot == item)
            slot = nullptr;
    }
    if (IndexOf(item) < 0)
        m_quickSlots[index] = AddItem(item);
    else
        m_quickSlots[index] = item;
}

void Inventory::ClearQuickSlot(int32_t index)
{
    m_changed = true;
    if (index >= 0 && index < QuickSlotCount)
        m_quickSlots[index] = nullptr;
}

void Inventory::UseQuickSlot(int32_t index, int32_t location, bool swapHands)
{
    if (index < 0 || index >= QuickSlotCount)
    {
        LogError(L"Invalid quick slot index:  %d", index);
        return;
    }
    InventoryItem* item = m_quickSlots[index];
    if (!item)
        return;
    const ItemType type = item->GetItemType();
    // Weapons and usable items go to the hand. Other items are used at once, and when QuickUse
    // returns true the whole stack is removed, not one piece of it.
    if (type == ItemType_Weapon || type == ItemType_Usable)
        EquipToLocation(item, location, swapHands);
    else if (item->QuickUse(m_owner))
        RemoveItem(item, true);
    m_changed = true;
}

void Inventory::Update(float dt)
{
    const int32_t hands[] = {EquipLocation_PrimaryItem, EquipLocation_SecondaryItem};
    for (int32_t location : hands)
    {
        // Read from the member again for each hand, because handling the first hand can change
        // what the other holds.
        InventoryItem* item = location == EquipLocation_PrimaryItem ? m_primaryItem : m_secondaryItem;
        if (!item)
        {
            PutDefaultInHand(location);
            continue;
        }
        item->Update(dt);
        // A used-up stack goes; the default items are never used up.
        if (item->GetCount() > 0 || item == m_defaultPrimaryItem || item == m_defaultSecondaryItem)
            continue;
        if (IsClothing(item))
            UnequipClothing(item);
        else
            UnequipHeldItem(item);
        // Deletes a carried item, so the pointer must not be used after this. The hand has its
        // default again by then.
        RemoveItem(item, true);
    }
    UpdateEncumbrance();
}

void Inventory::RecalculateOwnerStats()
{
    if (m_owner)
        m_owner->GetTraitHandler().RecalculateStats();
}

// Weighs the carried list alone; the default hand items add nothing.
float Inventory::GetCarriedWeight() const
{
    float total = 0.0f;
    for (const InventoryItem* item : m_items)
        total += item->GetTotalWeight();
    return total;
}

void Inventory::UpdateEncumbrance()
{
    const float capacity = m_owner ? m_owner->GetPackCapacity() : 0.0f;
    // A character without a capacity is never encumbered.
    if (!(capacity > 0.0f))
        return;
    // The flag makes the message appear once per crossing. With a capacity of 100, a weight of 100
    // shows it, 120 stays silent, 99 clears the flag, and the next 100 shows it again.
    if (GetCarriedWeight() >= capacity)
    {
        if (!m_encumbered)
        {
            PlayerMessages::ShowInformation(L"You are currently encumbered.", 2.0f);
            m_encumbered = true;
        }
    }
    else
    {
        m_encumbered = false;
    }
}

void Inventory::AddMoney(int32_t amount)
{
    if (GameEffectManager* effects = GameEffectManager::Find())
        effects->ShowMoney(m_owner ? m_owner->GetPosition() : Vector3(0.0f, 0.0f, 0.0f), amount);
    // Only gains count here: money goes down through direct writes (the store, scripts).
    const int64_t headroom = static_cast<int64_t>(MaxMoney) - m_money;
    // Worked in 64 bits so that no sum can overflow. With 50 left below the maximum, an amount of
    // 80 adds 50 and an amount of -20 adds 0. Money already above the maximum has negative
    // headroom, which counts as 0.
    const int64_t added = std::min<int64_t>(std::max<int64_t>(amount, 0), std::max<int64_t>(headroom, 0));
    const int64_t money = m_money + added;
    // A balance that direct writes left negative is raised to 0 if the gain does not cover it: -30
    // plus 20 becomes 0.
    m_money = money <= 0 ? 0 : static_cast<int32_t>(money);
    m_changed = true;
    // Tested on the balance, not on the crossing, so each call that ends at or above the mark
    // raises the event.
    if (m_money >= MillionDollars)
    {
        GameplayEventChannel::RaiseInGame(GameplayEvent(GameplayEventType::Milestone, m_owner, Milestones::MillionDollars));
    }
}

// Returns -1 for null and for items outside the list. A hand with its default item is therefore
// saved as -1, loads as empty and is refilled by Update.
int32_t Inventory::IndexOf(const InventoryItem* item) const
{
    if (!item)
        return -1;
    for (size_t i = 0; i < m_items.size(); ++i)
    {
        if (m_items[i] == item)
            return static_cast<int32_t>(i);
    }
    return -1;
}

// The value -1 means no item and passes silently; other indices outside the list are logged.
InventoryItem* Inventory::ItemAtIndex(int32_t index) const
{
    if (index == -1)
        return nullptr;
    if (index < 0 || static_cast<size_t>(index) >= m_items.size())
    {
        LogError(L"Invalid inventory index for quick slot: %d", index);
        return nullptr;
    }
    return m_items[static_cast<size_t>(index)];
}

// Fills the hand without equipping the new item, checking that it fits or noting a last item, so
// loading can restore both hands first and then equip one.
void Inventory::SetHandDirectly(InventoryItem*& hand, InventoryItem* item)
{
    if (hand && hand != item && hand->IsEquipped())
        hand->Unequip(m_owner);
    hand = item;
}

// The order is money, the item count and records, the quick slots, both hands, both last items,
// then the worn pairs with their count. Indices are list positions, so the records must be written
// in list order. An item worn at two locations appears in two pairs.
void Inventory::Save(OutputArchive& archive) const
{
    archive.WriteInt32(m_money);
    archive.WriteInt32(static_cast<int32_t>(m_items.size()));
    for (const InventoryItem* item : m_items)
        InventoryItem::SaveToArchive(archive, *item);
    for (const InventoryItem* slot : m_quickSlots)
        archive.WriteInt32(IndexOf(slot));
    archive.WriteInt32(IndexOf(m_primaryItem));
    archive.WriteInt32(IndexOf(m_secondaryItem));
    archive.WriteInt32(IndexOf(m_lastPrimaryItem));
    archive.WriteInt32(IndexOf(m_lastSecondaryItem));
    archive.WriteInt32(static_cast<int32_t>(m_equipment.size()));
    for (const auto& worn : m_equipment)
    {
        archive.WriteInt32(worn.first);
        archive.WriteInt32(IndexOf(worn.second));
    }
}

// Empties the inventory first, then stops at the first value it cannot read and keeps what was
// restored up to there.
void Inventory::Load(InputArchive& archive)
{
    m_changed = true;
    DeleteAllItems();
    for (InventoryItem*& slot : m_quickSlots)
        slot = nullptr;
    UnequipAllClothing();

    // Each value in turn; false once the data has ended (reported once).
    bool whole = true;
    auto read = [&archive, &whole](int32_t& value) {
        if (!whole)
            return false;
        value = archive.ReadInt32();
        if (archive.GetStatus() == ArchiveOk)
            return true;
        LogError(L"The saved inventory ends early");
        whole = false;
        value = -1;
        return false;
    };
    // The chunk names items by their record's position: a record that made no item (an
    // unknown name) keeps its place as an empty entry, and a repeated name names the
    // stack it merged into.
    // A count no writer makes marks the chunk damaged: the owner's record is refused.
    Vector<InventoryItem*> records;
    auto recordAt = [&records](int32_t index) -> InventoryItem* {
        if (index == -1)
            return nullptr;
        if (index < 0 || static_cast<size_t>(index) >= records.size())
        {
            LogError(L"Invalid inventory index for quick slot: %d", index);
            return nullptr;
        }
        return records[static_cast<size_t>(index)];
    };

    int32_t money = 0;
    if (!read(money))
        return;
    m_money = money;
    int32_t count = 0;
    if (!read(count))
        return;
    if (count < 0)
    {
        LogError(L"Invalid saved inventory item count %d", count);
        archive.MarkDamaged();
        return;
    }
    for (int32_t i = 0; i < count; ++i)
    {
        InventoryItem* item = InventoryItem::LoadFromArchive(archive);
        if (archive.GetStatus() != ArchiveOk)
        {
            // The item has not joined the list yet, so nothing else would delete it.
            delete item;
            LogError(L"The saved inventory ends early");
            return;
        }
        // Saved indices count records, not list entries. If the records are A, an unknown name and
        // A again, this holds A, null, A while the list holds one A, and a saved index 2 still
        // finds it.
        records.push_back(item ? AddItem(item) : nullptr);
    }

    for (int32_t slot = 0; slot < QuickSlotCount; ++slot)
    {
        int32_t index = -1;
        if (!read(index))
            return;
        m_quickSlots[slot] = recordAt(index);
    }
    int32_t primary = -1;
    int32_t secondary = -1;
    if (!read(primary) || !read(secondary))
        return;
    SetHandDirectly(m_primaryItem, recordAt(primary));
    SetHandDirectly(m_secondaryItem, recordAt(secondary));
    // Only one hand's item is equipped, the primary one if there is one.
    if (m_primaryItem)
        EquipItem(m_primaryItem);
    else if (m_secondaryItem)
        EquipItem(m_secondaryItem);
    int32_t lastPrimary = -1;
    int32_t lastSecondary = -1;
    if (!read(lastPrimary) || !read(lastSecondary))
        return;
    // Set after EquipItem, which notes last items of its own; the saved ones replace them.
    m_lastPrimaryItem = recordAt(lastPrimary);
    m_lastSecondaryItem = recordAt(lastSecondary);

    InitEquipment();
    int32_t locations = 0;
    if (!read(locations))
        return;
    // Save writes one pair for each location key, so a higher count cannot come from it.
    if (locations < 0 || locations > LocationCount)
    {
        LogError(L"Invalid saved equipment location count %d", locations);
        archive.MarkDamaged();
        return;
    }
    // Remembers the items already shown on the owner. Clothing at two locations comes in two
    // pairs, and both must be entered but the item applied once.
    Vector<const InventoryItem*> applied;
    for (int32_t i = 0; i < locations; ++i)
    {
        int32_t location = -1;
        int32_t index = -1;
        if (!read(location) || !read(index))
            return;
        // Both values of the pair have been read by now, so skipping it leaves the archive at the
        // start of the next pair.
        if (location < 0 || location >= LocationCount)
        {
            LogError(L"Unknown equipment location %d", location);
            continue;
        }
        InventoryItem* item = recordAt(index);
        if (item && !IsClothing(item))
        {
            LogError(L"Item %s cannot be worn", item->GetName());
            continue;
        }
        m_equipment[location] = item;
        if (item && std::find(applied.begin(), applied.end(), item) == applied.end())
        {
            applied.push_back(item);
            ApplyWornEquipment(item);
        }
    }
}

// The item list must be filled first, because the other tables name items by position in it,
// counted from 0. A name that makes no item takes no position, and a repeated name joins its
// earlier stack.
void Inventory::LoadFromLuaFile(const wchar_t* path)
{
    DeleteAllItems();
    m_changed = true;
    for (InventoryItem*& slot : m_quickSlots)
        slot = nullptr;
    UnequipAllClothing();

    ScriptSpace space;
    space.RunFile(path ? path : L"");
    ScriptTableAccessor globals;
    globals.InitFromGlobals(space);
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
                    InventoryItem* item = MakeItem(name.c_str(), 1);
                    if (!item)
                        return;
                    item->SetCount(count);
                    AddItem(item);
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
                    const int32_t index = entry.GetInt("itemIndex", -1, true);
                    InventoryItem* item = ItemAtIndex(index);
                    if (item)
                        EquipClothing(item);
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
            // The slot limit is tested before the iterator moves. Entries beyond the last slot are
            // ignored, and a shorter list leaves the remaining slots empty.
            for (int32_t slot = 0; slot < QuickSlotCount && entry.Next(); ++slot)
                m_quickSlots[slot] = ItemAtIndex(entry.GetInt(0, true));
        }
    }
    {
        ScriptTableAccessor hands;
        if (globals.GetTable("EquipSlots", hands))
        {
            // A missing key falls back to -1, the one index ItemAtIndex takes as no item without
            // logging an error.
            InventoryItem* primary = ItemAtIndex(hands.GetInt("PrimarySlot", -1, true));
            InventoryItem* secondary = ItemAtIndex(hands.GetInt("SecondarySlot", -1, true));
            InventoryItem* lastPrimary = ItemAtIndex(hands.GetInt("LastPrimarySlot", -1, true));
            InventoryItem* lastSecondary = ItemAtIndex(hands.GetInt("LastSecondarySlot", -1, true));
            SetHandDirectly(m_primaryItem, primary);
            SetHandDirectly(m_secondaryItem, secondary);
            m_lastPrimaryItem = lastPrimary;
            m_lastSecondaryItem = lastSecondary;
            if (m_primaryItem)
                EquipItem(m_primaryItem);
            else if (m_secondaryItem)
                EquipItem(m_secondaryItem);
        }
    }
}

// A bad index gives null without a log entry, unlike UseQuickSlot.
InventoryItem* Inventory::GetQuickSlot(int32_t index) const
{
    return index >= 0 && index < QuickSlotCount ? m_quickSlots[index] : nullptr;
}

InventoryItem* Inventory::GetEquippedAt(int32_t location) const
{
    // Uses find because indexing the map would add a key for an unknown location, and Save writes
    // out every key.
    auto found = m_equipment.find(location);
    return found == m_equipment.end() ? nullptr : found->second;
}
