// The walkers' path search and the rebuild of their tile picture.
//
//   FindPath/<hull>: a search from one end of the hull's lowest deck to the other end of its
//     top deck (0: the largest ship file of the game, 1: a 200 x 120 test hull of ten decks
//     joined by ladders at alternating ends).
//   FloodFill/<hull>: a flood over the same passable steps from the same start, visiting
//     every tile the search could reach: the search's goal is at most twice this.
//   PartialPath/1: a search for a goal no step reaches (a sealed room at the top deck's end), which
//     gives the partial path; counter "openListPeak", the open list's longest length.
//   Rebuild/0: a rebuild of a 100 x 60 hull of iron plate; counters "writesPerSolidCell" (at
//     most the coverage's area plus 4: no column walks) and "framePercent" (the time in
//     percent of a 60 Hz frame, goal below 1).
//   Counters on the searches: "allocationsPerSearch" (growths of the open list or the path,
//     goal 0), "gridBytes" (the tile picture's size).
//
// Headless; run from bin/:
//   cd bin && ../build/bench/PathFindingBench

#include "BenchSupport.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/AI/Pathfinding/PathFindingGrid.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/World/GameWorld.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <utility>
#include <memory>
#include <vector>

namespace
{
const wchar_t* const ShipFiles[] = {L"../Data/Objects/AirShips/StarterShip.lua", L"../Data/Objects/AirShips/RaiderShip.lua",
                                    L"../Data/Objects/AirShips/CorpseShips/SquidShip.lua"};

// The ladders' columns: on the right from even decks, on the left from odd ones.
constexpr int LadderRight = 190;
constexpr int LadderLeft = 8;

struct Hull
{
    BlockGridObject* grid = nullptr;
    std::unique_ptr<PathFindingGrid> paths;
    Vector3 from;
    Vector3 to;
    Vector3 sealed;
};

class PathStage : public BenchSupport::GridWorldStage
{
public:
    bool Start()
    {
        if (!OpenWorld())
            return false;
        // The largest ship of the game's files.
        const Vector3 origin;
        Airship* largest = nullptr;
        for (const wchar_t* file : ShipFiles)
        {
            Airship* ship = world->CreateObjectOfType<Airship>(file, &origin, 0.0f);
            if (!ship)
                continue;
            Airship* smaller = ship;
            if (!largest || ship->GetWidth() * ship->GetHeight() > largest->GetWidth() * largest->GetHeight())
                std::swap(smaller, largest);
            if (smaller)
            {
                smaller->Uninitialize();
                delete smaller;
            }
        }
        ships[0].grid = largest;
        if (!ships[0].grid)
            return false;
        ships[0].paths.reset(ENGINE_NEW PathFindingGrid(ships[0].grid));
        FindEnds(ships[0]);

        // The test hull: decks every 12 rows, joined by ladders of 15 cells at alternating
        // ends; each ladder stands beside the end of the deck above (three cells away: the
        // climber's side column is free), which leaves a gap at that end.
        if (!OpenGrid(200, 120))
            return false;
        BlockGridObject* hull = grid;
        for (int deck = 0; deck < 10; ++deck)
            for (int x = 0; x < 200; ++x)
            {
                const bool gap = deck > 0 && (deck % 2 ? x >= LadderRight - 2 : x <= LadderLeft + 2);
                if (!gap)
                    hull->SetBlockType(IntVector2(x, deck * 12), IronPlate1Type, 0, false, false, false);
            }
        for (int deck = 0; deck + 1 < 10; ++deck)
        {
            const int column = deck % 2 ? LadderLeft : LadderRight;
            for (int y = deck * 12 + 1; y <= deck * 12 + 15; ++y)
                hull->SetBlockType(IntVector2(column, y), LadderPlaceableType, 0, false, false, false);
        }
        // A sealed room at the top deck's left end: walls of ten cells and a roof.
        for (int y = 109; y < 119; ++y)
        {
            hull->SetBlockType(IntVector2(2, y), IronPlate1Type, 0, false, false, false);
            hull->SetBlockType(IntVector2(12, y), IronPlate1Type, 0, false, false, false);
        }
        for (int x = 2; x <= 12; ++x)
            hull->SetBlockType(IntVector2(x, 119), IronPlate1Type, 0, false, false, false);
        ships[1].grid = hull;
        ships[1].paths.reset(ENGINE_NEW PathFindingGrid(hull));
        ships[1].from = hull->GetCellCentre(IntVector2(20, 3)) + hull->GetCollisionOffset();
        ships[1].to = hull->GetCellCentre(IntVector2(20, 111)) + hull->GetCollisionOffset();
        ships[1].sealed = hull->GetCellCentre(IntVector2(7, 111)) + hull->GetCollisionOffset();

        // The rebuilt hull: 100 x 60 of iron plate.
        plated = ENGINE_NEW BlockGridObject(L"Plated");
        if (!plated)
            return false;
        plated->Initialize(world->GetNextId(), world, nullptr, 0.0f);
        world->SetNextId(plated->GetId() + 1);
        plated->Resize(100, 60);
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 100; ++x)
                plated->SetBlockType(IntVector2(x, y), IronPlate1Type, 0, false, false, false);
        platedPaths.reset(ENGINE_NEW PathFindingGrid(plated));
        return ships[0].paths && ships[1].paths && platedPaths;
    }
    // The two ends: the lowest standing place on the left and the highest on the right.
    static void FindEnds(Hull& hull)
    {
        hull.paths->Rebuild();
        const int width = hull.paths->GetWidth();
        const int height = hull.paths->GetHeight();
        bool haveFrom = false;
        for (int x = 0; x < width && !haveFrom; ++x)
            for (int y = 0; y < height && !haveFrom; ++y)
                if (hull.paths->GetTile(IntVector2(x, y)).type == PathTileFloor)
                {
                    hull.from = hull.grid->GetCellCentre(PathFindingGrid::TileToCell(IntVector2(x, y))) +
                                hull.grid->GetCollisionOffset();
                    haveFrom = true;
                }
        bool haveTo = false;
        for (int x = width - 1; x >= 0 && !haveTo; --x)
            for (int y = height - 1; y >= 0 && !haveTo; --y)
                if (hull.paths->GetTile(IntVector2(x, y)).type == PathTileFloor)
                {
                    hull.to = hull.grid->GetCellCentre(PathFindingGrid::TileToCell(IntVector2(x, y))) +
                              hull.grid->GetCollisionOffset();
                    haveTo = true;
                }
    }
    void Stop()
    {
        for (Hull& hull : ships)
            hull.paths.reset();
        platedPaths.reset();
        if (ships[0].grid)
        {
            ships[0].grid->Uninitialize();
            delete ships[0].grid;
            ships[0].grid = nullptr;
        }
        if (plated)
            plated->Uninitialize();
        delete plated;
        plated = nullptr;
        Close();
    }

