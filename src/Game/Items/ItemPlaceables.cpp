/*
 * Passes requests for placeables by item name on to PlaceObjectItem and the generation code,
 * through one shared object.
 */
#include "Game/Items/ItemPlaceables.h"

#include "Game/Generation/GenerationUtilities.h"
#include "Game/Items/PlaceObjectItem.h"

void ItemPlaceables::Register()
{
    // Built on the first call and kept until the program ends, so the registered pointer stays
    // valid and repeated calls register the same object.
    static ItemPlaceables placeables;
    PlaceableItems::Register(&placeables);
}

PlaceableObject* ItemPlaceables::CreatePlaceableOfItem(GameWorld* world, const std::wstring& itemName,
                                                       bool rightFacing)
{
    return PlaceObjectItem::CreatePlaceableOfItem(world, itemName, rightFacing);
}

int32_t ItemPlaceables::PlaceObjectAtCell(GameWorld* world, BlockGridObject* grid, const std::wstring& itemName,
                                          const IntVector2& cell, const Vector2& normal)
{
    // Without the :: this method would call itself.
    return ::PlaceObjectAtCell(world, grid, itemName, cell, normal);
}
