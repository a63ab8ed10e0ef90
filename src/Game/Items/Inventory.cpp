#include "Game/Items/Inventory.h"

#include "Core/Containers/ContainerUtils.h"
#include "Game/Items/InventoryItem.h"

Inventory::~Inventory()
{
    DeleteAllAndClear(m_items);
}

void Inventory::AddItem(InventoryItem* item)
{
    if (!item)
        return;
    m_changed = true;
    if (InventoryItem* held = FindItem(item->GetName()))
    {
        held->SetCount(AddCapped(held->GetCount(), item->GetCount()));
        delete item;
        return;
    }
    m_items.push_back(item);
}

void Inventory::AddMoney(int32_t amount)
{
    int64_t total = static_cast<int64_t>(m_money) + amount;
    if (total < 0)
        total = 0;
    if (total > MaxMoney)
        total = MaxMoney;
    m_money = static_cast<int32_t>(total);
    m_changed = true;
}

float Inventory::GetCarriedWeight() const
{
    float weight = 0.0f;
    for (const InventoryItem* item : m_items)
        weight += item->GetTotalWeight();
    return weight;
}

InventoryItem* Inventory::FindItem(const std::wstring& name) const
{
    for (InventoryItem* item : m_items)
        if (item->GetName() == name)
            return item;
    return nullptr;
}

int32_t Inventory::GetItemCount(const std::wstring& name) const
{
    const InventoryItem* item = FindItem(name);
    return item ? item->GetCount() : 0;
}
