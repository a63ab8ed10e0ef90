/*
 * Makes plain inventory items whose only fixed trait is the ingredient type.
 */
#include "Game/Items/CreateInfos/CraftItemCreateInfo.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/Items/InventoryItem.h"

InventoryItem* CraftItemCreateInfo::CreateItem()
{
    return ENGINE_NEW InventoryItem(GetName(), GetSetupInfo(), ItemType_Ingredient);
}
