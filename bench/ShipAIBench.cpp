// The ship behaviours under load: twenty raider sloops of the game's file, each with its
// four deckhands driven by the crew behaviour of the game's file, hang on an arc 60 units
// from the player, who stands on the rock ground (the lowest keels start some 8 units above
// it) beside the player's ship (the game's starter ship, on the player's side): the crews
// search the player's ship for cells to aim at. Ten seconds of play let the crews take their stations first (a deckhand at the
// panel gives a sloop its flight behaviour); then the crews of every other sloop are
// ordered to walk between the cabin and the ladder's foot, the others hold their stations.
// The creatures' behaviour classes are installed as the game installs them, so the
// gunners' firing patterns are built from the crew's file.
//   ShipAIFrame: one 60 Hz frame of every sloop's flight behaviour, captain and crew
//     behaviours (physics apart: nothing moves, so the walkers keep following their paths).
//     "frame_share_percent" gives the share of the frame taken; the goal is 10.
//     Counted per frame, the ray casts by kind: "obstacle_rays_per_flown_ship" (the flight
//     behaviour's obstacle rays over the sloops flown: 4 expected),
//     "ballistic_trace_rays_per_turret" (the rays of the flight paths traced for the guns,
//     by the captains and the gunners, over the sloops' guns), "sight_rays" (the crews'
//     line-of-sight rays), "other_rays" (the rest: the gunners' clearance rays), "ray_casts"
//     (all of them); "target_search_cells" the cells of the player's ship the crews'
//     target searches read;
//     "path_searches" the walkers' path searches and "allocations_per_search" the growths
//     of a search's open list or path over the searches (0 once every walker has searched).
//     "flown" the sloops with a flight behaviour, "turrets" their guns, "walkers" the
//     deckhands walking, "keels_on_ground" the sloops that flew down at the player on foot
//     and rest on the ground at the end.
//   SloopPathRebuild: a sloop's path grid rebuilt after one of its cells changed;
//     "frame_share_percent" against the goal of 1.
// A smoke run (TORVELLAN_BENCH_SMOKE) plays only until the first sloop is flown.
//
// Headless, from the repository's bin/:  ../build/bench/ShipAIBench

#include "BenchSupport.h"

