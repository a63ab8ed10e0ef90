// The marks of a block grid's cells: the building tools' mark over a range clamped into
// the grid (a single cell given as an empty range; only constructed cells when asked), and
// the room mark of one cell.

#include "GridTestSupport.h"

#include "Game/GameObject/Island/BlockType.h"

#include <string>

namespace
{
BlockInstance MarksTestCell(uint8_t foreground, uint8_t background)
{
    return BlockInstance(static_cast<uint32_t>(foreground) | (static_cast<uint32_t>(background) << 7));
}

class BlockGridMarksTest : public GridWorldTest
{
protected:
    // A 4 x 2 grid; the top row (y = 1), left to right: dirt over the open sky, dirt over
    // iron, steel plate over the open sky, nothing over a ruin wall. The bottom row is
    // dirt over a ruin wall, then empty.
    BlockGridObject* MakeMarkedGrid()
    {
        BlockGridObject* grid = MakeBareGrid(4, 2, false);
        if (!grid)
            return nullptr;
        grid->WriteCellDirectly(IntVector2(0, 1), MarksTestCell(DirtType, BackgroundEmptyType));
        grid->WriteCellDirectly(IntVector2(1, 1), MarksTestCell(DirtType, BackgroundIronBlockType));
        grid->WriteCellDirectly(IntVector2(2, 1), MarksTestCell(SteelPlateType, BackgroundEmptyType));
        grid->WriteCellDirectly(IntVector2(3, 1), MarksTestCell(ForegroundEmptyType, BackgroundRuinBlockAType));
        grid->WriteCellDirectly(IntVector2(0, 0), MarksTestCell(DirtType, BackgroundRuinBlockBType));
        grid->RebuildDerivedState();
        return grid;
    }

    // The marked cells, top row first, 'x' marked and '.' not, rows joined by '/'.
    static std::string MarkedPicture(const BlockGridObject& grid)
    {
        std::string picture;
        for (int32_t y = grid.GetHeight() - 1; y >= 0; --y)
        {
            for (int32_t x = 0; x < grid.GetWidth(); ++x)
                picture += grid.GetBlockInstance(IntVector2(x, y)).IsMarked() ? 'x' : '.';
            if (y > 0)
                picture += '/';
        }
        return picture;
    }
};

TEST_F(BlockGridMarksTest, TheToolsMarkCoversTheClampedRangeAndOnlyConstructedCellsWhenAsked)
{
    struct Case
    {
        const char* what;
        IntVector2 min;
        IntVector2 max;
        bool onlyConstructed;
        const char* marked;
    };
    const Case cases[] = {
        {"every cell", IntVector2(0, 0), IntVector2(4, 2), false, "xxxx/xxxx"},
        {"clamped into the grid", IntVector2(-3, 1), IntVector2(2, 9), false, "xx../...."},
        {"one cell as an empty range", IntVector2(3, 0), IntVector2(3, 0), false, "..../...x"},
        {"an empty range outside the grid", IntVector2(4, 0), IntVector2(4, 0), false, "..../...."},
        {"a range beside the grid", IntVector2(5, 0), IntVector2(8, 2), false, "..../...."},
        {"a reversed range", IntVector2(3, 2), IntVector2(1, 0), false, "..../...."},
        // Dirt over the sky or a ruin wall, the bare ruin wall and empty cells stand on a
        // natural background; dirt in front of a built wall and a steel plate take the mark.
        {"only constructed", IntVector2(0, 0), IntVector2(4, 2), true, ".xx./...."},
    };
    for (const Case& c : cases)
    {
        BlockGridObject* grid = MakeMarkedGrid();
        ASSERT_NE(nullptr, grid);
        const uint32_t revision = grid->GetCellRevision();
        grid->GetMarks().SetCellsMarked(c.min, c.max, c.onlyConstructed, true);
        EXPECT_EQ(c.marked, MarkedPicture(*grid)) << c.what;
        if (std::string(c.marked).find('x') != std::string::npos)
        {
            EXPECT_NE(revision, grid->GetCellRevision()) << c.what;
        }
        // Clearing the same range takes every mark it set.
        grid->GetMarks().SetCellsMarked(c.min, c.max, c.onlyConstructed, false);
        EXPECT_EQ("..../....", MarkedPicture(*grid)) << c.what;
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(BlockGridMarksTest, TheRoomMarkIsSetOnOneCellAndAnInvalidCellIsReported)
{
    BlockGridObject* grid = MakeMarkedGrid();
    ASSERT_NE(nullptr, grid);
    const uint32_t revision = grid->GetCellRevision();
    const BlockInstance before = grid->GetBlockInstance(IntVector2(1, 1));
    grid->GetMarks().SetRoomMark(IntVector2(1, 1));
    const BlockInstance after = grid->GetBlockInstance(IntVector2(1, 1));
    EXPECT_TRUE(after.HasRoomMark());
    EXPECT_EQ(before.GetValue() | after.GetValue(), after.GetValue()) << "only a bit is added";
    EXPECT_FALSE(grid->GetBlockInstance(IntVector2(0, 1)).HasRoomMark());
    EXPECT_NE(revision, grid->GetCellRevision());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    grid->GetMarks().SetRoomMark(IntVector2(4, 0));
    EXPECT_EQ(std::vector<std::string>{"Invalid BlockGrid coords: (4, 0)"}, ErrorLogMessages());
}
} // namespace
