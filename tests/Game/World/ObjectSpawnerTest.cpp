// Object spawners and their conditions: the game's spawner files as read, the weighted
// pick, the places at the edges of the area, the live-object limit under a fixed seed,
// and failed attempts that must neither count as spawns nor leave a live body behind.

#include "GameObjectTestSupport.h"
#include "PlainCreature.h"

#include "Box2D/Box2DManager.h"
#include "Core/Math/Random.h"
#include "Game/GameObject/Creatures/Creature.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/PhysicalObject.h"
#include "Game/World/ObjectSpawnCondition.h"
#include "Game/World/ObjectSpawner.h"

#include <cmath>

namespace
{
// The two aliases are registered in SetUp under the names that the data files give as objectType,
// so alias, registration and file text have to change together.
typedef TestObjectOf<PlainCreature> TestCreature;
typedef TestObjectOf<WorldArea> TestArea;

// These paths start with ../Data because that is how the loaded code names its files. SetUp writes
// the same files as Data/... through WriteRootFile, so a rename has to be made in both places.
const wchar_t* const SpawnerFile = L"../Data/Objects/Spawners/SkyBats.lua";
const wchar_t* const SidesFile = L"../Data/Objects/Spawners/Conditions/BatFromSides.lua";
const wchar_t* const AboveFile = L"../Data/Objects/Spawners/Conditions/BatFromAbove.lua";

class ObjectSpawnerTest : public GameWorldTest
{
protected:
    void SetUp() override
    {
        m_repoRoot = TestSupport::RepoRoot();
        GameWorldTest::SetUp();
        // A fatal assertion in the base set-up only leaves that function, not this one, so without
        // this check the lines below would go on with a half-built world.
        if (HasFatalFailure())
            return;
        // The real files are copied byte for byte, so a change to their waits, weights or
        // locations shows up in the tests that expect 5, 10, 15, 30 and the 3 to 1 weights.
        for (const char* file : {"Data/Objects/Spawners/SkyBats.lua", "Data/Objects/Spawners/Conditions/BatFromSides.lua",
                                 "Data/Objects/Spawners/Conditions/BatFromAbove.lua"})
            WriteRootFile(file, TestSupport::ReadFileBytes(m_repoRoot + "/" + file));
        // The bat the game's conditions name, as a creature of the test.
        WriteData("../Data/Objects/Creatures/Bat.lua", "objectType = 'TestCreature'\nname = 'Bat'\nCharacterName = 'Bat'\nmaxHealth = 100\nmaxAirSupply = 1\nidleDangerLevel = 0\naggressiveDangerLevel = 0\n");
        WriteData("../Data/Objects/Area.lua", "objectType = 'TestArea'\nname = 'Area'\n");
        StartPhysics();
        MakeWorld();
        // The classes are registered before any test body runs, because Spawn and the spawn
        // conditions create objects from files that refer to these names.
        RegisterTestClass<TestCreature>("TestCreature");
        RegisterTestClass<TestArea>("TestArea");
        RegisterTestClass<PhysicalObject>("PhysicalObject");
    }

    // An area of 100 x 60 cells made current; its box is returned.
    AABB MakeArea()
    {
        TestArea* area = Spawn<TestArea>(L"../Data/Objects/Area.lua");
        // A fatal assertion cannot be used in a function that returns a value, so failure is
        // reported as an empty box. A caller that depends on the size has to check it, as the
        // live-limit test does.
        if (!area)
            return AABB::Empty();
        area->Resize(100, 60);
        area->UpdateBounds();
        // Only its box matters here: a grid without a cell body (which the resize logs) is
        // left out of the updates.
        area->SetUpdateGroup(2);
        // Dropping the messages of the resize lets a test assert afterwards that the log is empty.
        // It also drops whatever a test logged before calling MakeArea, so such messages must be
        // checked first.
        ClearErrorLog();
        world->SetCurrentArea(area);
        return area->GetWorldBounds();
    }

