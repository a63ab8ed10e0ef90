#include "Game/Items/GrapplingHook/GrapplingHookItem.h"

#include "Lua/ScriptTableAccessor.h"

void GrapplingHookSetupInfo::Load(ScriptTableAccessor& table)
{
    latchRange = table.GetFloat("latchRange", latchRange, true);
    throwRange = table.GetFloat("throwRange", throwRange, true);
}

GrapplingHookItem::GrapplingHookItem(const std::wstring& name, const InventorySetupInfo& setupInfo)
    : WeaponItem(name, setupInfo)
{
}

void GrapplingHookItem::ApplySetupInfo(const GrapplingHookSetupInfo& setup)
{
    m_latchRange = setup.latchRange;
    m_throwRange = setup.throwRange;
}
