/*
 * Connects a gun's script values with its items: the record is loaded once at construction and
 * applied to items later.
 */
#include "Game/Items/CreateInfos/RangedWeaponCreateInfo.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Lua/ScriptTableAccessor.h"

RangedWeaponCreateInfo::RangedWeaponCreateInfo(ScriptTableAccessor& entry) : ConfiguredItemCreateInfo(entry)
{
    ScriptTableAccessor setup;
    if (entry.GetTable("rangedWeaponSetupInfo", setup))
        m_setup.Load(setup);
    else
        LogError(L"Could not get rangedWeaponSetupInfo for: %s", GetName());
}

InventoryItem* RangedWeaponCreateInfo::NewItem()
{
    return ENGINE_NEW RangedWeaponItem(GetName(), GetSetupInfo());
}

void RangedWeaponCreateInfo::ApplySetup(InventoryItem& item)
{
    // The item must be a RangedWeaponItem, as NewItem makes; the cast does not test for it.
    static_cast<RangedWeaponItem&>(item).ApplySetupInfo(m_setup);
}

InventoryItem* RangedWeaponCreateInfo::CopyItem(const InventoryItem& item)
{
    return CopyAs<RangedWeaponItem>(item);
}
