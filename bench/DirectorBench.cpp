// The game director under load: 100 creatures, 10 ships and 20 other objects listed while
// the wild layer's exterior scenario is active.
//   DirectorUpdate: one 60 Hz frame of GameDirector::Update. The goal is 1% of the frame
//     (167 us); "frame_share_percent" gives the share taken.
//   DirectorSpawn: one EnemySpawner::Spawn of a creature on the ground beside the view,
//     with a clearance ray. "ray_casts" and "box_queries" count the physics queries of one
//     spawn: the goal is at most 2 and 5.
//   DirectorRefusedSpawn: a TrySpawn refused because creatures are over their limit. The
//     goal is no physics query at all ("ray_casts" and "box_queries" 0).
//
// Headless, from the repository's bin/:  ../build/bench/DirectorBench

#include "BenchSupport.h"
#include "GameObjectTestSupport.h"
#include "PlainCreature.h"

#include "Box2D/Box2DManager.h"
#include "Core/Math/Random.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/AI/GameDirector/EnemySpawner.h"
#include "Game/AI/GameDirector/GameDirector.h"
#include "Game/AI/GameDirector/GameScenario.h"
#include "Game/GameObject/Creatures/CreatureEffectManager.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/Quest/QuestManager.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>

namespace
{
const float FrameTime = 1.0f / 60.0f;
const double FrameBudgetMicroseconds = 1.0e6 / 60.0;
const int CreatureCount = 100;
const int ShipCount = 10;
const int OtherCount = 20;
const int AreaSide = 160;
const int GroundRows = 40;
const uint32_t SpawnSeed = 20240611;
// Fewer tries than this may all be refused (a try is refused about one time in three).
const uint64_t MinSpawnsChecked = 16;

const char* const HullText =
    "objectType = 'Airship'\nname = 'Hull'\nsimulateFakeMovement = false\nmaxBlocksX = 8\nmaxBlocksY = 4\n"
    "physics = { objectType = 'b2_staticBody', fixtures = { { shapeType = 'raster', cellSize = 1, "
    "halfExtentX = 0, halfExtentY = 0 } } }\n";

class BenchCreature : public PlainCreature
{
public:
    BenchCreature() : PlainCreature(L"Beast") {}
    explicit BenchCreature(ScriptTableAccessor& table) : PlainCreature(table) {}
    GameObject* Clone() const override { return ENGINE_NEW BenchCreature(*this); }
};

struct Stage : BenchSupport::DirectorStage
{
    EnemySpawner spawner;
    SpawnListEntry entry;
    std::string beastFile;

    bool Start()
    {
        if (!OpenWorld())
            return false;
        CreatureEffectManager::Create();
        QuestManager::Create();
        RegisterBlueprint(world->GetFactory().GetObjectTypes(), "BenchCreature",
                          &CreateBlueprint<GameObject, BenchCreature>);
        // The camera looks at the middle of the ground; the view is 32 x 24 units.
        if (!OpenGround(AreaSide, GroundRows))
            return false;
        for (int i = 0; i < CreatureCount; ++i)
            if (!Add(ENGINE_NEW BenchCreature(), ground + Vector3(static_cast<float>(i % 60) - 30.0f, 1.0f + i / 60, 0.0f)))
                return false;
        ScriptSpace hullSpace;
        if (hullSpace.RunString(HullText) != 0)
            return false;
        ScriptTableAccessor hullTable;
        hullTable.InitFromGlobals(hullSpace);
        for (int i = 0; i < ShipCount; ++i)
        {
            Airship* ship = Add(ENGINE_NEW Airship(hullTable), ground + Vector3(10.0f * i - 50.0f, 30.0f, 0.0f));
            if (!ship)
                return false;
            for (int x = 0; x < 8; ++x)
                ship->SetBlockType(IntVector2(x, 0), 28, 0, false, false, false);
        }
        for (int i = 0; i < OtherCount; ++i)
        {
            TestObject* object = Add(ENGINE_NEW TestObject(L"Mine"), ground + Vector3(3.0f * i - 30.0f, 15.0f, 0.0f));
            if (!object)
                return false;
            director->AddDangerousObject(object->GetId(), object, false, world->GetWorldTime());
        }
        // Settled on the world's own area first (it names no direction), then the wild file.
        director->Update(0.0f);
        director->LoadDirectionFile(L"../Data/GameDirection/WildDirection.lua", nullptr);
        director->Update(0.0f);
        if (!director->GetActiveScenario())
            return false;

        // The spawned creature's file, written for the run.
        beastFile = "/tmp/DirectorBenchBeast-" + std::to_string(getpid()) + ".lua";
        {
            std::ofstream out(beastFile);
            out << "objectType = 'BenchCreature'\nname = 'Beast'\nCharacterName = 'Beast'\nmaxHealth = 100\n"
                   "maxAirSupply = 3\nidleDangerLevel = 1\naggressiveDangerLevel = 2\n";
            if (!out)
                return false;
        }
        entry.spawnFile = std::wstring(beastFile.begin(), beastFile.end());
        entry.spawnType = SpawnType::Creature;
        entry.minPlaceSize = Vector3(2.0f, 2.0f, 0.0f);
        entry.allowOnGround = true;
        entry.allowInAir = true;
        entry.allowInExterior = true;
        entry.obstructionTestDist = 1.0f;
        spawner.AddEntry(ENGINE_NEW SpawnListEntry(entry));
        spawner.UpdateProbabilities();
        return true;
    }

