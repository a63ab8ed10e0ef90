// The revealed-cell counts over square regions: the levels a grid gets, counting on every
// level, fully revealed regions at any level, and the reports for cells outside the levels
// and for counting a region past full.

#include "../GridTestSupport.h"

#include "Game/GameObject/Island/Render/RevealedGridHierarchy.h"

#include <array>

namespace
{
// Checks a hierarchy of counters laid over a block grid, where each level divides the grid into
// square regions twice as wide as those of the level before. A test builds the hierarchy from a
// bare grid, feeds it cells one at a time, then reads the raw counts or asks whether a cell lies
// in a full region. Build has to come first, since it sets up the levels that the other calls work
// on. The error log is a second result: the tests expect it to be empty, or to hold exactly the
// reports they provoked.
class RevealedGridHierarchyTest : public GridWorldTest
{
protected:
    struct LevelShape
    {
        int width;
        int height;
        int regionSize;
    };

    std::vector<LevelShape> Shapes(const RevealedGridHierarchy& hierarchy) const
    {
        std::vector<LevelShape> shapes;
        for (int i = 0; i < hierarchy.GetLevelCount(); ++i)
        {
            const RevealedGridLevel* level = hierarchy.GetLevel(i);
            shapes.push_back({level->width, level->height, level->regionSize});
        }
        return shapes;
    }

