#include "Game/Items/ItemFactory.h"

#include "Core/Assert.h"
#include "Core/WideFormat.h"
#include "Game/Items/ItemCreateInfo.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

ItemCreateInfo::ItemCreateInfo(ScriptTableAccessor& entry)
{
    m_name = entry.GetWString("name", std::wstring(), true);
}

ItemFactory::ItemFactory() : ItemFactory(L"../Data/Objects/Crafting/CraftingItems.lua")
{
}

ItemFactory::ItemFactory(const std::wstring& catalogueFile) : m_catalogueFile(catalogueFile)
{
    Load();
}

ItemFactory::~ItemFactory()
{
    for (auto& entry : m_createInfos)
        delete entry.second;
    m_createInfos.clear();
}

void ItemFactory::Load()
{
    // The item type names are registered by the item classes as they are built; a
    // catalogue entry of a type not registered is reported by the registry.
    BlueprintMap<ItemCreateInfo> itemTypes;

    ScriptSpace space;
    ScriptTableAccessor globals;
    globals.InitFromGlobals(space);
    if (!space.RunFile(m_catalogueFile))
        return;

    ScriptTableAccessor list;
    if (!globals.GetTable("ItemList", list))
        return;
    lua_State* state = space.GetState();
    lua_pushnil(state);
    while (list.Next())
    {
        if (!lua_istable(state, -1))
        {
            LogError(L"Error getting item create info");
            continue;
        }
        ItemCreateInfo* info = nullptr;
        {
            // A copy of the value for the accessor, which pops it when done.
            lua_pushvalue(state, -1);
            ScriptTableAccessor entry;
            entry.InitFromStack(-1, space);
            info = CreateFromBlueprint(itemTypes, entry);
        }
        if (!info)
            continue;
        if (m_createInfos.count(info->GetName()) != 0)
        {
            LogError(L"Duplicate Item detected:  %s", info->GetName());
            delete info;
            continue;
        }
        m_createInfos[info->GetName()] = info;
    }
}

InventoryItem* ItemFactory::CreateItem(const wchar_t* name, int count)
{
    (void)count;
    std::wstring key = name ? name : L"";
    auto found = m_createInfos.find(key);
    if (found == m_createInfos.end() || !found->second)
    {
        LogError(L"Create info for item doesn't exist:  %s", key);
        return nullptr;
    }
    // The stack count is set by the item classes once they exist.
    return found->second->CreateItem();
}
