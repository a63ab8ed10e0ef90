// The dungeon's finishing passes on fixture grids: extra doors in outer walls by the
// ground outside, the entrance tunnel (open air, rock, no squares), damage noise (an
// empty box, hit points held to 10 bits, destroyed blocks) and roofs along a top wall.

#include "DungeonTestSupport.h"

#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/Generation/Dungeon/DungeonFinishingPasses.h"

#include <memory>
#include <vector>

namespace
{
class DungeonFinishingPassesTest : public DungeonGridTest
{
protected:
    static Vector<BlockInstance> Cells(const BlockGridObject& grid)
    {
        const BlockInstance* data = grid.GetCellData();
        return Vector<BlockInstance>(data, data + static_cast<size_t>(grid.GetWidth()) * grid.GetHeight());
    }
    static size_t PlaceableCount(const BlockGridObject& grid)
    {
        size_t count = 0;
        for (const PlaceableObject* placeable : grid.GetPlaceableSlots().GetSlots())
            count += placeable ? 1 : 0;
        return count;
    }

    DungeonGenerationSettings settings;
    GenerationRegion inside{&settings, IntVector2(0, 10), IntVector2(20, 40)};
};

// An outer wall x [20, 23), y [10, 40) with the outside on the right: ground within four
// columns outside decides whether and where a door is cut.
TEST_F(DungeonFinishingPassesTest, OuterWallsGetADoorRightAboveTheGroundOutside)
{
    struct Case
    {
        const char* what;
        int32_t groundX0, groundTop; // ground [groundX0, groundX0 + 4) x [0, groundTop)
        int32_t doorStart;           // -1: no door
        bool split;
    };
    const std::vector<Case> cases = {
        {"no ground outside", 23, 0, -1, false},
        {"ground up to row 14: the wall splits there", 23, 15, 15, true},
        {"ground at the wall's foot: the whole wall is a door", 23, 10, 10, false},
        {"ground too high to leave a door's height", 23, 35, -1, false},
        {"ground beyond four columns", 27, 30, -1, false},
        {"ground on the dungeon's side", 16, 30, -1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ReleaseGrids();
        BlockGridObject* grid = MakeBareGrid(60, 60, false);
        if (c.groundTop > 0)
            FillIsland(grid, c.groundX0, 0, c.groundX0 + 4, c.groundTop);
        std::unique_ptr<RegionConnection> wall(
            new RegionConnection(IntRange{20, 23}, IntRange{10, 40}, WallConnectionType, false, &inside, nullptr));
        RegionConnectionList connections{wall.get()};
        ClearErrorLog();
        DungeonFinishingPasses::AddExtraEntranceDoors(settings, grid, connections);
        std::unique_ptr<RegionConnection> upper(connections.size() > 1 ? connections[1] : nullptr);
        EXPECT_EQ(c.split ? 2u : 1u, connections.size());
        if (c.doorStart < 0)
            EXPECT_EQ(WallConnectionType, wall->m_type);
        else if (c.split)
        {
            EXPECT_EQ(WallConnectionType, wall->m_type);
            EXPECT_EQ(c.doorStart, wall->m_length.second);
            EXPECT_EQ(DoorConnectionType, upper->m_type);
            EXPECT_EQ(c.doorStart, upper->m_length.first);
            EXPECT_EQ(40, upper->m_length.second);
        }
        else
            EXPECT_EQ(DoorConnectionType, wall->m_type);
        EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    }
    // The pass can be switched off.
    settings.m_addExtraEntranceConnections = false;
    BlockGridObject* grid = MakeBareGrid(60, 60, false);
    FillIsland(grid, 23, 0, 27, 15);
    RegionConnection wall(IntRange{20, 23}, IntRange{10, 40}, WallConnectionType, false, &inside, nullptr);
    RegionConnectionList connections{&wall};
    DungeonFinishingPasses::AddExtraEntranceDoors(settings, grid, connections);
    EXPECT_EQ(WallConnectionType, wall.m_type);
}

// The entrance is a door in a wall x [20, 23) whose outside is on the left: the tunnel
// leads left.
TEST_F(DungeonFinishingPassesTest, TheEntranceTunnelDigsOutToOpenAir)
{
    RegionConnection door(IntRange{20, 23}, IntRange{10, 40}, DoorConnectionType, false, nullptr, &inside);
    door.m_box = CellRect{20, 10, 23, 19};

    // No squares: nothing dug.
    {
        BlockGridObject* grid = MakeBareGrid(60, 60, false);
        FillIsland(grid, 0, 0, 20, 60);
        const Vector<BlockInstance> before = Cells(*grid);
        settings.m_entranceTunnelMaxIterations = 0;
        CellRect box{20, 10, 50, 40};
        DungeonFinishingPasses::DigEntranceTunnel(settings, grid, &door, box);
        EXPECT_TRUE(before == Cells(*grid));
        EXPECT_EQ(20, box.x0);
    }
    settings.m_entranceTunnelMaxIterations = 20;

    // Open air at once: one square, still dug and framed.
    {
        ReleaseGrids();
        BlockGridObject* grid = MakeBareGrid(60, 60, false);
        CellRect box{20, 10, 50, 40};
        DungeonFinishingPasses::Counts counts;
        RandomSeed(6);
        DungeonFinishingPasses::DigEntranceTunnel(settings, grid, &door, box, &counts);
        EXPECT_EQ(1, counts.tunnelSquares);
        // Square [6, 20) x [7, 21): a column at x = 7, a floor in row 7.
        EXPECT_EQ(6, box.x0);
        EXPECT_EQ(7, box.y0);
        EXPECT_EQ(RuinColumnsBottomType, Foreground(grid, 7, 8));
        EXPECT_EQ(RuinColumnsTopType, Foreground(grid, 7, 19));
        EXPECT_TRUE(RectIs(grid, 8, 7, 20, 8, RuinBlockType));
    }

    // Through island rock: squares until the grid's edge, emptied inside.
    {
        ReleaseGrids();
        BlockGridObject* grid = MakeBareGrid(60, 60, false);
        FillIsland(grid, 0, 0, 20, 60);
        CellRect box{20, 10, 50, 40};
        DungeonFinishingPasses::Counts counts;
        RandomSeed(6);
        DungeonFinishingPasses::DigEntranceTunnel(settings, grid, &door, box, &counts);
        EXPECT_EQ(2, counts.tunnelSquares);
        EXPECT_EQ(0, box.x0);
        const BlockInstance dug = grid->GetBlockInstance(IntVector2(12, 14));
        EXPECT_EQ(ForegroundEmptyType, dug.GetForegroundType());
        EXPECT_EQ(BackgroundEmptyType, dug.GetBackgroundType());
        EXPECT_TRUE(dug.IsIsland());
        EXPECT_EQ(IslandRock1Type, Foreground(grid, 12, 40)) << "rock above the tunnel stays";
    }
}

TEST_F(DungeonFinishingPassesTest, DamageNoiseScalesHitPointsAndHoldsThemToTenBits)
{
    BlockGridObject* grid = MakeBareGrid(40, 40, false);
    FillBlockRect(grid, settings.m_generatedWallBlock, settings.m_nonGeneratedWallBlock, true, 0, 0, 40, 40);
    for (int32_t x = 0; x < 40; ++x)
        for (int32_t y = 0; y < 40; ++y)
        {
            BlockInstance cell = grid->GetBlockInstance(IntVector2(x, y));
            cell.SetHitPoints(static_cast<int16_t>(x < 20 ? 300 : 900));
            grid->SetBlockInstance(IntVector2(x, y), cell, false);
        }
    const Vector<BlockInstance> before = Cells(*grid);

    // A box without width changes nothing.
    DungeonFinishingPasses::ApplyDamageNoise(settings, grid, CellRect{10, 0, 10, 40});
    EXPECT_TRUE(before == Cells(*grid));

    // A factor of 2: 300 doubles, 900 would wrap past 10 bits and is held at 1023.
    settings.m_damageNoiseMin = 2.0f;
    settings.m_damageNoiseMax = 2.0f;
    ClearErrorLog();
    RandomSeed(1);
    DungeonFinishingPasses::ApplyDamageNoise(settings, grid, CellRect{0, 0, 40, 40});
    EXPECT_EQ(600, grid->GetBlockInstance(IntVector2(5, 5)).GetHitPoints());
    EXPECT_EQ(1023, grid->GetBlockInstance(IntVector2(30, 5)).GetHitPoints());
    EXPECT_TRUE(LogHas("Hit points value is too large for a block: 1800"));

    // A factor of 0 destroys the blocks.
    settings.m_damageNoiseMin = 0.0f;
    settings.m_damageNoiseMax = 0.0f;
    DungeonFinishingPasses::ApplyDamageNoise(settings, grid, CellRect{0, 0, 10, 10});
    const BlockInstance gone = grid->GetBlockInstance(IntVector2(5, 5));
    EXPECT_EQ(0, gone.GetHitPoints());
    EXPECT_TRUE(gone.IsForegroundDestroyed());
    EXPECT_TRUE(gone.IsBackgroundDestroyed());
    EXPECT_FALSE(grid->GetBlockInstance(IntVector2(15, 5)).IsForegroundDestroyed());
}

// A room (10, 10) - (40, 30) under a top wall y [30, 33) open to the sky: roofs (lanterns
// here) every four cells along it, but not where the rectangle is solid, nor over an
// opening into a room above.
TEST_F(DungeonFinishingPassesTest, RoofsStandAlongTheTopWallWhereThereIsRoom)
{
    struct Case
    {
        const char* what;
        bool solidAt14;
        bool opening;
        size_t roofs;
    };
    const std::vector<Case> cases = {
        {"the whole wall", false, false, 9},
        {"a solid rectangle is skipped", true, false, 8},
        {"none over the opening", false, true, 8},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ReleaseGrids();
        BlockGridObject* grid = MakeBareGrid(60, 60, false);
        FillBlockRect(grid, settings.m_generatedWallBlock, settings.m_nonGeneratedWallBlock, true, 0, 30, 60, 33);
        if (c.solidAt14)
            FillBlockRect(grid, settings.m_generatedWallBlock, settings.m_nonGeneratedWallBlock, true, 14, 32, 18, 39);
        GenerationRegion room(&settings, IntVector2(10, 10), IntVector2(40, 30));
        GenerationRegion above(&settings, IntVector2(10, 33), IntVector2(40, 50));
        RegionConnection top(IntRange{30, 33}, IntRange{10, 40}, WallConnectionType, true, &room, nullptr);
        RegionConnection opening(IntRange{30, 33}, IntRange{20, 30}, EmptyConnectionType, true, &room, &above);
        room.m_sides[GenerationRegion::TopSide].Add(&top);
        if (c.opening)
            room.m_sides[GenerationRegion::TopSide].Add(&opening);
        settings.m_roofObjectName = L"Lantern";
        DungeonFinishingPasses::Counts counts;
        DungeonFinishingPasses::PlaceRoofs(settings, GenerationRegionList{&room}, grid, gameWorld, &counts);
        EXPECT_EQ(static_cast<int32_t>(c.roofs), counts.roofs) << ReadErrorLog();
        EXPECT_EQ(c.roofs, PlaceableCount(*grid));
        // The first stands one cell left of the range, on the wall's top row.
        EXPECT_NE(nullptr, grid->GetPlaceableSlots().GetAt(IntVector2(6, 33)));
        EXPECT_EQ(!c.opening, grid->GetPlaceableSlots().GetAt(IntVector2(22, 33)) != nullptr);
        EXPECT_EQ(!c.solidAt14, grid->GetPlaceableSlots().GetAt(IntVector2(14, 33)) != nullptr);
        ClearErrorLog();
    }
}
} // namespace
