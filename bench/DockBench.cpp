// The docks' chunk of a full save with ten cached 100 x 60 ships: Save (which reads the ten
// cache files into the save) and Load (which writes them out again), against reading and
// writing the same bytes as ten plain files in the same run. Goal: within 1.5 times the
// plain files. And the active ship's write when the player leaves an area (RegisterShip
// without a new record) against the cache write of that area (640 x 640 cells). Goal: the
// ship's write at most a tenth of the area's. The cache files are working files written
// without waiting for the disk (DockManager.cpp); the plain files are written the same way.
//
//   cd bin && ../build/bench/DockBench

#include "BenchSupport.h"

#include "Core/Archive/MemoryInputArchive.h"
#include "Core/Archive/MemoryOutputArchive.h"
#include "Core/WideFormat.h"
#include "Game/Dock/DockManager.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldMap.h"
#include "Platform/FileSystem.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// 64 tiles of 10 cells each way give the area its 640 x 640 cells, which is 409600 in the "cells"
// counter of BM_AreaCacheWrite. Changing either number changes the work the ship's write is
// compared with.
const char* const Descriptor =
    "seed = 3\nprimaryBlockType = 'IslandRock1Type'\nworldMaxTilesX = 64\nworldMaxTilesY = 64\ncellsPerTile = 10\n"
    "numEmptyBorderTiles = 0\nislandPositionVariance = 0\ncaveTileSize = 5\ncavePositionVariance = 0\n"
    "cavePlacementCutoff = 1\ncaveTilePower = 1\nminCaveCutoutRadius = 0\nmaxCaveCutoutRadius = 0\n"
    "maxTunnelLength = 0\nmaxTunnels = 0\nminTunnels = 0\nvolumeForMinTunnels = 16\nvolumeForMaxTunnels = 5000\n"
    "boundarySize = { 10, 10 }\nsky = ''\nbackgroundObjectPlacement = ''\ndirtPlacement = ''\norePlacement = ''\n"
    "surfaceOrePlacement = ''\nnoiseDescriptor1 = { islandPlacementCutoffMin = 0, islandTilePower = 1, "
    "islandBlurAmountX = 0.3, islandBlurAmountY = 0.3 }\n";
constexpr int32_t ShipWidth = 100;
constexpr int32_t ShipHeight = 60;

bool WriteText(const std::string& path, const char* text)
{
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        return false;
    std::fputs(text, out);
    std::fclose(out);
    return true;
}

// Start builds everything the benchmarks share and returns false at the first step that fails.
// Stop therefore has to cope with a half-built stage, and tests what exists before taking it down.
struct Stage
{
    BenchSupport::GridWorldStage grid;
    std::string folder;
    // Set once DockManager::Create has run, so that Stop destroys only a manager this stage made.
    bool docksMade = false;
    // The last ship registered by Start. The world holds it, so it is not deleted here and must
    // not be used after the world is cleared.
    Airship* activeShip = nullptr;
    // Contents of the cache files in the order of the ship records; the index also names the copy
    // written under Plain.
    std::vector<std::string> fileBytes;
    // What Save wrote, less its first four bytes: the input BM_DockChunkLoad reads again on each
    // pass.
    std::vector<uint8_t> chunk;

    bool Start()
    {
        // mkdtemp writes the final name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/torvellan-dock-bench-XXXXXX";
        const char* made = mkdtemp(pattern);
        if (!made)
            return false;
        folder = made;
        if (!grid.OpenWorld())
            return false;
        GameWorld* world = grid.world;
        ActiveWorld::SetOverride(world);
        DockManager::Create();
        docksMade = true;
        DockManager* docks = DockManager::GetInstance();
        docks->SetWorld(world);
        if (!Platform::CreateDirectoryRecursive(NarrowToWide(folder + "/ShipCache")) ||
            !Platform::CreateDirectoryRecursive(NarrowToWide(folder + "/Plain")))
            return false;
        // Set before any ship is registered, so that the cache files land in the temporary folder
        // and go away with it.
        docks->SetShipCacheDir(NarrowToWide(folder + "/ShipCache/"));
        if (!WriteText(folder + "/Area.lua", Descriptor))
            return false;
        WorldMap* map = world->GetWorldMap();
        map->ResizeGrid(1, 1);
        AreaInfo* info = map->GetAreaInfo(AreaCoords(0, 0));
        info->areaName = MakeAreaName(AreaCoords(0, 0));
        info->areaFile = NarrowToWide(folder + "/Area.lua");
        info->areaType = 0;
        map->SetCurrentArea(AreaCoords(0, 0));
        if (!world->LoadCurrentArea() || !world->GetCurrentArea())
            return false;

        // Ten full hulls of 100 x 60 blocks, each registered (and so cached).
        for (int32_t i = 0; i < DockManager::SlotCount; ++i)
        {
            // The ships are 100 cells wide and start 200 units apart: the first at x = 0, the
            // second at 200, the tenth at 1800.
            const Vector3 at(200.0f * static_cast<float>(i), 900.0f, 0.0f);
            Airship* ship = world->CreateObjectOfType<Airship>(L"../Data/Objects/Airship.lua", &at, 0.0f);
            if (!ship || !world->AddObject(ship))
                return false;
            ship->Resize(ShipWidth, ShipHeight);
            ship->SetAnchored(true);
            for (int32_t y = 0; y < ShipHeight; ++y)
                for (int32_t x = 0; x < ShipWidth; ++x)
                    ship->SetBlockInstance(IntVector2(x, y), BlockInstance(BackgroundWoodBlockType, IronPlate1Type),
                                           false);
            // Counted once after all 6000 cells of the hull are set, and before the ship is
            // registered.
            ship->RecountBlocks();
            // Zero is success here; any other result ends the set-up.
            if (docks->RegisterShip(ship, true) != 0)
                return false;
            activeShip = ship;
        }
        for (const DockShipRecord& record : docks->GetShipRecords())
        {
            std::string bytes;
            if (Platform::ReadWholeFile(record.filePath, 1 << 28, bytes) != Platform::FileReadResult::Read)
                return false;
            fileBytes.push_back(bytes);
        }
        MemoryOutputArchive out(1 << 20);
        docks->Save(out);
        // Load is given the data from the fifth byte on, so the chunk starts there. If Tell() were
        // 1000, the chunk would hold 996 bytes.
        chunk.assign(out.GetBuffer() + 4, out.GetBuffer() + out.Tell());
        return activeShip != nullptr;
    }

