// The gameplay event channel in a frame of a fight in the wild area: 100 creatures on the
// ground, 20 projectiles in flight through their rows (fired again as they go), a player
// and the director with the wild layer's exterior scenario, with the game's listeners on
// the channel (the quests, the director, the achievement rules and the statistics). A shot
// kills the creature it hits, which raises the creature's death and its kill; the fallen
// get up again at the start of the next frame, so that the fight goes on.
//   WildFrame: one 60 Hz frame: the fallen revived, the shots refilled, the physics step,
//     GameWorld::Update and the director's update. "events_per_frame" counts the events
//     raised in the frame, "kills_per_frame" the creatures killed in a frame (those that
//     get up again); the run fails when no event is raised (a run of fewer frames than
//     the two seconds played before it, when none was raised in those either).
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

#include "Box2D/Box2DController.h"
#include "Box2D/Box2DManager.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/WideFormat.h"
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
#include "Lua/BlueprintMap.h"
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
// The frames played before the benchmarks: the creatures land and the first shots arrive.
const int SettleFrames = 120;

// A shot kills any creature it hits.
const char* const ShotText = "objectType = 'Projectile'\nname = 'Shot'\ngravity = 0\nmaxSpeed = 40\n"
                             "maxRange = 60\nlifeTime = 1.5\n"
                             "damage = { attackType = 'Projectile', physicalDamage = 100000 }\n";

// The creatures: a box of a unit with a body of its own, which the shots hit.
const char* const BeastFile = "/tmp/GameplayEventBench-Beast.lua";
const char* const BeastText = "objectType = 'BenchCreature'\nname = 'Beast'\nCharacterName = 'Beast'\n"
                              "maxHealth = 100\nmaxAirSupply = 1\nidleDangerLevel = 0\naggressiveDangerLevel = 0\n"
                              "physics = { objectType = 'b2_dynamicBody', fixtures = { { shapeType = 'box', "
                              "halfExtentX = 0.5, halfExtentY = 0.5, density = 1, "
                              "collisionCategory = 'Character' } } }\n";

class BenchCreature : public PlainCreature
{
public:
    explicit BenchCreature(ScriptTableAccessor& table) : PlainCreature(table) {}
    BenchCreature() : PlainCreature(L"Beast") {}
    GameObject* Clone() const override { return ENGINE_NEW BenchCreature(*this); }
};

struct Stage : BenchSupport::DirectorStage
{
    std::unique_ptr<GameAchievements> achievements;
    Projectile* shotPrototype = nullptr;
    std::vector<GameObjectId> shots;
    std::vector<BenchCreature*> creatures;
    // The creatures' collision category while alive (a dead body takes the dead one).
    int livingCategory = -1;
    int fired = 0;
    // The creatures that got up again so far: each had died in the frame before.
    uint64_t revived = 0;
    // The events raised in the frames played before the benchmarks.
    uint32_t settleEvents = 0;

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
        RegisterBlueprint(world->GetFactory().GetObjectTypes(), "BenchCreature",
                          &CreateBlueprint<GameObject, BenchCreature>);
        if (!BenchSupport::WriteTextFile(BeastFile, BeastText))
            return false;
        const std::wstring beastFile = NarrowToWide(BeastFile);
        for (int i = 0; i < CreatureCount; ++i)
        {
            const Vector3 at = ground + Vector3(static_cast<float>(i % 60) - 30.0f, 1.0f + i / 60, 0.0f);
            BenchCreature* creature = world->CreateObjectOfType<BenchCreature>(beastFile.c_str(), &at, 0.0f);
            if (!creature || !world->AddObject(creature))
            {
                if (creature)
                    GameWorld::DiscardObject(creature);
                std::fprintf(stderr, "no creature of %s\n", BeastFile);
                return false;
            }
            creatures.push_back(creature);
        }
        livingCategory = CategoryOf(*creatures.front());
        if (livingCategory < 0)
        {
            std::fprintf(stderr, "the creatures have no body\n");
            return false;
        }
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
        for (int i = 0; i < SettleFrames; ++i)
            Frame();
        settleEvents = GameplayEventChannel::Game().TakeRaisedCount();
        return true;
    }

    // The index of the collision category of the creature's body; -1 without a body.
    static int CategoryOf(const Creature& creature)
    {
        const Box2DController* body = dynamic_cast<const Box2DController*>(creature.GetController());
        const b2Fixture* fixture = body && body->GetBody() ? body->GetBody()->GetFixtureList() : nullptr;
        const uint16_t bits = fixture ? fixture->GetFilterData().categoryBits : 0;
        for (int index = 0; index < 16; ++index)
            if (bits == (1u << index))
                return index;
        return -1;
    }

    // The fallen get up where they lie, with the body of the living again.
    void Revive()
    {
        for (BenchCreature* creature : creatures)
        {
            if (!creature->IsDead())
                continue;
            creature->Revive();
            ++revived;
            if (PhysicsController* body = creature->GetController())
                body->SetCollisionCategory(livingCategory);
        }
    }

    // Shots fly level through the creatures' rows, one way or the other, at the height of a
    // creature, until they hit one or their time is up.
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
            const float height = creatures[static_cast<size_t>(fired) % creatures.size()]->GetPosition().y;
            const Vector3 from(ground.x - side * 40.0f, height, 0.0f);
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
        Revive();
        Refill();
        Box2DManager::GetInstance()->Update(FrameTime);
        world->Update(FrameTime);
        director->Update(FrameTime);
    }

    void Stop()
    {
        creatures.clear();
        std::remove(BeastFile);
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
    const uint64_t revivedBefore = g_stage->revived;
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
    state.counters["kills_per_frame"] =
        frames ? static_cast<double>(g_stage->revived - revivedBefore) / static_cast<double>(frames) : 0.0;
    state.counters["frame_us"] = g_frameMicroseconds;
    state.counters["creatures"] = static_cast<double>(g_stage->director->GetCreatures().size());
    state.counters["projectiles"] = static_cast<double>(g_stage->shots.size());
    // A run of a few frames may fall between two kills: the frames before the benchmarks had
    // theirs.
    const bool fought = g_eventsPerFrame > 0.0 || (frames < SettleFrames && g_stage->settleEvents > 0);
    BenchSupport::RequireMeasured(state, fought, "a fight: no gameplay event raised");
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
