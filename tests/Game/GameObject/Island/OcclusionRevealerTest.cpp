// The occlusion revealer on grids with raster bodies in a running physics world: a table of
// small maps (tunnels, walls, placeable cells, the grid's edge, the search box), a viewer
// walking into a cave, and the grids one Update looks at.

#include "GridTestSupport.h"

#include "GameObjectTestSupport.h"

#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Island/BlockInstance.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/OcclusionRevealer.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Ship/Airship.h"

#include <string>
#include <vector>
#include <type_traits>

namespace
{
typedef TestObjectOf<SerializeObject> Viewer;

// A ship whose cells hide until seen.
class RevealingShip : public Airship
{
public:
    explicit RevealingShip(ScriptTableAccessor& table) : Airship(table) {}
    RevealingShip(const RevealingShip& other) : Airship(other) {}
    GameObject* Clone() const override { return ENGINE_NEW RevealingShip(*this); }
    bool UsesRevealing() const override { return true; }
};

// Map characters, rows top first:
//   '#' hidden solid island block     'S' revealed solid island block
//   '.' hidden open island cell       'o' revealed open island cell
//   'x' hidden island block, destroyed
//   'c' revealed non-solid construction placeable cell (type 7) of the island
//   'r' hidden open cell with the room mark, not of the island
//   ' ' hidden open cell, neither island nor room
BlockInstance CellOf(char c)
{
    const bool solid = c == '#' || c == 'S' || c == 'x';
    BlockInstance cell(1, solid ? static_cast<uint8_t>(DirtType)
                                : (c == 'c' ? static_cast<uint8_t>(NonSolidConstructionPlaceableType)
                                            : static_cast<uint8_t>(ForegroundEmptyType)));
    cell.SetIsland(c != 'r' && c != ' ');
    cell.SetRoomMark(c == 'r');
    cell.SetRevealed(c == 'S' || c == 'o' || c == 'c');
    cell.SetForegroundDestroyed(c == 'x');
    return cell;
}

class OcclusionRevealerTest : public GridWorldTest
{
protected:
    // The player's model needs the texture and animation managers (nothing is drawn).
    GameBringUp::Set BringUpSet() const override
    {
        return GridWorldTest::BringUpSet()
            .With(GameBringUp::Entry::TextureManager)
            .CreatedOnly(GameBringUp::Entry::AnimationManager);
    }

protected:
    BlockGridObject* BuildMap(const std::vector<std::string>& rows)
    {
        const int height = static_cast<int>(rows.size());
        const int width = static_cast<int>(rows[0].size());
        BlockGridObject* grid = MakeBodyGrid(width, height, false);
        EXPECT_NE(nullptr, grid);
        if (grid)
            Fill(*grid, rows);
        return grid;
    }

    static void Fill(BlockGridObject& grid, const std::vector<std::string>& rows)
    {
        const int height = static_cast<int>(rows.size());
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < static_cast<int>(rows[height - 1 - y].size()); ++x)
                grid.SetBlockInstance(IntVector2(x, y), CellOf(rows[height - 1 - y][x]), false);
        // The raster body follows the cells: solid cells block rays from here on.
        grid.RebuildDerivedState();
        grid.GetController()->SetBodyType(0);
    }

    // The world position of a point given in cells of the grid ((0.5, 0.5) is the centre of
    // cell (0, 0)).
    static Vector3 At(const BlockGridObject& grid, float x, float y)
    {
        return grid.GetCellCentre(IntVector2(0, 0)) + grid.GetCollisionOffset() + Vector3(x - 0.5f, y - 0.5f, 0.0f);
    }

    // '1' for a revealed cell, '0' for a hidden one, rows top first.
    static std::vector<std::string> Revealed(const BlockGridObject& grid)
    {
        std::vector<std::string> rows;
        for (int y = grid.GetHeight() - 1; y >= 0; --y)
        {
            std::string row;
            for (int x = 0; x < grid.GetWidth(); ++x)
                row += grid.GetBlockInstance(IntVector2(x, y)).IsRevealed() ? '1' : '0';
            rows.push_back(row);
        }
        return rows;
    }

    static int RevealedCount(const BlockGridObject& grid)
    {
        int count = 0;
        for (const std::string& row : Revealed(grid))
            for (char c : row)
                count += c == '1';
        return count;
    }

    static bool AnySolidRevealed(const BlockGridObject& grid, const std::vector<std::string>& rows)
    {
        const std::vector<std::string> now = Revealed(grid);
        for (size_t y = 0; y < rows.size(); ++y)
            for (size_t x = 0; x < rows[y].size(); ++x)
                if (rows[y][x] == '#' && now[y][x] == '1')
                    return true;
        return false;
    }

    // A grid of the class from the game's grid file, 10 units right of the last one, added
    // to the test's world (which deletes it).
    template <typename T>
    T* MakeWorldGrid()
    {
        ScriptSpace space;
        // A ship's file gives its size as well.
        EXPECT_TRUE(space.RunFile(std::is_base_of<Airship, T>::value ? "../Data/Objects/Airship.lua"
                                                                     : "../Data/Objects/BlockGrid.lua"));
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        T* grid = ENGINE_NEW T(globals);
        if (!grid)
            return nullptr;
        const Vector3 place(10.0f * static_cast<float>(nextId - 1000), 0.0f, 0.0f);
        grid->Initialize(nextId++, gameWorld, &place, 0.0f);
        EXPECT_TRUE(gameWorld->AddObject(grid));
        return grid;
    }

