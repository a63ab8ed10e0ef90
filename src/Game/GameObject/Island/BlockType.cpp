/*
 * Converts cell type numbers to names and back, and sorts foreground numbers into classes by range
 * tests. Both directions use the same two tables, in which an entry's position is the type's
 * number, so a name found by the scan gives back the number that prints it. The predicates depend
 * on nothing but the number passed in. Some build on others: the solid test leaves out supports
 * and platforms, and the constructed test leaves out ruins, so changing one range can change
 * several answers.
 */
#include "Game/GameObject/Island/BlockType.h"

#include "Core/Assert.h"

#include <cstring>

namespace
{
// Entry n must be the name of BlockType value n: DirtType is 23 and stands at index 23. Values 2
// to 4 and 17 have no enumerator but still take a slot, since dropping one would shift the names
// after it.
const wchar_t* const ForegroundNames[91] = {
    L"StartSpecialBlockTypes",
    L"ForegroundEmptyType",
    L"",
    L"",
    L"",
    L"SolidPlaceableType",
    L"ConstructionPlaceableType",
    L"NonSolidConstructionPlaceableType",
    L"FurnitureLayerPlaceableType",
    L"LadderPlaceableType",
    L"NonConnectingSolidPlaceableType",
    L"SeeThroughSolidPlaceableType",
    L"ReservedPlaceableType",
    L"ReservedPlaceableType2Ref",
    L"ReservedPlaceableType3Ref",
    L"ReservedPlaceableType4Ref",
    L"EndSpecialBlockTypes",
    L"",
    L"StartPlaceableBlockTypes",
    L"FirestoneBlockType",
    L"TitaniumPlatformType",
    L"WursteinPlatformType",
    L"AdamantiumPlateType",
    L"DirtType",
    L"SandType",
    L"StoneBrickType",
    L"BronzePlateType",
    L"CloudstonePlateType",
    L"IronPlate1Type",
    L"IronPlate2Type",
    L"IronPlate3Type",
    L"IronPlate4Type",
    L"JadeSteelPlateType",
    L"SteelPlateType",
    L"TitaniumPlateType",
    L"VulcanSteelPlateType",
    L"WoodType",
    L"WoodReinforcedType",
    L"WoodSpikedType",
    L"RuinBlockType",
    L"TestDepthBlockType",
    L"WoodSupportsType",
    L"StoneSupportsType",
    L"IronSupportsType",
    L"RuinSupportsType",
    L"RuinColumnsBottomType",
    L"RuinColumnsMiddle1Type",
    L"RuinColumnsMiddle2Type",
    L"RuinColumnsMiddle3Type",
    L"RuinColumnsTopType",
    L"DriftstoneBlockType",
    L"DriftstoneSupportsType",
    L"DriftstonePlatformType",
    L"RuinPlatformType",
    L"IronPlatformType",
    L"StonePlatformType",
    L"WoodPlatformType",
    L"ConveyorPlatformType",
    L"BlubberBlockType",
    L"MeatBlockType",
    L"ShellBlockType",
    L"IronSpikesType",
    L"GravelType",
    L"EndPlaceableBlockTypes",
    L"GeneratedType",
    L"IslandRock1Type",
    L"IslandRock2Type",
    L"IslandRock3Type",
    L"IslandDirt1Type",
    L"IslandDirt2Type",
    L"IslandDirt3Type",
    L"IslandSandType",
    L"IslandHeartstoneType",
    L"IslandAdamantiumType",
    L"IslandCopper1Type",
    L"IslandCopper2Type",
    L"IslandCopper3Type",
    L"IslandSulphur1Type",
    L"IslandSulphur2Type",
    L"IslandTitaniumType",
    L"IslandDiamondType",
    L"IslandIron1Type",
    L"IslandIron2Type",
    L"IslandIron3Type",
    L"IslandRuinType",
    L"IslandDreadnaughtType",
    L"IslandBlubberType",
    L"IslandMeatType",
    L"IslandShellType",
    L"IslandGravelType",
    L"EndGeneratedTypes"
};

// Indexed by BackgroundBlockType in the same way, with the end marker 29 in the last slot.
const wchar_t* const BackgroundNames[30] = {
    L"StartBackgroundBlockTypes",
    L"BackgroundEmptyType",
    L"BackgroundGirderType",
    L"BackgroundBrokenBlockType",
    L"BackgroundWoodBlockType",
    L"BackgroundBronzeBlockType",
    L"BackgroundIronBlockType",
    L"BackgroundSteelBlockType",
    L"BackgroundTitaniumBlockType",
    L"BackgroundAdamantiumBlockType",
    L"BackgroundJadeSteelBlockType",
    L"BackgroundVulcanSteelBlockType",
    L"BackgroundCloudstoneBlockType",
    L"BackgroundRuinBlockAType",
    L"BackgroundRuinBlockBType",
    L"BackgroundRuinBlockCType",
    L"BackgroundStoneBrickBlockType",
    L"BackgroundWoodWindowBlockType",
    L"BackgroundIronWindowBlockType",
    L"BackgroundStainGlassPurpleType",
    L"BackgroundStainGlassBlueType",
    L"BackgroundStainGlassCyanType",
    L"BackgroundStainGlassGreenType",
    L"BackgroundStainGlassRedType",
    L"BackgroundStainGlassYellowType",
    L"BackgroundMeatBlockType",
    L"BackgroundBlubberBlockType",
    L"BackgroundShellBlockType",
    L"BackgroundDriftstoneBlockType",
    L"EndBackgroundBlockTypes"
};

// Compares a narrow name with a wide table name; names are ASCII.
bool SameName(const char* narrow, const wchar_t* wide)
{
    // An unnamed slot matches nothing; otherwise an empty search text would be taken for that
    // slot's type.
    if (*wide == L'\0')
        return false;
    // Stops at the first difference or at the end of the shorter name. The cast through unsigned
    // char keeps bytes above 127 from being sign-extended.
    for (; *narrow && *wide; ++narrow, ++wide)
        if (static_cast<wchar_t>(static_cast<unsigned char>(*narrow)) != *wide)
            return false;
    // Both names must end together, so "Dirt" does not match "DirtType".
    return *narrow == '\0' && *wide == L'\0';
}
} // namespace

