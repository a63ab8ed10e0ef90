#pragma once
// The grappling hook: "GrapplingHook" in the catalogue. A held weapon that throws a hook on
// a rope, latches where it strikes and pulls its user towards it.
//
//   { objectType = "GrapplingHook", name = "GrapplingHook", inventorySetupInfo = {...},
//     configFile = "../Data/Objects/Items/Weapons/GrapplingHook.lua",
//     grapplingHookSetupInfo = { latchRange = 50, throwRange = 50,
//                                primaryColorName = "White", secondaryColorName = "White" } }
//
// So far the item keeps the two ranges of its catalogue record; the rope and its colours
// come with the hook's behaviour.

#include "Game/Items/Weapons/WeaponItem.h"

class ScriptTableAccessor;

// The game values of the hook, copied into every item of the definition.
struct GrapplingHookSetupInfo
{
    // The longest rope while latched.
    float latchRange = 50.0f;
    // The longest rope while flying.
    float throwRange = 50.0f;

    // "latchRange", "throwRange" (expected: a missing one is reported and keeps its
    // default).
    void Load(ScriptTableAccessor& table);
};

class GrapplingHookItem : public WeaponItem
{
public:
    GrapplingHookItem(const std::wstring& name, const InventorySetupInfo& setupInfo);
    ~GrapplingHookItem() override {}

    // Takes the catalogue's ranges.
    void ApplySetupInfo(const GrapplingHookSetupInfo& setup);
    float GetLatchRange() const { return m_latchRange; }
    float GetThrowRange() const { return m_throwRange; }

private:
    float m_latchRange = 50.0f;
    float m_throwRange = 50.0f;
};
