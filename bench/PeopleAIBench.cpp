// The people's behaviours under load: on a flat island near the player, townsmen of the
// game's file driven by the townsfolk behaviour (AI/Townsfolk.lua) and bandits driven by the
// bandit behaviour (AI/Bandit.lua), each 2 to 14 units from the player. Two seconds of their
// behaviours' frames (physics apart: the stage's ground gives people nothing to stand on, so
// each stays where put) let them settle; then each benchmark updates one kind's behaviours
// as a frame of play does. Headless, no bandit wakes (none is counted "awake"): theirs are the
// figures of a camp asleep, a waking and fighting camp is not measured here.
//   TownsmanUpdate / BanditUpdate: one 60 Hz update of every person of the kind (physics
//     apart). Counted per person and update: "ray_casts" (sight rays and the walk's
//     obstacle rays, every ray cast through the physics), "path_grid_bytes" (the bytes of
//     path grid a person's update needs: people walk the islands, which carry no path grid,
//     so it is 0; the ships' grids are measured in PathFindingBench); "frame_share_percent"
//     the share of a 60 Hz frame all of them take; "awake" the people of the kind whose
//     behaviour is not idle.
//
// Headless, from the repository's bin/:  ../build/bench/PeopleAIBench

#include "BenchSupport.h"

#include "Box2D/Box2DManager.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/AI/BaseAI.h"
#include "Game/AI/Characters/NPCAI.h"
#include "Game/AI/Characters/RandomMoveEnemyAI.h"
#include "Game/AI/SimpleAIController.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace
{
const float FrameTime = 1.0f / 60.0f;
const double FrameBudgetMicroseconds = 1.0e6 / 60.0;
const int PeoplePerKind = 10;

struct Stage : BenchSupport::DirectorStage
{
    std::vector<Character*> townsmen;
    std::vector<Character*> bandits;

    bool Start()
    {
        if (!OpenWorld())
            return false;
        BenchSupport::BringUp().Start(Extras());
        if (!OpenGround(400, 20))
        {
            std::fprintf(stderr, "no ground\n");
            return false;
        }
        ActiveWorld::SetMain(world);
        Box2DManager* physics = Box2DManager::Find();
        if (!physics)
        {
            std::fprintf(stderr, "no physics\n");
            return false;
        }
        // The stage's first frames.
        for (int frame = 0; frame < 30; ++frame)
        {
            physics->Update(FrameTime);
            world->Update(FrameTime);
        }
        for (int i = 0; i < PeoplePerKind; ++i)
        {
            // Alternately left and right of the player, 2 to 14 units away.
            const float side = (i % 2 == 0) ? 1.0f : -1.0f;
            const float away = 2.0f + 12.0f * static_cast<float>(i) / static_cast<float>(PeoplePerKind);
            if (!Spawn(L"../Data/Objects/Characters/Townsman.lua", "../Data/Objects/Characters/AI/Townsfolk.lua",
                       ground + Vector3(side * away, 1.5f, 0.0f), townsmen) ||
                !Spawn(L"../Data/Objects/Characters/Bandit.lua", "../Data/Objects/Characters/AI/Bandit.lua",
                       ground + Vector3(-side * away, 1.5f, 0.0f), bandits))
                return false;
        }
        // The behaviours' own frames; physics apart, so that each person stays where put.
        for (int frame = 0; frame < 120; ++frame)
            world->Update(FrameTime);
        return true;
    }
    // A person of the file at the place, with an AI controller driving the behaviour of the
    // AI file (the game's controller source is not running here).
    bool Spawn(const wchar_t* file, const char* aiFile, const Vector3& at, std::vector<Character*>& into)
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
        SimpleAIController* controller = ENGINE_NEW SimpleAIController();
        if (!controller)
            return false;
        person->SetController(controller);
        if (&into == &bandits)
            controller->SetAI(ENGINE_NEW RandomMoveEnemyAI(table));
        else
            controller->SetAI(ENGINE_NEW NPCAI(table));
        person->SetInvulnerable(true);
        into.push_back(person);
        return controller->GetAI() != nullptr;
    }
    void Stop()
    {
        ActiveWorld::SetMain(nullptr);
        townsmen.clear();
        bandits.clear();
        CloseGround();
        Close();
        BenchSupport::BringUp().TakeDown(Extras());
    }
    static GameBringUp::Set Extras()
    {
        return GameBringUp::Set()
            .With(GameBringUp::Entry::TextureManager)
            .CreatedOnly(GameBringUp::Entry::AnimationManager)
            .With(GameBringUp::Entry::FactionManager);
    }
    static BaseAI* AIOf(Character* person)
    {
        auto* controller = person ? dynamic_cast<SimpleAIController*>(person->GetController()) : nullptr;
        return controller ? controller->GetAI() : nullptr;
    }
};

Stage* g_stage = nullptr;

void UpdateKind(benchmark::State& state, const std::vector<Character*>& people)
{
    Box2DManager* physics = Box2DManager::Find();
    if (!BenchSupport::RequireMeasured(state, physics && !people.empty(), "people and physics"))
        return;
    std::vector<BaseAI*> ais;
    int awake = 0;
    for (Character* person : people)
        if (BaseAI* ai = Stage::AIOf(person))
        {
            ais.push_back(ai);
            awake += ai->IsIdle() ? 0 : 1;
        }
    int64_t updates = 0;
    const uint64_t raysBefore = physics->GetRayCastCount();
    const double before = BenchSupport::ThreadSeconds();
    for (auto _ : state)
    {
        for (BaseAI* ai : ais)
            ai->Update(FrameTime);
        updates += static_cast<int64_t>(ais.size());
    }
    const double loop = BenchSupport::ThreadSeconds() - before;
    const double frameMicroseconds = BenchSupport::TimePerItem(state, loop, 1.0, 1.0e-6);
    const double perUpdate = updates > 0 ? 1.0 / static_cast<double>(updates) : 0.0;
    state.counters["ray_casts"] = static_cast<double>(physics->GetRayCastCount() - raysBefore) * perUpdate;
    state.counters["path_grid_bytes"] = 0.0;
    state.counters["frame_share_percent"] = 100.0 * frameMicroseconds / FrameBudgetMicroseconds;
    state.counters["people"] = static_cast<double>(ais.size());
    state.counters["awake"] = static_cast<double>(awake);
}

void TownsmanUpdate(benchmark::State& state)
{
    UpdateKind(state, g_stage->townsmen);
}

void BanditUpdate(benchmark::State& state)
{
    UpdateKind(state, g_stage->bandits);
}

BENCHMARK(TownsmanUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BanditUpdate)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, g_stage, "PeopleAIBench: the people could not be set up");
}
