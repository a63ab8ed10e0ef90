// Positional game effects in a world: activation, ending by themselves, looping; the
// limiter that keeps at most fifteen spawned effects alive, and the manager that spawns
// hit effects only where the camera sees them.

#include "GameObjectTestSupport.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/DamageModelling/DamageDesc.h"
#include "Game/GameEffects/DamageEffectInfo.h"
#include "Game/GameEffects/DamageGameEffects.h"
#include "Game/GameEffects/GameEffectManager.h"
#include "Game/GameEffects/ItemDisplayEffect.h"
#include "Game/GameEffects/ParticleController.h"
#include "Game/GameEffects/PosGameEffectLimiter.h"
#include "Game/GameEffects/PositionalGameEffect.h"
#include "Game/Items/InventoryItem.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameView.h"
#include "Render/OrthoCamera.h"
#include "Render/Particles/ParticleEmitter.h"

#include <cmath>
#include <memory>

namespace
{
// Writes small Lua effect tables as data files, spawns effects from them in a test world and steps
// that world by hand to see which objects stay and which go. The particle and plain effects are
// spawned directly, the limiter is driven with times the test picks, and the last two tests go
// through the GameEffectManager singleton, which finds its world and camera through global
// settings. Destruction is deferred: an effect is first marked, and a world update or
// ProcessPendingDestruction then removes it, so tests look removed effects up by id. The emitter
// table below has zero variances, which keeps particle timing repeatable.
const char* const Emitter =
    "particleEmitter = { maxParticles = 8, maxLifeTime = 0.2, maxLifeTimeVariance = 0, speed = 1, speedVariance = 0, "
    "drag = 0, maxEmissionAngle = 0, angularVelocity = 0, angularVelocityVariance = 0, startScale = 1, endScale = 1, "
    "startColor = { 1, 1, 1, 1 }, endColor = { 1, 1, 1, 0 }, emissionDelay = 0.01, emissionDelayVariance = 0, "
    "radialParticles = false, use2DVelocity = true }";

class GameEffectsTest : public GameWorldTest
{
protected:
    void SetUp() override
    {
        GameWorldTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so without this check
        // the world would be made on a half-built fixture.
        if (HasFatalFailure())
            return;
        MakeWorld();
        GameEffectManager::Create();
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the manager goes first, while the world its effects live in
        // still exists.
        GameEffectManager::Destroy();
        GameWorldTest::TearDown();
    }

    // The keys are raw Lua lines appended to the table, so a caller can add flags such as looping
    // or a whole particles list. Each caller uses its own file name, which keeps one table from
    // overwriting another.
    PositionalGameEffect* Effect(const std::string& file, const std::string& keys, const Vector3& position)
    {
        WriteData(file, "objectType = 'PositionalGameEffect'\nname = 'Effect'\n" + keys + "\n");
        return Spawn<PositionalGameEffect>(NarrowToWide(file), position);
    }
};
} // namespace

TEST_F(GameEffectsTest, AnEffectWithoutControllersEndsAfterItsFirstUpdateUnlessItLoops)
{
    PositionalGameEffect* plain = Effect("../Data/GameEffects/Plain.lua", "", Vector3(1.0f, 2.0f, 0.0f));
    PositionalGameEffect* looping = Effect("../Data/GameEffects/Loop.lua", "looping = true", Vector3());
    // This one has no controllers either, so being inactive is the only thing that keeps it in the
    // world after the update below.
    PositionalGameEffect* idle = Effect("../Data/GameEffects/Idle.lua", "activateOnInit = false", Vector3());
    ASSERT_TRUE(plain && looping && idle) << ReadErrorLog();
    EXPECT_TRUE(plain->IsActive());
    EXPECT_FALSE(idle->IsActive());
    // With no controllers there is nothing to wait for, so the effect counts as finished before
    // any update. It still stays in the world until the next update removes it.
    EXPECT_TRUE(plain->IsFinished());
    EXPECT_FLOAT_EQ(2.0f, plain->GetPosition().y);
    // The box has no width in x: the effect is a place, not a body with an extent.
    const AABB box = plain->GetAABB();
    EXPECT_FLOAT_EQ(box.min.x, box.max.x);

    // The id is read beforehand because the update deletes the effect, after which the pointer
    // must not be used.
    const GameObjectId plainId = plain->GetId();
    world->Update(0.1f);
    EXPECT_EQ(nullptr, world->FindObjectById(plainId));
    EXPECT_TRUE(world->IsObjectAlive(looping->GetId(), looping));
    EXPECT_TRUE(world->IsObjectAlive(idle->GetId(), idle));

    // Rotation is the angle of the turned x axis; the translation stays.
    looping->SetRotation(0.5f);
    EXPECT_NEAR(0.5f, looping->GetRotation(), 1e-6f);
}

