#pragma once
// The placement item of ship artillery: "PlaceArtilleryShipItem" in the catalogue. The gun
// comes in two forms, one facing each way, each from its own object file.
//
//   { objectType = "PlaceArtilleryShipItem", name = "Cannon", inventorySetupInfo = {...},
//     frontConfigFile = "../Data/Objects/Placeable/CannonFront.lua",
//     backConfigFile = "../Data/Objects/Placeable/CannonBack.lua",
//     placeableSetupInfo = {...}, placeableWeaponSetupInfo = {...} }
//
// While held it keeps both forms in the world as candidates, hidden, and shows the one of
// the side the holder aims to: the back form when aiming right (or straight up or down),
// the front form when aiming left.

#include "Game/Items/Building/PlaceSingleObjectItem.h"
#include "Game/Items/CreateInfos/ArtilleryShipItemCreateInfo.h"

#include <string>

class ArtilleryShipComponent;

class PlaceArtilleryShipItem : public PlaceSingleObjectItem
{
public:
    PlaceArtilleryShipItem(const std::wstring& name, const InventorySetupInfo& setupInfo,
                           const std::wstring& frontConfigFile, const std::wstring& backConfigFile,
                           const SharedPlaceableInfo& placeableInfo,
                           const ArtillerySetupInfo& weaponSetup = ArtillerySetupInfo());
    // A copy held by nobody and without candidates.
    PlaceArtilleryShipItem(const PlaceArtilleryShipItem& other);
    // Candidates still in the world go with the item.
    ~PlaceArtilleryShipItem() override;

    // The back form when facing right, else the front form, made as any placement item's
    // placeable with the item's weapon record and hidden; a gun is kept as that side's candidate (not added to the
    // world). Null ("Could not create object:  %s" or "Could convert object to specified
    // type:  %s") when its file makes no placeable.
    PlaceableObject* CreatePlaceable(GameWorld* world, bool rightFacing) override;
    // Both candidates, hidden, added to the world ("Could not properly create front
    // candidate." or "Could not properly create back candidate." for a side that fails).
    void CreatePreview(GameWorld* world) override;
    // Both candidates leave the world.
    void DestroyPreview(GameWorld* world) override;
    // The back candidate when facing right, else the front one.
    PlaceableObject* GetPreview(bool rightFacing) override;

    const std::wstring& GetFrontConfigFile() const { return m_frontConfigFile; }
    const std::wstring& GetBackConfigFile() const { return m_backConfigFile; }
    const ArtillerySetupInfo& GetWeaponSetup() const { return m_weaponSetup; }
    ArtilleryShipComponent* GetFrontCandidate() const { return m_frontCandidate; }
    ArtilleryShipComponent* GetBackCandidate() const { return m_backCandidate; }

private:
    ArtilleryShipComponent* CreateCandidate(GameWorld* world, bool rightFacing);

    std::wstring m_frontConfigFile;
    std::wstring m_backConfigFile;
    ArtillerySetupInfo m_weaponSetup;
    ArtilleryShipComponent* m_frontCandidate = nullptr;
    ArtilleryShipComponent* m_backCandidate = nullptr;
    int32_t m_frontId = -1;
    int32_t m_backId = -1;
};
