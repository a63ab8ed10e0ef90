/*
 * Reads what every catalogue definition shares: the item's name and its setup record.
 */
#include "Game/Items/ItemCreateInfo.h"

#include "Core/Assert.h"
#include "Lua/ScriptTableAccessor.h"

ItemCreateInfo::ItemCreateInfo(ScriptTableAccessor& entry)
{
    m_name = entry.GetWString("name", std::wstring(), true);
    // Set beforehand so that the record carries the name even without a table; otherwise the
    // assignment below replaces the whole record.
    m_setupInfo.name = m_name;
    ScriptTableAccessor setup;
    if (entry.GetTable("inventorySetupInfo", setup))
        m_setupInfo = InventorySetupInfo(setup, m_name);
    else
        LogError(L"Could not get inventorySetupInfo for: %s", m_name);
}
