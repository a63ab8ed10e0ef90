// Buildings on a small area: how cell writes merge and split them, which cells count, the
// girders the pruning removes and keeps (and that skipping unchanged buildings removes the
// same girders in the same order), and the power network every building carries.

#include "GridTestSupport.h"

#include "../Ship/ShipComponentStandIns.h"
#include "Game/GameObject/Island/Building.h"
#include "Game/GameObject/Island/BuildingManager.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Placeable/PlaceableCluster.h"
#include "Game/GameObject/Ship/Components/EngineShipComponent.h"
#include "Game/GameObject/Ship/ConnectedComponentCluster.h"
#include "Game/GameObject/Island/BlockType.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace
{
class BuildingTest : public GridWorldTest
{
protected:
    // A w x h area of empty sky.
    WorldArea* MakeArea(int width, int height)
    {
        const Vector3 origin(0.0f, 0.0f, 0.0f);
        WorldArea* area = gameWorld->CreateObjectOfType<WorldArea>(WorldArea::ObjectFile, &origin, 0.0f);
        EXPECT_NE(nullptr, area);
        if (!area)
            return nullptr;
        grids.push_back(area);
        AreaDescriptor descriptor;
        descriptor.m_cellsPerTile = 1;
        descriptor.m_worldMaxTilesX = width;
        descriptor.m_worldMaxTilesY = height;
        area->InitFromDescriptor(descriptor);
        return area;
    }

    // One character a cell, the first row the top: '#' wood block, 'g' girder, 'r' island
    // rock, 'u' island ruin, 'b' ruin background only, 'p' wood platform, '.' sky.
    static void Paint(WorldArea& area, const std::vector<std::string>& rows, const IntVector2& corner = IntVector2())
    {
        const int32_t height = static_cast<int32_t>(rows.size());
        for (int32_t row = 0; row < height; ++row)
        {
            for (int32_t x = 0; x < static_cast<int32_t>(rows[row].size()); ++x)
            {
                const IntVector2 cell = corner + IntVector2(x, height - 1 - row);
                switch (rows[row][x])
                {
                case '#':
                    area.SetBlockType(cell, WoodType, BackgroundEmptyType, true, true, true);
                    break;
                case 'g':
                    area.SetBlockType(cell, ForegroundEmptyType, BackgroundGirderType, true, true, true);
                    break;
                case 'p':
                    area.SetBlockType(cell, WoodPlatformType, BackgroundEmptyType, true, true, true);
                    break;
                case 'r':
                case 'u':
                {
                    BlockInstance value(BackgroundEmptyType, rows[row][x] == 'r' ? IslandRock1Type : IslandRuinType);
                    value.SetIsland(true);
                    area.SetBlockInstance(cell, value);
                    break;
                }
                case 'b':
                    area.SetBlockInstance(cell, BlockInstance(BackgroundRuinBlockAType, ForegroundEmptyType));
                    break;
                default:
                    break;
                }
            }
        }
    }

    // The area's rows in Paint's letters (girders and blocks only; other cells '.').
    static std::vector<std::string> Rows(const WorldArea& area, int32_t width, int32_t height)
    {
        std::vector<std::string> rows;
        for (int32_t y = height - 1; y >= 0; --y)
        {
            std::string row;
            for (int32_t x = 0; x < width; ++x)
            {
                const BlockInstance value = area.GetBlockInstance(IntVector2(x, y));
                if (value.GetForegroundType() == IslandRock1Type)
                    row += 'r';
                else if (value.GetForegroundType() == WoodType)
                    row += '#';
                else if (value.GetBackgroundType() == BackgroundGirderType)
                    row += 'g';
                else
                    row += '.';
            }
            rows.push_back(row);
        }
        return rows;
    }

    static std::vector<int32_t> CellCounts(const BuildingManager& manager)
    {
        std::vector<int32_t> counts;
        for (const Building* building : manager.GetBuildings())
            counts.push_back(building->GetCellCount());
        return counts;
    }

    // A placeable made from a file of the test's folder and placed on the area's cell.
    template <typename T>
    T* Place(WorldArea& area, const std::string& file, const IntVector2& cell)
    {
        T* object = gameWorld->CreateObjectOfType<T>(WidePath(file), nullptr, 0.0f);
        EXPECT_NE(nullptr, object) << ReadErrorLog();
        if (object)
            object->PlaceOnGrid(cell, Vector2(0.0f, 1.0f), &area, -0.5f, false);
        return object;
    }
    EngineShipComponent* PlaceEngine(WorldArea& area, const IntVector2& cell, float energy)
    {
        EngineShipComponent* engine = Place<EngineShipComponent>(area, "Engine.lua", cell);
        if (engine)
        {
            EngineSetupInfo setup;
            setup.availableEnergy = energy;
            engine->SetSetupInfo(setup);
        }
        return engine;
    }
    StandInConsumer* PlaceConsumer(WorldArea& area, const IntVector2& cell, float required)
    {
        ScriptSpace space;
        EXPECT_TRUE(space.RunFile(WidePath("Consumer.lua").c_str()));
        ScriptTableAccessor table;
        table.InitFromGlobals(space);
        StandInConsumer* consumer = ENGINE_NEW StandInConsumer(table, required);
        if (!consumer)
            return nullptr;
        consumer->Initialize(nextId++, gameWorld, nullptr, 0.0f);
        consumer->PlaceOnGrid(cell, Vector2(0.0f, 1.0f), &area, -0.5f, false);
        return consumer;
    }
    void WriteParts()
    {
        WriteText("Engine.lua", "objectType = \"ShipEngine\"\n" + ShipStandIns::PartFile("Engine"));
        WriteText("Consumer.lua", ShipStandIns::PartFile("Consumer"));
        WriteText("Loose.lua", "objectType = \"PlaceableObject\"\n" + ShipStandIns::PartFile("Loose"));
        WriteText("Apart.lua", "objectType = \"PlaceableObject\"\nname = \"Apart\"\nnumCellsX = 1\nnumCellsY = 1\n"
                               "placementMap = \"1\"\nisRotatable = false\nisBuildingObject = false\nsprites = {}\n");
    }

    // Every placeable of the area is linked to the network of the building holding its
    // cell (or to none when no building holds it).
    static void ExpectPlaceablesLinkedToTheirBuildings(WorldArea& area)
    {
        const BuildingManager& manager = *area.GetBuildingManager();
        for (PlaceableObject* placeable : area.GetPlaceableSlots().GetSlots())
        {
            if (!placeable)
                continue;
            PlaceableCluster* expected = nullptr;
            for (const Building* building : manager.GetBuildings())
                if (building->ContainsAreaCell(placeable->GetBottomLeftCoords()))
                    expected = building->GetCluster();
            EXPECT_EQ(expected, placeable->GetCluster()) << "at " << placeable->GetBottomLeftCoords().x << ", "
                                                         << placeable->GetBottomLeftCoords().y;
        }
    }
};

TEST_F(BuildingTest, CellWritesMergeSplitAndLeaveBuildings)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> scene;
        // Written after the scene: the cell and whether it becomes a block or sky.
        IntVector2 cell;
        bool block;
        std::vector<int32_t> countsBefore;
        std::vector<int32_t> countsAfter;
        size_t pendingDelete;
    };
    const Case cases[] = {
        // The bridge joins the first building; the second merges into it.
        {"bridge", {"#.#.."}, IntVector2(1, 0), true, {1, 1}, {3}, 1},
        // A cell touching nothing starts a building at the end of the list.
        {"alone", {"#...."}, IntVector2(3, 0), true, {1}, {1, 1}, 0},
        // The middle of a row of three: the left piece stays, the right one is appended.
        {"split", {"###.."}, IntVector2(1, 0), false, {3}, {1, 1}, 0},
        // The only cell goes: the building leaves the list.
        {"last cell", {"..#.."}, IntVector2(2, 0), false, {1}, {}, 1},
        // A rewritten only cell keeps one building of one cell.
        {"rewrite", {"..#.."}, IntVector2(2, 0), true, {1}, {1}, 0},
        // Rock never forms buildings and does not join them; ruins, a ruin background and
        // platforms do.
        {"rock", {"#rr#."}, IntVector2(4, 0), true, {1, 1}, {1, 2}, 0},
        {"ruins", {"ub#.."}, IntVector2(3, 0), true, {3}, {4}, 0},
        {"platform", {"#p..."}, IntVector2(2, 0), true, {2}, {3}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WorldArea* area = MakeArea(8, 4);
        ASSERT_NE(nullptr, area);
        Paint(*area, c.scene);
        BuildingManager& manager = *area->GetBuildingManager();
        EXPECT_EQ(c.countsBefore, CellCounts(manager));
        if (c.block)
            area->SetBlockType(c.cell, WoodType, BackgroundEmptyType, true, true, true);
        else
            area->SetBlockInstance(c.cell, BlockInstance());
        EXPECT_EQ(c.countsAfter, CellCounts(manager));
        EXPECT_EQ(c.pendingDelete, manager.GetPendingDelete().size());
        area->Update(0.0f);
        EXPECT_TRUE(manager.GetPendingDelete().empty());
    }
}

