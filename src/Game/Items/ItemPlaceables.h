#pragma once
// The world's placeables made by item name: the place-object items of the world's item
// catalogue make them, and the generation's placement puts them onto grids. It keeps no
// state; every item catalogue registers it with the world when it is made.

#include "Game/World/PlaceableItems.h"

class ItemPlaceables : public PlaceableItems
{
public:
    // Registers the one implementation.
    static void Register();

    // PlaceObjectItem::CreatePlaceableOfItem.
    PlaceableObject* CreatePlaceableOfItem(GameWorld* world, const std::wstring& itemName, bool rightFacing) override;
    // The generation's PlaceObjectAtCell.
    int32_t PlaceObjectAtCell(GameWorld* world, BlockGridObject* grid, const std::wstring& itemName,
                              const IntVector2& cell, const Vector2& normal) override;
};
