// The gameplay event channel in a frame of the wild area: 100 creatures on the ground, 20
// projectiles in flight (fired again as they go), a player and the director with the wild
// layer's exterior scenario, with the game's listeners on the channel (the quests, the
// director, the achievement rules and the statistics).
//   WildFrame: one 60 Hz frame: the physics step, GameWorld::Update and the director's
//     update. "events_per_frame" counts the events raised in the frame.
//   EventRaise: one event (a creature's kill) raised and delivered to the game's listeners.
//     "frame_share_percent" is the channel's share of the frame: the events of a frame
//     times the cost of one, over WildFrame's frame time measured in the same run (goal:
//     under 0.5%); "busy_frame_share_percent" the same for a frame of a fight in which
//     every one of the 100 creatures raises an event.
//
// Headless, from the repository's bin/:  ../build/bench/GameplayEventBench

#include "BenchSupport.h"
#include "GameObjectTestSupport.h"
#include "PlainCreature.h"

#include "Box2D/Box2DManager.h"
#include "Core/Memory/MemoryManager.h"
#include "Engine/Steam/AchievementManager.h"
#include "Game/AI/GameDirector/GameDirector.h"
#include "Game/Events/GameplayEventChannel.h"
#include "Game/GameAchievements.h"
#include "Game/GameObject/Creatures/CreatureEffectManager.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Projectile/Projectile.h"
#include "Game/Quest/QuestManager.h"
#include "Game/StatsTracker.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
const float FrameTime = 1.0f / 60.0f;
const int CreatureCount = 100;
const int ProjectileCount = 20;
const int AreaSide = 160;
const int GroundRows = 40;

const char* const ShotText = "objectType = 'Projectile'\nname = 'Shot'\ngravity = 0\nmaxSpeed = 40\n"
                             "maxRange = 60\nlifeTime = 1.5\ndamage = { attackType = 'Projectile', physicalDamage = 0 }\n";

class BenchCreature : public PlainCreature
{
public:
    BenchCreature() : PlainCreature(L"Beast") {}
    GameObject* Clone() const override { return ENGINE_NEW BenchCreature(*this); }
};

struct Stage : BenchSupport::DirectorStage
{
    std::unique_ptr<GameAchievements> achievements;
    Projectile* shotPrototype = nullptr;
    std::vector<GameObjectId> shots;
    int fired = 0;

    bool Start()
    {
        if (!OpenWorld())
            return false;
        ActiveWorld::SetMain(world);
        CreatureEffectManager::Create();
        QuestManager::Create();
        StatsTracker::Create();
        AchievementManager::Create();
        AchievementManager::GetInstance()->SetEntries(g_achievementTable, AchievementCount);
        achievements.reset(ENGINE_NEW GameAchievements());
        if (!OpenGround(AreaSide, GroundRows))
            return false;
        for (int i = 0; i < CreatureCount; ++i)
            if (!Add(ENGINE_NEW BenchCreature(), ground + Vector3(static_cast<float>(i % 60) - 30.0f, 1.0f + i / 60, 0.0f)))
                return false;
        ScriptSpace shotSpace;
        if (shotSpace.RunString(ShotText) != 0)
            return false;
        ScriptTableAccessor shotTable;
        shotTable.InitFromGlobals(shotSpace);
        shotPrototype = ENGINE_NEW Projectile(shotTable);
        if (!shotPrototype)
            return false;
        director->Update(0.0f);
        director->LoadDirectionFile(L"../Data/GameDirection/WildDirection.lua", nullptr);
        director->Update(0.0f);
        if (!director->GetActiveScenario() || director->GetCreatures().size() < CreatureCount)
        {
            std::fprintf(stderr, "the director listed %d creatures (%d made), scenario %s\n",
                        static_cast<int>(director->GetCreatures().size()), CreatureCount,
                        director->GetActiveScenario() ? "active" : "none");
            return false;
        }
        for (int i = 0; i < 120; ++i)
            Frame();
        GameplayEventChannel::Game().TakeRaisedCount();
        return true;
    }