TEST_F(BuildingTest, ASplitOffPieceKeepsTheMoveDirectionAndItsPlaceablesFollow)
{
    WriteParts();
    WorldArea* area = MakeArea(8, 4);
    ASSERT_NE(nullptr, area);
    Paint(*area, {"#####"});
    EngineShipComponent* engine = PlaceEngine(*area, IntVector2(4, 1), 2.0f);
    ASSERT_NE(nullptr, engine);
    BuildingManager& manager = *area->GetBuildingManager();
    ASSERT_EQ(1u, manager.GetBuildings().size());
    PlaceableCluster* first = manager.GetBuildings()[0]->GetCluster();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, engine->GetCluster());
    first->SetControllerMoveDirection(Vector2(1.0f, -1.0f));

    area->SetBlockInstance(IntVector2(2, 0), BlockInstance());
    ASSERT_EQ(2u, manager.GetBuildings().size());
    Building* piece = manager.GetBuildings()[1];
    ASSERT_NE(nullptr, piece->GetCluster());
    const Vector2 direction = piece->GetCluster()->GetControllerMoveDirection();
    EXPECT_FLOAT_EQ(1.0f, direction.x);
    EXPECT_FLOAT_EQ(-1.0f, direction.y);
    EXPECT_TRUE(piece->ContainsAreaCell(IntVector2(4, 1)));
    EXPECT_EQ(piece->GetCluster(), engine->GetCluster());
    EXPECT_FALSE(first->ContainsComponent(engine));
    EXPECT_TRUE(piece->GetCluster()->ContainsComponent(engine));
    ExpectPlaceablesLinkedToTheirBuildings(*area);
}

