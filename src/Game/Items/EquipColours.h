#pragma once
// The named equipment colours items are tinted with: 106 fixed palette colours, then the
// item's own colour (Custom) and the wearer's skin and hair. The palette is global, filled
// once from the palette file; a slot the file does not give keeps the custom colour.

#include "Core/Math/Vector4.h"

#include <cstdint>
#include <string>

enum EquipColour : int32_t
{
    EquipColourInvalid = -1,
    EquipColourWhite = 29,
    NumFixedEquipColours = 106,
    EquipColourCustom = 107,
    EquipColourSkin = 108,
    EquipColourHair = 109,
};

// The colour of an exact name; any other name logs "Equip Colour type not found for: %S"
// and gives EquipColourInvalid.
int32_t EquipColourFromName(const std::string& name);
// The name of -1 .. 109; the empty name for anything else.
std::string EquipColourName(int32_t colour);

// Reads the palette from the file's globals, one RGBA table per fixed colour name.
void LoadEquipColourDefinitions(const wchar_t* path = L"../Data/Scripts/ColourDefinitions.lua");
// The custom colour every lookup falls back on: (0, 0, 0, 0).
const Vector4& GetCustomEquipColour();

// The colour of a type for an item without a wearer: 0..105 the palette, Custom the given
// colour. Skin and hair need a wearer and report; any other value logs
// "Unknown colour type [%d]". Both give customColour.
Vector4 GetEquipColourValue(int32_t type, const Vector4& customColour);
