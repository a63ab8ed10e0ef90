// A block grid of 640 x 640 cells with a raster body and the game's block information:
// the cost of one cell write when the raster byte stays, when it changes (with the body's
// mass data), a write that empties the last cell on an edge of the occupied box followed
// by the box query, a full scan of the cells for the same box (what the query would cost
// without the kept counts), and the full rebuild of the derived state.
//
// Each benchmark reports perWrite (or perCell) in nanoseconds. Headless; run from bin/:
//   cd bin && ../build/bench/BlockGridBench

#include "BenchSupport.h"
#include "Core/Math/Random.h"
#include "Game/GameObject/Island/BlockGridObject.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
const int Size = 640;

struct Stage : BenchSupport::GridWorldStage
{
    std::vector<IntVector2> cells;

    bool Start()
    {
        if (!OpenWorld())
            return false;
        if (!OpenGrid(Size, Size))
            return false;
        Fill();
        RandomSeed(99);
        for (int i = 0; i < 4096; ++i)
            cells.push_back(IntVector2(RandomNext() % Size, RandomNext() % (Size - 1)));
        return grid->GetGridBody().FindRasterShape(true) != nullptr;
    }

    // Dirt everywhere below the top row; the top row holds one block, in its middle.
    void Fill()
    {
        for (int y = 0; y < Size - 1; ++y)
            for (int x = 0; x < Size; ++x)
                grid->SetBlockType(IntVector2(x, y), DirtType, BackgroundIronBlockType, false, false, false);
        grid->SetBlockType(IntVector2(Size / 2, Size - 1), DirtType, 0, false, false, false);
        grid->RebuildDerivedState();
    }

    void Stop()
    {
        Close();
    }
};

Stage* g_stage = nullptr;

void SetPer(benchmark::State& state, const char* name, int64_t count)
{
    state.counters[name] = benchmark::Counter(static_cast<double>(state.iterations() * count),
                                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Dirt to sand and back: the raster byte stays solid; the sums, the census and the
// shading window follow.
void WriteRasterUnchanged(benchmark::State& state)
{
    BlockGridObject& grid = *g_stage->grid;
    const std::vector<IntVector2>& cells = g_stage->cells;
    size_t i = 0;
    uint8_t type = SandType;
    for (auto _ : state)
    {
        for (int k = 0; k < 256; ++k)
        {
            grid.SetBlockType(cells[i], type, 0, true, false, false);
            i = (i + 1) & 4095;
            if (i == 0)
                type = type == SandType ? DirtType : SandType;
        }
    }
    SetPer(state, "perWrite", 256);
}
BENCHMARK(WriteRasterUnchanged)->Apply(BenchSupport::Steady);

// A block mined out and put back: the raster byte changes and the body gets its mass.
void WriteRasterChanged(benchmark::State& state)
{
    BlockGridObject& grid = *g_stage->grid;
    const std::vector<IntVector2>& cells = g_stage->cells;
    size_t i = 0;
    uint8_t type = ForegroundEmptyType;
    for (auto _ : state)
    {
        for (int k = 0; k < 256; ++k)
        {
            BlockInstance cell = grid.GetBlockInstance(cells[i]);
            cell.SetForegroundType(type);
            grid.SetBlockInstance(cells[i], cell, true);
            i = (i + 1) & 4095;
            if (i == 0)
                type = type == ForegroundEmptyType ? DirtType : ForegroundEmptyType;
        }
    }
    SetPer(state, "perWrite", 256);
    g_stage->Fill();
}
BENCHMARK(WriteRasterChanged)->Apply(BenchSupport::Steady);

// The top row's only block emptied and put back, each write followed by the box query:
// the box's top edge moves down a row and up again.
void WriteThenOccupiedBounds(benchmark::State& state)
{
    BlockGridObject& grid = *g_stage->grid;
    const IntVector2 top(Size / 2, Size - 1);
    const BlockInstance block = grid.GetBlockInstance(top);
    for (auto _ : state)
    {
        grid.SetBlockInstance(top, BlockInstance(), true);
        benchmark::DoNotOptimize(grid.GetOccupiedBounds());
        grid.SetBlockInstance(top, block, true);
        benchmark::DoNotOptimize(grid.GetOccupiedBounds());
    }
    SetPer(state, "perWrite", 2);
}
BENCHMARK(WriteThenOccupiedBounds)->Apply(BenchSupport::Steady);

// The same box found by scanning every cell, row by row.
void FullScanOccupiedBounds(benchmark::State& state)
{
    const BlockGridObject& grid = *g_stage->grid;
    for (auto _ : state)
    {
        AABB box;
        for (int y = 0; y < Size; ++y)
        {
            for (int x = 0; x < Size; ++x)
            {
                if (grid.GetBlockInstanceOrEmpty(IntVector2(x, y)).IsEmptyEmpty())
                    continue;
                box.AddPoint(Vector3(static_cast<float>(x), static_cast<float>(y), 0.0f));
                box.AddPoint(Vector3(static_cast<float>(x + 1), static_cast<float>(y + 1), 0.0f));
            }
        }
        benchmark::DoNotOptimize(box);
    }
    SetPer(state, "perScan", 1);
}
BENCHMARK(FullScanOccupiedBounds)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);

// Extents, raster, body mass, shading, census and box from the cells.
void RebuildDerivedState(benchmark::State& state)
{
    BlockGridObject& grid = *g_stage->grid;
    for (auto _ : state)
        grid.RebuildDerivedState();
    SetPer(state, "perCell", static_cast<int64_t>(Size) * Size);
}
BENCHMARK(RebuildDerivedState)->Apply(BenchSupport::SteadyLong)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, g_stage, "BlockGridBench: the grid could not be made (run from bin/)");
}
