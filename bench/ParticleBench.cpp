// Particle emitters with 1,000 and 10,000 live particles: one update (emission step,
// particle step with bounds, removal) and one draw (a six-vertex draw per particle; wall
// time, the software renderer's threads included).
//
// Run from the repository's bin/ folder (data from "../Data/") under a display:
//   cd bin && xvfb-run -a ../build/bench/ParticleBench

#include "BenchSupport.h"
#include "Core/Math/Frustum.h"
#include "Core/Math/Random.h"
#include "Core/Memory/MemoryManager.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/BasicRenderQueue.h"
#include "Render/OrthoCamera.h"
#include "Render/Particles/ParticleEffect.h"
#include "Render/Particles/ParticleEmitter.h"
#include "Render/RenderTestHooks.h"
#include "Render/Renderer/Renderer.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
const int ViewSize = 512;

struct Stage
{
    BenchSupport::GLStage gl;
    OrthoCamera* camera = nullptr;
    BasicRenderQueue* queue = nullptr;
    Frustum frustum;

    bool Start()
    {
        if (!gl.Open(L"Particle bench", ViewSize, ViewSize))
            return false;
        Renderer* renderer = Renderer::GetInstance();
        camera = ENGINE_NEW OrthoCamera(static_cast<float>(ViewSize), static_cast<float>(ViewSize));
        camera->SetScale(Vector2(1.0f, 1.0f));
        renderer->SetCurrentCamera(camera);
        frustum.SetFromMatrix(camera->GetViewProjection());
        queue = ENGINE_NEW BasicRenderQueue();
        return true;
    }

    // An emitter whose pool is full of particles that live far longer than the run: every
    // update steps all of them and the full pool emits nothing.
    ParticleEmitter* MakeFullEmitter(int count)
    {
        std::string chunk = "material = '../Data/Materials/Particle.lua' maxParticles = " + std::to_string(count) +
                            " maxLifeTime = 1000000 maxLifeTimeVariance = 0 speed = 20 speedVariance = 10"
                            " drag = 0.1 gravity = -1 maxEmissionAngle = 4 angularVelocity = 0"
                            " angularVelocityVariance = 2 startScale = 4 endScale = 1"
                            " startColor = { 1, 1, 0, 1 } endColor = { 1, 0, 0, 0 } emissionDelay = 0"
                            " emissionDelayVariance = 0 radialParticles = false use2DVelocity = true";
        ScriptSpace space;
        if (space.RunString(chunk.c_str()) != 0)
            return nullptr;
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        ParticleEmitter* emitter = ENGINE_NEW ParticleEmitter(globals);
        emitter->SetTransform(Matrix44());
        RandomSeed(1);
        emitter->Update(0.016f);
        return emitter;
    }

    void Stop()
    {
        if (queue)
            queue->RemoveReference();
        delete camera;
        gl.Close();
    }
};

Stage* g_stage = nullptr;

void UpdateEmitter(benchmark::State& state)
{
    ParticleEmitter* emitter = g_stage->MakeFullEmitter(static_cast<int>(state.range(0)));
    for (auto _ : state)
        emitter->Update(0.016f);
    state.counters["live"] = static_cast<double>(emitter->liveCount);
    state.SetItemsProcessed(state.iterations() * emitter->liveCount);
    emitter->RemoveReference();
}
BENCHMARK(UpdateEmitter)->Apply(BenchSupport::Steady)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void DrawEmitter(benchmark::State& state)
{
    ParticleEmitter* emitter = g_stage->MakeFullEmitter(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        emitter->AddToRenderQueue(g_stage->frustum, g_stage->queue);
        g_stage->queue->Render();
        g_stage->queue->Clear();
        RenderGL::Test::Finish();
    }
    state.counters["live"] = static_cast<double>(emitter->liveCount);
    state.SetItemsProcessed(state.iterations() * emitter->liveCount);
    emitter->RemoveReference();
}
BENCHMARK(DrawEmitter)->Apply(BenchSupport::SteadyLongWall)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, g_stage,
                                  "ParticleBench: no GL context (run from bin/ under a display)");
}
