// The sampled time of impact of two rasters, the time of impact of a raster cell and a
// polygon, and fast rasters and fast polygon bodies in a world.

#include "RasterWorld.h"
#include "TestSupport.h"

#include "Box2D/b2RasterTimeOfImpact.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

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
        {"4.5 cells, touching the wall at the start", 4.5f, 1.0f, true, 0.0f},
        {"passing far away", 4.5f, 20.0f, false, 0.0f},
        // Already inside the wall: no time of impact, the contacts push the cells apart.
        {"4.5 cells, half a cell into the wall at the start", 4.5f, 0.5f, false, 0.0f},
        {"4.5 cells, a tenth of a cell into the wall at the start", 4.5f, 0.9f, false, 0.0f},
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
        // Only cells that overlap when they start are reported overlapped.
        EXPECT_EQ(output.state == b2TOIOutput::e_overlapped, c.wallX < 1.0f) << c.what;
    }
}

// A raster and a polygon sample the same way as two rasters, but over the box the polygon sweeps
// from one sample to the next, up to the end of the motion, and with the polygon's mask; a move
// shorter than a cell still gets one sample when it is more than a quarter of the polygon's
// narrowest side. A cell contact then gets the library's exact time against its own cell.
TEST_F(RasterTimeOfImpactTest, RasterAndPolygonSampleTheSweptBox)
{
    // A row of 40 cells from x = -5; the polygon is a box 0.2 wide moving along x at y = 0.5.
    b2RasterShape row;
    row.Set(b2Vec2(20.0f, 0.5f), b2Vec2(20.0f, 0.5f), 1.0f, 40, 1);
    const b2Sweep still = Sweep(b2Vec2(-5.0f, 0.0f), b2Vec2(-5.0f, 0.0f));
    b2PolygonShape box;
    box.SetAsBox(0.1f, 0.1f);

    struct Case
    {
        const char* what;
        float from, travel; // of the box's centre along x
        float cellX;        // the world x of the one filled cell's left side
        uint8 cell;
        uint8 mask;
        bool touching;
        float t;
    };
    const Case cases[] = {
        {"shorter than a cell, farther than a quarter of the box: one sample", 0.5f, 0.8f, 1.0f, RasterCellSolid,
         0x19, true, 0.0f},
        {"within a quarter of the box: left to the contacts", 0.85f, 0.04f, 1.0f, RasterCellSolid, 0x19, false, 0.0f},
        {"4.5 cells, met between the second and third samples", 0.0f, 4.5f, 3.0f, RasterCellSolid, 0x19, true, 0.5f},
        {"a cell between the start and the only sample", -0.5f, 1.95f, 0.0f, RasterCellSolid, 0x19, true, 0.0f},
        {"25 cells, met only in the last tenth", 0.0f, 25.0f, 24.0f, RasterCellSolid, 0x19, true, 0.9f},
        {"a cell the mask does not match", 0.0f, 4.5f, 3.0f, RasterCellBackground, 0x19, false, 0.0f},
        {"a platform under the default mask", 0.0f, 4.5f, 3.0f, RasterCellPlatform, 0x19, true, 0.5f},
        {"a platform under a mask without platforms", 0.0f, 4.5f, 3.0f, RasterCellPlatform, 0x11, false, 0.0f},
    };
    for (const Case& c : cases)
    {
        const int32 column = static_cast<int32>(c.cellX + 5.0f);
        row.SetCell(column, 0, c.cell);
        box.m_rasterMask = c.mask;
        b2TOIInput input;
        input.proxyA.Set(&row, 0);
        input.proxyB.Set(&box, 0);
        input.sweepA = still;
        input.sweepB = Sweep(b2Vec2(c.from, 0.5f), b2Vec2(c.from + c.travel, 0.5f));
        input.tMax = 1.0f;
        b2TOIOutput pair;
        SolveRasterPolygonTOI(&pair, &input, &row, &box);
        EXPECT_EQ(pair.state == b2TOIOutput::e_touching, c.touching) << c.what;
        if (c.touching)
        {
            EXPECT_NEAR(pair.t, c.t, 1e-5f) << c.what;
        }

        // The cell's own time: the library stops the cores (the shapes without their skins) a
        // slop apart, so the box's right side is a slop short of the cell's left.
        b2TOIOutput cell;
        SolveRasterCellTOI(&cell, &input, &row, b2RasterCell{column, 0}, &box, pair);
        EXPECT_EQ(cell.state == b2TOIOutput::e_touching, c.touching) << c.what;
        if (c.touching)
        {
            const float x = c.from + cell.t * c.travel + 0.1f;
            EXPECT_NEAR(x, c.cellX - b2_linearSlop, 0.25f * b2_linearSlop) << c.what;
            EXPECT_GE(cell.t, pair.t) << c.what;
        }
        // No time for a cell the box never reaches, or when the pair's samples found none.
        b2TOIOutput far;
        SolveRasterCellTOI(&far, &input, &row, b2RasterCell{39, 0}, &box, pair);
        EXPECT_EQ(far.state, b2TOIOutput::e_separated) << c.what;
        b2TOIOutput apart;
        apart.state = b2TOIOutput::e_separated;
        apart.t = 1.0f;
        SolveRasterCellTOI(&far, &input, &row, b2RasterCell{column, 0}, &box, apart);
        EXPECT_EQ(far.state, b2TOIOutput::e_separated) << c.what;
        row.SetCell(column, 0, 0);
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

// A grid set into another (as a ship put down with its bow inside an island's rock): the
// cell contacts push it out, although that push moves it more than a cell in a step, and it
// then flies on. (The samples found the overlap it started in and stopped it where it was,
// every step: two cells deep it never moved again.) The bow is one cell high, its row level
// with the wall's or across two of them.
TEST_F(RasterTimeOfImpactTest, ARasterSetIntoARasterWallIsPushedOutAndMovesOn)
{
    for (const float depth : {0.6f, 2.0f})
    {
        for (const float lift : {0.0f, 0.415f})
        {
            SCOPED_TRACE(std::to_string(depth) + " deep, " + std::to_string(lift) + " up");
            RasterWorld w;
            w.world.SetGravity(b2Vec2(0.0f, 0.0f));
            w.AddRaster(b2_staticBody, b2Vec2(20.0f, -5.0f), 4, 10, RasterCellSolid);
            // Five cells by three, its two cells nearest the wall only in the middle row.
            b2Fixture* ship = w.AddRaster(b2_dynamicBody, b2Vec2(15.0f + depth, lift), 5, 3, RasterCellSolid);
            for (const int32 y : {0, 2})
                for (const int32 x : {3, 4})
                    RasterWorld::Raster(ship)->SetCell(x, y, 0);
            b2Body* body = ship->GetBody();
            w.Step(60);
            // Out of the wall on its own side, and not pushed through it.
            EXPECT_LT(body->GetPosition().x + 5.0f, 20.05f);
            EXPECT_GT(body->GetPosition().x + 5.0f, 19.0f);
            const float out = body->GetPosition().x;
            body->SetLinearVelocity(b2Vec2(-5.0f, 0.0f));
            w.Step(60);
            EXPECT_LT(body->GetPosition().x, out - 2.0f);
        }
    }
}

TEST_F(RasterTimeOfImpactTest, FastBodiesStopAtThinRasterWalls)
{
    // A small fast box and a raster wall one cell thick: the box moves (at the library's limit
    // of 2 units per step) from one side of the wall to the other between two steps, and is
    // stopped at the wall's face instead. With a mask that the wall's cells do not match it
    // passes.
    for (const uint8 mask : {uint8(0x19), uint8(0x02)})
    {
        RasterWorld w;
        w.world.SetGravity(b2Vec2(0.0f, 0.0f));
        w.AddRaster(b2_staticBody, b2Vec2(20.5f, -5.0f), 1, 10, RasterCellSolid);
        b2Fixture* box = w.AddBox(b2Vec2(0.0f, 0.5f), 0.25f, mask);
        box->GetBody()->SetLinearVelocity(b2Vec2(600.0f, 0.0f));
        w.Step(15);
        if (mask == 0x19)
        {
            EXPECT_NEAR(box->GetBody()->GetPosition().x + 0.25f, 20.5f, 0.05f);
        }
        else
        {
            EXPECT_GT(box->GetBody()->GetPosition().x, 22.0f);
        }
    }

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

namespace
{
// Platform cells are one-way, as the game's creature rules make them: a body moving up
// passes through them.
struct OneWayPlatforms : public b2ContactListener
{
    void PreSolve(b2Contact* contact, const b2Manifold*) override
    {
        b2Fixture* raster = contact->GetFixtureA();
        b2Fixture* other = contact->GetFixtureB();
        if (raster->GetType() != b2Shape::e_raster || other->GetType() != b2Shape::e_polygon)
            return;
        const b2RasterCell cell = contact->GetCellA();
        if (RasterWorld::Raster(raster)->GetCell(cell.x, cell.y) != RasterCellPlatform)
            return;
        if (other->GetBody()->GetLinearVelocity().y > 0.0f)
            contact->SetEnabled(false);
    }
};

// A body the size of a character: 1.2 wide, 2.8 tall.
b2Body* AddCharacterBox(RasterWorld& w, const b2Vec2& centre, const b2Vec2& velocity)
{
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = centre;
    def.fixedRotation = true;
    def.linearVelocity = velocity;
    b2Body* body = w.world.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(0.6f, 1.4f);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.density = 1.0f;
    body->CreateFixture(&fixture);
    return body;
}
} // namespace

// A body the size of a character falls onto a floor one cell thick: at the speed cap (150
// units a second) at the step lengths of 30 and 60 updates a second and at the physics
// manager's own step (1/120; at 30 the library's limit of 2 units a step holds it to 60 units
// a second), and at 100 units a second, less than a cell a step at 1/120, which is still deep
// enough for a body straddling two cells to be pushed out sideways. Start heights differ by
// fractions of a step, so the floor comes at every point of a step; the body stands in the
// middle of a cell and straddling two evenly. It must neither pass the floor nor hang above
// it: it comes to rest on it.
TEST_F(RasterTimeOfImpactTest, FallingFastLandsOnAOneCellFloor)
{
    struct Case
    {
        const char* what;
        float dt;
        float speed;
        uint8 cell;
    };
    const Case cases[] = {
        {"solid floor, 30 Hz", 1.0f / 30.0f, 150.0f, RasterCellSolid},
        {"solid floor, 60 Hz", 1.0f / 60.0f, 150.0f, RasterCellSolid},
        {"solid floor, 120 Hz", 1.0f / 120.0f, 150.0f, RasterCellSolid},
        {"solid floor, 120 Hz, 100 units a second", 1.0f / 120.0f, 100.0f, RasterCellSolid},
        {"platform, 30 Hz", 1.0f / 30.0f, 150.0f, RasterCellPlatform},
        {"platform, 60 Hz", 1.0f / 60.0f, 150.0f, RasterCellPlatform},
        {"platform, 120 Hz", 1.0f / 120.0f, 150.0f, RasterCellPlatform},
        {"platform, 120 Hz, 100 units a second", 1.0f / 120.0f, 100.0f, RasterCellPlatform},
    };
    const float floorTop = 11.0f; // the floor is row 10 of the island, y 10 to 11
    for (const Case& c : cases)
    {
        for (const float x : {0.0f, 0.5f})
        {
            for (int phase = 0; phase < 8; ++phase)
            {
                SCOPED_TRACE(std::string(c.what) + ", x " + std::to_string(x) + ", phase " + std::to_string(phase));
                RasterWorld w;
                w.world.SetGravity(b2Vec2(0.0f, -70.0f));
                OneWayPlatforms platforms;
                w.world.SetContactListener(&platforms);
                b2Fixture* island = w.AddRaster(b2_staticBody, b2Vec2(-10.0f, 0.0f), 20, 20, 0);
                for (int32 cx = 0; cx < 20; ++cx)
                    RasterWorld::Raster(island)->SetCell(cx, 10, c.cell);

                const float drop = 20.0f + c.speed * c.dt * phase / 8.0f;
                b2Body* body = AddCharacterBox(w, b2Vec2(x, floorTop + 1.4f + drop), b2Vec2(0.0f, -c.speed));
                float lowest = body->GetPosition().y;
                for (int step = 0; step * c.dt < 1.0f; ++step)
                {
                    w.world.Step(c.dt, 6, 2);
                    body->SetLinearVelocity(b2Vec2(0.0f, b2Max(body->GetLinearVelocity().y, -c.speed)));
                    lowest = b2Min(lowest, body->GetPosition().y);
                }
                EXPECT_GT(lowest - 1.4f, floorTop - 0.1f);
                EXPECT_NEAR(body->GetPosition().y - 1.4f, floorTop, 0.05f);
                EXPECT_NEAR(body->GetLinearVelocity().y, 0.0f, 1.0f);
            }
        }
    }
}

// Platforms are one-way for the time of impact too: a body rising fast from below passes up
// through a platform row, while a solid row stops it.
TEST_F(RasterTimeOfImpactTest, RisingFastPassesUpThroughAPlatform)
{
    for (const uint8 cell : {RasterCellPlatform, RasterCellSolid})
    {
        RasterWorld w;
        w.world.SetGravity(b2Vec2(0.0f, 0.0f));
        OneWayPlatforms platforms;
        w.world.SetContactListener(&platforms);
        b2Fixture* island = w.AddRaster(b2_staticBody, b2Vec2(-10.0f, 0.0f), 20, 40, 0);
        for (int32 x = 0; x < 20; ++x)
            RasterWorld::Raster(island)->SetCell(x, 10, cell);
        b2Body* body = AddCharacterBox(w, b2Vec2(0.3f, 3.0f), b2Vec2(0.0f, 150.0f));
        for (int step = 0; step < 6; ++step)
            w.world.Step(1.0f / 30.0f, 6, 2);
        if (cell == RasterCellPlatform)
            EXPECT_GT(body->GetPosition().y - 1.4f, 11.0f);
        else
            EXPECT_LT(body->GetPosition().y + 1.4f, 10.1f);
    }
}

// The library's count of exact time-of-impact solves.
extern int32 b2_toiCalls;

// A kinematic grid turning fast beside a polygon sweeps it over thousands of cells in every
// step. Each time the polygon is stopped, every one of its cell contacts asks for its time
// again, and each may stop it up to the library's sub-step limit: unbounded, one step took
// millions of exact solves. A step's cell solves are bounded (counted, not timed) and the
// polygon keeps a finite position; the landing tests above hold under the bound.
TEST_F(RasterTimeOfImpactTest, AFastTurningGridTakesBoundedWorkPerStep)
{
    struct Case
    {
        const char* what;
        float cellSize;
        float angularSpeed;
        b2Vec2 gridVelocity;
        b2Vec2 polygonAt;
        b2Vec2 polygonVelocity;
    };
    const Case cases[] = {
        {"fine cells, turning and moving, the polygon at its corner", 0.05f, 40.0f, b2Vec2(10.0f, 0.0f), b2Vec2(-0.2f, 0.2f), b2Vec2(0.0f, 0.0f)},
        {"fine cells, turning fast, the polygon on it", 0.05f, 400.0f, b2Vec2(5.0f, 5.0f), b2Vec2(1.0f, 1.0f), b2Vec2(0.0f, 0.0f)},
        {"fine cells, the polygon flying at it", 0.05f, 40.0f, b2Vec2(0.0f, 0.0f), b2Vec2(-1.0f, 1.0f), b2Vec2(100.0f, 0.0f)},
        {"unit cells, turning and moving, the polygon beside it", 1.0f, 40.0f, b2Vec2(0.0f, 60.0f), b2Vec2(-1.0f, 1.0f), b2Vec2(0.0f, 0.0f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        RasterWorld w;
        w.world.SetGravity(b2Vec2(0.0f, 0.0f));
        b2BodyDef gridDef;
        gridDef.type = b2_kinematicBody;
        b2Body* gridBody = w.world.CreateBody(&gridDef);
        b2RasterShape raster;
        const int32 cols = 54;
        const int32 rows = 44;
        const b2Vec2 half(0.5f * cols * c.cellSize, 0.5f * rows * c.cellSize);
        raster.Set(half, half, c.cellSize, cols, rows);
        for (int32 y = 0; y < rows; ++y)
            for (int32 x = 0; x < cols; ++x)
                raster.SetCell(x, y, RasterCellSolid);
        b2FixtureDef gridFixture;
        gridFixture.shape = &raster;
        gridBody->CreateFixture(&gridFixture);
        gridBody->SetAngularVelocity(c.angularSpeed);
        gridBody->SetLinearVelocity(c.gridVelocity);
        b2Fixture* box = w.AddBox(c.polygonAt, 0.4f);
        box->GetBody()->SetBullet(true);
        box->GetBody()->SetLinearVelocity(c.polygonVelocity);
        int32 most = 0;
        for (int step = 0; step < 8; ++step)
        {
            const int32 before = b2_toiCalls;
            w.Step();
            most = b2Max(most, b2_toiCalls - before);
            ASSERT_TRUE(std::isfinite(box->GetBody()->GetPosition().x));
            ASSERT_TRUE(std::isfinite(box->GetBody()->GetPosition().y));
        }
        EXPECT_LE(most, b2RasterTOICache::MaxCellSolvesPerStep + 64);
    }
}