    // A condition file of the test.
    static void WriteCondition(const std::string& path, const std::string& object, const std::string& type,
                               const std::string& locations)
    {
        // The locations go unquoted into the Lua table, so the caller supplies the quotes:
        // 'OutsideArea_Left' becomes { 'OutsideArea_Left' }, and an empty string gives an empty
        // list. Object and type are quoted here. No faction is written.
        WriteData(path, "spawnObjectFilename = '" + object + "'\nspawnObjectType = '" + type +
                            "'\nsizeRequirements = { 2, 1 }\nminCount = 1\nmaxCount = 1\nvalidSpawnLocations = { " +
                            locations + " }\n");
    }

    // Counts from the world's own list, independently of the spawner, so that it can be held
    // against GetLiveCount. Null entries and creatures already marked destroyed are left out.
    int LiveCreatures() const
    {
        int count = 0;
        for (WorldCreature* creature : world->GetCreatures())
            if (creature && !creature->IsDestroyed())
                ++count;
        return count;
    }

    // Held without a trailing slash; SetUp adds one before each file name.
    std::string m_repoRoot;
};
} // namespace

TEST_F(ObjectSpawnerTest, TheGamesSpawnerFileIsReadAsWritten)
{
    ObjectSpawner* spawner = ENGINE_NEW ObjectSpawner(SpawnerFile);
    ASSERT_NE(nullptr, spawner);
    EXPECT_EQ(5.0f, spawner->GetMinInitialWaitTime());
    EXPECT_EQ(10.0f, spawner->GetMaxInitialWaitTime());
    EXPECT_EQ(15.0f, spawner->GetMinRespawnWaitTime());
    EXPECT_EQ(30.0f, spawner->GetMaxRespawnWaitTime());
    EXPECT_EQ(2.0f, spawner->GetFailedSpawnRetryTime());
    EXPECT_EQ(3, spawner->GetMaxSpawnCount());
    // Fatal, because the lines below index both entries. Each entry pairs a condition with its
    // weight. With weights 3 and 1 the sum is 4, so a pick value up to 0.75 takes the sides and
    // anything above it takes the top.
    ASSERT_EQ(2u, spawner->GetConditions().size());
    EXPECT_EQ(3.0f, spawner->GetConditions()[0].second);
    EXPECT_EQ(1.0f, spawner->GetConditions()[1].second);

    const ObjectSpawnCondition* sides = spawner->GetConditions()[0].first;
    EXPECT_EQ(SidesFile, sides->GetFileName());
    EXPECT_EQ(L"../Data/Objects/Creatures/Bat.lua", sides->GetSpawnObjectFilename());
    EXPECT_EQ(ObjectSpawnType_Creature, sides->GetSpawnObjectType());
    EXPECT_EQ(FactionType::Aggressive, sides->GetSpawnFaction());
    EXPECT_EQ(2.0f, sides->GetSizeRequirements().x);
    EXPECT_EQ(1.0f, sides->GetSizeRequirements().y);
    EXPECT_EQ(1, sides->GetMinCount());
    EXPECT_EQ(2, sides->GetMaxCount());
    ASSERT_EQ(2u, sides->GetValidSpawnLocations().size());
    EXPECT_EQ(OutsideArea_Left, sides->GetValidSpawnLocations()[0]);
    EXPECT_EQ(OutsideArea_Right, sides->GetValidSpawnLocations()[1]);

    const ObjectSpawnCondition* above = spawner->GetConditions()[1].first;
    EXPECT_EQ(AboveFile, above->GetFileName());
    EXPECT_EQ(FactionType::NumFactions, above->GetSpawnFaction()) << "no faction: the creature keeps its own";
    ASSERT_EQ(1u, above->GetValidSpawnLocations().size());
    EXPECT_EQ(OutsideArea_Top, above->GetValidSpawnLocations()[0]);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    spawner->RemoveReference();
}

