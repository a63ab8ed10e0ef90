/*
 * Writes an inventory as one run of int32 values and item records, and rebuilds an inventory from
 * such a run. Both directions follow the same order, so a change to one needs the same change in
 * the other. Saving turns item pointers into list positions; loading turns positions back into
 * pointers through a table of the records read, which is why the items come before every
 * reference. Loading works directly on the inventory's fields and keeps what it has already
 * restored when it stops early.
 */
#include "Game/Items/InventoryArchive.h"

#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Core/Assert.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"

#include <algorithm>

void InventoryArchive::Save(OutputArchive& archive) const
{
    archive.WriteInt32(m_inventory.m_money);
    archive.WriteInt32(static_cast<int32_t>(m_inventory.m_items.size()));
    for (const InventoryItem* item : m_inventory.m_items)
        InventoryItem::SaveToArchive(archive, *item);
    for (const InventoryItem* slot : m_inventory.m_quickSlots)
        archive.WriteInt32(m_inventory.IndexOf(slot));
    archive.WriteInt32(m_inventory.IndexOf(m_inventory.m_primaryItem));
    archive.WriteInt32(m_inventory.IndexOf(m_inventory.m_secondaryItem));
    archive.WriteInt32(m_inventory.IndexOf(m_inventory.m_lastPrimaryItem));
    archive.WriteInt32(m_inventory.IndexOf(m_inventory.m_lastSecondaryItem));
    archive.WriteInt32(static_cast<int32_t>(m_inventory.m_equipment.size()));
    // Locations with nothing on them are written too, as a pair whose index is -1.
    for (const auto& worn : m_inventory.m_equipment)
    {
        archive.WriteInt32(worn.first);
        archive.WriteInt32(m_inventory.IndexOf(worn.second));
    }
}

// True does not mean complete: data that ends early and impossible counts also return true, and
// the archive's own status or damage mark carries that news.
bool InventoryArchive::Load(InputArchive& archive)
{
    m_inventory.m_changed = true;
    m_inventory.DeleteAllItems();
    for (InventoryItem*& slot : m_inventory.m_quickSlots)
        slot = nullptr;
    m_inventory.UnequipAllClothing();

    // Each value in turn; false once the data has ended (reported once).
    bool whole = true;
    // The first failure latches, so later calls neither touch the archive nor log again.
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
    // Whether a reference named what no writer names (still reported and left out, so
    // that what the chunk holds besides stays readable).
    bool written = true;
    // With 3 records, 0 to 2 resolve, -1 is quietly null, and 3 or -2 is reported and clears the
    // flag.
    auto recordAt = [&records, &written](int32_t index) -> InventoryItem* {
        if (index == -1)
            return nullptr;
        if (index < 0 || static_cast<size_t>(index) >= records.size())
        {
            LogError(L"Invalid inventory index for quick slot: %d", index);
            written = false;
            return nullptr;
        }
        return records[static_cast<size_t>(index)];
    };

    int32_t money = 0;
    if (!read(money))
        return true;
    m_inventory.m_money = money;
    int32_t count = 0;
    if (!read(count))
        return true;
    if (count < 0)
    {
        LogError(L"Invalid saved inventory item count %d", count);
        archive.MarkDamaged();
        return true;
    }
    for (int32_t i = 0; i < count; ++i)
    {
        InventoryItem* item = InventoryItem::LoadFromArchive(archive);
        // The item has not been handed to the inventory yet, so it is freed here; deleting null is
        // harmless.
        if (archive.GetStatus() != ArchiveOk)
        {
            delete item;
            LogError(L"The saved inventory ends early");
            return true;
        }
        // The result of AddItem is stored because a merge deletes the passed item. For records
        // Pistol, Ammo, Pistol the list holds two stacks, yet entries 0 and 2 both point to the
        // Pistol stack.
        records.push_back(item ? m_inventory.AddItem(item) : nullptr);
    }

    for (int32_t slot = 0; slot < Inventory::QuickSlotCount; ++slot)
    {
        int32_t index = -1;
        if (!read(index))
            return true;
        m_inventory.m_quickSlots[slot] = recordAt(index);
    }
    int32_t primary = -1;
    int32_t secondary = -1;
    if (!read(primary) || !read(secondary))
        return true;
    m_inventory.SetHandDirectly(m_inventory.m_primaryItem, recordAt(primary));
    m_inventory.SetHandDirectly(m_inventory.m_secondaryItem, recordAt(secondary));
    // At most one hand is equipped here, the secondary only when the primary is empty.
    if (m_inventory.m_primaryItem)
        m_inventory.EquipItem(m_inventory.m_primaryItem);
    else if (m_inventory.m_secondaryItem)
        m_inventory.EquipItem(m_inventory.m_secondaryItem);
    int32_t lastPrimary = -1;
    int32_t lastSecondary = -1;
    if (!read(lastPrimary) || !read(lastSecondary))
        return true;
    // Assigned after the equipping above, so the saved values replace any last item it recorded.
    m_inventory.m_lastPrimaryItem = recordAt(lastPrimary);
    m_inventory.m_lastSecondaryItem = recordAt(lastSecondary);

    m_inventory.InitEquipment();
    int32_t locations = 0;
    if (!read(locations))
        return true;
    if (locations < 0 || locations > Inventory::LocationCount)
    {
        LogError(L"Invalid saved equipment location count %d", locations);
        archive.MarkDamaged();
        return true;
    }
    Vector<const InventoryItem*> applied;
    for (int32_t i = 0; i < locations; ++i)
    {
        int32_t location = -1;
        int32_t index = -1;
        // Both halves of the pair are read before any check, so skipping a bad pair leaves the
        // next one aligned.
        if (!read(location) || !read(index))
            return true;
        if (location < 0 || location >= Inventory::LocationCount)
        {
            LogError(L"Unknown equipment location %d", location);
            written = false;
            continue;
        }
        InventoryItem* item = recordAt(index);
        if (item && !InventoryEquipment::IsClothing(item))
        {
            LogError(L"Item %s cannot be worn", item->GetName());
            continue;
        }
        m_inventory.m_equipment[location] = item;
        // One item may be worn at several locations: saved at 2 and 3, it fills both but is
        // applied once.
        if (item && std::find(applied.begin(), applied.end(), item) == applied.end())
        {
            applied.push_back(item);
            m_inventory.m_equipping.ApplyWornEquipment(item);
        }
    }
    return written;
}
