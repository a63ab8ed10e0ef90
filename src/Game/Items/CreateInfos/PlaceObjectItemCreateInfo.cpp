/*
 * Holds what a placed object needs, a configuration path and a placeable record, and hands both to
 * the items it creates.
 */
#include "Game/Items/CreateInfos/PlaceObjectItemCreateInfo.h"

#include "Core/Assert.h"
#include "Game/Items/EquipColours.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Items/Building/PlaceSingleObjectItem.h"
#include "Lua/ScriptTableAccessor.h"

PlaceObjectItemCreateInfo::PlaceObjectItemCreateInfo(ScriptTableAccessor& entry) : ItemCreateInfo(entry)
{
    m_configFile = entry.GetWString("configFile", std::wstring(), true);
    ScriptTableAccessor placeableTable;
    // GetTable is tried only once IsTable has confirmed the type; if either fails, the record
    // stays as constructed and the entry still exists.
    if (!entry.IsTable("placeableSetupInfo") || !entry.GetTable("placeableSetupInfo", placeableTable))
        LogError(L"Could not get placeableSetupInfo for: %s", GetName());
    else
        m_placeableInfo.LoadFromLua(GetName(), placeableTable, &EquipColourFromName);
}

InventoryItem* PlaceObjectItemCreateInfo::CreateItem()
{
    return ENGINE_NEW PlaceSingleObjectItem(GetName(), GetSetupInfo(), m_configFile, m_placeableInfo);
}
