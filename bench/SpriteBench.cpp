// 10,000 sprites of one material, one frame each way: through the sprite batch (the quads
// transformed on the processor into one mapped vertex buffer, one draw call) and one draw
// call per sprite through the render queue. The GL work is finished inside the timing, and
// the figures are wall time: the software renderer draws on threads of its own.
// DrawCallPerSpriteFrame / BatchedFrame is what the batch saves (medians of the run).
//
// Each frame starts on a cleared colour and depth buffer (cleared outside the timing), as a
// scene's frame does: without it every sprite after the first frame fails the depth test
// and nothing is blended or written. The argument is the sprites' side in pixels: 4, and 1,
// where the rasteriser's work on the sprites' pixels (the same both ways, and most of what
// a batched frame of the software renderer costs) nearly vanishes, so that the pair at 1
// shows what is left per sprite. Each frame also reports allThreadsMs, the processor time of
// every thread (the renderer's included) it took; BatchRefill times the batch's own part of
// a batched frame, the refill of its vertex buffer.
//
// Run from the repository's bin/ folder (data from "../Data/") under a display:
//   cd bin && xvfb-run -a ../build/bench/SpriteBench

#include "BenchSupport.h"
#include "Core/Math/Frustum.h"
#include "Core/Memory/MemoryManager.h"
#include "Render/BasicRenderQueue.h"
#include "Render/DrawCallCounter.h"
#include "Render/OrthoCamera.h"
#include "Render/Quad.h"
#include "Render/RenderTestHooks.h"
#include "Render/Renderer/Renderer.h"
#include "Render/Sprite.h"
#include "Render/SpriteBatchSceneObject.h"

#include <benchmark/benchmark.h>

#include <ctime>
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

    float spriteSize = 4.0f;

    // Gives every sprite's quad the side size (the bounding radius stays that of side 4:
    // every sprite is in view either way).
    void SetSpriteSize(float size)
    {
        if (size == spriteSize)
            return;
        for (Sprite* sprite : sprites)
            if (Quad* quad = sprite->GetQuad())
                quad->SetVertices(Vector3(), size, size, 0.0f, 0.0f, 1.0f, 1.0f);
        spriteSize = size;
    }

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

// The processor time of every thread of the program (the renderer's among them) in
// milliseconds: beside the wall time, a figure that the machine's other load moves less.
double AllThreadsMilliseconds()
{
    return 1000.0 * static_cast<double>(std::clock()) / static_cast<double>(CLOCKS_PER_SEC);
}

// The colour and depth a frame starts on, outside the timing.
void ClearFrame(benchmark::State& state)
{
    state.PauseTiming();
    RenderGL::Test::Clear(0.0f, 0.0f, 0.2f, 1.0f, true);
    RenderGL::Test::Finish();
    state.ResumeTiming();
}

void BatchedFrame(benchmark::State& state)
{
    g_stage->SetSpriteSize(static_cast<float>(state.range(0)));
    double allThreads = 0.0;
    for (auto _ : state)
    {
        ClearFrame(state);
        const double start = AllThreadsMilliseconds();
        DrawCallCounter::Reset();
        g_stage->batch->AddToRenderQueue(g_stage->frustum, g_stage->queue);
        g_stage->queue->Render();
        g_stage->queue->Clear();
        RenderGL::Test::Finish();
        allThreads += AllThreadsMilliseconds() - start;
        state.counters["drawCalls"] = static_cast<double>(DrawCallCounter::Get());
    }
    state.counters["allThreadsMs"] = allThreads / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * SpriteCount);
    BenchSupport::RequireMeasured(state,
                                  DrawCallCounter::Get() == 1 &&
                                      g_stage->batch->GetBatches()[0]->batcher->GetNumToRender() == SpriteCount * 6,
                                  "the batch did not draw every sprite in one call");
}
BENCHMARK(BatchedFrame)->Arg(4)->Arg(1)->Apply(BenchSupport::SteadyLongWall)->Unit(benchmark::kMillisecond);

// The batch's own share of BatchedFrame: the vertex buffer mapped, refilled with every
// sprite's six transformed vertices and unmapped, nothing drawn.
void BatchRefill(benchmark::State& state)
{
    for (auto _ : state)
        g_stage->batch->UpdateVertexBuffers(g_stage->frustum);
    state.SetItemsProcessed(state.iterations() * SpriteCount);
    BenchSupport::RequireMeasured(state, g_stage->batch->GetBatches()[0]->batcher->GetNumToRender() == SpriteCount * 6,
                                  "the batch did not take every sprite");
}
BENCHMARK(BatchRefill)->Apply(BenchSupport::SteadyWall)->Unit(benchmark::kMicrosecond);

void DrawCallPerSpriteFrame(benchmark::State& state)
{
    g_stage->SetSpriteSize(static_cast<float>(state.range(0)));
    double allThreads = 0.0;
    for (auto _ : state)
    {
        ClearFrame(state);
        const double start = AllThreadsMilliseconds();
        DrawCallCounter::Reset();
        for (Sprite* sprite : g_stage->sprites)
            sprite->AddToRenderQueue(g_stage->frustum, g_stage->queue);
        g_stage->queue->Render();
        g_stage->queue->Clear();
        RenderGL::Test::Finish();
        allThreads += AllThreadsMilliseconds() - start;
        state.counters["drawCalls"] = static_cast<double>(DrawCallCounter::Get());
    }
    state.counters["allThreadsMs"] = allThreads / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * SpriteCount);
    BenchSupport::RequireMeasured(state, DrawCallCounter::Get() == SpriteCount, "not every sprite was drawn");
}
BENCHMARK(DrawCallPerSpriteFrame)->Arg(4)->Arg(1)->Apply(BenchSupport::SteadyLongWall)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, g_stage,
                                  "SpriteBench: no GL context or no sprite material (run from bin/ under a display)");
}
