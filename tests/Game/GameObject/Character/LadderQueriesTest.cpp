// Ladder geometry: the ends of a ladder's column and the gaps it steps over, reach, the
// stacked segments above and below, the nearest segment, the climbing position, stepping
// off at the bottom, connection along a column, and the search for the nearest ladder
// around a body.

#include "LadderTestSupport.h"

#include "Game/GameObject/Character/LadderQueries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// Column ends: a plain ladder (three ladder cells) at row 10 of column 4, more ladder cells
// without a placeable in the rows given, and the column's expected lowest and highest
// ladder rows.
TEST_F(LadderTest, ColumnEndsStepOverGapsOfUpToTwoCells)
{
    struct Case
    {
        const char* what;
        std::vector<int> extraRows;
        int bottomRow, topRow;
    };
    const Case cases[] = {
        {"the ladder alone", {}, 10, 12},
        {"a gap of one above", {14, 15, 16}, 10, 16},
        {"a gap of two above", {15, 16, 17}, 10, 17},
        {"a gap of three above ends it", {16, 17, 18}, 10, 12},
        {"a gap of one below", {7, 8}, 7, 12},
        {"a gap of two below", {6, 7}, 6, 12},
        {"a gap of three below ends it", {5, 6}, 10, 12},
        {"gaps one after another", {14, 15, 18, 19, 20, 23}, 10, 23},
        {"up to the grid's top row", {13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}, 10, 23},
        {"down to the grid's bottom row", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0, 12},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        BlockGridObject* grid = MakeLadderGrid(10, 24, -1, false);
        ASSERT_NE(nullptr, grid);
        PlaceableObject* ladder = MakePlaced(*grid, plainFile, IntVector2(4, 10));
        ASSERT_NE(nullptr, ladder);
        for (int row : c.extraRows)
            Set(*grid, 4, row, LadderPlaceableType);

        const Vector3 bottom = Centre(*grid, 4, c.bottomRow);
        Vector3 top = Centre(*grid, 4, c.topRow);
        top.y -= LadderTopDrop;
        if (top.y < bottom.y)
            top = bottom;
        EXPECT_TRUE(Near(bottom, GetLadderBottom(ladder)));
        EXPECT_TRUE(Near(top, GetLadderTop(ladder)));

        // Reach: the tolerance above the top and below the bottom.
        EXPECT_TRUE(IsLadderInReach(ladder, bottom.y - 0.09f));
        EXPECT_FALSE(IsLadderInReach(ladder, bottom.y - 0.11f));
        EXPECT_TRUE(IsLadderInReach(ladder, top.y + 0.09f));
        EXPECT_FALSE(IsLadderInReach(ladder, top.y + 0.11f));
    }
    EXPECT_EQ(std::vector<std::string>(), ErrorLogMessages()) << ReadErrorLog();
}

// A short ladder's top never lies below its bottom: a ladder of three cells (one segment)
// has its top at its bottom, so the climbing position never clamps with crossed bounds and
// holds the climber at that one height; a longer one reaches two cells under its top cell.
TEST_F(LadderTest, ALadderOfThreeCellsHasItsTopAtItsBottom)
{
    BlockGridObject* grid = MakeLadderGrid(10, 20, -1, false);
    ASSERT_NE(nullptr, grid);
    PlaceableObject* ladder = MakePlaced(*grid, plainFile, IntVector2(4, 5));
    ASSERT_NE(nullptr, ladder);
    for (int rows : {3, 5, 6, 8})
    {
        SCOPED_TRACE(rows);
        for (int y = 8; y < 5 + rows; ++y)
            Set(*grid, 4, y, LadderPlaceableType);
        const Vector3 bottom = Centre(*grid, 4, 5);
        const float expectedTop = std::max(bottom.y, bottom.y + static_cast<float>(rows - 1) - LadderTopDrop);
        EXPECT_EQ(rows == 3, expectedTop == bottom.y);
        EXPECT_FLOAT_EQ(expectedTop, GetLadderTop(ladder).y);
        for (float y : {bottom.y - 3.0f, bottom.y, bottom.y + 0.5f, bottom.y + 10.0f})
        {
            const float held = GetLadderClimbPosition(ladder, y, true).y;
            EXPECT_GE(held, bottom.y);
            EXPECT_LE(held, expectedTop);
        }
    }
}

