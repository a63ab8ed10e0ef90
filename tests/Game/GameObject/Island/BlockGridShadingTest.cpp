// The shading of a block grid's cells: the full pass down columns of blocks, platforms,
// craters and cells that take shade, and the re-shading near one cell, which reaches
// three rows further while the shading is out of date than while it is current.

#include "GridTestSupport.h"

#include "Game/GameObject/Island/BlockType.h"

#include <string>

namespace
{
// A column of cells from its top down: '#' a stone brick block, 'x' its crater, '_' an
// iron platform, 'w' an empty cell in front of an iron wall (it takes shade), '.' an empty
// cell over the sky (it takes none).
BlockInstance ShadingTestCell(char c)
{
    BlockInstance cell(BackgroundIronBlockType, ForegroundEmptyType);
    switch (c)
    {
    case '#':
        cell = BlockInstance(BackgroundIronBlockType, StoneBrickType);
        break;
    case 'x':
        cell = BlockInstance(BackgroundIronBlockType, StoneBrickType);
        cell.SetForegroundDestroyed(true);
        break;
    case '_':
        cell = BlockInstance(BackgroundEmptyType, IronPlatformType);
        break;
    case '.':
        cell = BlockInstance(BackgroundEmptyType, ForegroundEmptyType);
        break;
    default:
        break;
    }
    return cell;
}

class BlockGridShadingTest : public GridWorldTest
{
protected:
    // A one-column grid written past the writers, its shading out of date.
    BlockGridObject* MakeColumn(const std::string& column)
    {
        const int height = static_cast<int>(column.size());
        BlockGridObject* grid = MakeBareGrid(1, height, false);
        if (!grid)
            return nullptr;
        for (int row = 0; row < height; ++row)
            grid->WriteCellDirectly(IntVector2(0, height - 1 - row), ShadingTestCell(column[row]));
        return grid;
    }

    // The shades of the column, top down.
    static std::string Shades(const BlockGridObject& grid)
    {
        std::string text;
        for (int32_t y = grid.GetHeight() - 1; y >= 0; --y)
            text += static_cast<char>('0' + grid.GetBlockInstance(IntVector2(0, y)).GetShadeLevel());
        return text;
    }
};

TEST_F(BlockGridShadingTest, TheFullPassShadesThreeRowsUnderEveryBlockOrPlatform)
{
    struct Case
    {
        const char* column;
        const char* shades;
    };
    const Case cases[] = {
        {"#wwwww", "032100"},
        // A platform takes shade itself and casts it.
        {"_wwww", "03210"},
        {"#_w", "033"},
        // A block starts the count again; a cell over the sky takes none but counts a row.
        {"#ww#ww", "032032"},
        {"w#w.w", "00301"},
        // A crater takes no shade and casts none: it only counts a row.
        {"xwww", "0000"},
        {"#xwww", "00210"},
    };
    for (const Case& c : cases)
    {
        BlockGridObject* grid = MakeColumn(c.column);
        ASSERT_NE(nullptr, grid);
        EXPECT_FALSE(grid->GetShading().IsCurrent()) << c.column;
        const uint32_t revision = grid->GetCellRevision();
        grid->GetShading().UpdateAll();
        EXPECT_TRUE(grid->GetShading().IsCurrent()) << c.column;
        EXPECT_EQ(c.shades, Shades(*grid)) << c.column;
        EXPECT_NE(revision, grid->GetCellRevision()) << c.column;
    }
}

TEST_F(BlockGridShadingTest, OutOfDateReshadingNearACellCoversTheSevenRowsAroundIt)
{
    // A block on top of eleven walls; the cells are written past the writers, so no wall
    // has its shade yet. Rows are counted from the top.
    struct Case
    {
        const char* what;
        int row;
        const char* shades;
    };
    const Case cases[] = {
        {"the block itself: it and the three rows below", 0, "032100000000"},
        {"four rows down: the three above it as well", 4, "032100000000"},
        {"six rows down: the shade entering from above the rows", 6, "000100000000"},
        {"eight rows down: no block within reach", 8, "000000000000"},
        {"outside the grid", 12, "000000000000"},
    };
    for (const Case& c : cases)
    {
        BlockGridObject* grid = MakeColumn("#wwwwwwwwwww");
        ASSERT_NE(nullptr, grid);
        grid->GetShading().UpdateNear(IntVector2(0, 11 - c.row));
        EXPECT_EQ(c.shades, Shades(*grid)) << c.what;
        EXPECT_FALSE(grid->GetShading().IsCurrent()) << c.what;
    }

    // Once current, the same call shades just as the full pass did.
    BlockGridObject* grid = MakeColumn("#wwwwwwwwwww");
    ASSERT_NE(nullptr, grid);
    grid->GetShading().UpdateAll();
    grid->GetShading().UpdateNear(IntVector2(0, 9));
    EXPECT_EQ("032100000000", Shades(*grid));
    EXPECT_TRUE(grid->GetShading().IsCurrent());
}
} // namespace
