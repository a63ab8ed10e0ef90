// The occlusion revealer on a 640 x 640 world area of hidden island dirt with a dug
// network around its middle (corridors every 8 rows, shafts every 12 columns, and round
// caves), in a physics world with the area's raster body. One frame is one Update of the
// revealer with the viewer in the network:
//   FirstFrame   the area all hidden, the viewer's first look (everything in sight opens);
//   StillViewer  the view already opened as far as the viewer sees (the steady cost: the
//                box is scanned and the hidden cells beside revealed ground still cast
//                their rays each frame);
//   WalkingViewer the viewer walks a corridor a cell per frame, the area hidden again
//                every 64 frames.
// Each reports rays and reveals per frame and the time per frame. Headless; run from bin/:
//   cd bin && ../build/bench/RevealerBench

#include "BenchSupport.h"
#include "Core/Math/Random.h"
#include "Box2D/PhysicsController.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Island/BlockInstance.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/OcclusionRevealer.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
const int Size = 640;
const int Middle = Size / 2;
// The dug part: 200 x 200 cells around the middle, more than the revealer's 100 x 100 box.
const int DugHalf = 100;

// A point that looks: the revealer reads only its position.
class Viewer : public GameObject
{
public:
    Viewer() : GameObject(L"Viewer") {}
    GameObject* Clone() const override { return ENGINE_NEW Viewer(*this); }
    void Update(float) override {}
    Vector3 GetPosition() const override { return m_position; }
    void SetPosition(const Vector3& position) override { m_position = position; }
    float GetRotation() const override { return 0.0f; }
    void SetRotation(float) override {}
    AABB GetAABB() const override { return AABB(m_position, m_position); }
    void AddToRenderQueue(const Frustum&, RenderQueue*) override {}

private:
    Vector3 m_position;
};

struct Stage : BenchSupport::GridWorldStage
{
    WorldArea* area = nullptr;
    std::vector<IntVector2> dug;
    OcclusionRevealer revealer;
    Viewer viewer;

    bool Start()
    {
        if (!OpenWorld())
            return false;
        ScriptSpace space;
        if (!space.RunFile("../Data/Objects/BlockGrid.lua"))
            return false;
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        area = ENGINE_NEW WorldArea(globals);
        if (!area)
            return false;
        // The stage's Close uninitialises and deletes it.
        grid = area;
        const Vector3 origin(0.0f, 0.0f, 0.0f);
        area->Initialize(0, world, &origin, 0.0f);
        area->Resize(Size, Size);
        Dig();
        area->RebuildDerivedState();
        if (!area->GetGridBody().FindRasterShape(true) || !area->GetController())
            return false;
        area->GetController()->SetBodyType(0);
        world->SetCurrentArea(area);
        revealer.IgnoreAllButShipsAndWorld();
        return true;
    }

    // Dirt island everywhere, all hidden; then the network is dug out of the middle.
    void Dig()
    {
        BlockInstance dirt(1, DirtType);
        dirt.SetIsland(true);
        BlockInstance open(1, ForegroundEmptyType);
        open.SetIsland(true);
        for (int y = 0; y < Size; ++y)
            for (int x = 0; x < Size; ++x)
                area->WriteCellDirectly(IntVector2(x, y), dirt);
        RandomSeed(24);
        std::vector<IntVector2> caves;
        for (int i = 0; i < 60; ++i)
            caves.push_back(IntVector2(Middle - DugHalf + RandomNext() % (2 * DugHalf),
                                       Middle - DugHalf + RandomNext() % (2 * DugHalf)));
        for (int y = Middle - DugHalf; y < Middle + DugHalf; ++y)
        {
            for (int x = Middle - DugHalf; x < Middle + DugHalf; ++x)
            {
                bool isOpen = (y % 8) < 2 || (x % 12) < 2;
                for (const IntVector2& cave : caves)
                {
                    const int dx = x - cave.x, dy = y - cave.y;
                    isOpen = isOpen || dx * dx + dy * dy <= 16;
                }
                if (!isOpen)
                    continue;
                area->WriteCellDirectly(IntVector2(x, y), open);
                dug.push_back(IntVector2(x, y));
            }
        }
    }

    void HideAll()
    {
        for (const IntVector2& cell : dug)
        {
            BlockInstance value = area->GetBlockInstance(cell);
            value.SetRevealed(false);
            area->WriteCellDirectly(cell, value);
        }
        area->RebuildRevealState();
    }

    // The viewer at the centre of a cell of the corridor in row Middle.
    void PlaceViewer(int x)
    {
        viewer.SetPosition(area->GetCellCentre(IntVector2(x, Middle)) + area->GetCollisionOffset());
    }

    void Stop()
    {
        if (world)
            world->SetCurrentArea(nullptr);
        Close();
        area = nullptr;
    }
};

Stage* g_stage = nullptr;

void SetPerFrame(benchmark::State& state, int64_t rays, int64_t reveals)
{
    const double frames = static_cast<double>(state.iterations());
    state.counters["raysPerFrame"] = benchmark::Counter(static_cast<double>(rays) / frames);
    state.counters["revealsPerFrame"] = benchmark::Counter(static_cast<double>(reveals) / frames);
}

void FirstFrame(benchmark::State& state)
{
    Stage& stage = *g_stage;
    stage.PlaceViewer(Middle);
    int64_t rays = 0, reveals = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        stage.HideAll();
        state.ResumeTiming();
        stage.revealer.Update(&stage.viewer, stage.world);
        rays += stage.revealer.GetLastRayCount();
        reveals += stage.revealer.GetLastRevealCount();
    }
    SetPerFrame(state, rays, reveals);
}
BENCHMARK(FirstFrame)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);

void StillViewer(benchmark::State& state)
{
    Stage& stage = *g_stage;
    stage.HideAll();
    stage.PlaceViewer(Middle);
    // Until nothing more opens.
    for (int frame = 0; frame < 1000; ++frame)
    {
        stage.revealer.Update(&stage.viewer, stage.world);
        if (stage.revealer.GetLastRevealCount() == 0)
            break;
    }
    int64_t rays = 0, reveals = 0;
    for (auto _ : state)
    {
        stage.revealer.Update(&stage.viewer, stage.world);
        rays += stage.revealer.GetLastRayCount();
        reveals += stage.revealer.GetLastRevealCount();
    }
    SetPerFrame(state, rays, reveals);
}
BENCHMARK(StillViewer)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);

void WalkingViewer(benchmark::State& state)
{
    Stage& stage = *g_stage;
    int step = 0;
    int64_t rays = 0, reveals = 0;
    for (auto _ : state)
    {
        if (step == 0)
        {
            state.PauseTiming();
            stage.HideAll();
            state.ResumeTiming();
        }
        stage.PlaceViewer(Middle - 32 + step);
        stage.revealer.Update(&stage.viewer, stage.world);
        rays += stage.revealer.GetLastRayCount();
        reveals += stage.revealer.GetLastRevealCount();
        step = (step + 1) & 63;
    }
    SetPerFrame(state, rays, reveals);
}
BENCHMARK(WalkingViewer)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, g_stage, "RevealerBench: the area could not be made (run from bin/)");
}