TEST_F(GameEffectsTest, ParticleControllersRunFromTheirTableAndStopWhenSwitchedOff)
{
    // The second entry, 7, is not a table. It costs one logged error and is skipped, while the
    // valid entry before it still gets its controller.
    PositionalGameEffect* burst = Effect("../Data/GameEffects/Burst.lua",
                                         std::string("particles = { { startTime = 0, duration = 0.05, minDuration = 0, "
                                                     "maxDuration = 0, sizeSpeedMin = 1, sizeSpeedMax = 2, "
                                                     "sizeEndScaleMin = 0, sizeEndScaleMax = 1, ") +
                                             Emitter + " }, 7 }",
                                         Vector3(0.0f, 0.0f, 0.0f));
    ASSERT_NE(nullptr, burst);
    EXPECT_EQ(1, ErrorLogCount("Error getting child config"));
    ASSERT_EQ(1u, burst->GetControllers().size());
    ParticleController* controller = dynamic_cast<ParticleController*>(burst->GetControllers()[0]);
    ASSERT_NE(nullptr, controller);
    ASSERT_NE(nullptr, controller->GetEmitter());
    EXPECT_FALSE(burst->IsFinished());

    // It emits for its duration, then finishes once its last particle dies, and the
    // effect leaves the world.
    const GameObjectId id = burst->GetId();
    // Three steps of 0.02 make 0.06 seconds, just past the 0.05 of emission. Particles live for
    // 0.2 seconds, so some are still alive and they hold the effect in the world.
    for (int i = 0; i < 3 && world->FindObjectById(id); ++i)
        world->Update(0.02f);
    EXPECT_GT(controller->GetEmitter()->liveCount, 0);
    // The bound of 40 steps, 0.8 seconds, is well beyond the last particle's life; it keeps a
    // burst that never ends from hanging the test.
    for (int i = 0; i < 40 && world->FindObjectById(id); ++i)
        world->Update(0.02f);
    EXPECT_EQ(nullptr, world->FindObjectById(id));

    // A constant controller runs while active and stops emitting when switched off.
    PositionalGameEffect* trail = Effect("../Data/GameEffects/Trail.lua",
                                         std::string("particles = { { constant = true, startTime = 0, sizeSpeedMin = 1, "
                                                     "sizeSpeedMax = 1, sizeEndScaleMin = 1, sizeEndScaleMax = 1, ") +
                                             Emitter + " } }",
                                         Vector3());
    ASSERT_NE(nullptr, trail);
    world->Update(0.05f);
    EXPECT_FALSE(trail->IsFinished());
    const GameObjectId trailId = trail->GetId();
    // Stopping does not remove the effect at once: the particles already emitted live out their
    // 0.2 seconds first, well within the one second allowed below.
    trail->StopControllers();
    for (int i = 0; i < 20 && world->FindObjectById(trailId); ++i)
        world->Update(0.05f);
    EXPECT_EQ(nullptr, world->FindObjectById(trailId));
}

