// The block effects of a 640 x 640 grid of mixed kinds (loose dirt, sand and gravel over
// gaps, stone, empty cells, craters) with the game's block information: one 30 Hz tick of
// the crumble pass over the camera's view widened by 25 cells, for the view of a
// 1366 x 768, a 1920 x 1080 and a 2560 x 1440 window (0.04 world units per pixel), with
// and without the healing block processor. Every loose block over a gap draws its chance to
// crumble, which is set to 0 so that the grid stays the same between ticks.
//
// Each benchmark's time is one tick; it also reports perCell in nanoseconds and the number
// of cells the pass visits. Headless; run
// from bin/:
//   cd bin && ../build/bench/BlockEffectsBench

#include "BenchSupport.h"
#include "Core/Math/Random.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/Processors/BlockHealBlockProcessor.h"
#include "Game/GameObject/Island/SharedBlockInfo.h"
#include "Game/World/GameView.h"
#include "Game/World/GameWorld.h"
#include "Render/OrthoCamera.h"

#include <benchmark/benchmark.h>

namespace
{
const int Size = 640;

struct Stage : BenchSupport::GridWorldStage
{
    bool Start()
    {
        if (!OpenWorld())
            return false;
        // Every loose block draws its chance on every tick, but (almost) never falls, so the
        // grid stays the same from tick to tick.
        for (uint8_t type : {DirtType, SandType, GravelType, IslandDirt1Type, IslandDirt2Type, IslandDirt3Type,
                             IslandSandType, IslandGravelType})
            if (SharedBlockInfo* info = world->GetSharedBlockInfo(type, false))
                info->SetChanceToCrumble(0.0f);

        if (!OpenGrid(Size, Size))
            return false;
        const Vector3 position(Size * 0.5f, Size * 0.5f, 0.0f);
        grid->Initialize(1, world, &position, 0.0f);
        grid->SetPosition(position);
        Fill();
        return grid->GetGridBody().FindRasterShape(true) != nullptr;
    }

    // Bands of eight rows: stone, loose blocks over a gap, island dirt, empty, craters.
    void Fill()
    {
        RandomSeed(5);
        const uint8_t loose[] = {DirtType, SandType, GravelType, IslandSandType};
        for (int y = 0; y < Size; ++y)
        {
            for (int x = 0; x < Size; ++x)
            {
                const IntVector2 coords(x, y);
                switch ((y / 8) % 5)
                {
                case 0:
                    grid->SetBlockType(coords, StoneBrickType, BackgroundIronBlockType, false, false, false);
                    break;
                case 1:
                    if (y % 2 == 1)
                        grid->SetBlockType(coords, loose[RandomNext() % 4], 0, false, false, false);
                    break;
                case 2:
                    grid->SetBlockType(coords, IslandDirt1Type, 0, false, false, false);
                    break;
                case 4:
                    grid->SetBlockType(coords, SteelPlateType, BackgroundIronBlockType, false, false, false);
                    grid->DestroyBlock(coords, true, false);
                    break;
                default:
                    break;
                }
            }
        }
        grid->RebuildDerivedState();
    }

    void Stop()
    {
        GameView::SetCameraOverride(nullptr);
        Close();
    }
};

Stage* g_stage = nullptr;

// One tick (the timer run out) of the block effects with the camera over the middle of the
// grid; state.range(0) x state.range(1) is the window, state.range(2) 1 adds the healing
// processor (which never heals: its chance is 0, so craters stay).
void CrumblePassPerTick(benchmark::State& state)
{
    BlockGridObject& grid = *g_stage->grid;
    OrthoCamera* camera = ENGINE_NEW OrthoCamera(static_cast<float>(state.range(0)), static_cast<float>(state.range(1)));
    Matrix44 transform;
    transform.m[12] = Size * 0.5f;
    transform.m[13] = Size * 0.5f;
    camera->SetTransform(transform);
    GameView::SetCameraOverride(camera);
    grid.GetCrumbling().SetBlockProcessor(state.range(2) ? ENGINE_NEW BlockHealBlockProcessor(0.0f) : nullptr);

    AABB view;
    GameView::GetViewRect(view);
    IntVector2 first, end;
    grid.GetCellRangeForAABB(view, BlockGridObject::CrumbleMargin, first, end);
    const int64_t cells = static_cast<int64_t>(end.x - first.x) * (end.y - first.y);

    for (auto _ : state)
    {
        grid.GetCrumbling().SetCrumbleTimer(0.0f);
        grid.GetCrumbling().UpdateBlockEffects(1.0f / 30.0f);
    }
    state.counters["perCell"] = benchmark::Counter(static_cast<double>(state.iterations() * cells),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["cells"] = static_cast<double>(cells);
    grid.GetCrumbling().SetBlockProcessor(nullptr);
    GameView::SetCameraOverride(nullptr);
    delete camera;
    // Crumbled blocks are put back for the next run.
    g_stage->Fill();
}
BENCHMARK(CrumblePassPerTick)->Apply(BenchSupport::Steady)
    ->Args({1366, 768, 0})
    ->Args({1920, 1080, 0})
    ->Args({2560, 1440, 0})
    ->Args({1366, 768, 1})
    ->Args({1920, 1080, 1})
    ->Args({2560, 1440, 1})
    ->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, g_stage, "The block effects stage could not be set up.\n");
}