    Hull ships[2];
    BlockGridObject* plated = nullptr;
    std::unique_ptr<PathFindingGrid> platedPaths;
};

PathStage* s_stage = nullptr;

// Tiles a flood over the search's steps reaches from the start's standing tile.
size_t Flood(const PathFindingGrid& paths, const IntVector2& start, std::vector<uint8_t>& seen,
             std::vector<IntVector2>& queue)
{
    const int width = paths.GetWidth();
    const int height = paths.GetHeight();
    std::fill(seen.begin(), seen.end(), 0);
    queue.clear();
    queue.push_back(start);
    seen[static_cast<size_t>(start.y * width + start.x)] = 1;
    const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (size_t head = 0; head < queue.size(); ++head)
    {
        const IntVector2 here = queue[head];
        const PathTileType type = paths.GetTile(here).type;
        for (const auto& step : steps)
        {
            const IntVector2 next(here.x + step[0], here.y + step[1]);
            if (next.x < 0 || next.y < 0 || next.x >= width || next.y >= height)
                continue;
            uint8_t& mark = seen[static_cast<size_t>(next.y * width + next.x)];
            if (mark || !PathFindingGrid::IsPassable(type, paths.GetTile(next), step[0], step[1]))
                continue;
            mark = 1;
            queue.push_back(next);
        }
    }
    return queue.size();
}

