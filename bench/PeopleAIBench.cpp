// The people's behaviours under load, awake: on a flat island of rock the player stands on
// a pillar of the rock in the middle, eight cells high; townsmen of the game's file driven
// by the townsfolk behaviour (AI/Townsfolk.lua) stand on the ground right of it, bandits
// driven by the bandit behaviour (AI/Bandit.lua) left of it, each 2 to 14 units from the
// player (on flat ground people in a row hide one another: from below the pillar every
// bandit sees the player). The creatures' behaviour classes are installed as the game
// installs them, so the bandits' firing pattern is built from their file. Two seconds of
// play let them settle on the ground; the bandits are awake by then, close in and shoot
// (everyone is unhurtable, so the fight goes on). Each of a benchmark's five runs starts
// from that scene
// (everyone put back, the player on the pillar again, and two seconds played: left to
// themselves the people wander off over minutes of frames, and the shots knock the player
// off the pillar), then plays 60 Hz frames (the
// physics and every object) and times the behaviour updates of one kind's people within
// them, as a frame of play runs them.
//   TownsmanUpdate / BanditUpdate: the time column is that of the kind's behaviour updates in
//     one frame (the rest of the frame untimed). Counted per person and update: "ray_casts"
//     (sight rays and the walk's obstacle rays, every ray cast through the physics),
//     "path_grid_bytes" (the bytes of path grid a person's update needs: people walk the
//     islands, which carry no path grid, so it is 0; the ships' grids are measured in
//     PathFindingBench); "frame_share_percent" the share of a 60 Hz frame the kind's
//     updates take; "awake" the kind's people whose behaviour is not idle, on average over
//     the frames (the bandits' run fails when most of them idle); "grounded" those standing
//     on the ground at the end. BanditUpdate's "shots_per_frame": the shots the bandits
//     fired (the projectiles they launched) per frame, on average; its run fails when no
//     bandit fired from the start of its two seconds of play on.
//
// Headless, from the repository's bin/:  ../build/bench/PeopleAIBench

#include "BenchSupport.h"

#include "Box2D/Box2DManager.h"
#include "Box2D/PhysicsController.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/AI/BaseAI.h"
#include "Game/AI/Characters/NPCAI.h"
#include "Game/AI/Characters/RandomMoveEnemyAI.h"
#include "Game/AI/SimpleAIController.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Island/BlockInstance.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Projectile/Projectile.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <set>
#include <vector>

namespace
{
const float FrameTime = 1.0f / 60.0f;
const double FrameBudgetMicroseconds = 1.0e6 / 60.0;
const int PeoplePerKind = 10;
// Each run plays ten seconds of frames after its two seconds of regrouping (which warm it
// up); five runs are timed. A minimum time of the behaviour updates alone would play many
// minutes of frames, over which the people wander off and the bandits fall idle.
const int FramesPerRun = 600;
const int Runs = 5;
const int AreaSide = 400;
const int GroundRows = 20;
// The cells of the rock the player stands on.
const int RockHeight = 8;

enum Kind
{
    Kind_None,
    Kind_Townsman,
    Kind_Bandit,
};

// The kind whose updates are being timed, and what they took.
Kind g_timedKind = Kind_None;
struct UpdateCounts
{
    double seconds = 0.0;
    int64_t updates = 0;
    uint64_t rays = 0;
};
UpdateCounts g_counts;

// The game's AI controller, timing its own update (the behaviour's update and the
// controller's few commands around it) while its kind is timed.
class TimedAIController : public SimpleAIController
{
public:
    explicit TimedAIController(Kind kind) : m_kind(kind) {}
    void Update(float dt) override
    {
        if (m_kind != g_timedKind)
        {
            SimpleAIController::Update(dt);
            return;
        }
        Box2DManager* physics = Box2DManager::Find();
        const uint64_t rays = physics ? physics->GetRayCastCount() : 0;
        const double start = BenchSupport::ThreadSeconds();
        SimpleAIController::Update(dt);
        g_counts.seconds += BenchSupport::ThreadSeconds() - start;
        g_counts.rays += (physics ? physics->GetRayCastCount() : 0) - rays;
        ++g_counts.updates;
    }

private:
    Kind m_kind;
};

struct Stage : BenchSupport::AIStage
{
    std::vector<Character*> townsmen;
    std::vector<Character*> bandits;
    struct StartPlace
    {
        Character* person;
        Vector3 at;
    };
    std::vector<StartPlace> starts;
    std::set<GameObjectId> banditIds;
    // The shots the bandits fired so far.
    int64_t banditShots = 0;
    Vector3 playerOnRock;

