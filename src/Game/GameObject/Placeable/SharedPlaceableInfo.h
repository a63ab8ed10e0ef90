#pragma once
// The part of a placeable that comes from the item that places it: mass, buoyancy, hit
// points, armour, colours, the place sound and the power it draws. Read once per item
// from the item's "placeableSetupInfo" table and copied into every placeable made from
// that item, so the item's data wins over the object file, also after loading a save.

#include "Game/Audio/AudioGUID.h"
#include "Game/DamageModelling/DamageDesc.h"

#include <cstdint>
#include <string>

class ScriptTableAccessor;

struct SharedPlaceableInfo
{
    // The colour an item gives when its table names none ("White").
    static constexpr int32_t DefaultColour = 29;

    // Turns a colour name into its colour; the items give theirs (the colour table is
    // theirs). Without one every name reads as White.
    typedef int32_t (*ColourFromName)(const std::string& name);

    // Stores the item name, then reads "mass", "buoyancy", "hitPoints", "maxLoad", the
    // optional table "armourDesc", "primaryColorName", "secondaryColorName" and
    // "placeSound". Every key but the armour is required: a missing one is reported and
    // the field keeps its value.
    void LoadFromLua(const std::wstring& name, ScriptTableAccessor& table, ColourFromName colourFromName = nullptr);

    float mass = 1.0f;
    float buoyancy = 0.0f;
    float hitPoints = 1.0f;
    float brokenHitPoints = 200.0f;
    ArmourDesc armour;
    int32_t primaryColour = DefaultColour;
    int32_t secondaryColour = DefaultColour;
    std::wstring itemName;
    AudioGUID placeSound;
    float maxLoad = 1.0f;
};
