#pragma once
// The usual placement item: one placeable object, made from the object file of its
// catalogue entry ("PlaceObjectItem" in the catalogue).
//
//   { objectType = "PlaceObjectItem", name = "Lantern", inventorySetupInfo = {...},
//     configFile = "../Data/Objects/Placeable/Lantern.lua", placeableSetupInfo = {...} }
//
// The propulsion and grinder placement items ("PlacePropulsionObjectItem",
// "PlaceGrinderObjectItem") are items of this class too until the ship components they set
// up exist; their create infos keep the components' values. The engine's item is a
// PlaceSetupInfoItem.

#include "Game/Items/Building/PlaceObjectItem.h"

class PlaceSingleObjectItem : public PlaceObjectItem
{
public:
    PlaceSingleObjectItem(const std::wstring& name, const InventorySetupInfo& setupInfo,
                          const std::wstring& objectFile);
    PlaceSingleObjectItem(const PlaceSingleObjectItem& other) = default;
    ~PlaceSingleObjectItem() override {}
};
