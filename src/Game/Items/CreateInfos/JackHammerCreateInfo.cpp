/*
 * Ties the drill's setup record to JackHammerItem, the one type this entry makes, fills and
 * copies.
 */
#include "Game/Items/CreateInfos/JackHammerCreateInfo.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Lua/ScriptTableAccessor.h"

JackHammerCreateInfo::JackHammerCreateInfo(ScriptTableAccessor& entry) : ConfiguredItemCreateInfo(entry)
{
    ScriptTableAccessor setup;
    // The key is the one melee weapon entries use, but here a JackHammerSetupInfo reads the table.
    if (entry.GetTable("meleeWeaponSetupInfo", setup))
        m_setup.Load(setup);
    else
        LogError(L"Could not get meleeWeaponSetupInfo for: %s", GetName());
}

InventoryItem* JackHammerCreateInfo::NewItem()
{
    return ENGINE_NEW JackHammerItem(GetName(), GetSetupInfo());
}

void JackHammerCreateInfo::ApplySetup(InventoryItem& item)
{
    // Needs an item made as a JackHammerItem, since the cast is unchecked.
    static_cast<JackHammerItem&>(item).ApplySetupInfo(m_setup);
}

InventoryItem* JackHammerCreateInfo::CopyItem(const InventoryItem& item)
{
    return CopyAs<JackHammerItem>(item);
}
