#include "Game/Items/Weapons/JackHammerItem.h"

#include "Core/Math/MathUtils.h"
#include "Lua/ScriptTableAccessor.h"

void JackHammerSetupInfo::Load(ScriptTableAccessor& table)
{
    timeBetweenAttacks = table.GetFloat("timeBetweenAttacks", timeBetweenAttacks, true);
    attackRange = table.GetFloat("attackRange", attackRange, true);
    // The reader is shown the stored value in degrees.
    recoilPerShot = table.GetFloat("recoilPerShotDegs", recoilPerShot * 180.0f / Pi, true) * Pi / 180.0f;
}

JackHammerItem::JackHammerItem(const std::wstring& name, const InventorySetupInfo& setupInfo)
    : WeaponItem(name, setupInfo)
{
}
