/*
 * Turns a pattern type number into a new pattern object over a rectangle, and lists the names such
 * patterns place by themselves. One switch does the building: several types share a class and
 * differ just in the extra arguments handed to its constructor. The two-item arrangements take
 * theirs from a table, which also feeds the name list, so an item changed there changes in both
 * places. Nothing is drawn here: a pattern touches the grid when the caller runs its Generate.
 */
#include "Game/Generation/Dungeon/RoomSubRegions/RoomSubRegionFactory.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Generation/Descriptors/DungeonGenerationSettings.h"
#include "Game/Generation/Dungeon/RegionConnection.h"
#include "Game/Generation/Dungeon/RoomSubRegions/BuildingBackgroundPattern1.h"
#include "Game/Generation/Dungeon/RoomSubRegions/BuildingDiningRoom1.h"
#include "Game/Generation/Dungeon/RoomSubRegions/BuildingDoorPlatformPattern1.h"
#include "Game/Generation/Dungeon/RoomSubRegions/BuildingDoorPlatformRoom.h"
#include "Game/Generation/Dungeon/RoomSubRegions/BuildingFurnitureRoom1.h"
#include "Game/Generation/Dungeon/RoomSubRegions/BuildingWindowRoom1.h"
#include "Game/Generation/Dungeon/RoomSubRegions/BuildingWindowRow1.h"
#include "Game/Generation/Dungeon/RoomSubRegions/BuildingWindowRowSplit1.h"
#include "Game/Generation/Dungeon/RoomSubRegions/DreadnaughtEntrancePattern1.h"
#include "Game/Generation/Dungeon/RoomSubRegions/DreadnaughtMagnumOpusChamberPattern1.h"
#include "Game/Generation/Dungeon/RoomSubRegions/DreadnaughtMagnumOpusPedestalPattern1.h"
#include "Game/Generation/Dungeon/RoomSubRegions/RuinBorderedSplitPattern1.h"
#include "Game/Generation/Dungeon/RoomSubRegions/RuinBossRoomPattern1.h"
#include "Game/Generation/Dungeon/RoomSubRegions/RuinBossTreasureRoomPattern1.h"
#include "Game/Generation/Dungeon/RoomSubRegions/RuinCircularBossRoomPattern1.h"
#include "Game/Generation/Dungeon/RoomSubRegions/RuinHallToBossTreasureRoomPattern1.h"
#include "Game/Generation/Dungeon/RoomSubRegions/RuinInterestingPattern1.h"
#include "Game/Generation/Dungeon/RoomSubRegions/RuinOpenPattern1.h"
#include "Game/Generation/Dungeon/RoomSubRegions/RuinOrnatePattern1.h"
#include "Game/Generation/Dungeon/RoomSubRegions/RuinPattern1.h"
#include "Game/Generation/Dungeon/RoomSubRegions/RuinSolidBlockPattern1.h"
#include "Game/Generation/Dungeon/RoomSubRegions/RuinSolidPlatformPattern1.h"
#include "Game/Generation/Dungeon/RoomSubRegions/RuinSpikePlatformPattern1.h"
#include "Game/Generation/Dungeon/RoomSubRegions/RuinSplitPattern1.h"
#include "Game/Generation/Dungeon/RoomSubRegions/RuinStainGlassPattern1.h"
#include "Game/Generation/Dungeon/RoomSubRegions/RuinStainGlassPattern2.h"
#include "Game/Generation/Dungeon/RoomSubRegions/RuinStoragePattern1.h"
#include "Game/Generation/Dungeon/RoomSubRegions/RuinTrapPattern1.h"
#include "Game/Generation/Dungeon/RoomSubRegions/RuinTreasureRoomPattern1.h"
#include "Game/Generation/Dungeon/RoomSubRegions/SimpleFurnitureArrangement1.h"
#include "Game/Generation/Dungeon/RoomSubRegions/TableChairArrangement.h"

