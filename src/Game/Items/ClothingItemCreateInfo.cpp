/*
 * Reads the configuration path and equip setup of a clothing entry once, then stamps both onto
 * each item that CreateItem builds.
 */
#include "Game/Items/ClothingItemCreateInfo.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Items/ClothingItem.h"
#include "Lua/ScriptTableAccessor.h"

ClothingItemCreateInfo::ClothingItemCreateInfo(ScriptTableAccessor& entry) : ItemCreateInfo(entry)
{
    m_configFile = entry.GetWString("configFile", std::wstring(), true);
    ScriptTableAccessor setup;
    if (entry.GetTable("equipSetupInfo", setup))
        m_equipSetup.Load(setup);
    else
        LogError(L"Could not get equipSetupInfo for: %s", GetName());
}

InventoryItem* ClothingItemCreateInfo::CreateItem()
{
    ClothingItem* item = ENGINE_NEW ClothingItem(GetName(), GetSetupInfo());
    if (!item)
        return nullptr;
    InventoryItem::LoadConfigFile(m_configFile, item);
    // The setup is written into the EquipInfo that the configuration file creates, so the file has
    // to run first. An item left without one is still returned, only without the entry's colours
    // and traits.
    if (item->GetEquipInfo())
        item->GetEquipInfo()->SetSetup(m_equipSetup);
    return item;
}
