/*
 * Translates between type numbers and the names used in data, through two tables indexed by enum
 * value. Bad input does not stop the caller: two of the lookups log it and return a usable
 * default, while PatternTypeName answers with null and logs nothing.
 */
#include "Game/Generation/Descriptors/DungeonTypeNames.h"

#include "Core/Assert.h"

namespace
{
// The position is the enum value, so the order has to follow DungeonRegionType. With the size
// fixed, a forgotten entry would still compile and leave a null pointer at the end.
const char* const RegionTypeNames[DungeonTypeNames::RegionTypeCount] = {
    "UnassignedType", "DefaultType", "HallRegionType", "ShaftRegionType", "HubRegionType",
    "BossRegionType", "OrnateBossRegionType", "BossTreasureRoomType", "HallToBossTreasureRoomType",
    "TreasureRoomType", "StorageRoomType", "IntrestingRoomType", "TrapType", "EntranceType",
    "OutsideType", "OpenType", "InaccessibleRegionType", "NullRegionType"};

// Spelled as data spells them, the odd ones included.
const char* const PatternTypeNames[SubRegionPatternTypeCount] = {
    "NullSubRegionPatternType",
    "RuinBorderedSplitPattern1Type",
    "RuinSplitPattern1Type",
    "RuinSectionOfLargeRegionPattern1Type",
    "RuinPattern1Type",
    "RuinOpenPattern1Type",
    "RuinSolidBlockPattern1Type",
    "RuinSolidPlatformPattern1Type",
    "RuinSpikePlatformPattern1Type",
    "RuinBossRoomPattern1Type",
    "RuinOrnateBossRoomPattern1Type",
    "RuinStainGlassPattern1Type",
    "RuinStainGlassPattern2Type",
    "RuinCircularBossRoomPattern1ype",
    "RuinBossTreasureRoomPattern1Type",
    "RuinHallToBossTreasureRoomPattern1Type",
    "RuinTreasureRoomPattern1Type",
    "RuinTrapRegion1Type",
    "RuinInterestingPattern1Type",
    "RuinStoragePattern1Type",
    "DreadnaughtMagnumOpusChamberPattern1Type",
    "DreadnaughtMagnumOpusPedestalPattern1Type",
    "DreadnaughtEntrancePattern1Type",
    "BuildingBackgroundPattern1Type",
    "BuildingWindowRoom1Type",
    "BuildingWindowRow1Type",
    "BuildingWindowRowSplit1Type",
    "BuildingDiningRoom1Type",
    "BuildingDiningRoom1WithPlatformsType",
    "BuildingCommonerBedRoom1Type",
    "BuildingDoorPlatformPattern1Type",
    "BuildingTreasureRoom1Type",
    "BuildingStorageRoom1Type",
    "BuildingStudyRoom1Type",
    "MineAirlock1Type",
    "TableChairArrangementType",
    "CommonerBedroomArrangement1Type",
    "AirPurifierArrangement1Type",
    "SafeArrangement1Type",
    "StorageArrangement1Type",
    "StudyArrangement1Type",
};
} // namespace

const char* DungeonTypeNames::RegionTypeName(int32_t type)
{
    if (type < 0 || type >= RegionTypeCount)
    {
        LogError(L"Invalid mode: %d", type);
        return RegionTypeNames[0];
    }
    return RegionTypeNames[type];
}

int32_t DungeonTypeNames::PatternTypeFromName(const std::wstring& name)
{
    // The index that matches is itself the enum value: RuinSplitPattern1Type parts from entry 1 at
    // its fifth character, matches entry 2 and returns 2.
    for (int32_t i = 0; i < SubRegionPatternTypeCount; ++i)
    {
        const char* known = PatternTypeNames[i];
        size_t j = 0;
        // Widening each table character is enough for the comparison because the table holds plain
        // ASCII.
        while (known[j] && j < name.size() && static_cast<wchar_t>(known[j]) == name[j])
            ++j;
        // Both strings must end together, so a mere prefix such as RuinPattern1 fails, and an
        // empty name matches nothing.
        if (!known[j] && j == name.size())
            return i;
    }
    LogError(L"Type not found for: %s", name.c_str());
    return RuinPattern1Type;
}

const char* DungeonTypeNames::PatternTypeName(int32_t type)
{
    if (type < 0 || type >= SubRegionPatternTypeCount)
        return nullptr;
    return PatternTypeNames[type];
}

bool DungeonTypeNames::IsPassableConnectionType(int32_t type)
{
    // Cleared walls (5) and trap doors (8) are not in the list and so count as impassable.
    return type == EmptyConnectionType || type == DoorConnectionType || type == TreasureDoorConnectionType ||
           type == OpeningConnectionType || type == ColumnsConnectionType;
}