    // The end coordinates x1 and y1 are exclusive. Rectangles passed to the same hierarchy must
    // not overlap, because a repeated cell is counted again.
    void RevealRect(RevealedGridHierarchy& hierarchy, int x0, int y0, int x1, int y1)
    {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                hierarchy.AddRevealedCell(IntVector2(x, y));
    }
};

TEST_F(RevealedGridHierarchyTest, LevelsHalveUntilEitherSideFallsBelowTwoRegions)
{
    struct Case
    {
        int width;
        int height;
        // Each entry is width, height and region size, finest level first; an empty list means the
        // grid gets no levels.
        std::vector<std::array<int, 3>> levels;
    };
    const Case cases[] = {
        {64, 40, {{16, 10, 4}, {8, 5, 8}, {4, 3, 16}, {2, 2, 32}}},
        {4, 100, {}},
        {8, 8, {{2, 2, 4}}},
        // Odd sizes round up at every halving: 13 -> 7 -> 4 regions of 4 -> 2 of 8.
        {13, 30, {{4, 8, 4}, {2, 4, 8}}},
        {0, 0, {}},
    };
    for (const Case& test : cases)
    {
        BlockGridObject* grid = MakeBareGrid(test.width, test.height, false);
        RevealedGridHierarchy hierarchy;
        hierarchy.Build(grid);
        const std::vector<LevelShape> shapes = Shapes(hierarchy);
        // This must stop the test on a mismatch, as the loop below indexes the expected levels by
        // the actual count.
        ASSERT_EQ(test.levels.size(), shapes.size()) << test.width << " x " << test.height;
        for (size_t i = 0; i < shapes.size(); ++i)
        {
            EXPECT_EQ(test.levels[i][0], shapes[i].width) << test.width << " x " << test.height << " level " << i;
            EXPECT_EQ(test.levels[i][1], shapes[i].height) << test.width << " x " << test.height << " level " << i;
            EXPECT_EQ(test.levels[i][2], shapes[i].regionSize) << test.width << " x " << test.height << " level " << i;
        }
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(RevealedGridHierarchyTest, ARegionIsFullOnceEveryCellIsCountedAtAnyLevel)
{
    BlockGridObject* grid = MakeBareGrid(64, 40, false);
    RevealedGridHierarchy hierarchy;
    hierarchy.Build(grid);

    RevealRect(hierarchy, 8, 8, 12, 11);
    EXPECT_FALSE(hierarchy.IsInFullyRevealedRegion(IntVector2(9, 9))) << "12 of 16 cells";
    // Counts are stored row by row: cell (8, 8) falls in region (2, 2) of the 16-wide level, so
    // index 2 * 16 + 2, and in region (1, 1) of the 8-wide one.
    EXPECT_EQ(12, hierarchy.GetLevel(0)->counts[2 * 16 + 2]);
    EXPECT_EQ(12, hierarchy.GetLevel(1)->counts[1 * 8 + 1]);
    RevealRect(hierarchy, 8, 11, 12, 12);
    EXPECT_TRUE(hierarchy.IsInFullyRevealedRegion(IntVector2(8, 8)));
    EXPECT_TRUE(hierarchy.IsInFullyRevealedRegion(IntVector2(11, 11)));
    // Cell (12, 11) belongs to the next region of 4, and the region of 8 it shares with the filled
    // cells holds only 16 of 64.
    EXPECT_FALSE(hierarchy.IsInFullyRevealedRegion(IntVector2(12, 11)));
    EXPECT_FALSE(hierarchy.IsInFullyRevealedRegion(IntVector2(7, 8)));

    // The 32 x 32 region at the origin fills on level 3 once all its cells are in.
    BlockGridObject* big = MakeBareGrid(64, 64, false);
    RevealedGridHierarchy coarse;
    coarse.Build(big);
    RevealRect(coarse, 0, 0, 32, 32);
    EXPECT_TRUE(coarse.IsInFullyRevealedRegion(IntVector2(31, 0)));
    // The regions of 4, 8 and 16 inside are full as well, so this count, 32 * 32, is what proves
    // that level 3 was filled.
    EXPECT_EQ(1024, coarse.GetLevel(3)->counts[0]);
    EXPECT_FALSE(coarse.IsInFullyRevealedRegion(IntVector2(32, 0)));

    // Building again forgets every count.
    coarse.Build(big);
    EXPECT_FALSE(coarse.IsInFullyRevealedRegion(IntVector2(0, 0)));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(RevealedGridHierarchyTest, CellsOutsideTheLevelsAndOvercountingAreReported)
{
    BlockGridObject* grid = MakeBareGrid(16, 16, false);
    RevealedGridHierarchy hierarchy;
    hierarchy.Build(grid);
    // 16 cells give 4 x 4 regions of 4, then 2 x 2 of 8; the report count below depends on there
    // being two levels.
    ASSERT_EQ(2, hierarchy.GetLevelCount());

    hierarchy.AddRevealedCell(IntVector2(-1, 3));
    hierarchy.AddRevealedCell(IntVector2(16, 3));
    EXPECT_FALSE(hierarchy.IsInFullyRevealedRegion(IntVector2(3, -2)));
    const std::vector<std::string> messages = ErrorLogMessages();
    // Five fits one report per level for each of the two adds, and a single one for the query.
    ASSERT_EQ(5u, messages.size()) << ReadErrorLog();
    for (const std::string& message : messages)
        EXPECT_EQ("gridCoords are invalid.", message);
    // Integer division turns -1 / 4 into 0, so a negative cell that slipped through would show up
    // in a real region's count.
    for (int i = 0; i < hierarchy.GetLevelCount(); ++i)
        for (int r = 0; r < hierarchy.GetLevel(i)->width * hierarchy.GetLevel(i)->height; ++r)
            EXPECT_EQ(0, hierarchy.GetLevel(i)->counts[r]) << "a cell outside the grid is never counted";

    // A cell counted twice overfills its region: reported, and the count stays at full.
    ClearErrorLog();
    RevealRect(hierarchy, 0, 0, 4, 4);
    hierarchy.AddRevealedCell(IntVector2(0, 0));
    ASSERT_EQ(1u, ErrorLogMessages().size()) << ReadErrorLog();
    EXPECT_EQ("Invalid Block Count: 17 / 16", ErrorLogMessages()[0]);
    EXPECT_EQ(16, hierarchy.GetLevel(0)->counts[0]);
    // A region of 8 holds 64 cells, so the repeated cell raises this count without a report.
    EXPECT_EQ(17, hierarchy.GetLevel(1)->counts[0]) << "the coarser region still has room";

    // A grid without levels answers no and counts nothing.
    ClearErrorLog();
    RevealedGridHierarchy none;
    none.Build(MakeBareGrid(4, 100, false));
    none.AddRevealedCell(IntVector2(1, 1));
    EXPECT_FALSE(none.IsInFullyRevealedRegion(IntVector2(1, 1)));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
} // namespace
