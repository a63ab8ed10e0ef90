// The enemy spawner: which entries a spawn list keeps, their weights over the storm's
// intensity, the gates of a spawn attempt, where things are placed (ground, air, bottom of
// the area, off screen, overlap tries) with the rays and box queries that costs, and the
// making of a creature, including one the world refuses.

#include "SpawnWorldFixture.h"

#include "Box2D/Box2DManager.h"
#include "Game/AI/GameDirector/EnemySpawner.h"
#include "Game/AI/GameDirector/OverlapCheckQueryCallback.h"
#include "Game/GameObject/Creatures/Creature.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{
class EnemySpawnerTest : public SpawnWorldTest
{
protected:
    // One creature entry of the test's creature file with the extra keys.
    std::string Entry(const std::string& keys) const
    {
        return "{ spawnFile = '" + CreatureFile() + "', spawnType = SpawnType.Creature, " + keys + " }";
    }

    // Up to tries attempts; the first object made, or null.
    GameObject* SpawnWithin(EnemySpawner& spawner, int tries)
    {
        const SpawnListEntry* entry = spawner.GetSelector().GetSelections().front().value;
        for (int i = 0; i < tries; ++i)
            if (GameObject* made = spawner.Spawn(*entry, gameWorld))
                return made;
        return nullptr;
    }

    const SpawnListEntry& First(const EnemySpawner& spawner) const
    {
        return *spawner.GetSelector().GetSelections().front().value;
    }
};
} // namespace

TEST_F(EnemySpawnerTest, LoadKeepsTheEntriesForTheDangerAndTheNarrativeSection)
{
    const std::string list =
        "{ { spawnFile = 'A', spawnType = 3, minDangerPercent = 0.3 },"
        "  { spawnFile = 'B', spawnType = 3, narrativeTimeLineEnd = 'Nowhere' },"
        "  { spawnFile = 'C', spawnType = 3, narrativeTimeLineStart = 'Late' },"
        "  { spawnFile = 'D', spawnType = 3, maxDangerPercent = 0.2 },"
        "  'not a table',"
        "  { spawnFile = 'E', spawnType = 3, narrativeTimeLineStart = 'Middle', narrativeTimeLineEnd = 'Middle' },"
        "  { spawnFile = 'F', spawnType = 3 } }";
    EnemySpawner spawner;
    LoadList(spawner, list, 0.25f);
    EXPECT_EQ((std::vector<std::wstring>{L"E", L"F"}), Files(spawner));
    EXPECT_EQ(1, ErrorLogCount("Error getting scenario desc")) << ReadErrorLog();

    // At exactly the least danger the entry is kept; a reload replaces the list.
    LoadList(spawner, list, 0.3f);
    EXPECT_EQ((std::vector<std::wstring>{L"A", L"E", L"F"}), Files(spawner));

    // Without the default sections on the timeline, entries that name none are never used.
    QuestManager::Destroy();
    QuestManager::Create();
    WriteText("Short.lua", "NarrativeTimeline = { { name = 'Middle' } }\n");
    QuestManager::GetInstance()->LoadNarrativeTimeline(WidePath("Short.lua").c_str());
    QuestManager::GetInstance()->StartNarrativeSection(L"Middle");
    LoadList(spawner, list, 0.3f);
    EXPECT_EQ((std::vector<std::wstring>{L"E"}), Files(spawner));
}

