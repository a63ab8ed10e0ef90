#include "Game/Items/ItemFactory.h"

#include "Core/Assert.h"
#include "Core/WideFormat.h"
#include "Game/Items/ClothingItemCreateInfo.h"
#include "Game/Items/CraftItemCreateInfo.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/ItemCreateInfo.h"
#include "Game/Items/PlaceObjectItemCreateInfo.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

ItemCreateInfo::ItemCreateInfo(ScriptTableAccessor& entry)
{
    m_name = entry.GetWString("name", std::wstring(), true);
    m_setupInfo.name = m_name;
    ScriptTableAccessor setup;
    if (entry.GetTable("inventorySetupInfo", setup))
        m_setupInfo = InventorySetupInfo(setup, m_name);
    else
        LogError(L"Could not get inventorySetupInfo for: %s", m_name);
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
    // The item type names of the item kinds that exist; a catalogue entry of a type not
    // registered is reported by the registry.
    BlueprintMap<ItemCreateInfo> itemTypes;
    RegisterBlueprint(itemTypes, "CraftItem", &CreateBlueprint<ItemCreateInfo, CraftItemCreateInfo>);
    RegisterBlueprint(itemTypes, "ClothingItem", &CreateBlueprint<ItemCreateInfo, ClothingItemCreateInfo>);
    RegisterBlueprint(itemTypes, "PlaceObjectItem", &CreateBlueprint<ItemCreateInfo, PlaceObjectItemCreateInfo>);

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
    std::wstring key = name ? name : L"";
    auto found = m_createInfos.find(key);
    if (found == m_createInfos.end() || !found->second)
    {
        LogError(L"Create info for item doesn't exist:  %s", key);
        return nullptr;
    }
    InventoryItem* item = found->second->CreateItem();
    if (item)
        item->SetCount(count);
    return item;
}