TEST_F(GameEffectsTest, TheLimiterEvictsTheOldestButNeverAnEffectOfThisVeryTime)
{
    WriteData("../Data/GameEffects/Spark.lua", "objectType = 'PositionalGameEffect'\nname = 'Spark'\nlooping = true\n");
    PosGameEffectLimiter limiter;
    // The time is passed in by hand, so the test decides each effect's age without running a
    // clock. A failed ASSERT in here leaves only the lambda, not the test.
    auto spawn = [&](float time) {
        Vector3 position;
        PositionalGameEffect* effect =
            world->CreateObjectOfType<PositionalGameEffect>(L"../Data/GameEffects/Spark.lua", &position, 0.0f);
        ASSERT_NE(nullptr, effect);
        ASSERT_TRUE(limiter.Register(world, L"Spark", effect, time));
    };
    spawn(1.0f);
    spawn(0.5f);
    spawn(0.5f);
    // The list is now 1.0 at index 0, 0.5 at indices 1 and 2, and 2.0 at indices 3 to 14: fifteen
    // entries, the limit.
    for (int i = 3; i < PosGameEffectLimiter::DefaultMaxCount; ++i)
        spawn(2.0f);
    ASSERT_EQ(15, limiter.GetCount());
    // Both pointers are taken before anything is evicted, since removing an entry changes what the
    // indices refer to. They stay readable afterwards because eviction only marks the effects as
    // destroyed.
    PositionalGameEffect* firstOldest = limiter.GetEffect(1);
    PositionalGameEffect* secondOldest = limiter.GetEffect(2);

    // Of the two oldest the first in the list goes.
    EXPECT_TRUE(limiter.CanSpawn(world, 2.0f));
    EXPECT_EQ(14, limiter.GetCount());
    EXPECT_TRUE(firstOldest->IsDestroyed());
    EXPECT_FALSE(secondOldest->IsDestroyed());
    spawn(2.0f);
    EXPECT_TRUE(limiter.CanSpawn(world, 2.0f));
    EXPECT_TRUE(secondOldest->IsDestroyed());
    spawn(2.0f);
    // Both 0.5 entries are gone, so the one from 1.0 is now the oldest and goes. The spawn after
    // it leaves fifteen entries of time 2.0.
    EXPECT_TRUE(limiter.CanSpawn(world, 2.0f));
    spawn(2.0f);
    // Everything now spawned at this time: nothing may go.
    EXPECT_FALSE(limiter.CanSpawn(world, 2.0f));

    // Valid indices run from 0 to 14, so 15 is the first one out of range.
    limiter.RemoveAt(world, 15);
    EXPECT_EQ(1, ErrorLogCount("Invalid index into game effect array"));
    // An effect the world deleted on its own is forgotten without being touched; without a
    // camera nothing is in view, so the update drops every other effect.
    world->DestroyObject(limiter.GetEffect(3));
    world->ProcessPendingDestruction();
    limiter.Update(world);
    EXPECT_EQ(0, limiter.GetCount());
}

TEST_F(GameEffectsTest, TheItemDisplayShowsPickedUpItemsForAWhile)
{
    // The table must be on disk and the main world set before the pickup is shown, because the
    // test never spawns the display itself; the manager does so on demand.
    WriteData("../Data/GameEffects/ItemDisplayEffect.lua",
              "objectType = 'ItemDisplayEffect'\nname = 'Items'\nscale = 1\nmaxFloatOffset = 1\nmaxFadeTime = 2\n"
              "itemDisplayTime = 2\nnormalColor = { 1, 1, 1, 1 }\nfont = { name = 'F', description = 'F', atlas = 'F' }\n");
    ActiveWorld::SetMain(world);
    InventorySetupInfo setup;
    setup.itemDisplayName = L"Shiny";
    InventoryItem item(L"Gem", setup);
    item.SetCount(3);
    GameEffectManager* effects = GameEffectManager::GetInstance();
    effects->ShowItemPickup(Vector3(1.0f, 2.0f, 0.0f), item.GetName(), item.GetShownName(), item.GetCount());
    ItemDisplayEffect* display = effects->GetItemDisplay();
    ASSERT_NE(nullptr, display);
    ASSERT_EQ(1u, display->GetLines().size());
    // The line shows the setup's display name, not the item's own name, Gem.
    EXPECT_EQ(L"Shiny", display->GetLines().begin()->second->displayName);
    EXPECT_EQ(3, display->GetLines().begin()->second->count);
    // One step of exactly itemDisplayTime, 2 seconds, is enough to use the line up.
    world->Update(2.0f);
    EXPECT_TRUE(display->GetLines().empty());
    ActiveWorld::SetMain(nullptr);
}

