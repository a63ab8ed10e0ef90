// CPU time of keeping a moving ship drawn from one stamp (the squid ship, 44 x 24 cells)
// up to date for one frame: the ship moves by a fraction of a cell and the camera follows
// it, the stamp and the five block scene objects follow the ship (SingleStampBlockGrid
// RenderObject::Update) and bring their batches up to date for the view. Compared with a
// forced rebuild of the same batches every frame, and with one rebuild of the ship's
// path-finding grid (the update's path grid phase after a cell changed). Counts the vertex
// bytes uploaded per frame.
//
// Runs under a display (xvfb-run -a bench/AirshipDrawBench) from any folder: it works in
// the repository's bin/ folder, as the game does.

#include "BenchSupport.h"
#include "Game/AI/Pathfinding/PathFindingGrid.h"
#include "Game/GameObject/Island/Render/BlockGridSceneObject.h"
#include "Game/GameObject/Island/Render/SingleStampBlockGridRenderObject.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/World/GameWorld.h"
#include "Render/OrthoCamera.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace
{
std::string RepositoryBin()
{
    std::string file = __FILE__;
    size_t bench = file.rfind("/bench/");
    return bench == std::string::npos ? std::string(".") : file.substr(0, bench) + "/bin";
}

class StampShipStage : public BenchSupport::GridWorldStage
{
public:
    bool Start()
    {
        if (chdir(RepositoryBin().c_str()) != 0)
            std::fprintf(stderr, "AirshipDrawBench: cannot enter %s\n", RepositoryBin().c_str());
        if (!m_gl.Open(L"AirshipDrawBench", 64, 64))
            return false;
        if (!OpenWorld(false))
            return false;
        const Vector3 origin(0.0f, 0.0f, 0.0f);
        ship = world->CreateObjectOfType<Airship>(L"../Data/Objects/AirShips/CorpseShips/SquidShip.lua", &origin, 0.0f);
        // Close uninitialises and deletes it, before the world goes.
        grid = ship;
        return ship && ship->GetStampRenderObject() && ship->GetStampRenderObject()->GetStamp() &&
               ship->GetPathFindingGrid();
    }
    void Stop()
    {
        Close();
        ship = nullptr;
        m_gl.Close();
    }

    Airship* ship = nullptr;

private:
    BenchSupport::GLStage m_gl;
};

StampShipStage* s_stage = nullptr;

template <typename VertexType>
uint64_t Take(BlockGridSceneObject<VertexType>* scene)
{
    const uint64_t bytes = scene ? scene->GetLastUploadBytes() : 0;
    if (scene)
        scene->ClearUploadCounter();
    return bytes;
}

uint64_t TakeUploads(SingleStampBlockGridRenderObject& object)
{
    return Take(object.GetIslandScene()) + Take(object.GetBuiltScene()) + Take(object.GetBackgroundScene()) +
           Take(object.GetCraterStencilScene()) + Take(object.GetCraterRimScene());
}

void InvalidateAll(SingleStampBlockGridRenderObject& object)
{
    object.GetIslandScene()->Invalidate();
    object.GetBuiltScene()->Invalidate();
    object.GetBackgroundScene()->Invalidate();
    object.GetCraterStencilScene()->Invalidate();
    object.GetCraterRimScene()->Invalidate();
}

void MoveFrames(benchmark::State& state, bool forceRebuild)
{
    Airship& ship = *s_stage->ship;
    SingleStampBlockGridRenderObject& object = *ship.GetStampRenderObject();
    OrthoCamera camera(1366.0f, 768.0f);
    camera.SetScale(Vector2(1.0f / 16.0f, 1.0f / 16.0f));
    Matrix44 transform;
    camera.SetTransform(transform);
    ship.SetPosition(Vector3(0.0f, 0.0f, 0.0f));
    ship.Update(0.0f);
    object.UpdateVisibleBatches(&camera);
    TakeUploads(object);

    uint64_t bytes = 0;
    uint64_t frames = 0;
    int step = 0;
    for (auto _ : state)
    {
        // A tenth of a cell a frame, back and forth; the camera stays on the ship.
        const float x = 0.1f * static_cast<float>(step < 200 ? step : 400 - step);
        step = (step + 1) % 400;
        ship.SetPosition(Vector3(x, 0.5f * x, 0.0f));
        ship.Update(1.0f / 60.0f);
        transform.m[12] = x;
        transform.m[13] = 0.5f * x;
        camera.SetTransform(transform);
        if (forceRebuild)
            InvalidateAll(object);
        object.UpdateVisibleBatches(&camera);
        bytes += TakeUploads(object);
        ++frames;
    }
    state.counters["uploadBytes/frame"] = frames ? static_cast<double>(bytes) / static_cast<double>(frames) : 0.0;
    state.counters["blockCells"] = static_cast<double>(ship.GetBlockCellCount());
    BenchSupport::RequireMeasured(state, frames > 0 && ship.GetBlockCellCount() > 0, "the ship has no cells to draw");
    if (forceRebuild)
        BenchSupport::RequireMeasured(state, bytes > 0, "the forced rebuild wrote no vertex bytes");
}

// The moving ship with unchanged cells: nothing is rebuilt or written.
void MovingShipUnchangedCells(benchmark::State& state)
{
    MoveFrames(state, false);
}
BENCHMARK(MovingShipUnchangedCells)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);

// The same frames with every batch rebuilt and written again.
void MovingShipForcedRebuild(benchmark::State& state)
{
    MoveFrames(state, true);
}
BENCHMARK(MovingShipForcedRebuild)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);

// The path grid phase of a ship's update after a cell changed.
void PathGridRebuild(benchmark::State& state)
{
    PathFindingGrid& paths = *s_stage->ship->GetPathFindingGrid();
    for (auto _ : state)
    {
        paths.Rebuild();
        benchmark::DoNotOptimize(paths.GetTiles().IsInitialized());
    }
    state.counters["tiles"] = static_cast<double>(paths.GetWidth()) * static_cast<double>(paths.GetHeight());
}
BENCHMARK(PathGridRebuild)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, s_stage,
                                  "AirshipDrawBench: no GL context (run it under a display, e.g. xvfb-run -a)");
}
