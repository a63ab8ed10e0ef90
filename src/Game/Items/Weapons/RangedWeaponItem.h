#pragma once
// A gun: "RangedWeapon" in the catalogue. While its wielder holds the use action it fires
// bursts of projectiles, using ammunition items from the wielder's inventory.
//
//   { objectType = "RangedWeapon", name = "Pistol", inventorySetupInfo = {...},
//     configFile = "../Data/Objects/Items/Weapons/Pistol.lua",
//     rangedWeaponSetupInfo = { accuracyRads = 0.05, timeBetweenShots = 0.4, shotsPerBurst = 1,
//                               ammoItem = "Bullets", projectileFile = "...", ... } }
//
// So far the item keeps the numbers and the file names of its catalogue record; firing,
// the damage, the sounds and the colours come with the gun's behaviour.

#include "Game/Items/Weapons/WeaponItem.h"

#include <cstdint>
#include <string>

class ScriptTableAccessor;

// The game values of a gun, copied into every item of the definition.
struct RangedWeaponSetupInfo
{
    // The largest spread of a shot around the weapon's forward direction, in radians.
    float accuracy = 0.0f;
    // After a burst's last shot, the time before the next burst may start.
    float timeBetweenShots = 1.0f;
    // The spacing of the shots inside one burst (0 fires the whole burst at once).
    float timeBetweenBursts = 1.0f;
    int32_t shotsPerBurst = 1;
    float projectileSpeed = 1.0f;
    // The speed varies uniformly by up to this much either way.
    float projectileSpeedVariance = 1.0f;
    // The largest aim recoil per firing update, in radians.
    float recoilPerShot = 0.0f;
    // The impulse against the wielder's body per shot.
    float kickBackPerShot = 0.0f;
    // The whole aiming arc, in radians.
    float rangeOfMovement = 3.1415927f;
    // One ammunition item per firing update instead of one per shot.
    bool useOnlyOneAmmoPerBurst = false;
    // The item name of the ammunition.
    std::wstring ammoItem;
    // The Lua file of the projectile.
    std::string projectileFile;
    // The object file of the muzzle flash.
    std::wstring muzzleFlash;

    // "accuracyRads", "timeBetweenShots", "timeBetweenBursts", "shotsPerBurst",
    // "projectileSpeed", "projectileSpeedVariance", "recoilPerShotDegs", "kickBackPerShot",
    // "rangeOfMovementDegs" (degrees), "useOnlyOneAmmoPerBurst", "ammoItem" (optional),
    // "projectileFile", "muzzleFlash". A missing expected key is reported and keeps its
    // default.
    void Load(ScriptTableAccessor& table);
};

class RangedWeaponItem : public WeaponItem
{
public:
    RangedWeaponItem(const std::wstring& name, const InventorySetupInfo& setupInfo);
    ~RangedWeaponItem() override {}

    // Copies the catalogue's record into the item.
    void ApplySetupInfo(const RangedWeaponSetupInfo& setup) { m_setup = setup; }
    const RangedWeaponSetupInfo& GetWeaponSetup() const { return m_setup; }

private:
    RangedWeaponSetupInfo m_setup;
};