TEST_F(BuildingTest, ThePartsOfOneBuildingShareItsEnginesAndMergesKeepEveryLink)
{
    WriteParts();
    WorldArea* area = MakeArea(16, 6);
    ASSERT_NE(nullptr, area);
    // A one-cell engine standing alone starts a building and is linked at once.
    EngineShipComponent* engine = PlaceEngine(*area, IntVector2(1, 1), 4.0f);
    ASSERT_NE(nullptr, engine);
    BuildingManager& manager = *area->GetBuildingManager();
    ASSERT_EQ(1u, manager.GetBuildings().size());
    EXPECT_EQ(manager.GetBuildings()[0]->GetCluster(), engine->GetCluster());

    // Two huts side by side, each with its own parts, then a wall that joins them.
    Paint(*area, {"#####.#####", "#...#.#...#", "#####.#####"});
    StandInConsumer* left = PlaceConsumer(*area, IntVector2(2, 1), 2.0f);
    PlaceableObject* loose = Place<PlaceableObject>(*area, "Loose.lua", IntVector2(7, 1));
    StandInConsumer* right = PlaceConsumer(*area, IntVector2(8, 1), 2.0f);
    ASSERT_NE(nullptr, left);
    ASSERT_NE(nullptr, loose);
    ASSERT_NE(nullptr, right);
    ExpectPlaceablesLinkedToTheirBuildings(*area);
    area->Update(0.1f);
    EXPECT_FLOAT_EQ(2.0f, left->GetPowerReceived());
    EXPECT_FLOAT_EQ(0.0f, right->GetPowerReceived());

    Paint(*area, {"#", "#", "#"}, IntVector2(5, 0));
    ASSERT_EQ(1u, manager.GetBuildings().size());
    ExpectPlaceablesLinkedToTheirBuildings(*area);
    area->Update(0.1f);
    // The engine carries 4 over the two consumers' 4.
    EXPECT_FLOAT_EQ(2.0f, left->GetPowerReceived());
    EXPECT_FLOAT_EQ(2.0f, right->GetPowerReceived());
    // The absorbed building's network is gone: nothing refers to it after the update.
    EXPECT_TRUE(manager.GetPendingDelete().empty());
    ExpectPlaceablesLinkedToTheirBuildings(*area);

    // Taking the engine away leaves the parts without power.
    engine->Break(PlaceableObject::BreakRemove);
    area->Update(0.1f);
    EXPECT_FLOAT_EQ(0.0f, left->GetPowerReceived());
    EXPECT_FLOAT_EQ(0.0f, right->GetPowerReceived());
    ExpectPlaceablesLinkedToTheirBuildings(*area);
}

