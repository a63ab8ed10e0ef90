// Loads fuzzed bytes as a whole save file of the game, through the loader the game uses
// (GameWorld::Load on a file): the compressed stream, the header, the sections of the world
// map, the quests, the docks and the area cache, and the records of every class of the game
// made from the real object files of the data set, with a quest manager and docks for the
// sections to read into (FuzzWorld::StartSaveSections). The first byte is the mode: even, the
// rest is the inflated content, which the target deflates into the file before loading it
// (so that the fuzzer works on the records and not on the compressed bits); odd, the rest is
// the file as it is. A world that took the file is written again. Seeds
// (fuzz/seeds/SaveFileFuzz) are saves written by the game (FuzzSeedWriter).

#include "Core/Archive/MemoryOutputArchive.h"
#include "Core/WideFormat.h"
#include "FuzzSupport.h"
#include "FuzzWorld.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldMap.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::StartInput();
    if (size < 1 || size > (1u << 17) || !FuzzWorld::StartSaveSections())
        return 0;
    const std::wstring path = NarrowToWide(FuzzSupport::ScratchFolder() + "/bin/Fuzzed.bin");
    if (data[0] % 2 == 0)
    {
        if (FuzzSupport::WriteCompressedScratchFile("bin/Fuzzed.bin", data + 1, size - 1).empty())
            return 0;
    }
    else if (FuzzSupport::WriteScratchFile("bin/Fuzzed.bin", data + 1, size - 1).empty())
    {
        return 0;
    }

    GameWorld* world = FuzzWorld::MakeWorld();
    if (!world)
        return 0;
    world->GetWorldMap()->ResizeGrid(2, 2);
    world->GetWorldMap()->SetCurrentArea(AreaCoords(1, 0));
    if (world->Load(path))
    {
        MemoryOutputArchive out(1024);
        world->WriteArchive(out, true);
        world->GetWorldMap()->GetCurrentAreaInfo();
    }
    FuzzWorld::EndWorld(world);
    return 0;
}