namespace
{
// The furniture pairs of the simple arrangements: the two items, their sizes in cells and
// the gap between them and the margin.
struct FactoryFurnitureArrangement
{
    // The key of the row: CreateRoomSubRegion compares it with the requested type and takes the
    // first match, so a type should have one row.
    int32_t type;
    const wchar_t* first;
    // An empty string means the arrangement has no second item; AppendFixedPlacements leaves such
    // a name out.
    const wchar_t* second;
    IntVector2 firstSize;
    // Zero in both directions in the row whose second name is empty.
    IntVector2 secondSize;
    int32_t gap;
    int32_t margin;
};

// Each arrangement type that has a case label in CreateRoomSubRegion needs a row here, since the
// label alone supplies no items. The five rows hold nine names, because the SafeArrangement1Type
// row has just one; L"Footlocker" stands in two rows.
const FactoryFurnitureArrangement FactoryArrangements[] = {
    {CommonerBedroomArrangement1Type, L"WoodBed", L"Footlocker", IntVector2(11, 5), IntVector2(4, 3), 2, 1},
    {AirPurifierArrangement1Type, L"AirPurifier", L"IronDieselEngine", IntVector2(4, 8), IntVector2(4, 5), 0, 0},
    {SafeArrangement1Type, L"Chest", L"", IntVector2(4, 4), IntVector2(0, 0), 2, 1},
    {StorageArrangement1Type, L"Footlocker", L"WorkStation", IntVector2(4, 3), IntVector2(5, 6), 2, 1},
    {StudyArrangement1Type, L"Desk", L"WoodBookcase", IntVector2(6, 6), IntVector2(7, 9), 2, 1},
};
} // namespace

// Adds to the end of both lists and clears neither, so the caller may collect names from several
// sources in the same lists. Duplicates are not filtered: L"Footlocker" goes in twice, once for
// each row that uses it. One call appends 17 item names, nine from the table and eight from the
// pattern and connection classes, and two object files.
void RoomSubRegionFactory::AppendFixedPlacements(Vector<std::wstring>& objectFiles, Vector<std::wstring>& itemNames)
{
    for (const FactoryFurnitureArrangement& arrangement : FactoryArrangements)
        for (const wchar_t* item : {arrangement.first, arrangement.second})
            if (item[0] != L'\0')
                itemNames.push_back(item);
    // These names are constants of the classes that place them, outside the table, so they are
    // listed by hand. A pattern that gains another fixed item needs its name added here too, as
    // nothing collects it automatically.
    for (const wchar_t* item :
         {TableChairArrangement::TableItem, TableChairArrangement::RightChairItem, TableChairArrangement::LeftChairItem,
          DreadnaughtEntrancePattern1::TeleporterItem, DreadnaughtMagnumOpusPedestalPattern1::MagnumOpusItem,
          DreadnaughtMagnumOpusPedestalPattern1::ThroneItem, DreadnaughtMagnumOpusPedestalPattern1::SeatedFigure,
          RegionConnection::HoleTrapItem})
        itemNames.push_back(item);
    // Object files and item names are separate kinds of name, so these two go to the other list.
    objectFiles.push_back(RuinStainGlassPattern1::CultistBoss);
    objectFiles.push_back(DreadnaughtEntrancePattern1::SpawnPointFile);
}

// A plain test on the type number that builds nothing, so a caller can rule a type out before
// asking for a pattern. A new pattern that cuts its rectangle into split sections has to be added
// to the list, or it would be accepted as a section of another one.
bool RoomSubRegionFactory::SplitsAgain(int32_t type)
{
    // RuinSectionOfLargeRegionPattern1Type is the odd one of the four: it has no case in
    // CreateRoomSubRegion, so asking for it there gives an error and null.
    return type == RuinBorderedSplitPattern1Type || type == RuinSplitPattern1Type ||
           type == RuinSectionOfLargeRegionPattern1Type || type == RuinStoragePattern1Type;
}

