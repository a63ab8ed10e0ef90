/*
 * Loads the dismantling tool's record from the same "buildingToolSetupInfo" key and type that the
 * repair tool uses, and applies it to each item made.
 */
#include "Game/Items/CreateInfos/DismantleItemCreateInfo.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Items/Building/DismantleItem.h"
#include "Lua/ScriptTableAccessor.h"

DismantleItemCreateInfo::DismantleItemCreateInfo(ScriptTableAccessor& entry) : ItemCreateInfo(entry)
{
    ScriptTableAccessor setup;
    if (entry.GetTable("buildingToolSetupInfo", setup))
        m_setup.Load(setup);
    else
        LogError(L"Could not get buildingToolSetupInfo for: %s", GetName());
}

InventoryItem* DismantleItemCreateInfo::CreateItem()
{
    DismantleItem* item = ENGINE_NEW DismantleItem(GetName(), GetSetupInfo());
    // Setup is a separate step after construction, so a null item is returned without it.
    if (item)
        item->ApplySetupInfo(m_setup);
    return item;
}
