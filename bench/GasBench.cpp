// The gas of a 640 x 640 world area with mixed cells (open sky, solid ground, caves behind
// walls, island ground):
//   GasStep/<window>: one frame's simulation step over the camera's view plus 25 cells, and
//     the kind reset the gas drawing does after it, for windows of 1366 x 768, 1920 x 1080
//     and 2560 x 1440 pixels at the game's zoom (0.04 units a pixel). Reports cells/step.
//   GasHolesBatched/<window> and GasHolesPerCell/<window>: the CPU time of submitting one
//     frame of gas holes into the 1024 x 768 gas texture, through the game's single vertex
//     batch and, for comparison, as one quad draw per hole with "uGasAmount" set for each.
//     Only the submission is timed (the GL finishes outside the timing), and the draw calls
//     per frame are counted; under a software GL the fill costs the same both ways, so each
//     runs once with the fill clipped to one pixel (second argument 1: submission alone)
//     and once filling the texture (0).
//
// Runs under a display from any folder (it works in the repository's bin/):
//   xvfb-run -a ../build/bench/GasBench

#include "BenchSupport.h"
#include "Core/Math/Random.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/WideFormat.h"
#include "Game/Generation/ContentWorldSetup.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/GasGrid.h"
#include "Game/GameObject/Island/Render/GasRenderObject.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameView.h"
#include "Game/World/GameWorld.h"
#include "Platform/FileSystem.h"
#include "Render/DrawCallCounter.h"
#include "Render/Material/EffectParameters/ValueParameters.h"
#include "Render/Material/GraphicsEffect.h"
#include "Render/Material/GraphicsMaterial.h"
#include "Render/Material/MaterialManager.h"
#include "Render/OrthoCamera.h"
#include "Render/Quad.h"
#include "Render/RenderState.h"
#include "Render/RenderTarget/TextureRenderTarget.h"
#include "Render/RenderTestHooks.h"
#include "Render/Renderer/Renderer.h"
#include "Render/SceneRenderTask.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{
const int AreaSize = 640;
const int Margin = 10;
const int Windows[3][2] = {{1366, 768}, {1920, 1080}, {2560, 1440}};
const int WarmUpFrames = 3;

// A hole material that takes its gas amount as a uniform, for the one-draw-per-hole way.
const char* const UniformHoleMaterial = R"(
effects =
{
    {
        objectType = "normal",
        vertexShader = "%DIR%/UniformHole.vert",
        fragmentShader = "%DIR%/UniformHole.frag",
        blendMode = BlendMode.BlendAlpha,
        positionAttrib = "aPosition",
        texCoordAttrib = "aTexCoord",
        parameters =
        {
            { objectType = "projViewMatrix", name = "uProjView", const = true },
            { objectType = "worldMatrix", name = "uWorld", const = false },
            { objectType = "float", name = "uGasAmount", const = false, value = 1 },
        },
    },
}
)";
const char* const UniformHoleVertex = R"(uniform mat4 uProjView;
uniform mat4 uWorld;
attribute vec3 aPosition;
attribute vec2 aTexCoord;
varying vec2 vTexCoord;
void main()
{
    vTexCoord = aTexCoord;
    gl_Position = uProjView * (uWorld * vec4(aPosition, 1.0));
}
)";
const char* const UniformHoleFragment = R"(uniform float uGasAmount;
varying vec2 vTexCoord;
void main()
{
    float r = length(vTexCoord - vec2(0.5, 0.5));
    float value = mix(uGasAmount, 1.0, smoothstep(0.3, 0.5, r));
    gl_FragColor = vec4(value, value, value, value);
}
)";

std::string RepositoryBin()
{
    std::string file = __FILE__;
    size_t bench = file.rfind("/bench/");
    return bench == std::string::npos ? std::string(".") : file.substr(0, bench) + "/bin";
}

void WriteText(const std::string& path, std::string text, const std::string& dir)
{
    for (size_t at = text.find("%DIR%"); at != std::string::npos; at = text.find("%DIR%"))
        text.replace(at, 5, dir);
    std::ofstream(path) << text;
}

struct Stage
{
    BenchSupport::GLStage gl;
    GameWorld* world = nullptr;
    WorldArea* area = nullptr;
    GasRenderObject* gasRender = nullptr;
    GraphicsMaterial* uniformHoles = nullptr;
    Quad* holeQuad = nullptr;
    std::string scratch;

