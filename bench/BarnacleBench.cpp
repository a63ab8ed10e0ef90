// Barnacles in a cave: 30 idle barnacles of the game's own file on the floor of a long cave
// (a 640 x 12 grid, floor three cells thick, the hollow five cells high), among 100
// creatures with real bodies: one standing in each gap between two barnacles' reaches,
// the other 70 further along the cave.
//
// IdleBarnacles: one frame of every barnacle's update, timed against the 90 bare
// closest-hit ray casts of the same segments in the same loop. Counters: casts_per_barnacle
// (the goal: exactly 3), barnacle_us and bare_us per frame, and ratio = barnacle_us /
// bare_us (the goal: at most 1.5).
// AttackFrames: a barnacle with a creature in its right tentacle's reach lashes again and
// again; extra_casts_per_attack counts the casts of its attack frames (the goal: exactly
// one, at the attack frame), frames_per_attack the frames an attack lasts.
//
// Run from the repository's bin/ folder under a display (the barnacle's sprite and its
// attack animations load):
//   cd bin && xvfb-run -a ../build/bench/BarnacleBench

#include "BenchSupport.h"
#include "WalkingTestCreature.h"

#include "Box2D/Box2DController.h"
#include "Box2D/Box2DManager.h"
#include "Core/IO/TextFile.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/ClosestObjectRayCastCallback.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Placeable/Kinds/Barnacle.h"
#include "Game/World/GameObjectFactory.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
const int CaveWidth = 640;
const int CaveHeight = 12;
// The floor is rows 0 to 2, the hollow rows 3 to 7, the roof rows 8 to 11.
const int FloorTop = 2;
const int RoofBottom = 8;
const int BarnacleCount = 30;
const int CreatureCount = 100;
// A barnacle every 12 cells from column 4: its reach covers 3.1 cells to its left and 3.1
// beyond its own cell to its right, so the gap from 4.1 to 8.9 cells past one barnacle's
// column holds one creature (1.2 wide, its left side 6 cells past the column).
const int BarnacleSpacing = 12;
const int FirstBarnacle = 4;
const int GapCreatureOffset = 6;
// The lashing barnacle's column, well past the others and the creatures.
const int LashingBarnacle = 600;
const float Dt = 1.0f / 60.0f;
const char* const BarnacleFile = "../Data/Objects/Placeable/Story/Barnacle.lua";

struct Segment
{
    Vector2 from;
    Vector2 to;
};

struct Stage
{
    BenchSupport::GLStage gl;
    BenchSupport::GridWorldStage grids;
    BlockGridObject* cave = nullptr;
    std::vector<Barnacle*> barnacles;
    Barnacle* lashing = nullptr;
    std::vector<Segment> segments;
    std::string creatureFile;

    bool Start()
    {
        if (!gl.Open(L"Barnacle bench", 64, 64))
            return false;
        if (!grids.OpenWorld(false))
            return false;
        GameWorld* world = grids.world;
        RegisterBlueprint(world->GetFactory().GetObjectTypes(), "WalkingTestCreature",
                          &CreateBlueprint<GameObject, WalkingTestCreature>);
        if (!MakeCave(world))
            return false;

        ScriptSpace space;
        ScriptTableAccessor table;
        if (!table.InitFromFile(space, BarnacleFile))
            return false;
        for (int i = 0; i <= BarnacleCount; ++i)
        {
            Barnacle* barnacle = ENGINE_NEW Barnacle(table);
            if (!barnacle)
                return false;
            const GameObjectId id = world->GetNextId();
            world->SetNextId(id + 1);
            barnacle->Initialize(id, world, nullptr, 0.0f);
            const int column = i < BarnacleCount ? FirstBarnacle + i * BarnacleSpacing : LashingBarnacle;
            barnacle->PlaceOnGrid(IntVector2(column, FloorTop), Vector2(0.0f, 1.0f), cave, 0.0f, false);
            if (barnacle->GetGrid() != cave)
                return false;
            if (i < BarnacleCount)
            {
                barnacles.push_back(barnacle);
                for (int tentacle = Barnacle::LeftTentacle; tentacle <= Barnacle::RightTentacle; ++tentacle)
                {
                    const Vector3 from = barnacle->GetRayStart(tentacle), to = barnacle->GetRayEnd(tentacle);
                    segments.push_back(Segment{Vector2(from.x, from.y), Vector2(to.x, to.y)});
                }
            }
            else
            {
                lashing = barnacle;
            }
        }

        creatureFile = "/tmp/BarnacleBench-Walker.lua";
        {
            const std::wstring path(creatureFile.begin(), creatureFile.end());
            TextFile file(path.c_str());
            if (!file.Open(L"w"))
                return false;
            const std::string text = WalkingTestCreatureFile(0.6f, 1.4f, 0.0f);
            if (!file.Write(std::wstring(text.begin(), text.end()).c_str()))
                return false;
        }
        const std::wstring widePath(creatureFile.begin(), creatureFile.end());
        for (int i = 0; i <= CreatureCount; ++i)
        {
            // One in each gap, the rest further along, and the lashing barnacle's target.
            int column = i < BarnacleCount ? FirstBarnacle + i * BarnacleSpacing + GapCreatureOffset
                                           : FirstBarnacle + BarnacleCount * BarnacleSpacing + 4 + (i - BarnacleCount) * 3;
            if (i == CreatureCount)
                column = LashingBarnacle + 2;
            const Vector3 corner = CellCorner(column, FloorTop + 1);
            const Vector3 position(corner.x + 0.5f, corner.y + 1.45f, 0.0f);
            WalkingTestCreature* creature = world->CreateObjectOfType<WalkingTestCreature>(widePath, &position, 0.0f);
            if (!creature || !world->AddObject(creature))
                return false;
            creature->walkSpeed = 0.0f;
        }
        // The creatures settle on the floor.
        for (int i = 0; i < 30; ++i)
        {
            Box2DManager::GetInstance()->Update(Dt);
            world->Update(Dt);
        }
        return true;
    }

