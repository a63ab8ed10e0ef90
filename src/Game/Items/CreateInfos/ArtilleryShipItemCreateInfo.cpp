#include "Game/Items/CreateInfos/ArtilleryShipItemCreateInfo.h"

#include "Core/Assert.h"
#include "Game/Items/EquipColours.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Items/Building/PlaceArtilleryShipItem.h"
#include "Lua/ScriptTableAccessor.h"

ArtilleryShipItemCreateInfo::ArtilleryShipItemCreateInfo(ScriptTableAccessor& entry) : ItemCreateInfo(entry)
{
    m_frontConfigFile = entry.GetWString("frontConfigFile", std::wstring(), true);
    m_backConfigFile = entry.GetWString("backConfigFile", std::wstring(), true);
    ScriptTableAccessor placeableTable;
    if (!entry.IsTable("placeableSetupInfo") || !entry.GetTable("placeableSetupInfo", placeableTable))
        LogError(L"Could not get placeableSetupInfo for: %s", GetName());
    else
        m_placeableInfo.LoadFromLua(GetName(), placeableTable, &EquipColourFromName);
    if (!entry.IsTable("placeableWeaponSetupInfo"))
        LogError(L"Could not get placeableWeaponSetupInfo for: %s", GetName());
}

InventoryItem* ArtilleryShipItemCreateInfo::CreateItem()
{
    return ENGINE_NEW PlaceArtilleryShipItem(GetName(), GetSetupInfo(), m_frontConfigFile, m_backConfigFile,
                                            m_placeableInfo);
}
