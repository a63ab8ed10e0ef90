// The raster shape on its own: geometry, point test, ray walk, mass, growth and cloning.

#include "TestSupport.h"

#include "Box2D/b2RasterShape.h"

#include <box2d/b2_block_allocator.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_polygon_shape.h>

#include <gtest/gtest.h>

namespace
{
// Calls b2RasterShape directly, with no world or body, so the expected numbers can be worked out
// by hand from a small grid. A test sizes the raster first and fills cells afterwards, because a
// cell outside the current grid is refused. Rays go through one helper that keeps the shape at the
// identity transform, so local and world coordinates agree there. The error log is the second
// thing observed: reads and queries that miss the grid must leave it empty, while rejected changes
// must each add an entry.
const float Tolerance = 1e-5f;

b2Transform At(float x, float y, float angle = 0.0f)
{
    return b2Transform(b2Vec2(x, y), b2Rot(angle));
}

// A 4 x 3 grid of unit cells centred at the origin: minimum corner (-2, -1.5).
void MakeGrid(b2RasterShape& raster)
{
    raster.Set(b2Vec2(0.0f, 0.0f), b2Vec2(2.0f, 1.5f), 1.0f, 4, 3);
}

// With maxFraction 1 the ray ends exactly at p2, so out.fraction is the share of the way from p1
// to p2. The result in out is meaningful only when this returns true.
bool Cast(const b2RasterShape& raster, b2Vec2 p1, b2Vec2 p2, uint8 mask, b2RayCastOutput& out)
{
    b2RayCastInput input;
    input.p1 = p1;
    input.p2 = p2;
    input.maxFraction = 1.0f;
    input.rasterMask = mask;
    return raster.RayCast(&out, input, At(0.0f, 0.0f), 0);
}
} // namespace

// Checks that the log is empty or holds an exact number of entries rely on it starting empty for
// each test.
class RasterShapeTest : public AppDataTest
{
};

TEST_F(RasterShapeTest, NewShapeIsEmptyAndSafeToQuery)
{
    b2RasterShape raster;
    EXPECT_EQ(raster.GetType(), b2Shape::e_raster);
    EXPECT_FLOAT_EQ(raster.m_radius, b2_polygonRadius);
    EXPECT_EQ(raster.GetNumCellsX(), 0);
    EXPECT_EQ(raster.GetNumCellsY(), 0);
    // Mask 0xFF has every bit set, so the refusal comes from the missing cells and not from the
    // mask.
    EXPECT_FALSE(raster.TestPoint(At(0.0f, 0.0f), b2Vec2(0.0f, 0.0f), 0xFF));
    b2RayCastOutput out;
    EXPECT_FALSE(Cast(raster, b2Vec2(-1.0f, 0.0f), b2Vec2(1.0f, 0.0f), 0xFF, out));
    b2MassData mass;
    // With no filled cells there is nothing to average a centre from, so this is the case where a
    // division by the cell count would go wrong.
    raster.ComputeMass(&mass, 1.0f);
    EXPECT_EQ(mass.mass, 0.0f);
    EXPECT_TRUE(ErrorLogMessages().empty());
}

