#pragma once
// The item that starts a new airship from a scaffolding block: "PlaceShipScaffoldingItem"
// in the catalogue.
//
//   { objectType = "PlaceShipScaffoldingItem", name = "Ship Scaffolding",
//     inventorySetupInfo = {...}, placeableSetupInfo = {...} }
//
// So far the item is a usable building item; its preview and starting a ship come with
// the placement items' behaviour.

#include "Game/Items/UsableItem.h"

class PlaceShipScaffoldingItem : public UsableItem
{
public:
    // A usable item listed under the building filter.
    PlaceShipScaffoldingItem(const std::wstring& name, const InventorySetupInfo& setupInfo);
    ~PlaceShipScaffoldingItem() override {}
};
