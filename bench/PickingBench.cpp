// The picking pass in a scene of 5,000 queued sprites, 200 of them pickable: 1, 8 and 32
// pickable sprites under the cursor in front of everything (found in the first pass), and 8
// hidden behind scenery (the first pass misses, the second finds one). Timed per frame:
// the pass gathering its candidates and drawing them until the result is known, after the
// scene has been drawn and finished once, outside the timing. Counters: candidates, queries
// drawn and query results waited for, per frame.
//
// Run from the repository's bin/ folder (data from "../Data/") under a display:
//   cd bin && xvfb-run -a ../build/bench/PickingBench

#include "BenchSupport.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameManager.h"
#include "Game/GameObject/Creatures/Creature.h"
#include "Game/GameObject/PickingInfo.h"
#include "Game/Picking/PickingManager.h"
#include "Game/Picking/PickingRenderTask.h"
#include "Game/States/MainGameState.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldPlayer.h"
#include "Render/Quad.h"
#include "Render/RenderTask.h"
#include "Render/RenderTestHooks.h"
#include "Render/Renderer/Renderer.h"
#include "Render/SceneObject.h"
#include "Render/Sprite.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace
{
const int Width = 1366;
const int Height = 768;
const int SceneSize = 5000;
const int PickableCount = 200;
const wchar_t* const Opaque = L"../Data/Materials/Sprite.lua";
const wchar_t* const Blended = L"../Data/Materials/MeterMaterial.lua";

// The pass looks only while the world has a player: one that draws nothing, far away.
class BenchPlayer : public Creature, public WorldPlayer
{
public:
    BenchPlayer() : Creature(L"Player") {}

    GameObject* Clone() const override { return nullptr; }
    bool IsGrounded() const override { return false; }
    bool IsAggressive() const override { return false; }
    void AddToRenderQueue(const Frustum&, RenderQueue*) override {}
    void Update(float) override {}
    Vector3 GetPosition() const override { return Vector3(1000.0f, 1000.0f, 0.0f); }
    void SetPosition(const Vector3&) override {}
    float GetRotation() const override { return 0.0f; }
    void SetRotation(float) override {}
    AABB GetAABB() const override { return AABB(); }

    GameObject* GetPlayerObject() override { return this; }
    const GameObject* GetPlayerObject() const override { return this; }
    bool IsHoldingRepairTool() const override { return false; }
    BlockGridObject* GetControlledShip() const override { return nullptr; }
    bool IsStandingOn(GameObjectId) const override { return false; }
    GameObjectId GetRiddenShipId() const override { return InvalidGameObjectId; }
    int32_t GetMovementState() const override { return 0; }
    bool IsTrackingAchievement() const override { return false; }
    void SetTrackingAchievement(bool) override {}
    const IntVector2& GetRememberedAreaCoords() const override { return m_coords; }
    void SetRememberedAreaCoords(const IntVector2& coords) override { m_coords = coords; }

private:
    IntVector2 m_coords;
};

// The scene: sprites queued in the order made.
struct SpriteScene : public SceneObject
{
    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) override
    {
        for (Sprite* sprite : sprites)
            sprite->AddToRenderQueue(frustum, queue);
    }

    // A square of the given side at (x, y), depth z; pickable when record is not null.
    void Add(const wchar_t* material, float x, float y, float z, float side, PickingInfo* record)
    {
        Sprite* sprite = ENGINE_NEW Sprite(material, Vector3(), side, side, 1.0f, 1.0f);
        if (!sprite)
            return;
        Matrix44 transform;
        transform.m[12] = x;
        transform.m[13] = y;
        transform.m[14] = z;
        sprite->SetTransform(transform);
        if (record)
            sprite->GetQuad()->SetRenderObjectData(record);
        sprites.push_back(sprite);
    }

    void Clear()
    {
        for (Sprite* sprite : sprites)
            delete sprite;
        sprites.clear();
    }

    std::vector<Sprite*> sprites;
};

struct Stage
{
    BenchSupport::GLStage gl;
    BenchPlayer* player = nullptr;
    GameWorld* world = nullptr;
    SpriteScene scene;
    std::vector<PickingInfo> records;
    PickingRenderTask* picking = nullptr;

    bool Start()
    {
        if (!gl.Open(L"Picking bench", Width, Height, GameBringUp::RunningGame()))
            return false;
        GameManager* game = GameManager::Find();
        MainGameState* state = game ? game->GetMainGameState() : nullptr;
        world = state ? state->GetWorld() : nullptr;
        PickingManager* manager = PickingManager::Find();
        picking = manager ? manager->GetPickingRenderTask() : nullptr;
        if (!world || !picking)
            return false;
        player = ENGINE_NEW BenchPlayer();
        if (!player)
            return false;
        const GameObjectId id = world->GetNextId();
        world->SetNextId(id + 1);
        player->Initialize(id, world, nullptr, 0.0f);
        if (!world->AddObject(player))
            return false;
        world->GetObjectScene().AddSceneObject(&scene);
        records.resize(PickableCount);
        for (int i = 0; i < PickableCount; ++i)
            records[static_cast<size_t>(i)].objectId = 100 + i;
        return true;
    }

