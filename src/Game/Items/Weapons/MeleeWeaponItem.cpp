#include "Game/Items/Weapons/MeleeWeaponItem.h"

#include "Lua/ScriptTableAccessor.h"

void MeleeWeaponSetupInfo::Load(ScriptTableAccessor& table)
{
    timeBetweenAttacks = table.GetFloat("timeBetweenAttacks", timeBetweenAttacks, true);
    attackRange = table.GetFloat("attackRange", attackRange, true);
}

MeleeWeaponItem::MeleeWeaponItem(const std::wstring& name, const InventorySetupInfo& setupInfo)
    : WeaponItem(name, setupInfo)
{
}