// Three segments of the game's shape stacked in column 9 from row 14, on a floor in row
// 14: ladder cells in rows 15 to 23, each segment resting on the top cell of the one below.
TEST_F(LadderTest, StackedSegmentsFormOneColumn)
{
    BlockGridObject* grid = MakeLadderGrid(20, 30, 14, false);
    ASSERT_NE(nullptr, grid);
    const std::vector<PlaceableObject*> stack = MakeStack(*grid, 9, 14, 3);
    ASSERT_EQ(3u, stack.size());
    ASSERT_TRUE(stack[0] && stack[1] && stack[2]);

    const Vector3 bottom = Centre(*grid, 9, 15);
    const Vector3 top = Centre(*grid, 9, 23) - Vector3(0.0f, LadderTopDrop, 0.0f);
    for (PlaceableObject* segment : stack)
    {
        EXPECT_TRUE(Near(bottom, GetLadderBottom(segment)));
        EXPECT_TRUE(Near(top, GetLadderTop(segment)));
    }

    EXPECT_EQ(stack[1], GetLadderSegmentAbove(stack[0]));
    EXPECT_EQ(stack[2], GetLadderSegmentAbove(stack[1]));
    EXPECT_EQ(nullptr, GetLadderSegmentAbove(stack[2]));
    EXPECT_EQ(stack[1], GetLadderSegmentBelow(stack[2]));
    EXPECT_EQ(stack[0], GetLadderSegmentBelow(stack[1]));
    EXPECT_EQ(nullptr, GetLadderSegmentBelow(stack[0]));
    EXPECT_EQ(nullptr, GetLadderSegmentAbove(nullptr));
    EXPECT_EQ(nullptr, GetLadderSegmentBelow(nullptr));

    // Ladder cells without a placeable (or of another grid's making) are no segment.
    Set(*grid, 9, 24, LadderPlaceableType);
    EXPECT_EQ(nullptr, GetLadderSegmentAbove(stack[2]));

    // Connected along the column both ways, but not to a ladder beside it or on another grid.
    for (PlaceableObject* a : stack)
        for (PlaceableObject* b : stack)
            EXPECT_TRUE(IsLadderConnected(a, b));
    PlaceableObject* beside = MakePlaced(*grid, segmentFile, IntVector2(11, 14));
    BlockGridObject* other = MakeLadderGrid(20, 30, 14, false);
    ASSERT_NE(nullptr, other);
    PlaceableObject* elsewhere = MakeStack(*other, 9, 14, 1)[0];
    ASSERT_TRUE(beside && elsewhere);
    EXPECT_FALSE(IsLadderConnected(stack[0], beside));
    EXPECT_FALSE(IsLadderConnected(beside, stack[2]));
    EXPECT_FALSE(IsLadderConnected(stack[0], elsewhere));
    EXPECT_FALSE(IsLadderConnected(stack[0], nullptr));
    EXPECT_FALSE(IsLadderConnected(nullptr, stack[0]));
    EXPECT_FALSE(IsLadderConnected(nullptr, nullptr));
    EXPECT_EQ(std::vector<std::string>(), ErrorLogMessages()) << ReadErrorLog();
}

