#include "Game/Items/Weapons/GrenadeWeaponItem.h"

#include "Core/Math/MathUtils.h"
#include "Lua/ScriptTableAccessor.h"

void GrenadeWeaponSetupInfo::Load(ScriptTableAccessor& table)
{
    timeBetweenThrows = table.GetFloat("timeBetweenThrows", timeBetweenThrows, true);
    projectilesPerThrow = table.GetInt("projectilesPerThrow", projectilesPerThrow, true);
    // The reader is shown the stored value in degrees.
    spreadAngle = table.GetFloat("spreadAngle", spreadAngle * 180.0f / Pi, true) * Pi / 180.0f;
    maxThrowSpeed = table.GetFloat("maxThrowSpeed", maxThrowSpeed, true);
    rotationsPerSecond = table.GetFloat("rotationsPerSecond", rotationsPerSecond, true);
    alwaysThrowAtMaxSpeed = table.GetBool("alwaysThrowAtMaxSpeed", alwaysThrowAtMaxSpeed, true);
}

GrenadeWeaponItem::GrenadeWeaponItem(const std::wstring& name, const InventorySetupInfo& setupInfo)
    : WeaponItem(name, setupInfo)
{
}
