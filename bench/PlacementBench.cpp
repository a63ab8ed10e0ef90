// The placement search of the place-object item under the cursor, over a crowded island:
// a grid of 512 x 256 cells with a dirt terrain and 1,000 placeables of three sizes
// standing on it, in a world that also holds 16 small ship grids.
//
// FreeSpot: the cursor over a gap in the crowd where the turning lamp fits on the floor
// (the first normal answers). CrowdedSpot: the cursor over placeables, where no normal
// fits and the search tries all four. Each reports perSearch in microseconds; the goal is
// under 1% of a 60 Hz frame (167 us).
//
// The held block item's frame, one block placed per frame (finding the one grid that takes
// the block, then placing it): BlockOnArea lays blocks along the ground of a 640 x 640
// area, far from the rest, and destroys each again (DestroyBlock of the same cell); it
// reports perFrame (finding the grid and placing), perPlacement (placing alone) and
// perDestroy in microseconds and placementPerDestroy, whose goal is at most 2. ShipGrowth places a block just right of a full 64 x 64 airship, which
// grows the ship by a column, and rebuilds a like ship's derived state in full; it reports
// perGrowth and perRebuild in microseconds and growthPerRebuild, whose goal is at most 0.5.
// Headless; run from bin/:
//   cd bin && ../build/bench/PlacementBench

#include "BenchSupport.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Audio/AudioGUID.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/Items/Building/PlacePickingBlockItem.h"
#include "Game/Items/InventorySetupInfo.h"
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
const int AreaSize = 640;
const int AreaGround = 300;
const int ShipSize = 64;

struct Stage : BenchSupport::GridWorldStage
{
    BlockGridObject* island = nullptr;
    PlaceableObject* lamp = nullptr;
    BlockGridObject* area = nullptr;
    PlacePickingBlockItem* plate = nullptr;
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
        if (!MakeArea())
            return false;
        plate = ENGINE_NEW PlacePickingBlockItem(L"Plate", InventorySetupInfo(), IronPlate1Type, false, 1, AudioGUID());
        if (!plate)
            return false;
        plate->SetCount(1 << 30);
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

    // The 640 x 640 area, far east of everything else: dirt up to its ground row.
    bool MakeArea()
    {
        ScriptSpace space;
        if (!space.RunFile("../Data/Objects/BlockGrid.lua"))
            return false;
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        area = ENGINE_NEW BlockGridObject(globals);
        if (!area)
            return false;
        const Vector3 position(5000.0f, 0.0f, 0.0f);
        area->Initialize(world->GetNextId(), world, &position, 0.0f);
        world->SetNextId(world->GetNextId() + 1);
        area->Resize(AreaSize, AreaSize);
        for (int y = 0; y < AreaGround; ++y)
            for (int x = 0; x < AreaSize; ++x)
                area->SetBlockType(IntVector2(x, y), DirtType, 0, false, false, false);
        area->RebuildDerivedState();
        return world->AddObject(area);
    }

    // A full 64 x 64 airship at x, far west of everything else, in the world; null on failure.
    Airship* MakeShip(float x)
    {
        const Vector3 position(x, 0.0f, 0.0f);
        Airship* ship = world->CreateObjectOfType<Airship>(L"../Data/Objects/Airship.lua", &position, 0.0f);
        if (!ship)
            return nullptr;
        ship->Resize(ShipSize, ShipSize);
        for (int y = 0; y < ShipSize; ++y)
            for (int x = 0; x < ShipSize; ++x)
                ship->SetBlockType(IntVector2(x, y), IronPlate1Type, 0, false, false, false);
        ship->RebuildDerivedState();
        if (!world->AddObject(ship))
        {
            GameWorld::DiscardObject(ship);
            return nullptr;
        }
        return ship;
    }

