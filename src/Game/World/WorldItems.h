#pragma once
// The items of a world: the factory that makes items by name, item pickups made from a
// name and a count (the drops of destroyed blocks, the pickups an area file lists), money
// pickups, and placeables made by the name of the item that places them, so that the
// placeable carries the item's name (area and ship files, the teleport flower). The
// items implement it and the flow registers it with the world; a world without one makes
// no items.

#include "Core/Math/Vector3.h"
#include "Core/STL/STLTypes.h"
#include "Core/Math/Vector4.h"

#include <cstdint>
#include <string>

class BlockGridObject;
class GameWorld;
class IntVector2;
class ItemFactory;
class PlaceableObject;
struct SharedPlaceableInfo;
class Vector2;

class WorldItems
{
public:
    virtual ~WorldItems() {}

    // The factory of the world's items; never null once registered.
    virtual ItemFactory* GetItemFactory() const = 0;
    // A pickup of count items of the name, at rest at the position, added to the world;
    // nothing when no item of the name can be made (the factory reports the name).
    virtual void MakeItemPickup(GameWorld* world, const std::wstring& name, int32_t count,
                                const Vector3& position) = 0;
    // A money pickup of the amount (negative amounts hold 0), at rest at the position,
    // added to the world.
    virtual void MakeMoneyPickup(GameWorld* world, int32_t amount, const Vector3& position) = 0;
    // The placeable of the item of that name, made through the world and not added to it;
    // null (reported) when the item is unknown, places nothing or makes no placeable.
    virtual PlaceableObject* CreatePlaceableOfItem(GameWorld* world, const std::wstring& itemName,
                                                   bool rightFacing) = 0;
    // The placeable of the item of that name put onto the grid at the cell, facing along
    // the normal, marked as generated. Its index in the grid's placeable list, or -1 when
    // it failed (nothing is left behind then).
    virtual int32_t PlaceObjectAtCell(GameWorld* world, BlockGridObject* grid, const std::wstring& itemName,
                                      const IntVector2& cell, const Vector2& normal) = 0;

    // What placeables ask of the item they were made from.
    enum PlaceableSetupLookup : int32_t
    {
        PlaceableSetupFound = 0,
        PlaceableSetupNoItem = 1,    // no item of that name
        PlaceableSetupWrongClass = 2 // the item places no object
    };
    // The placeable record of the item of that name ("ShipScaffolding" the scaffolding's).
    virtual PlaceableSetupLookup FindPlaceableSetup(const std::wstring& itemName, SharedPlaceableInfo& info) const
    {
        (void)itemName;
        (void)info;
        return PlaceableSetupNoItem;
    }
    // The name the player reads for the item of that name; false when there is no such item.
    virtual bool GetItemDisplayName(const std::wstring& itemName, std::wstring& displayName) const
    {
        (void)itemName;
        (void)displayName;
        return false;
    }
    // The item names a load left out because the catalogue no longer has them (a save of
    // an older data set), each once, into names (cleared first); the catalogue forgets them.
    virtual void TakeItemsLeftOut(Vector<std::wstring>& names)
    {
        names.clear();
    }
    // The RGBA value of an item colour (white for one the items do not know).
    virtual Vector4 GetEquipColour(int32_t colour) const
    {
        (void)colour;
        return Vector4(1.0f, 1.0f, 1.0f, 1.0f);
    }
};