TEST_F(ObjectSpawnerTest, NamesParseExactlyAndUnknownOnesAreLogged)
{
    // "Invalid" is itself a known name, so it gives the same value as an unknown name but logs
    // nothing. Only the log tells the two apart, which is why it is checked for being empty before
    // the misspelt names are tried.
    EXPECT_EQ(ObjectSpawnLocation_Invalid, ObjectSpawnLocationsFromName("Invalid"));
    EXPECT_EQ(OutsideArea_Top, ObjectSpawnLocationsFromName("OutsideArea_Top"));
    EXPECT_EQ(ObjectSpawnType_Invalid, ObjectSpawnTypesFromName("Invalid"));
    EXPECT_EQ(ObjectSpawnType_AirShip, ObjectSpawnTypesFromName("AirShip"));
    EXPECT_TRUE(ErrorLogMessages().empty());
    // Matching is case-sensitive: only the letter case differs from the valid OutsideArea_Top, and
    // below "Airship" differs from "AirShip" by one capital.
    EXPECT_EQ(ObjectSpawnLocation_Invalid, ObjectSpawnLocationsFromName("outsidearea_top"));
    EXPECT_EQ(ObjectSpawnType_Invalid, ObjectSpawnTypesFromName("Airship"));
    EXPECT_TRUE(ErrorLogHas("ObjectSpawnLocations type not found for: outsidearea_top")) << ReadErrorLog();
    EXPECT_TRUE(ErrorLogHas("ObjectSpawnTypes type not found for: Airship")) << ReadErrorLog();

    // A condition without a usable location is kept, reported, and never spawns.
    WriteCondition("../Data/Objects/Nowhere.lua", "../Data/Objects/Creatures/Bat.lua", "Creature", "");
    ClearErrorLog();
    ObjectSpawnCondition nowhere(L"../Data/Objects/Nowhere.lua");
    EXPECT_TRUE(ErrorLogHas("Found no valid spawn locations for ObjectSpawnCondition '../Data/Objects/Nowhere.lua'"))
        << ReadErrorLog();
    // An area is made current so that the refusal below comes from the empty location list.
    // Without one TrySpawn would fail anyway and the check would prove nothing.
    MakeArea();
    EXPECT_FALSE(nowhere.TrySpawn(world, nullptr));
    EXPECT_EQ(0, LiveCreatures());
}

TEST_F(ObjectSpawnerTest, TheWeightedPickTakesTheFirstEntryThatUsesUpTheTarget)
{
    ObjectSpawner* spawner = ENGINE_NEW ObjectSpawner();
    ASSERT_NE(nullptr, spawner);
    // With no conditions there is nothing to pick, so the result is null and not an error.
    EXPECT_EQ(nullptr, spawner->PickCondition(0.5f));
    WriteCondition("../Data/Objects/A.lua", "a", "Creature", "'OutsideArea_Left'");
    WriteCondition("../Data/Objects/B.lua", "b", "Creature", "'OutsideArea_Left'");
    ObjectSpawnCondition* a = ENGINE_NEW ObjectSpawnCondition(L"../Data/Objects/A.lua");
    ObjectSpawnCondition* b = ENGINE_NEW ObjectSpawnCondition(L"../Data/Objects/B.lua");
    spawner->AddCondition(a, 2.0f);
    spawner->AddCondition(b, 2.0f);
    struct Case
    {
        float r;
        ObjectSpawnCondition* expected;
    };
    // Sum 4: a target of exactly 2 ends on the first entry (2 - 2 = 0).
    const Case cases[] = {{0.0f, a}, {0.5f, a}, {0.5001f, b}, {1.0f, b}};
    // The target is r times the weight sum, and each weight is subtracted in turn until nothing is
    // left. For 0.5001 the target is 2.0004; taking off 2 leaves 0.0004, so the pick moves on to
    // b. For 1 it is 4, and b brings it to exactly 0.
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, spawner->PickCondition(c.r)) << c.r;
    spawner->RemoveReference();

    // With every weight 0 the first entry is always chosen.
    ObjectSpawner* zero = ENGINE_NEW ObjectSpawner();
    ObjectSpawnCondition* first = ENGINE_NEW ObjectSpawnCondition(L"../Data/Objects/A.lua");
    zero->AddCondition(first, 0.0f);
    zero->AddCondition(ENGINE_NEW ObjectSpawnCondition(L"../Data/Objects/B.lua"), 0.0f);
    // The sum is 0, so even r = 1 gives a target of 0, which the first entry uses up at once: 0 -
    // 0 = 0.
    EXPECT_EQ(first, zero->PickCondition(1.0f));
    zero->RemoveReference();
}

