/*
 * Reads the settings of a placeable item from its configuration entry and makes new items from
 * them, handing each the same name, setup info and config file.
 */
#include "Game/Items/PlaceObjectItemCreateInfo.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Items/PlaceObjectItem.h"
#include "Lua/ScriptTableAccessor.h"

PlaceObjectItemCreateInfo::PlaceObjectItemCreateInfo(ScriptTableAccessor& entry) : ItemCreateInfo(entry)
{
    m_configFile = entry.GetWString("configFile", std::wstring(), true);
    // The table is only checked for, not kept: when it is missing this is logged and construction
    // carries on.
    if (!entry.IsTable("placeableSetupInfo"))
        LogError(L"Could not get placeableSetupInfo for: %s", GetName());
}

InventoryItem* PlaceObjectItemCreateInfo::CreateItem()
{
    return ENGINE_NEW PlaceObjectItem(GetName(), GetSetupInfo(), m_configFile);
}
