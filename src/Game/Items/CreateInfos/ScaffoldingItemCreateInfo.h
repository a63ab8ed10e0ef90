#pragma once
// The catalogue entry of the ship scaffolding (item type "PlaceShipScaffoldingItem"):
//   { objectType = "PlaceShipScaffoldingItem", name = "Ship Scaffolding",
//     inventorySetupInfo = {...}, placeableSetupInfo = {...} }
// Its items are PlaceShipScaffoldingItems.

#include "Game/GameObject/Placeable/SharedPlaceableInfo.h"
#include "Game/Items/ItemCreateInfo.h"

class ScaffoldingItemCreateInfo : public ItemCreateInfo
{
public:
    // Checks for the table "placeableSetupInfo" ("Could not get placeableSetupInfo for: %s"
    // without it).
    explicit ScaffoldingItemCreateInfo(ScriptTableAccessor& entry);

    InventoryItem* CreateItem() override;

    // The record of "placeableSetupInfo" that the item's placeables take.
    const SharedPlaceableInfo& GetPlaceableInfo() const { return m_placeableInfo; }

private:
    SharedPlaceableInfo m_placeableInfo;
};
