#include "Game/Items/Inventory.h"

#include "Core/Assert.h"
#include "Core/Containers/ContainerUtils.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Events/GameplayEventChannel.h"
#include "Game/GameEffects/GameEffectManager.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/Items/EquipInfo.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/ItemFactory.h"
#include "Game/World/GameWorld.h"
#include "Game/World/PlayerMessages.h"
#include "Lua/ScriptTableAccessor.h"

#include <algorithm>

namespace
{
const wchar_t* const DefaultItemName = L"PunchItem";
} // namespace

Inventory::Inventory(Character* owner) : m_owner(owner)
{
    InitEquipment();
    CreateDefaultItems();
    m_equipping.PutDefaultInHand(EquipLocation_PrimaryItem);
    // The secondary hand holds its default without it being the equipped one.
    if (!m_secondaryItem)
        m_secondaryItem = m_defaultSecondaryItem;

    m_kit.Fill();
    m_equipping.EquipFirstWeapon();
}

Inventory::Inventory(Character* owner, ScriptTableAccessor& table) : m_owner(owner)
{
    InitEquipment();
    table.ForEachTableEntry([this](ScriptTableAccessor& choices) { m_kit.AddRandomItem(choices); }, []() {});
    CreateDefaultItems();
    if (!m_primaryItem)
        m_equipping.PutDefaultInHand(EquipLocation_PrimaryItem);
    if (!m_secondaryItem)
        m_secondaryItem = m_defaultSecondaryItem;
    m_equipping.EquipFirstWeapon();
}

Inventory::Inventory(const Inventory& source, Character* owner)
    : m_money(source.m_money), m_owner(owner), m_encumbered(source.m_encumbered)
{
    InitEquipment();
    CreateDefaultItems();
    // A hand that held its default holds this inventory's default.
    if (source.m_primaryItem && source.m_primaryItem == source.m_defaultPrimaryItem)
        m_primaryItem = m_defaultPrimaryItem;
    if (source.m_secondaryItem && source.m_secondaryItem == source.m_defaultSecondaryItem)
        m_secondaryItem = m_defaultSecondaryItem;

    for (const InventoryItem* original : source.m_items)
    {
        InventoryItem* clone = original->Clone();
        if (!clone)
            continue;
        InventoryItem* copy = AddItem(clone);
        if (original == source.m_primaryItem)
            m_primaryItem = copy;
        if (original == source.m_secondaryItem)
            m_secondaryItem = copy;
        for (int32_t slot = 0; slot < QuickSlotCount; ++slot)
        {
            if (source.m_quickSlots[slot] == original)
            {
                m_quickSlots[slot] = copy;
                break;
            }
        }
        for (const auto& worn : source.m_equipment)
        {
            if (worn.second == original)
            {
                EquipClothing(copy);
                break;
            }
        }
    }
    m_equipping.EquipFirstWeapon();
}

Inventory::~Inventory()
{
    DeleteAllAndClear(m_items);
    delete m_defaultPrimaryItem;
    delete m_defaultSecondaryItem;
}

InventoryItem* Inventory::MakeItem(const wchar_t* name, int32_t count)
{
    ItemFactory* factory = ItemFactory::GetMain();
    return factory ? factory->CreateItem(name, count) : nullptr;
}

void Inventory::InitEquipment()
{
    for (int32_t location = 0; location < LocationCount; ++location)
        m_equipment[location] = nullptr;
}

void Inventory::CreateDefaultItems()
{
    m_defaultPrimaryItem = MakeItem(DefaultItemName, 1);
    m_defaultSecondaryItem = MakeItem(DefaultItemName, 1);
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
        RecalculateOwnerStats();
        return held;
    }
    m_items.push_back(item);
    // After the item has joined the list: the overload counts it.
    RecalculateOwnerStats();
    return item;
}

void Inventory::RemoveItem(InventoryItem* item, bool deleteItem)
{
    if (!item)
        return;
    m_changed = true;
    auto found = std::find(m_items.begin(), m_items.end(), item);
    const bool carried = found != m_items.end();
    if (carried)
        m_items.erase(found);
    for (InventoryItem*& slot : m_quickSlots)
    {
        if (slot == item)
            slot = nullptr;
    }
    UnequipClothing(item);
    UnequipHeldItem(item);
    ClearReferences(item);
    if (deleteItem && carried)
        delete item;
    RecalculateOwnerStats();
}

