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
    // 20 steps carry it 40 units unhindered: it has reached the wall and rests against it.
    EXPECT_GT(ship->GetBody()->GetPosition().x + 3.0f, 19.9f);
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

// The continuous step asks once per cell contact; the cache answers a repeated question (same
// shapes, same sweeps) as the routine did and never hands an answer to a different one.
TEST_F(RasterTimeOfImpactTest, CacheAnswersOnlyTheSameQuestion)
{
    b2RasterShape moving;
    MakeCell(moving);
    b2RasterShape wall;
    MakeCell(wall);
    b2RasterShape farWall;
    MakeCell(farWall);

    auto ask = [&](b2RasterTOICache& cache, const b2RasterShape* b, float travel, float wallX) {
        b2TOIInput input;
        input.proxyA.Set(&moving, 0);
        input.proxyB.Set(b, 0);
        input.sweepA = Sweep(b2Vec2(0.0f, 0.0f), b2Vec2(travel, 0.0f));
        input.sweepB = Sweep(b2Vec2(wallX, 0.0f), b2Vec2(wallX, 0.0f));
        input.tMax = 1.0f;
        b2TOIOutput output;
        cache.Solve(&output, &input, &moving, b);
        return output;
    };

    b2RasterTOICache cache;
    // First overlap at 0.5 of a 4.5-cell sweep: touching at 0.25, asked twice.
    for (int i = 0; i < 2; ++i)
    {
        const b2TOIOutput hit = ask(cache, &wall, 4.5f, 2.5f);
        EXPECT_EQ(hit.state, b2TOIOutput::e_touching);
        EXPECT_NEAR(hit.t, 0.25f, 1e-5f);
    }
    // Another wall shape at the same place, or the same wall once the sweep has changed: each
    // is solved afresh.
    EXPECT_EQ(ask(cache, &farWall, 4.5f, 20.0f).state, b2TOIOutput::e_separated);
    EXPECT_EQ(ask(cache, &wall, 4.5f, 20.0f).state, b2TOIOutput::e_separated);
    EXPECT_EQ(ask(cache, &wall, 0.8f, 2.5f).state, b2TOIOutput::e_separated);
    // More different questions than the cache holds, then the first again.
    for (int i = 0; i < 20; ++i)
        ask(cache, &wall, 4.5f, 30.0f + i);
    const b2TOIOutput again = ask(cache, &wall, 4.5f, 2.5f);
    EXPECT_EQ(again.state, b2TOIOutput::e_touching);
    EXPECT_NEAR(again.t, 0.25f, 1e-5f);
}

// Every cell contact of two rasters asks the same time of impact. A fast grid already lying
// on another over many cells must be stopped as one pair, a few times per step at most, not
// once per cell contact and again for each (each stop updates its contact, which the
// listener sees as one more pre-solve report).
TEST_F(RasterTimeOfImpactTest, GridsTouchingOverManyCellsStopAsOnePair)
{
    struct Counter : public b2ContactListener
    {
        void BeginContact(b2Contact*) override { ++begins; }
        void PreSolve(b2Contact*, const b2Manifold*) override { ++preSolves; }
        int begins = 0;
        int preSolves = 0;
    };

    RasterWorld w;
    w.world.SetGravity(b2Vec2(0.0f, 0.0f));
    Counter counter;
    w.world.SetContactListener(&counter);

    // Massless bullet rasters (no density: their contacts cannot stop them): a small grid of
    // fine cells inside a row of coarse ones, leaving it fast. Each fine cell has a contact
    // with the coarse cell around it, and every one of those contacts asks for the same time
    // of impact.
    auto add = [&](const b2Vec2& position, float angle, const b2Vec2& centre, float cellSize, int32 cols,
                   int32 rows) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = position;
        def.angle = angle;
        def.bullet = true;
        b2Body* body = w.world.CreateBody(&def);
        b2RasterShape raster;
        raster.Set(centre, b2Vec2(0.5f * cols * cellSize, 0.5f * rows * cellSize), cellSize, cols, rows);
        for (int32 y = 0; y < rows; ++y)
            for (int32 x = 0; x < cols; ++x)
                raster.SetCell(x, y, RasterCellSolid);
        b2FixtureDef fixture;
        fixture.shape = &raster;
        fixture.density = 0.0f;
        return body->CreateFixture(&fixture);
    };
    b2Fixture* ship = add(b2Vec2(-2.8f, -1.9f), 0.5f * b2_pi, b2Vec2(1.235f, 1.235f), 0.01f, 54, 50);
    add(b2Vec2(0.0f, 0.0f), 0.0f, b2Vec2(-2.93f, -0.65f), 1.0f, 61, 1);
    ship->GetBody()->SetLinearVelocity(b2Vec2(-2.0e6f, -2.0e6f));

    for (int step = 0; step < 3; ++step)
    {
        counter.begins = 0;
        counter.preSolves = 0;
        const int touching = w.world.GetContactCount();
        w.Step();
        // At most one report per contact from the step's own update (those made during the
        // step begin first), and from the pair's stops, as many as one contact has: each
        // updates the stopped contact and at most the library's limit of others around it.
        EXPECT_LE(counter.preSolves, touching + counter.begins + (b2_maxSubSteps + 1) * (b2_maxTOIContacts + 1))
            << "step " << step;
        EXPECT_TRUE(ship->GetBody()->GetPosition().IsValid());
    }
}