TEST_F(EnemySpawnerTest, EntryKeysAreReadWithTheirDefaults)
{
    EnemySpawner spawner;
    LoadList(spawner, "{ { spawnFile = 'X', spawnType = SpawnType.Projectile, minPlaceSize = { 1, 2, 0 }, "
                      "    faction = 'Cultist', direction = { 0, -2, 0 },"
                      "    directionVariance = 90, obstructionTestDir = { 3, 4 }, obstructionTestDist = 5,"
                      "    placementZone = { lowerBound = { 1, 2, 0 }, upperBound = { 3, 4, 0 } },"
                      "    allowInAir = true, allowInCave = 1 } }");
    ASSERT_EQ(1, spawner.GetNumEntries());
    const SpawnListEntry& e = First(spawner);
    EXPECT_EQ(SpawnType::Projectile, e.spawnType);
    EXPECT_EQ(FactionType::Cultist, e.faction);
    EXPECT_FLOAT_EQ(-1.0f, e.direction.y);
    EXPECT_FLOAT_EQ(3.1415927f / 2.0f, e.directionVariance);
    EXPECT_FLOAT_EQ(0.6f, e.obstructionTestDir.x);
    EXPECT_FLOAT_EQ(0.8f, e.obstructionTestDir.y);
    EXPECT_EQ(1.0f, e.placementZone.min.x);
    EXPECT_EQ(4.0f, e.placementZone.max.y);
    EXPECT_TRUE(e.allowInAir);
    EXPECT_FALSE(e.allowInCave) << "booleans are Lua booleans only";
    EXPECT_EQ(200.0f, e.maxTravelRange);
    EXPECT_EQ(1.0f, e.maxMeteorStormIntensity);
    EXPECT_EQ(L"Begin", e.narrativeTimeLineStart);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    // The required keys are reported when missing; the entry keeps their defaults.
    LoadList(spawner, "{ { } }");
    ASSERT_EQ(1, spawner.GetNumEntries());
    EXPECT_EQ(SpawnType::Invalid, First(spawner).spawnType);
    EXPECT_EQ(FactionType::Invalid, First(spawner).faction);
    EXPECT_EQ(0.0f, First(spawner).obstructionTestDir.x);
    EXPECT_EQ(1.0f, First(spawner).obstructionTestDir.y);
    EXPECT_FALSE(ErrorLogMessages().empty());

    EXPECT_STREQ("MaxSpawnTypes", SpawnTypeToName(5));
    EXPECT_EQ(nullptr, SpawnTypeToName(6));
    EXPECT_TRUE(ErrorLogHas("Invalid mode: 6")) << ReadErrorLog();
}

TEST_F(EnemySpawnerTest, WeightsFollowTheIntensityBeyondTheirRange)
{
    struct Case
    {
        const char* keys;
        float weight0;
        float weight1;
    };
    const Case cases[] = {
        {"", 1.0f, 1.0f},
        {"weight = 2", 2.0f, 2.0f},
        {"minWeight = 0, maxWeight = 1", 0.0f, 1.0f},
        // The slope is the weight range per unit of intensity, not divided by end - start.
        {"minWeight = 0, maxWeight = 1, startIntensity = 0.3", -0.3f, 1.0f},
        {"minWeight = 1, maxWeight = 3, startIntensity = 0.5, endIntensity = 0.5", 0.0f, 4.0f},
        {"weight = 5, maxWeight = 1, endIntensity = 0", 5.0f, -3.0f},
    };
    for (const Case& c : cases)
    {
        EnemySpawner spawner;
        LoadList(spawner, "{ { spawnFile = 'W', spawnType = 3, " + std::string(c.keys) + " } }");
        ASSERT_EQ(1, spawner.GetNumEntries()) << c.keys;
        EXPECT_FLOAT_EQ(c.weight0, First(spawner).weightAtIntensity0) << c.keys;
        EXPECT_FLOAT_EQ(c.weight1, First(spawner).weightAtIntensity1) << c.keys;
        // The selector starts at the weight at intensity 0 and follows SetIntensity unclamped.
        EXPECT_FLOAT_EQ(c.weight0, spawner.GetSelector().GetSelections().front().weight) << c.keys;
        spawner.SetIntensity(1.5f);
        EXPECT_FLOAT_EQ(c.weight0 + 1.5f * (c.weight1 - c.weight0), spawner.GetSelector().GetSelections().front().weight)
            << c.keys;
    }
}