bool Inventory::RemoveItemAmount(const wchar_t* name, int32_t amount)
{
    m_changed = true;
    InventoryItem* item = FindItem(name);
    if (!item)
        return false;
    if (amount < 0)
        amount = 0;
    if (amount < item->GetCount())
    {
        item->SetCount(item->GetCount() - amount);
        RecalculateOwnerStats();
    }
    else
    {
        RemoveItem(item, true);
    }
    return true;
}

InventoryItem* Inventory::FindItem(const wchar_t* name) const
{
    if (!name)
        return nullptr;
    for (InventoryItem* item : m_items)
    {
        if (item->GetName() == name)
            return item;
    }
    return nullptr;
}

InventoryItem* Inventory::FindIngredient(const wchar_t* name) const
{
    if (InventoryItem* item = FindItem(name))
        return item;
    if (!name)
        return nullptr;
    for (InventoryItem* item : m_items)
    {
        if (item->GetSetupInfo().ingredientName == name)
            return item;
    }
    return nullptr;
}

int32_t Inventory::GetItemCount(const wchar_t* name) const
{
    const InventoryItem* item = FindItem(name);
    return item ? item->GetCount() : 0;
}

void Inventory::DeleteAllItems()
{
    m_changed = true;
    // The list is emptied first: taking clothing off recalculates the owner's stats, which
    // weigh the list, and must not meet the items already deleted.
    Vector<InventoryItem*> items;
    items.swap(m_items);
    for (InventoryItem* item : items)
    {
        for (InventoryItem*& slot : m_quickSlots)
        {
            if (slot == item)
                slot = nullptr;
        }
        UnequipClothing(item);
        UnequipHeldItem(item);
        ClearReferences(item);
        delete item;
    }
    RecalculateOwnerStats();
}

void Inventory::ClearReferences(const InventoryItem* item)
{
    for (InventoryItem*& slot : m_quickSlots)
    {
        if (slot == item)
            slot = nullptr;
    }
    if (m_primaryItem == item)
        m_primaryItem = nullptr;
    if (m_secondaryItem == item)
        m_secondaryItem = nullptr;
    if (m_lastPrimaryItem == item)
        m_lastPrimaryItem = nullptr;
    if (m_lastSecondaryItem == item)
        m_lastSecondaryItem = nullptr;
    for (auto& location : m_equipment)
    {
        if (location.second == item)
            location.second = nullptr;
    }
}

void Inventory::UsePrimaryItem(GameWorld* target)
{
    UseHeldItem(m_primaryItem, m_secondaryItem, EquipLocation_PrimaryItem, target);
}

void Inventory::StopUsingPrimaryItem()
{
    if (m_primaryItem)
        m_primaryItem->StopUse(m_owner, m_owner ? m_owner->GetWorld() : nullptr);
}

void Inventory::UseSecondaryItem(GameWorld* target)
{
    UseHeldItem(m_secondaryItem, m_primaryItem, EquipLocation_SecondaryItem, target);
}

void Inventory::UseHeldItem(InventoryItem* item, InventoryItem* otherHand, int32_t location, GameWorld* target)
{
    // One hand at a time: nothing while the other hand's item is in use.
    if (otherHand && otherHand->IsInUse())
        return;
    if (!item)
        return;
    // The used item becomes the equipped one.
    if (InventoryEquipment::IsClothing(item))
        EquipClothing(item);
    else
        EquipToLocation(item, location, true);
    item->Use(m_owner, target);
}

void Inventory::StopUsingHeldItems()
{
    GameWorld* world = m_owner ? m_owner->GetWorld() : nullptr;
    if (m_primaryItem)
        m_primaryItem->StopUse(m_owner, world);
    if (m_secondaryItem)
        m_secondaryItem->StopUse(m_owner, world);
}

InventoryItem* Inventory::GetActiveHeldItem() const
{
    if (m_primaryItem && m_primaryItem->IsEquipped())
        return m_primaryItem;
    if (m_secondaryItem && m_secondaryItem->IsEquipped())
        return m_secondaryItem;
    return nullptr;
}

void Inventory::SetQuickSlot(int32_t index, InventoryItem* item)
{
    m_changed = true;
    if (!item || index < 0 || index >= QuickSlotCount)
        return;
    for (InventoryItem*& slot : m_quickSlots)
    {
        if (slot == item)
            slot = nullptr;
    }
    if (IndexOf(item) < 0)
        m_quickSlots[index] = AddItem(item);
    else
        m_quickSlots[index] = item;
}

