// Loading saves of 1,000, 10,000 and 100,000 objects as the game loads them (object
// construction and registration included) against saving the same worlds. The load must
// be linear in the objects: its "perObject" time at 100,000 within 1.5x of that at 1,000,
// and the load of 100,000 within 3x the time of saving them.
//
//   build/bench/WorldLoadBench

#include "BenchSupport.h"
#include "SavedPoseObject.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/WideFormat.h"
#include "Game/World/GameWorld.h"
#include "Platform/FileSystem.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
const int Sizes[] = {1000, 10000, 100000};
constexpr int SizeCount = 3;

GameWorld* NewWorld()
{
    GameWorld* world = ENGINE_NEW GameWorld();
    if (world)
        RegisterBlueprint(world->GetFactory().GetObjectTypes(), "SavedPoseObject",
                          &CreateBlueprint<GameObject, SavedPoseObject>);
    return world;
}

void DeleteWorld(GameWorld* world)
{
    if (!world)
        return;
    world->Clear();
    delete world;
}

// A program folder of its own ("bin" beside "Data", the object file in the data folder, as
// a save may name only those) holding one world and its save per size.
struct Stage
{
    BenchSupport::ScratchProgramFolder scratch;
    std::string folder;
    GameWorld* worlds[SizeCount] = {};
    std::wstring savePaths[SizeCount];

    bool Start()
    {
        if (!scratch.Enter("torvellan-load-bench"))
            return false;
        folder = scratch.GetPath();
        FILE* out = std::fopen("../Data/Objects/Thing.lua", "wb");
        if (!out)
            return false;
        std::fputs(SavedPoseObjectFile, out);
        std::fclose(out);

        for (int size = 0; size < SizeCount; ++size)
        {
            GameWorld* world = NewWorld();
            worlds[size] = world;
            if (!world)
                return false;
            for (int i = 0; i < Sizes[size]; ++i)
            {
                Vector3 position(static_cast<float>(i % 97) * 1.25f, static_cast<float>(i / 97) * 0.5f, 0.0f);
                GameObject* object = world->CreateObject(L"../Data/Objects/Thing.lua", &position, 0.01f * i);
                if (!object || !world->AddObject(object))
                    return false;
            }
            savePaths[size] = NarrowToWide(folder + "/save" + std::to_string(Sizes[size]) + ".bin");
            if (!world->Save(savePaths[size], true))
                return false;
        }
        return true;
    }

    void Stop()
    {
        for (GameWorld*& world : worlds)
        {
            DeleteWorld(world);
            world = nullptr;
        }
        scratch.Leave();
    }
};

Stage* g_stage = nullptr;

// The time per object, as the "perObject" counter (seconds, shown scaled).
void PerObject(benchmark::State& state, int objects)
{
    state.counters["perObject"] = benchmark::Counter(static_cast<double>(state.iterations()) * objects,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Load(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        state.PauseTiming();
        GameWorld* world = NewWorld();
        state.ResumeTiming();
        if (!world || !world->Load(g_stage->savePaths[size]))
            state.SkipWithError("Load failed");
        state.PauseTiming();
        if (world && world->GetObjects().size() != static_cast<size_t>(Sizes[size]))
            state.SkipWithError("Load lost objects");
        DeleteWorld(world);
        state.ResumeTiming();
    }
    PerObject(state, Sizes[size]);
    state.SetLabel(std::to_string(Sizes[size]) + " objects");
}

void BM_Save(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    for (auto _ : state)
        if (!g_stage->worlds[size]->Save(g_stage->savePaths[size], true))
            state.SkipWithError("Save failed");
    PerObject(state, Sizes[size]);
    state.SetLabel(std::to_string(Sizes[size]) + " objects");
}
} // namespace

// The argument is the index of the size: 0 -> 1,000, 1 -> 10,000, 2 -> 100,000.
BENCHMARK(BM_Load)->DenseRange(0, SizeCount - 1)->Apply(BenchSupport::Steady)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->DenseRange(0, SizeCount - 1)->Apply(BenchSupport::Steady)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, g_stage, "WorldLoadBench: the worlds could not be built");
}