    Viewer viewer{L"Viewer"};
};

TEST_F(OcclusionRevealerTest, CellsOpenByLineOfSightFromRevealedGround)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> map;
        float viewerX, viewerY;  // in cells of the map
        int passes;
        std::vector<std::string> revealed;
    };
    const std::string longTunnel = "#o" + std::string(68, '.') + "#";
    const Case cases[] = {
        {"a tunnel opens to its end in one pass, a destroyed block with it",
         {"##########",
          "#o...x..##",
          "##########"},
         1.5f, 1.5f, 1,
         {"0000000000",
          "0111111100",
          "0000000000"}},
        {"toward smaller x one cell opens per pass",
         {"##########",
          "#......o##",
          "##########"},
         7.5f, 1.5f, 2,
         {"0000000000",
          "0000011100",
          "0000000000"}},
        {"a wall stops the ray to a cell beside revealed ground",
         {"########",
          "#o#.o###",
          "########"},
         1.5f, 1.5f, 1,
         {"00000000",
          "01001000",
          "00000000"}},
        {"without the wall the same cell opens",
         {"########",
          "#o..o###",
          "########"},
         1.5f, 1.5f, 1,
         {"00000000",
          "01111000",
          "00000000"}},
        {"the cell at the viewer opens behind walls, and opens the cells after it",
         {"#####",
          "#...#",
          "#####"},
         2.5f, 1.5f, 1,
         {"00000",
          "00110",
          "00000"}},
        {"a non-solid construction placeable cell is no revealed neighbour",
         {"#####",
          "#c.##",
          "#####"},
         1.5f, 1.5f, 1,
         {"00000",
          "01000",
          "00000"}},
        {"room cells open, open cells of neither island nor room do not",
         {"#######",
          "#or  .#",
          "#######"},
         1.5f, 1.5f, 1,
         {"0000000",
          "0110000",
          "0000000"}},
        {"the grid's edge counts as revealed; lower rows follow a pass later",
         {".....",
          "#...#",
          "#####"},
         2.5f, 6.5f, 2,
         {"11111",
          "01110",
          "00000"}},
        {"after one pass only the edge row is open",
         {".....",
          "#...#",
          "#####"},
         2.5f, 6.5f, 1,
         {"11111",
          "00000",
          "00000"}},
        {"cells beyond 50 units to the side are not looked at",
         {std::string(71, '#'), longTunnel, std::string(71, '#')},
         1.5f, 1.5f, 1,
         {std::string(71, '0'), "0" + std::string(50, '1') + std::string(20, '0'), std::string(71, '0')}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BlockGridObject* grid = BuildMap(c.map);
        ASSERT_NE(nullptr, grid);
        viewer.SetPosition(At(*grid, c.viewerX, c.viewerY));
        OcclusionRevealer revealer;
        revealer.IgnoreAllButShipsAndWorld();
        for (int pass = 0; pass < c.passes; ++pass)
            revealer.UpdateGrid(&viewer, grid);
        EXPECT_EQ(c.revealed, Revealed(*grid));
        // Only grids in the cases: a later case's rays must not meet this grid's body.
        grid->Uninitialize();
        grids.pop_back();
        delete grid;
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(OcclusionRevealerTest, AViewerWalkingIntoACaveRevealsItAsItComesIntoSight)
{
    const std::vector<std::string> map = {
        "#############",
        "#.....#######",
        "#.....#######",
        "####.########",
        "####.########",
        "#o..........#",
        "#############",
    };
    BlockGridObject* grid = BuildMap(map);
    ASSERT_NE(nullptr, grid);
    OcclusionRevealer revealer;
    revealer.IgnoreAllButShipsAndWorld();
    auto caveCell = [&](int x, int y) { return grid->GetBlockInstance(IntVector2(x, y)).IsRevealed(); };

    // From the corridor's start: the corridor opens, the shaft up to the cave does not (its
    // first cell lies behind the corridor's ceiling).
    viewer.SetPosition(At(*grid, 1.5f, 1.5f));
    revealer.UpdateGrid(&viewer, grid);
    EXPECT_EQ("0111111111110", Revealed(*grid)[5]);
    EXPECT_FALSE(caveCell(4, 2));
    EXPECT_GT(revealer.GetLastRayCount(), 0);

    // Walking right to under the shaft, then up it into the cave.
    int revealedBefore = RevealedCount(*grid);
    const float path[][2] = {{2.5f, 1.5f}, {3.5f, 1.5f}, {4.5f, 1.5f}, {4.5f, 2.5f}, {4.5f, 3.5f}, {4.5f, 4.5f}};
    for (const auto& step : path)
    {
        viewer.SetPosition(At(*grid, step[0], step[1]));
        revealer.UpdateGrid(&viewer, grid);
        const int now = RevealedCount(*grid);
        EXPECT_GE(now, revealedBefore) << "nothing is hidden again";
        revealedBefore = now;
        if (step[1] == 1.5f && step[0] < 4.0f)
        {
            EXPECT_FALSE(caveCell(4, 3)) << "the shaft is out of sight from the corridor's left part";
        }
        EXPECT_FALSE(AnySolidRevealed(*grid, map));
    }
    // Standing in the cave: toward smaller x it opens a column per frame.
    for (int frame = 0; frame < 3; ++frame)
        revealer.UpdateGrid(&viewer, grid);
    EXPECT_EQ(std::vector<std::string>({"0000000000000",
                                        "0111110000000",
                                        "0111110000000",
                                        "0000100000000",
                                        "0000100000000",
                                        "0111111111110",
                                        "0000000000000"}),
              Revealed(*grid));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(OcclusionRevealerTest, UpdateLooksAtTheCurrentAreaAndTheShipsThatUseRevealing)
{
    const std::vector<std::string> map = {"###", "#.#", "###"};
    std::vector<BlockGridObject*> made = {MakeWorldGrid<WorldArea>(), MakeWorldGrid<RevealingShip>(),
                                          MakeWorldGrid<Airship>()};
    for (BlockGridObject* grid : made)
    {
        ASSERT_NE(nullptr, grid);
        grid->Resize(3, 3);
        Fill(*grid, map);
    }
    gameWorld->SetCurrentArea(dynamic_cast<WorldArea*>(made[0]));

    // The viewer stands in each grid's open cell in turn: only the area and the revealing
    // ship open theirs; the plain ship is never looked at.
    OcclusionRevealer revealer;
    revealer.IgnoreAllButShipsAndWorld();
    for (BlockGridObject* grid : made)
    {
        viewer.SetPosition(At(*grid, 1.5f, 1.5f));
        revealer.Update(&viewer, gameWorld);
    }
    EXPECT_TRUE(made[0]->GetBlockInstance(IntVector2(1, 1)).IsRevealed());
    // Through the area's own reveal: its reveal state follows.
    EXPECT_EQ(WorldArea::RevealRevealed, static_cast<WorldArea*>(made[0])->GetRevealStateAt(IntVector2(1, 1)));
    EXPECT_TRUE(made[1]->GetBlockInstance(IntVector2(1, 1)).IsRevealed());
    EXPECT_FALSE(made[2]->GetBlockInstance(IntVector2(1, 1)).IsRevealed());

    // Without a current area the ships are still looked at; without a viewer or world nothing.
    gameWorld->SetCurrentArea(nullptr);
    revealer.Update(nullptr, gameWorld);
    revealer.Update(&viewer, nullptr);
    EXPECT_EQ(0, revealer.GetLastRevealCount());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(OcclusionRevealerTest, OnlyShipAndWorldFixturesBlockSight)
{
    OcclusionRevealer revealer;
    revealer.IgnoreAllButShipsAndWorld();
    const uint16_t world = manager->GetCollisionFilter("World").categoryBits;
    const uint16_t ship = manager->GetCollisionFilter("Ship").categoryBits;
    EXPECT_NE(world, ship) << "the filter file's airship hulls have a category of their own";
    EXPECT_EQ(static_cast<uint16_t>(~(world | ship)), revealer.GetIgnoreCategories());
    EXPECT_TRUE(ErrorLogMessages().empty()) << "an undefined category is not asked for: " << ReadErrorLog();
}
} // namespace

namespace
{
TEST_F(OcclusionRevealerTest, ThePlayerRevealsAroundItselfEachFrameUnlessTheWorldIsPaused)
{
    WorldArea* area = MakeWorldGrid<WorldArea>();
    ASSERT_NE(nullptr, area);
    area->Resize(5, 3);
    Fill(*area, {"#####", "#...#", "#####"});
    gameWorld->SetCurrentArea(area);
    ScriptSpace space;
    ASSERT_TRUE(space.RunFile("../Data/Objects/Characters/Player.lua"));
    ScriptTableAccessor globals;
    globals.InitFromGlobals(space);
    PlayerCharacter* player = ENGINE_NEW PlayerCharacter(globals);
    ASSERT_NE(nullptr, player);
    const Vector3 start = At(*area, 1.5f, 1.5f);
    player->Initialize(nextId++, gameWorld, &start, 0.0f);
    ASSERT_TRUE(gameWorld->AddObject(player));
    EXPECT_EQ(static_cast<uint16_t>(~(manager->GetCollisionFilter("World").categoryBits |
                                      manager->GetCollisionFilter("Ship").categoryBits)),
              player->GetRevealer().GetIgnoreCategories());

    gameWorld->SetPaused(true);
    player->Update(1.0f / 60.0f);
    EXPECT_EQ(std::vector<std::string>({"00000", "00000", "00000"}), Revealed(*area));

    // The player's own body (in a category that blocks nothing here) does not hide the
    // corridor from it.
    gameWorld->SetPaused(false);
    player->Update(1.0f / 60.0f);
    EXPECT_EQ(std::vector<std::string>({"00000", "01110", "00000"}), Revealed(*area));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
} // namespace
