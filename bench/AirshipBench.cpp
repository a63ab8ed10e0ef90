// The ship's power and flight network in its ship's update: 1, 5 and 20 free ships of
// 100 x 60 cells of iron plate, each with 5 engines, 30 consumers and 4 propellers (two
// pushing sideways, two up) in its network.
//
//   ClusterPhase/<ships>: one frame of every ship's network (steering, power sharing,
//     weight, lift and thrust, the forces on the body, the speed limit and damping).
//     Counters "ships" and "framePercent" (the time per frame in percent of a 60 Hz frame).
//     Goal: 20 ships within 10% of a frame.
//
// Headless; run from bin/:
//   cd bin && ../build/bench/AirshipBench

#include "BenchSupport.h"

#include "Box2D/Box2DManager.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/GameObject/Ship/Components/EngineShipComponent.h"
#include "Game/GameObject/Ship/Components/PropulsionShipComponent.h"
#include "Game/GameObject/Ship/ConnectedComponentCluster.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <benchmark/benchmark.h>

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

struct Stage : BenchSupport::GridWorldStage
{
    std::vector<Airship*> ships;
    std::vector<std::unique_ptr<PlaceableObject>> parts;

    bool Start()
    {
        const int count = MaxShips;
        if (!OpenWorld())
            return false;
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
            Airship* ship = ENGINE_NEW Airship(hullTable);
            if (!ship)
                return false;
            const Vector3 at(150.0f * static_cast<float>(i), 0.0f, 0.0f);
            ship->Initialize(world->GetNextId(), world, &at, 0.0f);
            world->SetNextId(world->GetNextId() + 1);
            if (!world->AddObject(ship))
            {
                GameWorld::DiscardObject(ship);
                return false;
            }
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
        return true;
    }
    void Stop()
    {
        // The ships go with the world, then their parts.
        if (world)
            world->Clear();
        ships.clear();
        parts.clear();
        Close();
    }
};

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
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, g_stage, "AirshipBench: the ships could not be made (run from bin/)");
}