// A cell past the footprint that names the ladder itself (a corrupt index layer) is no
// neighbour: reported, and the walks stop there.
TEST_F(LadderTest, ALadderIsNeverItsOwnNeighbour)
{
    BlockGridObject* grid = MakeLadderGrid(20, 30, 2, false);
    ASSERT_NE(nullptr, grid);
    PlaceableObject* ladder = MakePlaced(*grid, plainFile, IntVector2(5, 5));
    ASSERT_NE(nullptr, ladder);
    for (int y : {4, 8})
    {
        Set(*grid, 5, y, LadderPlaceableType);
        grid->GetPlaceableSlots().SetIndex(IntVector2(5, y), ladder->GetBlockgridIndex());
    }
    EXPECT_EQ(nullptr, GetLadderSegmentAbove(ladder));
    EXPECT_EQ(nullptr, GetLadderSegmentBelow(ladder));
    EXPECT_EQ(ladder, GetNearestLadderSegment(Vector3(0.0f, 100.0f, 0.0f), ladder));
    EXPECT_EQ(ladder, GetNearestLadderSegment(Vector3(0.0f, -100.0f, 0.0f), ladder));
    EXPECT_TRUE(ErrorLogHas("Ladder segment above the current segment is not different")) << ReadErrorLog();
    EXPECT_TRUE(ErrorLogHas("Ladder segment below the current segment is not different")) << ReadErrorLog();
}

// A ladder above a gap is its own column as far as connection goes: the walk needs
// unbroken ladder cells.
TEST_F(LadderTest, AGapSeparatesConnectedLadders)
{
    BlockGridObject* grid = MakeLadderGrid(20, 30, 2, false);
    ASSERT_NE(nullptr, grid);
    PlaceableObject* lower = MakePlaced(*grid, plainFile, IntVector2(5, 3));
    PlaceableObject* upper = MakePlaced(*grid, plainFile, IntVector2(5, 7));
    ASSERT_TRUE(lower && upper);
    EXPECT_FALSE(IsLadderConnected(lower, upper));
    EXPECT_FALSE(IsLadderConnected(upper, lower));
    EXPECT_EQ(nullptr, GetLadderSegmentAbove(lower));
    // The same ladders as one column for its ends, across the gap of one cell.
    EXPECT_TRUE(Near(GetLadderTop(lower), GetLadderTop(upper)));
    Set(*grid, 5, 6, LadderPlaceableType);
    EXPECT_TRUE(IsLadderConnected(lower, upper));
    EXPECT_TRUE(IsLadderConnected(upper, lower));
}

// The nearest segment of the three-segment stack (positions at rows 14, 17 and 20), walking
// from the bottom segment up and from the top segment down.
TEST_F(LadderTest, NearestSegmentWalksTheStack)
{
    BlockGridObject* grid = MakeLadderGrid(20, 30, 14, false);
    ASSERT_NE(nullptr, grid);
    const std::vector<PlaceableObject*> stack = MakeStack(*grid, 9, 14, 3);
    ASSERT_TRUE(stack[0] && stack[1] && stack[2]);
    const float base = stack[0]->GetPosition().y;
    ASSERT_FLOAT_EQ(Centre(*grid, 9, 14).y, base);

    struct Case
    {
        int from;
        float height; // above the bottom segment's position
        int expected;
    };
    const Case cases[] = {
        {0, -4.0f, 0}, {0, 0.0f, 0},  {0, 1.5f, 0},  {0, 1.6f, 1},  {0, 3.0f, 1}, {0, 4.6f, 2},
        {0, 20.0f, 2}, {2, 20.0f, 2}, {2, 4.5f, 2},  {2, 4.4f, 1},  {2, 1.4f, 0}, {2, -9.0f, 0},
        {1, 3.0f, 1},  {1, 2.0f, 1},  {1, 1.4f, 0},  {1, 4.6f, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.from) + " at " + std::to_string(c.height));
        EXPECT_EQ(stack[static_cast<size_t>(c.expected)],
                  GetNearestLadderSegment(Vector3(0.0f, base + c.height, 0.0f), stack[static_cast<size_t>(c.from)]));
    }
    EXPECT_EQ(nullptr, GetNearestLadderSegment(Vector3(0.0f, base, 0.0f), nullptr));
}

