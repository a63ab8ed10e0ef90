#pragma once
// Ladders on grids for the ladder tests: a segment of the game's shape (a support cell
// under three ladder cells, so that segments stack three cells apart), a plain
// ladder-cell-only segment, and grids in the test's world, with or without a body.

#include "../Placeable/PlaceableTestSupport.h"

#include "Game/GameObject/Island/BlockType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

// Whether two positions agree to within the tolerance on every axis.
inline ::testing::AssertionResult Near(const Vector3& expected, const Vector3& actual, float tolerance = 1e-5f)
{
    if (std::fabs(expected.x - actual.x) <= tolerance && std::fabs(expected.y - actual.y) <= tolerance &&
        std::fabs(expected.z - actual.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected (" << expected.x << ", " << expected.y << ", " << expected.z
                                         << "), got (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

class LadderTest : public PlaceableTest
{
protected:
    void SetUp() override
    {
        PlaceableTest::SetUp();
        if (HasFatalFailure())
            return;
        segmentFile = WriteObject("Ladder.lua", "2888", 1, 4, true, "isLadder = true\n");
        plainFile = WriteObject("PlainLadder.lua", "888", 1, 3, true, "isLadder = true\n");
        crateFile = WriteObject("Crate.lua", "3", 1, 1, true);
    }

    // A grid of the test's world (so that handles to its placeables hold), with a solid
    // floor in row floorRow (none for -1); with a body in the physics world when asked.
    BlockGridObject* MakeLadderGrid(int width, int height, int floorRow, bool withBody)
    {
        BlockGridObject* grid = withBody ? MakeBodyGrid(width, height, false) : MakeBareGrid(width, height, false);
        if (!grid)
            return nullptr;
        grids.erase(std::find(grids.begin(), grids.end(), grid));
        EXPECT_TRUE(gameWorld->AddObject(grid));
        if (floorRow >= 0)
            for (int x = 0; x < width; ++x)
                Set(*grid, x, floorRow, DirtType);
        if (withBody)
        {
            grid->RebuildDerivedState();
            grid->GetController()->SetBodyType(0);
        }
        return grid;
    }

    // A stack of segments of the game's shape in one column, the first resting at row y.
    std::vector<PlaceableObject*> MakeStack(BlockGridObject& grid, int x, int y, int count)
    {
        std::vector<PlaceableObject*> stack;
        for (int i = 0; i < count; ++i)
            stack.push_back(MakePlaced(grid, segmentFile, IntVector2(x, y + 3 * i)));
        return stack;
    }

    static void Set(BlockGridObject& grid, int x, int y, uint8_t foreground)
    {
        grid.SetBlockType(IntVector2(x, y), foreground, 0, true, false, false);
    }
    static void Clear(BlockGridObject& grid, int x, int y) { Set(grid, x, y, ForegroundEmptyType); }

    // The centre of a cell in the grid's frame (without its collision offset).
    static Vector3 Centre(const BlockGridObject& grid, int x, int y) { return grid.GetCellCentre(IntVector2(x, y)); }

    std::string segmentFile;
    std::string plainFile;
    std::string crateFile;
};
