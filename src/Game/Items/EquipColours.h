#pragma once
// The named equipment colours items are tinted with: 106 fixed palette colours, then the
// item's own colour (Custom) and the wearer's skin and hair. The palette is global, filled
// once from the palette file; a slot the file does not give keeps the custom colour.
//
// The palette file names each fixed colour as a global RGBA table:
//   White = { 1, 1, 1, 1 }
//   Iron = { 0.45, 0.45, 0.5, 1 }

#include "Core/Math/Vector4.h"

#include <cstdint>
#include <string>

class CharacterModel;
class Sprite;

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

// Reads the palette from the file's globals, one RGBA table per fixed colour name. Every
// named slot is read even when the file fails to run: each one the file does not give is
// reported and keeps the custom colour.
void LoadEquipColourDefinitions(const wchar_t* path = L"../Data/Scripts/ColourDefinitions.lua");
// The custom colour every lookup falls back on: (0, 0, 0, 0).
const Vector4& GetCustomEquipColour();

// The colour of a type: 0..105 the palette, Custom the given colour, Skin and Hair the
// wearer's own. Without a wearer Skin and Hair are reported and give customColour; any
// other value logs "Unknown colour type [%d]" and gives customColour.
Vector4 GetEquipColourValue(int32_t type, const Vector4& customColour, const CharacterModel* wearer = nullptr);

// Tints the sprite of an item nobody wears (a grenade, a ship component): its material's
// "uPrimaryColor" and "uSecondaryColor" take the colours of the two types, Custom giving
// the custom colour. A parameter the material lacks is passed over; null does nothing.
void ApplyEquipColours(int32_t primaryType, Sprite* sprite, int32_t secondaryType);