    void DropShip(Airship* ship)
    {
        world->UnregisterObject(ship);
        GameWorld::DiscardObject(ship);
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
        delete plate;
        plate = nullptr;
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
// One frame of the held block item: the grid that takes the block at the probe, then the
// block. False when nothing was placed.
bool PlaceOne(const Vector3& probe)
{
    BlockGridObject* target =
        PlacePickingBlockItem::FindTargetGrid(g_stage->world, probe, IronPlate1Type, false);
    return target && g_stage->plate->PlaceBlock(*target, probe, probe);
}

void BlockOnArea(benchmark::State& state)
{
    BlockGridObject& area = *g_stage->area;
    double framing = 0.0, placing = 0.0, destroying = 0.0;
    int64_t blocks = 0;
    for (auto _ : state)
    {
        // A row of blocks along the ground, each destroyed again: first through the item's
        // frame, then through the placement alone.
        for (int pass = 0; pass < 2; ++pass)
        {
            double start = BenchSupport::ThreadSeconds();
            for (int x = 1; x < AreaSize - 1; ++x)
            {
                const Vector3 probe = area.GetCellCentre(IntVector2(x, AreaGround)) + area.GetCollisionOffset();
                if (pass == 0 ? !PlaceOne(probe) : !g_stage->plate->PlaceBlock(area, probe, probe))
                {
                    state.SkipWithError("a block was not placed");
                    return;
                }
            }
            double middle = BenchSupport::ThreadSeconds();
            for (int x = 1; x < AreaSize - 1; ++x)
                area.DestroyBlock(IntVector2(x, AreaGround), false, false);
            double end = BenchSupport::ThreadSeconds();
            (pass == 0 ? framing : placing) += middle - start;
            destroying += end - middle;
        }
        blocks += AreaSize - 2;
    }
    const double perFrame = framing / static_cast<double>(blocks) * 1e6;
    const double perPlacement = placing / static_cast<double>(blocks) * 1e6;
    const double perDestroy = destroying / static_cast<double>(2 * blocks) * 1e6;
    state.counters["perFrame"] = perFrame;
    state.counters["perPlacement"] = perPlacement;
    state.counters["perDestroy"] = perDestroy;
    state.counters["placementPerDestroy"] = perDestroy > 0.0 ? perPlacement / perDestroy : 0.0;
}
BENCHMARK(BlockOnArea)->Apply(BenchSupport::Steady)->Unit(benchmark::kMillisecond);

void ShipGrowth(benchmark::State& state)
{
    double growing = 0.0, rebuilding = 0.0;
    int64_t samples = 0;
    for (auto _ : state)
    {
        Airship* ship = g_stage->MakeShip(-5000.0f);
        Airship* other = g_stage->MakeShip(-8000.0f);
        if (!ship || !other)
        {
            state.SkipWithError("the ship could not be made");
            return;
        }
        const Vector3 probe = ship->GetCellCentre(IntVector2(ShipSize, ShipSize / 2)) + ship->GetCollisionOffset();
        double start = BenchSupport::ThreadSeconds();
        const bool placed = PlaceOne(probe);
        double middle = BenchSupport::ThreadSeconds();
        other->RebuildDerivedState();
        double end = BenchSupport::ThreadSeconds();
        const bool grew = ship->GetWidth() == ShipSize + 1;
        g_stage->DropShip(ship);
        g_stage->DropShip(other);
        if (!placed || !grew)
        {
            state.SkipWithError("the ship did not grow");
            return;
        }
        growing += middle - start;
        rebuilding += end - middle;
        ++samples;
    }
    const double perGrowth = growing / static_cast<double>(samples) * 1e6;
    const double perRebuild = rebuilding / static_cast<double>(samples) * 1e6;
    state.counters["perGrowth"] = perGrowth;
    state.counters["perRebuild"] = perRebuild;
    state.counters["growthPerRebuild"] = perRebuild > 0.0 ? perGrowth / perRebuild : 0.0;
}
BENCHMARK(ShipGrowth)->Apply(BenchSupport::Steady)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, g_stage, "PlacementBench: the island could not be made (run from bin/)");
}
