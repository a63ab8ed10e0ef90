// The ship's update by phase: 1, 5 and 20 free ships of 100 x 60 cells of iron plate, each
// with 5 engines, 30 consumers and 4 propellers (two pushing sideways, two up) in its
// network, in an area whose gas lattice covers them all.
//
//   ClusterPhase/<ships>: one frame of every ship's network (steering, power sharing,
//     weight, lift and thrust, the forces on the body, the speed limit and damping).
//   PruningPhase/<ships>: the girder pruning of every ship as in play, where the cells
//     rarely change (a scan that found nothing waits for a change).
//   PruningScan/<ships>: the same with a loose girder put inside every hull every frame
//     (untimed), so that every frame's pruning walks the whole hull to find that the girder
//     holds nothing, and takes it out.
//   GasPhase/<ships>: the gas exchange of every hull with the area's lattice.
//   PathGridPhase/<ships>: a rebuild of every ship's path-finding grid (it runs only in the
//     update after a cell changed).
//   FullUpdate/<ships>: Airship::Update of every ship, all phases together.
//     Counters "ships" and "framePercent" (the time per frame in percent of a 60 Hz frame);
//     the pruning benchmarks also "floodVisitsPerFrame" (cells the connectivity walks
//     visited). Goal: 20 ships within 10% of a
//     frame.
//
//   GirderShip/<0|1>: Airship::Update of a 100 x 60 ship of three parts joined only by two
//     chains of 50 girders each (1: 100 girders that each hold the ship together), against
//     the same ship with the chains built of iron plate (0). Goal: the girder ship at most
//     twice the other.
//   GirderShipScan/<0|1>: the same with one cell changed every frame, so that the girder
//     ship scans its girders (one walk over its block cells) every frame; the path grid is
//     rebuilt every frame as well.
//
// Headless; run from bin/:
//   cd bin && ../build/bench/AirshipBench

#include "BenchSupport.h"

#include "Box2D/Box2DManager.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/AI/Pathfinding/PathFindingGrid.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/GasGrid.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/GameObject/Ship/Components/EngineShipComponent.h"
#include "Game/GameObject/Ship/Components/PropulsionShipComponent.h"
#include "Game/GameObject/Ship/ConnectedComponentCluster.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
const int HullWidth = 100;
const int HullHeight = 60;
const int Engines = 5;
const int Consumers = 30;
const float Dt = 1.0f / 60.0f;
const int MaxShips = 20;

const char* const HullText =
    "objectType = 'Airship'\nname = 'Hull'\nsimulateFakeMovement = false\nmaxBlocksX = 100\nmaxBlocksY = 60\n"
    "collisionOffset = { -2.5, 0.5, 0 }\n"
    "physics = { objectType = 'b2_dynamicBody', fixtures = { { shapeType = 'raster', cellSize = 1, "
    "halfExtentX = 0, halfExtentY = 0 } } }\n";
const char* const PartText = "name = 'Part'\nnumCellsX = 1\nnumCellsY = 1\nplacementMap = '1'\nisRotatable = false\n"
                             "isBuildingObject = true\nsprites = {}\navailableEnergy = 20\n";

// A consumer of a fixed requirement.
class Consumer : public PoweredShipComponent
{
public:
    Consumer(ScriptTableAccessor& table, float required)
        : PoweredShipComponent(table, ShipComponent_Grinder), m_required(required)
    {
    }
    GameObject* Clone() const override { return ENGINE_NEW Consumer(*this); }
    float GetRequiredPower() const override { return m_required; }

private:
    Consumer(const Consumer& other) = default;
    float m_required;
};

// A propulsion part that delivers its available force along the steering.
class Propeller : public PropulsionShipComponent
{
public:
    Propeller(ScriptTableAccessor& table, const Vector2& axis) : PropulsionShipComponent(table, ShipComponent_Propeller)
    {
        SetAxis(axis);
        SetMaxForce(5000.0f);
    }
    GameObject* Clone() const override { return ENGINE_NEW Propeller(*this); }
    float GetRequiredPower() const override { return 10.0f; }
    float UpdateThrust(float, const Vector2& control) override
    {
        const float along = GetAxis().x != 0.0f ? control.x : control.y;
        return GetAvailableForce() * (along < 0.0f ? -along : along);
    }
    float GetChopStrength() const override { return 0.0f; }
    float GetForceFieldStrength() const override { return 0.0f; }

private:
    Propeller(const Propeller& other) = default;
};

