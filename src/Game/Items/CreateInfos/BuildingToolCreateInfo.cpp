/*
 * Loads the repair tool's record once and applies it to each RepairItem it makes.
 */
#include "Game/Items/CreateInfos/BuildingToolCreateInfo.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Lua/ScriptTableAccessor.h"

BuildingToolCreateInfo::BuildingToolCreateInfo(ScriptTableAccessor& entry) : ItemCreateInfo(entry)
{
    ScriptTableAccessor setup;
    if (entry.GetTable("buildingToolSetupInfo", setup))
        m_setup.Load(setup);
    else
        LogError(L"Could not get buildingToolSetupInfo for: %s", GetName());
}

InventoryItem* BuildingToolCreateInfo::CreateItem()
{
    RepairItem* item = ENGINE_NEW RepairItem(GetName(), GetSetupInfo());
    // The record is handed over after construction, so a null item must skip this step; the caller
    // then receives the null.
    if (item)
        item->ApplySetupInfo(m_setup);
    return item;
}
