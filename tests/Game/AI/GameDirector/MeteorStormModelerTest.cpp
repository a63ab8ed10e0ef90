// The meteor storm: its intensity target and easing, the sky tint, what it may spawn and
// how often (the same number per second of game time at any frame rate), weights that
// switch every entry off, the one bottom barrier however often a storm is built, and a
// storm table whose period would make the noise jump every frame.

#include "SpawnWorldFixture.h"

#include "Game/AI/GameDirector/MeteorStormModeler.h"
#include "Game/GameObject/Projectile/Projectile.h"
#include "Game/GameObject/VisiblePhysicalObject.h"

#include <cmath>
#include <memory>
#include <string>

namespace
{
// A storm whose noise holds the value the test gives it.
class FixedNoiseStorm : public MeteorStormModeler
{
public:
    FixedNoiseStorm(GameWorld* world, ScriptTableAccessor& table) : MeteorStormModeler(world, table) {}
    // A test may change this between updates to move the storm's target in mid run. It runs from
    // -1 to 1, so the starting 0 stands for the middle of the intensity range.
    float noise = 0.0f;

protected:
    // The time step is ignored, so the target stays put however many frames a test runs, and the
    // counts and easing below can be worked out exactly.
    float AdvanceNoise(float) override { return noise; }
};

// The noise value whose target is the wanted intensity, for a storm between 0 and 1.
float NoiseFor(float target)
{
    // Undoes ComputeTarget for the range 0 to 1, where the target is the root of (noise + 1) / 2.
    // A target of 0.9 gives noise 0.62, and (0.62 + 1) / 2 = 0.81, whose root is 0.9.
    return 2.0f * target * target - 1.0f;
}

const wchar_t* const BarrierFile = L"../Data/Objects/BottomBarrier.lua";

class MeteorStormModelerTest : public SpawnWorldTest
{
protected:
    // A storm of the table text (the fields inside "storm = { ... }").
    std::unique_ptr<FixedNoiseStorm> MakeStorm(const std::string& fields)
    {
        // Declared before the accessor so that it is destroyed after it. Both are gone once this
        // method returns, so the storm under test outlives the script table it was built from.
        std::unique_ptr<LuaTable> lua = RunLua("storm = { " + fields + " }");
        ScriptTableAccessor table;
        // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_TRUE(lua->globals.GetTable("storm", table));
        // Built through the constructor and not through Create, which would make a plain
        // MeteorStormModeler with real noise.
        return std::unique_ptr<FixedNoiseStorm>(new FixedNoiseStorm(gameWorld, table));
    }

    // The fields of a storm that blows at once at whatever the noise says, with the list.
    std::string Blowing(const std::string& list, const std::string& period = "10") const
    {
        // A change speed of 1000 a second allows a step of about 7 even at 144 Hz, more than the
        // whole range of 0 to 1, so the first update reaches the target. The period is text so
        // that a test can pass "nil", which in Lua leaves the key out.
        return "intensityPeriod = " + period + ", intensityChangeSpeed = 1000, minIntensity = 0, maxIntensity = 1, "
               "minIntensitySkyTint = { 0, 0, 0, 0 }, maxIntensitySkyTint = { 0.2, 0.1, 0.3, 0.6 }, spawnList = " +
               list;
    }

    // A creature entry falling in from the top rows of the area.
    std::string FromTheTop(const std::string& keys = std::string()) const
    {
        // The strip from y 90 to 98 keeps the creatures up in the air. Extra keys go in at the
        // end, with their comma only when there are some.
        return "{ spawnFile = '" + CreatureFile() +
               "', spawnType = SpawnType.Creature, minPlaceSize = { 0.5, 0.5, 0 }, allowInAir = true, "
               "allowInExterior = true, placementZone = { lowerBound = { 10, 90, 0 }, upperBound = { 130, 98, 0 } }" +
               (keys.empty() ? std::string() : ", " + keys) + " }";
    }

    void ClearCreatures()
    {
        for (GameObject* creature : Creatures())
            gameWorld->DestroyObject(creature);
        // Destruction is only queued by the loop above. Carrying it out here lets the next case,
        // which shares the same world, count from zero.
        gameWorld->ProcessPendingDestruction();
    }
};
} // namespace

