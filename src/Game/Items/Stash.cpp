/*
 * Holds a list of owned item stacks: building from a list clones, adding merges by name, and
 * saving and loading pass a count followed by that many items. Destruction and loading both go
 * through Clear, so old items are deleted before the list is reused.
 */
#include "Game/Items/Stash.h"

#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Core/Assert.h"
#include "Game/Items/InventoryItem.h"

Stash::Stash(const Vector<InventoryItem*>& items)
{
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
    for (InventoryItem* item : m_items)
        delete item;
    m_items.clear();
    m_changed = true;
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
            // The count moves over before the delete: 5 stashed and 3 added ask for 8. The
            // caller's pointer is dead afterwards.
            stashed->SetCount(stashed->GetCount() + item->GetCount());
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
    // Cleared before the first read, so a load that fails at once still leaves the stash empty and
    // flagged as changed.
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
        if (archive.GetStatus() != ArchiveOk)
        {
            // Deleting null does nothing, so this holds whether or not an item came back.
            delete item;
            LogError(L"The saved stash ends early");
            return false;
        }
        if (item)
            m_items.push_back(item);
    }
    return true;
}
