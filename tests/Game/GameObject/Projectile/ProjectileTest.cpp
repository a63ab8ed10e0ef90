// Projectiles in flight: which rays they cast for each aim layer, what a hit does to grids
// and other objects and how many targets they pass through, how they end with and without
// a trail, and their data, on a stand-in ray cast and on a real island raster.

#include "../Island/GridTestSupport.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/GameEffects/PositionalGameEffect.h"
#include "Game/GameObject/ClosestObjectRayCastCallback.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/Processors/BlockProcessor.h"
#include "Game/GameObject/Projectile/Projectile.h"
#include "GameObjectTestSupport.h"
#include "PlainCreature.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <string>
#include <vector>

namespace
{
// One recorded ray as the projectile asked for it. The ends already include any collision
// extension, so they can lie outside the step actually flown.
struct Cast
{
    Vector2 from, to;
    uint8_t mask;
};

// What the stand-in ray reports: a fixture at a point with a normal.
struct Report
{
    b2Fixture* fixture;
    Vector3 point, normal;
};

// A projectile whose ray casts are recorded; each cast reports the next queued hit (none
// once the queue is empty), or goes to the real world when passThrough is set.
class RecordingProjectile : public Projectile
{
public:
    explicit RecordingProjectile(ScriptTableAccessor& table) : Projectile(table) {}

    // Never cleared, so a test compares the size before and after to see whether an update cast
    // anything.
    std::vector<Cast> casts;
    std::vector<Report> reports;
    // While set, the queue in reports is left alone and the physics world answers. Tests set it
    // after Make and before the first update.
    bool realWorld = false;

protected:
    void CastRay(const Vector2& from, const Vector2& to, uint8_t mask, ClosestObjectRayCastCallback& callback) override
    {
        // Recorded before the mode is looked at, so scripted and real casts both leave an entry.
        casts.push_back({from, to, mask});
        if (realWorld)
        {
            // The qualified call reaches the base implementation; an unqualified one would call
            // this override again without end.
            Projectile::CastRay(from, to, mask, callback);
            return;
        }
        if (reports.empty())
            return;
        // A copy, because erasing the first element destroys what front() refers to.
        const Report report = reports.front();
        reports.erase(reports.begin());
        callback.ReportFixture(report.fixture, b2Vec2(report.point.x, report.point.y),
                               b2Vec2(report.normal.x, report.normal.y), 0.5f);
    }
};

// A creature that may hold off projectiles the way a shield does: the hit is answered by
// the creature itself, which says whether the shot stops.
class ShieldedCreature : public TestObjectOf<PlainCreature>
{
public:
    using TestObjectOf<PlainCreature>::TestObjectOf;
    // Goes through the copy constructor, so a clone keeps the shield settings and the hit count
    // and remains a ShieldedCreature.
    GameObject* Clone() const override { return ENGINE_NEW ShieldedCreature(*this); }
    void OnProjectileHit(GameObject*, const Vector3&, const Vector3&, const Vector3&, bool* continueDefault,
                         bool* result) override
    {
        // Counted before the shield is looked at, so hits with the shield down are included. With
        // it down both out parameters stay untouched and the projectile applies its usual damage.
        ++shieldHits;
        if (!shield)
            return;
        *continueDefault = false;
        *result = shieldStops;
    }
    bool shield = false;
    // Matters only while shield is set: true ends the shot, false lets it fly on.
    bool shieldStops = false;
    int shieldHits = 0;
};
} // namespace

// Shots are built from a Lua script by Make and mostly driven by calling Update on them directly,
// so the rest of the world stands still. Hits come from a queue filled through FaceOf, or from the
// real physics world when realWorld is set. Tests of a trail or a falling blob update the whole
// world instead.
class ProjectileTest : public GridWorldTest
{
protected:
    void TearDown() override
    {
        // Only projectiles the world refused are listed here; the accepted ones belong to the
        // world.
        for (RecordingProjectile* projectile : loose)
            delete projectile;
        loose.clear();
        GridWorldTest::TearDown();
    }

