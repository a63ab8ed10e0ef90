/*
 * Supplies the clothing steps that ConfiguredItemCreateInfo calls to build its first item and to
 * copy it for each request.
 */
#include "Game/Items/CreateInfos/ClothingItemCreateInfo.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Items/ClothingItem.h"
#include "Lua/ScriptTableAccessor.h"

ClothingItemCreateInfo::ClothingItemCreateInfo(ScriptTableAccessor& entry) : ConfiguredItemCreateInfo(entry)
{
    ScriptTableAccessor setup;
    if (entry.GetTable("equipSetupInfo", setup))
        m_equipSetup.Load(setup);
    else
        LogError(L"Could not get equipSetupInfo for: %s", GetName());
}

InventoryItem* ClothingItemCreateInfo::NewItem()
{
    return ENGINE_NEW ClothingItem(GetName(), GetSetupInfo());
}

void ClothingItemCreateInfo::ApplySetup(InventoryItem& item)
{
    // The base calls this after the configuration file has run, since the file is what gives the
    // item its EquipInfo.
    if (item.GetEquipInfo())
        item.GetEquipInfo()->SetSetup(m_equipSetup);
}

InventoryItem* ClothingItemCreateInfo::CopyItem(const InventoryItem& item)
{
    // CopyAs uses static_cast, so the item must really be a ClothingItem.
    return CopyAs<ClothingItem>(item);
}
