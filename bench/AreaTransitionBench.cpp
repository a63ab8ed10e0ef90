// One area transition between two 640 x 640 areas that are both in the area cache (the
// area left is written to the cache, the next one read from it, the travellers placed),
// against saving that one area and reading it back alone in the same run. The goal: the
// transition costs at most 1.2 times the save and load.
//
//   cd bin && ../build/bench/AreaTransitionBench

#include "BenchSupport.h"
#include "SavedPoseObject.h"

#include "Core/Memory/MemoryManager.h"
#include "Core/WideFormat.h"
#include "Game/Dock/DockManager.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/AreaCacheManager.h"
#include "Game/World/GameWorld.h"
#include "Game/World/SavedFilePath.h"
#include "Game/World/WorldMap.h"
#include "Platform/FileSystem.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
const char* const Descriptor =
    "seed = 3\nprimaryBlockType = 'IslandRock1Type'\nworldMaxTilesX = 64\nworldMaxTilesY = 64\ncellsPerTile = 10\n"
    "numEmptyBorderTiles = 0\nislandPositionVariance = 0\ncaveTileSize = 5\ncavePositionVariance = 0\n"
    "cavePlacementCutoff = 1\ncaveTilePower = 1\nminCaveCutoutRadius = 0\nmaxCaveCutoutRadius = 0\n"
    "maxTunnelLength = 0\nmaxTunnels = 0\nminTunnels = 0\nvolumeForMinTunnels = 16\nvolumeForMaxTunnels = 5000\n"
    "boundarySize = { 10, 10 }\nsky = ''\nbackgroundObjectPlacement = ''\ndirtPlacement = ''\norePlacement = ''\n"
    "surfaceOrePlacement = ''\nnoiseDescriptor1 = { islandPlacementCutoffMin = 0, islandTilePower = 1, "
    "islandBlurAmountX = 0.3, islandBlurAmountY = 0.3 }\n";

bool WriteText(const std::string& path, const char* text)
{
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        return false;
    std::fputs(text, out);
    std::fclose(out);
    return true;
}

struct Stage
{
    BenchSupport::GridWorldStage grid;
    std::string folder;
    GameObject* player = nullptr;
    bool cacheMade = false;
    bool docksMade = false;

    bool Start()
    {
        char pattern[] = "/tmp/torvellan-transition-bench-XXXXXX";
        const char* made = mkdtemp(pattern);
        if (!made)
            return false;
        folder = made;
        // The area descriptor and the player's object file live in the bench's folder, laid
        // out as the data folder: a saved world names them, and a load takes them only from
        // a data folder, each kind from its own folder.
        SavedFilePath::AddDataFolder(NarrowToWide(folder + "/"));
        if (!grid.OpenWorld())
            return false;
        GameWorld* world = grid.world;
        ActiveWorld::SetOverride(world);
        RegisterBlueprint(world->GetFactory().GetObjectTypes(), "SavedPoseObject",
                          &CreateBlueprint<GameObject, SavedPoseObject>);
        // The cache keeps its files in the bench's folder, set below, not the player's.
        BenchSupport::BringUp().Create(CacheOnly());
        cacheMade = true;
        DockManager::Create();
        docksMade = true;
        if (!Platform::CreateDirectoryRecursive(NarrowToWide(folder + "/AreaCache")))
            return false;
        AreaCacheManager::GetInstance()->SetCacheFolder(NarrowToWide(folder + "/AreaCache/"));
        if (!Platform::CreateDirectoryRecursive(NarrowToWide(folder + "/Areas/Descriptors")) ||
            !Platform::CreateDirectoryRecursive(NarrowToWide(folder + "/Objects")) ||
            !WriteText(folder + "/Areas/Descriptors/Area.lua", Descriptor) ||
            !WriteText(folder + "/Objects/Player.lua", "objectType = 'SavedPoseObject'\nname = 'Player'\n"))
            return false;

        // Two generated areas side by side; going right from either leads to the other.
        WorldMap* map = world->GetWorldMap();
        map->ResizeGrid(2, 1);
        for (int x = 0; x < 2; ++x)
        {
            AreaInfo* info = map->GetAreaInfo(AreaCoords(x, 0));
            info->areaName = MakeAreaName(AreaCoords(x, 0));
            info->areaFile = NarrowToWide(folder + "/Areas/Descriptors/Area.lua");
            info->areaType = 0;
        }
        map->SetCurrentArea(AreaCoords(0, 0));
        if (!world->LoadCurrentArea() || !world->GetCurrentArea())
            return false;
        const Vector3 origin;
        player = world->CreateObject(NarrowToWide(folder + "/Objects/Player.lua"), &origin, 0.0f);
        if (!player || !world->AddObject(player))
            return false;
        // Both areas generated once and cached.
        return Travel() && Travel() && world->GetCurrentArea() &&
               AreaCacheManager::GetInstance()->IsCached(AreaCoords(0, 0)) &&
               AreaCacheManager::GetInstance()->IsCached(AreaCoords(1, 0));
    }

    static GameBringUp::Set CacheOnly() { return GameBringUp::Set().CreatedOnly(GameBringUp::Entry::AreaCacheManager); }

    bool Travel()
    {
        grid.world->StartAreaTransition(player, AreaTransition_Right, false, 0, 0);
        return grid.world->TransitionBetweenAreas();
    }

    void Stop()
    {
        if (grid.world)
            grid.world->Clear();
        ActiveWorld::SetOverride(nullptr);
        if (docksMade)
            DockManager::Destroy();
        if (cacheMade)
            BenchSupport::BringUp().TakeDown(CacheOnly());
        grid.Close();
        if (!folder.empty())
        {
            SavedFilePath::RemoveDataFolder(NarrowToWide(folder + "/"));
            std::system(("rm -rf '" + folder + "'").c_str());
        }
    }
};

Stage* g_stage = nullptr;

void BM_TransitionBetweenCachedAreas(benchmark::State& state)
{
    for (auto _ : state)
        if (!g_stage->Travel())
            state.SkipWithError("Transition failed");
    WorldArea* area = g_stage->grid.world->GetCurrentArea();
    state.counters["cells"] = area ? static_cast<double>(area->GetWidth()) * area->GetHeight() : 0.0;
}

void BM_SaveAndLoadOneArea(benchmark::State& state)
{
    GameWorld* world = g_stage->grid.world;
    const std::wstring path = NarrowToWide(g_stage->folder + "/Alone.bin");
    Vector<GameObject*> keep;
    keep.push_back(g_stage->player);
    for (auto _ : state)
    {
        if (!world->Save(path, false, &keep))
            state.SkipWithError("Save failed");
        world->UnloadArea(&keep);
        if (!world->Load(path) || !world->GetCurrentArea())
            state.SkipWithError("Load failed");
    }
    WorldArea* area = world->GetCurrentArea();
    state.counters["cells"] = area ? static_cast<double>(area->GetWidth()) * area->GetHeight() : 0.0;
}

BENCHMARK(BM_TransitionBetweenCachedAreas)->Apply(BenchSupport::SteadyLong)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAndLoadOneArea)->Apply(BenchSupport::SteadyLong)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, g_stage, "AreaTransitionBench: the two areas could not be set up\n");
}