#include "Box2D/Box2DManager.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/AI/AIQueries.h"
#include "Game/AI/BaseAI.h"
#include "Game/AI/Firing/BallisticAimer.h"
#include "Game/AI/Pathfinding/PathFindingGrid.h"
#include "Game/AI/Ships/CaptainAI.h"
#include "Game/AI/Ships/CrewAI.h"
#include "Game/AI/Ships/EnemyShipAI.h"
#include "Game/AI/SimpleAIController.h"
#include "Game/GameObject/Character/CrewCharacter.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/World/Faction.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace
{
const float FrameTime = 1.0f / 60.0f;
const double FrameBudgetMicroseconds = 1.0e6 / 60.0;
const int SloopCount = 20;
const float Distance = 60.0f;
// The arc's first angle above the ground's level, in radians (10 degrees).
const float ArcStart = 0.17453293f;
const wchar_t* const SloopFile = L"../Data/Objects/AirShips/RaiderSloop.lua";

struct Stage : BenchSupport::AIStage
{
    std::vector<Airship*> sloops;
    Airship* playerShip = nullptr;
    std::vector<CrewCharacter*> walkers;
    std::vector<Vector3> walkEnds[2];
    int walkLeg = 0;
    int flown = 0;
    int turrets = 0;
    // The flight behaviours' ray casts so far.
    uint64_t obstacleRays = 0;

    bool Start()
    {
        if (!OpenAIStage(400, 20))
            return false;
        // The player's ship beside the player, on the player's side.
        const Vector3 shipAt = ground + Vector3(12.0f, 6.0f, 0.0f);
        playerShip = world->CreateObjectOfType<Airship>(L"../Data/Objects/Airship.lua", &shipAt, 0.0f);
        if (playerShip && !world->AddObject(playerShip))
        {
            GameWorld::DiscardObject(playerShip);
            playerShip = nullptr;
        }
        if (!playerShip || !playerShip->GetLuaText().LoadFromLuaFile(L"../Data/Objects/AirShips/StarterShip.lua"))
        {
            std::fprintf(stderr, "no player ship\n");
            return false;
        }
        playerShip->SetFaction(FactionType::Player);
        // On an arc over the player, 60 units from it, from 10 degrees above the ground's level
        // to 10 degrees short of the other side: the lowest keels hang about 8 units above the
        // ground (a sloop's hull reaches 6.5 units below its centre).
        for (int i = 0; i < SloopCount; ++i)
        {
            const float share = (static_cast<float>(i) + 0.5f) / static_cast<float>(SloopCount);
            const float angle = ArcStart + (3.14159265f - 2.0f * ArcStart) * share;
            const Vector3 at = ground + Vector3(Distance * std::cos(angle), Distance * std::sin(angle), 0.0f);
            Airship* ship = world->CreateObjectOfType<Airship>(L"../Data/Objects/Airship.lua", &at, 0.0f);
            if (!ship)
            {
                std::fprintf(stderr, "no airship\n");
                return false;
            }
            if (!world->AddObject(ship))
            {
                GameWorld::DiscardObject(ship);
                return false;
            }
            if (!ship->GetLuaText().LoadFromLuaFile(SloopFile) || !ship->GetCaptain())
            {
                std::fprintf(stderr, "sloop %d could not be loaded\n", i);
                return false;
            }
            sloops.push_back(ship);
            // The deckhands' behaviour from the game's file (the game's controller source
            // is not running here).
            for (CrewCharacter* member : ship->GetCrew().GetMembers())
            {
                ScriptSpace space;
                if (!space.RunFile(L"../Data/Objects/Characters/AI/Crew.lua"))
                    return false;
                ScriptTableAccessor table;
                table.InitFromGlobals(space);
                SimpleAIController* controller = ENGINE_NEW SimpleAIController();
                if (!controller)
                    return false;
                controller->SetAI(ENGINE_NEW CrewAI(table));
                member->SetController(controller);
            }
        }
        // Ten seconds of play for the crews to take their stations: a deckhand at the panel
        // gives the sloop its flight behaviour.
        Box2DManager* physics = Box2DManager::Find();
        if (!physics)
        {
            std::fprintf(stderr, "no physics\n");
            return false;
        }
        // A smoke run goes on only until the first sloop is flown: that is all its checks
        // need, and the ten seconds of twenty ships' physics take minutes of a busy core.
        const bool smoke = BenchSupport::IsSmokeRun();
        for (int frame = 0; frame < 600 && !(smoke && AnyFlown()); ++frame)
        {
            physics->Update(FrameTime);
            world->Update(FrameTime);
        }
        for (Airship* ship : sloops)
        {
            flown += ship->GetEnemyShipAI() ? 1 : 0;
            turrets += ship->GetCaptain()->GetTurretCount();
        }
        for (size_t i = 0; i < sloops.size(); i += 2)
        {
            const BlockGridObject* hull = sloops[i];
            const Vector3 offset = hull->GetCollisionOffset();
            for (CrewCharacter* member : sloops[i]->GetCrew().GetMembers())
            {
                if (!CrewAIOf(member))
                    continue;
                walkers.push_back(member);
                // The cabin and the ladder's foot on the lower deck.
                walkEnds[0].push_back(hull->GetCellCentre(IntVector2(20, 5)) + offset);
                walkEnds[1].push_back(hull->GetCellCentre(IntVector2(13, 5)) + offset);
            }
        }
        if (walkers.empty())
            std::fprintf(stderr, "no walkers: %zu crew on the first sloop\n", sloops.front()->GetCrew().GetMembers().size());
        return !walkers.empty();
    }
    void Stop()
    {
        sloops.clear();
        playerShip = nullptr;
        walkers.clear();
        CloseAIStage();
    }
    bool AnyFlown() const
    {
        for (Airship* ship : sloops)
            if (ship->GetEnemyShipAI())
                return true;
        return false;
    }
    static CrewAI* CrewAIOf(const CrewCharacter* member) { return dynamic_cast<CrewAI*>(AIOf(member)); }
    // The sloops whose keel is less than a unit above the ground's top: a sloop that flew
    // down at the player on foot and came to rest on the ground.
    int KeelsOnGround() const
    {
        int count = 0;
        for (Airship* ship : sloops)
            count += LowestHullY(*ship) < ground.y - 0.5f + 1.0f ? 1 : 0;
        return count;
    }
    // The bottom of the hull's lowest cell that is not empty, in the world.
    static float LowestHullY(const BlockGridObject& hull)
    {
        const Vector3 offset = hull.GetCollisionOffset();
        for (int y = 0; y < hull.GetHeight(); ++y)
            for (int x = 0; x < hull.GetWidth(); ++x)
                if (hull.GetBlockInstance(IntVector2(x, y)).GetForegroundType() != ForegroundEmptyType)
                    return (hull.GetCellCentre(IntVector2(x, y)) + offset).y - 0.5f;
        return hull.GetPosition().y;
    }
    // The flight behaviour, the captain and every deckhand's behaviour of every sloop.
    void UpdateAIs()
    {
        Box2DManager* physics = Box2DManager::Find();
        for (Airship* ship : sloops)
        {
            if (EnemyShipAI* flight = ship->GetEnemyShipAI())
            {
                const uint64_t rays = physics->GetRayCastCount();
                flight->Update(FrameTime);
                obstacleRays += physics->GetRayCastCount() - rays;
            }
            ship->GetCaptain()->Update(FrameTime);
            for (CrewCharacter* member : ship->GetCrew().GetMembers())
                if (CrewAI* ai = CrewAIOf(member))
                    ai->Update(FrameTime);
        }
    }
    // The walkers are ordered to the other end of their walk, as the player orders a
    // member about: the captain leaves such an order alone.
    void SendWalkers()
    {
        walkLeg = 1 - walkLeg;
        for (size_t i = 0; i < walkers.size(); ++i)
        {
            CrewOrder order;
            order.kind = CrewOrderKind_MoveTo;
            order.playerIssued = true;
            order.position = walkEnds[walkLeg][i];
            walkers[i]->SetOrder(order);
        }
    }
    uint32_t PathSearches() const
    {
        uint32_t count = 0;
        for (Airship* ship : sloops)
            if (ship->GetPathFindingGrid())
                count += ship->GetPathFindingGrid()->GetSearchCount();
        return count;
    }
    uint32_t PathSearchGrowths() const
    {
        uint32_t count = 0;
        for (Airship* ship : sloops)
            if (ship->GetPathFindingGrid())
                count += ship->GetPathFindingGrid()->GetSearchGrowthCount();
        return count;
    }
};

// The counters of the frames' work, read before and after the frames.
struct WorkCounts
{
    uint64_t rays = 0;
    uint64_t obstacleRays = 0;
    uint64_t traceRays = 0;
    uint64_t sightRays = 0;
    uint64_t cells = 0;
    uint32_t searches = 0;
    uint32_t growths = 0;

    static WorkCounts Read(const Stage& stage)
    {
        WorkCounts counts;
        counts.rays = Box2DManager::Find()->GetRayCastCount();
        counts.obstacleRays = stage.obstacleRays;
        counts.traceRays = BallisticAimer::GetTraceRayCount();
        counts.sightRays = AIQueries::GetSightRayCount();
        counts.cells = CrewAI::GetCellsRead();
        counts.searches = stage.PathSearches();
        counts.growths = stage.PathSearchGrowths();
        return counts;
    }
};

Stage* g_stage = nullptr;

void ShipAIFrame(benchmark::State& state)
{
    Stage& stage = *g_stage;
    int64_t frames = 0;
    const WorkCounts start = WorkCounts::Read(stage);
    const double before = BenchSupport::ThreadSeconds();
    for (auto _ : state)
    {
        if (frames % 120 == 0)
            stage.SendWalkers();
        stage.UpdateAIs();
        ++frames;
    }
    const double loop = BenchSupport::ThreadSeconds() - before;
    const WorkCounts end = WorkCounts::Read(stage);
    const double frameMicroseconds = BenchSupport::TimePerItem(state, loop, 1.0, 1.0e-6);
    const double perFrame = 1.0 / static_cast<double>(frames > 0 ? frames : 1);
    const uint64_t obstacleRays = end.obstacleRays - start.obstacleRays;
    const uint64_t traceRays = end.traceRays - start.traceRays;
    const uint64_t sightRays = end.sightRays - start.sightRays;
    const uint64_t rays = end.rays - start.rays;
    const uint32_t searches = end.searches - start.searches;
    state.counters["frame_share_percent"] = 100.0 * frameMicroseconds / FrameBudgetMicroseconds;
    state.counters["obstacle_rays_per_flown_ship"] =
        static_cast<double>(obstacleRays) * perFrame / static_cast<double>(stage.flown > 0 ? stage.flown : 1);
    state.counters["ballistic_trace_rays_per_turret"] =
        static_cast<double>(traceRays) * perFrame / static_cast<double>(stage.turrets > 0 ? stage.turrets : 1);
    state.counters["sight_rays"] = static_cast<double>(sightRays) * perFrame;
    state.counters["other_rays"] = static_cast<double>(rays - obstacleRays - traceRays - sightRays) * perFrame;
    state.counters["ray_casts"] = static_cast<double>(rays) * perFrame;
    state.counters["target_search_cells"] = static_cast<double>(end.cells - start.cells) * perFrame;
    state.counters["path_searches"] = static_cast<double>(searches) * perFrame;
    state.counters["allocations_per_search"] =
        static_cast<double>(end.growths - start.growths) / static_cast<double>(searches > 0 ? searches : 1);
    state.counters["walkers"] = static_cast<double>(stage.walkers.size());
    state.counters["flown"] = static_cast<double>(stage.flown);
    state.counters["turrets"] = static_cast<double>(stage.turrets);
    state.counters["keels_on_ground"] = static_cast<double>(stage.KeelsOnGround());
    BenchSupport::RequireMeasured(state, frames > 0 && stage.flown > 0 && !stage.walkers.empty(),
                                  "no sloop flown or no deckhand walking");
}

void SloopPathRebuild(benchmark::State& state)
{
    Airship* sloop = g_stage->sloops.front();
    PathFindingGrid* paths = sloop->GetPathFindingGrid();
    if (!BenchSupport::RequireMeasured(state, paths != nullptr, "the sloop has no path grid"))
        return;
    const IntVector2 cell(3, 3);
    const uint8_t deck = sloop->GetBlockInstance(cell).GetForegroundType();
    bool cut = false;
    double rebuilding = 0.0;
    for (auto _ : state)
    {
        cut = !cut;
        sloop->SetBlockType(cell, cut ? static_cast<uint8_t>(ForegroundEmptyType) : deck, 0, false, false, false);
        const double start = BenchSupport::ThreadSeconds();
        paths->Rebuild();
        rebuilding += BenchSupport::ThreadSeconds() - start;
    }
    sloop->SetBlockType(cell, deck, 0, false, false, false);
    paths->Rebuild();
    const double rebuildMicroseconds = BenchSupport::TimePerItem(state, rebuilding, 1.0, 1.0e-6);
    state.counters["frame_share_percent"] = 100.0 * rebuildMicroseconds / FrameBudgetMicroseconds;
    BenchSupport::RequireMeasured(state, rebuilding > 0.0, "no rebuild timed");
}

BENCHMARK(ShipAIFrame)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);
BENCHMARK(SloopPathRebuild)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, g_stage, "ShipAIBench: the raider sloops could not be set up");
}
