// 10,000 sprites of one material, one frame each way: through the sprite batch (the quads
// transformed on the processor into one mapped vertex buffer, one draw call) and one draw
// call per sprite through the render queue. The GL work is finished inside the timing.
//
// Run from the repository's bin/ folder (data from "../Data/") under a display:
//   cd bin && xvfb-run -a ../build/bench/SpriteBench

#include "Core/IO/GameFileSystem.h"
#include "Core/Math/Frustum.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/Singleton/SingletonManager.h"
#include "Engine/Window/Window.h"
#include "Engine/Window/WindowMessenger.h"
#include "Lua/GlobalScriptConfig.h"
#include "Platform/PlatformWindow.h"
#include "Render/AnimatedUVEffect.h"
#include "Render/BasicRenderQueue.h"
#include "Render/DrawCallCounter.h"
#include "Render/Material/MaterialManager.h"
#include "Render/OrthoCamera.h"
#include "Render/Renderer/Renderer.h"
#include "Render/Sprite.h"
#include "Render/SpriteBatchSceneObject.h"
#include "Render/Texture/TextureManager.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace
{
const int SpriteCount = 10000;
const int ViewSize = 512;

struct Stage
{
    Window* window = nullptr;
    OrthoCamera* camera = nullptr;
    std::vector<Sprite*> sprites;
    SpriteBatchSceneObject* batch = nullptr;
    BasicRenderQueue* queue = nullptr;
    Frustum frustum;

    bool Start()
    {
        GlobalScriptConfig::Create();
        GameFileSystem::Create();
        WindowMessenger::Create();
        window = ENGINE_NEW Window(L"Sprite bench", ViewSize, ViewSize, false);
        Renderer::Create();
        Renderer* renderer = Renderer::GetInstance();
        renderer->SetWindow(window);
        renderer->OnResize(ViewSize, ViewSize);
        renderer->Init();
        if (!RenderGL::IsGLAvailable())
            return false;
        TextureManager::Create();
        MaterialManager::Create();
        AnimatedUVEffect::Register(*MaterialManager::GetInstance());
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
        if (MaterialManager::GetInstance())
        {
            MaterialManager::GetInstance()->Shutdown();
            MaterialManager::Destroy();
        }
        if (TextureManager::GetInstance())
        {
            TextureManager::GetInstance()->Shutdown();
            TextureManager::Destroy();
        }
        Renderer::GetInstance()->Shutdown();
        Renderer::Destroy();
        if (window)
            window->RemoveReference();
        WindowMessenger::Destroy();
        Platform::ShutdownVideo();
        GameFileSystem::Destroy();
        GlobalScriptConfig::Destroy();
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
        glFinish();
        state.counters["drawCalls"] = static_cast<double>(DrawCallCounter::Get());
    }
    state.SetItemsProcessed(state.iterations() * SpriteCount);
}
BENCHMARK(BatchedFrame)->Unit(benchmark::kMillisecond);

void DrawCallPerSpriteFrame(benchmark::State& state)
{
    for (auto _ : state)
    {
        DrawCallCounter::Reset();
        for (Sprite* sprite : g_stage->sprites)
            sprite->AddToRenderQueue(g_stage->frustum, g_stage->queue);
        g_stage->queue->Render();
        g_stage->queue->Clear();
        glFinish();
        state.counters["drawCalls"] = static_cast<double>(DrawCallCounter::Get());
    }
    state.SetItemsProcessed(state.iterations() * SpriteCount);
}
BENCHMARK(DrawCallPerSpriteFrame)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    MemoryManager& memory = GetMemoryManager();
    MemoryAllocator* systemAllocator = memory.AcquireSystemAllocator();
    memory.SetCurrentAllocator(systemAllocator);
    SingletonManager::Create();
    Stage stage;
    g_stage = &stage;
    int result = 0;
    if (stage.Start())
    {
        ::benchmark::Initialize(&argc, argv);
        ::benchmark::RunSpecifiedBenchmarks();
        ::benchmark::Shutdown();
    }
    else
    {
        std::fprintf(stderr, "SpriteBench: no GL context or no sprite material (run from bin/ under a display)\n");
        result = 1;
    }
    stage.Stop();
    g_stage = nullptr;
    SingletonManager::Destroy();
    memory.SetCurrentAllocator(nullptr);
    memory.ReleaseSystemAllocator(systemAllocator);
    return result;
}
