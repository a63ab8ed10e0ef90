#pragma once
// The thrown weapon: "ThrowableWeapon" in the catalogue. While its use action is held the
// wielder throws grenades toward the aim point at a fixed rate.
//
//   { objectType = "ThrowableWeapon", name = "Grenade", inventorySetupInfo = {...},
//     configFile = "../Data/Objects/Items/Weapons/Grenade.lua",
//     throwableItemSetupInfo = { timeBetweenThrows = 1, projectilesPerThrow = 1, spreadAngle = 0,
//                                maxThrowSpeed = 50, rotationsPerSecond = 1,
//                                alwaysThrowAtMaxSpeed = false, grenadeSetupInfo = {...} } }
//
// So far the item keeps the throwing numbers of its catalogue record; the grenades, their
// own record and the throw come with the weapon's behaviour.

#include "Game/Items/Weapons/WeaponItem.h"

#include <cstdint>

class ScriptTableAccessor;

// The throwing values of the weapon, copied into every item of the definition.
struct GrenadeWeaponSetupInfo
{
    float timeBetweenThrows = 1.0f;
    int32_t projectilesPerThrow = 1;
    // In radians.
    float spreadAngle = 0.0f;
    float maxThrowSpeed = 50.0f;
    float rotationsPerSecond = 0.0f;
    bool alwaysThrowAtMaxSpeed = false;

    // "timeBetweenThrows", "projectilesPerThrow", "spreadAngle" (degrees), "maxThrowSpeed",
    // "rotationsPerSecond", "alwaysThrowAtMaxSpeed", all expected: a missing one is
    // reported and keeps its default.
    void Load(ScriptTableAccessor& table);
};

class GrenadeWeaponItem : public WeaponItem
{
public:
    GrenadeWeaponItem(const std::wstring& name, const InventorySetupInfo& setupInfo);
    ~GrenadeWeaponItem() override {}

    // Copies the catalogue's record into the item.
    void ApplySetupInfo(const GrenadeWeaponSetupInfo& setup) { m_setup = setup; }
    const GrenadeWeaponSetupInfo& GetWeaponSetup() const { return m_setup; }

private:
    GrenadeWeaponSetupInfo m_setup;
};