// The climber is held beside the ladder, on its side's offset, between the column's ends.
TEST_F(LadderTest, ClimbPositionIsBesideTheLadderBetweenItsEnds)
{
    BlockGridObject* grid = MakeLadderGrid(20, 30, 14, false);
    ASSERT_NE(nullptr, grid);
    const std::vector<PlaceableObject*> stack = MakeStack(*grid, 9, 14, 3);
    ASSERT_TRUE(stack[0] && stack[1] && stack[2]);
    const Vector3 position = stack[1]->GetPosition();
    const float bottom = GetLadderBottom(stack[1]).y;
    const float top = GetLadderTop(stack[1]).y;

    EXPECT_TRUE(Near(Vector3(position.x - 2.9f, bottom + 1.0f, position.z), GetLadderClimbPosition(stack[1], bottom + 1.0f, true)));
    EXPECT_TRUE(Near(Vector3(position.x - 0.5f, bottom + 1.0f, position.z), GetLadderClimbPosition(stack[1], bottom + 1.0f, false)));
    EXPECT_FLOAT_EQ(bottom, GetLadderClimbPosition(stack[1], bottom - 2.0f, true).y);
    EXPECT_FLOAT_EQ(top, GetLadderClimbPosition(stack[1], top + 2.0f, false).y);
    EXPECT_EQ(std::vector<std::string>(), ErrorLogMessages()) << ReadErrorLog();

    EXPECT_TRUE(Near(Vector3(0.0f, 0.0f, 0.0f), GetLadderClimbPosition(nullptr, 3.0f, true)));
    EXPECT_TRUE(ErrorLogHas("Cannot get a position on a ladder without a valid ladder object")) << ReadErrorLog();
    EXPECT_TRUE(Near(Vector3(0.0f, 0.0f, 0.0f), GetLadderTop(nullptr)));
    EXPECT_TRUE(Near(Vector3(0.0f, 0.0f, 0.0f), GetLadderBottom(nullptr)));
    EXPECT_FALSE(IsLadderInReach(nullptr, 0.0f));
}

// The column's ends and the climbing position are in the grid's cell frame: the collision
// offset leaves them alone. With the game's offset (half a cell up) the ladder's bottom is
// the top of the floor under it where bodies collide.
TEST_F(LadderTest, TheCollisionOffsetPutsTheBottomOnTheFloor)
{
    BlockGridObject* grid = MakeLadderGrid(20, 30, 14, false);
    ASSERT_NE(nullptr, grid);
    const std::vector<PlaceableObject*> stack = MakeStack(*grid, 9, 14, 3);
    ASSERT_TRUE(stack[0] && stack[1] && stack[2]);
    const Vector3 bottom = GetLadderBottom(stack[0]);
    const Vector3 top = GetLadderTop(stack[0]);
    const Vector3 held = GetLadderClimbPosition(stack[0], bottom.y + 1.0f, true);
    grid->SetCollisionOffset(Vector3(-2.5f, 0.5f, 0.0f));
    EXPECT_TRUE(Near(bottom, GetLadderBottom(stack[0])));
    EXPECT_TRUE(Near(top, GetLadderTop(stack[0])));
    EXPECT_TRUE(Near(held, GetLadderClimbPosition(stack[0], bottom.y + 1.0f, true)));
    EXPECT_EQ(stack[1], GetNearestLadderSegment(stack[1]->GetPosition(), stack[0]));
    // The floor cell's top edge, where its body is: half a cell over its centre, plus the
    // offset.
    const float floorTop = Centre(*grid, 9, 14).y + 0.5f + grid->GetCollisionOffset().y;
    EXPECT_FLOAT_EQ(floorTop, GetLadderBottom(stack[0]).y);
}

