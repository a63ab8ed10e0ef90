#include "Game/UI/Inventory/Pockets.h"

#include "Game/GameObject/Character/Character.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/InventorySetupInfo.h"
#include "Game/UI/Inventory/UIInventoryItem.h"

#include <algorithm>

namespace
{
bool Carries(const Inventory* inventory, const InventoryItem* item)
{
    const Vector<InventoryItem*>& items = inventory->GetItems();
    return std::find(items.begin(), items.end(), item) != items.end();
}
} // namespace

Pockets::Pockets(ScriptTableAccessor& table) : UISelectionGrid(table) {}

Pockets::~Pockets() {}

void Pockets::OnContentPlaced(bool placed, UIElement* element, const IntVector2& cell)
{
    if (!placed)
        return;
    UIInventoryItem* icon = dynamic_cast<UIInventoryItem*>(element);
    if (!icon)
        return;
    InventoryItem* item = icon->GetItem();
    if (Inventory* inventory = FindInventory())
    {
        inventory->SetQuickSlot(cell.y, item);
        // An item the inventory did not carry yet may have been stacked into the one it
        // has (and deleted): the icon then stands for that stack.
        InventoryItem* slotted = inventory->GetQuickSlot(cell.y);
        if (item && slotted && slotted != item)
            icon->SetItem(slotted);
    }
    icon->LayoutCountBadge(GetCellSize());
}

bool Pockets::CanAcceptContent(UIElement* element)
{
    if (!element)
        return false;
    UIInventoryItem* icon = dynamic_cast<UIInventoryItem*>(element);
    if (!icon)
    {
        ASSERT(false, L"UIElement::GetWithType Could not convert element %s to specified type.", element->GetName());
        return false;
    }
    const InventoryItem* item = icon->GetItem();
    if (!item)
        return false;
    switch (item->GetItemType())
    {
    case ItemType_Weapon:
    case ItemType_Usable:
    case ItemType_Consumable:
    case ItemType_Radio: return true;
    default: return false;
    }
}

void Pockets::OnContentRemoved(bool removed, UIElement* element, const IntVector2& cell)
{
    if (!removed)
        return;
    Inventory* inventory = FindInventory();
    if (!inventory)
        return;
    // Only the slot's own item is taken out: a slot that another screen has filled since
    // keeps what it holds. The inventory is marked changed either way (clearing an index
    // outside the quick slots empties nothing but marks it).
    UIInventoryItem* icon = dynamic_cast<UIInventoryItem*>(element);
    const InventoryItem* item = icon ? icon->GetItem() : nullptr;
    const InventoryItem* slotted = inventory->GetQuickSlot(cell.y);
    const bool ownSlot = !item || !slotted || slotted == item;
    inventory->ClearQuickSlot(ownSlot ? cell.y : -1);
}

void Pockets::OnContentSwapped(UIElement* element, UIElement* displaced, const IntVector2& cell)
{
    if (!displaced)
        return;
    UIInventoryItem* droppedIcon = dynamic_cast<UIInventoryItem*>(element);
    UIInventoryItem* displacedIcon = dynamic_cast<UIInventoryItem*>(displaced);
    InventoryItem* dropped = droppedIcon ? droppedIcon->GetItem() : nullptr;
    InventoryItem* merged = displacedIcon ? displacedIcon->GetItem() : nullptr;
    if (!RemoveFromCell(cell))
        return;
    if (dropped && merged && dropped == merged)
    {
        // Two icons of one item: the dropped one stays, the other just goes.
        displacedIcon->ClearItem();
        DiscardElement(displacedIcon);
        return;
    }
    Inventory* inventory = FindInventory();
    if (dropped && merged && inventory && dropped->GetName() == merged->GetName() && Carries(inventory, merged))
    {
        const int64_t room = static_cast<int64_t>(merged->GetSetupInfo().maxStackAmount) - merged->GetCount();
        if (room >= dropped->GetCount())
        {
            dropped->SetCount(Inventory::AddCapped(dropped->GetCount(), merged->GetCount()));
            displacedIcon->ClearItem();
            inventory->RemoveItem(merged, true);
            DiscardElement(displacedIcon);
            return;
        }
    }
    DragDisplaced(displaced, cell);
}

Inventory* Pockets::FindInventory() const
{
    Character* character = FindCharacter();
    return character ? character->GetInventory() : nullptr;
}
