/*
 * Builds hand weapons from a script entry: the constructor fills one record, which ApplySetup
 * gives to the item it is called with.
 */
#include "Game/Items/CreateInfos/MeleeWeaponCreateInfo.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Lua/ScriptTableAccessor.h"

MeleeWeaponCreateInfo::MeleeWeaponCreateInfo(ScriptTableAccessor& entry) : ConfiguredItemCreateInfo(entry)
{
    ScriptTableAccessor setup;
    if (entry.GetTable("meleeWeaponSetupInfo", setup))
        m_setup.Load(setup);
    else
        LogError(L"Could not get meleeWeaponSetupInfo for: %s", GetName());
}

InventoryItem* MeleeWeaponCreateInfo::NewItem()
{
    return ENGINE_NEW MeleeWeaponItem(GetName(), GetSetupInfo());
}

void MeleeWeaponCreateInfo::ApplySetup(InventoryItem& item)
{
    // The cast is unchecked, so the item must be a MeleeWeaponItem, as NewItem makes; another type
    // is undefined behaviour.
    static_cast<MeleeWeaponItem&>(item).ApplySetupInfo(m_setup);
}

InventoryItem* MeleeWeaponCreateInfo::CopyItem(const InventoryItem& item)
{
    return CopyAs<MeleeWeaponItem>(item);
}