// A part that leaves girders behind when it goes keeps its cells in the building: it must
// still leave the building's network, which would otherwise list a deleted part.
TEST_F(BuildingTest, APartThatLeavesGirdersLeavesTheNetworkToo)
{
    WriteParts();
    WriteText("GirderEngine.lua", "objectType = \"ShipEngine\"\n" + ShipStandIns::PartFile("GirderEngine") +
                                      "replaceByGirders = true\n");
    WorldArea* area = MakeArea(8, 4);
    ASSERT_NE(nullptr, area);
    Paint(*area, {"###"});
    EngineShipComponent* engine = Place<EngineShipComponent>(*area, "GirderEngine.lua", IntVector2(1, 1));
    ASSERT_NE(nullptr, engine);
    BuildingManager& manager = *area->GetBuildingManager();
    ASSERT_EQ(1u, manager.GetBuildings().size());
    PlaceableCluster* cluster = manager.GetBuildings()[0]->GetCluster();
    ASSERT_NE(nullptr, cluster);
    ASSERT_TRUE(cluster->ContainsComponent(engine));

    engine->Break(PlaceableObject::BreakRemove);
    EXPECT_EQ(BackgroundGirderType, area->GetBlockInstance(IntVector2(1, 1)).GetBackgroundType());
    EXPECT_EQ((std::vector<int32_t>{4}), CellCounts(manager));
    EXPECT_FALSE(cluster->ContainsComponent(engine));
    EXPECT_EQ(nullptr, engine->GetCluster());
}

TEST_F(BuildingTest, APlaceableLeftOutOfBuildingsNeitherJoinsNorSplitsThem)
{
    WriteParts();
    WorldArea* area = MakeArea(8, 4);
    ASSERT_NE(nullptr, area);
    Paint(*area, {"#.#"});
    PlaceableObject* apart = Place<PlaceableObject>(*area, "Apart.lua", IntVector2(1, 0));
    ASSERT_NE(nullptr, apart);
    BuildingManager& manager = *area->GetBuildingManager();
    EXPECT_EQ((std::vector<int32_t>{1, 1}), CellCounts(manager));
    EXPECT_EQ(nullptr, apart->GetCluster());
    apart->Break(PlaceableObject::BreakRemove);
    EXPECT_EQ((std::vector<int32_t>{1, 1}), CellCounts(manager));
    // A member cell whose neighbours belong to no building.
    EXPECT_EQ(nullptr, manager.FindBuildingNextTo(IntVector2(0, 0)));
}

