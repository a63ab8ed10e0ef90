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

#include "Core/STL/STLTypes.h"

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
    // a + b held at MaxMoney: merged stacks and amounts never wrap.
    static int32_t AddCapped(int32_t a, int32_t b)
    {
        const int64_t total = static_cast<int64_t>(a) + b;
        return total > MaxMoney ? MaxMoney : static_cast<int32_t>(total);
    }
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
    // nulled. The result is the item that now holds the count (null for null).
    InventoryItem* AddItem(InventoryItem*& item);
    // Takes the item out of the list and out of every slot and hand.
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
    void UnequipAllClothing();

    // Equipment and use.
    void EquipItem(InventoryItem* item);
    void EquipItemAt(InventoryItem* item, int32_t location);
    // The rule of the two hands (locations 6 and 7 only).
    void EquipToLocation(InventoryItem* item, int32_t location, bool swapHands);
    void EquipClothing(InventoryItem* item);
    void UnequipItem(InventoryItem* item);
    void UnequipClothing(InventoryItem* item);
    void UnequipHeldItem(InventoryItem* item);
    void UsePrimaryItem(GameWorld* target);
    void StopUsingPrimaryItem();
    void UseSecondaryItem(GameWorld* target);
    void StopUsingHeldItems();
    // The primary item when it is equipped, else the secondary when it is, else null.
    InventoryItem* GetActiveHeldItem() const;
    void SetQuickSlot(int32_t index, InventoryItem* item);
    void ClearQuickSlot(int32_t index);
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

    // The inventory chunk of the save game.
    void Save(OutputArchive& archive) const;
    void Load(InputArchive& archive);
    // Replaces the contents from a Lua inventory file.
    void LoadFromLuaFile(const wchar_t* path);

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
    // The total weight of every stack, as of the last update.
    float GetCarriedWeight() const { return m_totalWeight; }
    bool IsEncumbered() const { return m_encumbered; }
    bool HasChanged() const { return m_changed; }
    void ClearChanged() { m_changed = false; }

private:
    Inventory(const Inventory&) = delete;
    Inventory& operator=(const Inventory&) = delete;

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
    float m_totalWeight = 0.0f;
    bool m_encumbered = false;
};
