#pragma once
// The catalogue entry of ship artillery (item type "PlaceArtilleryShipItem"):
//   { objectType = "PlaceArtilleryShipItem", name = "Cannon", inventorySetupInfo = {...},
//     frontConfigFile = "../Data/Objects/Placeable/CannonFront.lua",
//     backConfigFile = "../Data/Objects/Placeable/CannonBack.lua",
//     placeableSetupInfo = {...}, placeableWeaponSetupInfo = {...} }
// Its items are PlaceArtilleryShipItems of the two object files.

#include "Game/GameObject/Placeable/SharedPlaceableInfo.h"
#include "Game/Items/ItemCreateInfo.h"

#include <string>

class ArtilleryShipItemCreateInfo : public ItemCreateInfo
{
public:
    // Reads "frontConfigFile" and "backConfigFile" (required) and checks for the tables
    // "placeableSetupInfo" and "placeableWeaponSetupInfo" ("Could not get
    // placeableSetupInfo for: %s", "Could not get placeableWeaponSetupInfo for: %s").
    explicit ArtilleryShipItemCreateInfo(ScriptTableAccessor& entry);

    InventoryItem* CreateItem() override;

    // The record of "placeableSetupInfo" that the item's placeables take.
    const SharedPlaceableInfo& GetPlaceableInfo() const { return m_placeableInfo; }

    const std::wstring& GetFrontConfigFile() const { return m_frontConfigFile; }
    const std::wstring& GetBackConfigFile() const { return m_backConfigFile; }

private:
    std::wstring m_frontConfigFile;
    std::wstring m_backConfigFile;
    SharedPlaceableInfo m_placeableInfo;
};
