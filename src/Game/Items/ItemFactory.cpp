/*
 * Builds the item catalogue from a Lua file, then serves new items, setup records, prototypes and
 * collections by name. Construction runs Load, which turns each usable entry of ItemList into a
 * definition, files its collections and makes a prototype through the same CreateItem that callers
 * use later. Definitions and prototypes are raw pointers in two maps keyed by item name, and the
 * factory deletes both, while items returned by CreateItem belong to the caller. A separate list
 * gathers the names given to NoteItemLeftOut until TakeItemsLeftOut empties it.
 */
#include "Game/Items/ItemFactory.h"

#include <algorithm>

#include "Core/Assert.h"
#include "Core/WideFormat.h"
#include "Game/Items/CreateInfos/ArtilleryShipItemCreateInfo.h"
#include "Game/Items/CreateInfos/BlockItemCreateInfo.h"
#include "Game/Items/CreateInfos/BuildingToolCreateInfo.h"
#include "Game/Items/CreateInfos/ClothingItemCreateInfo.h"
#include "Game/Items/CreateInfos/ConsumableItemCreateInfo.h"
#include "Game/Items/CreateInfos/CraftItemCreateInfo.h"
#include "Game/Items/CreateInfos/DismantleItemCreateInfo.h"
#include "Game/Items/CreateInfos/EngineObjectItemCreateInfo.h"
#include "Game/Items/CreateInfos/GrapplingHookCreateInfo.h"
#include "Game/Items/CreateInfos/GrinderObjectItemCreateInfo.h"
#include "Game/Items/CreateInfos/JackHammerCreateInfo.h"
#include "Game/Items/CreateInfos/MeleeWeaponCreateInfo.h"
#include "Game/Items/CreateInfos/PlaceObjectItemCreateInfo.h"
#include "Game/Items/CreateInfos/PropulsionObjectItemCreateInfo.h"
#include "Game/Items/CreateInfos/RadioItemCreateInfo.h"
#include "Game/Items/CreateInfos/RangedWeaponCreateInfo.h"
#include "Game/Items/CreateInfos/RecipeItemCreateInfo.h"
#include "Game/Items/CreateInfos/ScaffoldingItemCreateInfo.h"
#include "Game/Items/CreateInfos/ThrowableWeaponCreateInfo.h"
#include "Game/Items/InventoryItem.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"
#include "Game/Items/ItemCreateInfo.h"
#include "Lua/BlueprintMap.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