void FindPath(benchmark::State& state)
{
    Hull& hull = s_stage->ships[state.range(0)];
    Vector<PathNode> path;
    bool found = hull.paths->FindPath(hull.from, hull.to, false, path);
    size_t capacity = path.capacity();
    int64_t growths = 0;
    for (auto _ : state)
    {
        found = hull.paths->FindPath(hull.from, hull.to, false, path);
        if (path.capacity() != capacity)
        {
            ++growths;
            capacity = path.capacity();
        }
        benchmark::DoNotOptimize(path.data());
    }
    state.counters["found"] = found ? 1 : 0;
    state.counters["nodes"] = static_cast<double>(path.size());
    state.counters["allocationsPerSearch"] = static_cast<double>(growths) / static_cast<double>(state.iterations());
    state.counters["openListPeak"] = static_cast<double>(hull.paths->GetLastOpenListPeak());
    state.counters["gridBytes"] =
        static_cast<double>(hull.paths->GetWidth()) * hull.paths->GetHeight() * sizeof(PathTile);
}
BENCHMARK(FindPath)->Arg(0)->Arg(1)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);

void FloodFill(benchmark::State& state)
{
    Hull& hull = s_stage->ships[state.range(0)];
    Vector<PathNode> path;
    hull.paths->FindPath(hull.from, hull.to, false, path);
    IntVector2 cell;
    hull.grid->GetCellCoords(hull.from, cell);
    // The search's start: the standing tile nearest the start's tile.
    IntVector2 start = PathFindingGrid::CellToTile(cell);
    for (int dy = -2; dy <= 2; ++dy)
        if (hull.paths->GetTile(IntVector2(start.x, start.y + dy)).type == PathTileFloor)
        {
            start.y += dy;
            break;
        }
    std::vector<uint8_t> seen(static_cast<size_t>(hull.paths->GetWidth() * hull.paths->GetHeight()));
    std::vector<IntVector2> queue;
    queue.reserve(seen.size());
    size_t reached = 0;
    for (auto _ : state)
        reached = Flood(*hull.paths, start, seen, queue);
    state.counters["tilesReached"] = static_cast<double>(reached);
}
BENCHMARK(FloodFill)->Arg(0)->Arg(1)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);

void PartialPath(benchmark::State& state)
{
    Hull& hull = s_stage->ships[1];
    Vector<PathNode> path;
    bool found = true;
    for (auto _ : state)
    {
        found = hull.paths->FindPath(hull.from, hull.sealed, true, path);
        benchmark::DoNotOptimize(path.data());
    }
    state.counters["found"] = found ? 1 : 0;
    state.counters["nodes"] = static_cast<double>(path.size());
    state.counters["openListPeak"] = static_cast<double>(hull.paths->GetLastOpenListPeak());
}
BENCHMARK(PartialPath)->Arg(1)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);

void Rebuild(benchmark::State& state)
{
    PathFindingGrid& paths = *s_stage->platedPaths;
    const double start = BenchSupport::ThreadSeconds();
    for (auto _ : state)
        paths.Rebuild();
    const double seconds = BenchSupport::ThreadSeconds() - start;
    const double solid = 100.0 * 60.0;
    state.counters["writesPerSolidCell"] = static_cast<double>(paths.GetLastMarkWrites()) / solid;
    state.counters["framePercent"] = BenchSupport::TimePerItem(state, seconds, 1.0, 1.0) / (1.0 / 60.0) * 100.0;
}
BENCHMARK(Rebuild)->Arg(0)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, s_stage, "PathFindingBench: the stage could not be set up");
}
