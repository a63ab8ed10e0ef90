// The buildings of a world area, headless:
//   PruneGirders/<scaffold>: one frame of a building's girder pruning (BuildingManager::Update)
//     once nothing more can go, on a 100 x 60 box of blocks standing on rock whose roof holds
//     25 hanging columns of girders (975 girders, every one needed: each carries the block
//     hanging below it). Argument 1 is that building; 0 is the same building with wood in
//     place of the girders. The goal: the scaffold building at most 2x the girder-free one.
//     LiteralPruneGirders/1 is the scaffold building scanned every frame, for comparison.
//   RebuildBuildings: the buildings of a 256 x 256 area dense with ruins made again from
//     its cells; PlainCellPass: one pass over the same cells testing each for a building
//     cell. Reports rebuildPerPass.
//   ClusterUpdates: the power networks of 200 buildings (each a floor with an engine and a
//     propeller) updated once, as a frame does. Reports perFrame in microseconds; the goal is
//     under 1% of a 60 Hz frame (167 us).
// Run from bin/:
//   cd bin && ../build/bench/BuildingBench

#include "BenchSupport.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/Building.h"
#include "Game/GameObject/Island/BuildingManager.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Placeable/PlaceableCluster.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/World/GameWorld.h"

#include <benchmark/benchmark.h>

#include <random>

namespace
{
const float Dt = 1.0f / 60.0f;

struct Stage : BenchSupport::GridWorldStage
{
    bool Start() { return OpenWorld(); }
    void Stop() { Close(); }

    // A w x h area of sky, owned by the caller (Drop).
    WorldArea* MakeArea(int width, int height)
    {
        const Vector3 origin(0.0f, 0.0f, 0.0f);
        WorldArea* area = world->CreateObjectOfType<WorldArea>(WorldArea::ObjectFile, &origin, 0.0f);
        if (!area)
            return nullptr;
        AreaDescriptor descriptor;
        descriptor.m_cellsPerTile = 1;
        descriptor.m_worldMaxTilesX = width;
        descriptor.m_worldMaxTilesY = height;
        area->InitFromDescriptor(descriptor);
        return area;
    }
    static void Drop(WorldArea* area)
    {
        if (!area)
            return;
        area->Uninitialize();
        delete area;
    }
};
Stage* g_stage = nullptr;

void Rock(WorldArea& area, const IntVector2& cell)
{
    BlockInstance rock(BackgroundEmptyType, IslandRock1Type);
    rock.SetIsland(true);
    area.SetBlockInstance(cell, rock);
}

// The 100 x 60 box on rock with its 25 hanging columns, of girders or of wood.
WorldArea* MakeScaffoldArea(bool girders)
{
    WorldArea* area = g_stage->MakeArea(120, 80);
    if (!area)
        return nullptr;
    for (int x = 0; x < 120; ++x)
        for (int y = 0; y < 3; ++y)
            Rock(*area, IntVector2(x, y));
    const int left = 10, bottom = 3, width = 100, height = 60;
    for (int x = left; x < left + width; ++x)
    {
        area->SetBlockType(IntVector2(x, bottom), WoodType, BackgroundEmptyType, false, true, true);
        area->SetBlockType(IntVector2(x, bottom + height - 1), WoodType, BackgroundEmptyType, false, true, true);
    }
    for (int y = bottom; y < bottom + height; ++y)
    {
        area->SetBlockType(IntVector2(left, y), WoodType, BackgroundEmptyType, false, true, true);
        area->SetBlockType(IntVector2(left + width - 1, y), WoodType, BackgroundEmptyType, false, true, true);
    }
    for (int column = 0; column < 25; ++column)
    {
        const int x = left + 3 + column * 4;
        for (int y = bottom + 20; y < bottom + height - 1; ++y)
        {
            if (girders)
                area->SetBlockType(IntVector2(x, y), ForegroundEmptyType, BackgroundGirderType, false, true, true);
            else
                area->SetBlockType(IntVector2(x, y), WoodType, BackgroundEmptyType, false, true, true);
        }
        for (int dx = -1; dx <= 1; ++dx)
            area->SetBlockType(IntVector2(x + dx, bottom + 19), WoodType, BackgroundEmptyType, false, true, true);
    }
    return area;
}

void RunPruning(benchmark::State& state, bool literal)
{
    WorldArea* area = MakeScaffoldArea(state.range(0) != 0);
    if (!area)
    {
        state.SkipWithError("the area could not be made");
        return;
    }
    BuildingManager* manager = area->GetBuildingManager();
    manager->SetSkipsFruitlessScans(!literal);
    // Until nothing more goes (a full scan of the box at least).
    for (int frame = 0; frame < 20; ++frame)
        manager->Update(Dt);
    for (auto _ : state)
        manager->Update(Dt);
    state.counters["buildings"] = static_cast<double>(manager->GetBuildings().size());
    Stage::Drop(area);
}

void PruneGirders(benchmark::State& state)
{
    RunPruning(state, false);
}
BENCHMARK(PruneGirders)->Arg(0)->Arg(1)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);