// Where ship i of the bench stands: in a row along the area's lattice.
Vector3 ShipPosition(int i)
{
    return Vector3(150.0f * static_cast<float>(i - MaxShips / 2), 0.0f, 0.0f);
}

struct Stage : BenchSupport::GridWorldStage
{
    std::vector<Airship*> ships;
    std::vector<std::unique_ptr<PlaceableObject>> parts;
    WorldArea* area = nullptr;
    // The ship held together by girders, and the same ship built of plate.
    Airship* girderShips[2] = {nullptr, nullptr};

    // A ship of the hull table, added to the world at the position; null when it could not
    // be.
    Airship* AddShip(ScriptTableAccessor& hullTable, const Vector3& at)
    {
        Airship* ship = ENGINE_NEW Airship(hullTable);
        if (!ship)
            return nullptr;
        ship->Initialize(world->GetNextId(), world, &at, 0.0f);
        world->SetNextId(world->GetNextId() + 1);
        if (!world->AddObject(ship))
        {
            GameWorld::DiscardObject(ship);
            return nullptr;
        }
        return ship;
    }

    // Two plate slabs at the bottom and two at the top (split in the middle), the bottom
    // joined to each top one by a chain of 50 cells, girders or plate.
    bool BuildGirderShip(ScriptTableAccessor& hullTable, bool girders)
    {
        Airship* ship = AddShip(hullTable, Vector3(0.0f, 200.0f, 0.0f));
        if (!ship)
            return false;
        for (int y = 0; y < HullHeight; ++y)
            for (int x = 0; x < HullWidth; ++x)
            {
                const bool slab = y < 5 || (y >= 55 && x != HullWidth / 2);
                const bool chain = !slab && (x == 10 || x == 90);
                if (slab || (chain && !girders))
                    ship->SetBlockType(IntVector2(x, y), IronPlate1Type, 0, false, false, false);
                else if (chain)
                    ship->SetBlockType(IntVector2(x, y), 0, BackgroundGirderType, false, false, false);
            }
        ship->UpdateBodyMass(true);
        ship->SetAnchored(true);
        girderShips[girders ? 1 : 0] = ship;
        return true;
    }

    bool Start()
    {
        const int count = MaxShips;
        if (!OpenWorld())
            return false;
        // The area whose gas the hulls carry: a lattice under every ship.
        area = ENGINE_NEW WorldArea(L"GasArea");
        if (!area)
            return false;
        area->Resize(150 * (MaxShips + 2), 120);
        area->CreateGasGrid(1.0f, GasType_Poison, 0.5f, 0.5f, 0.0f);
        if (!area->GetGas().GetGrid())
            return false;
        world->SetCurrentArea(area);
        ScriptSpace hullSpace;
        if (hullSpace.RunString(HullText) != 0)
            return false;
        ScriptTableAccessor hullTable;
        hullTable.InitFromGlobals(hullSpace);
        ScriptSpace partSpace;
        if (partSpace.RunString(PartText) != 0)
            return false;
        ScriptTableAccessor partTable;
        partTable.InitFromGlobals(partSpace);
        for (int i = 0; i < count; ++i)
        {
            Airship* ship = AddShip(hullTable, ShipPosition(i));
            if (!ship)
                return false;
            for (int y = 0; y < HullHeight; ++y)
                for (int x = 0; x < HullWidth; ++x)
                    ship->SetBlockType(IntVector2(x, y), IronPlate1Type, 0, false, false, false);
            ship->UpdateBodyMass(true);
            ConnectedComponentCluster* cluster = ship->GetCluster();
            if (!cluster)
                return false;
            auto add = [&](PlaceableObject* part) {
                if (!part)
                    return false;
                parts.emplace_back(part);
                cluster->AddPlaceable(part);
                return true;
            };
            for (int e = 0; e < Engines; ++e)
                if (!add(ENGINE_NEW EngineShipComponent(partTable)))
                    return false;
            for (int c = 0; c < Consumers; ++c)
                if (!add(ENGINE_NEW Consumer(partTable, 5.0f)))
                    return false;
            for (const Vector2& axis : {Vector2(1, 0), Vector2(-1, 0), Vector2(0, 1), Vector2(0, 1)})
                if (!add(ENGINE_NEW Propeller(partTable, axis)))
                    return false;
            ships.push_back(ship);
        }
        // Settled as in play: the first frames clear the hulls' gas and build their path
        // grids; the pruning has scanned once.
        for (int frame = 0; frame < 3; ++frame)
            for (Airship* ship : ships)
                ship->Update(Dt);
        if (!BuildGirderShip(hullTable, false) || !BuildGirderShip(hullTable, true))
            return false;
        for (int frame = 0; frame < 3; ++frame)
            for (Airship* ship : girderShips)
                ship->Update(Dt);
        return true;
    }
    void Stop()
    {
        if (world)
            world->SetCurrentArea(nullptr);
        delete area;
        area = nullptr;
        // The ships go with the world, then their parts.
        if (world)
            world->Clear();
        ships.clear();
        parts.clear();
        Close();
    }
};

