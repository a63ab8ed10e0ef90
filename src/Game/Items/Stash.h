#pragma once
// The player's store room: item stacks kept apart from the inventory, saved with the
// player character's record.
//
//   Stash copy(other.GetItems());   // every item cloned
//   copy.Save(archive);             // int32 count, then each item's name and count
//
// An added item joins a stashed stack of exactly its name; items read from a save are
// appended as they come. The stash deletes its items when it goes.

#include "Core/STL/STLTypes.h"

#include <cstdint>

class InputArchive;
class InventoryItem;
class ItemFactory;
class OutputArchive;

class Stash
{
public:
    Stash() {}
    // Every item of the list cloned, in order (items that cannot be cloned are left out).
    explicit Stash(const Vector<InventoryItem*>& items);
    virtual ~Stash();

    // Takes ownership: the item joins the stashed stack of its exact name (and is
    // deleted), else it is appended. Null is ignored.
    void AddItem(InventoryItem* item);
    // Deletes every stashed item.
    void Clear();

    // The chunk: int32 N, then N items as InventoryItem::SaveToArchive writes them.
    void Save(OutputArchive& archive) const;
    // Replaces the contents by the chunk's items (made through the factory, the main game
    // world's when null); names the catalogue does not hold give no item. A count below 0
    // or a chunk cut short is logged and false; what was read whole is kept.
    bool Load(InputArchive& archive, ItemFactory* factory = nullptr);

    const Vector<InventoryItem*>& GetItems() const { return m_items; }
    bool IsChanged() const { return m_changed; }
    void SetChanged(bool changed) { m_changed = changed; }

private:
    Stash(const Stash&) = delete;
    Stash& operator=(const Stash&) = delete;

    Vector<InventoryItem*> m_items;
    bool m_changed = true;
};
