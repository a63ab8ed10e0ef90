#pragma once
// The catalogue entry of ship artillery (item type "PlaceArtilleryShipItem"):
//   { objectType = "PlaceArtilleryShipItem", name = "Cannon", inventorySetupInfo = {...},
//     frontConfigFile = "../Data/Objects/Placeable/CannonFront.lua",
//     backConfigFile = "../Data/Objects/Placeable/CannonBack.lua",
//     placeableSetupInfo = {...}, placeableWeaponSetupInfo = {...} }
// Its items are PlaceArtilleryShipItems of the two object files, which give the guns they
// place the entry's weapon record.

#include "Game/GameObject/Placeable/SharedPlaceableInfo.h"
#include "Game/GameObject/Projectile/GrenadeSetupInfo.h"
#include "Game/Items/ItemCreateInfo.h"

#include <string>

// What the item gives the gun it places ("placeableWeaponSetupInfo"):
//   { grenadeSetupInfo = {...}, projectileFile = "...", minTimeBetweenShots = 0.2,
//     maxTimeBetweenShots = 1, accuracyRads = 0.02, maxProjectileSpeed = 100,
//     muzzleFlash = "../Data/GameEffects/MuzzleFlashes/ArtilleryFlash.lua" }
struct ArtillerySetupInfo
{
    virtual ~ArtillerySetupInfo() {}

    // The grenade's settings; its damage record is also a straight gun's shot's.
    GrenadeSetupInfo grenadeSetupInfo;
    // The grenade's object file, or a straight gun's projectile script.
    std::wstring projectileFile;
    // Seconds between shots at full power and with (almost) none.
    float minTimeBetweenShots = 1.0f;
    float maxTimeBetweenShots = 1.0f;
    // The spread of the shot's angle.
    float accuracyRads = 0.0f;
    // Read and kept; the gun's own file gives the speed it fires at.
    float maxProjectileSpeed = 100.0f;
    // The muzzle flash's effect file; empty for none.
    std::wstring muzzleFlash;

    // The keys above, all expected. A missing "grenadeSetupInfo" logs "Could not find
    // grenadeSetupInfo for ArtillerySetupInfo". A time between shots at or below 0 would
    // divide by zero where the rate is shown: it is refused ("Time between shots must be
    // above 0 for ArtillerySetupInfo: %f") and the value stays.
    void LoadFromLua(ScriptTableAccessor& table);
};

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
    // The record of "placeableWeaponSetupInfo" that the item's guns take.
    const ArtillerySetupInfo& GetWeaponSetup() const { return m_weaponSetup; }

    const std::wstring& GetFrontConfigFile() const { return m_frontConfigFile; }
    const std::wstring& GetBackConfigFile() const { return m_backConfigFile; }

private:
    std::wstring m_frontConfigFile;
    std::wstring m_backConfigFile;
    SharedPlaceableInfo m_placeableInfo;
    ArtillerySetupInfo m_weaponSetup;
};
