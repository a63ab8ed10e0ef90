#pragma once
// The kinds that dungeon generation names in data and in its records: the types of
// regions, of the walls between them (connections) and of the room patterns. The values
// are fixed; data gives them by name.

#include <cstdint>
#include <string>

enum DungeonRegionType : int32_t
{
    UnassignedType = 0,
    DefaultType = 1,
    HallRegionType = 2,
    ShaftRegionType = 3,
    HubRegionType = 4,
    BossRegionType = 5,
    OrnateBossRegionType = 6,
    BossTreasureRoomType = 7,
    HallToBossTreasureRoomType = 8,
    TreasureRoomType = 9,
    StorageRoomType = 10,
    IntrestingRoomType = 11,
    TrapType = 12,
    EntranceType = 13,
    OutsideType = 14,
    OpenType = 15,
    InaccessibleRegionType = 16,
    NullRegionType = 17,
};

// What a wall between two regions becomes when it is cut into the grid.
enum RegionConnectionType : int32_t
{
    NullConnectionType = 1,
    WallConnectionType = 2,
    CornerConnectionType = 3,
    EmptyConnectionType = 4,
    ClearedConnectionType = 5,
    DoorConnectionType = 6,
    TreasureDoorConnectionType = 7,
    TrapDoorConnectionType = 8,
    OpeningConnectionType = 9,
    ColumnsConnectionType = 10,
};

// The room patterns by value; the names are in DungeonTypeNames.
enum SubRegionPatternType : int32_t
{
    NullSubRegionPatternType = 0,
    RuinBorderedSplitPattern1Type = 1,
    RuinSplitPattern1Type = 2,
    RuinSectionOfLargeRegionPattern1Type = 3,
    RuinPattern1Type = 4,
    RuinOpenPattern1Type = 5,
    RuinSolidBlockPattern1Type = 6,
    RuinSolidPlatformPattern1Type = 7,
    RuinSpikePlatformPattern1Type = 8,
    RuinBossRoomPattern1Type = 9,
    RuinOrnateBossRoomPattern1Type = 10,
    RuinStainGlassPattern1Type = 11,
    RuinStainGlassPattern2Type = 12,
    RuinCircularBossRoomPattern1Type = 13,
    RuinBossTreasureRoomPattern1Type = 14,
    RuinHallToBossTreasureRoomPattern1Type = 15,
    RuinTreasureRoomPattern1Type = 16,
    RuinTrapRegion1Type = 17,
    RuinInterestingPattern1Type = 18,
    RuinStoragePattern1Type = 19,
    DreadnaughtMagnumOpusChamberPattern1Type = 20,
    DreadnaughtMagnumOpusPedestalPattern1Type = 21,
    DreadnaughtEntrancePattern1Type = 22,
    BuildingBackgroundPattern1Type = 23,
    BuildingWindowRoom1Type = 24,
    BuildingWindowRow1Type = 25,
    BuildingWindowRowSplit1Type = 26,
    BuildingDiningRoom1Type = 27,
    BuildingDiningRoom1WithPlatformsType = 28,
    BuildingCommonerBedRoom1Type = 29,
    BuildingDoorPlatformPattern1Type = 30,
    BuildingTreasureRoom1Type = 31,
    BuildingStorageRoom1Type = 32,
    BuildingStudyRoom1Type = 33,
    MineAirlock1Type = 34,
    TableChairArrangementType = 35,
    CommonerBedroomArrangement1Type = 36,
    AirPurifierArrangement1Type = 37,
    SafeArrangement1Type = 38,
    StorageArrangement1Type = 39,
    StudyArrangement1Type = 40,
    SubRegionPatternTypeCount = 41,
};

class DungeonTypeNames
{
public:
    // The region types that have names: 0 .. NullRegionType.
    static constexpr int32_t RegionTypeCount = 18;

    // "UnassignedType" .. "NullRegionType"; another value reports "Invalid mode: %d" and
    // gives "UnassignedType".
    static const char* RegionTypeName(int32_t type);
    // The pattern type of that exact name; an unknown name reports "Type not found for: %s"
    // and gives RuinPattern1Type.
    static int32_t PatternTypeFromName(const std::wstring& name);
    // The name of a pattern type; null outside 0 .. 40.
    static const char* PatternTypeName(int32_t type);
    // Types 4, 6, 7, 9 and 10: a wall a character can pass.
    static bool IsPassableConnectionType(int32_t type);
};
