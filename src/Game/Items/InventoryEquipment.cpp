/*
 * Moves items in and out of the clothing locations and the two hands of one Inventory, whose
 * fields it changes directly, and keeps the owner's model and weapon type in step. Clothing is
 * recorded per location and shown through ApplyWornEquipment and RemoveWornEquipment, while held
 * items go through the item's own Equip and Unequip. On both paths the old item comes off before
 * the new one goes on, because taking an item off can set the character's weapon type to None.
 */
#include "Game/Items/InventoryEquipment.h"

#include "Core/Assert.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/Items/EquipInfo.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"

#include <cwctype>

namespace
{
bool IsHand(int32_t location)
{
    return location == EquipLocation_PrimaryItem || location == EquipLocation_SecondaryItem;
}


bool SameNameIgnoringCase(const std::wstring& a, const std::wstring& b)
{
    // Equal sizes keep b[i] within range in the loop below. Characters are compared one at a time,
    // so "Axe" and "AXE" match.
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

bool InventoryEquipment::IsClothing(const InventoryItem* item)
{
    return item && item->GetItemType() == ItemType_Clothing;
}

void InventoryEquipment::UnequipAllClothing()
{
    m_inventory.m_changed = true;
    // UnequipClothing sets entries to null and erases none, so the loop stays valid while it runs.
    // An item worn at two locations comes off at the first visit, and its other entry is already
    // null when the loop gets there.
    for (auto& worn : m_inventory.m_equipment)
    {
        if (worn.second)
            UnequipClothing(worn.second);
    }
}

void InventoryEquipment::EquipItem(InventoryItem* item)
{
    if (!item)
        return;
    if (IsClothing(item))
    {
        EquipClothing(item);
        return;
    }
    EquipToHand(item);
}

// The item is dereferenced without a test, so callers must pass a real one; EquipItem has already
// returned on null.
void InventoryEquipment::EquipToHand(InventoryItem* item)
{
    const EquipInfo* equip = item->GetEquipInfo();
    if (!equip)
        return;
    if (equip->UsesLocation(EquipLocation_PrimaryItem))
        EquipToLocation(item, EquipLocation_PrimaryItem, true);
    else if (equip->UsesLocation(EquipLocation_SecondaryItem))
        EquipToLocation(item, EquipLocation_SecondaryItem, true);
}

void InventoryEquipment::EquipItemAt(InventoryItem* item, int32_t location)
{
    // Clothing ignores the requested location and takes the ones its EquipInfo names.
    if (IsClothing(item))
        EquipClothing(item);
    else
        EquipToLocation(item, location, true);
}

void InventoryEquipment::EquipToLocation(InventoryItem* item, int32_t location, bool swapHands)
{
    if (!item || !item->GetEquipInfo())
        return;
    if (location < 0 || location >= Inventory::LocationCount)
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
    // These are references to the inventory's own pointers: assigning to hand fills the slot, and
    // otherHand shows whatever UnequipHeldItem leaves there.
    InventoryItem*& hand = primary ? m_inventory.m_primaryItem : m_inventory.m_secondaryItem;
    InventoryItem*& otherHand = primary ? m_inventory.m_secondaryItem : m_inventory.m_primaryItem;
    InventoryItem*& lastItem = primary ? m_inventory.m_lastPrimaryItem : m_inventory.m_lastSecondaryItem;

    if (otherHand == item)
    {
        if (!swapHands)
        {
            // The item stays where it is and becomes the equipped one again.
            if (hand)
                hand->Unequip(m_inventory.m_owner);
            item->Equip(m_inventory.m_owner);
            m_inventory.m_changed = true;
            return;
        }
        // The item changes hands. With a sword in the primary hand and a torch in the secondary,
        // moving the torch to the primary first empties the secondary and equips its default
        // there; that default is then unequipped again but stays in the hand. Further down the
        // sword becomes the last primary item and the torch is equipped.
        UnequipHeldItem(item);
        if (otherHand)
            otherHand->Unequip(m_inventory.m_owner);
    }
    // An equipped item of the same name keeps the hand, even when it is a different object; the
    // new item is not equipped and the last item stays as it was.
    if (hand && hand->IsEquipped() && SameNameIgnoringCase(hand->GetName(), item->GetName()))
        return;
    if (hand)
        lastItem = hand;
    // Both hands are unequipped before the new item is equipped, so one item at most is active.
    // Doing it after Equip would let Unequip reset the weapon type just set.
    if (m_inventory.m_primaryItem && m_inventory.m_primaryItem->IsEquipped())
        m_inventory.m_primaryItem->Unequip(m_inventory.m_owner);
    if (m_inventory.m_secondaryItem && m_inventory.m_secondaryItem->IsEquipped())
        m_inventory.m_secondaryItem->Unequip(m_inventory.m_owner);
    hand = item;
    item->Equip(m_inventory.m_owner);
    m_inventory.m_changed = true;
}

void InventoryEquipment::EquipClothing(InventoryItem* item)
{
    if (!IsClothing(item))
        return;
    const EquipInfo* equip = item->GetEquipInfo();
    if (equip)
    {
        for (int32_t location = 0; location < Inventory::LocationCount; ++location)
        {
            if (!equip->UsesLocation(location))
                continue;
            // Another item at this location is removed from all its locations, not just this one:
            // a coat covering locations 1 and 2 leaves both when a shirt takes location 1. This
            // has to happen before ApplyWornEquipment, since the removal may reset the weapon
            // type.
            InventoryItem* worn = m_inventory.m_equipment[location];
            if (worn && worn != item)
                UnequipClothing(worn);
            m_inventory.m_equipment[location] = item;
        }
    }
    ApplyWornEquipment(item);
    m_inventory.m_changed = true;
}

void InventoryEquipment::UnequipItem(InventoryItem* item)
{
    if (IsClothing(item))
        UnequipClothing(item);
    else
        UnequipHeldItem(item);
}

void InventoryEquipment::UnequipClothing(InventoryItem* item)
{
    if (!item)
        return;
    bool worn = false;
    for (auto& location : m_inventory.m_equipment)
    {
        if (location.second == item)
        {
            location.second = nullptr;
            worn = true;
        }
    }
    if (!worn)
        return;
    // Runs once however many locations held the item, and not at all for an item that was not
    // worn, so such a call leaves the model and weapon type alone.
    RemoveWornEquipment(item);
    m_inventory.m_changed = true;
}

void InventoryEquipment::UnequipHeldItem(InventoryItem* item)
{
    if (!item)
        return;
    const int32_t hands[] = {EquipLocation_PrimaryItem, EquipLocation_SecondaryItem};
    for (int32_t location : hands)
    {
        InventoryItem*& hand = location == EquipLocation_PrimaryItem ? m_inventory.m_primaryItem : m_inventory.m_secondaryItem;
        if (hand != item)
            continue;
        item->Unequip(m_inventory.m_owner);
        // The hand is emptied before the default goes in; otherwise EquipToLocation would record
        // the removed item as the hand's last item. Without a default the hand stays empty.
        hand = nullptr;
        PutDefaultInHand(location);
        m_inventory.m_changed = true;
    }
}

void InventoryEquipment::ApplyWornEquipment(const InventoryItem* item)
{
    const EquipInfo* equip = item ? item->GetEquipInfo() : nullptr;
    if (!equip || !m_inventory.m_owner)
        return;
    if (CharacterModel* model = m_inventory.m_owner->GetModel())
        model->AddEquipment(equip);
    m_inventory.m_owner->RefreshClothing();
    if (equip->GetWeaponType() != WeaponType_Invalid)
        m_inventory.m_owner->SetWeaponType(equip->GetWeaponType());
}

void InventoryEquipment::RemoveWornEquipment(const InventoryItem* item)
{
    const EquipInfo* equip = item ? item->GetEquipInfo() : nullptr;
    if (!equip || !m_inventory.m_owner)
        return;
    if (CharacterModel* model = m_inventory.m_owner->GetModel())
        model->RemoveEquipment(equip);
    // The type is reset only when this item supplies one, so taking off a plain shirt does not
    // disturb the type set by a held weapon.
    if (equip->GetWeaponType() != WeaponType_Invalid)
        m_inventory.m_owner->SetWeaponType(WeaponType_None);
    m_inventory.m_owner->RefreshClothing();
}

void InventoryEquipment::PutDefaultInHand(int32_t hand)
{
    InventoryItem* item = hand == EquipLocation_PrimaryItem ? m_inventory.m_defaultPrimaryItem : m_inventory.m_defaultSecondaryItem;
    if (!item)
        return;
    if (IsClothing(item))
        EquipClothing(item);
    else
        EquipToLocation(item, hand, true);
}

void InventoryEquipment::EquipFirstWeapon()
{
    for (InventoryItem* item : m_inventory.m_items)
    {
        if (item->GetItemType() != ItemType_Weapon)
            continue;
        // The search ends at the first weapon, even when its EquipInfo allows neither hand and
        // nothing gets equipped.
        EquipToHand(item);
        return;
    }
}
