/*
 * Checks the two 2D arrays: layout, bounds, copying and reported errors of StaticArray2D, then the
 * fill value and growth of DynamicArray2D, whose cells are reached through the StaticArray2D that
 * GetArray returns. Cells are often filled with a number made from their coordinates, so a value
 * read back tells which cell it came from. Refused operations are observed through the error log,
 * by counting messages or requiring none, and ClearErrorLog restarts the counts within a test.
 */
#include "Core/Containers/DynamicArray2D.h"
#include "Core/Containers/StaticArray2D.h"
#include "TestSupport.h"

#include <string>

namespace
{
// Counts live instances, so that leaks and double destruction show.
struct Tracked
{
    Tracked() { ++live; }
    // Written out because an implicit copy constructor would not count, while the destructor would
    // still count the copy down.
    Tracked(const Tracked& other) : value(other.value) { ++live; }
    // Assignment leaves the counter alone, as no object begins or ends.
    Tracked& operator=(const Tracked& other)
    {
        value = other.value;
        return *this;
    }
    ~Tracked() { --live; }
    // -1 marks a cell that was constructed but never written.
    int value = -1;
    static int live;
};
int Tracked::live = 0;

// Fills cell (x, y) with 100 * y + x.
template <typename Array>
void FillWithCoordinates(Array& array)
{
    for (int y = 0; y < array.GetHeight(); ++y)
        for (int x = 0; x < array.GetWidth(); ++x)
            array.Get(x, y) = 100 * y + x;
}
} // namespace

using StaticArray2DTest = AppDataTest;
using DynamicArray2DTest = AppDataTest;

TEST_F(StaticArray2DTest, CellsAreStoredRowByRow)
{
    StaticArray2D<int> array;
    array.Resize(3, 2);
    ASSERT_NE(array.GetData(), nullptr);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(array.GetData()[i], 0) << "cells are value-initialised";
    FillWithCoordinates(array);
    // Cell (x, y) lies at index y * width + x: index 2 ends the first row, index 3 is (0, 1) and
    // holds 100, index 5 is (2, 1) and holds 102.
    EXPECT_EQ(array.GetData()[2], 2);
    EXPECT_EQ(array.GetData()[3], 100);
    EXPECT_EQ(array.GetData()[5], 102);
    EXPECT_EQ(array(1, 1), 101);
    EXPECT_EQ(array.Get(IntVector2(2, 0)), 2);

    EXPECT_TRUE(array.IsInBounds(2, 1));
    EXPECT_FALSE(array.IsInBounds(3, 0));
    EXPECT_FALSE(array.IsInBounds(0, 2));
    EXPECT_FALSE(array.IsInBounds(IntVector2(-1, 0)));

    array.SetAll(7);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(array.GetData()[i], 7);
}

TEST_F(StaticArray2DTest, ResizeWithoutCellsLeavesNoData)
{
    StaticArray2D<int> array(4, 4);
    array.Resize(0, 5);
    EXPECT_EQ(array.GetData(), nullptr);
    // A size without cells is stored as asked, 0 by 5, whereas a failed allocation sets both
    // dimensions to 0.
    EXPECT_EQ(array.GetWidth(), 0);
    EXPECT_EQ(array.GetHeight(), 5);

    // The product of -2 and -3 is 6, so a test of the product alone would take this for six cells.
    array.Resize(-2, -3); // a negative by negative size has no cells either
    EXPECT_EQ(array.GetData(), nullptr);
    EXPECT_FALSE(array.IsInBounds(0, 0));
    // Without cells SetAll has nothing to write, and that is not an error.
    array.SetAll(1);
    EXPECT_TRUE(ErrorLogMessages().empty());
}

TEST_F(StaticArray2DTest, ASizeBeyondWhatCanBeAllocatedReportsAndLeavesAnEmptyArray)
{
    StaticArray2D<int> array(2, 2);
    // 100000 * 100000 is 10,000,000,000 cells, more than a 32-bit int can count. The four old
    // cells are given up as well.
    array.Resize(100000, 100000);
    EXPECT_EQ(array.GetData(), nullptr);
    EXPECT_EQ(array.GetWidth(), 0);
    EXPECT_EQ(array.GetHeight(), 0);
    EXPECT_FALSE(array.IsInBounds(0, 0));
    EXPECT_EQ(ErrorLogMessages().size(), 1u);
}