TEST_F(BuildingTest, GirdersThatHoldNothingGoOneAFrame)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> scene;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        // Under a block that also rests on rock: the rest stays one piece touching rock.
        {"under a block on rock", {".##..", ".gr..", "rrrrr"}, {".##..", "..r..", "rrrrr"}},
        // The only link between two parts stays.
        {"bridge", {"#g#..", "rrr.."}, {"#g#..", "rrr.."}},
        // A row joining a floating structure to rock: none goes.
        {"row to a floating block", {"....##", "rggg##", "......"}, {"....##", "rggg##", "......"}},
        // More than two open-air neighbours: it goes though it holds the block up.
        {"exposed", {".#...", ".g...", "....."}, {".#...", ".....", "....."}},
        // Scaffolding beside a building standing on rock goes, one a frame.
        {"scaffold", {"#gg..", "#gg..", "rrrr."}, {"#....", "#....", "rrrr."}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WorldArea* area = MakeArea(8, 5);
        ASSERT_NE(nullptr, area);
        Paint(*area, c.scene);
        const int32_t width = static_cast<int32_t>(c.scene[0].size());
        const int32_t height = static_cast<int32_t>(c.scene.size());
        int32_t girders = 0;
        for (const std::string& row : c.scene)
            girders += static_cast<int32_t>(std::count(row.begin(), row.end(), 'g'));
        for (int32_t frame = 0; frame < 10; ++frame)
        {
            const std::vector<std::string> before = Rows(*area, width, height);
            area->Update(0.0f);
            // At most one girder a frame for a building.
            int32_t removed = 0;
            const std::vector<std::string> now = Rows(*area, width, height);
            for (size_t row = 0; row < now.size(); ++row)
                for (size_t x = 0; x < now[row].size(); ++x)
                    removed += before[row][x] == 'g' && now[row][x] != 'g' ? 1 : 0;
            EXPECT_LE(removed, 1);
        }
        EXPECT_EQ(c.after, Rows(*area, width, height));
        (void)girders;
    }
}

