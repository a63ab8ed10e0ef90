#pragma once
// Placeables made by the name of the item that places them, so that the placeable carries
// the item's name: area and ship files name their placeables so, and the teleport flower
// keeps its teleporter placed. The item catalogue belongs to the game's content, above the
// world; the content registers its implementation when an item catalogue is made, and
// until then nothing is made by item name.

#include "Core/Math/IntVector2.h"
#include "Core/Math/Vector2.h"

#include <cstdint>
#include <string>

class BlockGridObject;
class GameWorld;
class PlaceableObject;

class PlaceableItems
{
public:
    virtual ~PlaceableItems() = default;

    // The registered implementation, or null. Registering replaces the one before.
    static PlaceableItems* Get();
    static void Register(PlaceableItems* placeables);

    // The placeable of the item of that name, made through the world and not added to it;
    // null (reported) when the item is unknown, places nothing or makes no placeable.
    virtual PlaceableObject* CreatePlaceableOfItem(GameWorld* world, const std::wstring& itemName,
                                                   bool rightFacing) = 0;
    // The placeable of the item of that name put onto the grid at the cell, facing along
    // the normal, marked as generated. Its index in the grid's placeable list, or -1 when
    // it failed (nothing is left behind then).
    virtual int32_t PlaceObjectAtCell(GameWorld* world, BlockGridObject* grid, const std::wstring& itemName,
                                      const IntVector2& cell, const Vector2& normal) = 0;
};
