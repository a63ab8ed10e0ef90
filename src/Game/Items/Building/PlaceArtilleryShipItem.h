#pragma once
// The placement item of ship artillery: "PlaceArtilleryShipItem" in the catalogue. The gun
// comes in two forms, one facing each way, each from its own object file.
//
//   { objectType = "PlaceArtilleryShipItem", name = "Cannon", inventorySetupInfo = {...},
//     frontConfigFile = "../Data/Objects/Placeable/CannonFront.lua",
//     backConfigFile = "../Data/Objects/Placeable/CannonBack.lua",
//     placeableSetupInfo = {...}, placeableWeaponSetupInfo = {...} }

#include "Game/Items/Building/PlaceSingleObjectItem.h"

#include <string>

class PlaceArtilleryShipItem : public PlaceSingleObjectItem
{
public:
    PlaceArtilleryShipItem(const std::wstring& name, const InventorySetupInfo& setupInfo,
                           const std::wstring& frontConfigFile, const std::wstring& backConfigFile);
    PlaceArtilleryShipItem(const PlaceArtilleryShipItem& other) = default;
    ~PlaceArtilleryShipItem() override {}

    // The back form when facing right, else the front form, made and named as any
    // placement item's placeable.
    PlaceableObject* CreatePlaceable(GameWorld* world, bool rightFacing) override;

    const std::wstring& GetFrontConfigFile() const { return m_frontConfigFile; }
    const std::wstring& GetBackConfigFile() const { return m_backConfigFile; }

private:
    std::wstring m_frontConfigFile;
    std::wstring m_backConfigFile;
};