// The same scripted writes on two areas, one skipping buildings whose last scan found
// nothing and one scanning every frame: the girders removed, their order and the scan
// cursors must be the same.
TEST_F(BuildingTest, SkippingUnchangedBuildingsRemovesTheSameGirdersInTheSameOrder)
{
    const int32_t width = 130, height = 100;
    WorldArea* skipping = MakeArea(width, height);
    WorldArea* literal = MakeArea(width, height);
    ASSERT_NE(nullptr, skipping);
    ASSERT_NE(nullptr, literal);
    literal->GetBuildingManager()->SetSkipsFruitlessScans(false);

    std::mt19937 random(12345);
    auto write = [&](const IntVector2& cell, uint8_t foreground, uint8_t background) {
        for (WorldArea* area : {skipping, literal})
            area->SetBlockType(cell, foreground, background, true, true, true);
    };
    // A ground of rock, a large frame of blocks (its box is over 10000 cells) and a few
    // scaffolded towers.
    for (int32_t x = 0; x < width; ++x)
        for (WorldArea* area : {skipping, literal})
        {
            BlockInstance rock(BackgroundEmptyType, IslandRock1Type);
            rock.SetIsland(true);
            area->SetBlockInstance(IntVector2(x, 0), rock);
        }
    for (int32_t x = 2; x < 124; ++x)
    {
        write(IntVector2(x, 1), WoodType, BackgroundEmptyType);
        write(IntVector2(x, 95), WoodType, BackgroundEmptyType);
    }
    for (int32_t y = 1; y <= 95; ++y)
    {
        write(IntVector2(2, y), WoodType, BackgroundEmptyType);
        write(IntVector2(123, y), WoodType, BackgroundEmptyType);
    }
    for (int32_t tower = 0; tower < 4; ++tower)
        for (int32_t y = 2; y < 20; ++y)
            for (int32_t x = 10 + tower * 25; x < 14 + tower * 25; ++x)
                write(IntVector2(x, y), ForegroundEmptyType, BackgroundGirderType);

    auto compare = [&](int32_t frame) {
        const BuildingManager& a = *skipping->GetBuildingManager();
        const BuildingManager& b = *literal->GetBuildingManager();
        ASSERT_EQ(a.GetBuildings().size(), b.GetBuildings().size()) << "frame " << frame;
        for (size_t i = 0; i < a.GetBuildings().size(); ++i)
        {
            EXPECT_EQ(a.GetBuildings()[i]->GetScanCursor(), b.GetBuildings()[i]->GetScanCursor())
                << "frame " << frame << " building " << i;
            EXPECT_EQ(a.GetBuildings()[i]->GetCellCount(), b.GetBuildings()[i]->GetCellCount());
        }
        EXPECT_EQ(Rows(*skipping, width, height), Rows(*literal, width, height)) << "frame " << frame;
    };
    for (int32_t frame = 0; frame < 400; ++frame)
    {
        // Now and then a girder, a block or a hole somewhere, as the player would.
        if (frame % 37 == 5)
        {
            const IntVector2 cell(static_cast<int32_t>(random() % (width - 2)) + 1,
                                  static_cast<int32_t>(random() % (height - 2)) + 1);
            switch (random() % 3)
            {
            case 0:
                write(cell, ForegroundEmptyType, BackgroundGirderType);
                break;
            case 1:
                write(cell, WoodType, BackgroundEmptyType);
                break;
            default:
                for (WorldArea* area : {skipping, literal})
                    area->SetBlockInstance(cell, BlockInstance());
                break;
            }
        }
        skipping->Update(0.0f);
        literal->Update(0.0f);
        compare(frame);
        if (HasFailure())
            return;
    }
}

