/*
 * Loads the throwing values of an entry and gives them to GrenadeWeaponItems, the item class
 * behind this entry.
 */
#include "Game/Items/CreateInfos/ThrowableWeaponCreateInfo.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Lua/ScriptTableAccessor.h"

ThrowableWeaponCreateInfo::ThrowableWeaponCreateInfo(ScriptTableAccessor& entry) : ConfiguredItemCreateInfo(entry)
{
    ScriptTableAccessor setup;
    if (entry.GetTable("throwableItemSetupInfo", setup))
        m_setup.Load(setup);
    else
        LogError(L"Could not get throwableItemSetupInfo for: %s", GetName());
}

InventoryItem* ThrowableWeaponCreateInfo::NewItem()
{
    return ENGINE_NEW GrenadeWeaponItem(GetName(), GetSetupInfo());
}

void ThrowableWeaponCreateInfo::ApplySetup(InventoryItem& item)
{
    // The unchecked cast relies on NewItem making a GrenadeWeaponItem; change the class in
    // NewItem, here and in CopyItem together.
    static_cast<GrenadeWeaponItem&>(item).ApplySetupInfo(m_setup);
}

InventoryItem* ThrowableWeaponCreateInfo::CopyItem(const InventoryItem& item)
{
    return CopyAs<GrenadeWeaponItem>(item);
}
