// 10,000 sprites of one material, one frame each way: through the sprite batch (the quads
// transformed on the processor into one mapped vertex buffer, one draw call) and one draw
// call per sprite through the render queue. The GL work is finished inside the timing, and
// the figures are wall time: the software renderer draws on threads of its own.
// DrawCallPerSpriteFrame / BatchedFrame is what the batch saves (medians of the run).
//
// Run from the repository's bin/ folder (data from "../Data/") under a display:
//   cd bin && xvfb-run -a ../build/bench/SpriteBench

#include "BenchSupport.h"
#include "Core/Math/Frustum.h"
#include "Core/Memory/MemoryManager.h"
#include "Render/BasicRenderQueue.h"
#include "Render/DrawCallCounter.h"
#include "Render/OrthoCamera.h"
#include "Render/RenderTestHooks.h"
#include "Render/Renderer/Renderer.h"
#include "Render/Sprite.h"
#include "Render/SpriteBatchSceneObject.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
const int SpriteCount = 10000;
const int ViewSize = 512;

struct Stage
{
    BenchSupport::GLStage gl;
    OrthoCamera* camera = nullptr;
    std::vector<Sprite*> sprites;
    SpriteBatchSceneObject* batch = nullptr;
    BasicRenderQueue* queue = nullptr;
    Frustum frustum;

    bool Start()
    {
        if (!gl.Open(L"Sprite bench", ViewSize, ViewSize))
            return false;
        Renderer* renderer = Renderer::GetInstance();
        camera = ENGINE_NEW OrthoCamera(static_cast<float>(ViewSize), static_cast<float>(ViewSize));
        camera->SetScale(Vector2(1.0f, 1.0f));
        renderer->SetCurrentCamera(camera);
        frustum.SetFromMatrix(camera->GetViewProjection());
        batch = ENGINE_NEW SpriteBatchSceneObject();
        queue = ENGINE_NEW BasicRenderQueue();
        for (int i = 0; i < SpriteCount; ++i)
        {
            Sprite* sprite = ENGINE_NEW Sprite(L"../Data/Materials/Sprite.lua", Vector3(), 4.0f, 4.0f, 1.0f, 1.0f);
            Matrix44 world;
            world.SetRotation('z', 0.001f * static_cast<float>(i));
            world.m[12] = -250.0f + static_cast<float>(i % 100) * 5.0f;
            world.m[13] = -250.0f + static_cast<float>(i / 100) * 5.0f;
            sprite->SetTransform(world);
            sprites.push_back(sprite);
            batch->AddObject(sprite, SpriteCount);
        }
        return batch->GetBatches().size() == 1;
    }

    void Stop()
    {
        if (queue)
            queue->RemoveReference();
        delete batch;
        for (Sprite* sprite : sprites)
            delete sprite;
        delete camera;
        gl.Close();
    }
};

Stage* g_stage = nullptr;

void BatchedFrame(benchmark::State& state)
{
    for (auto _ : state)
    {
        DrawCallCounter::Reset();
        g_stage->batch->AddToRenderQueue(g_stage->frustum, g_stage->queue);
        g_stage->queue->Render();
        g_stage->queue->Clear();
        RenderGL::Test::Finish();
        state.counters["drawCalls"] = static_cast<double>(DrawCallCounter::Get());
    }
    state.SetItemsProcessed(state.iterations() * SpriteCount);
}
BENCHMARK(BatchedFrame)->Apply(BenchSupport::SteadyLongWall)->Unit(benchmark::kMillisecond);

void DrawCallPerSpriteFrame(benchmark::State& state)
{
    for (auto _ : state)
    {
        DrawCallCounter::Reset();
        for (Sprite* sprite : g_stage->sprites)
            sprite->AddToRenderQueue(g_stage->frustum, g_stage->queue);
        g_stage->queue->Render();
        g_stage->queue->Clear();
        RenderGL::Test::Finish();
        state.counters["drawCalls"] = static_cast<double>(DrawCallCounter::Get());
    }
    state.SetItemsProcessed(state.iterations() * SpriteCount);
}
BENCHMARK(DrawCallPerSpriteFrame)->Apply(BenchSupport::SteadyLongWall)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, g_stage,
                                  "SpriteBench: no GL context or no sprite material (run from bin/ under a display)");
}