TEST_F(ObjectSpawnerTest, PlacesLieJustOutsideTheSidesOrInsideTheTopEdge)
{
    // A margin is half the required size plus 20: 2 / 2 + 20 = 21 across and 1 / 2 + 20 = 20.5 up.
    ObjectSpawnCondition condition(SidesFile);    // needs 2 x 1: margins 21 and 20.5
    const AABB box(Vector3(0.0f, 0.0f, 0.0f), Vector3(100.0f, 60.0f, 0.0f));
    const AABB flat(Vector3(0.0f, 0.0f, 0.0f), Vector3(100.0f, 30.0f, 0.0f));
    struct Case
    {
        ObjectSpawnLocations location;
        const AABB* bounds;
        float r;
        float x;
        float y;
    };
    // On the sides x is fixed 21 beyond the box and r runs y from 20.5 to 60 - 20.5 = 39.5, so 0.5
    // gives 30. At the top y is fixed at 39.5 and r runs x from 21 to 79. In the flat box the
    // upper end is 30 - 20.5 = 9.5, below the lower end of 20.5, and r = 1 still returns it.
    const Case cases[] = {
        {OutsideArea_Left, &box, 0.0f, -21.0f, 20.5f},
        {OutsideArea_Left, &box, 1.0f, -21.0f, 39.5f},
        {OutsideArea_Right, &box, 0.5f, 121.0f, 30.0f},
        {OutsideArea_Top, &box, 0.0f, 21.0f, 39.5f},
        {OutsideArea_Top, &box, 1.0f, 79.0f, 39.5f},
        // An edge shorter than the margins: hi lies below lo and the formula stands.
        {OutsideArea_Left, &flat, 1.0f, -21.0f, 9.5f},
    };
    for (const Case& c : cases)
    {
        Vector3 place;
        ASSERT_TRUE(condition.ComputeEdgePosition(c.location, *c.bounds, c.r, place));
        EXPECT_FLOAT_EQ(c.x, place.x);
        EXPECT_FLOAT_EQ(c.y, place.y);
        EXPECT_EQ(0.0f, place.z);
    }
    Vector3 place;
    // An empty box has no edges to measure from, so the call reports failure and the caller must
    // not use the place.
    EXPECT_FALSE(condition.ComputeEdgePosition(OutsideArea_Left, AABB::Empty(), 0.5f, place));
    // Without a current area nothing is placed.
    EXPECT_FALSE(condition.TrySpawn(world, nullptr));
    EXPECT_EQ(0, LiveCreatures());
}