std::wstring BlockTypeToString(uint8_t type)
{
    return type < 91 ? ForegroundNames[type] : L"";
}

std::wstring BackgroundBlockTypeToString(uint8_t type)
{
    return type < 30 ? BackgroundNames[type] : L"";
}

uint8_t StringToBlockType(const char* name)
{
    // A null name is searched as an empty one and so ends in the error path.
    const char* text = name ? name : "";
    for (int type = 0; type < 91; ++type)
        if (SameName(text, ForegroundNames[type]))
            return static_cast<uint8_t>(type);
    LogError(L"Block type not found for: %S", text);
    return ForegroundEmptyType;
}

uint8_t StringToBackgroundBlockType(const char* name)
{
    const char* text = name ? name : "";
    for (int type = 0; type < 30; ++type)
        if (SameName(text, BackgroundNames[type]))
            return static_cast<uint8_t>(type);
    LogError(L"Background Block type not found for: %S", text);
    return BackgroundEmptyType;
}

bool IsStorableBlockType(uint8_t type)
{
    return (type >= 1 && type <= 15) || (type >= 19 && type <= 62) || (type >= 65 && type <= 89);
}

bool IsStorableBackgroundBlockType(uint8_t type)
{
    return type >= 1 && type <= 28;
}

bool IsPlatformBlockType(uint8_t type)
{
    // Types 20 and 21 are platforms numbered apart from the main run.
    return type == 20 || type == 21 || (type >= 52 && type <= 57);
}

bool IsSupportBlockType(uint8_t type)
{
    // Type 50 lies between the two parts but is a full block, not a support.
    return (type >= 41 && type <= 49) || type == 51;
}

bool IsSolidBlockType(uint8_t type)
{
    // Placeable cells 5, 6, 10 and 11 pass this test and count as solid. Range markers are not
    // screened out (0 gives true), so the answer is meaningful for storable types only.
    if (type == 1 || type == 7 || type == 8 || type == 9 || type == 61 || (type >= 12 && type <= 15))
        return false;
    return !IsSupportBlockType(type) && !IsPlatformBlockType(type);
}

bool IsNonEmptyBlockType(uint8_t type)
{
    // Reserved cells count as empty here, while spikes (61) and the non-solid placeable cells 7 to
    // 9 do not.
    return type != 1 && !(type >= 12 && type <= 15);
}

bool IsRuinBlockType(uint8_t type)
{
    // The classes overlap: 44 to 49 are supports as well, and 53 is also a platform.
    return type == 39 || (type >= 44 && type <= 49) || type == 53 || type == 84 || type == 85;
}

bool IsConstructedBlockType(uint8_t type)
{
    // Removes generated types, empty and reserved cells, and the loose dirt, sand and gravel.
    if (type >= 64 || type == 1 || (type >= 12 && type <= 15) || type == 23 || type == 24 || type == 62)
        return false;
    if (type >= 58 && type <= 60)
        return false;
    // Type 39 passes both tests above and is rejected here, while 22 gives true.
    return !IsRuinBlockType(type);
}

bool IsLooseBlockType(uint8_t type)
{
    switch (type)
    {
    case DirtType:
    case SandType:
    case GravelType:
    case IslandDirt1Type:
    case IslandDirt2Type:
    case IslandDirt3Type:
    case IslandSandType:
    case IslandGravelType:
        return true;
    default:
        return false;
    }
}