namespace
{
// The item type names of the catalogue and the definitions they select.
void RegisterItemTypes(BlueprintMap<ItemCreateInfo>& types)
{
    // The text is matched against an entry's type name, so a new kind of item needs a line here;
    // without one its entries yield no definition and Load passes over them.
    RegisterBlueprint(types, "CraftItem", &CreateBlueprint<ItemCreateInfo, CraftItemCreateInfo>);
    RegisterBlueprint(types, "PlaceBlockItem", &CreateBlueprint<ItemCreateInfo, BlockItemCreateInfo>);
    RegisterBlueprint(types, "RangedWeapon", &CreateBlueprint<ItemCreateInfo, RangedWeaponCreateInfo>);
    RegisterBlueprint(types, "GrapplingHook", &CreateBlueprint<ItemCreateInfo, GrapplingHookCreateInfo>);
    RegisterBlueprint(types, "MeleeWeapon", &CreateBlueprint<ItemCreateInfo, MeleeWeaponCreateInfo>);
    RegisterBlueprint(types, "ThrowableWeapon", &CreateBlueprint<ItemCreateInfo, ThrowableWeaponCreateInfo>);
    RegisterBlueprint(types, "JackHammer", &CreateBlueprint<ItemCreateInfo, JackHammerCreateInfo>);
    RegisterBlueprint(types, "ClothingItem", &CreateBlueprint<ItemCreateInfo, ClothingItemCreateInfo>);
    RegisterBlueprint(types, "PlaceObjectItem", &CreateBlueprint<ItemCreateInfo, PlaceObjectItemCreateInfo>);
    RegisterBlueprint(types, "PlacePropulsionObjectItem",
                      &CreateBlueprint<ItemCreateInfo, PropulsionObjectItemCreateInfo>);
    RegisterBlueprint(types, "PlaceGrinderObjectItem", &CreateBlueprint<ItemCreateInfo, GrinderObjectItemCreateInfo>);
    RegisterBlueprint(types, "PlaceEngineObjectItem", &CreateBlueprint<ItemCreateInfo, EngineObjectItemCreateInfo>);
    RegisterBlueprint(types, "PlaceShipScaffoldingItem", &CreateBlueprint<ItemCreateInfo, ScaffoldingItemCreateInfo>);
    RegisterBlueprint(types, "PlaceArtilleryShipItem", &CreateBlueprint<ItemCreateInfo, ArtilleryShipItemCreateInfo>);
    RegisterBlueprint(types, "ConsumableItem", &CreateBlueprint<ItemCreateInfo, ConsumableItemCreateInfo>);
    RegisterBlueprint(types, "RecipeItem", &CreateBlueprint<ItemCreateInfo, RecipeItemCreateInfo>);
    RegisterBlueprint(types, "BuildingTool", &CreateBlueprint<ItemCreateInfo, BuildingToolCreateInfo>);
    RegisterBlueprint(types, "Radio", &CreateBlueprint<ItemCreateInfo, RadioItemCreateInfo>);
    RegisterBlueprint(types, "DismantleItem", &CreateBlueprint<ItemCreateInfo, DismantleItemCreateInfo>);
}
} // namespace

// The world is asked on each call and the result is not kept, so the answer follows a change of
// the main world.
ItemFactory* ItemFactory::GetMain()
{
    GameWorld* world = ActiveWorld::GetMain();
    return world ? world->GetItemFactory() : nullptr;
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
    // A duplicate definition was deleted in Load without entering the map, so each pointer here is
    // deleted once.
    for (auto& entry : m_createInfos)
        delete entry.second;
    m_createInfos.clear();
    for (auto& entry : m_prototypes)
        delete entry.second;
    m_prototypes.clear();
    m_collections.clear();
}

// The script space is a local of this call, so a definition has to copy what it needs from its
// entry while it is being constructed. A bad entry costs only itself: the loop goes on with the
// next one.
void ItemFactory::Load()
{
    // Only for this load: a catalogue entry of a type not registered is reported by the
    // registry and skipped.
    BlueprintMap<ItemCreateInfo> itemTypes;
    RegisterItemTypes(itemTypes);

    ScriptSpace space;
    ScriptTableAccessor globals;
    globals.InitFromGlobals(space);
    if (!globals.IsInitialized())
        LogError(L"Could not access environment");
    // A file that fails to run has been reported; whatever list it made is still read.
    space.RunFile(m_catalogueFile);

    ScriptTableAccessor list;
    // Without the list the catalogue stays empty, and later lookups by name give null.
    if (!globals.GetTable("ItemList", list))
        return;
    ScriptTableIterator step(list);
    while (step.Next())
    {
        // Declared outside the inner block because the definition is still needed after the
        // entry's accessor has gone out of scope.
        ItemCreateInfo* info = nullptr;
        {
            ScriptTableAccessor entry;
            if (!step.GetTable(entry))
            {
                LogError(L"Error getting item create info");
                continue;
            }
            info = CreateFromBlueprint(itemTypes, entry);
            if (!info)
                continue;
            // The collections are taken before the duplicate test: a duplicate's stay.
            const std::wstring collections = entry.GetWString("itemCollection", std::wstring(), false);
            for (const std::wstring& collection : SplitCollections(collections))
                AddToCollection(collection, info->GetName());
        }
        // The first entry of a name wins. The test has to come before the assignment below, which
        // would overwrite the pointer to the earlier definition and leak it.
        if (m_createInfos.count(info->GetName()) != 0)
        {
            LogError(L"Duplicate Item detected:  %s", info->GetName());
            delete info;
            continue;
        }
        // The definition must be in the map before CreateItem is called, since CreateItem finds it
        // there by name. If no prototype can be built the definition stays, so the name still has
        // a setup record but GetItemPrototype gives null for it.
        m_createInfos[info->GetName()] = info;
        InventoryItem* prototype = CreateItem(info->GetName().c_str(), 1);
        if (prototype)
            m_prototypes[info->GetName()] = prototype;
        else
            LogError(L"Could not create item for item list:  %s", info->GetName());
    }
}

