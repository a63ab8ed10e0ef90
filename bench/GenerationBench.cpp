// World generation of the default-size golden area (640 x 640 cells, the game's island
// stamps) against one rebuild of the same area's derived state, in the same run: the goal
// is a Generate of at most four rebuilds (it runs two such passes itself, steps 6 and 10).
//
// GenerateAgainstRebuild reports, per iteration: generateMs and rebuildMs (processor
// time), their ratio, stepNMs for each generation step, stamps (made by one Generate),
// draws (of the program's generator by one Generate), and the Lua files run by the first
// Generate (the stamp files, loaded as prototypes) and by every later one (none). Headless;
// run from bin/:
//   cd bin && ../build/bench/GenerationBench

#include "BenchSupport.h"
#include "Core/Math/Random.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/Generation/Descriptors/AreaDescriptor.h"
#include "Game/Generation/GenerationStepObserver.h"
#include "Game/Generation/WorldGenerator.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptSpace.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
const wchar_t* const AreaFile = L"../Data/Areas/Tests/GoldenDefaultArea.lua";

// Processor time at the end of every step.
class StepClock : public GenerationStepObserver
{
public:
    void Start() { m_last = BenchSupport::ThreadSeconds(); }
    void OnStepFinished(int32_t step, GameWorld& world, WorldArea& area) override
    {
        (void)world;
        (void)area;
        const double now = BenchSupport::ThreadSeconds();
        if (step >= 1 && step <= WorldGenerator::StepCount)
            seconds[step] += now - m_last;
        m_last = now;
    }
    double seconds[WorldGenerator::StepCount + 1] = {};

private:
    double m_last = 0.0;
};

struct Stage : BenchSupport::GridWorldStage
{
    WorldArea* area = nullptr;
    WorldGenerator generator;
    uint64_t firstRunLuaFiles = 0;
    uint64_t laterRunLuaFiles = 0;

    bool Start()
    {
        if (!OpenWorld())
            return false;
        const AreaDescriptor descriptor(AreaFile);
        area = generator.CreateWorldArea(world, descriptor);
        if (!area)
            return false;
        world->SetCurrentArea(area);
        // The first run loads the stamp files; a second loads nothing. (Reading the area
        // file is not counted.)
        firstRunLuaFiles = CountLuaFiles();
        laterRunLuaFiles = CountLuaFiles();
        return !area->GetIslandStamps().empty();
    }

    // What the world does with an area it keeps: clear it, set it up again from a fresh
    // descriptor, generate. Returns the Lua files Generate ran.
    uint64_t CountLuaFiles()
    {
        const AreaDescriptor descriptor(AreaFile);
        area->ClearContents();
        area->InitFromDescriptor(descriptor);
        const uint64_t before = ScriptSpace::GetStatesOpened();
        generator.Generate(world, area, descriptor);
        return ScriptSpace::GetStatesOpened() - before;
    }

    void Stop()
    {
        if (world)
            world->SetCurrentArea(nullptr);
        Close();
    }
};

Stage* g_stage = nullptr;

void GenerateAgainstRebuild(benchmark::State& state)
{
    Stage& stage = *g_stage;
    StepClock clock;
    stage.generator.SetStepObserver(&clock);
    double generateSeconds = 0.0, rebuildSeconds = 0.0;
    uint64_t draws = 0;
    size_t stamps = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        const AreaDescriptor descriptor(AreaFile);
        stage.area->ClearContents();
        stage.area->InitFromDescriptor(descriptor);
        state.ResumeTiming();

        const uint64_t drawsBefore = RandomDrawCount();
        clock.Start();
        const double start = BenchSupport::ThreadSeconds();
        stage.generator.Generate(stage.world, stage.area, descriptor);
        const double generated = BenchSupport::ThreadSeconds();
        stage.area->RebuildDerivedState();
        const double rebuilt = BenchSupport::ThreadSeconds();
        generateSeconds += generated - start;
        rebuildSeconds += rebuilt - generated;
        draws = RandomDrawCount() - drawsBefore;
        stamps = stage.area->GetIslandStamps().size();
    }
    stage.generator.SetStepObserver(nullptr);

    const double iterations = static_cast<double>(state.iterations());
    state.counters["generateMs"] = generateSeconds * 1000.0 / iterations;
    state.counters["rebuildMs"] = rebuildSeconds * 1000.0 / iterations;
    state.counters["ratio"] = rebuildSeconds > 0.0 ? generateSeconds / rebuildSeconds : 0.0;
    for (int32_t step = 1; step <= WorldGenerator::StepCount; ++step)
        state.counters["step" + std::to_string(step) + "Ms"] = clock.seconds[step] * 1000.0 / iterations;
    state.counters["stamps"] = static_cast<double>(stamps);
    state.counters["draws"] = static_cast<double>(draws);
    state.counters["luaFilesFirstRun"] = static_cast<double>(stage.firstRunLuaFiles);
    state.counters["luaFilesLaterRuns"] = static_cast<double>(stage.laterRunLuaFiles);
}
BENCHMARK(GenerateAgainstRebuild)->Unit(benchmark::kMillisecond)->Apply(BenchSupport::SteadyLong);
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, g_stage, "GenerationBench: the world or the golden area could not be made");
}