// The bounds are copied into the pattern, but the region is kept as a bare pointer and has to
// outlive it. The rectangle is not checked here: an empty or very small one goes to the pattern as
// it is. The settings are read in one case alone; otherwise they first matter when Generate
// receives them.
RoomSubRegion* RoomSubRegionFactory::CreateRoomSubRegion(GenerationRegion* region, const IntVector2& lo,
                                                         const IntVector2& hi, int32_t type,
                                                         const DungeonGenerationSettings& settings, bool platforms,
                                                         bool turrets)
{
    // The type is a plain integer, so the compiler cannot warn about a pattern type without a
    // case; a forgotten one shows up at run time in the default branch.
    switch (type)
    {
    // This is a real object whose Generate does nothing, unlike the null returned for an invalid
    // type: the caller handles it like any other pattern and no error is logged.
    case NullSubRegionPatternType:
        return ENGINE_NEW NullSubRegionPattern(region, lo, hi, platforms, turrets);
    case RuinBorderedSplitPattern1Type:
        return ENGINE_NEW RuinBorderedSplitPattern1(region, lo, hi, platforms, turrets);
    case RuinSplitPattern1Type:
        return ENGINE_NEW RuinSplitPattern1(region, lo, hi, platforms, turrets);
    case RuinPattern1Type:
        return ENGINE_NEW RuinPattern1(region, lo, hi, platforms, turrets);
    case RuinOpenPattern1Type:
        return ENGINE_NEW RuinOpenPattern1(region, lo, hi, platforms, turrets);
    case RuinSolidBlockPattern1Type:
        return ENGINE_NEW RuinSolidBlockPattern1(region, lo, hi, platforms, turrets);
    case RuinSolidPlatformPattern1Type:
        return ENGINE_NEW RuinSolidPlatformPattern1(region, lo, hi, platforms, turrets);
    case RuinSpikePlatformPattern1Type:
        return ENGINE_NEW RuinSpikePlatformPattern1(region, lo, hi, platforms, turrets);
    case RuinBossRoomPattern1Type:
        return ENGINE_NEW RuinBossRoomPattern1(region, lo, hi, platforms, turrets);
    // The class has a different name from the type here, as it has for RuinTrapRegion1Type below.
    case RuinOrnateBossRoomPattern1Type:
        return ENGINE_NEW RuinOrnatePattern1(region, lo, hi, platforms, turrets);
    case RuinStainGlassPattern1Type:
        return ENGINE_NEW RuinStainGlassPattern1(region, lo, hi, platforms, turrets);
    case RuinStainGlassPattern2Type:
        return ENGINE_NEW RuinStainGlassPattern2(region, lo, hi, platforms, turrets);
    case RuinCircularBossRoomPattern1Type:
        return ENGINE_NEW RuinCircularBossRoomPattern1(region, lo, hi, platforms, turrets);
    case RuinBossTreasureRoomPattern1Type:
        return ENGINE_NEW RuinBossTreasureRoomPattern1(region, lo, hi, platforms, turrets);
    case RuinHallToBossTreasureRoomPattern1Type:
        return ENGINE_NEW RuinHallToBossTreasureRoomPattern1(region, lo, hi, platforms, turrets);
    case RuinTreasureRoomPattern1Type:
        return ENGINE_NEW RuinTreasureRoomPattern1(region, lo, hi, platforms, turrets);
    case RuinTrapRegion1Type:
        return ENGINE_NEW RuinTrapPattern1(region, lo, hi, platforms, turrets);
    // The two extra arguments make the pattern fill its rectangle with the plain background first
    // and let its crawlers follow that same background. The block is copied into the pattern now,
    // so this choice is fixed before Generate runs.
    case RuinInterestingPattern1Type:
        return ENGINE_NEW RuinInterestingPattern1(region, lo, hi, platforms, turrets, true,
                                                  settings.m_backgroundBlockPlain);
    case RuinStoragePattern1Type:
        return ENGINE_NEW RuinStoragePattern1(region, lo, hi, platforms, turrets);
    case DreadnaughtMagnumOpusChamberPattern1Type:
        return ENGINE_NEW DreadnaughtMagnumOpusChamberPattern1(region, lo, hi, platforms, turrets);
    case DreadnaughtMagnumOpusPedestalPattern1Type:
        return ENGINE_NEW DreadnaughtMagnumOpusPedestalPattern1(region, lo, hi, platforms, turrets);
    case DreadnaughtEntrancePattern1Type:
        return ENGINE_NEW DreadnaughtEntrancePattern1(region, lo, hi, platforms, turrets);
    case BuildingBackgroundPattern1Type:
        return ENGINE_NEW BuildingBackgroundPattern1(region, lo, hi, platforms, turrets);
    case BuildingWindowRoom1Type:
        return ENGINE_NEW BuildingWindowRoom1(region, lo, hi, platforms, turrets);
    case BuildingWindowRow1Type:
        return ENGINE_NEW BuildingWindowRow1(region, lo, hi, platforms, turrets);
    case BuildingWindowRowSplit1Type:
        return ENGINE_NEW BuildingWindowRowSplit1(region, lo, hi, platforms, turrets, true);
    case BuildingDiningRoom1Type:
        return ENGINE_NEW BuildingDiningRoom1(region, lo, hi, platforms, turrets);
    // The three extra arguments are pattern types themselves, and each of them has its own case in
    // this switch.
    case BuildingDiningRoom1WithPlatformsType:
        return ENGINE_NEW BuildingDoorPlatformRoom(region, lo, hi, platforms, turrets, BuildingDiningRoom1Type,
                                                   BuildingDoorPlatformPattern1Type, RuinPattern1Type);
    // BuildingFurnitureRoom1 serves five room types: this one, the treasure, storage and study
    // rooms and MineAirlock1Type. They differ in the last argument alone, an arrangement type that
    // has a row in FactoryArrangements.
    case BuildingCommonerBedRoom1Type:
        return ENGINE_NEW BuildingFurnitureRoom1(region, lo, hi, platforms, turrets, CommonerBedroomArrangement1Type);
    // Both flags are forced off, so a caller that passes true for platforms and turrets still gets
    // a pattern with neither allowed.
    case BuildingDoorPlatformPattern1Type:
        return ENGINE_NEW BuildingDoorPlatformPattern1(region, lo, hi, false, false);
    case BuildingTreasureRoom1Type:
        return ENGINE_NEW BuildingFurnitureRoom1(region, lo, hi, platforms, turrets, SafeArrangement1Type);
    case BuildingStorageRoom1Type:
        return ENGINE_NEW BuildingFurnitureRoom1(region, lo, hi, platforms, turrets, StorageArrangement1Type);
    case BuildingStudyRoom1Type:
        return ENGINE_NEW BuildingFurnitureRoom1(region, lo, hi, platforms, turrets, StudyArrangement1Type);
    case MineAirlock1Type:
        return ENGINE_NEW BuildingFurnitureRoom1(region, lo, hi, platforms, turrets, AirPurifierArrangement1Type);
    case TableChairArrangementType:
        return ENGINE_NEW TableChairArrangement(region, lo, hi, platforms, turrets);
    // The five arrangement types share one search, and the row found supplies the remaining
    // constructor arguments. SafeArrangement1Type, for example, stops at the third row and gives a
    // 4 by 4 L"Chest", no second item, a gap of 2 and a margin of 1.
    case CommonerBedroomArrangement1Type:
    case AirPurifierArrangement1Type:
    case SafeArrangement1Type:
    case StorageArrangement1Type:
    case StudyArrangement1Type:
        for (const FactoryFurnitureArrangement& arrangement : FactoryArrangements)
            if (arrangement.type == type)
                return ENGINE_NEW SimpleFurnitureArrangement1(region, lo, hi, platforms, turrets, arrangement.first,
                                                              arrangement.second, arrangement.firstSize,
                                                              arrangement.secondSize, arrangement.gap,
                                                              arrangement.margin);
        // Reached when a label above has no row in the table; unlike the default branch it returns
        // null without logging. With the present five labels and five rows no type gets here.
        return nullptr;
    default:
        // The log names the number, since the caller sees just a null pointer and has to test it
        // before calling Generate.
        LogError(L"Invalid type: %d", type);
        return nullptr;
    }
}
