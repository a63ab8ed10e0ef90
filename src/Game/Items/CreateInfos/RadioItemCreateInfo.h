#pragma once
// The catalogue entry of the radio (item type "Radio"):
//   { objectType = "Radio", name = "Radio", inventorySetupInfo = {...} }
// Its items are RadioItems.

#include "Game/Items/ItemCreateInfo.h"

class RadioItemCreateInfo : public ItemCreateInfo
{
public:
    explicit RadioItemCreateInfo(ScriptTableAccessor& entry) : ItemCreateInfo(entry) {}
    ~RadioItemCreateInfo() override {}

    InventoryItem* CreateItem() override;
};
