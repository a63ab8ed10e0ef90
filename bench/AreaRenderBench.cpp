// CPU time of bringing a world area's block batches up to date for one frame
// (AreaRenderObject::UpdateVisibleCells: the island, built and background scene objects
// and the holes of the revealed regions) on a 640 x 640 area, at three window sizes at the
// game's zoom, with the camera still and with the camera panning one cell a frame. Counts
// the vertex bytes uploaded per frame and the draw calls of one drawing of the area (at
// most one per non-empty batch: "batches" counts them).
//
// Runs under a display (xvfb-run -a bench/AreaRenderBench) from any folder: it works in
// the repository's bin/ folder, as the game does.

#include "BenchSupport.h"
#include "Game/GameObject/Island/Render/AreaRenderObject.h"
#include "Game/GameObject/Island/Render/BlockGridSceneObject.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/World/GameWorld.h"
#include "Render/DrawCallCounter.h"
#include "Render/MaterialVertexBatcher.h"
#include "Render/OrthoCamera.h"
#include "Render/Renderer/Renderer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace
{
const int AreaSide = 640;

std::string RepositoryBin()
{
    std::string file = __FILE__;
    size_t bench = file.rfind("/bench/");
    return bench == std::string::npos ? std::string(".") : file.substr(0, bench) + "/bin";
}

BlockInstance Island(uint8_t foreground, bool revealed)
{
    BlockInstance cell(13, foreground);
    cell.SetIsland(true);
    cell.SetRevealed(revealed);
    return cell;
}

// An island of rock over most of the area, dug through by caves (revealed cells, every
// other one of them a dug-out empty cell), with built walls and backgrounds in the caves.
class AreaStage : public BenchSupport::GridWorldStage
{
public:
    bool Start()
    {
        if (chdir(RepositoryBin().c_str()) != 0)
            std::fprintf(stderr, "AreaRenderBench: cannot enter %s\n", RepositoryBin().c_str());
        if (!m_gl.Open(L"AreaRenderBench", 64, 64))
            return false;
        // The GL stage made the script config and the file system.
        if (!OpenWorld(false))
            return false;
        area = OpenArea(AreaSide);
        if (!area)
            return false;
        for (int y = 20; y < AreaSide - 20; ++y)
        {
            for (int x = 20; x < AreaSide - 20; ++x)
            {
                const bool cave = ((x / 24) + (y / 16)) % 3 == 0;
                const uint8_t rock = static_cast<uint8_t>(IslandRock1Type + (x * 7 + y * 3) % 3);
                const uint8_t foreground = cave && (x + y) % 2 == 0 ? uint8_t(ForegroundEmptyType) : rock;
                BlockInstance cell = Island(foreground, cave);
                if (cave && x % 24 == 0)
                    cell = BlockInstance(BackgroundIronBlockType, SteelPlateType);
                else if (cave && y % 16 == 1 && x % 5 == 0)
                    cell = BlockInstance(BackgroundWoodBlockType, ForegroundEmptyType);
                area->WriteCellDirectly(IntVector2(x, y), cell);
            }
        }
        area->RebuildDerivedState();
        return area->GetAreaRenderObject() != nullptr;
    }
    void Stop()
    {
        Close();
        area = nullptr;
        m_gl.Close();
    }

    WorldArea* area = nullptr;

private:
    BenchSupport::GLStage m_gl;
};

AreaStage* s_stage = nullptr;

uint64_t TakeUploads(AreaRenderObject& object)
{
    uint64_t bytes = 0;
    for (BlockGridSceneObject<PosTexColorVertex>* scene :
         {object.GetIslandForeground(), object.GetBuiltForeground(), object.GetBackground()})
    {
        bytes += scene->GetLastUploadBytes();
        scene->ClearUploadCounter();
    }
    for (BlockGridSceneObject<PosTexVertex>* scene : {object.GetCraterStencil(), object.GetCraterRim()})
    {
        bytes += scene->GetLastUploadBytes();
        scene->ClearUploadCounter();
    }
    return bytes;
}

template <typename VertexType>
int NonEmptyBatches(const BlockGridSceneObject<VertexType>& scene)
{
    int count = 0;
    for (const auto& entry : scene.GetBatches())
        count += entry.second->batcher && entry.second->batcher->GetNumToRender() > 0 ? 1 : 0;
    return count;
}

void UpdateFrame(benchmark::State& state, bool panning)
{
    const float width = static_cast<float>(state.range(0));
    const float height = static_cast<float>(state.range(1));
    AreaRenderObject& object = *s_stage->area->GetAreaRenderObject();
    OrthoCamera camera(width, height);
    const Vector3 start = s_stage->area->GetCellCentre(IntVector2(AreaSide / 4, AreaSide / 2));
    Matrix44 transform;
    transform.m[12] = start.x;
    transform.m[13] = start.y;
    camera.SetTransform(transform);
    // The first frame builds everything; it is not counted.
    object.UpdateVisibleCells(&camera);
    TakeUploads(object);

    uint64_t bytes = 0;
    uint64_t frames = 0;
    int step = 0;
    for (auto _ : state)
    {
        if (panning)
        {
            // One cell a frame, back and forth over half the area.
            transform.m[12] = start.x + static_cast<float>(step < AreaSide / 2 ? step : AreaSide - step);
            step = (step + 1) % AreaSide;
            camera.SetTransform(transform);
        }
        object.UpdateVisibleCells(&camera);
        bytes += TakeUploads(object);
        ++frames;
    }

    DrawCallCounter::Reset();
    object.Render(nullptr);
    const int batches = NonEmptyBatches(*object.GetIslandForeground()) + NonEmptyBatches(*object.GetBuiltForeground()) +
                        NonEmptyBatches(*object.GetBackground()) + NonEmptyBatches(*object.GetCraterStencil()) +
                        NonEmptyBatches(*object.GetCraterRim()) +
                        (object.GetSolidRegions()->GetNumToRender() > 0 ? 1 : 0);
    state.counters["uploadBytes/frame"] = frames ? static_cast<double>(bytes) / static_cast<double>(frames) : 0.0;
    state.counters["drawCalls"] = static_cast<double>(DrawCallCounter::Get());
    state.counters["batches"] = static_cast<double>(batches);
}

void StillCamera(benchmark::State& state)
{
    UpdateFrame(state, false);
}
BENCHMARK(StillCamera)->Apply(BenchSupport::Steady)->Args({1366, 768})->Args({1920, 1080})->Args({2560, 1440})->Unit(benchmark::kMicrosecond);

void PanningCamera(benchmark::State& state)
{
    UpdateFrame(state, true);
}
BENCHMARK(PanningCamera)->Apply(BenchSupport::Steady)->Args({1366, 768})->Args({1920, 1080})->Args({2560, 1440})->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, s_stage,
                                  "AreaRenderBench: no GL context (run it under a display, e.g. xvfb-run -a)");
}