TEST_F(ObjectSpawnerTest, TheSpawnerKeepsAtMostMaxSpawnCountAliveAndRefillsFreedSlots)
{
    const AABB bounds = MakeArea();
    // Stops here if MakeArea could not create the area and returned its empty box.
    ASSERT_TRUE(bounds.max.x > bounds.min.x);
    // Waits, picks and places are random; a fixed seed makes every run take the same course.
    RandomSeed(20261212);
    ObjectSpawner* spawner = ENGINE_NEW ObjectSpawner(SpawnerFile);
    ASSERT_NE(nullptr, spawner);
    // Activation has to come before the test gives up its own reference, or the spawner would be
    // deleted while still in use here.
    spawner->Activate(world);
    spawner->RemoveReference();    // the world's reference keeps it
    EXPECT_GE(spawner->GetTimer(), 5.0f);
    EXPECT_LE(spawner->GetTimer(), 10.0f);

    // Ten minutes of play in one-second frames.
    int peak = 0;
    for (int second = 0; second < 600; ++second)
    {
        world->Update(1.0f);
        // Every creature in this world comes from this one spawner, so its own count and the
        // world's must agree after each frame.
        EXPECT_EQ(LiveCreatures(), spawner->GetLiveCount());
        peak = std::max(peak, spawner->GetLiveCount());
        // The limit is checked in every frame and not just at the end. A side condition may ask
        // for two creatures at once, so with two alive an attempt could overshoot 3 if the limit
        // were applied only before it.
        ASSERT_LE(spawner->GetLiveCount(), 3);
    }
    EXPECT_EQ(3, peak);
    // Half the required height of 1 plus the fixed 20, the same vertical margin as in the
    // placement test.
    const float my = 0.5f + 20.0f;
    for (WorldCreature* creature : world->GetCreatures())
    {
        const Vector3 p = creature->GetPosition();
        const bool left = p.x == bounds.min.x - 21.0f;
        const bool right = p.x == bounds.max.x + 21.0f;
        const bool top = std::fabs(p.y - (bounds.max.y - my)) < 1e-3f;
        EXPECT_TRUE(left || right || top) << p.x << ", " << p.y;
        // Only the side condition sets a faction, so only creatures at the sides are checked for
        // it. A creature from the top lies between the side edges, so its x cannot match either
        // side.
        if (left || right)
        {
            EXPECT_EQ(FactionType::Aggressive, creature->GetFaction().GetFactionId());
        }
        EXPECT_EQ(spawner, creature->GetObjectSpawner());
    }

    // A creature's end frees its slot; the next attempt fills it.
    world->DestroyObject(world->GetCreatures().front());
    // A frame of zero length carries out the removal without using up any waiting time, so the
    // count is seen at 2 before a refill can happen.
    world->Update(0.0f);
    EXPECT_EQ(2, spawner->GetLiveCount());
    // Sixty seconds is enough: the longest respawn wait is 30 and a full spawner tries again every
    // 2. The loop ends as soon as the slot is filled.
    for (int second = 0; second < 60 && spawner->GetLiveCount() < 3; ++second)
        world->Update(1.0f);
    EXPECT_EQ(3, spawner->GetLiveCount());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

}