void LiteralPruneGirders(benchmark::State& state)
{
    RunPruning(state, true);
}
BENCHMARK(LiteralPruneGirders)->Arg(1)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);

// 256 x 256 cells: rock below, and over it ruins: walls of ruin blocks and rooms of ruin
// backgrounds, a seeded scatter of them.
WorldArea* MakeRuinArea()
{
    WorldArea* area = g_stage->MakeArea(256, 256);
    if (!area)
        return nullptr;
    area->SetBuildingsEnabled(false);
    std::mt19937 random(7);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 256; ++x)
            Rock(*area, IntVector2(x, y));
    for (int room = 0; room < 300; ++room)
    {
        const int x0 = static_cast<int>(random() % 240), y0 = 64 + static_cast<int>(random() % 180);
        const int w = 4 + static_cast<int>(random() % 10), h = 4 + static_cast<int>(random() % 8);
        for (int y = y0; y < std::min(y0 + h, 256); ++y)
            for (int x = x0; x < std::min(x0 + w, 256); ++x)
            {
                const bool wall = y == y0 || x == x0 || x == x0 + w - 1;
                BlockInstance value = wall ? BlockInstance(BackgroundEmptyType, IslandRuinType)
                                           : BlockInstance(BackgroundRuinBlockAType, ForegroundEmptyType);
                value.SetIsland(wall);
                area->SetBlockInstance(IntVector2(x, y), value);
            }
    }
    area->SetBuildingsEnabled(true);
    return area;
}

void RebuildBuildings(benchmark::State& state)
{
    WorldArea* area = MakeRuinArea();
    if (!area)
    {
        state.SkipWithError("the area could not be made");
        return;
    }
    BuildingManager* manager = area->GetBuildingManager();
    const double start = BenchSupport::ThreadSeconds();
    for (auto _ : state)
    {
        manager->RebuildBuildings();
        manager->Update(Dt);
    }
    const double rebuild = BenchSupport::ThreadSeconds() - start;
    const double startPass = BenchSupport::ThreadSeconds();
    int64_t passes = 0, cells = 0;
    for (; passes < static_cast<int64_t>(state.iterations()); ++passes)
        for (int y = 0; y < area->GetHeight(); ++y)
            for (int x = 0; x < area->GetWidth(); ++x)
            {
                const IntVector2 cell(x, y);
                cells += manager->IsBuildingCell(area->GetBlockInstance(cell), cell) ? 1 : 0;
            }
    benchmark::DoNotOptimize(cells);
    const double pass = BenchSupport::ThreadSeconds() - startPass;
    state.counters["buildings"] = static_cast<double>(manager->GetBuildings().size());
    state.counters["perPassUs"] = pass / static_cast<double>(passes) * 1e6;
    state.counters["rebuildPerPass"] = pass > 0.0 ? rebuild / pass : 0.0;
    Stage::Drop(area);
}
BENCHMARK(RebuildBuildings)->Apply(BenchSupport::Steady)->Unit(benchmark::kMillisecond);

// 200 buildings, each a floor of six blocks with an engine and a propeller on it.
void ClusterUpdates(benchmark::State& state)
{
    WorldArea* area = g_stage->MakeArea(400, 64);
    if (!area)
    {
        state.SkipWithError("the area could not be made");
        return;
    }
    GameWorld* world = g_stage->world;
    for (int hut = 0; hut < 200; ++hut)
    {
        const int x0 = (hut % 50) * 8, y0 = 2 + (hut / 50) * 12;
        for (int x = x0; x < x0 + 6; ++x)
            area->SetBlockType(IntVector2(x, y0), WoodType, BackgroundEmptyType, false, true, true);
        PlaceableObject* engine =
            world->CreateObjectOfType<PlaceableObject>(L"../Data/Objects/Placeable/ShipEngine.lua", nullptr, 0.0f);
        PlaceableObject* propeller = world->CreateObjectOfType<PlaceableObject>(
            L"../Data/Objects/Placeable/Ships/ShipPropeller.lua", nullptr, 0.0f);
        if (!engine || !propeller)
        {
            state.SkipWithError("the parts could not be made");
            Stage::Drop(area);
            return;
        }
        engine->PlaceOnGrid(IntVector2(x0, y0 + 1), Vector2(0.0f, 1.0f), area, -0.5f, false);
        propeller->PlaceOnGrid(IntVector2(x0 + 4, y0), Vector2(0.0f, 1.0f), area, -0.5f, false);
    }
    BuildingManager* manager = area->GetBuildingManager();
    const double start = BenchSupport::ThreadSeconds();
    for (auto _ : state)
        for (Building* building : manager->GetBuildings())
            if (PlaceableCluster* cluster = building->GetCluster())
                cluster->Update(Dt);
    const double loop = BenchSupport::ThreadSeconds() - start;
    state.counters["buildings"] = static_cast<double>(manager->GetBuildings().size());
    state.counters["perFrame"] = BenchSupport::TimePerItem(state, loop, 1.0, 1e-6);
    Stage::Drop(area);
}
BENCHMARK(ClusterUpdates)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, g_stage, "BuildingBench: the world could not be made (run from bin/)");
}
