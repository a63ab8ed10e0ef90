// The placement search of the place-object item under the cursor, over a crowded island:
// a grid of 512 x 256 cells with a dirt terrain and 1,000 placeables of three sizes
// standing on it, in a world that also holds 16 small ship grids.
//
// FreeSpot: the cursor over a gap in the crowd where the turning lamp fits on the floor
// (the first normal answers). CrowdedSpot: the cursor over placeables, where no normal
// fits and the search tries all four. Each reports perSearch in microseconds; the goal is
// under 1% of a 60 Hz frame (167 us). Headless; run from bin/:
//   cd bin && ../build/bench/PlacementBench

#include "BenchSupport.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
const int Width = 512;
const int Height = 256;
const int Ground = 100;
const int PlaceableCount = 1000;
const int ShipCount = 16;

struct Stage : BenchSupport::GridWorldStage
{
    BlockGridObject* island = nullptr;
    PlaceableObject* lamp = nullptr;
    Vector3 freeSpot;
    Vector3 crowdedSpot;

    bool Start()
    {
        if (!OpenWorld() || !OpenGrid(Width, Height))
            return false;
        // The world owns the island from here: the search finds grids among its objects.
        island = grid;
        grid = nullptr;
        const Vector3 origin(0.0f, 0.0f, 0.0f);
        island->Initialize(world->GetNextId(), world, &origin, 0.0f);
        world->SetNextId(world->GetNextId() + 1);
        if (!world->AddObject(island))
            return false;
        for (int y = 0; y < Ground; ++y)
            for (int x = 0; x < Width; ++x)
                island->SetBlockType(IntVector2(x, y), DirtType, 0, false, false, false);
        island->RebuildDerivedState();
        if (!PlaceCrowd() || !AddShips())
            return false;
        lamp = MakeLamp();
        if (!lamp)
            return false;
        // A gap of four free columns at x = 250..253, and the crowd's middle.
        freeSpot = island->GetCellCentre(IntVector2(251, Ground - 1));
        crowdedSpot = island->GetCellCentre(IntVector2(120, Ground));
        return true;
    }

    // Rows of 1 x 1, 2 x 2 and 3 x 2 placeables along the ground, two layers high, leaving
    // a gap at columns 250..253.
    bool PlaceCrowd()
    {
        const char* maps[3] = {"1", "3333", "333333"};
        const int widths[3] = {1, 2, 3};
        const int heights[3] = {1, 2, 2};
        int x = 2;
        int layer = 0;
        for (int i = 0; i < PlaceableCount; ++i)
        {
            const int kind = i % 3;
            if (x + widths[kind] >= Width - 2)
            {
                x = 2;
                ++layer;
            }
            if (x + widths[kind] > 250 && x <= 253)
                x = 254;
            PlaceableObject* object = ENGINE_NEW PlaceableObject(L"Crate");
            if (!object)
                return false;
            object->SetPlacementMap(maps[kind], widths[kind], heights[kind]);
            object->Initialize(world->GetNextId(), world, nullptr, 0.0f);
            world->SetNextId(world->GetNextId() + 1);
            object->PlaceOnGrid(IntVector2(x, Ground + layer * 2), Vector2(0.0f, 1.0f), island, 0.0f, false);
            if (!object->GetGrid())
                return false;
            x += widths[kind];
        }
        return true;
    }

    bool AddShips()
    {
        ScriptSpace space;
        if (!space.RunFile("../Data/Objects/BlockGrid.lua"))
            return false;
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        for (int i = 0; i < ShipCount; ++i)
        {
            BlockGridObject* ship = ENGINE_NEW BlockGridObject(globals);
            if (!ship)
                return false;
            const Vector3 position(-300.0f + 40.0f * static_cast<float>(i), 200.0f, 0.0f);
            ship->Initialize(world->GetNextId(), world, &position, 0.0f);
            world->SetNextId(world->GetNextId() + 1);
            ship->Resize(24, 12);
            for (int x = 0; x < 24; ++x)
                ship->SetBlockType(IntVector2(x, 2), WoodType, 0, false, false, false);
            ship->RebuildDerivedState();
            if (!world->AddObject(ship))
                return false;
        }
        return true;
    }

    // A 1 x 2 lamp on a support cell that turns onto walls and ceilings.
    PlaceableObject* MakeLamp()
    {
        ScriptSpace space;
        if (space.RunString("name = \"Lamp\"\nnumCellsX = 1\nnumCellsY = 2\nplacementMap = \"23\"\n"
                            "isRotatable = true\n") != 0)
            return nullptr;
        ScriptTableAccessor table;
        table.InitFromGlobals(space);
        PlaceableObject* object = ENGINE_NEW PlaceableObject(table);
        if (!object)
            return nullptr;
        object->Initialize(world->GetNextId(), world, nullptr, 0.0f);
        world->SetNextId(world->GetNextId() + 1);
        return object;
    }

    void Stop()
    {
        if (lamp)
        {
            lamp->Uninitialize();
            delete lamp;
            lamp = nullptr;
        }
        Close();
    }
};

Stage* g_stage = nullptr;

void Search(benchmark::State& state, const Vector3& pointer, bool expected)
{
    PlaceableObject& lamp = *g_stage->lamp;
    Vector3 position;
    Vector2 normal;
    IntVector2 coords;
    BlockGridObject* grid = nullptr;
    bool needsResize = false;
    const double before = BenchSupport::ThreadSeconds();
    for (auto _ : state)
    {
        lamp.SetRotationIndex(0);
        const bool found = lamp.FindPlacement(pointer, position, normal, coords, grid, needsResize);
        benchmark::DoNotOptimize(found);
        if (found != expected)
        {
            state.SkipWithError("the search did not give the expected answer");
            break;
        }
    }
    state.counters["perSearch"] =
        BenchSupport::TimePerItem(state, BenchSupport::ThreadSeconds() - before, 1.0, 1e-6);
}

void FreeSpot(benchmark::State& state)
{
    Search(state, g_stage->freeSpot, true);
}
BENCHMARK(FreeSpot)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);

void CrowdedSpot(benchmark::State& state)
{
    Search(state, g_stage->crowdedSpot, false);
}
BENCHMARK(CrowdedSpot)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, g_stage, "PlacementBench: the island could not be made (run from bin/)");
}
