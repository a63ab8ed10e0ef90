#include "Game/Items/CreateInfos/ScaffoldingItemCreateInfo.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Items/Building/PlaceShipScaffoldingItem.h"
#include "Lua/ScriptTableAccessor.h"

ScaffoldingItemCreateInfo::ScaffoldingItemCreateInfo(ScriptTableAccessor& entry) : ItemCreateInfo(entry)
{
    if (!entry.IsTable("placeableSetupInfo"))
        LogError(L"Could not get placeableSetupInfo for: %s", GetName());
}

InventoryItem* ScaffoldingItemCreateInfo::CreateItem()
{
    return ENGINE_NEW PlaceShipScaffoldingItem(GetName(), GetSetupInfo());
}
