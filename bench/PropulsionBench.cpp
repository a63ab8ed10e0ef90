// The propellers' force fields and chops: 1, 5 and 20 free ships of 100 x 60 cells (a hull
// of 50 rows of iron plate with a roof row over half its deck), each with 20 propellers of
// 8 rays on the deck: ten blowing into the open air, ten under the roof, whose rays run
// into the own hull. All spin at full speed, so each chops every 0.1 s.
//
//   PropellerUpdates/<ships>: one frame of every propeller's update (power pulse, chop
//     timer and box query, the force-field rays). Counters "rayCastsPerFrame" and
//     "queriesPerFrame" with their goals "expectedRayCasts" (one cast per ray per frame)
//     and "expectedQueries" (one query when a chop timer fires), and "framePercent" (the
//     time per frame in percent of a 60 Hz frame).
//   RayAgainstPlainCast: the force-field rays of the first ship cast one by one, against a
//     plain closest-hit cast of the same ray through the same hull, in the same loop.
//     Counters "forceFieldNs" and "plainNs" (per ray) and "ratio". Goal: ratio at most 2.
//
// Run from bin/ under a display (the propellers' pictures are read):
//   cd bin && xvfb-run -a ../build/bench/PropulsionBench

#include "BenchSupport.h"

#include "Box2D/Box2DManager.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/ClosestObjectRayCastCallback.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/GameObject/Ship/Components/PropellerShipComponent.h"
#include "Game/GameObject/Ship/ConnectedComponentCluster.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
const int HullWidth = 100;
const int HullHeight = 60;
const int DeckRow = 49;
const int RoofRow = 55;
const int Propellers = 20;
const int RaysPerPropeller = 8;
const float Dt = 1.0f / 60.0f;
const int MaxShips = 20;
const uint8_t ForceFieldRayMask = 17;

const char* const HullText =
    "objectType = 'Airship'\nname = 'Hull'\nsimulateFakeMovement = false\nmaxBlocksX = 100\nmaxBlocksY = 60\n"
    "collisionOffset = { -2.5, 0.5, 0 }\n"
    "physics = { objectType = 'b2_dynamicBody', fixtures = { { shapeType = 'raster', cellSize = 1, "
    "halfExtentX = 0, halfExtentY = 0 } } }\n";
const char* const PropellerText =
    "objectType = 'ShipPropeller'\nname = 'BenchPropeller'\nnumCellsX = 1\nnumCellsY = 2\nplacementMap = '23'\n"
    "isRotatable = false\nisBuildingObject = true\n"
    "sprites = { { name = 'P', material = '../Data/Materials/Placeable.lua',\n"
    "  texture = { fileName = '../Data/Materials/Textures/White.tga', paramName = 'uColorMap', useMipmapping = false },\n"
    "  width = 1, height = 1, offset = { -2.5, 1.5, 0 }, alphaRef = 0.5 } }\n"
    "numForceFieldRays = 8\nforceFieldLength = 8\nforceFieldWidth = 1.5\nforceFieldOffset = 0.55\n"
    "applyChopDamage = true\ndamageSensorHalfExtent = { 0.6, 0.5 }\ndamageSensorOffset = 1.2\n"
    "minChopDelay = 0.1\nmaxChopDelay = 1.0\nknockBackImpulse = 2\n"
    "damagePerChop = { attackType = 'Melee', physicalDamage = 1 }\n";

struct Stage : BenchSupport::GridWorldStage
{
    std::vector<Airship*> ships;
    std::vector<PropellerShipComponent*> propellers;
    bool picturesStarted = false;

    bool Start()
    {
        // The propellers' pictures are read as the game reads them.
        BenchSupport::BringUp().Start(GameBringUp::Set()
                                          .With(GameBringUp::Entry::TextureManager)
                                          .With(GameBringUp::Entry::AnimationManager));
        picturesStarted = true;
        if (!OpenWorld())
            return false;
        ScriptSpace hullSpace;
        if (hullSpace.RunString(HullText) != 0)
            return false;
        ScriptTableAccessor hullTable;
        hullTable.InitFromGlobals(hullSpace);
        ScriptSpace propellerSpace;
        if (propellerSpace.RunString(PropellerText) != 0)
            return false;
        ScriptTableAccessor propellerTable;
        propellerTable.InitFromGlobals(propellerSpace);
        for (int i = 0; i < MaxShips; ++i)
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
            for (int y = 0; y <= DeckRow; ++y)
                for (int x = 0; x < HullWidth; ++x)
                    ship->SetBlockType(IntVector2(x, y), IronPlate1Type, 0, false, false, false);
            // The roof over the right half of the deck, held up by a wall at its end.
            for (int x = HullWidth / 2; x < HullWidth; ++x)
                ship->SetBlockType(IntVector2(x, RoofRow), IronPlate1Type, 0, false, false, false);
            for (int y = DeckRow; y <= RoofRow; ++y)
                ship->SetBlockType(IntVector2(HullWidth - 1, y), IronPlate1Type, 0, false, false, false);
            ship->UpdateBodyMass(true);
            for (int p = 0; p < Propellers; ++p)
            {
                PropellerShipComponent* propeller = ENGINE_NEW PropellerShipComponent(propellerTable);
                if (!propeller)
                    return false;
                const Vector3 nowhere;
                propeller->Initialize(world->GetNextId(), world, &nowhere, 0.0f);
                world->SetNextId(world->GetNextId() + 1);
                // Ten in the open on the left half, ten under the roof on the right.
                const int x = p < Propellers / 2 ? 3 + 4 * p : HullWidth / 2 + 3 + 4 * (p - Propellers / 2);
                propeller->PlaceOnGrid(IntVector2(x, DeckRow), Vector2(0.0f, 1.0f), ship, -0.5f, false);
                if (propeller->GetGrid() != ship || propeller->GetForceFieldRays().size() != RaysPerPropeller)
                    return false;
                PropulsionSetupInfo setup;
                setup.maxForce = 50.0f;
                propeller->SetSetupInfo(setup);
                propeller->SetPowerReceived(propeller->GetRequiredPower());
                propeller->SetSpeed(1.0f);
                propellers.push_back(propeller);
            }
            ships.push_back(ship);
        }
        return true;
    }
    void Stop()
    {
        // The grids hold their propellers and go with the world.
        if (world)
            world->Clear();
        ships.clear();
        propellers.clear();
        Close();
        if (picturesStarted)
            BenchSupport::BringUp().TakeDown(GameBringUp::Set()
                                                 .With(GameBringUp::Entry::TextureManager)
                                                 .With(GameBringUp::Entry::AnimationManager));
        picturesStarted = false;
    }
};

