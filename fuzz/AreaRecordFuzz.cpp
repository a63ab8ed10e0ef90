// Reads fuzzed bytes as the properties of a saved area (the game's "WorldArea.lua"): its
// descriptor, startup script, island stamps, dock and block processors in front of the
// block grid's cells, placeables, room occluders and gas. The area is created from its real
// file in a world with every class of the game, reads the properties, joins the world,
// finishes its load (which rebuilds what it derives from its cells) and is written again. Seeds
// (fuzz/seeds/AreaRecordFuzz) are areas written by the game's own writer (FuzzSeedWriter).

#include "FuzzSupport.h"
#include "FuzzWorld.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/World/ArchiveHeader.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::StartInput();
    if (size > (1u << 18) || !FuzzWorld::Start())
        return 0;
    GameWorld* world = FuzzWorld::MakeWorld();
    // The area's load ends with the rebuild of what it derives from its cells (PostLoad).
    FuzzWorld::ReadRecord(world, WorldArea::ObjectFile, data, size, CurrentArchiveVersion);
    FuzzWorld::EndWorld(world);
    return 0;
}
