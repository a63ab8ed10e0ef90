// World generation of the default-size golden area (640 x 640 cells, the game's island
// stamps, every placer of its placement files) against one rebuild of the same area's
// derived state, in the same run: the goal is a Generate of at most six rebuilds (it runs
// two such passes itself, steps 6 and 10; the placers add the rest). And the surface
// sections of one list against one plain pass over the cells with the same surface test:
// the goal is at most three passes.
//
// GenerateAgainstRebuild reports, per iteration: generateMs and rebuildMs (processor
// time), their ratio, stepNMs for each generation step, populateMs (PopulateArea, with the
// background objects), stamps and objects (made by one Generate and PopulateArea), draws
// (of the program's generator by one Generate), and the Lua files run by the first
// Generate (the stamp files and the scenery's object files, loaded as prototypes, and the
// placement files) and by every later one (the placement files, read again each time).
// FindSectionsAgainstPass reports sectionsMs, passMs, their ratio, sections and spots.
// Headless; run from bin/:
//   cd bin && ../build/bench/GenerationBench

#include "BenchSupport.h"
#include "Core/Math/Random.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/Generation/Descriptors/AreaDescriptor.h"
#include "Game/Generation/GenerationStepObserver.h"
#include "Game/Generation/Placers/SurfaceObjectPlacer.h"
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
        RemoveObjects();
        const uint64_t before = ScriptSpace::GetStatesOpened();
        generator.Generate(world, area, descriptor);
        return ScriptSpace::GetStatesOpened() - before;
    }

    // Every object but the area, as a new visit finds the world.
    void RemoveObjects()
    {
        Vector<GameObject*> objects;
        for (const auto& entry : world->GetObjects())
            if (entry.second && entry.second != area)
                objects.push_back(entry.second);
        for (GameObject* object : objects)
            world->DestroyObject(object);
        world->ProcessPendingDestruction();
        world->ClearSceneryList();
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
    double generateSeconds = 0.0, rebuildSeconds = 0.0, populateSeconds = 0.0;
    uint64_t draws = 0;
    size_t stamps = 0, objects = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        const AreaDescriptor descriptor(AreaFile);
        stage.RemoveObjects();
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

        const double populateStart = BenchSupport::ThreadSeconds();
        stage.generator.PopulateArea(stage.world, stage.area, descriptor);
        populateSeconds += BenchSupport::ThreadSeconds() - populateStart;
        // The world's objects (the area aside) and the placeables on the area.
        objects = stage.world->GetObjects().size() - 1;
        for (const PlaceableObject* placeable : stage.area->GetPlaceableSlots().GetSlots())
            objects += placeable ? 1 : 0;
    }
    stage.generator.SetStepObserver(nullptr);

    const double iterations = static_cast<double>(state.iterations());
    state.counters["generateMs"] = generateSeconds * 1000.0 / iterations;
    state.counters["rebuildMs"] = rebuildSeconds * 1000.0 / iterations;
    state.counters["ratio"] = rebuildSeconds > 0.0 ? generateSeconds / rebuildSeconds : 0.0;
    for (int32_t step = 1; step <= WorldGenerator::StepCount; ++step)
        state.counters["step" + std::to_string(step) + "Ms"] = clock.seconds[step] * 1000.0 / iterations;
    state.counters["populateMs"] = populateSeconds * 1000.0 / iterations;
    state.counters["stamps"] = static_cast<double>(stamps);
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["draws"] = static_cast<double>(draws);
    state.counters["luaFilesFirstRun"] = static_cast<double>(stage.firstRunLuaFiles);
    state.counters["luaFilesLaterRuns"] = static_cast<double>(stage.laterRunLuaFiles);
}
BENCHMARK(GenerateAgainstRebuild)->Unit(benchmark::kMillisecond)->Apply(BenchSupport::SteadyLong);

// The sections of the island tops under the sky against one pass over every cell with the
// same surface test, on the generated area.
void FindSectionsAgainstPass(benchmark::State& state)
{
    Stage& stage = *g_stage;
    const WorldArea& area = *stage.area;
    double sectionsSeconds = 0.0, passSeconds = 0.0;
    size_t sections = 0, spots = 0, surfaceCells = 0;
    for (auto _ : state)
    {
        const double start = BenchSupport::ThreadSeconds();
        SurfaceObjectPlacer placer;
        placer.FindSections(area, 1.0f, &SurfaceObjectPlacer::IsSurfaceCell, &SurfaceObjectPlacer::IsSkyCell);
        const double found = BenchSupport::ThreadSeconds();
        const BlockInstance* cells = area.GetCellData();
        const size_t count = static_cast<size_t>(area.GetWidth()) * static_cast<size_t>(area.GetHeight());
        size_t surface = 0;
        for (size_t i = 0; i < count; ++i)
            surface += SurfaceObjectPlacer::IsSurfaceCell(cells[i]) ? 1 : 0;
        benchmark::DoNotOptimize(surface);
        const double passed = BenchSupport::ThreadSeconds();
        sectionsSeconds += found - start;
        passSeconds += passed - found;
        sections = placer.GetSections().size();
        spots = placer.CountSpots();
        surfaceCells = surface;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["sectionsMs"] = sectionsSeconds * 1000.0 / iterations;
    state.counters["passMs"] = passSeconds * 1000.0 / iterations;
    state.counters["ratio"] = passSeconds > 0.0 ? sectionsSeconds / passSeconds : 0.0;
    state.counters["sections"] = static_cast<double>(sections);
    state.counters["spots"] = static_cast<double>(spots);
    state.counters["surfaceCells"] = static_cast<double>(surfaceCells);
}
BENCHMARK(FindSectionsAgainstPass)->Unit(benchmark::kMillisecond)->Apply(BenchSupport::SteadyLong);
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, g_stage, "GenerationBench: the world or the golden area could not be made");
}
