#include "Game/Items/Inventory.h"

#include "Core/Containers/ContainerUtils.h"
#include "Game/Items/InventoryItem.h"

// Being rewritten with the inventory's own rules; this keeps the stacks, weight and money.

Inventory::Inventory(Character* owner) : m_owner(owner)
{
    for (int32_t location = 0; location < LocationCount; ++location)
        m_equipment[location] = nullptr;
}

Inventory::Inventory(Character* owner, ScriptTableAccessor&) : Inventory(owner)
{
}

Inventory::Inventory(const Inventory&, Character* owner) : Inventory(owner)
{
}

Inventory::~Inventory()
{
    DeleteAllAndClear(m_items);
    delete m_defaultPrimaryItem;
    delete m_defaultSecondaryItem;
}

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
        return held;
    }
    m_items.push_back(item);
    return item;
}

void Inventory::RemoveItem(InventoryItem*, bool) {}
bool Inventory::RemoveItemAmount(const wchar_t*, int32_t) { return false; }

InventoryItem* Inventory::FindItem(const wchar_t* name) const
{
    for (InventoryItem* item : m_items)
        if (item->GetName() == name)
            return item;
    return nullptr;
}

InventoryItem* Inventory::FindIngredient(const wchar_t* name) const { return FindItem(name); }

int32_t Inventory::GetItemCount(const wchar_t* name) const
{
    const InventoryItem* item = FindItem(name);
    return item ? item->GetCount() : 0;
}

void Inventory::DeleteAllItems() {}
void Inventory::UnequipAllClothing() {}
void Inventory::EquipItem(InventoryItem*) {}
void Inventory::EquipItemAt(InventoryItem*, int32_t) {}
void Inventory::EquipToLocation(InventoryItem*, int32_t, bool) {}
void Inventory::EquipClothing(InventoryItem*) {}
void Inventory::UnequipItem(InventoryItem*) {}
void Inventory::UnequipClothing(InventoryItem*) {}
void Inventory::UnequipHeldItem(InventoryItem*) {}
void Inventory::UsePrimaryItem(GameWorld*) {}
void Inventory::StopUsingPrimaryItem() {}
void Inventory::UseSecondaryItem(GameWorld*) {}
void Inventory::StopUsingHeldItems() {}
InventoryItem* Inventory::GetActiveHeldItem() const { return nullptr; }
void Inventory::SetQuickSlot(int32_t, InventoryItem*) {}
void Inventory::ClearQuickSlot(int32_t) {}
void Inventory::UseQuickSlot(int32_t, int32_t, bool) {}
void Inventory::Update(float) { UpdateEncumbrance(); }

void Inventory::UpdateEncumbrance()
{
    m_totalWeight = 0.0f;
    for (const InventoryItem* item : m_items)
        m_totalWeight += item->GetTotalWeight();
}

void Inventory::AddMoney(int32_t amount)
{
    if (amount <= 0)
        return;
    m_money = AddCapped(m_money, amount);
    m_changed = true;
}

void Inventory::Save(OutputArchive&) const {}
void Inventory::Load(InputArchive&) {}
void Inventory::LoadFromLuaFile(const wchar_t*) {}

InventoryItem* Inventory::GetQuickSlot(int32_t index) const
{
    return index >= 0 && index < QuickSlotCount ? m_quickSlots[index] : nullptr;
}

InventoryItem* Inventory::GetEquippedAt(int32_t location) const
{
    auto found = m_equipment.find(location);
    return found == m_equipment.end() ? nullptr : found->second;
}