TEST_F(EnemySpawnerTest, WeightsAllAtZeroOrBelowDrawNothing)
{
    // A selector draws its last entry when no weight is above 0; the spawner must not
    // spawn that entry.
    EnemySpawner spawner;
    LoadList(spawner, "{ " + Entry("weight = 0, allowInAir = true, allowInExterior = true, "
                                   "placementZone = { lowerBound = { 20, 30, 0 }, upperBound = { 30, 40, 0 } }") +
                          ", " +
                          Entry("minWeight = -1, maxWeight = 1, allowInAir = true, allowInExterior = true, "
                                "placementZone = { lowerBound = { 20, 30, 0 }, upperBound = { 30, 40, 0 } }") +
                          " }");
    ASSERT_EQ(2, spawner.GetNumEntries());
    for (int i = 0; i < 20; ++i)
        EXPECT_FALSE(spawner.TrySpawn(true, gameWorld, true, true, 0.0f));
    EXPECT_EQ(nullptr, spawner.SelectEntry());
    EXPECT_TRUE(Creatures().empty());

    // Once a weight is above 0 that entry is drawn, and only that one.
    spawner.SetIntensity(1.0f);
    ASSERT_NE(nullptr, spawner.SelectEntry());
    EXPECT_EQ(-1.0f, spawner.SelectEntry()->weightAtIntensity0);
    EXPECT_TRUE(spawner.TrySpawn(true, gameWorld, true, true, 0.0f)) << ReadErrorLog();
    EXPECT_EQ(1u, Creatures().size());

    // An empty list draws nothing, without a report.
    EnemySpawner empty;
    ClearErrorLog();
    EXPECT_FALSE(empty.TrySpawn(true, gameWorld, true, true, 0.0f));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(EnemySpawnerTest, TrySpawnGatesByKindStormAndAnEmptyFile)
{
    const std::string air = ", allowInAir = true, allowInExterior = true, "
                            "placementZone = { lowerBound = { 20, 30, 0 }, upperBound = { 30, 40, 0 } }";
    struct Case
    {
        std::string entry;
        bool creatures, ships, objects;
        float storm;
        bool answer;
        size_t made;
    };
    const Case cases[] = {
        // A weighted "nothing" counts as a spawn, but only when some kind is allowed.
        {"{ spawnFile = '', spawnType = 3 }", true, false, false, 0.0f, true, 0},
        {"{ spawnFile = '', spawnType = 3 }", false, false, false, 0.0f, false, 0},
        {Entry("maxMeteorStormIntensity = 0.5" + air), true, true, true, 0.6f, false, 0},
        {Entry("maxMeteorStormIntensity = 0.5" + air), true, true, true, 0.5f, true, 1},
        {Entry(air.substr(2)), false, true, true, 0.0f, false, 0},
        {"{ spawnFile = 'Ship.lua', spawnType = SpawnType.Ship" + air + " }", true, false, true, 0.0f, false, 0},
        {"{ spawnFile = '" + CreatureFile() + "', spawnType = SpawnType.PhysicalObject" + air + " }", true, true,
         false, 0.0f, false, 0},
        {Entry(air.substr(2)), true, false, false, 0.0f, true, 1},
    };
    for (const Case& c : cases)
    {
        for (GameObject* creature : Creatures())
            gameWorld->DestroyObject(creature);
        gameWorld->ProcessPendingDestruction();
        EnemySpawner spawner;
        LoadList(spawner, "{ " + c.entry + " }");
        ASSERT_EQ(1, spawner.GetNumEntries()) << c.entry;
        EXPECT_EQ(c.answer, spawner.TrySpawn(c.creatures, gameWorld, c.ships, c.objects, c.storm)) << c.entry;
        EXPECT_EQ(c.made, Creatures().size()) << c.entry;
    }
}

TEST_F(EnemySpawnerTest, AGroundEntryStandsOnTheGroundWithItsFactionAndTheDirectorsFlag)
{
    EnemySpawner spawner;
    LoadList(spawner, "{ " + Entry("faction = 'Cultist', minPlaceSize = { 2, 2, 0 }, allowOnGround = true, "
                                   "allowInExterior = true, placementZone = { lowerBound = { 50, 12, 0 }, "
                                   "upperBound = { 51, 14, 0 } }") +
                          " }");
    const uint64_t rays = manager->GetRayCastCount();
    const uint64_t queries = manager->GetQueryCount();
    GameObject* made = spawner.Spawn(First(spawner), gameWorld);
    ASSERT_NE(nullptr, made) << ReadErrorLog();
    EXPECT_EQ(1u, manager->GetRayCastCount() - rays);
    EXPECT_EQ(1u, manager->GetQueryCount() - queries);
    // One above the hit, plus the half height.
    EXPECT_FLOAT_EQ(GroundTop + 1.0f + 1.0f, made->GetPosition().y);
    EXPECT_GE(made->GetPosition().x, 50.0f);
    EXPECT_LE(made->GetPosition().x, 51.0f);
    Creature* creature = dynamic_cast<Creature*>(made);
    ASSERT_NE(nullptr, creature);
    EXPECT_TRUE(creature->IsDirectorSpawned());
    EXPECT_EQ(FactionType::Cultist, creature->GetFaction().GetFactionId());
    for (int32_t f = 0; f < FactionCount; ++f)
        EXPECT_EQ(0, creature->GetFaction().GetOwnRelation(f)) << f;
    EXPECT_TRUE(gameWorld->IsObjectAlive(made->GetId(), made));

    // The clearance ray is the second and last ray; a hit above fails the spawn.
    LoadList(spawner, "{ " + Entry("minPlaceSize = { 2, 2, 0 }, allowOnGround = true, allowInExterior = true, "
                                   "obstructionTestDist = 10, placementZone = { lowerBound = { 50, 12, 0 }, "
                                   "upperBound = { 51, 14, 0 } }") +
                          " }");
    Fill(45, 15, 56, 15);
    const uint64_t before = manager->GetRayCastCount();
    EXPECT_EQ(nullptr, spawner.Spawn(First(spawner), gameWorld));
    EXPECT_EQ(2u, manager->GetRayCastCount() - before);
    EXPECT_EQ(1u, Creatures().size());
}

TEST_F(EnemySpawnerTest, GroundThatIsNotTheAreasOrIsBuiltOrBurningCarriesNothing)
{
    const std::string ground = "{ " + Entry("minPlaceSize = { 2, 2, 0 }, allowOnGround = true, allowInExterior = true, "
                                            "placementZone = { lowerBound = { 50, 18, 0 }, upperBound = { 51, 19, 0 } }") +
                               " }";
    EnemySpawner spawner;
    LoadList(spawner, ground);

    // An airship's deck between the point and the ground: the ray stops on the hull.
    Airship* ship = MakeShip({"mmmmmmmmmmmm"}, Vector3(45.0f, 14.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    EXPECT_EQ(nullptr, SpawnWithin(spawner, 10));
    gameWorld->DestroyObject(ship);
    gameWorld->ProcessPendingDestruction();
    manager->Update(1.0f / 60.0f);
    EXPECT_NE(nullptr, SpawnWithin(spawner, 1)) << "the ground itself carries it";

    // Ground the player built, and burning firestone under the surface.
    for (int x = 48; x <= 53; ++x)
    {
        BlockInstance cell = area->GetBlockInstance(IntVector2(x, 6));
        cell.SetPlayerBuilt(true);
        area->SetBlockInstance(IntVector2(x, 6), cell);
    }
    EXPECT_EQ(nullptr, SpawnWithin(spawner, 10));
    for (int x = 48; x <= 53; ++x)
    {
        area->SetBlockInstance(IntVector2(x, 6), area->GetBlockInstance(IntVector2(x, 7)));
        area->SetBlockType(IntVector2(x, 5), 19, 0, false, false, false);
    }
    EXPECT_EQ(nullptr, SpawnWithin(spawner, 10));
}

TEST_F(EnemySpawnerTest, FiveOverlappingTriesFailEvenWhenTheSixthWouldBeFree)
{
    // A point in the air whose box (6 x 1) reaches a wall two cells to its right; the wall
    // rises five or four cells from the point's row.
    const std::string entry = "{ " + Entry("minPlaceSize = { 6, 1, 0 }, allowInAir = true, allowInExterior = true, "
                                           "placementZone = { lowerBound = { 30.4, 20.5, 0 }, "
                                           "upperBound = { 30.6, 20.51, 0 } }") +
                              " }";
    struct Case
    {
        int wallTop;
        bool spawns;
        float y;
        uint64_t queries;
    };
    const Case cases[] = {{24, false, 0.0f, 5}, {23, true, 24.5f, 5}, {19, true, 20.5f, 1}};
    for (const Case& c : cases)
    {
        for (int y = 20; y <= 24; ++y)
            area->SetBlockType(IntVector2(32, y), y <= c.wallTop ? 68 : 1, 0, false, false, false);
        // The grid's body takes the new cells at the physics step, as in play.
        manager->Update(1.0f / 60.0f);
        EnemySpawner spawner;
        LoadList(spawner, entry);
        const uint64_t queries = manager->GetQueryCount();
        GameObject* made = spawner.Spawn(First(spawner), gameWorld);
        EXPECT_EQ(c.spawns, made != nullptr) << c.wallTop;
        EXPECT_EQ(c.queries, manager->GetQueryCount() - queries) << c.wallTop;
        if (made)
        {
            EXPECT_NEAR(c.y, made->GetPosition().y, 0.11f) << c.wallTop;
            gameWorld->DestroyObject(made);
            gameWorld->ProcessPendingDestruction();
        }
    }
}

TEST_F(EnemySpawnerTest, OverlapCountsObjectsAndOnlyTheSolidCellsOfGrids)
{
    manager->Update(1.0f / 60.0f);
    AABB box;
    // Open sky of the area: its body is reported, but no cell is solid there.
    box.min = Vector3(60.0f, 40.0f, 0.0f);
    box.max = Vector3(62.0f, 42.0f, 0.0f);
    OverlapCheckQueryCallback sky(box);
    manager->QueryAABB(Vector2(box.min.x, box.min.y), Vector2(box.max.x, box.max.y), &sky);
    EXPECT_FALSE(sky.IsOverlapping());
    // Into the ground.
    box.min.y = 5.5f;
    OverlapCheckQueryCallback ground(box);
    manager->QueryAABB(Vector2(box.min.x, box.min.y), Vector2(box.max.x, box.max.y), &ground);
    EXPECT_TRUE(ground.IsOverlapping());
    // A solid cell the box reaches into part-way on its top and right counts; one it only
    // touches at a corner does not.
    Fill(70, 40, 70, 40);
    manager->Update(1.0f / 60.0f);
    struct Case
    {
        AABB box;
        bool overlaps;
    };
    const Case cases[] = {
        {AABB(Vector3(68.2f, 39.5f, 0.0f), Vector3(70.3f, 40.4f, 0.0f)), true},
        {AABB(Vector3(70.7f, 40.7f, 0.0f), Vector3(72.0f, 42.0f, 0.0f)), true},
        {AABB(Vector3(68.0f, 39.0f, 0.0f), Vector3(70.0f, 40.0f, 0.0f)), false},
        {AABB(Vector3(71.0f, 41.0f, 0.0f), Vector3(72.0f, 42.0f, 0.0f)), false},
    };
    for (const Case& c : cases)
    {
        OverlapCheckQueryCallback query(c.box);
        manager->QueryAABB(Vector2(c.box.min.x, c.box.min.y), Vector2(c.box.max.x, c.box.max.y), &query);
        EXPECT_EQ(c.overlaps, query.IsOverlapping()) << c.box.min.x << ", " << c.box.min.y;
    }

    // Any other object counts: the player.
    const AABB feet = player->GetAABB();
    OverlapCheckQueryCallback person(feet);
    manager->QueryAABB(Vector2(feet.min.x, feet.min.y + 0.5f), Vector2(feet.max.x, feet.max.y), &person);
    EXPECT_TRUE(person.IsOverlapping());
}

TEST_F(EnemySpawnerTest, PlacesOffScreenAtTheBottomAndNowhereWhenNothingIsAllowed)
{
    // A zone with equal lower and upper x is not valid: the point is drawn off screen.
    EnemySpawner offScreen;
    LoadList(offScreen, "{ " + Entry("minPlaceSize = { 1, 1, 0 }, allowInAir = true, allowInExterior = true, "
                                     "placementZone = { lowerBound = { 30, 20, 0 }, upperBound = { 30, 25, 0 } }") +
                            " }");
    AABB view;
    ASSERT_TRUE(GameView::GetViewRect(view));
    for (int i = 0; i < 5; ++i)
    {
        GameObject* made = SpawnWithin(offScreen, 50);
        ASSERT_NE(nullptr, made);
        const Vector3 p = made->GetPosition();
        // Outside the view widened by the half size, inside it widened by 50 more.
        const bool insideInner = p.x > view.min.x - 0.5f && p.x < view.max.x + 0.5f && p.y > view.min.y - 0.5f &&
                                 p.y < view.max.y + 0.5f;
        EXPECT_FALSE(insideInner) << p.x << ", " << p.y;
        EXPECT_GE(p.x, view.min.x - 50.5f - 1e-3f);
        EXPECT_LE(p.x, view.max.x + 50.5f + 1e-3f);
        EXPECT_GE(p.y, view.min.y - 50.5f - 1e-3f);
        EXPECT_LE(p.y, view.max.y + 50.5f + 1e-3f);
    }

    // The bottom of the area, under the view widened by the half width and the margin; no
    // ray and no box query.
    EnemySpawner bottom;
    LoadList(bottom, "{ " + Entry("minPlaceSize = { 4, 2, 0 }, alwaysSpawnFromAreaBottom = true") + " }");
    const uint64_t rays = manager->GetRayCastCount();
    const uint64_t queries = manager->GetQueryCount();
    for (int i = 0; i < 5; ++i)
    {
        GameObject* made = bottom.Spawn(First(bottom), gameWorld);
        ASSERT_NE(nullptr, made);
        EXPECT_EQ(area->GetBoundsWithBorder().min.y, made->GetPosition().y);
        EXPECT_GE(made->GetPosition().x, view.min.x - 52.0f - 1e-3f);
        EXPECT_LE(made->GetPosition().x, view.max.x + 52.0f + 1e-3f);
    }
    EXPECT_EQ(rays, manager->GetRayCastCount());
    EXPECT_EQ(queries, manager->GetQueryCount());

    // Neither on the ground nor in the air: never placed.
    EnemySpawner nowhere;
    LoadList(nowhere, "{ " + Entry("minPlaceSize = { 1, 1, 0 }, allowInExterior = true") + " }");
    EXPECT_EQ(nullptr, SpawnWithin(nowhere, 30));

    // An unknown kind is reported and nothing is made.
    EnemySpawner unknown;
    LoadList(unknown, "{ { spawnFile = 'X', spawnType = 7, allowInAir = true, allowInExterior = true, "
                      "placementZone = { lowerBound = { 20, 30, 0 }, upperBound = { 30, 40, 0 } } } }");
    EXPECT_EQ(nullptr, unknown.Spawn(First(unknown), gameWorld));
    EXPECT_TRUE(ErrorLogHas("Invalid spawn type 7 specified in game director.")) << ReadErrorLog();
}

TEST_F(EnemySpawnerTest, CellTestFollowsTheEntrysPlaces)
{
    EnemySpawner spawner;
    LoadList(spawner, "{ " + Entry("allowInAir = true") + " }");
    const SpawnListEntry& entry = First(spawner);
    SpawnListEntry exterior = entry;
    exterior.allowInExterior = true;
    SpawnListEntry cave = entry;
    cave.allowInCave = true;
    const Vector3 sky(40.5f, 40.5f, 0.0f);
    EXPECT_FALSE(EnemySpawner::PassesCellTest(gameWorld, sky, entry));
    EXPECT_TRUE(EnemySpawner::PassesCellTest(gameWorld, sky, exterior));
    EXPECT_FALSE(EnemySpawner::PassesCellTest(gameWorld, Vector3(40.5f, 3.5f, 0.0f), exterior)) << "solid";
    EXPECT_FALSE(EnemySpawner::PassesCellTest(gameWorld, Vector3(-3.0f, 40.5f, 0.0f), exterior)) << "outside";
    // An island cell (a cave) is not an exterior one.
    BlockInstance cell = area->GetBlockInstance(IntVector2(40, 40));
    cell.SetIsland(true);
    area->SetBlockInstance(IntVector2(40, 40), cell);
    EXPECT_FALSE(EnemySpawner::PassesCellTest(gameWorld, sky, exterior));
    EXPECT_TRUE(EnemySpawner::PassesCellTest(gameWorld, sky, cave));
    cell.SetPlayerBuilt(true);
    area->SetBlockInstance(IntVector2(40, 40), cell);
    EXPECT_FALSE(EnemySpawner::PassesCellTest(gameWorld, sky, cave)) << "player-built";
}

TEST_F(EnemySpawnerTest, AnObjectTheWorldRefusesIsDiscardedAndTheSpawnFails)
{
    EnemySpawner spawner;
    LoadList(spawner, "{ " + Entry("allowInAir = true, allowInExterior = true, "
                                   "placementZone = { lowerBound = { 20, 30, 0 }, upperBound = { 30, 40, 0 } }") +
                          " }");
    // The next id is one the area holds: the world refuses the creature.
    const GameObjectId next = gameWorld->GetNextId();
    journal.events.clear();
    gameWorld->SetNextId(area->GetId());
    EXPECT_EQ(nullptr, spawner.Spawn(First(spawner), gameWorld));
    gameWorld->SetNextId(area->GetId());
    EXPECT_FALSE(spawner.TrySpawn(true, gameWorld, false, false, 0.0f));
    const std::string id = std::to_string(area->GetId());
    EXPECT_EQ(2, journal.Count("uninit " + id)) << "uninitialised, not left live";
    EXPECT_EQ(2, journal.Count("delete " + id));
    EXPECT_TRUE(Creatures().empty());
    EXPECT_EQ(area, gameWorld->FindObjectById(area->GetId()));
    gameWorld->SetNextId(next);
    EXPECT_TRUE(spawner.TrySpawn(true, gameWorld, false, false, 0.0f));
}

