// Room patterns on a fixture region: every pattern type the factory knows, fingerprinted
// under one seed; the exact pattern names; the shared routines (connection tests, the ledge
// under a side door, the platform chance); the splitter's cuts; treasure rooms with and
// without a dais; trap spikes; and the walks and sections that would never end.

#include "../DungeonTestSupport.h"

#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/Generation/Dungeon/RoomSubRegions/RoomSubRegion.h"
#include "Game/World/GameWorld.h"
#include "Game/Generation/Dungeon/RoomSubRegions/RoomSubRegionFactory.h"
#include "Game/Generation/Dungeon/RoomSubRegions/RuinHallToBossTreasureRoomPattern1.h"
#include "Game/Generation/Dungeon/RoomSubRegions/RuinInterestingPattern1.h"
#include "Game/Generation/Dungeon/RoomSubRegions/RuinSectionOfLargeRegionPattern1.h"
#include "Game/Generation/Dungeon/RoomSubRegions/RuinSplitPattern1.h"
#include "Game/Generation/Dungeon/RoomSubRegions/RuinTrapPattern1.h"
#include "Game/Generation/Dungeon/RoomSubRegions/RuinTreasureRoomPattern1.h"

#include <memory>
#include <vector>

namespace
{
class RoomSubRegionTest : public DungeonGridTest
{
protected:
    void SetUp() override
    {
        DungeonGridTest::SetUp();
        // Objects are left out: the fingerprints are the cells'.
        settings.m_bossObjectFile.clear();
        settings.m_normalTreasureObject.clear();
        settings.m_bossTreasureObject.clear();
    }

    // A room (10, 10) - (60, 50) in a 70 x 60 grid of ruin wall, with a door in its left wall
    // and a hatch in its floor.
    BlockGridObject* Fixture()
    {
        ReleaseGrids();
        BlockGridObject* grid = MakeBareGrid(70, 60, false);
        FillBlockRect(grid, settings.m_generatedWallBlock, settings.m_nonGeneratedWallBlock, true, 0, 0, 70, 60);
        ClearRectToEmpty(grid, 10, 10, 60, 50);
        region.reset(new GenerationRegion(&settings, IntVector2(10, 10), IntVector2(60, 50)));
        door.reset(new RegionConnection(IntRange{7, 10}, IntRange{10, 50}, DoorConnectionType, false, nullptr,
                                        region.get()));
        door->ComputeBox();
        door->m_box.y1 = door->m_box.y0 + settings.m_doorSize;
        region->m_sides[GenerationRegion::LeftSide].Add(door.get());
        hatch.reset(new RegionConnection(IntRange{7, 10}, IntRange{40, 46}, DoorConnectionType, true, nullptr,
                                         region.get()));
        hatch->ComputeBox();
        region->m_sides[GenerationRegion::BottomSide].Add(hatch.get());
        return grid;
    }

    // FNV-1a over every cell.
    static uint32_t Fingerprint(const BlockGridObject* grid)
    {
        uint32_t hash = 2166136261u;
        for (int32_t y = 0; y < grid->GetHeight(); ++y)
            for (int32_t x = 0; x < grid->GetWidth(); ++x)
            {
                const uint32_t value = grid->GetBlockInstance(IntVector2(x, y)).GetValue();
                for (int32_t b = 0; b < 4; ++b)
                    hash = (hash ^ ((value >> (8 * b)) & 0xFFu)) * 16777619u;
            }
        return hash;
    }

    void Run(RoomSubRegion& pattern, BlockGridObject* grid) { pattern.Generate(settings, grid, gameWorld); }