    // The order matters: the cache is cleared while the manager exists, the world lets go of its
    // objects before the manager is destroyed, and the folder goes last, when nothing writes to it
    // any more.
    void Stop()
    {
        if (DockManager* docks = DockManager::Find())
        {
            docks->ClearShipCache();
            docks->SetActiveShipId(-1);
        }
        if (grid.world)
            grid.world->Clear();
        ActiveWorld::SetOverride(nullptr);
        if (docksMade)
            DockManager::Destroy();
        grid.Close();
        // The name is stored only after mkdtemp succeeded, so an empty one means there is no
        // folder to delete.
        if (!folder.empty())
            std::system(("rm -rf '" + folder + "'").c_str());
    }
};

// The benchmarks are free functions and reach the stage through this pointer without testing it,
// so it must point to a started stage before they run.
Stage* g_stage = nullptr;

// A new archive is made on each pass, so its allocation is part of the time measured.
void BM_DockChunkSave(benchmark::State& state)
{
    DockManager* docks = DockManager::GetInstance();
    for (auto _ : state)
    {
        MemoryOutputArchive out(1 << 20);
        docks->Save(out);
        benchmark::DoNotOptimize(out.GetBuffer());
    }
    state.counters["bytes"] = static_cast<double>(g_stage->chunk.size());
}

// The baseline for BM_DockChunkSave: it reads the very files the docks' records name, each into a
// fresh string.
void BM_PlainFilesRead(benchmark::State& state)
{
    DockManager* docks = DockManager::GetInstance();
    for (auto _ : state)
    {
        size_t total = 0;
        for (const DockShipRecord& record : docks->GetShipRecords())
        {
            std::string bytes;
            Platform::ReadWholeFile(record.filePath, 1 << 28, bytes);
            total += bytes.size();
        }
        // The sum gives the reads a visible result, so the compiler cannot drop it as unused.
        benchmark::DoNotOptimize(total);
    }
}

void BM_DockChunkLoad(benchmark::State& state)
{
    DockManager* docks = DockManager::GetInstance();
    const std::vector<uint8_t>& chunk = g_stage->chunk;
    for (auto _ : state)
    {
        // Reading moves the archive's position, so each pass starts with a new one over the same
        // bytes.
        MemoryInputArchive in(chunk.data(), static_cast<int32_t>(chunk.size()));
        if (!docks->Load(in))
            state.SkipWithError("Load failed");
    }
}

void BM_PlainFilesWrite(benchmark::State& state)
{
    // Written as the docks write their cache files: to a temporary file, flushed and
    // renamed, without waiting for the disk.
    for (auto _ : state)
        for (size_t i = 0; i < g_stage->fileBytes.size(); ++i)
        {
            const std::string& bytes = g_stage->fileBytes[i];
            const std::wstring path = NarrowToWide(g_stage->folder + "/Plain/" + std::to_string(i) + ".dock");
            FILE* file = Platform::OpenFile(path + L".tmp", "wb");
            const bool written = file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
            // The file is closed before the result of fwrite is looked at, so a short write does
            // not leak the handle. fclose can fail too, as it flushes the last bytes, and only a
            // file that passed both is renamed.
            if (!file || std::fclose(file) != 0 || !written || !Platform::RenameFile(path + L".tmp", path))
                state.SkipWithError("Write failed");
        }
}

// The ship already has its record from Start, so passing false measures writing that one ship
// again.
void BM_RegisterShipOnLeavingArea(benchmark::State& state)
{
    DockManager* docks = DockManager::GetInstance();
    for (auto _ : state)
        if (docks->RegisterShip(g_stage->activeShip, false) != 0)
            state.SkipWithError("RegisterShip failed");
}

void BM_AreaCacheWrite(benchmark::State& state)
{
    GameWorld* world = g_stage->grid.world;
    // One path for all passes: after the first, each save writes over the file of the one before.
    const std::wstring path = NarrowToWide(g_stage->folder + "/Area.bin");
    for (auto _ : state)
        if (!world->Save(path, false))
            state.SkipWithError("Save failed");
    WorldArea* area = world->GetCurrentArea();
    state.counters["cells"] = area ? static_cast<double>(area->GetWidth()) * area->GetHeight() : 0.0;
}

// Each dock benchmark is registered next to its plain-file baseline, and the ship's write next to
// the area's, so the two times to compare stand together in the report.
BENCHMARK(BM_DockChunkSave)->Apply(BenchSupport::SteadyLong)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainFilesRead)->Apply(BenchSupport::SteadyLong)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DockChunkLoad)->Apply(BenchSupport::SteadyLong)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainFilesWrite)->Apply(BenchSupport::SteadyLong)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegisterShipOnLeavingArea)->Apply(BenchSupport::SteadyLong)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AreaCacheWrite)->Apply(BenchSupport::SteadyLong)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, g_stage, "DockBench: the ships could not be set up\n");
}