TEST_F(RasterShapeTest, CellsReadAsEmptyJustOutsideEveryEdge)
{
    b2RasterShape raster;
    MakeGrid(raster);
    for (int32 y = 0; y < 3; ++y)
        for (int32 x = 0; x < 4; ++x)
            raster.SetCell(x, y, RasterCellSolid);

    // The grid is completely filled, so a wrong index would read as solid. With an index of y * 4
    // + x, (4, -1) would give 0 and (-1, 3) would give 11, both real cells, so each axis needs its
    // own range check. The last two cases are the int32 limits; the lowest is written as a
    // subtraction because 2147483648 does not fit an int before it is negated.
    const struct
    {
        int32 x, y;
        uint8 expected;
    } cases[] = {
        {0, 0, RasterCellSolid}, {3, 0, RasterCellSolid}, {0, 2, RasterCellSolid}, {3, 2, RasterCellSolid},
        {-1, 0, 0},              {0, -1, 0},              {4, 2, 0},              {3, 3, 0},
        {4, -1, 0},              {-1, 3, 0},              {2147483647, 0, 0},     {0, -2147483647 - 1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(raster.GetCell(c.x, c.y), c.expected) << c.x << ", " << c.y;
    EXPECT_EQ(b2RasterShape().GetCell(0, 0), 0);
    EXPECT_TRUE(ErrorLogMessages().empty());
}

TEST_F(RasterShapeTest, CornersAndBoxIgnoreTheBodyAngle)
{
    b2RasterShape raster;
    MakeGrid(raster);
    // The corners run counter-clockwise from the top left: top left, bottom left, bottom right,
    // top right. Other tests index m_corners by this order, with 1 as the minimum corner.
    const b2Vec2 expected[4] = {b2Vec2(-2.0f, 1.5f), b2Vec2(-2.0f, -1.5f), b2Vec2(2.0f, -1.5f), b2Vec2(2.0f, 1.5f)};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_FLOAT_EQ(raster.m_corners[i].x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(raster.m_corners[i].y, expected[i].y) << i;
    }

    for (float angle : {0.0f, 0.7f, 2.0f})
    {
        b2AABB box;
        // Only the position moves the box: 10 - 2 = 8 and 10 + 2 = 12 at each angle. A turned
        // outline would be wider, at 0.7 radians about 2.5 to each side instead of 2.
        raster.ComputeAABB(&box, At(10.0f, 0.0f, angle), 0);
        EXPECT_NEAR(box.lowerBound.x, 8.0f, Tolerance) << angle;
        EXPECT_NEAR(box.lowerBound.y, -1.5f, Tolerance) << angle;
        EXPECT_NEAR(box.upperBound.x, 12.0f, Tolerance) << angle;
        EXPECT_NEAR(box.upperBound.y, 1.5f, Tolerance) << angle;
    }
}

// The column and row come from converting the offset in cells to an integer, which drops the
// fraction toward zero. An offset of -0.5 therefore becomes column 0 and -1.5 becomes column -1,
// so the first column and row also accept points less than one cell outside the low edges. The
// high edges have no such margin: 4.5 becomes column 4, which does not exist.
TEST_F(RasterShapeTest, TestPointTruncatesTowardZeroAndAppliesTheMask)
{
    b2RasterShape raster;
    MakeGrid(raster);
    raster.SetCell(0, 0, RasterCellSolid);
    raster.SetCell(1, 0, RasterCellPlatform);

    struct Case
    {
        b2Vec2 offset; // from the minimum corner
        uint8 mask;
        bool inside;
    };
    const Case cases[] = {
        {b2Vec2(0.5f, 0.5f), 0x01, true},
        {b2Vec2(-0.5f, 0.0f), 0x01, true},  // truncates to column 0
        {b2Vec2(-1.5f, 0.0f), 0x01, false}, // column -1
        {b2Vec2(0.0f, -0.5f), 0x01, true},  // row 0 from below
        {b2Vec2(1.5f, 0.5f), 0x01, false},  // platform cell, solid mask
        {b2Vec2(1.5f, 0.5f), 0x19, true},
        {b2Vec2(2.5f, 0.5f), 0xFF, false},  // empty cell
        {b2Vec2(4.5f, 0.5f), 0xFF, false},  // beyond the right edge
    };
    // The body stands at x 10 and the grid reaches 2 to its left, hence 8; y is the grid's own
    // -1.5.
    const b2Vec2 minCorner(8.0f, -1.5f);
    for (const Case& c : cases)
    {
        EXPECT_EQ(raster.TestPoint(At(10.0f, 0.0f), minCorner + c.offset, c.mask), c.inside)
            << c.offset.x << ", " << c.offset.y << " mask " << int(c.mask);
    }
}

TEST_F(RasterShapeTest, RayCastWalksTheCells)
{
    b2RasterShape raster;
    MakeGrid(raster); // minimum corner (-2, -1.5), rows at y -1.5, -0.5, 0.5
    raster.SetCell(3, 1, RasterCellSolid);
    raster.SetCell(1, 2, RasterCellPlatform);

    struct Case
    {
        const char* what;
        b2Vec2 p1, p2;
        uint8 mask;
        bool hit;
        float fraction;
        b2Vec2 normal;
    };
    // Cell (3, 1) covers x 1 to 2 and y -0.5 to 0.5. From x -6 to 4 its left side is 7 of 10 units
    // away, fraction 0.7; from x 6 to -4 its right side is 4 of 10 away, 0.4. The platform's top
    // is at y 1.5, so from y 4 to -4 it is 2.5 / 8 = 0.3125. The diagonal enters row 1 while still
    // in column 2, then crosses x = 1 at y -0.2, halfway along. A ray that starts in a matching
    // cell hits at 0 with a normal against its direction.
    const Case cases[] = {
        {"from the left into column 3", b2Vec2(-6.0f, 0.0f), b2Vec2(4.0f, 0.0f), 0x11, true, 0.7f, b2Vec2(-1.0f, 0.0f)},
        {"from the right", b2Vec2(6.0f, 0.0f), b2Vec2(-4.0f, 0.0f), 0x11, true, 0.4f, b2Vec2(1.0f, 0.0f)},
        {"ends before the cell", b2Vec2(-6.0f, 0.0f), b2Vec2(0.5f, 0.0f), 0x11, false, 0.0f, b2Vec2(0.0f, 0.0f)},
        {"platform not in the mask", b2Vec2(-0.5f, 4.0f), b2Vec2(-0.5f, -4.0f), 0x11, false, 0.0f, b2Vec2(0.0f, 0.0f)},
        {"platform in the mask, from above", b2Vec2(-0.5f, 4.0f), b2Vec2(-0.5f, -4.0f), 0x19, true, 0.3125f,
         b2Vec2(0.0f, 1.0f)},
        {"starts beyond the grid moving away", b2Vec2(3.0f, 0.0f), b2Vec2(9.0f, 0.0f), 0xFF, false, 0.0f,
         b2Vec2(0.0f, 0.0f)},
        {"starts inside a matching cell", b2Vec2(1.5f, 0.0f), b2Vec2(1.5f, 3.0f), 0x01, true, 0.0f,
         b2Vec2(0.0f, -1.0f)},
        {"diagonal up the grid", b2Vec2(-3.0f, -4.2f), b2Vec2(5.0f, 3.8f), 0x11, true, 0.5f, b2Vec2(-1.0f, 0.0f)},
    };
    for (const Case& c : cases)
    {
        b2RayCastOutput out;
        const bool hit = Cast(raster, c.p1, c.p2, c.mask, out);
        // A wrong answer ends the test here, before out could be read without a hit having filled
        // it.
        ASSERT_EQ(hit, c.hit) << c.what;
        if (!hit)
            continue;
        EXPECT_NEAR(out.fraction, c.fraction, Tolerance) << c.what;
        EXPECT_NEAR(out.normal.x, c.normal.x, Tolerance) << c.what;
        EXPECT_NEAR(out.normal.y, c.normal.y, Tolerance) << c.what;
    }
}

TEST_F(RasterShapeTest, RayThroughACellCornerStepsInXFirst)
{
    b2RasterShape raster;
    // The start cell (0, 0) stays empty, so the ray has to leave it. Both neighbours at the corner
    // are filled, so either order of steps would hit at 0.5 and only the normal tells them apart:
    // (-1, 0) for x first, (0, -1) for y first.
    raster.Set(b2Vec2(1.0f, 1.0f), b2Vec2(1.0f, 1.0f), 1.0f, 2, 2); // cells from (0, 0)
    raster.SetCell(1, 0, RasterCellSolid);
    raster.SetCell(0, 1, RasterCellSolid);

    // Through the shared corner (1, 1): the x step is taken first, into cell (1, 0).
    b2RayCastOutput out;
    ASSERT_TRUE(Cast(raster, b2Vec2(0.5f, 0.5f), b2Vec2(1.5f, 1.5f), 0x01, out));
    EXPECT_NEAR(out.fraction, 0.5f, Tolerance);
    EXPECT_FLOAT_EQ(out.normal.x, -1.0f);
    EXPECT_FLOAT_EQ(out.normal.y, 0.0f);
}

// The outline (half extents) need not match the cells (count x cell size); a ray coming from
// beyond the cells still enters at the cells' own far edge, never with a hit behind its start.
TEST_F(RasterShapeTest, RayFromBeyondTheCellsEntersAtTheirEdgeWhateverTheOutline)
{
    struct Case
    {
        const char* what;
        b2Vec2 halfExtents; // the cells span 4 x 3 from the minimum corner (-hx, -hy)
        b2Vec2 p1, p2;
        float fraction;
        b2Vec2 normal;
    };
    // In the first case the ray starts at x 2, inside the outline but beyond the cells, and meets
    // their edge at x 0 after 2 of 8 units: 0.25. Entering at the outline's x 4 instead would give
    // -0.25, behind the start. In the last case the cells end at x 3, 4 of 10 units from x 7, so
    // 0.4; the outline's x 1 would give 0.6.
    const Case cases[] = {
        // Cells from x -4 to 0, y -1.5 to 1.5; the outline reaches x 4.
        {"outline wider, from the right", b2Vec2(4.0f, 1.5f), b2Vec2(2.0f, 0.0f), b2Vec2(-6.0f, 0.0f), 0.25f,
         b2Vec2(1.0f, 0.0f)},
        // Cells from y -3 to 0 (rows at -3, -2, -1), x -2 to 2; the outline reaches y 3.
        {"outline taller, from above", b2Vec2(2.0f, 3.0f), b2Vec2(1.5f, 2.0f), b2Vec2(1.5f, -6.0f), 0.25f,
         b2Vec2(0.0f, 1.0f)},
        // Cells from x -1 to 3; the outline reaches x 1 only.
        {"outline narrower, from the right", b2Vec2(1.0f, 1.5f), b2Vec2(7.0f, 0.0f), b2Vec2(-3.0f, 0.0f), 0.4f,
         b2Vec2(1.0f, 0.0f)},
    };
    for (const Case& c : cases)
    {
        b2RasterShape raster;
        raster.Set(b2Vec2(0.0f, 0.0f), c.halfExtents, 1.0f, 4, 3);
        // The two horizontal rays meet cell (3, 1), whose row spans y -0.5 to 0.5. The one from
        // above comes down column 3 and meets the top row first, so it needs cell (3, 2).
        raster.SetCell(3, 1, RasterCellSolid);
        raster.SetCell(3, 2, RasterCellSolid);
        b2RayCastOutput out;
        ASSERT_TRUE(Cast(raster, c.p1, c.p2, 0x01, out)) << c.what;
        EXPECT_NEAR(out.fraction, c.fraction, Tolerance) << c.what;
        EXPECT_NEAR(out.normal.x, c.normal.x, Tolerance) << c.what;
        EXPECT_NEAR(out.normal.y, c.normal.y, Tolerance) << c.what;
    }
}

// Each filled cell adds cell area times density whatever its kind, so a background cell weighs as
// much as a solid one: 3 cells x 1 x 2 = 6. The centre is the plain average of the cell centres,
// with y (-1 - 1 + 1) / 3. Box2D gives a body with no rotational inertia an inverse inertia of
// zero, so contacts do not turn it.
TEST_F(RasterShapeTest, ComputeMassCountsEveryKindAndHasNoInertia)
{
    b2RasterShape raster;
    MakeGrid(raster);
    raster.SetCell(0, 0, RasterCellSolid);
    raster.SetCell(3, 0, RasterCellBackground);
    raster.SetCell(3, 2, RasterCellFurnitureOrLadder);

    b2MassData mass;
    raster.ComputeMass(&mass, 2.0f);
    EXPECT_FLOAT_EQ(mass.mass, 6.0f);
    // Cell centres (-1.5, -1), (1.5, -1), (1.5, 1).
    EXPECT_NEAR(mass.center.x, 0.5f, Tolerance);
    EXPECT_NEAR(mass.center.y, -1.0f / 3.0f, Tolerance);
    EXPECT_EQ(mass.I, 0.0f);
}

TEST_F(RasterShapeTest, GrowKeepsCellsInPlace)
{
    b2RasterShape raster;
    MakeGrid(raster);
    raster.SetCell(0, 0, RasterCellSolid);
    raster.SetCell(3, 2, RasterCellPlatform);
    const b2Vec2 oldCentre00 = raster.GetCellCentre(0, 0);
    const b2Vec2 oldCentre32 = raster.GetCellCentre(3, 2);

    // The range is in the current cell coordinates, with an exclusive upper end, and is joined
    // with the existing 4 x 3 grid: x from -2 to 4 makes 6 columns, y stays 0 to 3. Two columns
    // added on the left shift the indices, so old cell (0, 0) is now (2, 0), while its position
    // stays the same. Callers must not keep using old indices after growing below zero.
    raster.Grow(IntVector2(-2, 0), IntVector2(1, 1));
    ASSERT_EQ(raster.GetNumCellsX(), 6);
    ASSERT_EQ(raster.GetNumCellsY(), 3);
    EXPECT_FLOAT_EQ(raster.m_halfExtents.x, 3.0f);
    EXPECT_FLOAT_EQ(raster.m_halfExtents.y, 1.5f);
    EXPECT_EQ(raster.GetCell(2, 0), RasterCellSolid);
    EXPECT_EQ(raster.GetCell(5, 2), RasterCellPlatform);
    EXPECT_EQ(raster.GetCell(0, 0), 0);
    EXPECT_NEAR(raster.GetCellCentre(2, 0).x, oldCentre00.x, Tolerance);
    EXPECT_NEAR(raster.GetCellCentre(2, 0).y, oldCentre00.y, Tolerance);
    EXPECT_NEAR(raster.GetCellCentre(5, 2).x, oldCentre32.x, Tolerance);
    // The minimum corner moves from -2 to -4 and the right side stays at 2, so the outline's
    // centre moves to x -1 to keep the cells where they were.
    EXPECT_NEAR(raster.m_corners[1].x, -4.0f, Tolerance);
    EXPECT_NEAR(raster.m_corners[2].x, 2.0f, Tolerance);

    // Growing up and to the right, and a range that already fits.
    raster.Grow(IntVector2(0, 0), IntVector2(7, 5));
    ASSERT_EQ(raster.GetNumCellsX(), 7);
    ASSERT_EQ(raster.GetNumCellsY(), 5);
    EXPECT_EQ(raster.GetCell(2, 0), RasterCellSolid);
    EXPECT_NEAR(raster.GetCellCentre(2, 0).x, oldCentre00.x, Tolerance);
    EXPECT_NEAR(raster.GetCellCentre(2, 0).y, oldCentre00.y, Tolerance);
    const b2Vec2 centre = raster.m_centre;
    // A range inside the grid neither shrinks nor shifts it; the centre is compared exactly
    // because nothing should be recomputed to a new value.
    raster.Grow(IntVector2(1, 1), IntVector2(2, 2));
    EXPECT_EQ(raster.GetNumCellsX(), 7);
    EXPECT_EQ(raster.m_centre.x, centre.x);
    EXPECT_TRUE(ErrorLogMessages().empty());
}

TEST_F(RasterShapeTest, CloneCopiesTheCells)
{
    b2BlockAllocator allocator;
    b2RasterShape raster;
    MakeGrid(raster);
    raster.SetCell(2, 1, RasterCellSeeThroughSolid);

    b2RasterShape* clone = static_cast<b2RasterShape*>(raster.Clone(&allocator));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetType(), b2Shape::e_raster);
    EXPECT_EQ(clone->GetNumCellsX(), 4);
    EXPECT_EQ(clone->GetNumCellsY(), 3);
    EXPECT_EQ(clone->GetCell(2, 1), RasterCellSeeThroughSolid);
    EXPECT_FLOAT_EQ(clone->m_cellSize, 1.0f);
    EXPECT_FLOAT_EQ(clone->m_corners[3].x, 2.0f);

    // Emptying the source cell after cloning shows that the clone owns its own cells and does not
    // point at the source's.
    raster.SetCell(2, 1, 0);
    EXPECT_EQ(clone->GetCell(2, 1), RasterCellSeeThroughSolid);
    // The block allocator runs no destructor, so it is called by hand, and before Free, which
    // takes the memory back for reuse. Free needs the allocated size to return the block to the
    // right list.
    clone->~b2RasterShape();
    allocator.Free(clone, sizeof(b2RasterShape));
}

// Box2D clones the shape when a fixture is created, so a mask that Clone dropped would be lost on
// the fixture. The value set before cloning differs from the default, so a clone that merely
// started with the default would fail.
TEST_F(RasterShapeTest, PolygonsCarryTheDefaultRasterMask)
{
    b2BlockAllocator allocator;
    b2PolygonShape box;
    EXPECT_EQ(box.m_rasterMask, 0x19);
    box.SetAsBox(1.0f, 1.0f);
    box.m_rasterMask = 0x11;
    b2PolygonShape* clone = static_cast<b2PolygonShape*>(box.Clone(&allocator));
    EXPECT_EQ(clone->m_rasterMask, 0x11);
    clone->~b2PolygonShape();
    allocator.Free(clone, sizeof(b2PolygonShape));
}

TEST_F(RasterShapeTest, BadInputIsReportedAndChangesNothing)
{
    b2RasterShape raster;
    MakeGrid(raster);
    raster.SetCell(1, 1, RasterCellSolid);

    // A cell size of zero and a negative column count are each refused as a whole: the 4 x 3 grid
    // and its cells stay as they were.
    raster.Set(b2Vec2(0.0f, 0.0f), b2Vec2(1.0f, 1.0f), 0.0f, 2, 2);
    raster.Set(b2Vec2(0.0f, 0.0f), b2Vec2(1.0f, 1.0f), 1.0f, -2, 2);
    raster.SetCell(4, 0, RasterCellSolid);
    raster.SetCell(-1, 0, RasterCellSolid);
    EXPECT_EQ(raster.GetNumCellsX(), 4);
    EXPECT_EQ(raster.GetCell(1, 1), RasterCellSolid);
    EXPECT_EQ(raster.GetCell(4, 0), 0);
    // One message for each of the four refused calls. The read of (4, 0) just before adds none,
    // since reading outside the grid is a normal question with the answer 0.
    EXPECT_EQ(ErrorLogMessages().size(), 4u);
    EXPECT_TRUE(ErrorLogHas("Raster cell (4, 0) is outside the grid"));

    // Coordinates far beyond any grid do not overflow the cell arithmetic.
    EXPECT_FALSE(raster.TestPoint(At(0.0f, 0.0f), b2Vec2(3e38f, -3e38f), 0xFF));
    b2RayCastOutput out;
    // The ray is 1e30 long and ends at -2e30; the grid's left side would be reached at a fraction
    // of about 3, past the end at 1.
    EXPECT_FALSE(Cast(raster, b2Vec2(-3e30f, 0.0f), b2Vec2(-2e30f, 0.0f), 0xFF, out));
}
