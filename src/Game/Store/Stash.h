#pragma once
// The player's store room: item stacks kept apart from the inventory (not carried, so not
// weighed), saved with the player character's record. The stash page moves stacks and
// parts of stacks between a character's inventory and the stash:
//
//   stash.StashItem(player, 5, wood);      // 5 of the carried stack go into the stash
//   stash.TakeItem(player, 2, stashed);    // 2 of a stashed stack go back, stacking there
//   Stash copy(other.GetItems());          // every item cloned
//   copy.Save(archive);                    // int32 count, then each item's name and count
//
// An added item joins a stashed stack of exactly its name; items read from a save are
// appended as they come. A stack that leaves a quick slot goes back into it when it is
// taken back while the slot is free. The stash deletes its items when it goes.

#include "Core/STL/STLTypes.h"

#include <string>

#include <cstdint>

class Character;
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

    // Moves amount of a stack of the character's inventory into the stash: a part moves as
    // a clone, the whole stack (also for an amount above its count, which is reported)
    // leaves the inventory through its removal path, so no slot, hand or last-hand
    // reference keeps it. False, with nothing changed, for an amount below 1, a character
    // without an inventory, an item the inventory does not list ("Inventory item to stash
    // not found in inventory.") or a clone that cannot be made.
    bool StashItem(Character* character, int32_t amount, InventoryItem* item);
    // Moves amount of a stashed stack into the character's inventory, where it stacks: a
    // part moves as a clone, the whole stack (also for an amount above its count, reported)
    // as the very object. False, with nothing changed, for an amount below 1, a character
    // without an inventory, an item the stash does not hold ("Stash item not found in
    // stash.") or a clone that cannot be made.
    bool TakeItem(Character* character, int32_t amount, InventoryItem* item);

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
    bool Contains(const InventoryItem* item) const;
    bool IsChanged() const { return m_changed; }
    void SetChanged(bool changed) { m_changed = changed; }

private:
    Stash(const Stash&) = delete;
    Stash& operator=(const Stash&) = delete;

    Vector<InventoryItem*> m_items;
    // The quick slot a stashed stack held when it left the inventory whole, by item name:
    // taken back, the stack goes into it again while the slot is free. Not saved.
    Map<std::wstring, int32_t> m_quickSlots;
    bool m_changed = true;
};
