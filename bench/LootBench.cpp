// The loot table's walk: SpawnLoot of a source whose pair is the last of a 100-pair table,
// against a table that holds that pair alone; both make the same pickup (a stack of wood
// thrown from the source), which is taken out of the world again in the same iteration,
// followed by a step of the (otherwise empty) physics world.
// The goal is at most 1.5 times the single pair's time: the walk stays small beside making
// the pickup. Two long tables: the 99 other pairs name other sources (each is passed on
// its name), or they name the same source over later stretches of the story (each looks
// both of its sections up on the timeline first). The counter "lookups" gives the
// narrative-section lookups of one SpawnLoot: two for each pair that reaches the narrative
// test. "WalkWithoutMatch" is the walk of the long table alone, for a name no pair has.
//
// Run from the repository's bin/ folder (the data is read from "../Data/"):
//   cd bin && xvfb-run -a ../build/bench/LootBench

#include "BenchSupport.h"
#include "Box2D/Box2DManager.h"

#include <box2d/box2d.h>
#include "Core/Math/Vector3.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/GameObject.h"
#include "Game/Items/Loot/LootManager.h"
#include "Game/Quest/QuestManager.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace
{
const int TablePairs = 100;
const char* const MatchingPair =
    "{ criteria = { sourceObject = 'Crate' }, spawner = { objectType = 'SingleLootSpawner', itemName = 'Wood',"
    " minCount = 2, maxCount = 5, maxSpeedX = 4, minSpeedY = 8, maxSpeedY = 12 } },\n";

bool WriteText(const std::string& path, const std::string& text)
{
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    return std::fclose(out) == 0 && written;
}

// The table with the 99 other pairs before the matching one; sameSource makes them pairs
// of the crate for "Chapter7" onwards (the story starts in "Default").
std::string LongTable(bool sameSource)
{
    std::string text = "LootSpawnTable = {\n";
    for (int i = 0; i + 1 < TablePairs; ++i)
    {
        const std::string criteria = sameSource ? "sourceObject = 'Crate', startNarrtiveSection = 'Chapter7'"
                                                : "sourceObject = 'Source" + std::to_string(i) + "'";
        text += "{ criteria = { " + criteria + " }, spawner = { objectType = 'SingleLootSpawner', itemName = 'Stone' } },\n";
    }
    return text + MatchingPair + "}\n";
}

struct Stage
{
    BenchSupport::GridWorldStage grid;
    // Made once the memory manager is up.
    LootManager* alone = nullptr;
    LootManager* otherSources = nullptr;
    LootManager* sameSource = nullptr;
    std::string folder;

    bool Start()
    {
        if (!grid.OpenWorld())
            return false;
        ActiveWorld::SetOverride(grid.world);
        if (!grid.world->GetItemFactory())
            return false;
        QuestManager::Create();
        QuestManager::GetInstance()->LoadNarrativeTimeline();
        QuestManager::GetInstance()->StartNarrativeSection(L"Default");
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        const std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("LootBench-" + std::to_string(stamp));
        std::error_code error;
        if (!std::filesystem::create_directory(path, error))
            return false;
        folder = path.string();
        return Load(alone, "Alone.lua", std::string("LootSpawnTable = {\n") + MatchingPair + "}\n") &&
               Load(otherSources, "Others.lua", LongTable(false)) && Load(sameSource, "Same.lua", LongTable(true));
    }

    bool Load(LootManager*& loot, const char* name, const std::string& text)
    {
        loot = ENGINE_NEW LootManager();
        const std::string path = folder + "/" + name;
        if (!loot || !WriteText(path, text))
            return false;
        loot->Load(grid.world->GetItemFactory(), std::wstring(path.begin(), path.end()).c_str());
        std::remove(path.c_str());
        return !loot->GetTable().empty();
    }

    void Stop()
    {
        delete alone;
        delete otherSources;
        delete sameSource;
        alone = otherSources = sameSource = nullptr;
        if (!folder.empty())
        {
            std::error_code error;
            std::filesystem::remove_all(folder, error);
        }
        if (QuestManager::Find())
            QuestManager::Destroy();
        ActiveWorld::SetOverride(nullptr);
        if (grid.world)
            grid.world->Clear();
        grid.Close();
    }
};

Stage* g_stage = nullptr;

// The lookups one SpawnLoot of the name makes: two for every pair up to the first match
// whose source is the name.
double Lookups(const LootManager& loot, const wchar_t* source)
{
    double lookups = 0.0;
    for (const LootManager::Pair& pair : loot.GetTable())
    {
        if (pair.criteria->sourceObject != source)
            continue;
        lookups += 2.0;
        if (pair.criteria->Matches(source))
            break;
    }
    return lookups;
}

void Spawn(benchmark::State& state, LootManager& loot)
{
    GameWorld* world = g_stage->grid.world;
    // The physics world takes a step after each drop, as it does every frame: until a step,
    // its broad phase keeps every body made since the last one among the moved.
    b2World* physics = Box2DManager::GetInstance()->GetWorld();
    const Vector3 source(0.0f, 10.0f, 0.0f);
    size_t made = 0;
    const double start = BenchSupport::ThreadSeconds();
    for (auto _ : state)
    {
        const GameObjectId id = world->GetNextId();
        loot.SpawnLoot(L"Crate", source);
        if (GameObject* pickup = world->GetObjectAs<GameObject>(id, true))
        {
            ++made;
            world->UnregisterObject(pickup);
            GameWorld::DiscardObject(pickup);
        }
        physics->Step(1.0f / 60.0f, 1, 1);
    }
    const double seconds = BenchSupport::ThreadSeconds() - start;
    state.counters["us"] = BenchSupport::TimePerItem(state, seconds, 1.0, 1e-6);
    state.counters["lookups"] = Lookups(loot, L"Crate");
    state.counters["pickups"] = state.iterations() ? static_cast<double>(made) / static_cast<double>(state.iterations()) : 0.0;
    // What the world holds after the run: the pickups are gone again.
    state.counters["objects"] = static_cast<double>(world->GetObjects().size());
    state.counters["bodies"] = static_cast<double>(Box2DManager::GetInstance()->GetWorld()->GetBodyCount());
}

void SpawnAlone(benchmark::State& state)
{
    Spawn(state, *g_stage->alone);
}
BENCHMARK(SpawnAlone)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);

void SpawnLastOf100OtherSources(benchmark::State& state)
{
    Spawn(state, *g_stage->otherSources);
}
BENCHMARK(SpawnLastOf100OtherSources)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);

void SpawnLastOf100SameSource(benchmark::State& state)
{
    Spawn(state, *g_stage->sameSource);
}
BENCHMARK(SpawnLastOf100SameSource)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);
// The walk alone: a name no pair has passes every pair of the long table and drops nothing.
void WalkWithoutMatch(benchmark::State& state)
{
    LootManager& loot = *g_stage->otherSources;
    const Vector3 source(0.0f, 10.0f, 0.0f);
    for (auto _ : state)
        loot.SpawnLoot(L"Nobody", source);
    state.counters["lookups"] = Lookups(loot, L"Nobody");
}
BENCHMARK(WalkWithoutMatch)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, g_stage, "LootBench: could not make the world and its items (run from bin/)");
}
