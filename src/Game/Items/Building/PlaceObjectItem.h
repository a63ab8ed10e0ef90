#pragma once
// The base of the items that put a placeable object onto a block grid (furniture, doors,
// ship parts, artillery). World generation and area files also use it to make a placeable
// by item name, so that the placeable carries the item's name.
//
// So far the item makes its placeable; holding it, its preview and placing it by hand
// come with the placement items' behaviour.

#include "Game/Items/UsableItem.h"

#include <string>

class GameWorld;
class PlaceableObject;

class PlaceObjectItem : public UsableItem
{
public:
    ~PlaceObjectItem() override {}

    // The item's placeable: its object file made through the world at the origin with
    // rotation 0 and a new id, named after the item. Not added to the world. Null when
    // the file gives nothing ("Could not create object:  %s") or no placeable ("Could
    // convert object to specified type:  %s"; the object is discarded). The facing flag
    // is not used by this item.
    virtual PlaceableObject* CreatePlaceable(GameWorld* world, bool rightFacing);

    const std::wstring& GetObjectFile() const { return m_objectFile; }

    // The placeable of the item of that name from the world's item factory (the item is
    // made and deleted again). Null when the item is unknown (reported by the factory), is
    // not a place-object item ("Object '%s' cannot be placed through a PlaceObjectItem.")
    // or makes no placeable.
    static PlaceableObject* CreatePlaceableOfItem(GameWorld* world, const std::wstring& itemName, bool rightFacing);
    // The item of that name from the world's item factory, for the caller to delete. Null
    // when there is no factory, the item is unknown or is not a place-object item (reported
    // as above).
    static PlaceObjectItem* CreateItemOfName(GameWorld* world, const std::wstring& itemName);

protected:
    // A usable item listed under the building filter.
    PlaceObjectItem(const std::wstring& name, const InventorySetupInfo& setupInfo, const std::wstring& objectFile);
    PlaceObjectItem(const PlaceObjectItem& other) = default;

    // The placeable of an object file, as CreatePlaceable makes it.
    PlaceableObject* CreatePlaceableFromFile(GameWorld* world, const std::wstring& objectFile) const;

private:
    PlaceObjectItem& operator=(const PlaceObjectItem&) = delete;

    std::wstring m_objectFile;
};