    // A projectile from the keys, initialised at the position and put into the world.
    RecordingProjectile* Make(const std::string& keys, const Vector3& position, const Vector3& velocity)
    {
        // No default for gravity is written, so every caller has to give it. One test leaves it
        // out to see the error.
        WriteText("Shot.lua", "objectType = 'Projectile'\nname = 'Shot'\n" + keys);
        ScriptSpace space;
        EXPECT_TRUE(space.RunFile(Path("Shot.lua")));
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        RecordingProjectile* projectile = ENGINE_NEW RecordingProjectile(globals);
        if (!projectile)
            return nullptr;
        projectile->Initialize(nextId++, gameWorld, &position, 0.0f);
        projectile->SetVelocity(velocity);
        // Success passes ownership to the world. A refused projectile is kept in loose for
        // TearDown, and the caller sees null.
        if (!gameWorld->AddObject(projectile))
        {
            loose.push_back(projectile);
            return nullptr;
        }
        return projectile;
    }

    bool Alive(GameObjectId id) { return gameWorld->FindObjectById(id) != nullptr; }

    // A creature of 100 health with a body of its own, in the world.
    ShieldedCreature* MakeCreature(const Vector3& position)
    {
        // Has to precede the creation below, because the factory finds the class by the objectType
        // name in the script.
        RegisterBlueprint(gameWorld->GetFactory().GetObjectTypes(), "ShieldedCreature",
                          &CreateBlueprint<GameObject, ShieldedCreature>);
        // The box is one unit wide, so a creature at x = 5 has its left face at x = 4.5. The tests
        // count the health down from 100.
        WriteText("Creature.lua", "objectType = 'ShieldedCreature'\nname = 'Beast'\nCharacterName = 'Beast'\n"
                                  "maxHealth = 100\nmaxAirSupply = 1\nidleDangerLevel = 0\naggressiveDangerLevel = 0\n"
                                  "physics = { objectType = 'b2_dynamicBody', fixtures = { { shapeType = 'box', "
                                  "halfExtentX = 0.5, halfExtentY = 0.5, density = 1 } } }\n");
        ShieldedCreature* creature =
            gameWorld->CreateObjectOfType<ShieldedCreature>(WidePath("Creature.lua"), &position, 0.0f);
        // A created object is not in the world until it is added, so a refused one has to be
        // discarded here.
        if (creature && !gameWorld->AddObject(creature))
        {
            GameWorld::DiscardObject(creature);
            return nullptr;
        }
        return creature;
    }

    // A body grid of 10 x 6 cells with a column of cells of the type at x = 5.
    BlockGridObject* Wall(uint8_t type)
    {
        BlockGridObject* grid = MakeBodyGrid(10, 6, false);
        if (!grid)
            return nullptr;
        // Fills the full height, so a shot flying along any row of the grid meets the column.
        for (int y = 0; y < 6; ++y)
            grid->SetBlockType(IntVector2(5, y), type, 0, true, false, false);
        return grid;
    }

    static b2Fixture* FixtureOf(PhysicalObject* object)
    {
        Box2DController* controller = dynamic_cast<Box2DController*>(object->GetController());
        return controller && controller->GetBody() ? controller->GetBody()->GetFixtureList() : nullptr;
    }

    // A point on the left face of a cell, with the normal facing the shot.
    static Report FaceOf(BlockGridObject* grid, const IntVector2& cell)
    {
        // Cells are one unit wide, so the left face is half a unit from the centre, once the
        // centre is shifted by the collision offset.
        const Vector3 centre = grid->GetCellCentre(cell) + grid->GetCollisionOffset();
        return {FixtureOf(grid), centre - Vector3(0.5f, 0.0f, 0.0f), Vector3(-1.0f, 0.0f, 0.0f)};
    }

    std::vector<RecordingProjectile*> loose;
};