TEST_F(MeteorStormModelerTest, TargetIsTheRootOfTheNoiseMappedIntoTheRange)
{
    struct Case
    {
        float noise, minIntensity, maxIntensity, target;
    };
    // The noise is mapped from -1..1 onto the range, held between 0 and 1, and then rooted. With
    // noise 1 and a range of 0.5 to 2 the mapped value is 2, so the target stops at 1; with noise
    // 0 and a range of -1 to 1 it is 0.
    const Case cases[] = {
        {0.0f, 0.0f, 1.0f, std::sqrt(0.5f)},
        {0.7f, 0.0f, 0.0f, 0.0f},
        {-1.0f, 0.0f, 1.0f, 0.0f},
        {1.0f, 0.0f, 1.0f, 1.0f},
        {0.0f, -1.0f, 1.0f, 0.0f},
        {1.0f, 0.5f, 2.0f, 1.0f},
        {0.0f, 0.2f, 0.2f, std::sqrt(0.2f)},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(c.target, MeteorStormModeler::ComputeTarget(c.noise, c.minIntensity, c.maxIntensity))
            << c.noise << " " << c.minIntensity << " " << c.maxIntensity;
}

TEST_F(MeteorStormModelerTest, IntensityDiesDownAtOnceAndBuildsUpAtItsSpeedWhileTheSkyFollowsTheTarget)
{
    std::unique_ptr<FixedNoiseStorm> storm =
        MakeStorm("intensityPeriod = 10, intensityChangeSpeed = 0.5, minIntensity = 0, maxIntensity = 1, "
                  "minIntensitySkyTint = { 0, 0, 0, 0 }, maxIntensitySkyTint = { 1, 0.5, 0, 1 }");
    // This table has no spawnList, and leaving it out is not reported as an error.
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    const float dt = 1.0f / 60.0f;
    storm->noise = NoiseFor(0.9f);
    // 200 frames are 3.3 seconds; at 0.5 a second the climb from 0 to 0.9 needs 1.8.
    for (int i = 0; i < 200; ++i)
        storm->Update(dt);
    EXPECT_NEAR(0.9f, storm->GetIntensity(), 1e-5f);

    storm->noise = NoiseFor(0.2f);
    // At the change speed one frame could move the intensity by only 0.0083, so a drop of 0.7
    // shows that the speed limits the rise alone.
    storm->Update(dt);
    EXPECT_NEAR(0.2f, storm->GetIntensity(), 1e-5f) << "in the same frame";

    // Back up to 0.9 at 0.5 a second: 1.4 seconds, 84 frames.
    storm->noise = NoiseFor(0.9f);
    storm->Update(dt);
    EXPECT_NEAR(0.2f + 0.5f * dt, storm->GetIntensity(), 1e-5f);
    // The sky shows the target, not the eased intensity.
    EXPECT_NEAR(0.9f, storm->GetSkyTint().x, 1e-5f);
    // The tint is blended between the least and greatest by the target: 0.5 x 0.9 = 0.45. Blended
    // by the eased intensity, about 0.208, it would be near 0.1.
    EXPECT_NEAR(0.45f, storm->GetSkyTint().y, 1e-5f);
    EXPECT_NEAR(0.9f, storm->GetSkyTint().w, 1e-5f);
    // Starts at 1 because one update has already been made. After 82 frames the intensity is about
    // 0.883; the three frames further on pass the 84th, and the rise must stop at 0.9. The gap on
    // either side absorbs rounding.
    for (int i = 1; i < 82; ++i)
        storm->Update(dt);
    EXPECT_LT(storm->GetIntensity(), 0.9f - 1e-4f);
    for (int i = 0; i < 3; ++i)
        storm->Update(dt);
    EXPECT_NEAR(0.9f, storm->GetIntensity(), 1e-5f);
}

TEST_F(MeteorStormModelerTest, AStormPinnedAtZeroSpawnsNothingAndShowsTheLeastTint)
{
    std::unique_ptr<FixedNoiseStorm> storm =
        MakeStorm("intensityPeriod = 10, intensityChangeSpeed = 1000, minIntensity = 0, maxIntensity = 0, "
                  "minIntensitySkyTint = { 0.1, 0.2, 0.3, 0 }, maxIntensitySkyTint = { 1, 1, 1, 1 }, spawnList = { " +
                  FromTheTop() + " }");
    // With both limits at 0 the target is 0 at the bottom, middle and top of the noise.
    for (float noise : {-1.0f, 0.0f, 1.0f})
    {
        storm->noise = noise;
        for (int i = 0; i < 30; ++i)
            storm->Update(1.0f / 60.0f);
        EXPECT_EQ(0.0f, storm->GetIntensity());
        EXPECT_FLOAT_EQ(0.2f, storm->GetSkyTint().y);
        EXPECT_EQ(0.0f, storm->GetSkyTint().w);
    }
    EXPECT_TRUE(Creatures().empty());
}

TEST_F(MeteorStormModelerTest, SpawnsPerSecondOfGameTimeAtAnyFrameRate)
{
    struct Case
    {
        float hertz;
        size_t perTwoSeconds;
    };
    // At 10 Hz six picks fall due each frame; at most four are made.
    const Case cases[] = {{30.0f, 120}, {60.0f, 120}, {144.0f, 120}, {10.0f, 80}};
    for (const Case& c : cases)
    {
        ClearCreatures();
        std::unique_ptr<FixedNoiseStorm> storm = MakeStorm(Blowing("{ " + FromTheTop() + " }"));
        // Makes sure the entry was accepted, or the counts below would say nothing about the rate.
        ASSERT_EQ(1, storm->GetSpawner().GetNumEntries());
        storm->noise = 1.0f;
        // Rounded, so that a float product just under a whole number doesn't lose a frame.
        const int frames = static_cast<int>(std::lround(2.0f * c.hertz));
        for (int i = 0; i < frames; ++i)
            storm->Update(1.0f / c.hertz);
        EXPECT_EQ(1.0f, storm->GetIntensity());
        EXPECT_EQ(c.perTwoSeconds, Creatures().size()) << c.hertz << " Hz";
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(MeteorStormModelerTest, WeightsAtZeroOrBelowSpawnNothingAndShipsAndObjectsNever)
{
    struct Case
    {
        const char* what;
        std::string list;
        float target;
        size_t made;
    };
    // The weight is -0.5 + 1.5 x intensity: below 0 until a third.
    const std::string rising = FromTheTop("minWeight = 0, maxWeight = 1, startIntensity = 0.5");
    // At 0.3 the rising weight is -0.05 and nothing is made; at 0.9 it is 0.85 and 60 frames still
    // make 60. The weight decides between entries and does not slow the picks of a lone one. The
    // thinning entry takes three picks in four and makes nothing.
    const Case cases[] = {
        {"weights below 0", "{ " + rising + " }", 0.3f, 0},
        {"weights above 0", "{ " + rising + " }", 0.9f, 60},
        {"a thinning entry", "{ " + FromTheTop() + ", { spawnFile = '', spawnType = SpawnType.Projectile, minPlaceSize = { 0, 0, 0 }, weight = 3 } }", 1.0f, 15},
        {"too strong for the entry", "{ " + FromTheTop("maxMeteorStormIntensity = 0.5") + " }", 0.9f, 0},
        {"ships and objects",
         "{ { spawnFile = 'Ship.lua', spawnType = SpawnType.Ship, minPlaceSize = { 4, 2, 0 }, allowInAir = true, allowInExterior = true, "
         "placementZone = { lowerBound = { 10, 90, 0 }, upperBound = { 130, 98, 0 } } }, { spawnFile = '" +
             CreatureFile() +
             "', spawnType = SpawnType.PhysicalObject, minPlaceSize = { 1, 1, 0 }, allowInAir = true, allowInExterior = true, "
             "placementZone = { lowerBound = { 10, 90, 0 }, upperBound = { 130, 98, 0 } } } }",
         1.0f, 0},
    };
    for (const Case& c : cases)
    {
        ClearCreatures();
        std::unique_ptr<FixedNoiseStorm> storm = MakeStorm(Blowing(c.list));
        storm->noise = NoiseFor(c.target);
        for (int i = 0; i < 60; ++i)
            storm->Update(1.0f / 60.0f);
        EXPECT_NEAR(c.target, storm->GetIntensity(), 1e-5f) << c.what;
        // The only case with chance in it, so it gets wide limits around 15; the others must match
        // exactly.
        if (c.made == 15)
        {
            // One in four picks makes something: about 15 of 60.
            EXPECT_GT(Creatures().size(), 3u) << c.what;
            EXPECT_LT(Creatures().size(), 35u) << c.what;
        }
        else
        {
            EXPECT_EQ(c.made, Creatures().size()) << c.what;
        }
    }
    // An entry that is switched off, too strong a storm or a type the storm doesn't spawn is
    // passed over without a message.
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(MeteorStormModelerTest, OneBottomBarrierHoweverOftenTheStormIsBuilt)
{
    // The spawn list is empty, so the barrier doesn't depend on there being anything to spawn.
    const std::string withBarrier = Blowing("{ }") + ", createBottomBarrier = true";
    std::unique_ptr<FixedNoiseStorm> first = MakeStorm(withBarrier);
    // No update has run yet: building the storm is enough to lay the barrier.
    ASSERT_EQ(1u, ObjectsOf(BarrierFile).size()) << ReadErrorLog();
    GameObject* barrier = ObjectsOf(BarrierFile).front();
    EXPECT_EQ(barrier->GetId(), first->GetBottomBarrierId());
    EXPECT_NE(nullptr, dynamic_cast<VisiblePhysicalObject*>(barrier));
    // The barrier is centred across the area and lies on the lower edge of the border, not of the
    // area inside it.
    const AABB bounds = area->GetBoundsWithBorder();
    EXPECT_FLOAT_EQ(bounds.GetCentre().x, barrier->GetPosition().x);
    EXPECT_FLOAT_EQ(bounds.min.y, barrier->GetPosition().y);

    // The storm goes; the barrier stays, and a second build (an area entered again, a
    // file swapped) finds it.
    first.reset();
    std::unique_ptr<FixedNoiseStorm> second = MakeStorm(withBarrier);
    EXPECT_EQ(1u, ObjectsOf(BarrierFile).size());
    // The id is held only by the storm that laid the barrier; one that finds it already there
    // keeps the invalid id.
    EXPECT_EQ(InvalidGameObjectId, second->GetBottomBarrierId());
    EXPECT_EQ(barrier, ObjectsOf(BarrierFile).front());

    // Once it is gone a build lays a new one; a storm that does not ask lays none.
    gameWorld->DestroyObject(barrier);
    // The old barrier has to be out of the world before the next build looks for one.
    gameWorld->ProcessPendingDestruction();
    std::unique_ptr<FixedNoiseStorm> plain = MakeStorm(Blowing("{ }"));
    EXPECT_TRUE(ObjectsOf(BarrierFile).empty());
    std::unique_ptr<FixedNoiseStorm> third = MakeStorm(withBarrier);
    EXPECT_EQ(1u, ObjectsOf(BarrierFile).size());
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}

TEST_F(MeteorStormModelerTest, APeriodOfZeroOrLessIsRefusedWithTheFileAndKey)
{
    // Zero, negative and absent, since a nil field is the same as a missing key in Lua.
    for (const char* period : {"0", "-2", "nil"})
    {
        // Cleared for each period, so that the count of one message below belongs to this one.
        ClearErrorLog();
        std::unique_ptr<LuaTable> lua =
            RunLua("storm = { " + Blowing("{ " + FromTheTop() + " }", period) + ", createBottomBarrier = true }");
        ScriptTableAccessor table;
        ASSERT_TRUE(lua->globals.GetTable("storm", table));
        EXPECT_EQ(nullptr, MeteorStormModeler::Create(gameWorld, table, L"../Data/GameDirection/Stormy.lua")) << period;
        EXPECT_EQ(1, ErrorLogCountStartingWith("../Data/GameDirection/Stormy.lua: \"intensityPeriod\" is")) << ReadErrorLog();
        // The table asks for a barrier, but a refused storm must leave nothing behind in the
        // world.
        EXPECT_TRUE(ObjectsOf(BarrierFile).empty()) << period;

        // Made all the same, the storm stays still.
        FixedNoiseStorm still(gameWorld, table);
        EXPECT_FALSE(still.IsValid());
        // In a working storm this noise would bring the intensity to 1 on the first update and
        // start spawning.
        still.noise = 1.0f;
        for (int i = 0; i < 30; ++i)
            still.Update(1.0f / 60.0f);
        EXPECT_EQ(0.0f, still.GetIntensity());
        EXPECT_TRUE(Creatures().empty());
        EXPECT_TRUE(ObjectsOf(BarrierFile).empty());
    }
    // The same fields with a period of 10 are accepted, which shows that it was the period that
    // was refused above.
    std::unique_ptr<LuaTable> lua = RunLua("storm = { " + Blowing("{ }") + " }");
    ScriptTableAccessor table;
    ASSERT_TRUE(lua->globals.GetTable("storm", table));
    std::unique_ptr<MeteorStormModeler> made(MeteorStormModeler::Create(gameWorld, table, L"Stormy.lua"));
    ASSERT_NE(nullptr, made);
    EXPECT_TRUE(made->IsValid());
}

TEST_F(MeteorStormModelerTest, MeteorsFallFromTheTopAndBurstOnTheGround)
{
    const std::wstring meteorFile = L"../Data/Objects/Projectiles/Meteor.lua";
    std::unique_ptr<FixedNoiseStorm> storm = MakeStorm(Blowing(
        "{ { spawnFile = '../Data/Objects/Projectiles/Meteor.lua', spawnType = SpawnType.Projectile, "
        "minPlaceSize = { 1, 1, 0 }, allowInAir = true, allowInExterior = true, direction = { 0, -1, 0 }, "
        "directionVariance = 10, minSpeed = 60, maxSpeed = 80, maxTravelRange = 300, "
        "placementZone = { lowerBound = { 60, 20, 0 }, upperBound = { 80, 24, 0 } } } }"));
    storm->noise = 1.0f;
    // One frame of a sixtieth of a second is worth exactly one pick, hence one meteor.
    storm->Update(1.0f / 60.0f);
    std::vector<GameObject*> meteors = ObjectsOf(meteorFile);
    ASSERT_EQ(1u, meteors.size()) << ReadErrorLog();
    Projectile* meteor = dynamic_cast<Projectile*>(meteors.front());
    ASSERT_NE(nullptr, meteor);
    // The slowest meteor falling straight down has -60; the limit of -50 leaves room for the
    // spread in direction.
    EXPECT_LT(meteor->GetVelocity().y, -50.0f);
    EXPECT_EQ(300.0f, meteor->GetMaxRange());
    EXPECT_EQ(InvalidGameObjectId, meteor->GetOwnerId());
    // The id is kept because the meteor may be destroyed while the frames run, which would leave
    // the pointer dangling.
    const GameObjectId id = meteor->GetId();

    // It strikes the ground within a second and is gone, leaving a hole in the top rows.
    const int before = [&] {
        // Counts the solid cells of row 5 from column 50 to 89. The same cells are counted again
        // after the burst, so a smaller number means that the ground was broken.
        int solid = 0;
        for (int x = 50; x < 90; ++x)
            solid += area->GetBlockInstance(IntVector2(x, 5)).IsSolid() ? 1 : 0;
        return solid;
    }();
    // The storm gets no further updates, so this is its only meteor. It counts as burst when it is
    // either gone from the world or still there but finished.
    EXPECT_TRUE(FramesUntil(60, [&] {
        Projectile* flying = gameWorld->GetObjectAs<Projectile>(id, true);
        return !flying || flying->IsFinished();
    })) << ReadErrorLog();
    Frames(2);
    int after = 0;
    for (int x = 50; x < 90; ++x)
        after += area->GetBlockInstance(IntVector2(x, 5)).IsSolid() ? 1 : 0;
    EXPECT_LT(after, before);
}
