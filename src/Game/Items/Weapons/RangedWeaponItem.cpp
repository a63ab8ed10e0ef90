#include "Game/Items/Weapons/RangedWeaponItem.h"

#include "Core/Math/MathUtils.h"
#include "Lua/ScriptTableAccessor.h"

namespace
{
// An angle given in degrees, stored in radians; the reader is shown the stored value in
// degrees.
float ReadDegrees(ScriptTableAccessor& table, const char* key, float radians)
{
    return table.GetFloat(key, radians * 180.0f / Pi, true) * Pi / 180.0f;
}
} // namespace

void RangedWeaponSetupInfo::Load(ScriptTableAccessor& table)
{
    accuracy = table.GetFloat("accuracyRads", accuracy, true);
    timeBetweenShots = table.GetFloat("timeBetweenShots", timeBetweenShots, true);
    timeBetweenBursts = table.GetFloat("timeBetweenBursts", timeBetweenBursts, true);
    shotsPerBurst = table.GetInt("shotsPerBurst", shotsPerBurst, true);
    projectileSpeed = table.GetFloat("projectileSpeed", projectileSpeed, true);
    projectileSpeedVariance = table.GetFloat("projectileSpeedVariance", projectileSpeedVariance, true);
    recoilPerShot = ReadDegrees(table, "recoilPerShotDegs", recoilPerShot);
    kickBackPerShot = table.GetFloat("kickBackPerShot", kickBackPerShot, true);
    rangeOfMovement = ReadDegrees(table, "rangeOfMovementDegs", rangeOfMovement);
    useOnlyOneAmmoPerBurst = table.GetBool("useOnlyOneAmmoPerBurst", useOnlyOneAmmoPerBurst, true);
    ammoItem = table.GetWString("ammoItem", ammoItem, false);
    projectileFile = table.GetString("projectileFile", projectileFile, true);
    muzzleFlash = table.GetWString("muzzleFlash", muzzleFlash, true);
}

RangedWeaponItem::RangedWeaponItem(const std::wstring& name, const InventorySetupInfo& setupInfo)
    : WeaponItem(name, setupInfo)
{
}