    // Shots fly level over the creatures' heads, one way or the other, until their time is up.
    void Refill()
    {
        size_t live = 0;
        for (GameObjectId id : shots)
        {
            GameObject* shot = world->FindObjectById(id);
            if (shot && !shot->IsDestroyed())
                shots[live++] = id;
        }
        shots.resize(live);
        while (shots.size() < static_cast<size_t>(ProjectileCount))
        {
            Projectile* shot = static_cast<Projectile*>(shotPrototype->Clone());
            if (!shot)
                return;
            const float side = (fired % 2) ? 1.0f : -1.0f;
            const Vector3 from = ground + Vector3(-side * 40.0f, 6.0f + static_cast<float>(fired % 5), 0.0f);
            ++fired;
            if (!Add(shot, from))
                return;
            shot->SetVelocity(Vector3(side * 40.0f, 0.0f, 0.0f));
            shot->SetOwnerId(InvalidGameObjectId);
            shots.push_back(shot->GetId());
        }
    }

    void Frame()
    {
        Refill();
        Box2DManager::GetInstance()->Update(FrameTime);
        world->Update(FrameTime);
        director->Update(FrameTime);
    }

    void Stop()
    {
        achievements.reset();
        CloseGround();
        delete shotPrototype;
        shotPrototype = nullptr;
        ActiveWorld::SetMain(nullptr);
        if (AchievementManager::Find())
            AchievementManager::Destroy();
        if (StatsTracker::Find())
            StatsTracker::Destroy();
        if (QuestManager::Find())
            QuestManager::Destroy();
        if (CreatureEffectManager::Find())
            CreatureEffectManager::Destroy();
    }
};

Stage* g_stage = nullptr;
double g_frameMicroseconds = 0.0;
double g_eventsPerFrame = 0.0;

void WildFrame(benchmark::State& state)
{
    GameplayEventChannel& channel = GameplayEventChannel::Game();
    channel.TakeRaisedCount();
    uint64_t frames = 0;
    const double before = BenchSupport::ThreadSeconds();
    for (auto _ : state)
    {
        g_stage->Frame();
        ++frames;
    }
    const double loop = BenchSupport::ThreadSeconds() - before;
    g_frameMicroseconds = BenchSupport::TimePerItem(state, loop, 1.0, 1.0e-6);
    g_eventsPerFrame = frames ? static_cast<double>(channel.TakeRaisedCount()) / static_cast<double>(frames) : 0.0;
    state.counters["events_per_frame"] = g_eventsPerFrame;
    state.counters["frame_us"] = g_frameMicroseconds;
    state.counters["creatures"] = static_cast<double>(g_stage->director->GetCreatures().size());
    state.counters["projectiles"] = static_cast<double>(g_stage->shots.size());
}
BENCHMARK(WildFrame)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);

void EventRaise(benchmark::State& state)
{
    // A kill of a creature that is not in the world: every listener looks at it, none keeps it.
    BenchCreature stranger;
    GameplayEvent kill(GameplayEventType::CreatureKilled, &stranger, stranger.GetName());
    kill.detail = L"Projectile";
    GameplayEventChannel& channel = GameplayEventChannel::Game();
    const double before = BenchSupport::ThreadSeconds();
    for (auto _ : state)
        channel.Raise(kill);
    const double loop = BenchSupport::ThreadSeconds() - before;
    channel.TakeRaisedCount();
    const double eventMicroseconds = BenchSupport::TimePerItem(state, loop, 1.0, 1.0e-6);
    state.counters["subscribers"] = channel.GetSubscriberCount();
    if (g_frameMicroseconds > 0.0)
    {
        state.counters["frame_share_percent"] = 100.0 * g_eventsPerFrame * eventMicroseconds / g_frameMicroseconds;
        state.counters["busy_frame_share_percent"] = 100.0 * CreatureCount * eventMicroseconds / g_frameMicroseconds;
    }
}
BENCHMARK(EventRaise)->Apply(BenchSupport::Steady)->Unit(benchmark::kNanosecond);
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, g_stage,
                                  "GameplayEventBench: the world, the area or the direction file did not load (run "
                                  "from bin/)");
}
