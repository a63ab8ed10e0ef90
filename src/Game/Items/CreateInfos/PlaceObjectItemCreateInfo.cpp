#include "Game/Items/CreateInfos/PlaceObjectItemCreateInfo.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Items/Building/PlaceSingleObjectItem.h"
#include "Lua/ScriptTableAccessor.h"

PlaceObjectItemCreateInfo::PlaceObjectItemCreateInfo(ScriptTableAccessor& entry) : ItemCreateInfo(entry)
{
    m_configFile = entry.GetWString("configFile", std::wstring(), true);
    if (!entry.IsTable("placeableSetupInfo"))
        LogError(L"Could not get placeableSetupInfo for: %s", GetName());
}

InventoryItem* PlaceObjectItemCreateInfo::CreateItem()
{
    return ENGINE_NEW PlaceSingleObjectItem(GetName(), GetSetupInfo(), m_configFile);
}
