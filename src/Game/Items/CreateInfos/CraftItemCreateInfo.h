#pragma once
// The definition of a plain item (crafting ingredients and the like): "CraftItem" in the
// catalogue. Its items are plain InventoryItems of the ingredient type.

#include "Game/Items/ItemCreateInfo.h"

class CraftItemCreateInfo : public ItemCreateInfo
{
public:
    explicit CraftItemCreateInfo(ScriptTableAccessor& entry) : ItemCreateInfo(entry) {}
    ~CraftItemCreateInfo() override {}

    InventoryItem* CreateItem() override;
};