TEST_F(StaticArray2DTest, ElementsAreConstructedAndDestroyedOnce)
{
    // The counter is static, so it starts from zero here; the inner scope ends both arrays before
    // the final check.
    Tracked::live = 0;
    {
        StaticArray2D<Tracked> array(4, 3);
        EXPECT_EQ(Tracked::live, 12);
        array.Get(1, 2).value = 5;

        StaticArray2D<Tracked> copy(array);
        EXPECT_EQ(Tracked::live, 24);
        EXPECT_EQ(copy.Get(1, 2).value, 5);
        copy.Get(1, 2).value = 6;
        EXPECT_EQ(array.Get(1, 2).value, 5) << "the copy owns its own cells";

        array.Resize(2, 2);
        // The resized array dropped its 12 cells for 4 new ones, and the copy still holds 12.
        EXPECT_EQ(Tracked::live, 16);
        EXPECT_EQ(array.Get(1, 1).value, -1) << "values are not kept";

        array = copy;
        // The 4 cells are replaced by 12 copies, which with the 12 of the source makes 24.
        EXPECT_EQ(Tracked::live, 24);
        EXPECT_EQ(array.GetWidth(), 4);
        EXPECT_EQ(array.Get(1, 2).value, 6);
        // The reference names the same object, so an assignment that released its cells before
        // copying would lose its source.
        const auto& self = array;
        array = self; // assigning an array to itself keeps its cells
        EXPECT_EQ(Tracked::live, 24);
    }
    EXPECT_EQ(Tracked::live, 0);
}

