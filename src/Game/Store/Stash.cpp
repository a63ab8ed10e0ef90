/*
 * Moves item stacks between a character's inventory and the stash, which owns the objects it
 * lists. Both directions check the request first, then move either a split-off part or the object
 * itself, and hand it to an AddItem that may merge it into another stack. Quick slots link the two
 * directions: StashItem notes a slot by item name, and TakeItem uses that note and drops it. Save
 * writes the list in order, and Load empties the stash before it reads one back.
 */
#include "Game/Store/Stash.h"

#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Core/Assert.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"

#include <algorithm>

Stash::Stash(const Vector<InventoryItem*>& items)
{
    // The stash deletes what it lists, so it must hold clones and not the caller's objects.
    for (const InventoryItem* item : items)
        if (item)
            if (InventoryItem* copy = item->Clone())
                m_items.push_back(copy);
}

Stash::~Stash()
{
    Clear();
}

void Stash::Clear()
{
    // Pointers taken from GetItems earlier are dangling after this.
    for (InventoryItem* item : m_items)
        delete item;
    m_items.clear();
    m_changed = true;
}

bool Stash::Contains(const InventoryItem* item) const
{
    return item && std::find(m_items.begin(), m_items.end(), item) != m_items.end();
}

bool Stash::StashItem(Character* character, int32_t amount, InventoryItem* item)
{
    Inventory* inventory = character ? character->GetInventory() : nullptr;
    if (amount < 1 || !inventory || !item)
        return false;
    const Vector<InventoryItem*>& carried = inventory->GetItems();
    // The item is only compared by address until it is found in the list; nothing is read through
    // the pointer before that.
    if (std::find(carried.begin(), carried.end(), item) == carried.end())
    {
        LogError(L"Inventory item to stash not found in inventory.");
        return false;
    }

    InventoryItem* moving = item;
    // Stashing 5 of 12 leaves 7 carried and moves a new object of 5; an amount of 12 or more moves
    // the object itself.
    if (amount < item->GetCount())
    {
        moving = item->SplitOff(amount);
        if (!moving)
            return false;
        inventory->MarkChanged();
        // A split does not go through RemoveItem, so the stats must be weighed again here.
        character->GetTraitHandler().RecalculateStats();
    }
    else
    {
        if (amount > item->GetCount())
            LogError(L"Moving %d of a stack of %d: the whole stack moves", amount, item->GetCount());
        // The slot has to be noted before RemoveItem empties it. A partial move notes nothing,
        // because the rest of the stack stays in its slot.
        for (int32_t slot = 0; slot < Inventory::QuickSlotCount; ++slot)
            if (inventory->GetQuickSlot(slot) == item)
            {
                m_quickSlots[item->GetName()] = slot;
                break;
            }
        // Out of the list, every slot, hand, last-hand reference and location; the stats
        // are weighed again.
        inventory->RemoveItem(item, false);
    }
    // The item may be merged and deleted here, so neither moving nor item may be used afterwards.
    AddItem(moving);
    m_changed = true;
    inventory->MarkChanged();
    return true;
}

bool Stash::TakeItem(Character* character, int32_t amount, InventoryItem* item)
{
    Inventory* inventory = character ? character->GetInventory() : nullptr;
    if (amount < 1 || !inventory || !item)
        return false;
    auto found = std::find(m_items.begin(), m_items.end(), item);
    if (found == m_items.end())
    {
        LogError(L"Stash item not found in stash.");
        return false;
    }

    InventoryItem* moving = item;
    if (amount < item->GetCount())
    {
        moving = item->SplitOff(amount);
        if (!moving)
            return false;
    }
    else
    {
        if (amount > item->GetCount())
            LogError(L"Moving %d of a stack of %d: the whole stack moves", amount, item->GetCount());
        // Taken off the list but not deleted: ownership passes to the inventory.
        m_items.erase(found);
    }
    // Copied before the hand-over, since moving may be gone once the inventory has stacked it.
    const std::wstring name = moving->GetName();
    // The stack that now holds the items can be another object than moving, and the quick slot
    // must refer to that one.
    InventoryItem* held = inventory->AddItem(moving);
    auto slot = m_quickSlots.find(name);
    if (slot != m_quickSlots.end())
    {
        // Back into the quick slot it left, unless another item took it or it is in one.
        bool inSlot = false;
        for (int32_t index = 0; index < Inventory::QuickSlotCount; ++index)
            inSlot = inSlot || inventory->GetQuickSlot(index) == held;
        if (held && !inSlot && !inventory->GetQuickSlot(slot->second))
            inventory->SetQuickSlot(slot->second, held);
        // The note goes even when the slot was not free, so a later take does not claim the slot.
        if (held)
            m_quickSlots.erase(slot);
    }
    m_changed = true;
    inventory->MarkChanged();
    return true;
}

void Stash::AddItem(InventoryItem* item)
{
    if (!item)
        return;
    m_changed = true;
    for (InventoryItem* stashed : m_items)
    {
        if (stashed != item && stashed->GetName() == item->GetName())
        {
            // Stacks of 3 and 4 become one of 7. The incoming object is then spent, and the stash,
            // as its owner, deletes it.
            stashed->SetCount(Inventory::AddCapped(stashed->GetCount(), item->GetCount()));
            delete item;
            return;
        }
    }
    m_items.push_back(item);
}

void Stash::Save(OutputArchive& archive) const
{
    archive.WriteInt32(static_cast<int32_t>(m_items.size()));
    for (const InventoryItem* item : m_items)
        InventoryItem::SaveToArchive(archive, *item);
}

bool Stash::Load(InputArchive& archive, ItemFactory* factory)
{
    Clear();
    const int32_t count = archive.ReadInt32();
    if (archive.GetStatus() != ArchiveOk)
        return false;
    if (count < 0)
    {
        LogError(L"Invalid saved stash item count %d", count);
        return false;
    }
    for (int32_t i = 0; i < count; ++i)
    {
        InventoryItem* item = InventoryItem::LoadFromArchive(archive, factory);
        // The item being read when the data ran out is not listed yet, so it is deleted here; the
        // earlier ones stay.
        if (archive.GetStatus() != ArchiveOk)
        {
            delete item;
            LogError(L"The saved stash ends early");
            return false;
        }
        // Appended without AddItem, so two saved stacks of one name stay two. A null item is
        // skipped and reading goes on.
        if (item)
            m_items.push_back(item);
    }
    return true;
}