Stage* g_stage = nullptr;

void PropellerUpdates(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    if (!g_stage || static_cast<int>(g_stage->ships.size()) < count)
    {
        state.SkipWithError("the ships could not be made");
        return;
    }
    Box2DManager* physics = Box2DManager::GetInstance();
    const size_t propellers = static_cast<size_t>(count * Propellers);
    const uint64_t castsBefore = physics->GetRayCastCount();
    const uint64_t queriesBefore = physics->GetQueryCount();
    int64_t frames = 0;
    const double before = BenchSupport::ThreadSeconds();
    for (auto _ : state)
    {
        for (size_t i = 0; i < propellers; ++i)
            g_stage->propellers[i]->Update(Dt);
        ++frames;
    }
    const double seconds = BenchSupport::ThreadSeconds() - before;
    const double perFrame = 1.0 / static_cast<double>(frames > 0 ? frames : 1);
    state.counters["ships"] = static_cast<double>(count);
    state.counters["rayCastsPerFrame"] = static_cast<double>(physics->GetRayCastCount() - castsBefore) * perFrame;
    state.counters["expectedRayCasts"] = static_cast<double>(propellers * RaysPerPropeller);
    state.counters["queriesPerFrame"] = static_cast<double>(physics->GetQueryCount() - queriesBefore) * perFrame;
    // At full speed a chop timer fires every 0.1 s: six frames of 1/60 s add up to just
    // under it in floats, so every seventh frame.
    state.counters["expectedQueries"] = static_cast<double>(propellers) / 7.0;
    state.counters["framePercent"] =
        BenchSupport::TimePerItem(state, seconds, 1.0, 1.0) / static_cast<double>(Dt) * 100.0;
}
BENCHMARK(PropellerUpdates)->Arg(1)->Arg(5)->Arg(20)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);

void RayAgainstPlainCast(benchmark::State& state)
{
    if (!g_stage || g_stage->ships.empty())
    {
        state.SkipWithError("the ships could not be made");
        return;
    }
    std::vector<ForceFieldRay> rays;
    for (size_t p = 0; p < static_cast<size_t>(Propellers); ++p)
        for (const ForceFieldRay& ray : g_stage->propellers[p]->GetForceFieldRays())
            rays.push_back(ray);
    PropellerShipComponent* caster = g_stage->propellers[0];
    Box2DManager* physics = Box2DManager::GetInstance();
    double forceFieldSeconds = 0.0, plainSeconds = 0.0;
    int64_t casts = 0;
    int blocked = 0;
    for (auto _ : state)
    {
        double start = BenchSupport::ThreadSeconds();
        for (const ForceFieldRay& ray : rays)
            blocked += caster->CastForceFieldRay(ray, 0.0f) ? 0 : 1;
        double middle = BenchSupport::ThreadSeconds();
        for (const ForceFieldRay& ray : rays)
        {
            const Vector3 velocity = ray.grid->GetVelocity();
            const Vector2 from = ray.origin + Vector2(velocity.x, velocity.y) * Dt;
            ClosestObjectRayCastCallback plain;
            physics->RayCast(from, from + ray.direction * ray.length, &plain, ForceFieldRayMask, false);
            benchmark::DoNotOptimize(plain.hitFixture);
        }
        double end = BenchSupport::ThreadSeconds();
        forceFieldSeconds += middle - start;
        plainSeconds += end - middle;
        casts += static_cast<int64_t>(rays.size());
    }
    benchmark::DoNotOptimize(blocked);
    const double perRay = 1e9 / static_cast<double>(casts > 0 ? casts : 1);
    state.counters["rays"] = static_cast<double>(rays.size());
    state.counters["forceFieldNs"] = forceFieldSeconds * perRay;
    state.counters["plainNs"] = plainSeconds * perRay;
    state.counters["ratio"] = plainSeconds > 0.0 ? forceFieldSeconds / plainSeconds : 0.0;
}
BENCHMARK(RayAgainstPlainCast)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, g_stage, "PropulsionBench: the ships could not be made (run from bin/)");
}
