#pragma once
// The mining drill: "JackHammer" in the catalogue. While its wielder holds the use action
// it strikes what the wielder aims at every timeBetweenAttacks seconds. Its record sits
// under the same key as a hand weapon's.
//
//   { objectType = "JackHammer", name = "JackHammer", inventorySetupInfo = {...},
//     configFile = "../Data/Objects/Items/Weapons/JackHammer.lua",
//     meleeWeaponSetupInfo = { timeBetweenAttacks = 0.1, attackRange = 12, recoilPerShotDegs = 5, ... } }
//
// So far the item keeps the timing, the reach and the recoil of its catalogue record; the
// drilling, the damage and the colours come with the drill's behaviour.

#include "Game/Items/Weapons/WeaponItem.h"

class ScriptTableAccessor;

// The game values of the drill, copied into every item of the definition.
struct JackHammerSetupInfo
{
    // Time between strikes while used, in seconds.
    float timeBetweenAttacks = 1.0f;
    // The reach in free aiming; also the item's range.
    float attackRange = 10.0f;
    // The largest aim recoil per strike, in radians.
    float recoilPerShot = 0.0f;

    // "timeBetweenAttacks", "attackRange", "recoilPerShotDegs" (degrees), all expected: a
    // missing one is reported and keeps its default.
    void Load(ScriptTableAccessor& table);
};

class JackHammerItem : public WeaponItem
{
public:
    JackHammerItem(const std::wstring& name, const InventorySetupInfo& setupInfo);
    ~JackHammerItem() override {}

    // Copies the catalogue's record into the item.
    void ApplySetupInfo(const JackHammerSetupInfo& setup) { m_setup = setup; }
    const JackHammerSetupInfo& GetWeaponSetup() const { return m_setup; }

private:
    JackHammerSetupInfo m_setup;
};