    // underCursor pickable sprites at the centre of the view; hidden puts them behind an
    // opaque square of scenery. The other pickables and the scenery lie elsewhere in view.
    void Build(int underCursor, bool hidden)
    {
        scene.Clear();
        for (int i = 0; i < SceneSize; ++i)
        {
            // A grid of 100 x 50 places over the view (27 x 15 units), skipping the centre.
            float x = -13.0f + 0.27f * static_cast<float>(i % 100);
            float y = -7.0f + 0.28f * static_cast<float>(i / 100);
            if (x > -1.5f && x < 1.5f && y > -1.5f && y < 1.5f)
                x += 3.0f;
            const bool pickable = i % (SceneSize / PickableCount) == 0;
            const int index = i / (SceneSize / PickableCount);
            scene.Add(pickable ? Blended : Opaque, x, y, 0.5f, 0.25f,
                      pickable && index >= underCursor ? &records[static_cast<size_t>(index)] : nullptr);
        }
        if (hidden)
            scene.Add(Opaque, 0.0f, 0.0f, 0.2f, 2.0f, nullptr);
        for (int i = 0; i < underCursor; ++i)
            scene.Add(Blended, 0.005f * static_cast<float>(i), 0.0f, 0.6f, 0.5f, &records[static_cast<size_t>(i)]);
    }

    void Stop()
    {
        if (world)
        {
            world->GetObjectScene().RemoveSceneObject(&scene);
            if (player)
            {
                world->DestroyObject(player);
                world->ProcessPendingDestruction();
            }
        }
        scene.Clear();
        gl.Close();
    }
};

Stage* g_stage = nullptr;

void PickingFrame(benchmark::State& state, int underCursor, bool hidden)
{
    g_stage->Build(underCursor, hidden);
    Renderer* renderer = Renderer::GetInstance();
    PickingRenderTask* picking = g_stage->picking;
    const uint64_t waitsBefore = picking->GetQueryWaitCount();
    const uint64_t queriesBefore = picking->GetQueryCount();
    double candidates = 0.0;
    double buildSeconds = 0.0;
    bool picked = true;
    // The scene's passes, drawn and finished once, outside the timing: the picking pass
    // writes neither colour nor depth and leaves the scene's queue as it found it, so every
    // frame below finds the same depth and the same candidates. (Drawing the 5,000 sprites
    // again for each frame took a hundred times the pass itself, minutes a benchmark.)
    for (const Renderer::RenderTaskEntry& entry : renderer->GetRenderTasks())
    {
        if (entry.task == picking || entry.priority > PickingManager::PickingTaskPriority)
            continue;
        entry.task->BuildQueue();
        entry.task->Render();
    }
    RenderGL::Test::Finish();
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        picking->BuildQueue();
        const auto built = std::chrono::steady_clock::now();
        picking->Render();
        const auto end = std::chrono::steady_clock::now();
        buildSeconds += std::chrono::duration<double>(built - start).count();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        candidates = static_cast<double>(picking->GetBlendedCandidates().size() + picking->GetOpaqueCandidates().size());
        // One of the sprites under the cursor, never the scenery or a pickable elsewhere.
        const PickingInfo& info = picking->GetPickingInfo();
        picked = picked && !info.IsEmpty() && info.objectId >= 100 && info.objectId < 100 + underCursor;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["candidates"] = candidates;
    // The gathering's share of the frame's time, in microseconds.
    state.counters["gatherUs"] = buildSeconds / frames * 1e6;
    state.counters["queriesPerFrame"] = static_cast<double>(picking->GetQueryCount() - queriesBefore) / frames;
    state.counters["waitsPerFrame"] = static_cast<double>(picking->GetQueryWaitCount() - waitsBefore) / frames;
    if (!picked)
        state.SkipWithError("nothing was picked, or not a sprite under the cursor");
    else
        BenchSupport::RequireMeasured(state, candidates == static_cast<double>(underCursor),
                                      "the pass did not gather the sprites under the cursor");
}

void Hit1(benchmark::State& state) { PickingFrame(state, 1, false); }
void Hit8(benchmark::State& state) { PickingFrame(state, 8, false); }
void Hit32(benchmark::State& state) { PickingFrame(state, 32, false); }
void HiddenSecondPass8(benchmark::State& state) { PickingFrame(state, 8, true); }
BENCHMARK(Hit1)->Apply(BenchSupport::Steady)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(Hit8)->Apply(BenchSupport::Steady)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(Hit32)->Apply(BenchSupport::Steady)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(HiddenSecondPass8)->Apply(BenchSupport::Steady)->UseManualTime()->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, g_stage,
                                  "PickingBench: no GL context or no game (run from bin/ under a display)");
}