// One cell of the ship (a plate in the bottom-right corner, away from any girder) changes
// and changes back: the next pruning scans the whole hull.
void TouchCell(Airship* ship, int frame)
{
    const IntVector2 corner(HullWidth - 1, 0);
    ship->SetBlockType(corner, (frame & 1) ? IronPlate1Type : IronPlate2Type, 0, false, false, false);
}

// A girder inside the hull, walled in by plate (so not exposed): the pruning must walk the
// hull to learn that it joins nothing.
void PutLooseGirder(Airship* ship, int)
{
    ship->SetBlockType(IntVector2(HullWidth / 2, HullHeight / 2), 0, BackgroundGirderType, false, false, false);
}

Stage* g_stage = nullptr;

void ClusterPhase(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    if (!g_stage || static_cast<int>(g_stage->ships.size()) < count)
    {
        state.SkipWithError("the ships could not be made");
        return;
    }
    int frames = 0;
    const double before = BenchSupport::ThreadSeconds();
    for (auto _ : state)
    {
        for (int i = 0; i < count; ++i)
            g_stage->ships[static_cast<size_t>(i)]->GetCluster()->Update(Dt);
        // The bodies move now and then, as in play.
        if (++frames % 60 == 0)
        {
            state.PauseTiming();
            Box2DManager::GetInstance()->Update(Dt);
            state.ResumeTiming();
        }
    }
    state.counters["ships"] = static_cast<double>(count);
    // Percent of a 60 Hz frame.
    const double seconds = BenchSupport::TimePerItem(state, BenchSupport::ThreadSeconds() - before, 1.0, 1.0);
    state.counters["framePercent"] = seconds / static_cast<double>(Dt) * 100.0;
}
BENCHMARK(ClusterPhase)->Arg(1)->Arg(5)->Arg(20)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);

// Runs the step for every one of the first count ships each frame and reports the frame
// share; touch changes a cell of every ship first (untimed).
template <typename Step>
void RunPhase(benchmark::State& state, Step step, void (*touch)(Airship*, int) = nullptr)
{
    const int count = static_cast<int>(state.range(0));
    if (!g_stage || static_cast<int>(g_stage->ships.size()) < count)
    {
        state.SkipWithError("the ships could not be made");
        return;
    }
    int64_t visitsBefore = 0;
    for (int i = 0; i < count; ++i)
        visitsBefore += g_stage->ships[static_cast<size_t>(i)]->GetFloodFillVisits();
    int frames = 0;
    const double before = BenchSupport::ThreadSeconds();
    for (auto _ : state)
    {
        if (touch)
        {
            state.PauseTiming();
            for (int i = 0; i < count; ++i)
                touch(g_stage->ships[static_cast<size_t>(i)], frames);
            state.ResumeTiming();
        }
        for (int i = 0; i < count; ++i)
            step(g_stage->ships[static_cast<size_t>(i)]);
        ++frames;
    }
    const double seconds = BenchSupport::ThreadSeconds() - before;
    int64_t visits = -visitsBefore;
    for (int i = 0; i < count; ++i)
        visits += g_stage->ships[static_cast<size_t>(i)]->GetFloodFillVisits();
    state.counters["ships"] = static_cast<double>(count);
    state.counters["framePercent"] = BenchSupport::TimePerItem(state, seconds, 1.0, 1.0) / Dt * 100.0;
    const double visitsPerFrame = frames > 0 ? static_cast<double>(visits) / frames : 0.0;
    state.counters["floodVisitsPerFrame"] = visitsPerFrame;
    BenchSupport::RequireMeasured(state, frames > 0, "no frame was run");
    if (touch)
        BenchSupport::RequireMeasured(state, visitsPerFrame >= static_cast<double>(count) * HullWidth * HullHeight - 1.0,
                                      "the pruning did not walk every hull every frame");
}

