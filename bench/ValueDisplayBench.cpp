// Floating numbers and a blast in a 60 Hz frame, over a solid island of dirt seen by a
// 640 x 480 view (20 pixels a world unit) with the game's display files, font and effects.
//
//   ValueDisplays: 30 live numbers taking 200 hits a second between them (each hit merges
//     into the young number of what it hit): one frame of the hits that fall in it, the
//     effect manager's update, every number's update, and the drawing of every number.
//     Goal: at most 5% of the frame ("frame_share_percent"); "numbers" is how many live.
//   ExplosionFrame: the frame in which a shell explosion goes off on the island (the game's
//     shell explosion, throwing 20 pieces of the game's shrapnel): its creation through the
//     world, source and activation (the blast, fire, sound and shake), one world update
//     (physics, the shrapnel flying) and the effect manager's, and the drawing of the island
//     and of everything the blast made. Goal: at most 40% of the frame
//     ("frame_share_percent"); "shrapnel" is how many pieces flew.
//
// Both are timed by the wall clock, the software renderer's threads included. What each
// frame made is removed and the island restored outside the timing. Runs under a
// display from the repository's bin/ folder:
//   cd bin && xvfb-run -a ../build/bench/ValueDisplayBench

#include "BenchSupport.h"

#include "Box2D/Box2DManager.h"
#include "Core/Math/Frustum.h"
#include "Core/Math/Matrix44.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/DamageModelling/DamageDesc.h"
#include "Game/GameEffects/GameEffectManager.h"
#include "Game/GameEffects/ValueDisplayEffect.h"
#include "Game/GameObject/Explosion/Explosion.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Projectile/Projectile.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameView.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/BasicRenderQueue.h"
#include "Render/OrthoCamera.h"
#include "Render/RenderTestHooks.h"
#include "Render/Renderer/Renderer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace
{
const int ViewWidth = 640;
const int ViewHeight = 480;
const float UnitsPerPixel = 0.05f;
const int IslandWidth = 60;
const int IslandHeight = 30;
const int SolidRows = 25;
const int LiveNumbers = 30;
const float HitsPerSecond = 200.0f;
const int ShrapnelPieces = 20;
const float FrameTime = 1.0f / 60.0f;
const double FrameBudgetMicroseconds = 1.0e6 / 60.0;
const wchar_t* const ShellExplosionFile = L"../Data/GameEffects/ShellExplosion.lua";

struct Stage
{
    BenchSupport::GLStage gl;
    BenchSupport::GridWorldStage grid;
    BlockGridObject* island = nullptr;
    OrthoCamera* camera = nullptr;
    BasicRenderQueue* queue = nullptr;
    GameWorld* previousMain = nullptr;
    Explosion* blastPrototype = nullptr;
    Frustum frustum;
    Vector3 blast;
    bool createdEffects = false;

    bool Start()
    {
        if (!gl.Open(L"ValueDisplayBench", ViewWidth, ViewHeight,
                     GameBringUp::Rendering()
                         .With(GameBringUp::Entry::FontManager)
                         .With(GameBringUp::Entry::AudioManager)))
            return false;
        if (!grid.OpenWorld(false) || !grid.OpenGrid(IslandWidth, IslandHeight))
            return false;
        GameWorld* world = grid.world;
        island = grid.grid;
        grid.grid = nullptr;
        const Vector3 corner(0.0f, 0.0f, 0.0f);
        island->Initialize(world->GetNextId(), world, &corner, 0.0f);
        world->SetNextId(world->GetNextId() + 1);
        if (!world->AddObject(island))
        {
            island->Uninitialize();
            delete island;
            island = nullptr;
            return false;
        }
        Restore();
        // Just above the surface in the middle of the island.
        blast = island->GetCellCentre(IntVector2(IslandWidth / 2, SolidRows)) + island->GetCollisionOffset();

        if (!GameEffectManager::Find())
        {
            GameEffectManager::Create();
            createdEffects = true;
        }
        // The world is the main one (the effect manager's), seen through the bench's view
        // over the blast.
        previousMain = ActiveWorld::GetMain();
        ActiveWorld::SetMain(world);
        camera = ENGINE_NEW OrthoCamera(static_cast<float>(ViewWidth), static_cast<float>(ViewHeight));
        queue = ENGINE_NEW BasicRenderQueue();
        if (!camera || !queue)
            return false;
        camera->SetScale(Vector2(UnitsPerPixel, UnitsPerPixel));
        Matrix44 transform;
        transform.SetScaleRotationTranslation(Vector3(1.0f, 1.0f, 1.0f), Vector3(blast.x, blast.y, 0.0f),
                                              Vector3(0.0f, 0.0f, 1.0f), 0.0f);
        camera->SetTransform(transform);
        GameView::SetCameraOverride(camera);
        Renderer::GetInstance()->SetCurrentCamera(camera);
        frustum.SetFromMatrix(camera->GetViewProjection());

        // The game's shell explosion with a burst of 20.
        ScriptSpace space;
        if (!space.RunFile(ShellExplosionFile))
            return false;
        char pieces[64];
        std::snprintf(pieces, sizeof(pieces), "explodeNumProjectiles = %d\n", ShrapnelPieces);
        if (space.RunString(pieces) != 0)
            return false;
        ScriptTableAccessor table;
        table.InitFromGlobals(space);
        blastPrototype = ENGINE_NEW Explosion(table);
        if (!blastPrototype)
            return false;
        // A step so the island's body is in place for the queries.
        Box2DManager::GetInstance()->Update(FrameTime);
        return true;
    }

    // Every solid cell back to fresh dirt, the rest empty.
    void Restore()
    {
        for (int y = 0; y < IslandHeight; ++y)
            for (int x = 0; x < IslandWidth; ++x)
                island->SetBlockType(IntVector2(x, y), y < SolidRows ? DirtType : ForegroundEmptyType, 0, false, false, false);
        island->RebuildDerivedState();
    }

    // Removes what a blast left: its explosion, the shrapnel, the numbers, effects and drops.
    void ClearBlast()
    {
        GameWorld* world = grid.world;
        std::vector<GameObject*> made;
        for (const auto& entry : world->GetObjects())
            if (entry.second && entry.second != island && !entry.second->IsDestroyed())
                made.push_back(entry.second);
        for (GameObject* object : made)
            world->DestroyObject(object);
        GameEffectManager::GetInstance()->Clear();
        world->Update(0.0f);
        Restore();
    }

    void Stop()
    {
        if (GameEffectManager* effects = GameEffectManager::Find())
            effects->Clear();
        if (blastPrototype)
            GameWorld::DiscardObject(blastPrototype);
        blastPrototype = nullptr;
        if (Renderer* renderer = Renderer::Find())
            if (renderer->GetCurrentCamera() == camera)
                renderer->SetCurrentCamera(nullptr);
        ActiveWorld::SetMain(previousMain);
        GameView::SetCameraOverride(nullptr);
        delete camera;
        camera = nullptr;
        if (queue)
            queue->RemoveReference();
        queue = nullptr;
        // The island is the world's: Close clears it.
        island = nullptr;
        grid.Close();
        if (createdEffects && GameEffectManager::Find())
            GameEffectManager::Destroy();
        gl.Close();
    }
};

Stage* g_stage = nullptr;

// Draws the objects given and waits for the drawing to finish.
template <typename Objects>
void Draw(const Objects& objects)
{
    for (GameObject* object : objects)
        object->AddToRenderQueue(g_stage->frustum, g_stage->queue);
    g_stage->queue->Render();
    g_stage->queue->Clear();
    RenderGL::Test::Finish();
}

void ValueDisplays(benchmark::State& state)
{
    if (!g_stage)
    {
        state.SkipWithError("the stage could not be built");
        return;
    }
    GameEffectManager* effects = GameEffectManager::GetInstance();
    effects->Clear();
    DamageDesc damage;
    damage.physicalDamage = 7.0f;
    // The things hit: a block of 6 x 5 keys around the view's centre.
    std::vector<Vector3> places;
    for (int i = 0; i < LiveNumbers; ++i)
        places.push_back(g_stage->blast + Vector3(-10.0f + 4.0f * static_cast<float>(i % 6),
                                                  -6.0f + 3.0f * static_cast<float>(i / 6), 0.0f));
    float owed = 0.0f;
    int hit = 0;
    std::vector<GameObject*> numbers;
    size_t live = 0;
    size_t frames = 0;
    auto frame = [&]() {
        owed += HitsPerSecond * FrameTime;
        for (; owed >= 1.0f; owed -= 1.0f, ++hit)
        {
            const int key = hit % LiveNumbers;
            effects->ShowValue(places[static_cast<size_t>(key)], 7.0f, damage, 1000 + key, false, IntVector2(-1, -1));
        }
        effects->Update(FrameTime);
        numbers.clear();
        for (const GameEffectManager::ValueDisplayRecord& record : effects->GetValueRecords())
            if (record.effect)
            {
                record.effect->Update(FrameTime);
                numbers.push_back(record.effect);
            }
        Draw(numbers);
    };
    // A second of hits first, so that every number is up.
    for (int i = 0; i < 60; ++i)
        frame();
    const double before = BenchSupport::WallSeconds();
    for (auto _ : state)
    {
        frame();
        live += numbers.size();
        ++frames;
    }
    const double loop = BenchSupport::WallSeconds() - before;
    const double frameMicroseconds = BenchSupport::TimePerItem(state, loop, 1.0, 1.0e-6);
    state.counters["frame_share_percent"] = 100.0 * frameMicroseconds / FrameBudgetMicroseconds;
    state.counters["numbers"] = frames > 0 ? static_cast<double>(live) / static_cast<double>(frames) : 0.0;
    BenchSupport::RequireMeasured(state, live > 0, "no number was up");
    effects->Clear();
}
BENCHMARK(ValueDisplays)->Apply(BenchSupport::SteadyWall)->Unit(benchmark::kMicrosecond);

void ExplosionFrame(benchmark::State& state)
{
    if (!g_stage)
    {
        state.SkipWithError("the stage could not be built");
        return;
    }
    GameWorld* world = g_stage->grid.world;
    g_stage->ClearBlast();
    std::vector<GameObject*> drawn;
    size_t pieces = 0;
    size_t frames = 0;
    double paused = 0.0;
    const double before = BenchSupport::WallSeconds();
    for (auto _ : state)
    {
        // The spawn protocol: made through the world, given its source, activated.
        Explosion* explosion = static_cast<Explosion*>(g_stage->blastPrototype->Clone());
        if (!explosion)
        {
            state.SkipWithError("no explosion");
            break;
        }
        explosion->Initialize(world->GetNextId(), world, &g_stage->blast, 0.0f);
        world->SetNextId(world->GetNextId() + 1);
        if (!world->AddObject(explosion))
        {
            GameWorld::DiscardObject(explosion);
            state.SkipWithError("the explosion was not added");
            break;
        }
        explosion->SetSource(Vector3(0.0f, 1.0f, 0.0f), InvalidGameObjectId);
        explosion->Activate();
        world->Update(FrameTime);
        GameEffectManager::GetInstance()->Update(FrameTime);
        drawn.clear();
        for (const auto& entry : world->GetObjects())
            if (entry.second && !entry.second->IsDestroyed())
                drawn.push_back(entry.second);
        Draw(drawn);

        state.PauseTiming();
        const double pauseStart = BenchSupport::WallSeconds();
        for (const auto& entry : world->GetObjects())
            if (dynamic_cast<Projectile*>(entry.second) && !entry.second->IsDestroyed())
                ++pieces;
        ++frames;
        g_stage->ClearBlast();
        paused += BenchSupport::WallSeconds() - pauseStart;
        state.ResumeTiming();
    }
    const double loop = BenchSupport::WallSeconds() - before - paused;
    const double frameMicroseconds = BenchSupport::TimePerItem(state, loop, 1.0, 1.0e-6);
    state.counters["frame_share_percent"] = 100.0 * frameMicroseconds / FrameBudgetMicroseconds;
    state.counters["shrapnel"] = frames > 0 ? static_cast<double>(pieces) / static_cast<double>(frames) : 0.0;
    BenchSupport::RequireMeasured(state, pieces > 0, "no shrapnel flew");
}
BENCHMARK(ExplosionFrame)->Apply(BenchSupport::SteadyLongWall)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, g_stage,
                                  "ValueDisplayBench: no GL context, no island or the effect files did not load (run "
                                  "from bin/ under a display)");
}