TEST_F(ObjectSpawnerTest, AFullOrEmptySpawnerRetriesAfterTheRetryTime)
{
    MakeArea();
    // Equal minimum and maximum waits take chance out of the timer. The respawn wait of 9 is far
    // from the retry time of 2.5, so the timer shows which of the two was applied. A limit of 0
    // makes the spawner full from the start.
    WriteData("../Data/Objects/Full.lua",
              "minInitialWaitTime = 0 maxInitialWaitTime = 0 minRespawnWaitTime = 9 maxRespawnWaitTime = 9\n"
              "failedSpawnRetryTime = 2.5 maxSpawnCount = 0\n"
              "spawnConditions = { { filename = '../Data/Objects/Spawners/Conditions/BatFromAbove.lua', weight = 1 } }\n");
    ObjectSpawner* spawner = ENGINE_NEW ObjectSpawner(L"../Data/Objects/Full.lua");
    spawner->Activate(world);
    spawner->RemoveReference();
    // The retry time is added to the overrun timer instead of replacing it, so the half second
    // that ran past zero is not lost: -0.5 + 2.5 = 2.
    world->Update(0.5f);    // 0 - 0.5 + 2.5
    EXPECT_FLOAT_EQ(2.0f, spawner->GetTimer());
    // The timer lands on exactly 0 here, and that already counts as due.
    world->Update(2.0f);    // 0 + 2.5
    EXPECT_FLOAT_EQ(2.5f, spawner->GetTimer());
    EXPECT_EQ(0, LiveCreatures());
    // Being full is a normal state and must not be logged as an error.
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(ObjectSpawnerTest, AFailedCreationIsAFailedAttemptLoggedOnce)
{
    MakeArea();
    WriteCondition("../Data/Objects/Ghost.lua", "../Data/Objects/Missing.lua", "Creature", "'OutsideArea_Right'");
    ObjectSpawnCondition ghost(L"../Data/Objects/Ghost.lua");
    ClearErrorLog();
    // An unchanged next id shows that neither failed attempt used up an object id.
    const GameObjectId nextId = world->GetNextId();
    EXPECT_FALSE(ghost.TrySpawn(world, nullptr));
    EXPECT_FALSE(ghost.TrySpawn(world, nullptr));
    EXPECT_EQ(nextId, world->GetNextId());
    // Two attempts but one message: a condition that keeps failing does not fill the log at each
    // retry.
    EXPECT_EQ(1, ErrorLogCount("Object spawner could not create '../Data/Objects/Missing.lua' (condition "
                               "'../Data/Objects/Ghost.lua')"))
        << ReadErrorLog();

    // A spawner of that condition waits the retry time, not the respawn time.
    WriteData("../Data/Objects/GhostSpawner.lua",
              "minInitialWaitTime = 0 maxInitialWaitTime = 0 minRespawnWaitTime = 9 maxRespawnWaitTime = 9\n"
              "failedSpawnRetryTime = 1.5 maxSpawnCount = 4\n"
              "spawnConditions = { { filename = '../Data/Objects/Ghost.lua', weight = 1 } }\n");
    ObjectSpawner* spawner = ENGINE_NEW ObjectSpawner(L"../Data/Objects/GhostSpawner.lua");
    spawner->Activate(world);
    spawner->RemoveReference();
    // The initial wait is 0, so a frame of zero length is enough to trigger the attempt. It fails,
    // and 0 + 1.5 is left on the timer; a counted spawn would have left 9.
    world->Update(0.0f);
    EXPECT_FLOAT_EQ(1.5f, spawner->GetTimer());
}

TEST_F(ObjectSpawnerTest, AShipFileThatMakesNoAirshipLeavesNoBodyBehind)
{
    // The airship file builds a plain body here. The attempt fails, and the body made and
    // placed for it must be gone from the physics world before the object is deleted:
    // the box below would touch it at the next step.
    WriteData("../Data/Objects/Airship.lua",
              "objectType = 'PhysicalObject'\nname = 'NotAShip'\n"
              "physics = { objectType = 'b2_dynamicBody', fixtures = { { shapeType = 'box', halfExtentX = 2, "
              "halfExtentY = 2, density = 1 } } }\n");
    WriteData("../Data/Objects/Box.lua",
              "objectType = 'PhysicalObject'\nname = 'Box'\n"
              "physics = { objectType = 'b2_staticBody', fixtures = { { shapeType = 'box', halfExtentX = 3, "
              "halfExtentY = 3 } } }\n");
    // "Invalid" places the ship at the origin, where the box is.
    WriteCondition("../Data/Objects/Ship.lua", "../Data/Ships/Raider.lua", "AirShip", "'Invalid'");
    // The static box reaches 3 from the origin and the failed ship's body would reach 2, so the
    // two would overlap fully if that body stayed in the physics world.
    ASSERT_NE(nullptr, Spawn<PhysicalObject>(L"../Data/Objects/Box.lua"));
    ObjectSpawnCondition ship(L"../Data/Objects/Ship.lua");
    ClearErrorLog();
    EXPECT_FALSE(ship.TrySpawn(world, nullptr));
    EXPECT_FALSE(ship.TrySpawn(world, nullptr));
    // The box is the only object left, so neither attempt added its failed object to the world.
    EXPECT_EQ(1u, world->GetObjects().size());
    // Stepping the physics is what would bring a leftover body into contact with the box, after
    // its object has been deleted.
    for (int i = 0; i < 5; ++i)
        Box2DManager::GetInstance()->Update(1.0f / 60.0f);
    // The location message appears for each attempt, while the one about the airship file appears
    // once for the condition, hence 2 here and 1 below.
    EXPECT_EQ(2, ErrorLogCount("Unknown creature spawn location 'Invalid'")) << ReadErrorLog();
    EXPECT_EQ(1, ErrorLogCount("Object spawner: '../Data/Objects/Airship.lua' does not make an airship (condition "
                               "'../Data/Objects/Ship.lua')"))
        << ReadErrorLog();
}