// Stepping off at the bottom needs an intact solid block under the column and beside it on
// the climber's side: left on the front side, right on the back side.
TEST_F(LadderTest, SteppingOffNeedsSolidGroundOnTheClimbersSide)
{
    struct Case
    {
        const char* what;
        int column; // of the ladder
        bool clearLeft, clearRight, destroyUnder, platformUnder;
        bool front, back;
    };
    const Case cases[] = {
        {"floor on both sides", 9, false, false, false, false, true, true},
        {"a hole on the left", 9, true, false, false, false, false, true},
        {"a hole on the right", 9, false, true, false, false, true, false},
        {"a destroyed block under", 9, false, false, true, false, false, false},
        {"a platform under", 9, false, false, false, true, false, false},
        {"at the grid's left edge", 0, false, false, false, false, false, true},
        {"at the grid's right edge", 19, false, false, false, false, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        BlockGridObject* grid = MakeLadderGrid(20, 30, 14, false);
        ASSERT_NE(nullptr, grid);
        const std::vector<PlaceableObject*> stack = MakeStack(*grid, c.column, 14, 2);
        ASSERT_TRUE(stack[0] && stack[1]);
        if (c.clearLeft)
            Clear(*grid, c.column - 1, 14);
        if (c.clearRight)
            Clear(*grid, c.column + 1, 14);
        if (c.platformUnder)
            Set(*grid, c.column, 14, TitaniumPlatformType);
        if (c.destroyUnder)
        {
            BlockInstance cell = grid->GetBlockInstance(IntVector2(c.column, 14));
            cell.SetForegroundDestroyed(true);
            grid->SetBlockInstance(IntVector2(c.column, 14), cell);
        }
        // Asked of either segment: the walk goes down the column's ladder cells.
        for (PlaceableObject* segment : stack)
        {
            EXPECT_EQ(c.front, CanStepOffLadderBottom(segment, true));
            EXPECT_EQ(c.back, CanStepOffLadderBottom(segment, false));
        }
    }

    // A column of ladder cells down to the grid's bottom row leaves nothing to step on.
    BlockGridObject* grid = MakeLadderGrid(20, 30, -1, false);
    ASSERT_NE(nullptr, grid);
    PlaceableObject* ladder = MakePlaced(*grid, plainFile, IntVector2(5, 0));
    ASSERT_NE(nullptr, ladder);
    EXPECT_FALSE(CanStepOffLadderBottom(ladder, true));
    EXPECT_FALSE(CanStepOffLadderBottom(nullptr, true));
}

// The nearest ladder around a body, from 2 units behind its centre to 3 ahead, measured
// from 1 unit ahead. Ladder cells in columns 4 and 9 (centres x 4.5 and 9.5), a crate at
// column 7; the body box is 1.2 x 2.8 around (x, 17).
TEST_F(LadderTest, FindClosestLadderLooksAheadOfTheBody)
{
    BlockGridObject* grid = MakeLadderGrid(20, 30, 14, true);
    ASSERT_NE(nullptr, grid);
    PlaceableObject* left = MakeStack(*grid, 4, 14, 1)[0];
    PlaceableObject* right = MakeStack(*grid, 9, 14, 1)[0];
    ASSERT_TRUE(left && MakePlaced(*grid, crateFile, IntVector2(7, 15)) && right);
    // Where cell (0, 0) lies for bodies (the grid file may give a collision offset).
    const Vector3 corner = grid->GetCellCentre(IntVector2(0, 0)) + grid->GetCollisionOffset() - Vector3(0.5f, 0.5f, 0.0f);

    struct Case
    {
        float x;
        bool facingRight;
        PlaceableObject* expected;
    };
    const Case cases[] = {
        {7.3f, true, right},     // the left ladder's cells lie behind the box
        {7.3f, false, left},     // both in the box; from 6.3, 1.8 against 3.2 away
        {6.8f, true, right},     // both in the box; from 7.8, 1.7 against 3.3 away
        {6.8f, false, left},     // the right ladder's cells lie ahead of the box
        {5.3f, true, left},      // the right ladder's cells start 3.7 ahead
        {12.2f, true, nullptr},  // the right ladder's cells end 2.2 behind
        {12.2f, false, right},
        {1.3f, true, left},      // its cells start 2.7 ahead
        {1.3f, false, nullptr},
        {16.0f, false, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.x) + (c.facingRight ? " facing right" : " facing left"));
        const AABB body(corner + Vector3(c.x - 0.6f, 15.6f, 0.0f), corner + Vector3(c.x + 0.6f, 18.4f, 0.0f));
        EXPECT_EQ(c.expected, FindClosestLadder(body, c.facingRight));
    }
    // A body without fixtures has no box to search around.
    EXPECT_EQ(nullptr, FindClosestLadder(AABB(), true));
    EXPECT_EQ(std::vector<std::string>(), ErrorLogMessages()) << ReadErrorLog();
}
} // namespace
