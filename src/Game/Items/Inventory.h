#pragma once
// What a character carries: stacks of items, one per item name, and money.
//
// So far the stacks, their weight and the money; equipping, use and the screens come
// with the inventory screens.

#include "Core/STL/STLTypes.h"

#include <cstdint>
#include <string>

class InventoryItem;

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
    // The primary and secondary held items.
    static constexpr int32_t HeldItemSlots = 2;

    Inventory() {}
    virtual ~Inventory();

    // Takes ownership. An item of the same name already held grows by the new item's
    // count and the new item is deleted. Marks the inventory changed. Null does nothing.
    void AddItem(InventoryItem* item);
    // Adds a signed amount; the result stays within 0 .. MaxMoney.
    void AddMoney(int32_t amount);

    // The total weight of every stack.
    float GetCarriedWeight() const;
    // The stack of that name, or null.
    InventoryItem* FindItem(const std::wstring& name) const;
    // The units held of that name (0 without a stack).
    int32_t GetItemCount(const std::wstring& name) const;

    const Vector<InventoryItem*>& GetItems() const { return m_items; }
    // The item held in a hand (0 primary, 1 secondary; one of the stacks, not owned
    // separately), or null.
    InventoryItem* GetHeldItem(int32_t slot) const
    {
        return slot >= 0 && slot < HeldItemSlots ? m_heldItems[slot] : nullptr;
    }
    void SetHeldItem(int32_t slot, InventoryItem* item)
    {
        if (slot >= 0 && slot < HeldItemSlots)
            m_heldItems[slot] = item;
    }
    int32_t GetMoney() const { return m_money; }
    bool HasChanged() const { return m_changed; }
    void ClearChanged() { m_changed = false; }

private:
    Inventory(const Inventory&) = delete;
    Inventory& operator=(const Inventory&) = delete;

    Vector<InventoryItem*> m_items;
    InventoryItem* m_heldItems[HeldItemSlots] = {nullptr, nullptr};
    int32_t m_money = 0;
    bool m_changed = false;
};
