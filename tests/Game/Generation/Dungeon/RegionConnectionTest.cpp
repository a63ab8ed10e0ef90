// Cutting connections into a fixture grid, one kind at a time: walls, open strips,
// cleared strips, door and wall holes, floor holes, trap doors, columns and corners, with
// the room occluder rule; and splitting a connection.

#include "DungeonTestSupport.h"

#include "Game/GameObject/Island/RoomOccluder.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"

#include <functional>
#include <memory>

namespace
{
// Cuts single connections into a 40 by 40 grid and reads back the cells, the occluders and the
// placed objects. Most tests use the strip between the two fixture rooms, x 10 to 13 and y 5 to
// 20, with the object names cleared so that only blocks are written. The last test uses default
// settings instead, so doors, hatches and traps are placed as well. The grid is shared by the
// cases of a test, so cells and occluders are reset, or the grid replaced, wherever a leftover
// would change a result.
class RegionConnectionTest : public DungeonGridTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up before a grid is requested from it.
        DungeonGridTest::SetUp();
        grid = MakeBareGrid(40, 40, false);
        // Objects are left out here: their cells are the placement tests' business.
        settings.m_doorObjectName.clear();
        settings.m_hatchObjectName.clear();
    }

    // A plain pointer to a grid that ReleaseGrids gives up, so it must be assigned again after
    // that call.
    BlockGridObject* grid = nullptr;
    // Declared ahead of the two rooms because their initialisers take its address, and members are
    // initialised in order of declaration.
    DungeonGenerationSettings settings;
    GenerationRegion left{&settings, IntVector2(0, 5), IntVector2(10, 20)};
    GenerationRegion right{&settings, IntVector2(13, 5), IntVector2(30, 20)};
};

