#pragma once
// What a character carries: stacks of items (one per item name), the ten quick slots of
// the action bar, the two hands with a bare-hand default item each, the clothing worn at
// the equipment locations, money, and the carried weight that makes the character
// encumbered. The character owns it, updates it every frame and saves it with itself.
//
// A Lua inventory file (LoadFromLuaFile) names items and where they go by their position
// in its item list:
//   ItemList = { { itemName = "LeatherBoots", itemCount = 1 }, { itemName = "Pistol", itemCount = 1 } }
//   Clothes = { { itemIndex = 0 } }
//   QuickSlots = { 1, -1 }
//   EquipSlots = { PrimarySlot = 1, SecondarySlot = -1, LastPrimarySlot = -1, LastSecondarySlot = -1 }
//
// The inventory keeps the items, their use and the per-frame work; collaborators it owns
// take four of its jobs, its operations forwarding to them: what is worn and held
// (InventoryEquipment), the starting kit (InventoryStartingKit), the save game's chunk
// (InventoryArchive) and the Lua inventory file (InventoryLuaFile).

#include "Core/STL/STLTypes.h"
#include "Game/Items/InventoryArchive.h"
#include "Game/Items/InventoryEquipment.h"
#include "Game/Items/InventoryLuaFile.h"
#include "Game/Items/InventoryStartingKit.h"

#include <cstdint>
#include <string>

class Character;
class GameWorld;
class InputArchive;
class InventoryItem;
class ItemFactory;
class OutputArchive;
class ScriptTableAccessor;

class Inventory
{
public:
    static constexpr int32_t MaxMoney = 2147483647;
    // a + b held inside the int32 range (at MaxMoney above): merged stacks and amounts
    // never wrap.
    static int32_t AddCapped(int32_t a, int32_t b)
    {
        const int64_t total = static_cast<int64_t>(a) + b;
        if (total > MaxMoney)
            return MaxMoney;
        return total < -MaxMoney - 1 ? -MaxMoney - 1 : static_cast<int32_t>(total);
    }
    // Money at which the million-dollar achievement is unlocked.
    static constexpr int32_t MillionDollars = 1000000;
    static constexpr int32_t QuickSlotCount = 10;
    // Equipment locations 0..17 (EquipLocation).
    static constexpr int32_t LocationCount = 18;

    // The fixed starting kit.
    explicit Inventory(Character* owner);
    // One item picked by weight from each weighted list of a character's "inventory" table.
    Inventory(Character* owner, ScriptTableAccessor& table);
    // Every item of the source cloned, in the same places.
    Inventory(const Inventory& source, Character* owner);
    virtual ~Inventory();

    // Items.
    // Adds, stacking by name: when stacked the passed item is deleted and the reference
    // nulled. The result is the item that now holds the count (null for null). The owner's
    // stats are recalculated with the item counted; so they are after every removal.
    InventoryItem* AddItem(InventoryItem*& item);
    // Takes the item out of the list and out of every slot, hand, last-hand reference and
    // equipment location (an emptied hand gets its default item back). Only an item of
    // the list is deleted: the default items stay.
    void RemoveItem(InventoryItem* item, bool deleteItem);
    // False when no item of that name is carried.
    bool RemoveItemAmount(const wchar_t* name, int32_t amount);
    InventoryItem* FindItem(const wchar_t* name) const;
    InventoryItem* FindItem(const std::wstring& name) const { return FindItem(name.c_str()); }
    // By name, else by ingredient name.
    InventoryItem* FindIngredient(const wchar_t* name) const;
    int32_t GetItemCount(const wchar_t* name) const;
    int32_t GetItemCount(const std::wstring& name) const { return GetItemCount(name.c_str()); }
    void DeleteAllItems();
    void UnequipAllClothing() { m_equipping.UnequipAllClothing(); }

    // Equipment and use.
    void EquipItem(InventoryItem* item) { m_equipping.EquipItem(item); }
    void EquipItemAt(InventoryItem* item, int32_t location) { m_equipping.EquipItemAt(item, location); }
    // The rule of the two hands (locations 6 and 7 only): "Unknown equipment location %d"
    // outside 0..17, "Invalid equip location for this function: %d" for another location
    // the item allows. Putting an item into a hand unequips whatever is equipped in either
    // hand first; the item it replaces becomes that hand's last item.
    void EquipToLocation(InventoryItem* item, int32_t location, bool swapHands)
    {
        m_equipping.EquipToLocation(item, location, swapHands);
    }
    // Wears a Clothing item at every location its EquipInfo allows, taking off what was
    // worn there; other kinds are ignored.
    void EquipClothing(InventoryItem* item) { m_equipping.EquipClothing(item); }
    void UnequipItem(InventoryItem* item) { m_equipping.UnequipItem(item); }
    void UnequipClothing(InventoryItem* item) { m_equipping.UnequipClothing(item); }
    void UnequipHeldItem(InventoryItem* item) { m_equipping.UnequipHeldItem(item); }
    void UsePrimaryItem(GameWorld* target);
    void StopUsingPrimaryItem();
    void UseSecondaryItem(GameWorld* target);
    void StopUsingHeldItems();
    // The primary item when it is equipped, else the secondary when it is, else null.
    InventoryItem* GetActiveHeldItem() const;
    // Puts the item into slot 0..9 (and out of every other slot); an item not yet carried
    // is added first (the slot then gets the stack it merged into). Another index or a
    // null item does nothing, and the caller keeps an item that was not added.
    void SetQuickSlot(int32_t index, InventoryItem* item);
    void ClearQuickSlot(int32_t index);
    // Weapons and usable items go into the hand at location; other items are quick-used
    // and removed when used up. "Invalid quick slot index:  %d" outside 0..9.
    void UseQuickSlot(int32_t index, int32_t location, bool swapHands);

