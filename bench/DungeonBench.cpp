// World generation of the golden dungeon area (the golden default area that always asks
// for a dungeon, the wild layer's ruin settings) with its dungeon against the same area without
// one (dungeonProbability 0), in the same run: the goal is a ratio of at most 1.25.
//
// DungeonAgainstNone reports, per iteration: withMs and withoutMs (processor time of
// Generate), their ratio, dungeonStepNMs for the steps of the dungeon pipeline (0 box,
// 1 split, 2 remover before, 3 connect, 4 remover after, 5 adjust, 6 corners, 7 cut,
// 8 rooms), regions (leaf rooms kept), connections, occluders (made by the dungeon),
// objects (placeables on the area after the dungeon's Generate), draws (of the program's
// generator by the dungeon's Generate, and extraDraws over the run without) and
// settingsCopies (settings records copied by one Generate with the dungeon).
// Headless; run from bin/:
//   cd bin && ../build/bench/DungeonBench

#include "BenchSupport.h"
#include "Core/Math/Random.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/Generation/Descriptors/AreaDescriptor.h"
#include "Game/Generation/Descriptors/DungeonStrategyRegistry.h"
#include "Game/Generation/WorldGenerator.h"
#include "Game/World/GameWorld.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
const wchar_t* const AreaFile = L"../Data/Areas/Tests/GoldenDungeonArea.lua";

struct Stage : BenchSupport::GridWorldStage
{
    WorldArea* area = nullptr;
    WorldGenerator generator;

    bool Start()
    {
        if (!OpenWorld())
            return false;
        const AreaDescriptor descriptor(AreaFile);
        area = generator.CreateWorldArea(world, descriptor);
        if (!area)
            return false;
        world->SetCurrentArea(area);
        // A first run loads the prototypes.
        Generate(descriptor);
        return generator.GetDungeonReport().carved;
    }

    // What the world does with an area it keeps: clear it, set it up again, generate.
    double Generate(const AreaDescriptor& descriptor)
    {
        Vector<GameObject*> objects;
        for (const auto& entry : world->GetObjects())
            if (entry.second && entry.second != area)
                objects.push_back(entry.second);
        for (GameObject* object : objects)
            world->DestroyObject(object);
        world->ProcessPendingDestruction();
        world->ClearSceneryList();
        area->ClearContents();
        area->InitFromDescriptor(descriptor);
        const double start = BenchSupport::ThreadSeconds();
        generator.Generate(world, area, descriptor);
        return BenchSupport::ThreadSeconds() - start;
    }

    void Stop()
    {
        if (world)
            world->SetCurrentArea(nullptr);
        Close();
    }
};

Stage* g_stage = nullptr;

void DungeonAgainstNone(benchmark::State& state)
{
    Stage& stage = *g_stage;
    double withSeconds = 0.0, withoutSeconds = 0.0;
    double stepMs[DungeonGenerator::StepCount] = {};
    uint64_t drawsWith = 0, drawsWithout = 0, copies = 0;
    size_t objects = 0;
    DungeonGenerator::Report report;
    for (auto _ : state)
    {
        AreaDescriptor without(AreaFile);
        without.m_dungeonProbability = 0.0f;
        uint64_t before = RandomDrawCount();
        withoutSeconds += stage.Generate(without);
        drawsWithout = RandomDrawCount() - before;

        const AreaDescriptor with(AreaFile);
        before = RandomDrawCount();
        const uint64_t copiesBefore = DungeonStrategyRegistry::GetSettingsCopyCount();
        withSeconds += stage.Generate(with);
        drawsWith = RandomDrawCount() - before;
        copies = DungeonStrategyRegistry::GetSettingsCopyCount() - copiesBefore;
        report = stage.generator.GetDungeonReport();
        for (int32_t step = 0; step < DungeonGenerator::StepCount; ++step)
            stepMs[step] += report.stepMilliseconds[step];
        objects = 0;
        for (const PlaceableObject* placeable : stage.area->GetPlaceableSlots().GetSlots())
            objects += placeable ? 1 : 0;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["withMs"] = withSeconds * 1000.0 / iterations;
    state.counters["withoutMs"] = withoutSeconds * 1000.0 / iterations;
    state.counters["ratio"] = withoutSeconds > 0.0 ? withSeconds / withoutSeconds : 0.0;
    for (int32_t step = 0; step < DungeonGenerator::StepCount; ++step)
        state.counters["dungeonStep" + std::to_string(step) + "Ms"] = stepMs[step] / iterations;
    state.counters["regions"] = report.leaves;
    state.counters["connections"] = report.connections;
    state.counters["occluders"] = report.occluders;
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["draws"] = static_cast<double>(drawsWith);
    state.counters["extraDraws"] = static_cast<double>(drawsWith) - static_cast<double>(drawsWithout);
    state.counters["settingsCopies"] = static_cast<double>(copies);
    // The finishing passes: extra doors, tunnel squares, damaged cells per cell of the box,
    // roofs, and the objects taken out of the box before carving.
    const DungeonGenerator::Report& last = report;
    const double boxCells = static_cast<double>(last.box.x1 - last.box.x0) * (last.box.y1 - last.box.y0);
    state.counters["extraDoors"] = last.passes.extraDoors;
    state.counters["tunnelSquares"] = last.passes.tunnelSquares;
    state.counters["damagedPerBoxCell"] = boxCells > 0.0 ? static_cast<double>(last.passes.damagedCells) / boxCells : 0.0;
    state.counters["roofs"] = last.passes.roofs;
    state.counters["removedPlaceables"] = last.removedPlaceables;
}
BENCHMARK(DungeonAgainstNone)->Unit(benchmark::kMillisecond)->Apply(BenchSupport::SteadyLong);
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, g_stage, "DungeonBench: the world or the golden dungeon area could not be made");
}