    bool Start()
    {
        if (chdir(RepositoryBin().c_str()) != 0)
            std::fprintf(stderr, "GasBench: cannot enter %s\n", RepositoryBin().c_str());
        gl.OpenWindow(L"GasBench", 64, 64);
        if (!gl.StartRenderer())
            return false;
        world = ENGINE_NEW GameWorld();
        if (!world)
            return false;
        world->RegisterObjectTypes();
        ContentWorldSetup::RegisterWith(*world);
        ActiveWorld::SetOverride(world);
        area = ENGINE_NEW WorldArea(L"GasBenchArea");
        if (!area)
            return false;
        area->SetBoundarySize(IntVector2(Margin, Margin));
        area->Resize(AreaSize, AreaSize);
        Fill();
        world->SetCurrentArea(area);
        area->CreateGasGrid(1.0f, GasType_Poison, 1.0f, 1.0f, 0.0f);
        GasGrid* gas = area->GetGas().GetGrid();
        if (!gas)
            return false;
        gas->FloodFillFromOutside();

        scratch = "/tmp/GasBench-" + std::to_string(getpid());
        Platform::CreateDirectoryRecursive(NarrowToWide(scratch));
        WriteText(scratch + "/UniformHole.lua", UniformHoleMaterial, scratch);
        WriteText(scratch + "/UniformHole.vert", UniformHoleVertex, scratch);
        WriteText(scratch + "/UniformHole.frag", UniformHoleFragment, scratch);
        uniformHoles = MaterialManager::CloneMaterial(NarrowToWide(scratch + "/UniformHole.lua"));
        holeQuad = ENGINE_NEW Quad(GasRenderObject::HoleSize, GasRenderObject::HoleSize, 0.0f, 0.0f, 1.0f, 1.0f);
        return uniformHoles != nullptr && holeQuad != nullptr;
    }

    // Sky over the top 80 rows; below, ground with caves: solid dirt, open caves behind
    // iron walls, empty pockets and island ground, in patches.
    void Fill()
    {
        RandomSeed(1234);
        const BlockInstance empty(129u);
        const BlockInstance dirt(static_cast<uint32_t>(DirtType) | (1u << 7) | BlockInstance::IslandBit);
        const BlockInstance walled(static_cast<uint32_t>(ForegroundEmptyType) |
                                   (static_cast<uint32_t>(BackgroundIronBlockType) << 7));
        const BlockInstance island(129u | BlockInstance::IslandBit);
        for (int y = 0; y < AreaSize; ++y)
        {
            for (int x = 0; x < AreaSize; ++x)
            {
                BlockInstance cell = empty;
                if (y < AreaSize - 80)
                {
                    const int patch = ((x / 7) * 31 + (y / 5) * 17 + RandomNext() % 3) % 10;
                    cell = patch < 4 ? dirt : patch < 7 ? walled : patch < 9 ? empty : island;
                }
                area->WriteCellDirectly(IntVector2(x, y), cell);
            }
        }
        area->RebuildDerivedState();
    }

    void Stop()
    {
        GameView::SetCameraOverride(nullptr);
        if (gasRender)
        {
            gasRender->DetachFromRenderer();
            gasRender->RemoveReference();
        }
        if (holeQuad)
            holeQuad->RemoveReference();
        delete uniformHoles;
        if (world)
            world->SetCurrentArea(nullptr);
        delete area;
        delete world;
        ActiveWorld::SetOverride(nullptr);
        if (!scratch.empty())
            std::system(("rm -rf '" + scratch + "'").c_str());
        gl.Close();
    }
};

Stage* s_stage = nullptr;

// A camera of the window's size at the game's zoom, over the area's caves.
struct WindowCamera : OrthoCamera
{
    explicit WindowCamera(int64_t window)
        : OrthoCamera(static_cast<float>(Windows[window][0]), static_cast<float>(Windows[window][1]))
    {
        Matrix44 place;
        place.m[13] = -60.0f;
        SetTransform(place);
    }
};

void SetLabel(benchmark::State& state)
{
    const int64_t window = state.range(0);
    std::string label = std::to_string(Windows[window][0]) + "x" + std::to_string(Windows[window][1]);
    if (state.range(1) != 0)
        label += " fill clipped";
    state.SetLabel(label);
}

