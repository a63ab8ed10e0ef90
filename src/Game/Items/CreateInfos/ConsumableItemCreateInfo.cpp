/*
 * Loads a consumable's record once from the catalogue and passes it to each item made. An entry
 * without the table is logged but still yields items, with the default record.
 */
#include "Game/Items/CreateInfos/ConsumableItemCreateInfo.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Lua/ScriptTableAccessor.h"

ConsumableItemCreateInfo::ConsumableItemCreateInfo(ScriptTableAccessor& entry) : ItemCreateInfo(entry)
{
    ScriptTableAccessor setup;
    if (entry.GetTable("consumableItemSetupInfo", setup))
        m_consumable.Load(setup);
    else
        LogError(L"Could not get consumableItemSetupInfo for: %s", GetName());
}

InventoryItem* ConsumableItemCreateInfo::CreateItem()
{
    return ENGINE_NEW ConsumableItem(GetName(), GetSetupInfo(), m_consumable);
}