// Works on a copy that is shortened from the front. For "Logs, Fuel" the comma is at 4, next
// becomes 5 and the blank there moves it to 6, so six characters are erased and "Fuel" is left as
// the last name. Two commas in a row, or one at the end, give an empty name.
Vector<std::wstring> ItemFactory::SplitCollections(const std::wstring& text)
{
    Vector<std::wstring> names;
    if (text.empty())
        return names;
    std::wstring rest = text;
    for (size_t comma = rest.find(L','); comma != std::wstring::npos; comma = rest.find(L','))
    {
        names.push_back(rest.substr(0, comma));
        size_t next = comma + 1;
        // With a comma at the very end next equals rest.size(), so the bound is tested before the
        // character is read.
        if (next < rest.size() && rest[next] == L' ')
            ++next;
        rest.erase(0, next);
    }
    names.push_back(rest);
    return names;
}

void ItemFactory::AddToCollection(const std::wstring& collection, const std::wstring& itemName)
{
    // The index operator makes the list when a collection is first named, which is why a
    // collection that is present has at least one item.
    m_collections[collection].push_back(itemName);
}

void ItemFactory::NoteItemLeftOut(const std::wstring& name)
{
    // A linear search keeps the names unique and in the order they were first noted.
    if (std::find(m_itemsLeftOut.begin(), m_itemsLeftOut.end(), name) == m_itemsLeftOut.end())
        m_itemsLeftOut.push_back(name);
}

Vector<std::wstring> ItemFactory::TakeItemsLeftOut()
{
    Vector<std::wstring> names;
    // The swap hands over the names and empties the member in one step, so a second call returns
    // only what was noted in between.
    names.swap(m_itemsLeftOut);
    return names;
}

InventoryItem* ItemFactory::CreateItem(const wchar_t* name, int count)
{
    // A null name is looked up as empty text, because a std::wstring must not be built from a null
    // pointer.
    std::wstring key = name ? name : L"";
    auto found = m_createInfos.find(key);
    if (found == m_createInfos.end() || !found->second)
    {
        LogError(L"Create info for item doesn't exist:  %s", key);
        return nullptr;
    }
    // The definition makes the item with count 1, and the requested count is then set as given,
    // without comparing it with the record's maxStackAmount.
    InventoryItem* item = found->second->CreateItem();
    if (item)
        item->SetCount(count);
    return item;
}

const InventorySetupInfo* ItemFactory::GetInventorySetupInfo(const wchar_t* name) const
{
    std::wstring key = name ? name : L"";
    auto found = m_createInfos.find(key);
    if (found == m_createInfos.end() || !found->second)
    {
        LogError(L"Create info for item doesn't exist:  %s", key);
        return nullptr;
    }
    // The pointer leads into the definition itself, so it is valid as long as the factory lives
    // and must not be deleted.
    return &found->second->GetSetupInfo();
}

InventoryItem* ItemFactory::GetItemPrototype(const wchar_t* name) const
{
    std::wstring key = name ? name : L"";
    auto found = m_prototypes.find(key);
    if (found == m_prototypes.end() || !found->second)
    {
        LogError(L"Could not find the item: '%s'", key);
        return nullptr;
    }
    return found->second;
}

// An unknown collection is not logged, unlike an unknown item name; the caller has to test for
// null.
const Vector<std::wstring>* ItemFactory::GetCollection(const std::wstring& collection) const
{
    auto found = m_collections.find(collection);
    return found == m_collections.end() ? nullptr : &found->second;
}
