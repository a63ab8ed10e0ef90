/*
 * Takes an element back out as soon as the grid has placed it: the cell is cleared, an item icon
 * is passed to DropIntoWorld, and the element is discarded whether or not its item could be thrown
 * away. DropIntoWorld makes its checks before it changes anything, so each early return leaves the
 * item with its holder.
 */
#include "Game/UI/Inventory/DropSlot.h"

#include "Core/Assert.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Pickups/Kinds/ItemPickupObject.h"
#include "Game/GameObject/Pickups/PickupType.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/InventorySetupInfo.h"
#include "Game/Items/ItemPickupFactory.h"
#include "Game/UI/GamePageHost.h"
#include "Game/UI/Inventory/UIInventoryItem.h"

DropSlot::DropSlot(ScriptTableAccessor& table) : UISelectionGrid(table) {}

DropSlot::~DropSlot() {}

void DropSlot::OnContentPlaced(bool placed, UIElement* element, const IntVector2& cell)
{
    if (!placed)
        return;
    // The cell must let go of the element before it is discarded below, or the grid would go on
    // pointing to it.
    ClearCell(element, cell);
    if (UIInventoryItem* icon = dynamic_cast<UIInventoryItem*>(element))
        DropIntoWorld(icon);
    DiscardElement(element);
}

void DropSlot::DropIntoWorld(UIInventoryItem* icon)
{
    InventoryItem* item = icon->GetItem();
    if (!item)
        return;
    GamePageHost* host = GamePageHost::Get();
    PlayerCharacter* player = host ? host->GetPlayerCharacter() : nullptr;
    GameWorld* world = host ? host->GetWorld() : nullptr;
    if (!player || !world)
        return;
    const int32_t pickupType = item->GetSetupInfo().pickupType;
    if (!GetPickupObjectFile(pickupType))
    {
        LogError(L"Invalid pickup type: %d", pickupType);
        return;
    }
    Character* holder = FindCharacter();
    Inventory* inventory = holder ? holder->GetInventory() : nullptr;
    // The bare hands are no item to throw away.
    if (inventory && (item == inventory->GetDefaultPrimaryItem() || item == inventory->GetDefaultSecondaryItem()))
        return;
    // The order matters: the icon and then the inventory give up the item before the pickup
    // receives it, so neither names an item that the factory may delete.
    icon->ClearItem();
    if (inventory)
        inventory->RemoveItem(item, false);
    // The pickup owns the item from here on (the factory deletes it should the pickup not
    // come to be after all).
    if (ItemPickupObject* pickup =
            ItemPickupFactory::CreateItemPickup(world, item, Vector3(0.0f, 0.0f, 0.0f), player->GetPosition()))
        pickup->SetDroppedByPlayer();
}
