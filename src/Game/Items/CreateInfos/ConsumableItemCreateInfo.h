#pragma once
// The catalogue entry of food, drink or a potion (item type "ConsumableItem"):
//   { objectType = "ConsumableItem", name = "Apple", inventorySetupInfo = {...},
//     consumableItemSetupInfo = { healthRestoreAmount = 20, isFood = true, ... } }
// Its items are ConsumableItems with a copy of the record.

#include "Game/Items/Consumables/ConsumableItem.h"
#include "Game/Items/ItemCreateInfo.h"

class ConsumableItemCreateInfo : public ItemCreateInfo
{
public:
    // Reads "consumableItemSetupInfo" ("Could not get consumableItemSetupInfo for: %s"
    // without it: the record keeps its defaults).
    explicit ConsumableItemCreateInfo(ScriptTableAccessor& entry);

    InventoryItem* CreateItem() override;

    const ConsumableItemSetupInfo& GetConsumableSetup() const { return m_consumable; }

private:
    ConsumableItemSetupInfo m_consumable;
};
