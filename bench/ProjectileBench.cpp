// Projectiles in a fire fight: 200 live shots over a 640 x 640 area of islands, a quarter of
// them for each aim layer and half of them with a trail, kept at 200 by a machine gun in the
// middle (ten rounds a second, sweeping round) and by shots fired from random places; their
// hits on the islands spawn hit effects through the effect limiter.
//
// Scenario: one frame of GameWorld::Update plus GameEffectManager::Update; perFrame in
// microseconds (goal: at most 15% of a 60 Hz frame, 2500 us). RaysByAimLayer: the same
// frames with each shot updated on its own, its ray casts counted: raysLayer3 and
// raysOtherLayers per projectile-frame (goals: at most 1 and 2). OneUpdate against
// BareRayCast: one projectile update and one bare physics ray cast of the same segment
// (goal: the update at most 1.5 times the cast). Headless; run from bin/:
//   cd bin && ../build/bench/ProjectileBench

#include "BenchSupport.h"
#include "Box2D/Box2DManager.h"
#include "Core/Math/Random.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameEffects/GameEffectManager.h"
#include "Game/GameObject/ClosestObjectRayCastCallback.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Projectile/Projectile.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameView.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/OrthoCamera.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace
{
const float AreaSize = 640.0f;
const int LiveShots = 200;
const int IslandsPerSide = 5;
const int IslandWidth = 40;
const int IslandHeight = 16;
const float Frame = 1.0f / 60.0f;
const float GunInterval = 0.1f;

// A shot that never runs out, for the single-update measurement.
const char* const EndlessShot = "objectType = 'Projectile'\nname = 'Endless'\ngravity = 0\n"
                                "maxRange = 1e30\nlifeTime = 1e30\ndamage = { physicalDamage = 1 }\n";
// The bullet without its trail or sprite.
const char* const PlainShot = "objectType = 'Projectile'\nname = 'Plain'\ngravity = 0\nmaxSpeed = 200\n"
                              "maxRange = 120\nlifeTime = 3\ndamage = { attackType = 'Projectile', physicalDamage = 10 }\n";

Projectile* ProjectileFromText(const char* text)
{
    ScriptSpace space;
    if (space.RunString(text) != 0)
        return nullptr;
    ScriptTableAccessor table;
    table.InitFromGlobals(space);
    return ENGINE_NEW Projectile(table);
}

struct Stage : BenchSupport::GridWorldStage
{
    std::vector<BlockGridObject*> islands;
    Projectile* trailed = nullptr;
    Projectile* plain = nullptr;
    OrthoCamera* camera = nullptr;
    bool createdEffects = false;
    float gunClock = 0.0f;
    float gunAngle = 0.0f;
    int fired = 0;

    bool Start()
    {
        if (!OpenWorld())
            return false;
        ActiveWorld::SetMain(world);
        if (!GameEffectManager::Find())
        {
            GameEffectManager::Create();
            createdEffects = true;
        }
        camera = ENGINE_NEW OrthoCamera(AreaSize, AreaSize);
        if (!camera)
            return false;
        // One world unit a pixel: the whole area in view, so hit effects are spawned.
        camera->SetScale(Vector2(1.0f, 1.0f));
        Matrix44 transform;
        camera->SetTransform(transform);
        GameView::SetCameraOverride(camera);
        RandomSeed(7);
        // Islands of dirt on a grid over the area, each with a row of platforms on top and
        // supports under it.
        const float spacing = AreaSize / IslandsPerSide;
        for (int i = 0; i < IslandsPerSide * IslandsPerSide; ++i)
        {
            if (!OpenGrid(IslandWidth, IslandHeight))
                return false;
            BlockGridObject* island = grid;
            grid = nullptr;
            const Vector3 corner(-AreaSize * 0.5f + spacing * static_cast<float>(i % IslandsPerSide) + 10.0f,
                                 -AreaSize * 0.5f + spacing * static_cast<float>(i / IslandsPerSide) + 20.0f, 0.0f);
            island->Initialize(world->GetNextId(), world, &corner, 0.0f);
            world->SetNextId(world->GetNextId() + 1);
            if (!world->AddObject(island))
            {
                island->Uninitialize();
                delete island;
                return false;
            }
            for (int y = 2; y < IslandHeight - 2; ++y)
                for (int x = 0; x < IslandWidth; ++x)
                    island->SetBlockType(IntVector2(x, y), DirtType, 0, false, false, false);
            for (int x = 0; x < IslandWidth; ++x)
            {
                island->SetBlockType(IntVector2(x, IslandHeight - 1), StonePlatformType, 0, false, false, false);
                island->SetBlockType(IntVector2(x, 1), StoneSupportsType, 0, false, false, false);
            }
            island->RebuildDerivedState();
            islands.push_back(island);
        }
        Vector3 origin;
        trailed = world->CreateObjectOfType<Projectile>(L"../Data/Objects/Projectiles/Bullet.lua", &origin, 0.0f);
        plain = ProjectileFromText(PlainShot);
        if (!trailed || !plain)
            return false;
        for (int i = 0; i < 240; ++i)
            Frame1(false, nullptr, nullptr);
        AABB view;
        GameView::GetViewRect(view);
        std::printf("view %.0f..%.0f x %.0f..%.0f; shots fired while warming up: %d; cells hit: %d\n", view.min.x,
                    view.max.x, view.min.y, view.max.y, fired, CellsHit());
        return true;
    }

    int CellsHit() const
    {
        int hit = 0;
        for (const BlockGridObject* island : islands)
            for (int y = 0; y < IslandHeight; ++y)
                for (int x = 0; x < IslandWidth; ++x)
                    if (island->GetBlockHitPoints(IntVector2(x, y)) <
                        island->GetBlockHitPoints(IntVector2(IslandWidth / 2, IslandHeight / 2)) - 0.001f)
                        ++hit;
        return hit;
    }

    int LiveCount() const
    {
        int count = 0;
        for (const auto& entry : world->GetObjects())
            if (dynamic_cast<Projectile*>(entry.second) && !entry.second->IsDestroyed())
                ++count;
        return count;
    }

    // The spawn protocol: a clone of the prototype, initialised, aimed, launched, added.
    void Fire(const Vector3& from, float angle, float speed)
    {
        const Projectile* prototype = (fired % 2) ? trailed : plain;
        Projectile* shot = static_cast<Projectile*>(prototype->Clone());
        if (!shot)
            return;
        shot->Initialize(world->GetNextId(), world, &from, angle);
        world->SetNextId(world->GetNextId() + 1);
        shot->SetAimLayer(fired % 4);
        shot->SetAimDistance(RandomRange(5.0f, 100.0f));
        shot->SetVelocity(Vector3(std::cos(angle), std::sin(angle), 0.0f) * speed);
        shot->SetOwnerId(InvalidGameObjectId);
        if (!world->AddObject(shot))
        {
            shot->Uninitialize();
            delete shot;
            return;
        }
        ++fired;
    }

    // The machine gun's rounds, then random shots up to 200 live.
    void Refill(float dt)
    {
        gunClock += dt;
        while (gunClock >= GunInterval)
        {
            gunClock -= GunInterval;
            gunAngle += 0.37f;
            Fire(Vector3(0.0f, 0.0f, 0.0f), gunAngle, 150.0f);
        }
        for (int live = LiveCount(); live < LiveShots; ++live)
        {
            const Vector3 from(RandomRange(-AreaSize * 0.5f, AreaSize * 0.5f),
                               RandomRange(-AreaSize * 0.5f, AreaSize * 0.5f), 0.0f);
            Fire(from, RandomRange(-3.14159f, 3.14159f), RandomRange(60.0f, 150.0f));
        }
    }

    // One frame. With counting, each shot is updated on its own and its ray casts are
    // added to the totals of its aim layer (layer 3, other layers: casts and updates).
    void Frame1(bool count, double* layer3, double* others)
    {
        Refill(Frame);
        if (count)
        {
            Box2DManager* physics = Box2DManager::GetInstance();
            std::vector<Projectile*> shots;
            for (const auto& entry : world->GetObjects())
                if (Projectile* shot = dynamic_cast<Projectile*>(entry.second))
                    if (!shot->IsDestroyed() && !shot->IsFinished())
                        shots.push_back(shot);
            for (Projectile* shot : shots)
            {
                const uint64_t before = physics->GetRayCastCount();
                const int32_t layer = shot->GetAimLayer();
                shot->Update(Frame);
                double* totals = layer == Projectile::NoAimLayer ? layer3 : others;
                totals[0] += static_cast<double>(physics->GetRayCastCount() - before);
                totals[1] += 1.0;
            }
            world->ProcessPendingDestruction();
        }
        else
        {
            world->Update(Frame);
        }
        GameEffectManager::GetInstance()->Update(Frame);
    }

    void Stop()
    {
        GameView::SetCameraOverride(nullptr);
        delete camera;
        camera = nullptr;
        if (GameEffectManager::Find())
            GameEffectManager::GetInstance()->Clear();
        if (trailed)
            GameWorld::DiscardObject(trailed);
        trailed = nullptr;
        delete plain;
        plain = nullptr;
        // The islands are the world's: Close clears it.
        islands.clear();
        if (createdEffects)
            GameEffectManager::Destroy();
        if (world)
            ActiveWorld::ClearMain(world);
        Close();
    }
};

Stage* g_stage = nullptr;

void Scenario(benchmark::State& state)
{
    if (!g_stage)
    {
        state.SkipWithError("the stage could not be built");
        return;
    }
    const double before = BenchSupport::ThreadSeconds();
    for (auto _ : state)
        g_stage->Frame1(false, nullptr, nullptr);
    state.counters["perFrame"] = BenchSupport::TimePerItem(state, BenchSupport::ThreadSeconds() - before, 1.0, 1e-6);
    state.counters["live"] = g_stage->LiveCount();
    state.counters["effects"] = static_cast<double>(GameEffectManager::GetInstance()->GetLimiter().GetCount());
}

void RaysByAimLayer(benchmark::State& state)
{
    if (!g_stage)
    {
        state.SkipWithError("the stage could not be built");
        return;
    }
    double layer3[2] = {0.0, 0.0};
    double others[2] = {0.0, 0.0};
    for (auto _ : state)
        g_stage->Frame1(true, layer3, others);
    state.counters["raysLayer3"] = layer3[1] > 0.0 ? layer3[0] / layer3[1] : 0.0;
    state.counters["raysOtherLayers"] = others[1] > 0.0 ? others[0] / others[1] : 0.0;
}

// The segment: from the middle of the area along a gap between islands, past their sides.
const Vector3 SegmentStart(-AreaSize * 0.5f + 5.0f, -AreaSize * 0.5f + 30.0f, 0.0f);
const Vector3 SegmentVelocity(0.0f, 150.0f, 0.0f);

void OneUpdate(benchmark::State& state)
{
    if (!g_stage)
    {
        state.SkipWithError("the stage could not be built");
        return;
    }
    Projectile* shot = ProjectileFromText(EndlessShot);
    if (!shot)
    {
        state.SkipWithError("no projectile");
        return;
    }
    shot->Initialize(g_stage->world->GetNextId(), g_stage->world, &SegmentStart, 0.0f);
    shot->SetVelocity(SegmentVelocity);
    for (auto _ : state)
    {
        shot->SetPosition(SegmentStart);
        shot->Update(Frame);
        benchmark::DoNotOptimize(shot->GetPosition());
    }
    state.counters["finished"] = shot->IsFinished() ? 1.0 : 0.0;
    shot->Uninitialize();
    delete shot;
}

void BareRayCast(benchmark::State& state)
{
    if (!g_stage)
    {
        state.SkipWithError("the stage could not be built");
        return;
    }
    Box2DManager* physics = Box2DManager::GetInstance();
    const Vector3 end = SegmentStart + SegmentVelocity * Frame;
    for (auto _ : state)
    {
        ClosestObjectRayCastCallback callback(nullptr, 0);
        physics->RayCast(Vector2(SegmentStart.x, SegmentStart.y), Vector2(end.x, end.y), &callback,
                         Projectile::BaseRayMask, false);
        benchmark::DoNotOptimize(callback.hitFixture);
    }
}

BENCHMARK(Scenario)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);
BENCHMARK(RaysByAimLayer)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);
BENCHMARK(OneUpdate)->Apply(BenchSupport::Steady)->Unit(benchmark::kNanosecond);
BENCHMARK(BareRayCast)->Apply(BenchSupport::Steady)->Unit(benchmark::kNanosecond);
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, g_stage, "ProjectileBench: the islands could not be built (run from bin/)");
}
