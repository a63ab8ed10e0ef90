/*
 * Builds one item from its configuration file on the first request, keeps it as a private original
 * and hands out copies.
 */
#include "Game/Items/CreateInfos/ConfiguredItemCreateInfo.h"

#include "Game/Items/InventoryItem.h"
#include "Lua/ScriptTableAccessor.h"

ConfiguredItemCreateInfo::ConfiguredItemCreateInfo(ScriptTableAccessor& entry) : ItemCreateInfo(entry)
{
    m_configFile = entry.GetWString("configFile", std::wstring(), true);
}

ConfiguredItemCreateInfo::~ConfiguredItemCreateInfo()
{
    delete m_configured;
    m_configured = nullptr;
}

InventoryItem* ConfiguredItemCreateInfo::CreateItem()
{
    if (!m_configured)
    {
        // A failed build is not remembered, so the next call tries again.
        m_configured = BuildConfiguredItem();
        if (!m_configured)
            return nullptr;
    }
    return CopyItem(*m_configured);
}

InventoryItem* ConfiguredItemCreateInfo::BuildConfiguredItem()
{
    InventoryItem* item = NewItem();
    if (!item)
        return nullptr;
    InventoryItem::LoadConfigFile(m_configFile, item);
    // Comes after the file so that the catalogue's record is applied over the file's values.
    ApplySetup(*item);
    return item;
}
