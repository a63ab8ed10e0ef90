/*
 * Supplies the steps that ConfiguredItemCreateInfo leaves open for grappling hooks: making one,
 * giving it the loaded record and copying one.
 */
#include "Game/Items/CreateInfos/GrapplingHookCreateInfo.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Lua/ScriptTableAccessor.h"

GrapplingHookCreateInfo::GrapplingHookCreateInfo(ScriptTableAccessor& entry) : ConfiguredItemCreateInfo(entry)
{
    ScriptTableAccessor setup;
    if (entry.GetTable("grapplingHookSetupInfo", setup))
        m_setup.Load(setup);
    else
        LogError(L"Could not get grapplingHookSetupInfo for: %s", GetName());
}

InventoryItem* GrapplingHookCreateInfo::NewItem()
{
    return ENGINE_NEW GrapplingHookItem(GetName(), GetSetupInfo());
}

void GrapplingHookCreateInfo::ApplySetup(InventoryItem& item)
{
    // static_cast checks nothing at run time, so the item must be a GrapplingHookItem, the type
    // NewItem makes.
    static_cast<GrapplingHookItem&>(item).ApplySetupInfo(m_setup);
}

InventoryItem* GrapplingHookCreateInfo::CopyItem(const InventoryItem& item)
{
    return CopyAs<GrapplingHookItem>(item);
}