    DungeonGenerationSettings settings;
    std::unique_ptr<GenerationRegion> region;
    std::unique_ptr<RegionConnection> door;
    std::unique_ptr<RegionConnection> hatch;
};

TEST_F(RoomSubRegionTest, OnlyTheExactNamesSelectAPattern)
{
    struct Case
    {
        const wchar_t* name;
        int32_t type;
        bool reported;
    };
    const std::vector<Case> cases = {
        {L"RuinCircularBossRoomPattern1ype", RuinCircularBossRoomPattern1Type, false},
        {L"RuinCircularBossRoomPattern1Type", RuinPattern1Type, true},
        {L"RuinTrapRegion1Type", RuinTrapRegion1Type, false},
        {L"ruinpattern1type", RuinPattern1Type, true},
        {L"StudyArrangement1Type", StudyArrangement1Type, false},
    };
    for (const Case& c : cases)
    {
        ClearErrorLog();
        EXPECT_EQ(c.type, DungeonTypeNames::PatternTypeFromName(c.name)) << c.type;
        EXPECT_EQ(c.reported, LogHas("Type not found for: ")) << c.type;
    }
}

// Every pattern type on one fixture under one seed: the cells it leaves. A type the
// factory builds nothing for is reported and leaves the fixture as it was.
TEST_F(RoomSubRegionTest, EveryPatternTypeDrawsItsRoom)
{
    const uint32_t untouched = Fingerprint(Fixture());
    // 0 for a type the factory builds nothing for.
    const uint32_t expected[SubRegionPatternTypeCount] = {
        758297973u, 3261536969u, 2763660013u, 0u, 3121158293u, 758297973u,
        1822144085u, 2367162973u, 1981125171u, 4230501781u, 2872587962u, 1248668124u,
        286001968u, 721203046u, 3182438522u, 4125568554u, 3182438522u, 4196891301u,
        1146197850u, 2941849830u, 3434246856u, 3941267138u, 3225634514u, 2650319221u,
        100797881u, 4187568565u, 3005625129u, 1110653353u, 4093065825u, 289543817u,
        759631785u, 178112137u, 1836024676u, 4278988057u, 1535144425u, 148216565u,
        1004220341u, 2135611029u, 3903448853u, 2359383476u, 1776624709u,
    };
    for (int32_t type = 0; type < SubRegionPatternTypeCount; ++type)
    {
        SCOPED_TRACE(DungeonTypeNames::PatternTypeName(type));
        BlockGridObject* grid = Fixture();
        ClearErrorLog();
        RandomSeed(11);
        std::unique_ptr<RoomSubRegion> pattern(RoomSubRegionFactory::CreateRoomSubRegion(
            region.get(), IntVector2(10, 10), IntVector2(60, 50), type, settings, true, true));
        if (!pattern)
        {
            EXPECT_TRUE(LogHas("Invalid type: " + std::to_string(type)));
            EXPECT_EQ(untouched, Fingerprint(grid));
            EXPECT_EQ(expected[type], 0u);
            continue;
        }
        Run(*pattern, grid);
        const uint32_t print = Fingerprint(grid);
        EXPECT_EQ(expected[type], print);
        if (type != NullSubRegionPatternType && type != RuinOpenPattern1Type)
        {
            EXPECT_NE(untouched, print) << "the pattern drew nothing";
        }
    }
    ClearErrorLog();
    EXPECT_EQ(nullptr, RoomSubRegionFactory::CreateRoomSubRegion(region.get(), IntVector2(10, 10), IntVector2(60, 50),
                                                                 SubRegionPatternTypeCount, settings, true, true));
    EXPECT_TRUE(LogHas("Invalid type: 41"));
}

TEST_F(RoomSubRegionTest, ConnectionTestsAndThePlatformChance)
{
    Fixture();
    // The door's box overlaps on the left side only: the other sets are clear.
    EXPECT_TRUE(IsRectClearOfConnections(5, 10, 20, 15, region.get()));
    EXPECT_FALSE(IsRectClearOfConnectionsInSet(region->m_sides[GenerationRegion::LeftSide], 5, 10, 20, 15));
    EXPECT_TRUE(IsRectClearOfConnectionsInSet(region->m_sides[GenerationRegion::LeftSide], 20, 10, 30, 15));
    // A wall overlapping the rectangle is no obstacle.
    door->m_type = WallConnectionType;
    EXPECT_TRUE(IsRectClearOfConnectionsInSet(region->m_sides[GenerationRegion::LeftSide], 5, 10, 20, 15));
    door->m_type = DoorConnectionType;
    EXPECT_EQ(door.get(), FindDoorConnectionInSet(region->m_sides[GenerationRegion::LeftSide], 8, 12, 20, 15));

    // A region 14 cells high without a tall neighbour gets no platform; 15 a medium chance;
    // 30 the tall chance; the multiplier when no passable connection starts above the row.
    struct Case
    {
        int32_t height;
        int32_t row;
        float chance;
    };
    const std::vector<Case> cases = {{14, 10, 0.0f}, {15, 10, 0.5f * 0.5f}, {15, 5, 0.5f}, {30, 10, 0.8f * 0.5f},
                                     {40, 10, 0.8f * 0.5f}};
    for (const Case& c : cases)
    {
        region->m_maxY = region->m_minY + c.height;
        RuinTrapPattern1 pattern(region.get(), IntVector2(10, 10), IntVector2(60, 10 + c.height), true, true);
        EXPECT_FLOAT_EQ(c.chance, GetPlatformProbability(c.row, settings, pattern)) << c.height << " " << c.row;
    }
    // An open floor makes the region part of a tall room.
    region->m_maxY = region->m_minY + 14;
    hatch->m_type = EmptyConnectionType;
    RuinTrapPattern1 tall(region.get(), IntVector2(10, 10), IntVector2(60, 24), true, true);
    EXPECT_FLOAT_EQ(0.8f, GetPlatformProbability(5, settings, tall));
}

// A door whose lowest cell lies in row minY + 2, with blocks under the ledge's span, gets
// a ledge three rows thick reaching down into the floor.
TEST_F(RoomSubRegionTest, ALedgeUnderASideDoorReachesTheFloorNearIt)
{
    BlockGridObject* grid = Fixture();
    region->m_sides[GenerationRegion::BottomSide].Remove(hatch.get());
    door->m_box = CellRect{7, 12, 10, 21};
    // A hatch's cell in the floor's top row under the ledge stays the hatch's.
    const BlockInstance hatchCell = MakeRoomCell(5, BackgroundRuinBlockAType);
    grid->SetBlockInstance(IntVector2(20, 9), hatchCell, false);
    RuinTrapPattern1 pattern(region.get(), IntVector2(10, 10), IntVector2(60, 50), true, true);
    ASSERT_TRUE(TryPlaceDoorLedge(pattern, settings, grid));
    EXPECT_EQ(5, Foreground(grid, 20, 9));
    grid->SetBlockInstance(IntVector2(20, 9), settings.m_nonGeneratedWallBlock, false);
    // On the door's (left) half, rows minY - 1 .. minY + 1, out to the wall beside it.
    EXPECT_TRUE(RectIs(grid, 10, 9, 35, 12, RuinBlockType));
    EXPECT_TRUE(RectIs(grid, 35, 10, 60, 12, ForegroundEmptyType));
    EXPECT_TRUE(RectIs(grid, 10, 12, 35, 13, ForegroundEmptyType));
    // A hatch gets no ledge.
    region->m_sides[GenerationRegion::BottomSide].Add(hatch.get());
    region->m_sides[GenerationRegion::LeftSide].Remove(door.get());
    EXPECT_FALSE(TryPlaceDoorLedge(pattern, settings, grid));
}

TEST_F(RoomSubRegionTest, TheSplitterCutsAtLeastTheMinimumFromEitherEnd)
{
    // W = 2m + 2 leaves one place for the cut, without a draw: parts of m and m + 1 cells.
    BlockGridObject* grid = Fixture();
    const int32_t m = settings.m_patternSubRegionMinSize;
    RuinSplitPattern1 split(region.get(), IntVector2(10, 10), IntVector2(10 + 2 * m + 2, 10 + 2 * m + 1), false, false);
    RandomSeed(5);
    const int first = RandomNext();
    RandomSeed(5);
    Run(split, grid);
    EXPECT_EQ(BackgroundRuinBlockCType, Background(grid, 10 + m, 20)) << "the cut column is fancy";
    EXPECT_NE(BackgroundRuinBlockCType, Background(grid, 10 + m - 1, 20));
    EXPECT_NE(BackgroundRuinBlockCType, Background(grid, 10 + m + 1, 20));
    EXPECT_EQ(first, RandomNext()) << "no draw";

    // A leaf narrower than 2m + 1 both ways is a section; in a small region an ordinary room.
    settings.m_largeRegionSectionSelections = RandomSelector<int32_t>();
    settings.m_largeRegionSectionSelections.AddSelection(RuinSolidBlockPattern1Type, 1.0f);
    settings.m_largeRegionSectionSelections.UpdateProbabilities();
    grid = Fixture();
    RuinSectionOfLargeRegionPattern1 section(region.get(), IntVector2(25, 25), IntVector2(30, 30), false, false);
    Run(section, grid);
    EXPECT_TRUE(RectIs(grid, 25, 25, 30, 30, ForegroundEmptyType)) << "the region is under minLargeRegionDim";
    settings.m_minLargeRegionDim = 20;
    Run(section, grid);
    EXPECT_TRUE(RectIs(grid, 25, 25, 30, 30, RuinBlockType)) << "deep inside a large region";
}

// A section list naming a pattern that splits (set in code, past the load check) ends: the
// section becomes an ordinary room instead of splitting again.
TEST_F(RoomSubRegionTest, ASectionThatWouldSplitAgainIsAnOrdinaryRoom)
{
    for (int32_t type : {RuinBorderedSplitPattern1Type, RuinSplitPattern1Type, RuinStoragePattern1Type})
    {
        BlockGridObject* grid = Fixture();
        settings.m_minLargeRegionDim = 20;
        settings.m_largeRegionSectionSelections = RandomSelector<int32_t>();
        settings.m_largeRegionSectionSelections.AddSelection(type, 1.0f);
        settings.m_largeRegionSectionSelections.UpdateProbabilities();
        RuinSectionOfLargeRegionPattern1 section(region.get(), IntVector2(25, 25), IntVector2(40, 35), false, false);
        Run(section, grid);
        EXPECT_EQ(BackgroundRuinBlockBType, Background(grid, 25, 25)) << "framed as an ordinary room: " << type;
        EXPECT_EQ(BackgroundRuinBlockAType, Background(grid, 26, 26)) << type;
    }
}

// A fancy background equal to the plain one would let the hall's corridor and the
// crawlers follow their own trail: the walks are skipped with one report.
TEST_F(RoomSubRegionTest, WalksThatWouldFollowTheirOwnTrailAreSkipped)
{
    settings.m_backgroundBlockFancy2 = settings.m_backgroundBlockPlain;
    BlockGridObject* grid = Fixture();
    RuinHallToBossTreasureRoomPattern1 hall(region.get(), IntVector2(10, 10), IntVector2(60, 50), true, true);
    ClearErrorLog();
    Run(hall, grid);
    EXPECT_EQ(1u, ErrorLogMessages().size()) << ReadErrorLog();
    RuinInterestingPattern1 crawl(region.get(), IntVector2(10, 10), IntVector2(60, 50), true, true, true,
                                  settings.m_backgroundBlockPlain);
    ClearErrorLog();
    Run(crawl, grid);
    EXPECT_EQ(1u, ErrorLogMessages().size()) << ReadErrorLog();
    EXPECT_TRUE(RectIs(grid, 11, 11, 59, 49, ForegroundEmptyType, BackgroundRuinBlockAType));
}

TEST_F(RoomSubRegionTest, TrapSpikesStandOnlyOnSolidBlocks)
{
    BlockGridObject* grid = Fixture();
    // Under the room's floor row: wall, except an open cell, a platform and a support.
    grid->SetBlockInstance(IntVector2(20, 9), MakeRoomCell(ForegroundEmptyType, BackgroundRuinBlockAType), false);
    grid->SetBlockInstance(IntVector2(21, 9), MakeRoomCell(RuinPlatformType, BackgroundIronBlockType), false);
    grid->SetBlockInstance(IntVector2(22, 9), MakeRoomCell(RuinSupportsType, BackgroundIronBlockType), false);
    RuinTrapPattern1 trap(region.get(), IntVector2(10, 10), IntVector2(60, 50), true, true);
    Run(trap, grid);
    for (int32_t x = 10; x < 60; ++x)
    {
        const bool over = x < 20 || x > 22;
        EXPECT_EQ(over ? IronSpikesType : ForegroundEmptyType, Foreground(grid, x, 10)) << x;
    }
    EXPECT_EQ(ForegroundEmptyType, Foreground(grid, 30, 11));
}

// The treasure lies on a dais away from the entrance when the room is 19 cells wide or more;
// the dais never rises above a low room's floor (a negative height ran its column through
// the ceiling and put the treasure under the floor).
TEST_F(RoomSubRegionTest, TreasureStandsOnADaisAwayFromTheEntrance)
{
    settings.m_normalTreasureObject = L"NoSuchTreasure";
    settings.m_normalTreasureIsPlaceable = false;
    struct Case
    {
        const char* what;
        int32_t width, height;
        bool dais;
        int32_t daisTop; // the first row above the dais
    };
    const std::vector<Case> cases = {
        {"narrow: no dais", 18, 30, false, 10},
        {"wide and tall: a dais", 40, 30, true, 10 + 15},
        {"wide but low: a flat dais", 40, 13, true, 10},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        BlockGridObject* grid = Fixture();
        // The entrance is the door on the left.
        region->m_sides[GenerationRegion::BottomSide].Remove(hatch.get());
        region->m_maxX = 10 + c.width;
        region->m_maxY = 10 + c.height;
        RuinTreasureRoomPattern1 room(region.get(), IntVector2(10, 10), IntVector2(10 + c.width, 10 + c.height), true,
                                      true);
        RandomSeed(3);
        Run(room, grid);
        const int32_t x1 = 10 + c.width;
        // The entrance is on the left: the right end holds the dais or the column.
        const int32_t pw = std::max(9, (c.width - 10) / 2);
        if (c.dais)
        {
            EXPECT_TRUE(RectIs(grid, x1 - pw + 1, 10, x1, c.daisTop, RuinBlockType)) << "the dais is wall";
            EXPECT_EQ(ForegroundEmptyType, Foreground(grid, x1 - 2, c.daisTop)) << "open above the dais";
            EXPECT_EQ(RuinColumnsBottomType, Foreground(grid, x1 - pw, c.daisTop));
            EXPECT_EQ(RuinColumnsTopType, Foreground(grid, x1 - pw, 10 + c.height - 1)) << "the column ends under the ceiling";
        }
        else
            EXPECT_TRUE(RectIs(grid, 11, 11, x1 - 1, 10 + c.height - 1, ForegroundEmptyType));
        EXPECT_TRUE(LogHas("NoSuchTreasure")) << "the treasure was asked for";
    }
}
} // namespace

