#pragma once
// The item catalogue of a game world: one definition per item name, read from
// "../Data/Objects/Crafting/CraftingItems.lua" when the factory is built, a prototype item
// of each, the item collections the entries name, and new items made by name. The game
// world owns it and builds it with itself; it never changes afterwards.
//
//   ItemList = {
//       { objectType = "CraftItem", name = "Wood", itemCollection = "Logs, Fuel",
//         inventorySetupInfo = {...} },
//       { objectType = "ClothingItem", name = "Red Shirt", configFile = "...", ... },
//   }
//
// "objectType" is one of the 19 item type names; it selects the definition class, which
// reads the entry's own keys (see Game/Items/CreateInfos).

#include "Core/STL/STLTypes.h"

#include <string>

class InventoryItem;
class InventorySetupInfo;
class ItemCreateInfo;

class ItemFactory
{
public:
    // Loads the catalogue.
    ItemFactory();
    explicit ItemFactory(const std::wstring& catalogueFile);
    // Deletes every definition and every prototype.
    virtual ~ItemFactory();

    // The factory of the main game world (the played one); null without one.
    static ItemFactory* GetMain();

    // A new item of that name with that stack count, owned by the caller; null, and
    // logged ("Create info for item doesn't exist:  %s"), for a name the catalogue lacks.
    // Null without a report when the definition could not build an item.
    InventoryItem* CreateItem(const wchar_t* name, int count);
    // The definition's record (never changed after loading); null and "Create info for
    // item doesn't exist:  %s" for a name the catalogue lacks.
    const InventorySetupInfo* GetInventorySetupInfo(const wchar_t* name) const;
    // The prototype item of that name (count 1), owned by the factory: callers may look at
    // it (cast to the class they need) but neither change it nor keep it. Null and "Could
    // not find the item: '%s'" for a name without one.
    InventoryItem* GetItemPrototype(const wchar_t* name) const;
    // The names of the items whose entries named the collection, in loading order (an item
    // that names it twice is there twice); null when no entry named it.
    const Vector<std::wstring>* GetCollection(const std::wstring& collection) const;

    // Item names a save held that the catalogue lacks (an older data set's save): noted by
    // the save's readers, each once, and taken by the loader of the save, which tells the
    // player once what was left out.
    void NoteItemLeftOut(const std::wstring& name);
    Vector<std::wstring> TakeItemsLeftOut();

    const std::wstring& GetCatalogueFile() const { return m_catalogueFile; }
    const Map<std::wstring, ItemCreateInfo*>& GetCreateInfos() const { return m_createInfos; }
    const Map<std::wstring, Vector<std::wstring>>& GetCollections() const { return m_collections; }
    // The prototype of every item that could be built, by name (walked in name order).
    const Map<std::wstring, InventoryItem*>& GetPrototypes() const { return m_prototypes; }

    // The item collection names of an entry's "itemCollection" text: while a comma is
    // left, the text before the first one is a name, and the text up to and including it
    // goes with at most one blank after it; what is left after the last comma is the last
    // name ("Logs, Fuel" gives "Logs" and "Fuel"). Empty text gives none.
    static Vector<std::wstring> SplitCollections(const std::wstring& text);

private:
    ItemFactory(const ItemFactory&) = delete;
    ItemFactory& operator=(const ItemFactory&) = delete;

    void Load();
    void AddToCollection(const std::wstring& collection, const std::wstring& itemName);

    std::wstring m_catalogueFile;
    Map<std::wstring, ItemCreateInfo*> m_createInfos;
    Map<std::wstring, Vector<std::wstring>> m_collections;
    Map<std::wstring, InventoryItem*> m_prototypes;
    Vector<std::wstring> m_itemsLeftOut;
};