void PruningPhase(benchmark::State& state)
{
    RunPhase(state, [](Airship* ship) { ship->PruneGirders(); });
}
BENCHMARK(PruningPhase)->Arg(1)->Arg(5)->Arg(20)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);

void PruningScan(benchmark::State& state)
{
    RunPhase(state, [](Airship* ship) { ship->PruneGirders(); }, &PutLooseGirder);
    // The hulls whole again for the benchmarks after.
    const int count = g_stage ? std::min(static_cast<int>(state.range(0)), static_cast<int>(g_stage->ships.size())) : 0;
    for (int i = 0; i < count; ++i)
        g_stage->ships[static_cast<size_t>(i)]->SetBlockType(IntVector2(HullWidth / 2, HullHeight / 2), IronPlate1Type,
                                                            0, false, false, false);
}
BENCHMARK(PruningScan)->Arg(1)->Arg(5)->Arg(20)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);

void GasPhase(benchmark::State& state)
{
    RunPhase(state, [](Airship* ship) { ship->ExchangeGas(); });
}
BENCHMARK(GasPhase)->Arg(1)->Arg(5)->Arg(20)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);

void PathGridPhase(benchmark::State& state)
{
    RunPhase(
        state,
        [](Airship* ship) {
            if (PathFindingGrid* grid = ship->GetPathFindingGrid())
                grid->Rebuild();
        });
}
BENCHMARK(PathGridPhase)->Arg(1)->Arg(5)->Arg(20)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);

void FullUpdate(benchmark::State& state)
{
    RunPhase(state, [](Airship* ship) { ship->Update(Dt); });
}
BENCHMARK(FullUpdate)->Arg(1)->Arg(5)->Arg(20)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);

void RunGirderShip(benchmark::State& state, bool touch)
{
    Airship* ship = g_stage ? g_stage->girderShips[state.range(0) != 0 ? 1 : 0] : nullptr;
    if (!ship)
    {
        state.SkipWithError("the girder ships could not be made");
        return;
    }
    const int64_t visitsBefore = ship->GetFloodFillVisits();
    int frames = 0;
    const double before = BenchSupport::ThreadSeconds();
    for (auto _ : state)
    {
        if (touch)
        {
            state.PauseTiming();
            TouchCell(ship, frames);
            state.ResumeTiming();
        }
        ship->Update(Dt);
        ++frames;
    }
    const double seconds = BenchSupport::ThreadSeconds() - before;
    state.counters["girders"] = static_cast<double>(ship->GetBackgroundCount(BackgroundGirderType));
    state.counters["framePercent"] = BenchSupport::TimePerItem(state, seconds, 1.0, 1.0) / Dt * 100.0;
    const double visitsPerFrame =
        frames > 0 ? static_cast<double>(ship->GetFloodFillVisits() - visitsBefore) / frames : 0.0;
    state.counters["floodVisitsPerFrame"] = visitsPerFrame;
    BenchSupport::RequireMeasured(state, frames > 0, "no frame was run");
    // The girder ship held by its girders walks them whenever a cell changed.
    if (touch && state.range(0) != 0)
        BenchSupport::RequireMeasured(state, visitsPerFrame > 0.0 && ship->GetBackgroundCount(BackgroundGirderType) == 100,
                                      "the girder ship did not walk its girders, or lost them");
}

void GirderShip(benchmark::State& state)
{
    RunGirderShip(state, false);
}
BENCHMARK(GirderShip)->Arg(0)->Arg(1)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);

void GirderShipScan(benchmark::State& state)
{
    RunGirderShip(state, true);
}
BENCHMARK(GirderShipScan)->Arg(0)->Arg(1)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, g_stage, "AirshipBench: the ships could not be made (run from bin/)");
}