TEST_F(GameEffectsTest, TheManagerSpawnsHitEffectsInViewAndKeepsAtMostFifteen)
{
    // A hit effect that outlives the test unless something ends it.
    WriteData("../Data/GameEffects/LongHit.lua",
              "objectType = 'PositionalGameEffect'\nname = 'LongHit'\ncameraShakes = { { duration = 1000 } }\n");
    const std::wstring file = L"../Data/GameEffects/LongHit.lua";
    std::unique_ptr<OrthoCamera> camera(ENGINE_NEW OrthoCamera(1000.0f, 1000.0f));
    ASSERT_NE(nullptr, camera);
    // The view keeps using this camera until the override is cleared, while the unique_ptr here
    // owns it; the override therefore has to be reset before the test returns.
    GameView::SetCameraOverride(camera.get());
    ActiveWorld::SetMain(world);
    AABB view;
    ASSERT_TRUE(GameView::GetViewRect(view));
    GameEffectManager* effects = GameEffectManager::GetInstance();
    const PosGameEffectLimiter& limiter = effects->GetLimiter();
    // Counts from the world's side, independently of the limiter, so the two totals can be
    // compared. Effects already marked for destruction are left out.
    auto liveEffects = [&] {
        int count = 0;
        for (const auto& entry : world->GetObjects())
            if (dynamic_cast<PositionalGameEffect*>(entry.second) && !entry.second->IsDestroyed())
                ++count;
        return count;
    };
    DamageDesc shot;
    shot.attackType = AttackType_Projectile;
    DamageEffectInfo hit;
    hit.damage = &shot;
    DamageGameEffects targetEffects;
    targetEffects.hitEffect = file;

    // A sphere of radius 2 around the place must touch the view.
    struct Place
    {
        const char* name;
        Vector3 position;
        bool spawned;
    };
    // At 1.5 past the right edge the sphere reaches back to 0.5 inside the view; at 2.5 it stops
    // 0.5 short of it. At 3 below, its top is still 1 under the lower edge.
    const Place places[] = {
        {"in the middle", view.GetCentre(), true},
        {"just past the right edge", Vector3(view.max.x + 1.5f, view.GetCentre().y, 0.0f), true},
        {"well past the right edge", Vector3(view.max.x + 2.5f, view.GetCentre().y, 0.0f), false},
        {"well below", Vector3(view.GetCentre().x, view.min.y - 3.0f, 0.0f), false},
    };
    for (const Place& place : places)
    {
        SCOPED_TRACE(place.name);
        const int before = limiter.GetCount();
        hit.position = place.position;
        hit.rotation = 0.5f;
        PlayDamageGameEffect(hit, targetEffects);
        ASSERT_EQ(before + (place.spawned ? 1 : 0), limiter.GetCount());
        if (place.spawned)
        {
            // New effects are appended, so the count from before the hit is the new effect's
            // index.
            PositionalGameEffect* effect = limiter.GetEffect(before);
            EXPECT_NEAR(0.5f, effect->GetRotation(), 1e-5f);
            EXPECT_FLOAT_EQ(place.position.x, effect->GetPosition().x);
            // The world does not remove a managed effect by itself when it finishes; letting it go
            // is left to the limiter.
            EXPECT_FALSE(effect->GetDestroyWhenFinished());
        }
    }
    effects->Clear();
    // A step of zero time carries out the pending destruction without ageing anything.
    world->Update(0.0f);
    EXPECT_EQ(0, liveEffects());

    // A burst of hits within one frame: fifteen live, the rest are not even made.
    hit.position = view.GetCentre();
    // No update runs between these hits, so they share one time. The first fifteen fill the list,
    // and the other five find no older entry to evict.
    for (int i = 0; i < 20; ++i)
        PlayDamageGameEffect(hit, targetEffects);
    EXPECT_EQ(15, limiter.GetCount());
    EXPECT_EQ(15, liveEffects());
    // Hits in later frames take the places of the oldest.
    for (int frame = 0; frame < 10; ++frame)
    {
        world->Update(0.05f);
        effects->Update(0.05f);
        // Three hits a frame over ten frames make thirty replacements, enough to turn the fifteen
        // places over twice. The shakes last 1000 seconds, so no effect makes room by running out.
        for (int i = 0; i < 3; ++i)
            PlayDamageGameEffect(hit, targetEffects);
        world->Update(0.0f);
        EXPECT_EQ(15, limiter.GetCount());
        EXPECT_EQ(15, liveEffects()) << "frame " << frame;
    }

    // Once the view has moved away the next update ends them all.
    Matrix44 away;
    // Element 12 is the x translation; the hits stay at the old centre while the camera moves 1000
    // units aside.
    away.m[12] = 1000.0f;
    camera->SetTransform(away);
    effects->Update(0.05f);
    world->Update(0.0f);
    EXPECT_EQ(0, limiter.GetCount());
    EXPECT_EQ(0, liveEffects());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    // Both settings are global and would outlast the test, while the camera is freed at the end of
    // this scope and the world in TearDown.
    ActiveWorld::ClearMain(world);
    GameView::SetCameraOverride(nullptr);
}