// Buildings made again from a random area, then changed by random writes: each building's
// origin, box, cells (every byte) and place in the list are the ones recorded, and a
// rebuilt building's box is the tight box of its cells, which are all the area's building
// cells.
TEST_F(BuildingTest, RebuildAndCellWritesGiveTheRecordedBuildings)
{
    const int32_t width = 48, height = 40;
    WorldArea* area = MakeArea(width, height);
    ASSERT_NE(nullptr, area);
    BuildingManager& manager = *area->GetBuildingManager();
    std::mt19937 random(11);
    area->SetBuildingsEnabled(false);
    // Rock below, then frames of ruin walls, wood blocks, girders and ruin backgrounds
    // that overlap, touch and hang from one another.
    for (int32_t y = 0; y < 6; ++y)
        for (int32_t x = 0; x < width; ++x)
            Paint(*area, {"r"}, IntVector2(x, y));
    const char kinds[] = {'#', 'g', 'u', 'b', 'p', 'r'};
    for (int32_t frame = 0; frame < 40; ++frame)
    {
        const int32_t x0 = static_cast<int32_t>(random() % (width - 4)), y0 = static_cast<int32_t>(random() % (height - 4));
        const int32_t w = 2 + static_cast<int32_t>(random() % 9), h = 2 + static_cast<int32_t>(random() % 7);
        const char kind = kinds[random() % 6];
        for (int32_t y = y0; y < std::min(y0 + h, height); ++y)
            for (int32_t x = x0; x < std::min(x0 + w, width); ++x)
                if (y == y0 || x == x0 || x == x0 + w - 1 || random() % 4 == 0)
                    Paint(*area, {std::string(1, kind)}, IntVector2(x, y));
    }
    area->SetBuildingsEnabled(true);

    // The number of buildings and a hash of their origins, boxes, cell counts and bytes in
    // list order; the buildings themselves in words for a failure.
    std::string words;
    const auto fingerprint = [&manager, &words]() {
        words.clear();
        uint64_t hash = 1469598103934665603ull;
        const auto mix = [&hash](int64_t value) { hash = (hash ^ static_cast<uint64_t>(value)) * 1099511628211ull; };
        for (const Building* building : manager.GetBuildings())
        {
            words += std::to_string(building->GetOrigin().x) + "," + std::to_string(building->GetOrigin().y) + " " +
                     std::to_string(building->GetWidth()) + "x" + std::to_string(building->GetHeight()) + " " +
                     std::to_string(building->GetCellCount()) + "; ";
            for (int64_t value : {building->GetOrigin().x, building->GetOrigin().y, building->GetWidth(),
                                  building->GetHeight(), building->GetCellCount()})
                mix(value);
            for (int32_t y = 0; y < building->GetHeight(); ++y)
                for (int32_t x = 0; x < building->GetWidth(); ++x)
                    mix(building->GetCellBits(IntVector2(x, y)));
        }
        return std::to_string(manager.GetBuildings().size()) + ":" + std::to_string(hash);
    };

    manager.RebuildBuildings();
    int32_t buildingCells = 0;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            buildingCells += manager.IsBuildingCell(area->GetBlockInstance(IntVector2(x, y)), IntVector2(x, y)) ? 1 : 0;
    int32_t memberCells = 0;
    for (const Building* building : manager.GetBuildings())
    {
        IntVector2 low(building->GetWidth(), building->GetHeight()), high(-1, -1);
        int32_t members = 0;
        for (int32_t y = 0; y < building->GetHeight(); ++y)
            for (int32_t x = 0; x < building->GetWidth(); ++x)
                if (building->ContainsCell(IntVector2(x, y)))
                {
                    ++members;
                    low = IntVector2(std::min(low.x, x), std::min(low.y, y));
                    high = IntVector2(std::max(high.x, x), std::max(high.y, y));
                }
        EXPECT_EQ(building->GetCellCount(), members);
        EXPECT_EQ(0, low.x);
        EXPECT_EQ(0, low.y);
        EXPECT_EQ(building->GetWidth() - 1, high.x);
        EXPECT_EQ(building->GetHeight() - 1, high.y);
        memberCells += members;
    }
    EXPECT_EQ(buildingCells, memberCells);
    EXPECT_EQ("20:3660315252727177356", fingerprint()) << words;

    // Cells written one by one, anywhere: boxes grow on every side, buildings merge and
    // split, and the pruning removes girders.
    for (int32_t write = 0; write < 400; ++write)
    {
        const int32_t x = static_cast<int32_t>(random() % (width - 2)) + 1;
        const IntVector2 cell(x, static_cast<int32_t>(random() % (height - 2)) + 1);
        switch (random() % 3)
        {
        case 0:
            area->SetBlockInstance(cell, BlockInstance());
            break;
        case 1:
            area->SetBlockType(cell, ForegroundEmptyType, BackgroundGirderType, true, true, true);
            break;
        default:
            area->SetBlockType(cell, WoodType, BackgroundEmptyType, true, true, true);
            break;
        }
        if (write % 20 == 19)
            area->Update(0.0f);
    }
    EXPECT_EQ("64:6863247721147452282", fingerprint()) << words;
}

TEST_F(BuildingTest, PlaceablesRestOnSolidBlocksPlatformsAndSupports)
{
    const struct
    {
        uint8_t type;
        bool attaches;
    } cases[] = {
        {DirtType, true},          {SolidPlaceableType, false}, {WoodPlatformType, true},
        {IronSpikesType, false},   {ForegroundEmptyType, false}, {WoodSupportsType, true},
        {NonSolidConstructionPlaceableType, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.attaches, CanAttachPlaceableToBlockType(c.type)) << static_cast<int>(c.type);
}
} // namespace
