#pragma once
// The item catalogue of a game world: one definition per item name, read from
// "../Data/Objects/Crafting/CraftingItems.lua" when the factory is built, and new items
// made by name. The game world owns it and builds it with itself.
//
// So far the factory knows the plain item type ("CraftItem"), worn items ("ClothingItem")
// and items that place an object ("PlaceObjectItem"); the other item kinds, and with them
// their type names, the prototypes and the collections, come with the items.

#include "Core/STL/STLTypes.h"
#include "Lua/BlueprintMap.h"

#include <string>

class InventoryItem;
class ItemCreateInfo;

class ItemFactory
{
public:
    // Loads the catalogue.
    ItemFactory();
    explicit ItemFactory(const std::wstring& catalogueFile);
    virtual ~ItemFactory();

    // A new item of that name with that stack count, owned by the caller; null, and
    // logged ("Create info for item doesn't exist:  %s"), for a name the catalogue lacks.
    InventoryItem* CreateItem(const wchar_t* name, int count);

    const std::wstring& GetCatalogueFile() const { return m_catalogueFile; }
    const Map<std::wstring, ItemCreateInfo*>& GetCreateInfos() const { return m_createInfos; }

private:
    ItemFactory(const ItemFactory&) = delete;
    ItemFactory& operator=(const ItemFactory&) = delete;

    void Load();

    std::wstring m_catalogueFile;
    Map<std::wstring, ItemCreateInfo*> m_createInfos;
};