    // Per frame: the held items, their defaults, the encumbrance.
    void Update(float dt);
    void UpdateEncumbrance();

    // Shows the amount and adds it, never below 0 or above MaxMoney; a negative amount adds
    // nothing.
    void AddMoney(int32_t amount);
    int32_t GetMoney() const { return m_money; }
    // A direct write (the store, scripts): any value.
    void SetMoney(int32_t money)
    {
        m_money = money;
        m_changed = true;
    }

    // The inventory chunk of the save game (int32 each, little-endian): money; N; N item
    // records (InventoryItem::SaveToArchive); the 10 quick slots' item indices; the
    // primary, secondary, last primary and last secondary item indices; M; M pairs of
    // location and item index in ascending location order. -1 stands for none (also for
    // a default item, which is never saved).
    void Save(OutputArchive& archive) const { m_archive.Save(archive); }
    // Replaces the contents from a chunk. Indices name the chunk's own records, also when
    // a record could not be made (an unknown name: that reference stays empty). Reading
    // stops where the data ends or a count is impossible; an index outside the records,
    // a location outside 0..17 or a worn item that is not clothing is reported and left
    // out. False when the chunk, read in step, held an index outside its records or a
    // location outside 0..17: values no writer makes (the owner's record refuses them).
    bool Load(InputArchive& archive) { return m_archive.Load(archive); }
    // Replaces the contents from a Lua inventory file.
    void LoadFromLuaFile(const wchar_t* path) { m_luaFile.LoadFromLuaFile(path); }
    const Vector<InventoryItem*>& GetItems() const { return m_items; }
    // Null for an empty slot or an index outside 0..9.
    InventoryItem* GetQuickSlot(int32_t index) const;
    InventoryItem* GetPrimaryItem() const { return m_primaryItem; }
    InventoryItem* GetSecondaryItem() const { return m_secondaryItem; }
    InventoryItem* GetLastPrimaryItem() const { return m_lastPrimaryItem; }
    InventoryItem* GetLastSecondaryItem() const { return m_lastSecondaryItem; }
    InventoryItem* GetDefaultPrimaryItem() const { return m_defaultPrimaryItem; }
    InventoryItem* GetDefaultSecondaryItem() const { return m_defaultSecondaryItem; }
    // The clothing worn at a location 0..17; null for nothing or another location.
    InventoryItem* GetEquippedAt(int32_t location) const;
    const Map<int32_t, InventoryItem*>& GetEquipment() const { return m_equipment; }
    Character* GetOwner() const { return m_owner; }
    // The total weight of every stack as it is now (the encumbrance is judged on it once a
    // frame).
    float GetCarriedWeight() const;
    bool IsEncumbered() const { return m_encumbered; }
    bool HasChanged() const { return m_changed; }
    void ClearChanged() { m_changed = false; }
    // Something the pages show changed without an operation of the inventory (an item used
    // in place): they refresh.
    void MarkChanged() { m_changed = true; }

private:
    // The collaborators, each a friend working on the inventory's items and places.
    friend class InventoryArchive;
    friend class InventoryEquipment;
    friend class InventoryLuaFile;
    friend class InventoryStartingKit;

    // Uses the item of one hand (made the equipped one first) unless the other hand's item
    // is in use.
    void UseHeldItem(InventoryItem* item, InventoryItem* otherHand, int32_t location, GameWorld* target);
    Inventory(const Inventory&) = delete;
    Inventory& operator=(const Inventory&) = delete;

    // The owner's stats are weighed again after the list changed (the overload).
    void RecalculateOwnerStats();
    // The equipment map's 18 empty locations.
    void InitEquipment();
    // An item of the main item catalogue (null without one or for an unknown name).
    static InventoryItem* MakeItem(const wchar_t* name, int32_t count);
    // The two "PunchItem"s of the hands (none when the catalogue lacks it).
    void CreateDefaultItems();
    // Assigns a hand directly (loading), unequipping what it held when that was equipped.
    void SetHandDirectly(InventoryItem*& hand, InventoryItem* item);
    // Every quick slot, hand, last-hand reference and location naming the item is emptied.
    void ClearReferences(const InventoryItem* item);
    // The item at a position of the list; -1 gives null, and any other position outside
    // the list reports "Invalid inventory index for quick slot: %d" and gives null.
    InventoryItem* ItemAtIndex(int32_t index) const;
    // The position of the item in the list; -1 when it is not there (the default items).
    int32_t IndexOf(const InventoryItem* item) const;

    Vector<InventoryItem*> m_items;
    InventoryItem* m_quickSlots[QuickSlotCount] = {};
    InventoryItem* m_primaryItem = nullptr;
    InventoryItem* m_secondaryItem = nullptr;
    InventoryItem* m_defaultPrimaryItem = nullptr;
    InventoryItem* m_defaultSecondaryItem = nullptr;
    int32_t m_money = 0;
    Map<int32_t, InventoryItem*> m_equipment;
    Character* m_owner = nullptr;
    InventoryItem* m_lastPrimaryItem = nullptr;
    InventoryItem* m_lastSecondaryItem = nullptr;
    bool m_changed = true;
    bool m_encumbered = false;
    InventoryEquipment m_equipping{*this};
    InventoryStartingKit m_kit{*this};
    InventoryArchive m_archive{*this};
    InventoryLuaFile m_luaFile{*this};
};
