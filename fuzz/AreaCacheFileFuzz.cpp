// Reads fuzzed bytes as a file of the area cache ("Area_1_0.bin" in the cache folder of the
// run), as the game reads one when the player enters an area they left: the cache indexes
// its folder by the area each file's header names, and the world loads the indexed file of
// the area as a cached area (a world archive of one area's objects) and writes it into the
// cache again when it is left. The first byte is the mode: even, the rest is the inflated
// content, which the target stores compressed as the cache does (so that the fuzzer works
// on the records); odd, the rest is the file as it is. Seeds
// (fuzz/seeds/AreaCacheFileFuzz) are cached areas written by the game (FuzzSeedWriter).

#include "Core/WideFormat.h"
#include "FuzzSupport.h"
#include "FuzzWorld.h"
#include "Game/World/AreaCacheManager.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldMap.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::StartInput();
    if (size < 1 || size > (1u << 17) || !FuzzWorld::StartSaveSections())
        return 0;
    AreaCacheManager* cache = AreaCacheManager::GetInstance();
    cache->ClearCache();
    if (data[0] % 2 == 0)
    {
        if (FuzzSupport::WriteCompressedScratchFile("AreaCache/Area_1_0.bin", data + 1, size - 1).empty())
            return 0;
    }
    else if (FuzzSupport::WriteScratchFile("AreaCache/Area_1_0.bin", data + 1, size - 1).empty())
    {
        return 0;
    }
    cache->RebuildIndex();

    GameWorld* world = FuzzWorld::MakeWorld();
    if (!world)
        return 0;
    WorldMap* map = world->GetWorldMap();
    map->ResizeGrid(2, 2);
    for (const auto& entry : cache->GetIndex())
    {
        if (!map->IsInGrid(entry.first))
            continue;
        map->GetAreaInfo(entry.first)->areaName = L"Area_1_0";
        map->SetCurrentArea(entry.first);
        if (world->LoadCurrentArea())
        {
            world->ProcessPendingDestruction();
            cache->SaveArea(world, nullptr);
        }
        break;
    }
    FuzzWorld::EndWorld(world);
    cache->ClearCache();
    return 0;
}
