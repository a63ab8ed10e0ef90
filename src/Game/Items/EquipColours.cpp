/*
 * Translates equipment colours between names, type numbers and RGBA values. A name becomes a
 * number by its place in the name table, and the same number indexes the palette, so the two
 * arrays must stay in step. LoadEquipColourDefinitions has to fill the palette before lookups give
 * the file's colours. GetEquipColourValue then resolves a type from the palette, the caller's
 * colour or the wearer, and ApplyEquipColours uses it to tint sprites without a wearer.
 */
#include "Game/Items/EquipColours.h"

#include "Core/Assert.h"
#include "Game/GameObject/Character/CharacterModel.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/Material/EffectParameters/ValueParameters.h"
#include "Render/Sprite.h"

namespace
{
// 105 names: the last palette slot (105) has none, so no data can name it and it keeps
// the custom colour.
const char* const FixedColourNames[NumFixedEquipColours] = {
    "Bronze", "Iron", "Steel", "Titanium", "Adamantium", "JadeSteel", "VulcanSteel", "Cloudstone", "Moonstone",
    "GreenCloth", "BlueCloth", "RedCloth", "YellowCloth", "WhiteCloth", "BlackCloth", "BrownCloth", "GrayCloth",
    "BlackRubber", "Leather", "BrownLeather", "BlackLeather", "GreenScale", "RedScale", "VioletScale", "Wood",
    "HotAirCloth", "HydrogenCloth", "HelliumCloth", "Beige", "White", "Purple", "Blue", "Cyan", "Green", "Yellow",
    "IconWood1", "IconWood2", "IconDirt1", "IconDirt2", "IconSand1", "IconSand2", "IconStone1", "IconStone2",
    "IconBronze1", "IconBronze2", "IconIron1", "IconIron2", "IconSteel1", "IconSteel2", "IconTitanium1",
    "IconTitanium2", "IconAdamantium1", "IconAdamantium2", "IconJadeSteel1", "IconJadeSteel2", "IconVulcanSteel1",
    "IconVulcanSteel2", "IconCloudstone1", "IconCloudstone2", "IconMoonstone1", "IconMoonstone2", "IconHeartstone1",
    "IconHeartstone2", "IconLodestone1", "IconLodestone2", "IconDiamond1", "IconDiamond2", "IconFirestone1",
    "IconFirestone2", "IconChargestone1", "IconChargestone2", "IconSulphur1", "IconSulphur2",
    "IconBackgroundRuinBlockA1", "IconBackgroundRuinBlockA2", "IconBackgroundRuinBlockB1",
    "IconBackgroundRuinBlockB2", "IconBackgroundRuinBlockC1", "IconBackgroundRuinBlockC2", "IconRuinBlock1",
    "IconRuinBlock2", "IconHydrogen1", "IconHydrogen2", "IconHellium1", "IconHellium2", "IconSulphuricAcid1",
    "IconSulphuricAcid2", "IconBottle1", "IconBottle2", "IconCloth1", "IconCloth2", "IconPlant1", "IconPlant2",
    "IconPurple1", "IconPurple2", "IconBlue1", "IconBlue2", "IconCyan1", "IconCyan2", "IconGreen1", "IconGreen2",
    "IconRed1", "IconRed2", "IconYellow1", "IconYellow2", "",
};

const Vector4 CustomColour(0.0f, 0.0f, 0.0f, 0.0f);

// Plain floats, so that no static initialiser allocates.
Vector4 s_palette[NumFixedEquipColours];
} // namespace

int32_t EquipColourFromName(const std::string& name)
{
    if (name == "Invalid")
        return EquipColourInvalid;
    // The index is the colour's number, so reordering the names changes it: "White" stands at 29,
    // matching EquipColourWhite. Skipping empty names keeps an empty input from matching slot 105;
    // it goes on to the error below instead.
    for (int32_t i = 0; i < NumFixedEquipColours; ++i)
        if (FixedColourNames[i][0] != '\0' && name == FixedColourNames[i])
            return i;
    // 106 is a count, not a colour: GetEquipColourValue reports it as unknown.
    if (name == "NumFixedColours")
        return NumFixedEquipColours;
    if (name == "Custom")
        return EquipColourCustom;
    if (name == "Skin")
        return EquipColourSkin;
    if (name == "Hair")
        return EquipColourHair;
    LogError(L"Equip Colour type not found for: %S", name.c_str());
    return EquipColourInvalid;
}

std::string EquipColourName(int32_t colour)
{
    if (colour == EquipColourInvalid)
        return "Invalid";
    // Slot 105 gives the empty name, which EquipColourFromName cannot turn back into 105.
    if (colour >= 0 && colour < NumFixedEquipColours)
        return FixedColourNames[colour];
    switch (colour)
    {
    case NumFixedEquipColours:
        return "NumFixedColours";
    case EquipColourCustom:
        return "Custom";
    case EquipColourSkin:
        return "Skin";
    case EquipColourHair:
        return "Hair";
    default:
        return std::string();
    }
}

void LoadEquipColourDefinitions(const wchar_t* path)
{
    // Declared before globals, which reads from it, so it is also destroyed after it.
    ScriptSpace space;
    // A file that fails to run is reported by the script space; the palette is read all
    // the same, so that every slot it leaves out is reported and gets the custom colour.
    (void)space.RunFile(path ? path : L"");
    ScriptTableAccessor globals;
    globals.InitFromGlobals(space);
    for (int32_t i = 0; i < NumFixedEquipColours; ++i)
    {
        // The unnamed last slot cannot be given by any file.
        const bool named = FixedColourNames[i][0] != '\0';
        // Every slot is overwritten on each load, so a colour missing from a newly loaded file
        // does not keep the value of an earlier one.
        s_palette[i] = named ? globals.GetVector4(FixedColourNames[i], CustomColour, true) : CustomColour;
    }
}

const Vector4& GetCustomEquipColour()
{
    return CustomColour;
}

Vector4 GetEquipColourValue(int32_t type, const Vector4& customColour, const CharacterModel* wearer)
{
    // The range test guards the array and takes in 105, whose value is the custom colour once the
    // palette is loaded.
    if (type >= 0 && type < NumFixedEquipColours)
        return s_palette[type];
    switch (type)
    {
    case EquipColourCustom:
        return customColour;
    case EquipColourSkin:
        // CHECK hands back its condition, so the return here keeps a null wearer from being
        // dereferenced below.
        if (!CHECK(wearer != nullptr, L"Cannot request to use the skin colour on an item that has no character"))
            return customColour;
        return wearer->GetSkinColour();
    case EquipColourHair:
        if (!CHECK(wearer != nullptr, L"Cannot request to use the hair colour on an item that has no character"))
            return customColour;
        return wearer->GetHairColour();
    default:
        LogError(L"Unknown colour type [%d]", type);
        return customColour;
    }
}

void ApplyEquipColours(int32_t primaryType, Sprite* sprite, int32_t secondaryType)
{
    if (!sprite)
        return;
    // No wearer is passed, so Skin and Hair are reported and end as (0, 0, 0, 0), the same value
    // as Custom; White gives palette slot 29.
    if (Vec4Parameter* primary = sprite->GetParameter<Vec4Parameter>("uPrimaryColor", true))
        primary->SetValue(GetEquipColourValue(primaryType, CustomColour));
    if (Vec4Parameter* secondary = sprite->GetParameter<Vec4Parameter>("uSecondaryColor", true))
        secondary->SetValue(GetEquipColourValue(secondaryType, CustomColour));
}
