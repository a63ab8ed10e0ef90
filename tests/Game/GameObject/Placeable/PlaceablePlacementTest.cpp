// Placeables on block grids: the fit test, the search under the cursor, writing cells over
// other placeables and girders, door cells on walls and ceilings, and footprints the cell
// walks must not trust.

#include "../Island/GridTestSupport.h"

#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/GameObject/Placeable/PlaceablePlacement.h"
#include "Game/GameObject/Placeable/PlacementMap.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace
{
const Vector2 Floor(0.0f, 1.0f);
const Vector2 RightFacing(1.0f, 0.0f);
const Vector2 Ceiling(0.0f, -1.0f);
const Vector2 LeftFacing(-1.0f, 0.0f);

class PlaceablePlacementTest : public GridWorldTest
{
protected:
    void TearDown() override
    {
        // Placed objects belong to their grids and broken ones to the world.
        for (PlaceableObject* object : made)
        {
            if (!object->GetGrid() && !object->IsDestroyed())
            {
                object->Uninitialize();
                delete object;
            }
        }
        made.clear();
        GridWorldTest::TearDown();
    }

    // A placeable of the object-file keys, in the test's world.
    PlaceableObject* MakePlaceable(const std::string& map, int width, int height, const std::string& extra = "")
    {
        const std::string text = "name = \"Thing\"\nnumCellsX = " + std::to_string(width) +
                                 "\nnumCellsY = " + std::to_string(height) + "\nplacementMap = \"" + map + "\"\n" +
                                 extra;
        ScriptSpace space;
        EXPECT_EQ(0, space.RunString(text.c_str()));
        ScriptTableAccessor table;
        table.InitFromGlobals(space);
        PlaceableObject* object = ENGINE_NEW PlaceableObject(table);
        if (!object)
            return nullptr;
        object->Initialize(nextId++, gameWorld, nullptr, 0.0f);
        made.push_back(object);
        return object;
    }

    // A bare grid the world's grid searches find.
    BlockGridObject* MakeWorldGrid(int width, int height)
    {
        BlockGridObject* grid = MakeBareGrid(width, height, false);
        grids.erase(std::find(grids.begin(), grids.end(), grid));
        EXPECT_TRUE(gameWorld->AddObject(grid));
        return grid;
    }

    static void Set(BlockGridObject* grid, int x, int y, uint8_t foreground, uint8_t background = 0)
    {
        grid->SetBlockType(IntVector2(x, y), foreground, background, true, false, false);
    }
    static uint8_t Foreground(const BlockGridObject* grid, int x, int y)
    {
        return grid->GetBlockInstance(IntVector2(x, y)).GetForegroundType();
    }
    static uint8_t Background(const BlockGridObject* grid, int x, int y)
    {
        return grid->GetBlockInstance(IntVector2(x, y)).GetBackgroundType();
    }

    std::vector<PlaceableObject*> made;
};

// Row 2 is a dirt floor; a dirt block stands on it at (6, 3), wooden supports at (8, 3), a
// ladder cell at (9, 3) and a reserved cell at (7, 5).
TEST_F(PlaceablePlacementTest, CanBePlacedTable)
{
    BlockGridObject* fixed = MakeBareGrid(12, 10, false);
    BlockGridObject* growing = MakeBareGrid(12, 10, true);
    ASSERT_TRUE(fixed && growing);
    for (BlockGridObject* grid : {fixed, growing})
    {
        for (int x = 0; x < 12; ++x)
            Set(grid, x, 2, DirtType);
        Set(grid, 6, 3, DirtType);
        Set(grid, 8, 3, WoodSupportsType);
        Set(grid, 9, 3, LadderPlaceableType);
        Set(grid, 7, 5, ReservedPlaceableType);
    }
    struct Case
    {
        const char* what;
        const char* map;
        int width, height;
        const char* extra;
        int x, y;
        Vector2 normal;
        bool ignoreSupport, skipReserved, resizable;
        bool fits, needsResize;
    };
    const Case cases[] = {
        {"a free cell", "1", 1, 1, "", 3, 3, Floor, false, false, false, true, false},
        {"an occupied cell", "1", 1, 1, "", 3, 2, Floor, false, false, false, false, false},
        // Fit margins: the map must end before the grid's last column and row.
        {"last column but one", "11", 2, 1, "", 8, 4, Floor, false, false, false, true, false},
        {"reaching the last column", "11", 2, 1, "", 9, 4, Floor, false, false, false, false, false},
        {"reaching the last row", "1", 1, 1, "", 3, 8, Floor, false, false, false, false, false},
        {"left of the grid", "1", 1, 1, "", -1, 4, Floor, false, false, false, false, false},
        {"past a growing grid", "11", 2, 1, "", 9, 4, Floor, false, false, true, true, true},
        // Support over the floor, over air, and over air without support.
        {"support on the floor", "2211", 2, 2, "", 3, 2, Floor, false, false, false, true, false},
        {"support over air", "2211", 2, 2, "", 3, 5, Floor, false, false, false, false, false},
        {"support over air, ignored", "2211", 2, 2, "", 3, 5, Floor, true, false, false, true, false},
        {"support on wooden supports", "21", 1, 2, "", 8, 3, Floor, false, false, false, false, false},
        {"a ladder on wooden supports", "28", 1, 2, "isLadder = true", 8, 3, Floor, false, false, false, true, false},
        {"a ladder on a ladder", "28", 1, 2, "isLadder = true", 9, 3, Floor, false, false, false, true, false},
        // Attachment points.
        {"attachment over air", "1>", 2, 1, "", 3, 3, Floor, false, false, false, false, false},
        {"attachment on a block", "1>", 2, 1, "", 5, 3, Floor, false, false, false, true, false},
        {"attachment over air, ignored", "1>", 2, 1, "", 3, 3, Floor, true, false, false, true, false},
        {"no attachment points", "11", 2, 1, "", 3, 3, Floor, false, false, false, true, false},
        // Reserved cells in the grid and in the map.
        {"solid on a reserved cell", "1", 1, 1, "", 7, 5, Floor, false, false, false, false, false},
        {"reserved on a reserved cell", "4", 1, 1, "", 7, 5, Floor, false, false, false, true, false},
        {"reserved on dirt", "4", 1, 1, "", 3, 2, Floor, false, false, false, false, false},
        {"reserved on dirt, skipped", "4", 1, 1, "", 3, 2, Floor, false, true, false, true, false},
        // The map is turned for the normal: "21" on the right-facing wall puts '2' on top.
        {"turned onto a wall", "21", 2, 1, "isRotatable = true", 3, 1, RightFacing, false, false, false, true, false},
        {"not turned", "21", 2, 1, "", 3, 1, RightFacing, false, false, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        PlaceableObject* object = MakePlaceable(c.map, c.width, c.height, c.extra);
        ASSERT_NE(nullptr, object);
        BlockGridObject* grid = c.resizable ? growing : fixed;
        const IntVector2 cell(c.x, c.y);
        const Vector3 position = grid->GetCellCentre(cell) + grid->GetCollisionOffset();
        IntVector2 coords(-7, -7);
        bool needsResize = !c.needsResize;
        EXPECT_EQ(c.fits, PlaceableObject::CanBePlaced(coords, position, c.normal, object, grid, c.ignoreSupport,
                                                       c.skipReserved, needsResize));
        EXPECT_EQ(c.x, coords.x);
        EXPECT_EQ(c.y, coords.y);
        EXPECT_EQ(c.needsResize, needsResize);
    }
}

// Two grids lie over each other with the same dirt floor, ending at column 4. On the floor
// both accept the object, so the search moves on; on the right-facing wall only the first
// does once the second has a block where the turned map's solid cell goes.
TEST_F(PlaceablePlacementTest, FindPlacementMovesOnPastTwoAcceptingGrids)
{
    BlockGridObject* first = MakeWorldGrid(12, 10);
    BlockGridObject* second = MakeWorldGrid(12, 10);
    ASSERT_TRUE(first && second);
    for (BlockGridObject* grid : {first, second})
        for (int x = 0; x <= 4; ++x)
            Set(grid, x, 2, DirtType);
    // One wide, two high: support at the bottom, solid on top. On the right-facing wall it
    // lies flat with the support at the left.
    PlaceableObject* object = MakePlaceable("21", 1, 2, "isRotatable = true");
    ASSERT_NE(nullptr, object);
    const Vector3 pointer = first->GetCellCentre(IntVector2(4, 2));

    // Every normal ambiguous or refused: the search fails, keeping the floor's first success.
    Vector3 position;
    Vector2 normal;
    IntVector2 coords;
    BlockGridObject* grid = nullptr;
    bool needsResize = true;
    EXPECT_FALSE(object->FindPlacement(pointer, position, normal, coords, grid, needsResize));
    EXPECT_TRUE(PlacementMap::IsSameDirection(Floor, normal));
    EXPECT_NE(nullptr, grid);
    EXPECT_EQ(4, coords.x);
    EXPECT_EQ(2, coords.y);
    EXPECT_FALSE(needsResize);

    Set(second, 5, 2, WoodType);
    object->SetRotationIndex(0);
    grid = nullptr;
    EXPECT_TRUE(object->FindPlacement(pointer, position, normal, coords, grid, needsResize));
    EXPECT_EQ(first, grid);
    EXPECT_TRUE(PlacementMap::IsSameDirection(RightFacing, normal));
    EXPECT_EQ(1, object->GetRotationIndex());
    EXPECT_EQ(4, coords.x);
    EXPECT_EQ(2, coords.y);
    const Vector3 centre = first->GetCellCentre(IntVector2(4, 2));
    EXPECT_FLOAT_EQ(centre.x, position.x);
    EXPECT_FLOAT_EQ(centre.y, position.y);
    EXPECT_FALSE(needsResize);

    // The next search starts from the wall it found last.
    EXPECT_TRUE(object->FindPlacement(pointer, position, normal, coords, grid, needsResize));
    EXPECT_EQ(1, object->GetRotationIndex());
}

TEST_F(PlaceablePlacementTest, PlacingOverAPlaceableBreaksIt)
{
    BlockGridObject* grid = MakeWorldGrid(12, 10);
    ASSERT_NE(nullptr, grid);
    PlaceableObject* below = MakePlaceable("11", 2, 1);
    PlaceableObject* above = MakePlaceable("1", 1, 1);
    ASSERT_TRUE(below && above);
    below->PlaceOnGrid(IntVector2(3, 3), Floor, grid, 0.0f, false);
    ASSERT_EQ(below, grid->GetPlaceableSlots().GetAt(IntVector2(3, 3)));

    above->PlaceOnGrid(IntVector2(4, 3), Floor, grid, 0.0f, false);
    EXPECT_EQ(nullptr, below->GetGrid()) << "broken off its grid";
    EXPECT_TRUE(below->IsDestroyed());
    EXPECT_EQ(ForegroundEmptyType, Foreground(grid, 3, 3)) << "its other cell is cleared";
    EXPECT_EQ(nullptr, grid->GetPlaceableSlots().GetAt(IntVector2(3, 3)));
    EXPECT_EQ(SolidPlaceableType, Foreground(grid, 4, 3));
    EXPECT_EQ(above, grid->GetPlaceableSlots().GetAt(IntVector2(4, 3)));
}

// A placeable cell whose index is -1, or names a free slot, breaks nothing.
TEST_F(PlaceablePlacementTest, PlacingOverACellOfNoRegisteredPlaceableBreaksNothing)
{
    BlockGridObject* grid = MakeWorldGrid(12, 10);
    ASSERT_NE(nullptr, grid);
    Set(grid, 3, 3, SolidPlaceableType);
    Set(grid, 4, 3, FurnitureLayerPlaceableType);
    grid->GetPlaceableSlots().SetIndex(IntVector2(4, 3), 40);
    PlaceableObject* object = MakePlaceable("11", 2, 1);
    ASSERT_NE(nullptr, object);
    object->PlaceOnGrid(IntVector2(3, 3), Floor, grid, 0.0f, false);
    EXPECT_EQ(grid, object->GetGrid());
    EXPECT_EQ(object, grid->GetPlaceableSlots().GetAt(IntVector2(3, 3)));
    EXPECT_EQ(object, grid->GetPlaceableSlots().GetAt(IntVector2(4, 3)));
    EXPECT_EQ(SolidPlaceableType, Foreground(grid, 4, 3));
}

// Solid cells take the girder out of the background; removing an object that is replaced
// by girders puts the girder back under its intact solid cells only.
TEST_F(PlaceablePlacementTest, GirderRules)
{
    struct Case
    {
        const char* what;
        const char* extra;
        bool destroyMiddle;
        uint8_t backgroundsAfter[3];
    };
    const Case cases[] = {
        {"replaced by girders", "replaceByGirders = true", false,
         {BackgroundGirderType, BackgroundGirderType, BackgroundGirderType}},
        {"a destroyed cell leaves none", "replaceByGirders = true", true,
         {BackgroundGirderType, BackgroundEmptyType, BackgroundGirderType}},
        {"not replaced by girders", "", false, {BackgroundEmptyType, BackgroundEmptyType, BackgroundGirderType}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        BlockGridObject* grid = MakeBareGrid(12, 10, false);
        ASSERT_NE(nullptr, grid);
        for (int x = 3; x <= 5; ++x)
            Set(grid, x, 3, ForegroundEmptyType, BackgroundGirderType);
        // Two solid cells and a furniture cell.
        PlaceableObject* object = MakePlaceable("113", 3, 1, c.extra);
        ASSERT_NE(nullptr, object);
        object->PlaceOnGrid(IntVector2(3, 3), Floor, grid, 0.0f, false);
        EXPECT_EQ(BackgroundEmptyType, Background(grid, 3, 3));
        EXPECT_EQ(BackgroundEmptyType, Background(grid, 4, 3));
        EXPECT_EQ(BackgroundGirderType, Background(grid, 5, 3)) << "furniture keeps the girder";
        if (c.destroyMiddle)
            grid->SetPlaceableBlockDestroyed(IntVector2(4, 3), true);
        object->RemoveFromGrid();
        for (int x = 3; x <= 5; ++x)
        {
            EXPECT_EQ(ForegroundEmptyType, Foreground(grid, x, 3)) << x;
            EXPECT_EQ(c.backgroundsAfter[x - 3], Background(grid, x, 3)) << x;
            EXPECT_EQ(-1, grid->GetPlaceableSlots().GetIndex(IntVector2(x, 3))) << x;
        }
        EXPECT_EQ(-1, object->GetBlockgridIndex());
    }
}

// A door "116" (door cell last) on each mounting: the door cell of the turned map switches
// between solid and furniture with the player-built bit kept, and no other cell changes:
// not the object's other cells, nor the neighbour where the stored map's door would be.
TEST_F(PlaceablePlacementTest, DoorCellsSwitchWhereTheTurnedMapPutsThem)
{
    struct Case
    {
        Vector2 normal;
        int doorX, doorY;
    };
    // Bottom-left at (3, 3); the stored map's door cell would be (5, 3).
    const Case cases[] = {
        {Floor, 5, 3},
        {LeftFacing, 3, 5},
        {RightFacing, 3, 3},
        {Ceiling, 3, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(PlacementMap::GetNormalIndex(c.normal));
        BlockGridObject* grid = MakeBareGrid(12, 10, false);
        ASSERT_NE(nullptr, grid);
        PlaceableObject* door = MakePlaceable("116", 3, 1, "isRotatable = true");
        ASSERT_NE(nullptr, door);
        door->SetOwnedByPlayer(true);
        door->PlaceOnGrid(IntVector2(3, 3), c.normal, grid, 0.0f, false);
        if (!(c.doorX == 5 && c.doorY == 3))
            Set(grid, 5, 3, StoneBrickType);

        std::vector<uint32_t> before;
        for (int y = 0; y < grid->GetHeight(); ++y)
            for (int x = 0; x < grid->GetWidth(); ++x)
                before.push_back(grid->GetBlockInstance(IntVector2(x, y)).GetValue());

        for (bool solid : {false, true})
        {
            door->SetDoorCellsSolid(solid);
            const BlockInstance doorCell = grid->GetBlockInstance(IntVector2(c.doorX, c.doorY));
            EXPECT_EQ(solid ? SolidPlaceableType : FurnitureLayerPlaceableType, doorCell.GetForegroundType());
            EXPECT_TRUE(doorCell.IsPlayerBuilt());
            for (int y = 0; y < grid->GetHeight(); ++y)
            {
                for (int x = 0; x < grid->GetWidth(); ++x)
                {
                    if (x == c.doorX && y == c.doorY)
                        continue;
                    EXPECT_EQ(before[static_cast<size_t>(y * grid->GetWidth() + x)],
                              grid->GetBlockInstance(IntVector2(x, y)).GetValue())
                        << x << ", " << y;
                }
            }
        }
    }
}

// The centre is a world place: with the collision offset every grid of the game has, it is
// the middle cell's body, where whoever uses the object stands, not a cell or two east of it.
TEST_F(PlaceablePlacementTest, WorldCenterIsTheMiddleCellOfTheTurnedFootprint)
{
    for (const Vector3& offset : {Vector3(0.0f, 0.0f, 0.0f), Vector3(-2.5f, 0.5f, 0.0f), Vector3(0.3f, -0.7f, 0.0f)})
    {
        SCOPED_TRACE(testing::Message() << "offset " << offset.x << ", " << offset.y);
        BlockGridObject* grid = MakeBareGrid(20, 12, false);
        ASSERT_NE(nullptr, grid);
        grid->SetCollisionOffset(offset);
        PlaceableObject* object = MakePlaceable("111111", 3, 2);
        ASSERT_NE(nullptr, object);
        const Vector3 loose = object->GetWorldCenter();
        EXPECT_FLOAT_EQ(object->GetPosition().x, loose.x);
        object->PlaceOnGrid(IntVector2(10, 5), Floor, grid, 2.0f, false);
        const Vector3 centre = object->GetWorldCenter();
        const Vector3 expected = grid->GetCellCentre(IntVector2(11, 6)) + offset;
        EXPECT_FLOAT_EQ(expected.x, centre.x);
        EXPECT_FLOAT_EQ(expected.y, centre.y);
        EXPECT_FLOAT_EQ(0.0f, centre.z);
        IntVector2 cell;
        EXPECT_TRUE(grid->GetCellCoords(centre, cell));
        EXPECT_EQ(11, cell.x);
        EXPECT_EQ(6, cell.y);
        EXPECT_EQ(object, grid->GetPlaceableSlots().GetAt(cell));
        EXPECT_EQ(3, object->GetCoordExtent().x);
        EXPECT_EQ(2, object->GetCoordExtent().y);
    }
}

// A footprint damaged after placement (as a save may bring) is walked only inside the grid:
// the walks report it and end at once instead of looping over billions of cells.
TEST_F(PlaceablePlacementTest, CellWalksStayInsideTheGrid)
{
    BlockGridObject* grid = MakeBareGrid(12, 10, false);
    ASSERT_NE(nullptr, grid);
    PlaceableObject* object = MakePlaceable("11", 2, 1);
    ASSERT_NE(nullptr, object);
    object->PlaceOnGrid(IntVector2(3, 3), Floor, grid, 0.0f, false);
    ClearErrorLog();
    object->SetCoordExtent(IntVector2(INT_MAX - 1, INT_MAX - 1));
    object->SetCellsDestroyed(true);
    EXPECT_TRUE(grid->GetBlockInstance(IntVector2(4, 3)).IsForegroundDestroyed());
    EXPECT_FALSE(object->IsBlockedByObject());
    EXPECT_TRUE(ErrorLogHas("Invalid BlockGrid coords: (3, 3)")) << ReadErrorLog();
    object->RemoveFromGrid();
    EXPECT_EQ(ForegroundEmptyType, Foreground(grid, 3, 3));
    EXPECT_EQ(ForegroundEmptyType, Foreground(grid, 4, 3));
}
} // namespace

namespace
{
// Another grid's block in one of the object's cells blocks it; its own grid never does.
TEST_F(PlaceablePlacementTest, AnotherGridsBlockInACellBlocksTheObject)
{
    BlockGridObject* island = MakeWorldGrid(12, 10);
    BlockGridObject* ship = MakeWorldGrid(12, 10);
    ASSERT_TRUE(island && ship);
    for (int x = 0; x < 12; ++x)
        Set(island, x, 2, DirtType);
    PlaceableObject* object = MakePlaceable("11", 2, 1);
    ASSERT_NE(nullptr, object);
    object->PlaceOnGrid(IntVector2(3, 3), Floor, island, 0.0f, false);
    EXPECT_FALSE(object->IsBlockedByObject());
    Set(ship, 4, 3, WoodType);
    EXPECT_TRUE(object->IsBlockedByObject());
}
} // namespace