    void Stop()
    {
        // The grid owns its placeables and deletes them.
        barnacles.clear();
        lashing = nullptr;
        cave = nullptr;
        grids.Close();
        if (!creatureFile.empty())
            std::remove(creatureFile.c_str());
        gl.Close();
    }

    Vector3 CellCorner(int x, int y) const
    {
        const Vector3 centre = cave->GetCellCentre(IntVector2(x, y)) + cave->GetCollisionOffset();
        return Vector3(centre.x - 0.5f, centre.y - 0.5f, 0.0f);
    }

    bool MakeCave(GameWorld* world)
    {
        ScriptSpace space;
        if (!space.RunFile("../Data/Objects/BlockGrid.lua"))
            return false;
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        cave = ENGINE_NEW BlockGridObject(globals);
        if (!cave)
            return false;
        const GameObjectId id = world->GetNextId();
        world->SetNextId(id + 1);
        const Vector3 origin(0.0f, 0.0f, 0.0f);
        cave->Initialize(id, world, &origin, 0.0f);
        cave->Resize(CaveWidth, CaveHeight);
        for (int x = 0; x < CaveWidth; ++x)
            for (int y = 0; y < CaveHeight; ++y)
                if (y <= FloorTop || y >= RoofBottom)
                    cave->SetBlockType(IntVector2(x, y), DirtType, 0, true, false, false);
        cave->RebuildDerivedState();
        cave->GetController()->SetBodyType(0);
        return world->AddObject(cave);
    }
};

Stage* g_stage = nullptr;

void BareCasts(Box2DManager* physics)
{
    for (const Segment& segment : g_stage->segments)
    {
        ClosestObjectRayCastCallback callback;
        physics->RayCast(segment.from, segment.to, &callback, Barnacle::RayMask, false);
        benchmark::DoNotOptimize(callback.hitFixture);
    }
}

void IdleBarnacles(benchmark::State& state)
{
    Box2DManager* physics = Box2DManager::GetInstance();
    double barnacleSeconds = 0.0, bareSeconds = 0.0;
    uint64_t casts = 0;
    int attacks = 0;
    for (auto _ : state)
    {
        const uint64_t before = physics->GetRayCastCount();
        const double start = BenchSupport::ThreadSeconds();
        for (Barnacle* barnacle : g_stage->barnacles)
            barnacle->Update(Dt);
        const double middle = BenchSupport::ThreadSeconds();
        casts += physics->GetRayCastCount() - before;
        BareCasts(physics);
        bareSeconds += BenchSupport::ThreadSeconds() - middle;
        barnacleSeconds += middle - start;
        for (const Barnacle* barnacle : g_stage->barnacles)
            attacks += barnacle->GetAttackingTentacle() != Barnacle::NoTentacle ? 1 : 0;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["casts_per_barnacle"] = static_cast<double>(casts) / (frames * BarnacleCount);
    state.counters["barnacle_us"] = 1.0e6 * barnacleSeconds / frames;
    state.counters["bare_us"] = 1.0e6 * bareSeconds / frames;
    state.counters["ratio"] = bareSeconds > 0.0 ? barnacleSeconds / bareSeconds : 0.0;
    // Any attack here would be a fault of the set-up: every barnacle must stay idle.
    state.counters["attacks"] = attacks;
}
BENCHMARK(IdleBarnacles)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);

void BareClosestHitCasts(benchmark::State& state)
{
    Box2DManager* physics = Box2DManager::GetInstance();
    for (auto _ : state)
        BareCasts(physics);
    state.counters["casts"] = static_cast<double>(g_stage->segments.size());
}
BENCHMARK(BareClosestHitCasts)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);

void AttackFrames(benchmark::State& state)
{
    Box2DManager* physics = Box2DManager::GetInstance();
    Barnacle* barnacle = g_stage->lashing;
    uint64_t attackCasts = 0;
    int64_t attackFrames = 0;
    int64_t attacks = 0;
    for (auto _ : state)
    {
        // The rest runs out at once; the creature on the right ray starts the lash.
        barnacle->UpdateIdle(10.0f);
        if (barnacle->GetAttackingTentacle() == Barnacle::NoTentacle)
        {
            state.SkipWithError("the barnacle did not lash at the creature in its reach");
            return;
        }
        ++attacks;
        int frames = 0;
        while (barnacle->GetAttackingTentacle() != Barnacle::NoTentacle && frames++ < 600)
        {
            const uint64_t before = physics->GetRayCastCount();
            barnacle->Update(Dt);
            attackCasts += physics->GetRayCastCount() - before;
            ++attackFrames;
        }
    }
    state.counters["extra_casts_per_attack"] = attacks ? static_cast<double>(attackCasts) / attacks : 0.0;
    state.counters["frames_per_attack"] = attacks ? static_cast<double>(attackFrames) / attacks : 0.0;
}
BENCHMARK(AttackFrames)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, g_stage,
                                  "BarnacleBench: no GL context, or the cave, the barnacles or the creatures could not "
                                  "be made (run from bin/ under a display)");
}