void GasStep(benchmark::State& state)
{
    SetLabel(state);
    WindowCamera camera(state.range(0));
    GameView::SetCameraOverride(&camera);
    GasGrid* gas = s_stage->area->GetGas().GetGrid();
    const double start = BenchSupport::ThreadSeconds();
    for (auto _ : state)
    {
        gas->Step(1.0f / 60.0f);
        gas->ResetKinds();
    }
    const double seconds = BenchSupport::ThreadSeconds() - start;
    const IntVector2 size = gas->GetActiveMax() - gas->GetActiveMin();
    state.counters["cells/step"] = static_cast<double>(size.x) * size.y;
    state.counters["ns/cell"] = BenchSupport::TimePerItem(state, seconds, static_cast<double>(size.x) * size.y, 1e-9);
    GameView::SetCameraOverride(nullptr);
}
BENCHMARK(GasStep)->Apply(BenchSupport::Steady)->ArgsProduct({{0, 1, 2}, {0}})->Unit(benchmark::kMicrosecond);

// One step with the camera, so that the simulated range (which the drawing resets) is the
// view's, as in a game frame; then most cells get a partial gas amount, so that a frame
// has thousands of holes.
void ThinTheGas(GasGrid& gas, Camera& camera)
{
    GameView::SetCameraOverride(&camera);
    gas.Step(1.0f / 60.0f);
    RandomSeed(77);
    StaticArray2D<GasDisplayCell>& display = gas.GetDisplay();
    for (int y = 0; y < display.GetHeight(); ++y)
        for (int x = 0; x < display.GetWidth(); ++x)
            display.Get(x, y).displayAmount = (RandomNext() % 10 < 7) ? static_cast<float>(RandomNext()) / 40000.0f : 1.0f;
}

// Binds the gas texture and sets the pass up as the gas task does. With clip set, only
// one pixel is filled: the software GL rasterises inside the draw calls once its queue is
// full, which would put the (equal) fill of both ways into the submission time.
void BeginPass(Camera& camera, bool clip)
{
    SceneRenderTask* task = s_stage->gasRender->GetTask();
    TextureRenderTarget* target = static_cast<TextureRenderTarget*>(task->GetTarget());
    target->Bind();
    RenderGL::Test::SetScissor(false);
    RenderGL::Test::Clear(1.0f, 1.0f, 1.0f, 1.0f);
    if (clip)
        RenderGL::Test::SetScissor(true, 0, 0, 1, 1);
    Renderer::GetInstance()->SetCurrentCamera(&camera);
}

void EndPass()
{
    RenderGL::Test::SetScissor(false);
    Renderer::GetInstance()->SetCurrentCamera(nullptr);
    RenderGL::Test::BindFramebuffer(0);
}

void EnsureGasRender()
{
    if (!s_stage->gasRender)
    {
        // The benchmark draws the object itself; the renderer's frame is never run.
        s_stage->gasRender = ENGINE_NEW GasRenderObject(L"../Data/Materials/GasMaterial.lua");
    }
}

using Clock = std::chrono::steady_clock;

// As Steady, with repetitions of at least a second of submission each: a frame's submission is
// a small part of the frame. A smoke run draws one timed frame of each case: its drawing,
// untimed, costs many times the submission, so a minimum time of submission would still
// take minutes of frames.
void SteadySubmissions(benchmark::internal::Benchmark* benchmark)
{
    if (BenchSupport::IsSmokeRun())
        benchmark->Iterations(1)->Repetitions(1);
    else
        benchmark->MinWarmUpTime(0.5)->MinTime(1.0)->Repetitions(5)->DisplayAggregatesOnly(true);
}

void GasHolesBatched(benchmark::State& state)
{
    SetLabel(state);
    EnsureGasRender();
    WindowCamera camera(state.range(0));
    GameView::SetCameraOverride(&camera);
    GasGrid& gas = *s_stage->area->GetGas().GetGrid();
    ThinTheGas(gas, camera);
    uint64_t calls = 0;
    int64_t holes = 0;
    auto frame = [&]() {
        BeginPass(camera, state.range(1) != 0);
        DrawCallCounter::Reset();
        const Clock::time_point start = Clock::now();
        // Holes and pattern, as the gas task draws them.
        s_stage->gasRender->Render(nullptr);
        const Clock::time_point end = Clock::now();
        calls += DrawCallCounter::Get();
        holes = s_stage->gasRender->GetHoleCount();
        RenderGL::Test::Finish();
        return std::chrono::duration<double>(end - start).count();
    };
    // Untimed frames first: buffers, programs and the GL's own caches settle.
    for (int i = 0; i < WarmUpFrames; ++i)
        frame();
    calls = 0;
    for (auto _ : state)
        state.SetIterationTime(frame());
    EndPass();
    state.counters["holes"] = static_cast<double>(holes);
    // Less the one call of the pattern pass.
    state.counters["holeDrawCalls"] = static_cast<double>(calls) / static_cast<double>(state.iterations()) - 1.0;
    GameView::SetCameraOverride(nullptr);
}
BENCHMARK(GasHolesBatched)->Apply(SteadySubmissions)->ArgsProduct({{0, 1, 2}, {1, 0}})->UseManualTime()->Unit(benchmark::kMicrosecond);

