// The load page's check of a save against reading the same file, for saves of 100,000
// money pickups (each with a body), of 100,000 trees (scenery) and of the 100,000 pickups
// with a chunk the loader does not know after the last object (refused only once every
// object was read). The check reads every record as the load does, beside the running
// world, and leaves that world as it was.
//
//   Read:  the file opened and inflated whole (what any check must do at least);
//   Load:  the game's load of the file into a fresh world (making, clearing and deleting
//          the world untimed);
//   Check: the world's check of the file, as the load page asks before it leaves play.
//
// Each Check reports checkOverLoad (the check's time over the load's; for the refused save,
// over the load of the whole save it was made from) and checkOverRead (over the read's),
// both measured in the same run; the goal is checkOverLoad at most 1.5.
// Run from the repository's bin/ folder (data from "../Data/"):
//   cd bin && ../build/bench/LoadCheckBench

#include "BenchSupport.h"
#include "Box2D/Box2DManager.h"
#include "Core/Archive/CompressedFileInputArchive.h"
#include "Core/Archive/CompressedFileOutputArchive.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/WideFormat.h"
#include "Game/Generation/ContentWorldSetup.h"
#include "Game/Items/ItemPickupFactory.h"
#include "Game/World/GameWorld.h"

#include <benchmark/benchmark.h>
#include <box2d/b2_world.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace
{
const int ObjectCount = 100000;
const wchar_t* const TreeFile = L"../Data/Objects/Scenery/Tree.lua";

enum Kind
{
    Pickups,
    Trees,
    Refused,
    KindCount
};
const char* const KindNames[KindCount] = {"100,000 pickups", "100,000 trees", "100,000 pickups, refused"};

GameWorld* NewWorld()
{
    GameWorld* world = ENGINE_NEW GameWorld();
    if (!world)
        return nullptr;
    world->RegisterObjectTypes();
    ContentWorldSetup::RegisterWith(*world);
    return world;
}

// Lets the physics world take in the bodies made since its last step: until then each body
// removed searches the list of every body made, and taking 100,000 of them apart would
// take minutes of the run (untimed, but long).
void FlushNewBodies()
{
    if (Box2DManager* physics = Box2DManager::Find())
        if (b2World* world = physics->GetWorldForChanges())
            world->Step(0.0f, 1, 1);
}

void DeleteWorld(GameWorld* world)
{
    if (!world)
        return;
    FlushNewBodies();
    world->Clear();
    delete world;
}

std::string Inflated(const std::wstring& path)
{
    CompressedFileInputArchive in(path.c_str());
    if (!in.Open() || in.Size() <= 0)
        return std::string();
    std::string bytes(static_cast<size_t>(in.Size()), '\0');
    in.Read(&bytes[0], in.Size());
    return bytes;
}

bool Deflated(const std::wstring& path, const std::string& bytes)
{
    CompressedFileOutputArchive out(path.c_str());
    out.Write(bytes.data(), static_cast<int32_t>(bytes.size()));
    return out.Close();
}

struct Stage : BenchSupport::GridWorldStage
{
    std::wstring paths[KindCount];
    std::string folder;

    bool Start()
    {
        if (!OpenWorld())
            return false;
        char pattern[] = "/tmp/torvellan-check-bench-XXXXXX";
        if (!mkdtemp(pattern))
            return false;
        folder = pattern;
        paths[Pickups] = NarrowToWide(folder + "/pickups.bin");
        paths[Trees] = NarrowToWide(folder + "/trees.bin");
        paths[Refused] = NarrowToWide(folder + "/refused.bin");

        // Pickups lying apart on a wide field; the world is saved, then emptied for the
        // trees. The running world the checks read beside is empty.
        for (int i = 0; i < ObjectCount; ++i)
        {
            const Vector3 position(static_cast<float>(i % 400) * 2.0f, static_cast<float>(i / 400) * 2.0f, 0.0f);
            if (!ItemPickupFactory::CreateMoneyPickup(world, 5, Vector3(), position))
                return false;
        }
        if (!world->Save(paths[Pickups], true))
            return false;
        FlushNewBodies();
        world->Clear();
        for (int i = 0; i < ObjectCount; ++i)
        {
            const Vector3 position(static_cast<float>(i % 400) * 3.0f, static_cast<float>(i / 400) * 5.0f, 0.0f);
            GameObject* tree = world->CreateObject(TreeFile, &position, 0.0f);
            if (!tree || !world->AddObject(tree))
                return false;
        }
        if (!world->Save(paths[Trees], true))
            return false;
        world->Clear();
        world->SetNextId(0);

        // The pickups' save with a chunk of an unknown tag after its last object.
        std::string bytes = Inflated(paths[Pickups]);
        if (bytes.empty())
            return false;
        const char unknownTag[4] = {0x7f, 0x7f, 0x00, 0x00};
        bytes.append(unknownTag, sizeof(unknownTag));
        return Deflated(paths[Refused], bytes);
    }

    void Stop()
    {
        for (const std::wstring& path : paths)
            if (!path.empty())
                std::remove(WideToUtf8(path).c_str());
        if (!folder.empty())
            rmdir(folder.c_str());
        Close();
    }
};

Stage* g_stage = nullptr;

double Seconds(const std::chrono::steady_clock::time_point& since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The fastest of three reads of the file (open and inflate whole).
double ReadSeconds(const std::wstring& path)
{
    double best = 1e9;
    for (int i = 0; i < 3; ++i)
    {
        const auto start = std::chrono::steady_clock::now();
        CompressedFileInputArchive in(path.c_str());
        const bool opened = in.Open();
        benchmark::DoNotOptimize(opened);
        best = std::min(best, Seconds(start));
    }
    return best;
}

// The fastest of two loads into a fresh world (the world's making and deleting untimed).
double LoadSeconds(const std::wstring& path)
{
    double best = 1e9;
    for (int i = 0; i < 2; ++i)
    {
        GameWorld* world = NewWorld();
        if (!world)
            return 0.0;
        const auto start = std::chrono::steady_clock::now();
        const bool loaded = world->Load(path);
        benchmark::DoNotOptimize(loaded);
        best = std::min(best, Seconds(start));
        DeleteWorld(world);
    }
    return best;
}

void BM_Read(benchmark::State& state)
{
    const Kind kind = static_cast<Kind>(state.range(0));
    for (auto _ : state)
    {
        CompressedFileInputArchive in(g_stage->paths[kind].c_str());
        if (!in.Open())
            state.SkipWithError("Read failed");
    }
    state.SetLabel(KindNames[kind]);
}

void BM_Load(benchmark::State& state)
{
    const Kind kind = static_cast<Kind>(state.range(0));
    for (auto _ : state)
    {
        state.PauseTiming();
        GameWorld* world = NewWorld();
        state.ResumeTiming();
        if (!world || world->Load(g_stage->paths[kind]) != (kind != Refused))
            state.SkipWithError("The load did not answer as expected");
        state.PauseTiming();
        DeleteWorld(world);
        state.ResumeTiming();
    }
    state.SetLabel(KindNames[kind]);
}

void BM_Check(benchmark::State& state)
{
    const Kind kind = static_cast<Kind>(state.range(0));
    GameWorld* world = g_stage->world;
    const double read = ReadSeconds(g_stage->paths[kind]);
    // The refused save is held against the load of the whole save it was made from.
    const double load = LoadSeconds(g_stage->paths[kind == Refused ? Pickups : kind]);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        if (world->CheckSave(g_stage->paths[kind]) != (kind != Refused))
            state.SkipWithError("The check did not answer as expected");
    }
    const double check = Seconds(start) / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    if (!world->GetObjects().empty())
        state.SkipWithError("The check left objects in the world");
    state.counters["checkOverLoad"] = load > 0.0 ? check / load : 0.0;
    state.counters["checkOverRead"] = read > 0.0 ? check / read : 0.0;
    state.SetLabel(KindNames[kind]);
}
} // namespace

// The argument is the kind of save: 0 pickups, 1 trees, 2 the refused pickups.
BENCHMARK(BM_Read)->DenseRange(0, KindCount - 1)->Unit(benchmark::kMillisecond);
// The load of the whole saves only: a load that refuses a file at its end takes apart every
// body it made before the world's physics ever saw them (see FlushNewBodies).
BENCHMARK(BM_Load)->DenseRange(0, Trees)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Check)->DenseRange(0, KindCount - 1)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, g_stage, "LoadCheckBench: the saves could not be written");
}
