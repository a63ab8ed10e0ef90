/*
 * Reads a ship gun's catalogue entry and builds placement items from it. The constructor fills the
 * placeable and weapon records once; a missing table is logged and leaves that record at its
 * defaults. CreateItem then passes the same two records to each new item.
 */
#include "Game/Items/CreateInfos/ArtilleryShipItemCreateInfo.h"

#include "Core/Assert.h"
#include "Game/Items/EquipColours.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Items/Building/PlaceArtilleryShipItem.h"
#include "Lua/ScriptTableAccessor.h"

namespace
{
// A time between shots from the table, refused at or below 0.
float ReadTimeBetweenShots(ScriptTableAccessor& table, const char* key, float current)
{
    // The current value doubles as the default, so a missing key gives it back. With a current
    // value of 1, a key of 0.2 gives 0.2, while 0 or -3 is logged and gives 1. NaN fails the
    // comparison below and is refused too.
    const float value = table.GetFloat(key, current, true);
    if (value > 0.0f)
        return value;
    LogError(L"Time between shots must be above 0 for ArtillerySetupInfo: %f", value);
    return current;
}
} // namespace

// Each plain field passes its own value as the fallback, so a missing key leaves that field as it
// was.
void ArtillerySetupInfo::LoadFromLua(ScriptTableAccessor& table)
{
    ScriptTableAccessor grenade;
    if (table.IsTable("grenadeSetupInfo") && table.GetTable("grenadeSetupInfo", grenade))
        grenadeSetupInfo.Load(grenade);
    else
        LogError(L"Could not find grenadeSetupInfo for ArtillerySetupInfo");
    projectileFile = table.GetWString("projectileFile", projectileFile, true);
    minTimeBetweenShots = ReadTimeBetweenShots(table, "minTimeBetweenShots", minTimeBetweenShots);
    maxTimeBetweenShots = ReadTimeBetweenShots(table, "maxTimeBetweenShots", maxTimeBetweenShots);
    accuracyRads = table.GetFloat("accuracyRads", accuracyRads, true);
    maxProjectileSpeed = table.GetFloat("maxProjectileSpeed", maxProjectileSpeed, true);
    muzzleFlash = table.GetWString("muzzleFlash", muzzleFlash, true);
}

ArtilleryShipItemCreateInfo::ArtilleryShipItemCreateInfo(ScriptTableAccessor& entry) : ItemCreateInfo(entry)
{
    m_frontConfigFile = entry.GetWString("frontConfigFile", std::wstring(), true);
    m_backConfigFile = entry.GetWString("backConfigFile", std::wstring(), true);
    ScriptTableAccessor placeableTable;
    // The type test comes first, so GetTable is tried only on a key that holds a table. Either
    // failure is logged and construction goes on.
    if (!entry.IsTable("placeableSetupInfo") || !entry.GetTable("placeableSetupInfo", placeableTable))
        LogError(L"Could not get placeableSetupInfo for: %s", GetName());
    else
        m_placeableInfo.LoadFromLua(GetName(), placeableTable, &EquipColourFromName);
    ScriptTableAccessor weaponTable;
    if (!entry.IsTable("placeableWeaponSetupInfo") || !entry.GetTable("placeableWeaponSetupInfo", weaponTable))
        LogError(L"Could not get placeableWeaponSetupInfo for: %s", GetName());
    else
        m_weaponSetup.LoadFromLua(weaponTable);
}

InventoryItem* ArtilleryShipItemCreateInfo::CreateItem()
{
    return ENGINE_NEW PlaceArtilleryShipItem(GetName(), GetSetupInfo(), m_frontConfigFile, m_backConfigFile,
                                            m_placeableInfo, m_weaponSetup);
}