    bool Start()
    {
        if (!OpenAIStage(AreaSide, GroundRows))
            return false;
        Box2DManager* physics = Box2DManager::Find();
        if (!physics)
        {
            std::fprintf(stderr, "no physics\n");
            return false;
        }
        PlacePlayerOnRock();
        for (int i = 0; i < PeoplePerKind; ++i)
        {
            // The town right of the player, the camp left of it, 2 to 14 units away.
            const float away = 2.0f + 12.0f * static_cast<float>(i) / static_cast<float>(PeoplePerKind);
            if (!Spawn(L"../Data/Objects/Characters/Townsman.lua", "../Data/Objects/Characters/AI/Townsfolk.lua",
                       ground + Vector3(away, 1.5f, 0.0f), Kind_Townsman) ||
                !Spawn(L"../Data/Objects/Characters/Bandit.lua", "../Data/Objects/Characters/AI/Bandit.lua",
                       ground + Vector3(-away, 1.5f, 0.0f), Kind_Bandit))
                return false;
        }
        Regroup();
        return true;
    }
    // The stage's player is put on a pillar of the ground's rock in the middle: on flat ground
    // people standing in a row hide one another from it, from below the pillar every bandit
    // sees it.
    void PlacePlayerOnRock()
    {
        const int column = AreaSide / 2;
        const BlockInstance rock = area->GetBlockInstance(IntVector2(column, GroundRows - 1));
        for (int y = GroundRows; y < GroundRows + RockHeight; ++y)
            area->SetBlockInstance(IntVector2(column, y), rock, false);
        playerOnRock = ground + Vector3(0.0f, static_cast<float>(RockHeight) - 0.5f, 0.0f);
        PutPlayerOnRock();
    }
    void PutPlayerOnRock()
    {
        player->SetPosition(playerOnRock);
        if (PhysicsController* body = player->PhysicalObject::GetController())
            body->SetLinearVelocity(Vector3(0.0f, 0.0f, 0.0f));
        player->EnterFallingState();
    }
    // Everyone back at their start, at rest, then two seconds of play: the people land on the
    // ground and the bandits wake. Left to themselves the people wander off over minutes of
    // frames, out of each other's sight; each benchmark starts from the same scene.
    void Regroup()
    {
        for (const StartPlace& start : starts)
        {
            start.person->SetPosition(start.at);
            if (PhysicsController* body = start.person->PhysicalObject::GetController())
                body->SetLinearVelocity(Vector3(0.0f, 0.0f, 0.0f));
        }
        PutPlayerOnRock();
        for (int frame = 0; frame < 120; ++frame)
            PlayFrame();
    }
    // A frame of play; the bandits' shots of the frame are counted after it.
    void PlayFrame()
    {
        const GameObjectId firstNew = world->GetNextId();
        Box2DManager::Find()->Update(FrameTime);
        world->Update(FrameTime);
        banditShots += BanditShotsSince(firstNew);
    }
    // The projectiles that joined the world at or after the id and were launched by a bandit.
    int64_t BanditShotsSince(GameObjectId firstId) const
    {
        int64_t shots = 0;
        const auto& objects = world->GetObjects();
        for (auto it = objects.lower_bound(firstId); it != objects.end(); ++it)
        {
            const Projectile* shot = dynamic_cast<const Projectile*>(it->second);
            shots += shot && banditIds.count(shot->GetOwnerId()) ? 1 : 0;
        }
        return shots;
    }
    // A person of the file at the place, with an AI controller driving the behaviour of the
    // AI file (the game's controller source is not running here).
    bool Spawn(const wchar_t* file, const char* aiFile, const Vector3& at, Kind kind)
    {
        Character* person = world->CreateObjectOfType<Character>(file, &at, 0.0f);
        if (!person || !world->AddObject(person))
        {
            std::fprintf(stderr, "no person of %ls\n", file);
            if (person)
                GameWorld::DiscardObject(person);
            return false;
        }
        ScriptSpace space;
        if (!space.RunFile(aiFile))
            return false;
        ScriptTableAccessor table;
        table.InitFromGlobals(space);
        SimpleAIController* controller = ENGINE_NEW TimedAIController(kind);
        if (!controller)
            return false;
        person->SetController(controller);
        if (kind == Kind_Bandit)
            controller->SetAI(ENGINE_NEW RandomMoveEnemyAI(table));
        else
            controller->SetAI(ENGINE_NEW NPCAI(table));
        person->SetInvulnerable(true);
        (kind == Kind_Bandit ? bandits : townsmen).push_back(person);
        if (kind == Kind_Bandit)
            banditIds.insert(person->GetId());
        starts.push_back(StartPlace{person, at});
        return controller->GetAI() != nullptr;
    }
    void Stop()
    {
        townsmen.clear();
        bandits.clear();
        starts.clear();
        banditIds.clear();
        CloseAIStage();
    }
};

Stage* g_stage = nullptr;

void UpdateKind(benchmark::State& state, Kind kind, const std::vector<Character*>& people)
{
    if (!BenchSupport::RequireMeasured(state, Box2DManager::Find() && !people.empty(), "people and physics"))
        return;
    const int64_t shotsBefore = g_stage->banditShots;
    g_stage->Regroup();
    const int64_t shotsRegrouped = g_stage->banditShots;
    g_counts = UpdateCounts();
    g_timedKind = kind;
    int64_t frames = 0;
    int64_t awake = 0;
    for (auto _ : state)
    {
        const double before = g_counts.seconds;
        g_stage->PlayFrame();
        state.SetIterationTime(g_counts.seconds - before);
        for (Character* person : people)
            if (BaseAI* ai = Stage::AIOf(person))
                awake += ai->IsIdle() ? 0 : 1;
        ++frames;
    }
    g_timedKind = Kind_None;
    int grounded = 0;
    for (Character* person : people)
        grounded += person->IsGrounded() ? 1 : 0;
    const double perUpdate = g_counts.updates > 0 ? 1.0 / static_cast<double>(g_counts.updates) : 0.0;
    const double perFrame = frames > 0 ? 1.0 / static_cast<double>(frames) : 0.0;
    state.counters["ray_casts"] = static_cast<double>(g_counts.rays) * perUpdate;
    state.counters["path_grid_bytes"] = 0.0;
    state.counters["frame_share_percent"] = 100.0 * g_counts.seconds * 1.0e6 * perFrame / FrameBudgetMicroseconds;
    state.counters["people"] = static_cast<double>(people.size());
    state.counters["awake"] = static_cast<double>(awake) * perFrame;
    state.counters["grounded"] = static_cast<double>(grounded);
    if (kind == Kind_Bandit)
        state.counters["shots_per_frame"] = static_cast<double>(g_stage->banditShots - shotsRegrouped) * perFrame;
    if (BenchSupport::RequireMeasured(state, g_counts.updates > 0, "behaviour updates") && kind == Kind_Bandit &&
        BenchSupport::RequireMeasured(state, 2 * awake >= frames * static_cast<int64_t>(people.size()),
                                      "a camp awake: most bandits idle"))
        BenchSupport::RequireMeasured(state, g_stage->banditShots > shotsBefore,
                                      "a camp fighting: no bandit fired a shot");
}

void TownsmanUpdate(benchmark::State& state)
{
    UpdateKind(state, Kind_Townsman, g_stage->townsmen);
}

void BanditUpdate(benchmark::State& state)
{
    UpdateKind(state, Kind_Bandit, g_stage->bandits);
}

// Ten seconds of frames a run, five runs (one in a smoke run).
void PeopleRuns(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Iterations(FramesPerRun)->UseManualTime()->Unit(benchmark::kMicrosecond);
    if (BenchSupport::IsSmokeRun())
        benchmark->Repetitions(1);
    else
        benchmark->Repetitions(Runs)->DisplayAggregatesOnly(true);
}

BENCHMARK(TownsmanUpdate)->Apply(PeopleRuns);
BENCHMARK(BanditUpdate)->Apply(PeopleRuns);
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, g_stage, "PeopleAIBench: the people could not be set up");
}
