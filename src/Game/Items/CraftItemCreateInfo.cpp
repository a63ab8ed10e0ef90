/*
 * Builds a plain InventoryItem from the entry's name and setup info.
 */
#include "Game/Items/CraftItemCreateInfo.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/Items/InventoryItem.h"

InventoryItem* CraftItemCreateInfo::CreateItem()
{
    return ENGINE_NEW InventoryItem(GetName(), GetSetupInfo());
}
