// The dungeon generator on fixture grids: where the box goes (placement types, clamps,
// the solid search, single-value ranges), a box too small leaves the grid untouched,
// runs of one seed carve the same cells, and the carved rooms are all joined to the
// entrance through passable walls.

#include "DungeonTestSupport.h"

#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/Generation/Dungeon/DungeonGenerator.h"
#include "Game/Generation/Dungeon/Strategies/PerimeterRegionRemover.h"

#include <functional>
#include <set>

namespace
{
class DungeonGeneratorTest : public DungeonGridTest
{
protected:
    static Vector<BlockInstance> Cells(const BlockGridObject& grid)
    {
        const BlockInstance* data = grid.GetCellData();
        return Vector<BlockInstance>(data, data + static_cast<size_t>(grid.GetWidth()) * grid.GetHeight());
    }

    // The world box of the cells [min, max): from the centre of min to the centre of max.
    AABB IslandBox(const BlockGridObject* grid, IntVector2 minimum, IntVector2 maximum) const
    {
        return AABB(grid->GetCellCentre(minimum), grid->GetCellCentre(maximum));
    }
};

TEST_F(DungeonGeneratorTest, TheBoxGoesWhereItsPlacementSays)
{
    BlockGridObject* grid = MakeBareGrid(400, 300, false);
    struct Case
    {
        const char* what;
        std::function<void(DungeonGenerationSettings&)> set;
        IntVector2 islandMin, islandMax;
        CellRect expected;
        uint64_t draws;
        const char* logged;
    };
    // With an aspect bound of 1 and an area of 2500 the box is 50 x 50.
    const std::vector<Case> cases = {
        {"on top: stick-out rows above the island", [](DungeonGenerationSettings& s) { s.m_dungeonPlacementType = PlaceOnTopType; },
         {100, 50}, {200, 150}, {125, 180, 175, 230}, 1, nullptr},
        {"in the middle", [](DungeonGenerationSettings& s) { s.m_dungeonPlacementType = PlaceInMiddleType; },
         {100, 50}, {200, 150}, {125, 75, 175, 125}, 1, nullptr},
        {"below, clamped to the grid margin", [](DungeonGenerationSettings& s) { s.m_dungeonPlacementType = PlaceOnBottomType; },
         {100, 50}, {200, 150}, {125, 20, 175, 20}, 1, nullptr},
        {"on top of an island at the grid's corner, clamped",
         [](DungeonGenerationSettings& s) { s.m_dungeonPlacementType = PlaceOnTopType; }, {350, 200}, {399, 260},
         {349, 280, 380, 280}, 1, nullptr},
        {"a margin over half the grid is reported and still clamps",
         [](DungeonGenerationSettings& s) {
             s.m_dungeonPlacementType = PlaceInMiddleType;
             s.m_distFromGridEdge = 160;
         },
         {100, 50}, {200, 150}, {160, 160, 175, 160}, 1, "Cannot clamp"},
        {"random, a one-value range makes no draw for its side",
         [](DungeonGenerationSettings& s) { s.m_maxDungeonStickOutAmount = 0; }, {100, 50}, {200, 100},
         {0, 50, 0, 100}, 2, nullptr},
        {"random, a range narrower than the box keeps its lower bound",
         [](DungeonGenerationSettings& s) { s.m_maxDungeonStickOutAmount = 0; }, {100, 50}, {140, 90},
         {100, 50, 150, 100}, 1, nullptr},
        {"an unknown placement type leaves the empty box",
         [](DungeonGenerationSettings& s) { s.m_dungeonPlacementType = static_cast<DungeonPlacementType>(7); },
         {100, 50}, {200, 150}, {380, 280, 20, 20}, 1, "Invalid dungeon placement type: 7"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ClearErrorLog();
        DungeonGenerationSettings settings;
        settings.m_minAspectRatio = 1.0f;
        settings.m_minArea = settings.m_maxArea = 2500.0f;
        c.set(settings);
        RandomSeed(3);
        const uint64_t before = RandomDrawCount();
        const CellRect box = DungeonGenerator::PlaceDungeonBox(settings, grid, IslandBox(grid, c.islandMin, c.islandMax));
        EXPECT_EQ(c.draws, RandomDrawCount() - before);
        if (c.expected.x1 != 0 || c.expected.x0 != 0)
        {
            EXPECT_EQ(c.expected.x0, box.x0);
            EXPECT_EQ(c.expected.x1, box.x1);
        }
        else
            EXPECT_EQ(50, box.x1 - box.x0) << "the drawn column is the seed's";
        EXPECT_EQ(c.expected.y0, box.y0);
        EXPECT_EQ(c.expected.y1, box.y1);
        if (c.logged)
            EXPECT_TRUE(LogHas(c.logged)) << ReadErrorLog();
        else
            EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    }
}

TEST_F(DungeonGeneratorTest, TheSolidSearchMovesTheBoxDownOntoIslandRock)
{
    BlockGridObject* grid = MakeBareGrid(400, 300, false);
    FillIsland(grid, 140, 40, 230, 90);
    DungeonGenerationSettings settings;
    settings.m_minAspectRatio = 1.0f;
    settings.m_minArea = settings.m_maxArea = 2500.0f;
    settings.m_dungeonPlacementType = PlaceOnTopType;
    settings.m_clampWidthToSolidIsland = true;
    settings.m_moveDungeonForSolidMoveDist = 50;
    const AABB island = IslandBox(grid, IntVector2(100, 50), IntVector2(200, 150));
    CellRect box = DungeonGenerator::PlaceDungeonBox(settings, grid, island);
    // Trials at 180, 130, 80 (rock rows 80..89 under x 140..174); the first with rock ends
    // the search (35 cells a row over 34 columns), and the sides keep clear of the rock's
    // edges by the margin.
    EXPECT_EQ(80, box.y0);
    EXPECT_EQ(130, box.y1);
    EXPECT_EQ(150, box.x0);
    EXPECT_EQ(164, box.x1);

    // Without rock under any trial the box stays where the clamps put it.
    grid = MakeBareGrid(400, 300, false);
    box = DungeonGenerator::PlaceDungeonBox(settings, grid, island);
    EXPECT_EQ(180, box.y0);
    EXPECT_EQ(125, box.x0);

    // A search of very many passes ends once its box can move no more.
    settings.m_moveDungeonForSolidMaxPasses = 2000000000;
    settings.m_moveDungeonForSolidMoveDist = 1;
    box = DungeonGenerator::PlaceDungeonBox(settings, grid, island);
    EXPECT_EQ(180, box.y0);
}

TEST_F(DungeonGeneratorTest, ABoxTooSmallLeavesTheGridUntouched)
{
    BlockGridObject* grid = MakeBareGrid(200, 200, false);
    FillIsland(grid, 50, 50, 150, 150);
    const Vector<BlockInstance> before = Cells(*grid);
    DungeonGenerationSettings settings;
    settings.m_minAspectRatio = 1.0f;
    settings.m_maxDungeonDimensions = IntVector2(14, 100);
    settings.m_minDungeonDimension = 10;
    settings.m_dungeonPlacementType = PlaceInMiddleType;
    DungeonGenerator generator;
    generator.Generate(settings, gameWorld, grid, IslandBox(grid, IntVector2(50, 50), IntVector2(150, 150)));
    EXPECT_TRUE(LogHas("Dungeon bounding box is too small to make a dungeon: (14, 100)")) << ReadErrorLog();
    EXPECT_TRUE(before == Cells(*grid));
    EXPECT_TRUE(grid->GetOccluders().GetAll().empty());
    EXPECT_FALSE(generator.GetReport().carved);
}

TEST_F(DungeonGeneratorTest, OneSeedCarvesOneDungeon)
{
    DungeonGenerationSettings settings;
    settings.m_doorObjectName.clear();
    settings.m_hatchObjectName.clear();
    settings.m_dungeonPlacementType = PlaceInMiddleType;
    Vector<BlockInstance> carved[2];
    for (int run = 0; run < 2; ++run)
    {
        BlockGridObject* grid = MakeBareGrid(300, 300, false);
        FillIsland(grid, 40, 40, 260, 200);
        RandomSeed(77);
        DungeonGenerator generator;
        generator.Generate(settings, gameWorld, grid, IslandBox(grid, IntVector2(40, 40), IntVector2(260, 200)));
        ASSERT_TRUE(generator.GetReport().carved) << ReadErrorLog();
        EXPECT_GT(generator.GetReport().leaves, 3);
        EXPECT_GT(generator.GetReport().occluders, generator.GetReport().leaves);
        // The rooms and walls kept for drawing: one record each, inside the dungeon's box,
        // with the entrance among the rooms.
        const DungeonGenerator::Report& report = generator.GetReport();
        EXPECT_EQ(static_cast<size_t>(report.leaves), report.rooms.size());
        EXPECT_EQ(static_cast<size_t>(report.connections), report.walls.size());
        int32_t entrances = 0;
        for (const DungeonGenerator::Report::Part& room : report.rooms)
        {
            entrances += room.type == EntranceType ? 1 : 0;
            EXPECT_TRUE(room.box.x0 >= report.box.x0 && room.box.x1 <= report.box.x1 && room.box.y0 >= report.box.y0 &&
                        room.box.y1 <= report.box.y1);
        }
        EXPECT_EQ(1, entrances);
        carved[run] = Cells(*grid);
        int32_t ruin = 0;
        for (const BlockInstance& cell : carved[run])
            ruin += cell.GetForegroundType() == IslandRuinType ? 1 : 0;
        EXPECT_GT(ruin, 100);
    }
    EXPECT_TRUE(carved[0] == carved[1]);
}

TEST_F(DungeonGeneratorTest, EveryKeptRoomIsJoinedToTheEntrance)
{
    DungeonGenerationSettings settings;
    for (uint32_t seed = 1; seed <= 40; ++seed)
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RandomSeed(seed);
        DungeonLayout layout;
        SplitLayout(settings, layout, 0, 0, 240, 180);
        dynamic_cast<PerimeterRegionRemover*>(settings.GetStrategy(DungeonGenerationSettings::BeforeConnectionRemoverSlot))
            ->Apply(settings, layout, nullptr);
        GenerationRegion* entrance = nullptr;
        RegionConnection* entranceWall = nullptr;
        DungeonGenerator::ConnectLargestGroup(settings, layout, entrance, entranceWall);
        ASSERT_NE(nullptr, entrance);
        EXPECT_EQ(EntranceType, entrance->m_type);
        if (entranceWall)
        {
            EXPECT_TRUE(entranceWall->m_regionA == entrance || entranceWall->m_regionB == entrance);
        }
        // Walk the passable walls from the entrance: every leaf is reached, over a tree.
        std::set<const GenerationRegion*> reached{entrance};
        std::vector<const GenerationRegion*> open{entrance};
        int32_t passable = 0;
        while (!open.empty())
        {
            const GenerationRegion* region = open.back();
            open.pop_back();
            for (const RegionConnectionSet& side : region->m_sides)
                for (const RegionConnection* c : side.GetConnections())
                {
                    if (!c->IsPassable() || !c->m_regionA || !c->m_regionB)
                        continue;
                    const GenerationRegion* other = c->m_regionA == region ? c->m_regionB : c->m_regionA;
                    if (reached.insert(other).second)
                        open.push_back(other);
                }
        }
        for (const RegionConnection* c : layout.connections)
            passable += c->IsPassable() && c->m_regionA && c->m_regionB ? 1 : 0;
        EXPECT_EQ(layout.leaves.size(), reached.size());
        EXPECT_EQ(static_cast<int32_t>(layout.leaves.size()) - 1, passable) << "the rooms form a tree";
        for (const GenerationRegion* region : layout.removed)
            EXPECT_EQ(0u, reached.count(region));
    }
}

// A dungeon carved in open sky, its walls of the settings' blocks alone: the floor under a
// door hole is the corner piece where the wall meets the floor below, empty until the
// corners are cut. Every door hole still holds its stone door standing on that floor, and
// every hatch hole its hatch.
TEST_F(DungeonGeneratorTest, DoorsAndHatchesStandInTheirHolesOverOpenSky)
{
    DungeonGenerationSettings settings;
    settings.m_dungeonPlacementType = PlaceInMiddleType;
    settings.m_minArea = settings.m_maxArea = 12000.0f;
    int32_t doors = 0, hatches = 0;
    for (uint32_t seed : {3u, 5u, 8u})
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        BlockGridObject* grid = MakeBareGrid(300, 240, false);
        RandomSeed(seed);
        DungeonGenerator generator;
        generator.Generate(settings, gameWorld, grid, IslandBox(grid, IntVector2(60, 60), IntVector2(240, 180)));
        ASSERT_TRUE(generator.GetReport().carved) << ReadErrorLog();
        const auto held = [&](int32_t x, int32_t y, const std::wstring& item) {
            const PlaceableObject* placeable = grid->GetPlaceableSlots().GetAt(IntVector2(x, y));
            return placeable && placeable->GetItemName() == item;
        };
        for (const DungeonGenerator::Report::Part& wall : generator.GetReport().walls)
        {
            const CellRect& b = wall.box;
            const bool holed = b.x0 != wall.strip.x0 || b.y0 != wall.strip.y0 || b.x1 != wall.strip.x1 ||
                               b.y1 != wall.strip.y1;
            if ((wall.type != DoorConnectionType && wall.type != TreasureDoorConnectionType) || !holed)
                continue;
            const std::string at = std::to_string(b.x0) + ", " + std::to_string(b.y0);
            if (wall.horizontal)
            {
                ++hatches;
                int32_t columns = 0;
                for (int32_t x = b.x0; x < b.x1; ++x)
                    columns += held(x, b.y1 - 1, settings.m_hatchObjectName) ? 1 : 0;
                EXPECT_EQ(b.x1 - b.x0, columns) << "hatch hole " << at;
                continue;
            }
            ++doors;
            const int32_t x = (b.x0 + b.x1 - 1) / 2;
            EXPECT_EQ(RuinBlockType, Foreground(grid, x, b.y0 - 1)) << "door hole " << at << ": its floor";
            int32_t rows = 0;
            for (int32_t y = b.y0; y < b.y1; ++y)
                rows += held(x, y, settings.m_doorObjectName) ? 1 : 0;
            EXPECT_EQ(b.y1 - b.y0, rows) << "door hole " << at;
        }
    }
    EXPECT_GT(doors, 2);
    EXPECT_GT(hatches, 0);
}