void Inventory::ClearQuickSlot(int32_t index)
{
    m_changed = true;
    if (index >= 0 && index < QuickSlotCount)
        m_quickSlots[index] = nullptr;
}

void Inventory::UseQuickSlot(int32_t index, int32_t location, bool swapHands)
{
    if (index < 0 || index >= QuickSlotCount)
    {
        LogError(L"Invalid quick slot index:  %d", index);
        return;
    }
    InventoryItem* item = m_quickSlots[index];
    if (!item)
        return;
    const ItemType type = item->GetItemType();
    if (type == ItemType_Weapon || type == ItemType_Usable)
        EquipToLocation(item, location, swapHands);
    else if (item->QuickUse(m_owner))
        RemoveItem(item, true);
    m_changed = true;
}

void Inventory::Update(float dt)
{
    const int32_t hands[] = {EquipLocation_PrimaryItem, EquipLocation_SecondaryItem};
    for (int32_t location : hands)
    {
        InventoryItem* item = location == EquipLocation_PrimaryItem ? m_primaryItem : m_secondaryItem;
        if (!item)
        {
            m_equipping.PutDefaultInHand(location);
            continue;
        }
        item->Update(dt);
        // A used-up stack goes; the default items are never used up.
        if (item->GetCount() > 0 || item == m_defaultPrimaryItem || item == m_defaultSecondaryItem)
            continue;
        if (InventoryEquipment::IsClothing(item))
            UnequipClothing(item);
        else
            UnequipHeldItem(item);
        RemoveItem(item, true);
    }
    UpdateEncumbrance();
}

void Inventory::RecalculateOwnerStats()
{
    if (m_owner)
        m_owner->GetTraitHandler().RecalculateStats();
}

float Inventory::GetCarriedWeight() const
{
    float total = 0.0f;
    for (const InventoryItem* item : m_items)
        total += item->GetTotalWeight();
    return total;
}

void Inventory::UpdateEncumbrance()
{
    const float capacity = m_owner ? m_owner->GetPackCapacity() : 0.0f;
    // A character without a capacity is never encumbered.
    if (!(capacity > 0.0f))
        return;
    if (GetCarriedWeight() >= capacity)
    {
        if (!m_encumbered)
        {
            PlayerMessages::ShowInformation(L"You are currently encumbered.", 2.0f);
            m_encumbered = true;
        }
    }
    else
    {
        m_encumbered = false;
    }
}

void Inventory::AddMoney(int32_t amount)
{
    if (GameEffectManager* effects = GameEffectManager::Find())
        effects->ShowMoney(m_owner ? m_owner->GetPosition() : Vector3(0.0f, 0.0f, 0.0f), amount);
    // Only gains count here: money goes down through direct writes (the store, scripts).
    const int64_t headroom = static_cast<int64_t>(MaxMoney) - m_money;
    const int64_t added = std::min<int64_t>(std::max<int64_t>(amount, 0), std::max<int64_t>(headroom, 0));
    const int64_t money = m_money + added;
    m_money = money <= 0 ? 0 : static_cast<int32_t>(money);
    m_changed = true;
    if (m_money >= MillionDollars)
    {
        GameplayEventChannel::RaiseInGame(GameplayEvent(GameplayEventType::Milestone, m_owner, Milestones::MillionDollars));
    }
}

int32_t Inventory::IndexOf(const InventoryItem* item) const
{
    if (!item)
        return -1;
    for (size_t i = 0; i < m_items.size(); ++i)
    {
        if (m_items[i] == item)
            return static_cast<int32_t>(i);
    }
    return -1;
}

InventoryItem* Inventory::ItemAtIndex(int32_t index) const
{
    if (index == -1)
        return nullptr;
    if (index < 0 || static_cast<size_t>(index) >= m_items.size())
    {
        LogError(L"Invalid inventory index for quick slot: %d", index);
        return nullptr;
    }
    return m_items[static_cast<size_t>(index)];
}

void Inventory::SetHandDirectly(InventoryItem*& hand, InventoryItem* item)
{
    if (hand && hand != item && hand->IsEquipped())
        hand->Unequip(m_owner);
    hand = item;
}

InventoryItem* Inventory::GetQuickSlot(int32_t index) const
{
    return index >= 0 && index < QuickSlotCount ? m_quickSlots[index] : nullptr;
}

InventoryItem* Inventory::GetEquippedAt(int32_t location) const
{
    auto found = m_equipment.find(location);
    return found == m_equipment.end() ? nullptr : found->second;
}
