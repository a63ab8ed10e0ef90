#pragma once
// The two block-type enumerations of a cell, their names (the names are used in Lua text
// and must stay exact) and the type predicates that classify cells.
//
// Foreground ranges: 1..15 special cells (5..11 placeable cells, 12..15 reserved cells that
// block placement), 19..62 blocks the player places or mines, 65..89 generated island
// blocks (every value with bit 6 set counts as generated). 0, 16, 18, 63, 64 and 90 are
// range markers. Backgrounds 1..28 are real; 0 and 29 are markers.

#include <cstdint>
#include <string>

enum BlockType : uint8_t
{
    StartSpecialBlockTypes = 0,
    ForegroundEmptyType = 1,
    SolidPlaceableType = 5,
    ConstructionPlaceableType = 6,
    NonSolidConstructionPlaceableType = 7,
    FurnitureLayerPlaceableType = 8,
    LadderPlaceableType = 9,
    NonConnectingSolidPlaceableType = 10,
    SeeThroughSolidPlaceableType = 11,
    ReservedPlaceableType = 12,
    ReservedPlaceableType2Ref = 13,
    ReservedPlaceableType3Ref = 14,
    ReservedPlaceableType4Ref = 15,
    EndSpecialBlockTypes = 16,
    StartPlaceableBlockTypes = 18,
    FirestoneBlockType = 19,
    TitaniumPlatformType = 20,
    WursteinPlatformType = 21,
    AdamantiumPlateType = 22,
    DirtType = 23,
    SandType = 24,
    StoneBrickType = 25,
    BronzePlateType = 26,
    CloudstonePlateType = 27,
    IronPlate1Type = 28,
    IronPlate2Type = 29,
    IronPlate3Type = 30,
    IronPlate4Type = 31,
    JadeSteelPlateType = 32,
    SteelPlateType = 33,
    TitaniumPlateType = 34,
    VulcanSteelPlateType = 35,
    WoodType = 36,
    WoodReinforcedType = 37,
    WoodSpikedType = 38,
    RuinBlockType = 39,
    TestDepthBlockType = 40,
    WoodSupportsType = 41,
    StoneSupportsType = 42,
    IronSupportsType = 43,
    RuinSupportsType = 44,
    RuinColumnsBottomType = 45,
    RuinColumnsMiddle1Type = 46,
    RuinColumnsMiddle2Type = 47,
    RuinColumnsMiddle3Type = 48,
    RuinColumnsTopType = 49,
    DriftstoneBlockType = 50,
    DriftstoneSupportsType = 51,
    DriftstonePlatformType = 52,
    RuinPlatformType = 53,
    IronPlatformType = 54,
    StonePlatformType = 55,
    WoodPlatformType = 56,
    ConveyorPlatformType = 57,
    BlubberBlockType = 58,
    MeatBlockType = 59,
    ShellBlockType = 60,
    IronSpikesType = 61,
    GravelType = 62,
    EndPlaceableBlockTypes = 63,
    GeneratedType = 64,
    IslandRock1Type = 65,
    IslandRock2Type = 66,
    IslandRock3Type = 67,
    IslandDirt1Type = 68,
    IslandDirt2Type = 69,
    IslandDirt3Type = 70,
    IslandSandType = 71,
    IslandHeartstoneType = 72,
    IslandAdamantiumType = 73,
    IslandCopper1Type = 74,
    IslandCopper2Type = 75,
    IslandCopper3Type = 76,
    IslandSulphur1Type = 77,
    IslandSulphur2Type = 78,
    IslandTitaniumType = 79,
    IslandDiamondType = 80,
    IslandIron1Type = 81,
    IslandIron2Type = 82,
    IslandIron3Type = 83,
    IslandRuinType = 84,
    IslandDreadnaughtType = 85,
    IslandBlubberType = 86,
    IslandMeatType = 87,
    IslandShellType = 88,
    IslandGravelType = 89,
    EndGeneratedTypes = 90,
};

enum BackgroundBlockType : uint8_t
{
    StartBackgroundBlockTypes = 0,
    BackgroundEmptyType = 1,
    BackgroundGirderType = 2,
    BackgroundBrokenBlockType = 3,
    BackgroundWoodBlockType = 4,
    BackgroundBronzeBlockType = 5,
    BackgroundIronBlockType = 6,
    BackgroundSteelBlockType = 7,
    BackgroundTitaniumBlockType = 8,
    BackgroundAdamantiumBlockType = 9,
    BackgroundJadeSteelBlockType = 10,
    BackgroundVulcanSteelBlockType = 11,
    BackgroundCloudstoneBlockType = 12,
    BackgroundRuinBlockAType = 13,
    BackgroundRuinBlockBType = 14,
    BackgroundRuinBlockCType = 15,
    BackgroundStoneBrickBlockType = 16,
    BackgroundWoodWindowBlockType = 17,
    BackgroundIronWindowBlockType = 18,
    BackgroundStainGlassPurpleType = 19,
    BackgroundStainGlassBlueType = 20,
    BackgroundStainGlassCyanType = 21,
    BackgroundStainGlassGreenType = 22,
    BackgroundStainGlassRedType = 23,
    BackgroundStainGlassYellowType = 24,
    BackgroundMeatBlockType = 25,
    BackgroundBlubberBlockType = 26,
    BackgroundShellBlockType = 27,
    BackgroundDriftstoneBlockType = 28,
    EndBackgroundBlockTypes = 29,
};

// The name of a type; the empty string for a value without one.
std::wstring BlockTypeToString(uint8_t type);
std::wstring BackgroundBlockTypeToString(uint8_t type);
// Exact, case-sensitive match against every name (markers included). An unknown name logs
// "Block type not found for: %S" (or "Background Block type not found for: %S") and gives
// the empty type, 1.
uint8_t StringToBlockType(const char* name);
uint8_t StringToBackgroundBlockType(const char* name);

// Types that have shared block information and so may be stored in a cell: foreground
// 1..15, 19..62, 65..89; background 1..28.
bool IsStorableBlockType(uint8_t type);
bool IsStorableBackgroundBlockType(uint8_t type);

bool IsPlatformBlockType(uint8_t type);
bool IsSupportBlockType(uint8_t type);
bool IsSolidBlockType(uint8_t type);
bool IsNonEmptyBlockType(uint8_t type);
bool IsRuinBlockType(uint8_t type);
bool IsConstructedBlockType(uint8_t type);
// The types that crumble and settle: dirt, sand, gravel and their island kinds (23, 24, 62,
// 68..71, 89).
bool IsLooseBlockType(uint8_t type);
