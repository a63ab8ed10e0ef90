// CPU time of one frame's submission: a scene task fills its queue with N render objects,
// each with its own copy of the flat-colour material, and draws the queue (the objects
// issue no draw calls, so the GL's own rasterisation is not measured). Counts the program
// binds and uniform uploads per object with Render's test hooks, which wrap the GL entry
// points.
//
// Runs under a display (xvfb-run -a bench/RenderBench) from any folder: it works in the
// repository's bin/ folder, as the game does.

#include "BenchSupport.h"
#include "Core/Memory/MemoryManager.h"
#include "Render/BasicRenderQueue.h"
#include "Render/Material/EffectParameters/ValueParameters.h"
#include "Render/Material/GraphicsMaterial.h"
#include "Render/Material/MaterialManager.h"
#include "Render/OrthoCamera.h"
#include "Render/RenderObject.h"
#include "Render/RenderTarget/BackBufferRenderTarget.h"
#include "Render/RenderTestHooks.h"
#include "Render/Renderer/BlendMode.h"
#include "Render/Renderer/Renderer.h"
#include "Render/SceneObject.h"
#include "Render/SceneRenderTask.h"
#include "Render/TransparentSortRenderQueue.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
class BenchObject : public RenderObject
{
public:
    explicit BenchObject(float x, float y, float z)
    {
        m_world.m[12] = x;
        m_world.m[13] = y;
        m_world.m[14] = z;
    }
    void Render(GraphicsEffect*) override {}
    Matrix44 GetWorldMatrix() override { return m_world; }

private:
    Matrix44 m_world;
};

class BenchScene : public SceneObject
{
public:
    void AddToRenderQueue(const Frustum&, RenderQueue* queue) override
    {
        for (size_t i = 0; i < objects.size(); ++i)
            queue->Add(objects[i], materials[i]);
    }
    std::vector<RenderObject*> objects;
    std::vector<GraphicsMaterial*> materials;
};

void Submission(benchmark::State& state, bool sorted)
{
    const int count = static_cast<int>(state.range(0));
    GraphicsMaterial* prototype = MaterialManager::GetInstance()->GetMaterial(L"../Data/Materials/Color.lua");
    BenchScene scene;
    for (int i = 0; i < count; ++i)
    {
        // Depths scattered, so that the sort has work to do.
        float depth = static_cast<float>((i * 7919) % count) / static_cast<float>(count);
        scene.objects.push_back(ENGINE_NEW BenchObject(static_cast<float>(i % 64), static_cast<float>(i / 64), depth));
        GraphicsMaterial* material = prototype->Clone();
        material->SetParameter<Vec4Parameter>("uColor", Vector4(1.0f, 1.0f, 1.0f, 0.5f), true);
        scene.materials.push_back(material);
    }
    OrthoCamera camera(1366.0f, 768.0f);
    BackBufferRenderTarget* target = ENGINE_NEW BackBufferRenderTarget(64, 64);
    RenderQueue* queue = sorted ? static_cast<RenderQueue*>(ENGINE_NEW TransparentSortRenderQueue())
                                : static_cast<RenderQueue*>(ENGINE_NEW BasicRenderQueue());
    SceneRenderTask* task = ENGINE_NEW SceneRenderTask(target, 0, false, queue, &camera, &scene);
    Renderer* renderer = Renderer::GetInstance();

    RenderGL::Test::StartCountingStateCalls();
    uint64_t frames = 0;
    for (auto _ : state)
    {
        renderer->SetBlendMode(BlendDisable);
        task->BuildQueue();
        task->Render();
        ++frames;
    }
    RenderGL::Test::Finish();
    const double perObject = 1.0 / (static_cast<double>(frames) * count);
    state.counters["programBinds/object"] = static_cast<double>(RenderGL::Test::GetProgramBindCount()) * perObject;
    state.counters["uniformUploads/object"] = static_cast<double>(RenderGL::Test::GetUniformUploadCount()) * perObject;
    state.counters["objects/s"] = benchmark::Counter(static_cast<double>(frames) * count, benchmark::Counter::kIsRate);

    task->RemoveReference();
    target->RemoveReference();
    for (size_t i = 0; i < scene.objects.size(); ++i)
    {
        scene.objects[i]->RemoveReference();
        delete scene.materials[i];
    }
}

void BasicQueueFrame(benchmark::State& state)
{
    Submission(state, false);
}
BENCHMARK(BasicQueueFrame)->Apply(BenchSupport::Steady)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

void TransparentSortQueueFrame(benchmark::State& state)
{
    Submission(state, true);
}
BENCHMARK(TransparentSortQueueFrame)->Apply(BenchSupport::Steady)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

std::string RepositoryBin()
{
    std::string file = __FILE__;
    size_t bench = file.rfind("/bench/");
    return bench == std::string::npos ? std::string(".") : file.substr(0, bench) + "/bin";
}
} // namespace

int main(int argc, char** argv)
{
    BenchSupport::GLStage gl;
    auto start = [&] {
        if (chdir(RepositoryBin().c_str()) != 0)
            std::fprintf(stderr, "RenderBench: cannot enter %s\n", RepositoryBin().c_str());
        gl.OpenWindow(L"RenderBench", 64, 64);
        if (!gl.StartRenderer())
            return false;
        RenderGL::Test::StartCountingStateCalls();
        return true;
    };
    return BenchSupport::RunWithStage(argc, argv, start, [&] { gl.Close(); },
                                      "RenderBench: no GL context (run it under a display, e.g. xvfb-run -a)");
}
