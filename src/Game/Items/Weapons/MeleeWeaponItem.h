#pragma once
// A hand weapon (a club, a sword): "MeleeWeapon" in the catalogue. While its wielder holds
// the use action it strikes a narrow wedge in front of the wielder every timeBetweenAttacks
// seconds.
//
//   { objectType = "MeleeWeapon", name = "Club", inventorySetupInfo = {...},
//     configFile = "../Data/Objects/Items/Weapons/Club.lua",
//     meleeWeaponSetupInfo = { timeBetweenAttacks = 0.5, attackRange = 6, ... } }
//
// So far the item keeps the timing and the reach of its catalogue record; the strike, the
// damage and the colours come with the weapon's behaviour.

#include "Game/Items/Weapons/WeaponItem.h"

class ScriptTableAccessor;

// The game values of a hand weapon, copied into every item of the definition.
struct MeleeWeaponSetupInfo
{
    // Time from one strike to the next while the use action is held, in seconds.
    float timeBetweenAttacks = 1.0f;
    // The length of the wedge before the wielder's multiplier.
    float attackRange = 10.0f;

    // "timeBetweenAttacks", "attackRange" (expected: a missing one is reported and keeps
    // its default).
    void Load(ScriptTableAccessor& table);
};

class MeleeWeaponItem : public WeaponItem
{
public:
    MeleeWeaponItem(const std::wstring& name, const InventorySetupInfo& setupInfo);
    ~MeleeWeaponItem() override {}

    // Copies the catalogue's record into the item.
    void ApplySetupInfo(const MeleeWeaponSetupInfo& setup) { m_setup = setup; }
    const MeleeWeaponSetupInfo& GetWeaponSetup() const { return m_setup; }

private:
    MeleeWeaponSetupInfo m_setup;
};
