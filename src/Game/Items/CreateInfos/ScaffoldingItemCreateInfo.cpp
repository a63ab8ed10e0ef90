/*
 * Makes ship scaffolding items from a placeable record; unlike PlaceObjectItemCreateInfo it reads
 * no configuration path.
 */
#include "Game/Items/CreateInfos/ScaffoldingItemCreateInfo.h"

#include "Core/Assert.h"
#include "Game/Items/EquipColours.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Items/Building/PlaceShipScaffoldingItem.h"
#include "Lua/ScriptTableAccessor.h"

ScaffoldingItemCreateInfo::ScaffoldingItemCreateInfo(ScriptTableAccessor& entry) : ItemCreateInfo(entry)
{
    ScriptTableAccessor placeableTable;
    // The test stops at a value that is not a table, so LoadFromLua runs only with a table in
    // hand, and gets EquipColourFromName to turn colour names into types.
    if (!entry.IsTable("placeableSetupInfo") || !entry.GetTable("placeableSetupInfo", placeableTable))
        LogError(L"Could not get placeableSetupInfo for: %s", GetName());
    else
        m_placeableInfo.LoadFromLua(GetName(), placeableTable, &EquipColourFromName);
}

InventoryItem* ScaffoldingItemCreateInfo::CreateItem()
{
    return ENGINE_NEW PlaceShipScaffoldingItem(GetName(), GetSetupInfo(), m_placeableInfo);
}