TEST_F(RegionConnectionTest, EachKindCutsItsCells)
{
    struct Case
    {
        const char* what;
        int32_t type;
        bool horizontal;
        IntRange length;
        // Runs after the cut and receives the connection too, because a cut can narrow the box to
        // the hole it made, and a hatch's columns are known only from there.
        std::function<void(BlockGridObject*, const RegionConnection&)> check;
        size_t occluders;
    };
    // A vertical connection: x [10, 13), y over the length; a horizontal one: y [10, 13),
    // x over the length.
    const std::vector<Case> cases = {
        {"a wall is solid ruin", WallConnectionType, false, {5, 20},
         [](BlockGridObject* g, const RegionConnection&) { EXPECT_TRUE(RectIs(g, 10, 5, 13, 20, RuinBlockType)); }, 0},
        {"an empty connection is ruin background", EmptyConnectionType, false, {5, 20},
         [](BlockGridObject* g, const RegionConnection&) {
             EXPECT_TRUE(RectIs(g, 10, 5, 13, 20, ForegroundEmptyType, BackgroundRuinBlockBType));
         },
         1},
        {"a cleared connection is emptied", ClearedConnectionType, false, {5, 20},
         [](BlockGridObject* g, const RegionConnection&) {
             EXPECT_TRUE(RectIs(g, 10, 5, 13, 20, ForegroundEmptyType, BackgroundEmptyType));
         },
         0},
        {"a door is a hole at the bottom of the wall", DoorConnectionType, false, {5, 20},
         [](BlockGridObject* g, const RegionConnection& c) {
             // The hole takes nine rows, 5 to 13, and the remaining six of the fifteen stay wall.
             // Its background is ruin block A, while a fully open strip gets block B.
             EXPECT_TRUE(RectIs(g, 10, 5, 13, 14, ForegroundEmptyType, BackgroundRuinBlockAType));
             EXPECT_TRUE(RectIs(g, 10, 14, 13, 20, RuinBlockType));
             EXPECT_EQ(5, c.m_box.y0);
             EXPECT_EQ(14, c.m_box.y1);
         },
         1},
        {"a door in a wall too short for it is an open strip", DoorConnectionType, false, {5, 14},
         [](BlockGridObject* g, const RegionConnection&) {
             // Nine rows are exactly the height of the hole, so no wall would be left above it,
             // and the whole strip is opened with the B background.
             EXPECT_TRUE(RectIs(g, 10, 5, 13, 14, ForegroundEmptyType, BackgroundRuinBlockBType));
         },
         1},
        {"a vertical trap door is a hole without a door", TrapDoorConnectionType, false, {5, 20},
         [](BlockGridObject* g, const RegionConnection&) {
             EXPECT_TRUE(RectIs(g, 10, 5, 13, 14, ForegroundEmptyType, BackgroundRuinBlockAType));
             EXPECT_TRUE(RectIs(g, 10, 14, 13, 20, RuinBlockType));
         },
         1},
        {"a hatch is a six-cell hole in the floor with wall either side", DoorConnectionType, true, {5, 20},
         [](BlockGridObject* g, const RegionConnection& c) {
             // The expectations take the hole's columns from the box, so they hold wherever along
             // the floor it was put. Six of the fifteen cells are open and the other nine are
             // wall.
             EXPECT_EQ(6, c.m_box.x1 - c.m_box.x0);
             EXPECT_TRUE(RectIs(g, c.m_box.x0, 10, c.m_box.x1, 13, ForegroundEmptyType, BackgroundRuinBlockAType));
             EXPECT_TRUE(RectIs(g, 5, 10, c.m_box.x0, 13, RuinBlockType));
             EXPECT_TRUE(RectIs(g, c.m_box.x1, 10, 20, 13, RuinBlockType));
         },
         1},
        {"a floor of seven cells takes a hatch", DoorConnectionType, true, {5, 12},
         [](BlockGridObject* g, const RegionConnection& c) {
             EXPECT_EQ(6, c.m_box.x1 - c.m_box.x0);
             // Six of the seven cells are the hole, so one wall cell remains, at column 5 or at
             // column 11. Adding the two results accepts either end but not both.
             EXPECT_EQ(1, RectIs(g, 5, 10, 6, 13, RuinBlockType) + RectIs(g, 11, 10, 12, 13, RuinBlockType));
         },
         1},
        {"a floor of six cells is too short and stays open", OpeningConnectionType, true, {5, 11},
         [](BlockGridObject* g, const RegionConnection&) {
             // A six-cell hole would use up the whole floor and leave no wall cell beside it, so
             // the strip opens completely, as a short door wall does.
             EXPECT_TRUE(RectIs(g, 5, 10, 11, 13, ForegroundEmptyType, BackgroundRuinBlockBType));
         },
         1},
        {"a row of columns stands in the middle of the wall", ColumnsConnectionType, false, {5, 20},
         [](BlockGridObject* g, const RegionConnection&) {
             // The strip is three cells thick, so the columns stand at x 11, with the bottom piece
             // in row 5 and the top piece in row 19.
             EXPECT_EQ(RuinColumnsBottomType, Foreground(g, 11, 5));
             EXPECT_EQ(RuinColumnsTopType, Foreground(g, 11, 19));
             for (int32_t y = 6; y < 19; ++y)
             {
                 // Each of the thirteen rows between the ends may hold any of the middle variants,
                 // so the test accepts a range of types.
                 const uint8_t fg = Foreground(g, 11, y);
                 EXPECT_TRUE(fg >= RuinColumnsMiddle1Type && fg <= RuinColumnsMiddle3Type) << y;
             }
             EXPECT_TRUE(RectIs(g, 10, 5, 11, 20, ForegroundEmptyType, BackgroundRuinBlockBType));
             EXPECT_TRUE(RectIs(g, 12, 5, 13, 20, ForegroundEmptyType, BackgroundRuinBlockBType));
         },
         1},
        {"a null connection cuts nothing", NullConnectionType, false, {5, 20},
         [](BlockGridObject* g, const RegionConnection&) {
             EXPECT_TRUE(RectIs(g, 10, 5, 13, 20, ForegroundEmptyType, BackgroundEmptyType));
         },
         0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ClearErrorLog();
        // The count below is a total for the grid, so occluders from the previous case must go
        // first.
        grid->GetOccluders().Clear();
        ClearRectToEmpty(grid, 0, 0, 40, 40);
        RegionConnection connection(IntRange{10, 13}, c.length, c.type, c.horizontal, &left, &right);
        // Seeding before each cut keeps a case's result independent of how many draws the earlier
        // cases used.
        RandomSeed(9);
        // ComputeBox is not called here, so the box that the checks read is the one the cut itself
        // leaves behind.
        connection.Cut(settings, gameWorld, grid);
        c.check(grid, connection);
        EXPECT_EQ(c.occluders, grid->GetOccluders().GetAll().size());
        EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    }
}

TEST_F(RegionConnectionTest, IslandCellsGetTheGeneratedWallAndKeepTheirMark)
{
    // The rock covers only rows 5 to 9 of a wall that runs to row 20, so one cut shows both
    // results: island ruin with the mark kept below, plain ruin without it above.
    FillIsland(grid, 10, 5, 13, 10);
    RegionConnection wall(IntRange{10, 13}, IntRange{5, 20}, WallConnectionType, false, &left, nullptr);
    wall.Cut(settings, gameWorld, grid);
    EXPECT_TRUE(RectIs(grid, 10, 5, 13, 10, IslandRuinType));
    EXPECT_TRUE(grid->GetBlockInstance(IntVector2(11, 7)).IsIsland());
    EXPECT_TRUE(RectIs(grid, 10, 10, 13, 20, RuinBlockType));
    EXPECT_FALSE(grid->GetBlockInstance(IntVector2(11, 15)).IsIsland());
}

TEST_F(RegionConnectionTest, OccludersCoverOnlyWallsInsideTheDungeon)
{
    // Occupies the same rectangle as the right room, so only its type sets it apart.
    GenerationRegion outside(&settings, IntVector2(13, 5), IntVector2(30, 20));
    outside.m_type = OutsideType;
    struct Case
    {
        const char* what;
        GenerationRegion* a;
        GenerationRegion* b;
        bool removeB;
        size_t occluders;
    };
    const Case cases[] = {
        {"between two rooms", &left, &right, false, 1},
        {"to the outside", &left, nullptr, false, 0},
        {"from an outside region to the outside", &outside, nullptr, false, 0},
        {"to a removed room, which counts as none", &left, &right, true, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        grid->GetOccluders().Clear();
        // The right room is shared by the cases, so the flag is written every time, also to clear
        // it.
        right.m_removed = c.removeB;
        // An empty connection between two rooms yields one occluder, whereas a solid wall yields
        // none whatever lies beside it, so only an open kind can show the effect of the regions.
        RegionConnection connection(IntRange{10, 13}, IntRange{5, 20}, EmptyConnectionType, false, c.a, c.b);
        connection.Cut(settings, gameWorld, grid);
        EXPECT_EQ(c.occluders, grid->GetOccluders().GetAll().size());
    }
    right.m_removed = false;
}

TEST_F(RegionConnectionTest, ACornerIsWallOnlyWhereAStructureTouchesIt)
{
    RegionConnection lone(IntRange{10, 13}, IntRange{10, 13}, CornerConnectionType, true, nullptr, nullptr);
    lone.Cut(settings, gameWorld, grid);
    // Nothing solid is near, so the corner is left open like an empty connection.
    EXPECT_TRUE(RectIs(grid, 10, 10, 13, 13, ForegroundEmptyType, BackgroundRuinBlockBType));

    ClearRectToEmpty(grid, 0, 0, 40, 40);
    FillIsland(grid, 0, 0, 40, 40);
    RegionConnection inRock(IntRange{10, 13}, IntRange{10, 13}, CornerConnectionType, true, nullptr, nullptr);
    inRock.Cut(settings, gameWorld, grid);
    // No background is passed, so only the foreground is compared.
    EXPECT_TRUE(RectIs(grid, 10, 10, 13, 13, ForegroundEmptyType)) << "plain island rock is no structure";

    // For a horizontal connection thickness runs along y and length along x, so this wall covers x
    // 20 to 30 and y 13 to 16.
    RegionConnection wall(IntRange{13, 16}, IntRange{20, 30}, WallConnectionType, true, nullptr, nullptr);
    wall.Cut(settings, gameWorld, grid);
    // Ends at x 20, where the wall begins. The wall has to be cut first, because the corner is
    // decided by the cells already in the grid. It becomes island ruin because the grid was filled
    // with rock.
    RegionConnection touching(IntRange{13, 16}, IntRange{17, 20}, CornerConnectionType, true, nullptr, nullptr);
    touching.Cut(settings, gameWorld, grid);
    EXPECT_TRUE(RectIs(grid, 17, 13, 20, 16, IslandRuinType));
}

TEST_F(RegionConnectionTest, SplitAtKeepsBothEndsAtLeastOneCellLong)
{
    struct Case
    {
        int32_t position;
        bool splits;
    };
    // The length is 5 to 20. Cutting at 6 leaves a first part of one cell and cutting at 19 a
    // second part of one cell, while 5 or 20 would leave one part empty and is refused.
    for (const Case& c : {Case{5, false}, Case{6, true}, Case{19, true}, Case{20, false}})
    {
        RegionConnection connection(IntRange{10, 13}, IntRange{5, 20}, DoorConnectionType, false, &left, &right);
        // The caller owns the new second part; a refused split returns null and leaves the
        // connection's length as it was.
        std::unique_ptr<RegionConnection> second(connection.SplitAt(c.position));
        EXPECT_EQ(c.splits, second != nullptr) << c.position;
        if (second)
        {
            // Ranges exclude their end, so both parts can name the same position without sharing a
            // cell.
            EXPECT_EQ(c.position, connection.m_length.second);
            EXPECT_EQ(c.position, second->m_length.first);
            EXPECT_EQ(20, second->m_length.second);
            EXPECT_EQ(DoorConnectionType, second->m_type);
            EXPECT_EQ(&right, second->m_regionB);
        }
        else
            EXPECT_EQ(20, connection.m_length.second);
    }
}
} // namespace

namespace
{
// The grid's placeable of that item, or null.
PlaceableObject* PlaceableNamed(const BlockGridObject* grid, const wchar_t* item, int32_t& index)
{
    const auto& list = grid->GetPlaceableSlots().GetSlots();
    // Slots can be null and are skipped. The position in this list is the number that GetIndex
    // reports for a cell, which lets the test match cells to the object.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] && list[i]->GetItemName() == item)
        {
            index = static_cast<int32_t>(i);
            return list[i];
        }
    index = -1;
    return nullptr;
}
} // namespace

// The ruins' own door, hatch and hole trap are real items: each cut places its object, whose
// cells lie inside the connection's strip (the room beside it is emptied afterwards).
TEST_F(RegionConnectionTest, DoorsHatchesAndTrapsPlaceTheRuinsObjects)
{
    DungeonGenerationSettings ruin;
    // The cases look objects up by these names, so a changed default stops the test here and not
    // later as a missing object.
    ASSERT_EQ(L"StoneDoor", ruin.m_doorObjectName);
    ASSERT_EQ(L"StoneHatch", ruin.m_hatchObjectName);
    struct Case
    {
        const char* what;
        int32_t type;
        bool horizontal;
        const wchar_t* item;
        // The object's own corner, which can lie outside the hole: the door's is in row 4, one
        // below the opening, and the hatch's is one column to the left of it.
        IntVector2 bottomLeft; // x < 0: the hole's first column
        // The cells the placeable must hold (empty for none), and the cells it must leave alone.
        CellRect holds;
        CellRect clear;
    };
    // Negative columns stand for values known only after the cut. The trap's cells to hold are an
    // empty rectangle, so the loop over them does nothing and only its position and the cells
    // above it are checked.
    const std::vector<Case> cases = {
        {"a door stands on the floor under the hole and fills its nine rows", DoorConnectionType, false, L"StoneDoor",
         {11, 4}, {11, 5, 12, 14}, {0, 14, 40, 40}},
        {"a hatch lies over its six-cell hole, held by the floor beside it", DoorConnectionType, true, L"StoneHatch",
         {-1, 12}, {-1, 12, -1, 13}, {0, 13, 40, 40}},
        {"a trap lies in the floor's top row and writes no cell above it", TrapDoorConnectionType, true,
         L"RuinHoleTrap", {10, 12}, {0, 0, 0, 0}, {0, 13, 40, 40}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ClearErrorLog();
        // A new grid for each case removes the earlier objects along with their cells, so a lookup
        // can't find one from the case before.
        ReleaseGrids();
        grid = MakeBareGrid(40, 40, false);
        // The floor the door stands on.
        FillBlockRect(grid, ruin.m_generatedWallBlock, ruin.m_nonGeneratedWallBlock, true, 0, 0, 40, 5);
        // The same two ranges serve both directions: a door's wall is x 10 to 13 and y 5 to 20,
        // while a hatch's or trap's floor is y 10 to 13 and x 5 to 20.
        RegionConnection connection(IntRange{10, 13}, IntRange{5, 20}, c.type, c.horizontal, &left, &right);
        RandomSeed(3);
        connection.Cut(ruin, gameWorld, grid);
        int32_t index = -1;
        PlaceableObject* placeable = PlaceableNamed(grid, c.item, index);
        // Stops the test on a miss, since the pointer is dereferenced below; the log is printed to
        // show why nothing was placed.
        ASSERT_NE(nullptr, placeable) << ReadErrorLog();
        CellRect holds = c.holds;
        IntVector2 bottomLeft = c.bottomLeft;
        if (holds.x0 < 0)
        {
            // Only the hatch gets here: its columns are those of the hole, and its one row, 12, is
            // the top row of the floor.
            holds.x0 = connection.m_box.x0;
            holds.x1 = connection.m_box.x1;
            EXPECT_EQ(6, holds.x1 - holds.x0);
        }
        if (bottomLeft.x < 0)
            bottomLeft.x = connection.m_box.x0 - 1;
        EXPECT_EQ(bottomLeft.x, placeable->GetBottomLeftCoords().x);
        EXPECT_EQ(bottomLeft.y, placeable->GetBottomLeftCoords().y);
        for (int32_t x = holds.x0; x < holds.x1; ++x)
            for (int32_t y = holds.y0; y < holds.y1; ++y)
                EXPECT_EQ(index, grid->GetPlaceableSlots().GetIndex(IntVector2(x, y))) << x << "," << y;
        // Covers the full width of the grid from just above the hole or floor to the top. The
        // assertion ends the test at the first wrong cell, where an expectation could report over
        // a thousand.
        for (int32_t x = c.clear.x0; x < c.clear.x1; ++x)
            for (int32_t y = c.clear.y0; y < c.clear.y1; ++y)
                ASSERT_NE(index, grid->GetPlaceableSlots().GetIndex(IntVector2(x, y))) << x << "," << y;
        // (Without a renderer the doors' pictures report their textures; placing reports nothing.)
        EXPECT_FALSE(LogHas("placed")) << ReadErrorLog();
        EXPECT_FALSE(LogHas("Cannot create")) << ReadErrorLog();
    }
}
