/*
 * Creates radios from just the entry's name and setup info.
 */
#include "Game/Items/CreateInfos/RadioItemCreateInfo.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/Items/Radio/RadioItem.h"

InventoryItem* RadioItemCreateInfo::CreateItem()
{
    return ENGINE_NEW RadioItem(GetName(), GetSetupInfo());
}
