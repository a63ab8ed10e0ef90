/*
 * Fills the shared settings from an item's Lua table. The numeric reads pass the field's present
 * value as the fallback, while colours and the sound are read as names and then translated.
 */
#include "Game/GameObject/Placeable/SharedPlaceableInfo.h"

#include "Game/Audio/AudioGUIDs.h"
#include "Lua/ScriptTableAccessor.h"

void SharedPlaceableInfo::LoadFromLua(const std::wstring& name, ScriptTableAccessor& table,
                                      ColourFromName colourFromName)
{
    itemName = name;
    mass = table.GetFloat("mass", mass, true);
    buoyancy = table.GetFloat("buoyancy", buoyancy, true);
    hitPoints = table.GetFloat("hitPoints", hitPoints, true);
    maxLoad = table.GetFloat("maxLoad", maxLoad, true);
    if (table.IsTable("armourDesc"))
    {
        ScriptTableAccessor armourTable;
        if (table.GetTable("armourDesc", armourTable))
            armour.Load(armourTable);
    }
    const std::string primary = table.GetString("primaryColorName", "White", true);
    const std::string secondary = table.GetString("secondaryColorName", "White", true);
    // Without a translator the colour fields keep their values, although both names have still
    // been read.
    if (colourFromName)
    {
        primaryColour = colourFromName(primary);
        secondaryColour = colourFromName(secondary);
    }
    const std::wstring sound = table.GetWString("placeSound", std::wstring(), true);
    // An empty name skips the lookup and leaves placeSound as it was.
    if (!sound.empty())
        placeSound = GetAudioGUID(sound);
}