// Objects the placers stood in the box would lose their cells to the carving and come back
// over the rooms when the area is stored and entered again: they are taken away first.
TEST_F(DungeonGeneratorTest, ObjectsInTheBoxAreTakenAwayBeforeItIsCarved)
{
    BlockGridObject* grid = MakeBareGrid(60, 60, false);
    FillIsland(grid, 0, 0, 60, 10);
    ASSERT_GE(PlaceObjectAtCell(gameWorld, grid, L"Lantern", IntVector2(20, 9), Vector2(0.0f, 1.0f)), 0);
    ASSERT_GE(PlaceObjectAtCell(gameWorld, grid, L"Lantern", IntVector2(50, 9), Vector2(0.0f, 1.0f)), 0);
    EXPECT_EQ(1, DungeonGenerator::RemovePlaceablesInBox(gameWorld, grid, CellRect{10, 5, 40, 40}));
    EXPECT_EQ(nullptr, grid->GetPlaceableSlots().GetAt(IntVector2(20, 10)));
    EXPECT_EQ(ForegroundEmptyType, Foreground(grid, 20, 10)) << "its cells are freed";
    EXPECT_NE(nullptr, grid->GetPlaceableSlots().GetAt(IntVector2(50, 10))) << "outside the box it stays";
}
} // namespace