void GasHolesPerCell(benchmark::State& state)
{
    SetLabel(state);
    EnsureGasRender();
    WindowCamera camera(state.range(0));
    GasGrid& gas = *s_stage->area->GetGas().GetGrid();
    ThinTheGas(gas, camera);
    Renderer* renderer = Renderer::GetInstance();
    GraphicsMaterial& material = *s_stage->uniformHoles;
    Quad& quad = *s_stage->holeQuad;
    const StaticArray2D<GasDisplayCell>& display = gas.GetDisplay();
    uint64_t calls = 0;
    int64_t holes = 0;
    auto frame = [&]() {
        BeginPass(camera, state.range(1) != 0);
        DrawCallCounter::Reset();
        const Clock::time_point start = Clock::now();
        const Vector3 bottomLeft = camera.ScreenToWorld(-1.0f, -1.0f);
        const Vector3 topRight = camera.ScreenToWorld(1.0f, 1.0f);
        IntVector2 low, high;
        gas.GetCellCoords(low, bottomLeft);
        gas.GetCellCoords(high, topRight);
        const int32_t x0 = std::max(0, std::min(low.x - 1, display.GetWidth() - 1));
        const int32_t x1 = std::max(0, std::min(high.x, display.GetWidth()));
        const int32_t y0 = std::max(0, std::min(low.y, display.GetHeight() - 1));
        const int32_t y1 = std::max(0, std::min(high.y, display.GetHeight()));
        RenderState::SetDepthTest(false);
        RenderState::SetBlendEquation(RenderState::BlendEquation_Min);
        holes = 0;
        for (GraphicsEffect* effect : material.GetEffects())
        {
            FloatParameter* amount = effect->GetParameter<FloatParameter>("uGasAmount");
            effect->Begin();
            for (int32_t y = y0; y < y1; ++y)
            {
                for (int32_t x = x0; x < x1; ++x)
                {
                    const GasDisplayCell& cell = display.Get(x, y);
                    if (!(cell.displayAmount < GasRenderObject::FullGasAmount))
                        continue;
                    Vector3 p = gas.GetCellCentre(IntVector2(x, y));
                    Matrix44& world = renderer->GetCurrentWorldMatrix();
                    world = Matrix44();
                    world.m[0] = cell.holeScale;
                    world.m[5] = cell.holeScale;
                    world.m[12] = p.x + GasRenderObject::HoleOffsetX;
                    world.m[13] = p.y + GasRenderObject::HoleOffsetY;
                    if (amount)
                        amount->SetValue(cell.displayAmount);
                    effect->BeginObject();
                    quad.Render(effect);
                    effect->EndObject();
                    ++holes;
                }
            }
            effect->End();
        }
        RenderState::SetBlendEquation(RenderState::BlendEquation_Add);
        RenderState::SetDepthTest(true);
        gas.ResetKinds();
        const Clock::time_point end = Clock::now();
        calls += DrawCallCounter::Get();
        RenderGL::Test::Finish();
        return std::chrono::duration<double>(end - start).count();
    };
    for (int i = 0; i < WarmUpFrames; ++i)
        frame();
    calls = 0;
    for (auto _ : state)
        state.SetIterationTime(frame());
    EndPass();
    state.counters["holes"] = static_cast<double>(holes);
    state.counters["holeDrawCalls"] = static_cast<double>(calls) / static_cast<double>(state.iterations());
}
BENCHMARK(GasHolesPerCell)->Apply(SteadySubmissions)->ArgsProduct({{0, 1, 2}, {1, 0}})->UseManualTime()->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, s_stage,
                                  "GasBench: no GL context or no game data (run it under a display, e.g. xvfb-run -a)");
}