namespace
{
class BuildingAndDreadnoughtPatternTest : public RoomSubRegionTest
{
protected:
    size_t PlaceablesNamed(const BlockGridObject* grid, const wchar_t* item) const
    {
        size_t count = 0;
        for (const PlaceableObject* placeable : grid->GetPlaceableSlots().GetSlots())
            count += placeable && placeable->GetItemName() == item ? 1 : 0;
        return count;
    }
    static bool RowIs(const BlockGridObject* grid, int32_t y, int32_t x0, int32_t x1, uint8_t background)
    {
        for (int32_t x = x0; x < x1; ++x)
            if (Background(grid, x, y) != background)
                return false;
        return true;
    }
};

TEST_F(BuildingAndDreadnoughtPatternTest, BuildingWallsPanelLowRoomsAndSplitBandsOfWindows)
{
    // 15 rows: panelled all over, no windows.
    BlockGridObject* grid = Fixture();
    std::unique_ptr<RoomSubRegion> low(RoomSubRegionFactory::CreateRoomSubRegion(
        region.get(), IntVector2(10, 10), IntVector2(60, 25), BuildingWindowRoom1Type, settings, true, true));
    RandomSeed(2);
    low->Generate(settings, grid, gameWorld);
    EXPECT_TRUE(RectIs(grid, 10, 10, 60, 25, ForegroundEmptyType, BackgroundRuinBlockBType));

    // A band of 14 rows has its divider at y0 + 6 without a draw; one of 20 between 6 and 12.
    for (int32_t height : {14, 20})
    {
        SCOPED_TRACE(height);
        grid = Fixture();
        std::unique_ptr<RoomSubRegion> bands(RoomSubRegionFactory::CreateRoomSubRegion(
            region.get(), IntVector2(10, 10), IntVector2(60, 10 + height), BuildingWindowRowSplit1Type, settings, true,
            true));
        RandomSeed(4);
        const int first = RandomNext();
        RandomSeed(4);
        bands->Generate(settings, grid, gameWorld);
        int32_t dividers = 0, divider = -1;
        for (int32_t y = 10; y < 10 + height; ++y)
            if (RowIs(grid, y, 10, 60, BackgroundRuinBlockBType))
            {
                ++dividers;
                divider = y;
            }
        EXPECT_EQ(1, dividers);
        if (height == 14)
        {
            EXPECT_EQ(16, divider);
            (void)first;
        }
        else
        {
            EXPECT_GE(divider, 16);
            EXPECT_LE(divider, 22);
        }
        // Windows below the divider, none above it.
        int32_t windowsBelow = 0, windowsAbove = 0;
        for (int32_t x = 10; x < 60; ++x)
        {
            windowsBelow += Background(grid, x, 12) == BackgroundWoodWindowBlockType;
            windowsAbove += Background(grid, x, divider + 1) == BackgroundWoodWindowBlockType;
        }
        EXPECT_GT(windowsBelow, 0);
        EXPECT_EQ(0, windowsAbove);
    }
}

TEST_F(BuildingAndDreadnoughtPatternTest, FurnitureStandsOnTheFloorAwayFromHatches)
{
    // A bed with its footlocker needs 11 + 2 * (2 + 1 + 4) = 25 cells: 20 take the bed alone,
    // centred.
    struct Case
    {
        int32_t width;
        size_t beds, footlockers;
    };
    for (const Case& c : std::vector<Case>{{40, 1, 1}, {20, 1, 0}, {12, 0, 0}})
    {
        SCOPED_TRACE(c.width);
        BlockGridObject* grid = Fixture();
        std::unique_ptr<RoomSubRegion> beds(RoomSubRegionFactory::CreateRoomSubRegion(
            region.get(), IntVector2(15, 10), IntVector2(15 + c.width, 20), CommonerBedroomArrangement1Type, settings,
            true, true));
        RandomSeed(1);
        beds->Generate(settings, grid, gameWorld);
        EXPECT_EQ(c.beds, PlaceablesNamed(grid, L"WoodBed"));
        EXPECT_EQ(c.footlockers, PlaceablesNamed(grid, L"Footlocker"));
        if (c.width == 20)
        {
            EXPECT_NE(nullptr, grid->GetPlaceableSlots().GetAt(IntVector2(15 + 10 - 5, 10))) << "centred";
        }
    }

    // A dining room whose floor has a hatch at x [40, 46): no table over it or its margin; a
    // table with chairs on the 29 cells left of it, a table alone on the 13 right of it.
    BlockGridObject* grid = Fixture();
    std::unique_ptr<RoomSubRegion> dining(RoomSubRegionFactory::CreateRoomSubRegion(
        region.get(), IntVector2(10, 10), IntVector2(60, 50), BuildingDiningRoom1Type, settings, true, true));
    RandomSeed(1);
    dining->Generate(settings, grid, gameWorld);
    EXPECT_EQ(2u, PlaceablesNamed(grid, L"WoodTable"));
    EXPECT_EQ(1u, PlaceablesNamed(grid, L"WoodLeftChair"));
    EXPECT_EQ(1u, PlaceablesNamed(grid, L"WoodRightChair"));
    for (int32_t x = 39; x < 47; ++x)
        EXPECT_EQ(nullptr, grid->GetPlaceableSlots().GetAt(IntVector2(x, 10))) << x;
}

// The entrance hall replaces the world's arrival point; the pedestal room after it keeps it.
TEST_F(BuildingAndDreadnoughtPatternTest, TheEntranceHallTakesTheArrivalPoint)
{
    const auto spawnPoints = [this]() {
        size_t count = 0;
        for (const auto& entry : gameWorld->GetObjects())
            count += entry.second && std::wstring(entry.second->GetName()) == L"PlayerSpawnPoint" ? 1 : 0;
        return count;
    };
    BlockGridObject* grid = Fixture();
    for (int run = 0; run < 2; ++run)
    {
        std::unique_ptr<RoomSubRegion> entrance(RoomSubRegionFactory::CreateRoomSubRegion(
            region.get(), IntVector2(10, 10), IntVector2(60, 50), DreadnaughtEntrancePattern1Type, settings, true,
            true));
        entrance->Generate(settings, grid, gameWorld);
        EXPECT_EQ(1u, spawnPoints()) << run;
    }
    const GameObject* point = gameWorld->FindAnyObjectByName(L"PlayerSpawnPoint");
    ASSERT_NE(nullptr, point);
    const Vector3 expected = grid->GetCellCentre(IntVector2(35, 34)) + grid->GetCollisionOffset();
    EXPECT_NEAR(expected.x, point->GetPosition().x, 0.01f);
    EXPECT_NEAR(expected.y, point->GetPosition().y, 0.01f);
    // The round window: glass above the centre, wall below, a fancy rim.
    EXPECT_EQ(BackgroundStainGlassYellowType, Background(grid, 35, 38));
    EXPECT_EQ(RuinBlockType, Foreground(grid, 35, 25));
    EXPECT_EQ(BackgroundRuinBlockCType, Background(grid, 35, 44));

    std::unique_ptr<RoomSubRegion> pedestal(RoomSubRegionFactory::CreateRoomSubRegion(
        region.get(), IntVector2(10, 10), IntVector2(50, 50), DreadnaughtMagnumOpusPedestalPattern1Type, settings, true,
        true));
    pedestal->Generate(settings, grid, gameWorld);
    EXPECT_EQ(1u, spawnPoints());
    EXPECT_EQ(point, gameWorld->FindAnyObjectByName(L"PlayerSpawnPoint")) << "the entrance's point stays";
    EXPECT_EQ(1u, PlaceablesNamed(grid, L"Throne"));
}
} // namespace