    void Stop()
    {
        spawner.ClearSpawnList();
        CloseGround();
        if (QuestManager::Find())
            QuestManager::Destroy();
        if (CreatureEffectManager::Find())
            CreatureEffectManager::Destroy();
        if (!beastFile.empty())
            std::remove(beastFile.c_str());
    }
};

Stage* g_stage = nullptr;

void DirectorUpdate(benchmark::State& state)
{
    const double before = BenchSupport::ThreadSeconds();
    for (auto _ : state)
        g_stage->director->Update(FrameTime);
    const double loop = BenchSupport::ThreadSeconds() - before;
    const double frameMicroseconds = BenchSupport::TimePerItem(state, loop, 1.0, 1.0e-6);
    state.counters["frame_share_percent"] = 100.0 * frameMicroseconds / FrameBudgetMicroseconds;
    state.counters["creatures"] = static_cast<double>(g_stage->director->GetCreatures().size());
    state.counters["ships"] = static_cast<double>(g_stage->director->GetShips().size());
    state.counters["others"] = static_cast<double>(g_stage->director->GetDangerousObjects().size());
    BenchSupport::RequireMeasured(state, !g_stage->director->GetCreatures().empty() &&
                                             !g_stage->director->GetShips().empty() &&
                                             !g_stage->director->GetDangerousObjects().empty(),
                                  "the director lists nothing");
}
BENCHMARK(DirectorUpdate)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);

void DirectorSpawn(benchmark::State& state)
{
    Box2DManager* physics = Box2DManager::GetInstance();
    uint64_t rays = 0, queries = 0, spawns = 0, made = 0;
    // The places tried come from the program's generator: a fixed seed gives every run the
    // same sequence of places, a third of them refused as blocked.
    RandomSeed(SpawnSeed);
    for (auto _ : state)
    {
        const uint64_t raysBefore = physics->GetRayCastCount();
        const uint64_t queriesBefore = physics->GetQueryCount();
        GameObject* object = g_stage->spawner.Spawn(g_stage->entry, g_stage->world);
        rays = std::max<uint64_t>(rays, physics->GetRayCastCount() - raysBefore);
        queries = std::max<uint64_t>(queries, physics->GetQueryCount() - queriesBefore);
        ++spawns;
        state.PauseTiming();
        if (object)
        {
            ++made;
            g_stage->world->DestroyObject(object);
            g_stage->world->ProcessPendingDestruction();
        }
        state.ResumeTiming();
    }
    state.counters["ray_casts"] = static_cast<double>(rays);
    state.counters["box_queries"] = static_cast<double>(queries);
    state.counters["made_percent"] = spawns ? 100.0 * made / spawns : 0.0;
    // Google Benchmark first runs one iteration to size the run, and a single try may be
    // refused like any other: only a run of enough tries must have spawned something.
    BenchSupport::RequireMeasured(state, spawns < MinSpawnsChecked || (made > 0 && rays > 0),
                                  "no creature was spawned, or no ray checked its place");
}
BENCHMARK(DirectorSpawn)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);

void DirectorRefusedSpawn(benchmark::State& state)
{
    Box2DManager* physics = Box2DManager::GetInstance();
    const uint64_t raysBefore = physics->GetRayCastCount();
    const uint64_t queriesBefore = physics->GetQueryCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(g_stage->spawner.TrySpawn(false, g_stage->world, false, false, 0.0f));
    state.counters["ray_casts"] = static_cast<double>(physics->GetRayCastCount() - raysBefore);
    state.counters["box_queries"] = static_cast<double>(physics->GetQueryCount() - queriesBefore);
}
BENCHMARK(DirectorRefusedSpawn)->Apply(BenchSupport::Steady)->Unit(benchmark::kNanosecond);
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, g_stage,
                                  "DirectorBench: the world, the area or the direction file did not load (run from "
                                  "bin/)");
}