// A shot starts at the origin and flies one unit. The recorded casts show which mask was used on
// which side of the aimed distance, counted from what the shot had already travelled.
TEST_F(ProjectileTest, EachAimLayerCastsTheBaseMaskBeforeTheAimedDistanceAndItsLayerAfter)
{
    struct Case
    {
        int32_t layer;
        float aimDistance;
        float travelledBefore; // the step adds 1
        // The expected masks in the order of the casts; the size is also the expected number of
        // casts.
        std::vector<uint8_t> masks;
        const char* what;
    };
    // The base mask is 0x11, and an aimed layer adds one bit to it: 0x02 for layer 0, 0x04 for
    // layer 1, 0x08 for layer 2. Layer 3 adds none. In the last case the shot goes from 4 to 5
    // with an aimed distance of 5, so it reaches that distance within the step and the ray is
    // split in two.
    const Case cases[] = {
        {3, 0.0f, 0.0f, {0x11}, "no layer: one cast with the base mask"},
        {3, 100.0f, 50.0f, {0x11}, "no layer ignores the aimed distance"},
        {2, 10.0f, 0.0f, {0x11}, "platforms, short of the aimed distance"},
        {2, 10.0f, 20.0f, {0x19}, "platforms, past the aimed distance"},
        {1, 10.0f, 20.0f, {0x15}, "supports and background, past it"},
        {0, 10.0f, 20.0f, {0x13}, "furniture and ladders, past it"},
        {2, 5.0f, 4.0f, {0x11, 0x19}, "at the aimed distance: base to it, then the layer"},
    };
    for (const Case& c : cases)
    {
        RecordingProjectile* shot = Make("gravity = 0\n", Vector3(0.0f, 0.0f, 0.0f), Vector3(10.0f, 0.0f, 0.0f));
        ASSERT_NE(nullptr, shot) << ReadErrorLog();
        shot->SetAimLayer(c.layer);
        shot->SetAimDistance(c.aimDistance);
        shot->SetTravelled(c.travelledBefore);
        shot->Update(0.1f);
        // An assertion and not an expectation, since the loop below indexes casts by the expected
        // count.
        ASSERT_EQ(c.masks.size(), shot->casts.size()) << c.what;
        for (size_t i = 0; i < c.masks.size(); ++i)
            EXPECT_EQ(c.masks[i], shot->casts[i].mask) << c.what;
        // The casts together cover the step from the old to the new position.
        EXPECT_NEAR(0.0f, shot->casts.front().from.x, 1e-5f) << c.what;
        EXPECT_NEAR(1.0f, shot->casts.back().to.x, 1e-5f) << c.what;
        EXPECT_NEAR(c.travelledBefore + 1.0f, shot->GetTravelled(), 1e-4f) << c.what;
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    // The extension lengthens the ray at both ends.
    RecordingProjectile* long_ = Make("gravity = 0\ncollisionExtension = 0.5\n", Vector3(), Vector3(10.0f, 0.0f, 0.0f));
    ASSERT_NE(nullptr, long_);
    long_->Update(0.1f);
    ASSERT_EQ(1u, long_->casts.size());
    // The step runs from 0 to 1, and the extension of 0.5 is added at each end, giving -0.5 to
    // 1.5.
    EXPECT_NEAR(-0.5f, long_->casts[0].from.x, 1e-5f);
    EXPECT_NEAR(1.5f, long_->casts[0].to.x, 1e-5f);
}

TEST_F(ProjectileTest, AStillProjectileCastsNothingAndARangeOrLifetimeEndsIt)
{
    // With neither speed nor gravity there is no step to cover, and hence no ray to cast.
    RecordingProjectile* still = Make("gravity = 0\n", Vector3(3.0f, 4.0f, 0.0f), Vector3());
    ASSERT_NE(nullptr, still);
    for (int i = 0; i < 5; ++i)
        still->Update(0.1f);
    EXPECT_TRUE(still->casts.empty());
    EXPECT_FLOAT_EQ(0.0f, still->GetTravelled());

    // Past its range it ends without a hit; so it does once its lifetime has run out.
    RecordingProjectile* ranged = Make("gravity = 0\nmaxRange = 2.5\n", Vector3(), Vector3(10.0f, 0.0f, 0.0f));
    RecordingProjectile* timed = Make("gravity = 0\nlifeTime = 0.25\n", Vector3(), Vector3(1.0f, 0.0f, 0.0f));
    ASSERT_TRUE(ranged && timed);
    const GameObjectId rangedId = ranged->GetId(), timedId = timed->GetId();
    for (int i = 0; i < 2; ++i)
    {
        ranged->Update(0.1f);
        timed->Update(0.1f);
    }
    EXPECT_TRUE(Alive(rangedId) && Alive(timedId));
    ranged->Update(0.1f);
    timed->Update(0.1f);
    // The lifetime is judged one update later, at 0.4 s. The test leaves open whether the timed
    // shot had already ended at 0.3 s.
    EXPECT_FALSE(Alive(rangedId)) << "3 units flown of 2.5";
    timed->Update(0.1f);
    EXPECT_FALSE(Alive(timedId)) << "0.4 s of 0.25";

    // Gravity bends the path and the speed is capped.
    RecordingProjectile* falling = Make("gravity = 10\nmaxSpeed = 5\n", Vector3(), Vector3(3.0f, 0.0f, 0.0f));
    ASSERT_NE(nullptr, falling);
    // A full second of gravity makes the velocity about (3, -10), a length of 10.4, which the cap
    // brings down to 5.
    falling->Update(1.0f);
    EXPECT_NEAR(5.0f, falling->GetVelocity().Length(), 1e-4f);
    EXPECT_LT(falling->GetPosition().y, 0.0f);
}

// All cases strike the same wall, so its damage adds up over them and is checked once at the end.
TEST_F(ProjectileTest, PassThroughsCountDistinctTargetsAndTheLastOneStops)
{
    BlockGridObject* grid = Wall(DirtType);
    ASSERT_NE(nullptr, grid);
    ASSERT_NE(nullptr, FixtureOf(grid));
    const IntVector2 a(5, 1), b(5, 2), c(5, 3);
    struct Case
    {
        int passThroughs;
        std::vector<IntVector2> cells;
        // The size plus one marks a shot that outlives all its hits, as in the last case: three
        // cells and a value of 4.
        size_t stopsAfter; // hits until it stops; cells.size() + 1 for never
        const char* what;
    };
    // Traced for two pass-throughs and the cells a, a, b, c: the first a uses one, the second a is
    // free, b uses the other, and c stops the shot on the fourth hit.
    const Case cases[] = {
        {0, {a}, 1, "none: the first cell stops it"},
        {2, {a, b, c}, 3, "two: through two cells, stopped by the third"},
        {2, {a, a, b, c}, 4, "the same cell twice in a row counts once"},
        {1, {a, a, a}, 4, "one cell hit over and over never uses up the second"},
    };
    for (const Case& k : cases)
    {
        RecordingProjectile* shot = Make("gravity = 0\nnumPassThroughs = " + std::to_string(k.passThroughs) +
                                             "\ndamage = { attackType = 'Mining', physicalDamage = 1 }\n",
                                         Vector3(), Vector3(10.0f, 0.0f, 0.0f));
        ASSERT_NE(nullptr, shot);
        const GameObjectId id = shot->GetId();
        size_t hits = 0;
        for (const IntVector2& cell : k.cells)
        {
            shot->reports.push_back(FaceOf(grid, cell));
            shot->Update(0.01f);
            ++hits;
            // The shot must not be updated again once it has ended; hits then holds the strike
            // that stopped it.
            if (!Alive(id))
                break;
        }
        // For a shot that never stops, the expected number is that of all the cells listed.
        EXPECT_EQ(k.stopsAfter <= k.cells.size() ? k.stopsAfter : k.cells.size(), hits) << k.what;
        EXPECT_EQ(k.stopsAfter <= k.cells.size(), !Alive(id)) << k.what;
    }
    // Every hit damaged its cell.
    const float full = grid->GetBlockHitPoints(IntVector2(5, 0));
    EXPECT_LT(grid->GetBlockHitPoints(a), full);
    EXPECT_LT(grid->GetBlockHitPoints(c), full);

}

TEST_F(ProjectileTest, ACreatureHitTwiceInARowCountsOnceAndAShieldDecidesForItself)
{
    ShieldedCreature* beast = MakeCreature(Vector3(5.0f, 0.0f, 0.0f));
    ASSERT_NE(nullptr, beast) << ReadErrorLog();
    b2Fixture* body = FixtureOf(beast);
    ASSERT_NE(nullptr, body);
    // The creature stands at x = 5 with a half width of 0.5, hence the face at 4.5.
    const Report face = {body, Vector3(4.5f, 0.0f, 0.0f), Vector3(-1.0f, 0.0f, 0.0f)};

    // One pass-through: the same creature over and over never uses up the second.
    RecordingProjectile* shot = Make("gravity = 0\nnumPassThroughs = 1\ndamage = { physicalDamage = 10 }\n",
                                     Vector3(), Vector3(10.0f, 0.0f, 0.0f));
    ASSERT_NE(nullptr, shot);
    shot->SetOwnerId(77);
    const GameObjectId id = shot->GetId();
    for (int i = 0; i < 3; ++i)
    {
        shot->reports.push_back(face);
        shot->Update(0.01f);
    }
    EXPECT_TRUE(Alive(id));
    // Each of the three hits does its 10 damage, 100 - 30 = 70, even though only the first one
    // uses up a pass-through.
    EXPECT_FLOAT_EQ(70.0f, beast->GetHealth());
    EXPECT_EQ(0, shot->GetNumPassThroughs());

    // A shield that takes the hit: no damage, and its answer decides whether the shot stops.
    beast->shield = true;
    // The script gives no pass-throughs, so the shot that survives does so only because of the
    // creature's answer.
    for (bool stops : {false, true})
    {
        beast->shieldStops = stops;
        RecordingProjectile* blocked =
            Make("gravity = 0\ndamage = { physicalDamage = 10 }\n", Vector3(), Vector3(10.0f, 0.0f, 0.0f));
        ASSERT_NE(nullptr, blocked);
        const GameObjectId blockedId = blocked->GetId();
        blocked->reports.push_back(face);
        blocked->Update(0.01f);
        EXPECT_EQ(!stops, Alive(blockedId));
    }
    EXPECT_FLOAT_EQ(70.0f, beast->GetHealth());
    // Three hits with the shield down and two with it up.
    EXPECT_EQ(5, beast->shieldHits);

    // The owner's own body is never hit.
    beast->shield = false;
    RecordingProjectile* own = Make("gravity = 0\ndamage = { physicalDamage = 10 }\n", Vector3(), Vector3(10.0f, 0.0f, 0.0f));
    ASSERT_NE(nullptr, own);
    own->SetOwnerBody(beast->GetController());
    own->reports.push_back(face);
    own->Update(0.01f);
    EXPECT_TRUE(Alive(own->GetId()));
    EXPECT_FLOAT_EQ(70.0f, beast->GetHealth());
}

TEST_F(ProjectileTest, OnTheRealRasterAShotBreaksIntoTheWallAndAPlatformOnlyPastTheAimedDistance)
{
    BlockGridObject* wall = Wall(DirtType);
    ASSERT_NE(nullptr, wall);
    // In the same row as the struck cell and four cells to its left, so the shot meets cell (5, 2)
    // head on.
    const Vector3 start = wall->GetCellCentre(IntVector2(1, 2)) + wall->GetCollisionOffset();
    RecordingProjectile* shot =
        Make("gravity = 0\ndamage = { attackType = 'Mining', physicalDamage = 1 }\n", start, Vector3(20.0f, 0.0f, 0.0f));
    ASSERT_NE(nullptr, shot);
    shot->realWorld = true;
    const GameObjectId id = shot->GetId();
    const float full = wall->GetBlockHitPoints(IntVector2(5, 2));
    // Each update covers 20 x 0.05 = 1 unit, so 20 updates are plenty for four cells. Checking
    // Alive in the condition keeps an ended shot from being updated.
    for (int i = 0; i < 20 && Alive(id); ++i)
        shot->Update(0.05f);
    EXPECT_FALSE(Alive(id)) << "it should have stopped at the wall";
    EXPECT_LT(wall->GetBlockHitPoints(IntVector2(5, 2)), full);
    // The row below is of the same block type, so the full value read from (5, 2) holds for it as
    // well.
    EXPECT_FLOAT_EQ(full, wall->GetBlockHitPoints(IntVector2(5, 1)));
}

TEST_F(ProjectileTest, PlatformsStopOnlyAShotAimedAtThemOnceItIsPastTheAimedDistance)
{
    BlockGridObject* platforms = Wall(StonePlatformType);
    ASSERT_NE(nullptr, platforms);
    // The platforms' centres are 4 units to the right of the start, with the near face at 3.5 and
    // the far one at 4.5.
    const Vector3 start = platforms->GetCellCentre(IntVector2(1, 2)) + platforms->GetCollisionOffset();
    struct Case
    {
        int32_t layer;
        float aimDistance;
        bool stops;
        const char* what;
    };
    // An aimed distance of 2 is used up before the near face at 3.5, so the layer is in force on
    // arrival. One of 30 is never reached in the 8 units flown.
    const Case cases[] = {
        {3, 0.0f, false, "not aimed at a layer: platforms are passed"},
        {2, 30.0f, false, "aimed beyond the platforms: passed"},
        {2, 2.0f, true, "aimed at the platforms: hit"},
        {1, 2.0f, false, "aimed at the supports: platforms are passed"},
    };
    for (const Case& c : cases)
    {
        // The range of 12 is more than the 8 units the loop can cover, so a shot that ends was
        // stopped by a platform and not by its range.
        RecordingProjectile* shot = Make("gravity = 0\nmaxRange = 12\n", start, Vector3(20.0f, 0.0f, 0.0f));
        ASSERT_NE(nullptr, shot);
        shot->realWorld = true;
        shot->SetAimLayer(c.layer);
        shot->SetAimDistance(c.aimDistance);
        const GameObjectId id = shot->GetId();
        float stoppedAt = 0.0f;
        for (int i = 0; i < 8 && Alive(id); ++i)
        {
            shot->Update(0.05f);
            stoppedAt = shot->GetPosition().x;
        }
        if (c.stops)
        {
            EXPECT_FALSE(Alive(id)) << c.what;
            EXPECT_LT(stoppedAt - start.x, 6.0f) << c.what;
        }
        else
        {
            // Six units from the start is clear of the column, whose far face is at 4.5.
            EXPECT_GT(shot->GetPosition().x - start.x, 6.0f) << c.what;
        }
    }
}

TEST_F(ProjectileTest, AFinishedShotWaitsForItsTrailEvenALoopingOneAndIsHitByNothingMeanwhile)
{
    // Particles live for 0.2 s, so a trail that has stopped emitting fades within a few frames.
    const std::string emitter =
        "particleEmitter = { maxParticles = 8, maxLifeTime = 0.2, maxLifeTimeVariance = 0, speed = 1, "
        "speedVariance = 0, drag = 0, maxEmissionAngle = 0, angularVelocity = 0, angularVelocityVariance = 0, "
        "startScale = 1, endScale = 1, startColor = { 1, 1, 1, 1 }, endColor = { 1, 1, 1, 0 }, "
        "emissionDelay = 0.01, emissionDelayVariance = 0, radialParticles = false, use2DVelocity = true }";
    // A constant emitter stops when the shot finishes; a timed one in a looping trail is
    // restarted on every update and would never finish unless the loop is ended.
    struct Trail
    {
        const char* looping;
        const char* controller;
    };
    const Trail trails[] = {
        {"false", "constant = true, duration = 0, minDuration = 0, maxDuration = 0"},
        {"true", "duration = 0.3, minDuration = 0.3, maxDuration = 0.3"},
    };
    for (const Trail& trail : trails)
    {
        const char* looping = trail.looping;
        // The shot covers 0.5 units per world update, so the three updates below take it to 1.5,
        // past its range of 1.
        RecordingProjectile* shot = Make(std::string("gravity = 0\nmaxRange = 1\nparticles = { objectType = "
                                                     "'PositionalGameEffect', name = 'Trail', looping = ") +
                                             looping + ", particles = { { startTime = 0, " + trail.controller +
                                             ", sizeSpeedMin = 1, sizeSpeedMax = 1, sizeEndScaleMin = 1, "
                                             "sizeEndScaleMax = 1, " +
                                             emitter + " } } }\n",
                                         Vector3(), Vector3(10.0f, 0.0f, 0.0f));
        ASSERT_NE(nullptr, shot) << ReadErrorLog();
        ASSERT_NE(nullptr, shot->GetParticles());
        // The shot waits for the trail to finish and needs it until then, so the effect must not
        // remove itself.
        EXPECT_FALSE(shot->GetParticles()->GetDestroyWhenFinished());
        const GameObjectId id = shot->GetId();
        for (int i = 0; i < 3; ++i)
            gameWorld->Update(0.05f);
        // Finished and gone are separate states: the shot has ended its flight but stays in the
        // world until the trail is done.
        EXPECT_TRUE(shot->IsFinished()) << "past its range, looping " << looping;
        EXPECT_TRUE(Alive(id)) << "the trail is still fading, looping " << looping;
        // While the trail fades the shot no longer moves or casts rays.
        const size_t casts = shot->casts.size();
        const Vector3 at = shot->GetPosition();
        gameWorld->Update(0.05f);
        ASSERT_TRUE(Alive(id)) << "looping " << looping;
        EXPECT_EQ(casts, shot->casts.size());
        EXPECT_FLOAT_EQ(at.x, shot->GetPosition().x);
        int frames = 0;
        // 200 only keeps a failing test from looping forever. The real limit is the check for 20
        // frames, or 1 s: the timed trail needs about 0.3 s of emission plus 0.2 s of particle
        // life.
        for (; frames < 200 && Alive(id); ++frames)
            gameWorld->Update(0.05f);
        EXPECT_FALSE(Alive(id)) << "the trail never finished, looping " << looping;
        EXPECT_LT(frames, 20) << "looping " << looping;
    }

    // Without a trail a finished shot leaves in the same frame.
    RecordingProjectile* bare = Make("gravity = 0\nmaxRange = 1\n", Vector3(), Vector3(10.0f, 0.0f, 0.0f));
    ASSERT_NE(nullptr, bare);
    const GameObjectId bareId = bare->GetId();
    // One step of 10 x 0.1 covers the whole range of 1, and with no trail to wait for the shot is
    // gone right after it.
    bare->Update(0.1f);
    EXPECT_FALSE(Alive(bareId));
}

TEST_F(ProjectileTest, DataErrorsAreReportedAndTheShotStillFlies)
{
    // "gravity" is required; an explosion file that names nothing is reported when the shot
    // stops, and the shot still ends.
    BlockGridObject* wall = Wall(DirtType);
    ASSERT_NE(nullptr, wall);
    RecordingProjectile* shot = Make("explosionFile = '../Data/Objects/NoSuchExplosion.lua'\n", Vector3(),
                                     Vector3(10.0f, 0.0f, 0.0f));
    ASSERT_NE(nullptr, shot);
    // Exactly one message: the other keys left out of this script are optional and add none.
    EXPECT_EQ(1, ErrorLogCount("Error getting float")) << ReadErrorLog();
    EXPECT_FLOAT_EQ(0.0f, shot->GetGravity());
    const GameObjectId id = shot->GetId();
    // The explosion is created only when the shot stops, so a hit is needed to bring out the
    // error.
    shot->reports.push_back(FaceOf(wall, IntVector2(5, 0)));
    shot->Update(0.1f);
    EXPECT_FALSE(Alive(id));
    EXPECT_EQ(1, ErrorLogCount("Could not create object:  ../Data/Objects/NoSuchExplosion.lua")) << ReadErrorLog();

    // A file whose object is no effect.
    WriteText("NotAnEffect.lua", "objectType = 'Projectile'\nname = 'X'\ngravity = 0\n");
    RecordingProjectile* other = Make("gravity = 0\nexplosionFile = '" + Path("NotAnEffect.lua") + "'\n", Vector3(),
                                      Vector3(10.0f, 0.0f, 0.0f));
    ASSERT_NE(nullptr, other);
    const GameObjectId otherId = other->GetId();
    other->reports.push_back(FaceOf(wall, IntVector2(5, 0)));
    other->Update(0.1f);
    EXPECT_FALSE(Alive(otherId));
    EXPECT_EQ(1, ErrorLogCount("Could convert object to specified type:  " + Path("NotAnEffect.lua")))
        << ReadErrorLog();
}

TEST_F(ProjectileTest, ABlobDrippedByAnIslandFallsOntoTheFloorBelowAndHurtsIt)
{
    // The island is both the source and the target: row 0 is its floor, and the blob starts in the
    // empty cell (3, 8) above it.
    BlockGridObject* island = MakeBodyGrid(6, 10, false);
    ASSERT_NE(nullptr, island);
    for (int x = 0; x < 6; ++x)
        island->SetBlockType(IntVector2(x, 0), DirtType, 0, true, false, false);
    const float full = island->GetBlockHitPoints(IntVector2(3, 0));
    WorldProjectile* blob = BlockProcessor::SpawnProjectileAt(
        *island, IntVector2(3, 8), L"../Data/Objects/Projectiles/CrumblingBlubber.lua", Vector3(0.0f, -10.0f, 0.0f));
    ASSERT_NE(nullptr, blob) << ReadErrorLog();
    // Carrying the island's id as owner does not keep the blob from damaging that same island, as
    // the checks below show.
    EXPECT_EQ(island->GetId(), blob->GetOwnerId());
    const GameObjectId id = blob->GetId();
    // Up to 2 s of world time. Eight cells at a starting speed of 10 take less than one.
    for (int i = 0; i < 120 && Alive(id); ++i)
        gameWorld->Update(1.0f / 60.0f);
    EXPECT_FALSE(Alive(id)) << "the blob never landed";
    EXPECT_LT(island->GetBlockHitPoints(IntVector2(3, 0)), full);
    // Two columns beside the landing point, so the damage has to stay local.
    EXPECT_FLOAT_EQ(full, island->GetBlockHitPoints(IntVector2(1, 0)));

    // A file that makes something else spawns nothing and leaves nothing behind.
    const size_t objects = gameWorld->GetObjects().size();
    EXPECT_EQ(nullptr, BlockProcessor::SpawnProjectileAt(*island, IntVector2(3, 8), L"../Data/Objects/Crate.lua",
                                                         Vector3()));
    EXPECT_EQ(objects, gameWorld->GetObjects().size());
    EXPECT_EQ(1, ErrorLogCount("Could convert object to specified type:  ../Data/Objects/Crate.lua")) << ReadErrorLog();
}

TEST_F(ProjectileTest, TheGameFilesLoadAndClonesStartAfresh)
{
    for (const char* file : {"../Data/Objects/Projectiles/Bullet.lua", "../Data/Objects/Projectiles/RifleBullet.lua",
                             "../Data/Objects/Projectiles/Pellet.lua",
                             "../Data/Objects/Projectiles/CrumblingBlubber.lua"})
    {
        Vector3 at(1.0f, 2.0f, 0.0f);
        Projectile* projectile = gameWorld->CreateObjectOfType<Projectile>(NarrowToWide(file), &at, 0.0f);
        ASSERT_NE(nullptr, projectile) << file << ReadErrorLog();
        EXPECT_GT(projectile->GetDamage().GetTotalDamage(), 0.0f) << file;
        EXPECT_EQ(AttackType_Projectile, projectile->GetDamage().attackType) << file;
        // Flight state is set to values other than the defaults, so that a clone which copied it
        // would be noticed.
        projectile->SetTravelled(5.0f);
        projectile->SetAimLayer(1);
        projectile->SetVelocity(Vector3(1.0f, 0.0f, 0.0f));
        Projectile* clone = static_cast<Projectile*>(projectile->Clone());
        ASSERT_NE(nullptr, clone);
        // What belongs to a flight, the distance, aim layer and velocity, starts anew. What comes
        // from the file, such as the range and the trail, is carried over.
        EXPECT_FLOAT_EQ(0.0f, clone->GetTravelled());
        EXPECT_EQ(Projectile::NoAimLayer, clone->GetAimLayer());
        EXPECT_FLOAT_EQ(0.0f, clone->GetVelocity().Length());
        EXPECT_FLOAT_EQ(projectile->GetMaxRange(), clone->GetMaxRange());
        // Compares presence only: the clone has a trail exactly when the original has one.
        EXPECT_EQ(projectile->GetParticles() != nullptr, clone->GetParticles() != nullptr);
        // Neither object was ever added to the world, so the test has to dispose of both.
        delete clone;
        GameWorld::DiscardObject(projectile);
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