TEST_F(StaticArray2DTest, CopyValuesPlacesTheSourceAtTheCorner)
{
    StaticArray2D<int> source(2, 2);
    FillWithCoordinates(source);
    StaticArray2D<int> destination(4, 3);
    destination.SetAll(-1);

    // The corner is the destination cell that receives source cell (0, 0), so source (1, 1),
    // holding 101, lands on (2, 2).
    StaticArray2D<int>::CopyValues(source, destination, IntVector2(1, 1));
    EXPECT_TRUE(ErrorLogMessages().empty());
    const int expected[3][4] = {{-1, -1, -1, -1}, {-1, 0, 1, -1}, {-1, 100, 101, -1}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(destination.Get(x, y), expected[y][x]) << x << ", " << y;
}

TEST_F(StaticArray2DTest, CopyValuesReportsAndSkipsCellsOutside)
{
    StaticArray2D<int> source(2, 2);
    FillWithCoordinates(source);
    StaticArray2D<int> destination(3, 3);
    destination.SetAll(-1);

    // The far corner (3, 3) is outside: column 3 and row 3 are skipped, cell (2, 2) is copied.
    StaticArray2D<int>::CopyValues(source, destination, IntVector2(2, 2));
    // One report for the call as a whole, then one for each skipped cell: (3, 2), (2, 3) and (3,
    // 3). The corner itself is inside, so it is not reported.
    EXPECT_EQ(ErrorLogCount("CopyValues out of bounds."), 1);
    EXPECT_EQ(ErrorLogCount("New coords are out of bounds."), 3);
    EXPECT_EQ(ErrorLogCount("Invalid insertMinCorner"), 0);
    EXPECT_EQ(destination.Get(2, 2), 0);
    EXPECT_EQ(destination.Get(1, 1), -1);

    ClearErrorLog();
    // Source column 0 would land on x = -1, so its two cells are skipped; column 1 lands on column
    // 0, bringing 1 and 101.
    StaticArray2D<int>::CopyValues(source, destination, IntVector2(-1, 0));
    EXPECT_EQ(ErrorLogCount("Invalid insertMinCorner"), 1);
    EXPECT_EQ(ErrorLogCount("New coords are out of bounds."), 2);
    EXPECT_EQ(destination.Get(0, 0), 1);
    EXPECT_EQ(destination.Get(0, 1), 101);
}

TEST_F(DynamicArray2DTest, EveryOperationBeforeResizeReports)
{
    DynamicArray2D<int> array(3);
    EXPECT_FALSE(array.IsInitialized());
    EXPECT_TRUE(ErrorLogMessages().empty());

    array.SetAll(1);
    EXPECT_EQ(array.Expand(IntVector2(-1, -1), IntVector2(2, 2)), IntVector2(0, 0));
    EXPECT_EQ(array.GetWidth(), 0);
    EXPECT_EQ(array.GetArray(), nullptr);
    // SetAll, Expand, GetWidth and GetArray report once each; IsInitialized can be asked at any
    // time without a report.
    EXPECT_EQ(ErrorLogCount("Dynamic array 2D not initialized"), 4);
    EXPECT_FALSE(array.IsInitialized());
}

TEST_F(DynamicArray2DTest, ResizeFillsWithTheFillValue)
{
    DynamicArray2D<std::string> array("sky");
    array.Resize(3, 2);
    ASSERT_TRUE(array.IsInitialized());
    EXPECT_EQ(array.GetWidth(), 3);
    EXPECT_EQ(array.GetHeight(), 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(array.GetArray()->Get(x, y), "sky");
    array.SetAll("rock");
    EXPECT_EQ(array.GetArray()->Get(2, 1), "rock");
    // SetAll changed the cells but not the stored fill value, so a resize brings back "sky".
    array.Resize(1, 1);
    EXPECT_EQ(array.GetArray()->Get(0, 0), "sky");
}

TEST_F(DynamicArray2DTest, ExpandWithinTheArrayKeepsIt)
{
    DynamicArray2D<int> array(-1);
    array.Resize(4, 3);
    FillWithCoordinates(*array.GetArray());
    const StaticArray2D<int>* before = array.GetArray();

    // The maximum is exclusive: (4, 3) still fits a 4 by 3 array.
    EXPECT_EQ(array.Expand(IntVector2(0, 0), IntVector2(4, 3)), IntVector2(0, 0));
    EXPECT_EQ(array.Expand(IntVector2(1, 1), IntVector2(2, 2)), IntVector2(0, 0));
    EXPECT_EQ(array.GetArray(), before);
    EXPECT_EQ(array.GetArray()->Get(3, 2), 203);
}

TEST_F(DynamicArray2DTest, ExpandMovesTheOriginAndFillsNewCells)
{
    struct Case
    {
        // The minimum is inclusive and the maximum exclusive, both in coordinates from before the
        // growth. The expected offset is where the new cell (0, 0) lies in those old coordinates.
        IntVector2 minCell, maxCell;
        IntVector2 expectedOffset;
        int expectedWidth, expectedHeight;
    };
    // The result spans the old array and the requested range together. In the third case x runs
    // from -1 to 5 and y from -3 to the old height 3, giving 6 by 6. The last range is zero cells
    // wide, yet still adds its row.
    const Case cases[] = {
        {IntVector2(-2, 0), IntVector2(1, 1), IntVector2(-2, 0), 6, 3},  // to the left
        {IntVector2(0, 0), IntVector2(6, 5), IntVector2(0, 0), 6, 5},    // right and up
        {IntVector2(-1, -3), IntVector2(5, 1), IntVector2(-1, -3), 6, 6}, // every way
        {IntVector2(0, -1), IntVector2(0, 0), IntVector2(0, -1), 4, 4},  // one row below
    };
    for (const Case& c : cases)
    {
        DynamicArray2D<int> array(-1);
        array.Resize(4, 3);
        FillWithCoordinates(*array.GetArray());

        const IntVector2 offset = array.Expand(c.minCell, c.maxCell);
        EXPECT_EQ(offset, c.expectedOffset);
        const StaticArray2D<int>& grown = *array.GetArray();
        ASSERT_EQ(grown.GetWidth(), c.expectedWidth);
        ASSERT_EQ(grown.GetHeight(), c.expectedHeight);
        for (int y = 0; y < grown.GetHeight(); ++y)
        {
            for (int x = 0; x < grown.GetWidth(); ++x)
            {
                // Adding the offset turns new coordinates into old ones: with (-2, 0), new cell
                // (2, 0) is old (0, 0), while new (0, 0) is old (-2, 0) and must hold the fill
                // value.
                const int oldX = x + offset.x, oldY = y + offset.y;
                const bool wasThere = oldX >= 0 && oldX < 4 && oldY >= 0 && oldY < 3;
                EXPECT_EQ(grown.Get(x, y), wasThere ? 100 * oldY + oldX : -1) << x << ", " << y;
            }
        }
    }
    EXPECT_TRUE(ErrorLogMessages().empty());
}

TEST_F(DynamicArray2DTest, ExpandOfAnArrayWithoutCells)
{
    DynamicArray2D<int> array(9);
    // A resize to no cells still counts as initialisation, so the Expand below works instead of
    // reporting.
    array.Resize(0, 0);
    EXPECT_EQ(array.Expand(IntVector2(-1, -1), IntVector2(1, 1)), IntVector2(-1, -1));
    EXPECT_EQ(array.GetWidth(), 2);
    EXPECT_EQ(array.GetHeight(), 2);
    EXPECT_EQ(array.GetArray()->Get(1, 1), 9);
    EXPECT_TRUE(ErrorLogMessages().empty());
}

TEST_F(DynamicArray2DTest, ExpandBeyondWhatCanBeAllocatedKeepsTheOldCells)
{
    DynamicArray2D<int> array(0);
    array.Resize(2, 2);
    FillWithCoordinates(*array.GetArray());
    // Each side would be 100002 cells long. The zero offset tells the caller that existing
    // coordinates have not moved.
    EXPECT_EQ(array.Expand(IntVector2(-100000, -100000), IntVector2(2, 2)), IntVector2(0, 0));
    EXPECT_FALSE(ErrorLogMessages().empty());
    EXPECT_EQ(array.GetWidth(), 2);
    EXPECT_EQ(array.GetArray()->Get(1, 1), 101);

    ClearErrorLog();
    // Here the width alone, 4294967295, does not fit an int32_t, so a plain 32-bit subtraction
    // would overflow before any size check.
    EXPECT_EQ(array.Expand(IntVector2(INT32_MIN, 0), IntVector2(INT32_MAX, 1)), IntVector2(0, 0));
    EXPECT_FALSE(ErrorLogMessages().empty());
    EXPECT_EQ(array.GetArray()->Get(1, 1), 101);
}
