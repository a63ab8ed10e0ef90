// The sampled time of impact of two rasters, and fast rasters in a world.

#include "RasterWorld.h"
#include "TestSupport.h"

#include "Box2D/b2RasterTimeOfImpact.h"

#include <gtest/gtest.h>

namespace
{
// A sweep that moves a body's origin from `from` to `to` without turning.
b2Sweep Sweep(const b2Vec2& from, const b2Vec2& to)
{
    b2Sweep sweep;
    sweep.localCenter.SetZero();
    sweep.c0 = from;
    sweep.c = to;
    sweep.a0 = 0.0f;
    sweep.a = 0.0f;
    sweep.alpha0 = 0.0f;
    return sweep;
}

// One solid unit cell with its minimum corner at the body origin.
void MakeCell(b2RasterShape& raster)
{
    raster.Set(b2Vec2(0.5f, 0.5f), b2Vec2(0.5f, 0.5f), 1.0f, 1, 1);
    raster.SetCell(0, 0, RasterCellSolid);
}
} // namespace

class RasterTimeOfImpactTest : public AppDataTest
{
};

TEST_F(RasterTimeOfImpactTest, SamplesTheRelativeMotion)
{
    b2RasterShape moving;
    MakeCell(moving);
    b2RasterShape wall;
    MakeCell(wall);

    struct Case
    {
        const char* what;
        float travel;  // of the moving cell along x, from x = 0
        float wallX;   // the wall cell's minimum corner
        bool touching;
        float t;
    };
    const Case cases[] = {
        {"shorter than a cell", 0.8f, 1.5f, false, 0.0f},
        {"25 cells, first overlap at 0.4", 25.0f, 10.5f, true, 0.3f},
        {"25 cells, overlap only at the end", 25.0f, 24.5f, false, 0.0f},
        {"4.5 cells, overlap at the last sample", 4.5f, 5.0f, true, 0.75f},
        {"4.5 cells, first overlap at 0.5", 4.5f, 2.5f, true, 0.25f},
        {"4.5 cells, overlapping from the first sample", 4.5f, 1.2f, true, 0.0f},
        {"passing far away", 4.5f, 20.0f, false, 0.0f},
    };
    for (const Case& c : cases)
    {
        b2TOIInput input;
        input.proxyA.Set(&moving, 0);
        input.proxyB.Set(&wall, 0);
        input.sweepA = Sweep(b2Vec2(0.0f, 0.0f), b2Vec2(c.travel, 0.0f));
        input.sweepB = Sweep(b2Vec2(c.wallX, 0.0f), b2Vec2(c.wallX, 0.0f));
        input.tMax = 1.0f;
        b2TOIOutput output;
        SolveRasterTOI(&output, &input, &moving, &wall);
        EXPECT_EQ(output.state == b2TOIOutput::e_touching, c.touching) << c.what;
        if (c.touching)
        {
            EXPECT_NEAR(output.t, c.t, 1e-5f) << c.what;
        }
    }
}

TEST_F(RasterTimeOfImpactTest, OverlapLooksAtCellsNotOutlines)
{
    b2RasterShape a;
    a.Set(b2Vec2(1.5f, 0.5f), b2Vec2(1.5f, 0.5f), 1.0f, 3, 1); // cells x 0..3
    a.SetCell(0, 0, RasterCellSolid);
    b2RasterShape b;
    MakeCell(b);
    const b2Transform origin(b2Vec2(0.0f, 0.0f), b2Rot(0.0f));

    // b inside a's outline, over the empty cell 2.
    EXPECT_FALSE(RasterOverlap(origin, &a, b2Transform(b2Vec2(2.2f, 0.0f), b2Rot(0.0f)), &b));
    // over the solid cell 0.
    EXPECT_TRUE(RasterOverlap(origin, &a, b2Transform(b2Vec2(0.3f, 0.2f), b2Rot(0.0f)), &b));
    // a background cell counts: any kind collides here.
    a.SetCell(2, 0, RasterCellBackground);
    EXPECT_TRUE(RasterOverlap(origin, &a, b2Transform(b2Vec2(2.2f, 0.0f), b2Rot(0.0f)), &b));

    b2AABB box;
    box.lowerBound.Set(0.2f, 0.2f);
    box.upperBound.Set(0.8f, 0.8f);
    EXPECT_TRUE(AnyRasterCellUnderBox(box, b2Vec2(0.0f, 0.0f), &a));
    EXPECT_FALSE(AnyRasterCellUnderBox(box, b2Vec2(-1.0f, 0.0f), &a)); // cell 1 is empty
}

TEST_F(RasterTimeOfImpactTest, FastRasterBodyDoesNotTunnelIntoARasterWall)
{
    RasterWorld w;
    w.world.SetGravity(b2Vec2(0.0f, 0.0f));
    w.AddRaster(b2_staticBody, b2Vec2(20.0f, -5.0f), 2, 10, RasterCellSolid);
    b2Fixture* ship = w.AddRaster(b2_dynamicBody, b2Vec2(0.0f, 0.0f), 3, 2, RasterCellSolid);
    ship->GetBody()->SetLinearVelocity(b2Vec2(600.0f, 0.0f)); // the library's limit: 2 cells per step

    for (int i = 0; i < 20; ++i)
    {
        w.Step();
        // The ship's right edge never passes far into the wall's left edge at x = 20.
        EXPECT_LT(ship->GetBody()->GetPosition().x + 3.0f, 20.1f) << "step " << i;
    }
}

TEST_F(RasterTimeOfImpactTest, OnlyRasterPairsGetATimeOfImpact)
{
    // A fast box and a thin raster wall: no time of impact for the pair, so a box that moves
    // (at the library's limit of 2 units per step) from one side of the wall to the other
    // between two steps passes it.
    RasterWorld w;
    w.world.SetGravity(b2Vec2(0.0f, 0.0f));
    w.AddRaster(b2_staticBody, b2Vec2(20.5f, -5.0f), 1, 10, RasterCellSolid);
    b2Fixture* box = w.AddBox(b2Vec2(0.0f, 0.5f), 0.25f);
    box->GetBody()->SetLinearVelocity(b2Vec2(600.0f, 0.0f));
    w.Step(15);
    EXPECT_GT(box->GetBody()->GetPosition().x, 22.0f);

    // A dynamic raster body counts as an obstacle for a non-bullet raster, like a static one.
    RasterWorld v;
    v.world.SetGravity(b2Vec2(0.0f, 0.0f));
    b2Fixture* airship = v.AddRaster(b2_dynamicBody, b2Vec2(20.0f, -5.0f), 2, 10, RasterCellSolid);
    b2Fixture* ship = v.AddRaster(b2_dynamicBody, b2Vec2(0.0f, 0.0f), 3, 2, RasterCellSolid);
    ship->GetBody()->SetLinearVelocity(b2Vec2(600.0f, 0.0f));
    v.Step(3);
    EXPECT_LT(ship->GetBody()->GetPosition().x + 3.0f, airship->GetBody()->GetPosition().x + 0.1f);
}
