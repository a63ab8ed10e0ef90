// Reads fuzzed bytes as a Lua area file, as the world builds an area from one: the world
// area named by "Area" reads its blocks, placeables and stamps, then the lists of objects
// the area puts into the world ("SceneryObjects", "Creatures", "SpawnPoints",
// "TriggerRegions": an object file, a position, a rotation and a name each; "Pickups": an
// item name or "Money", a position and a count) and its "Ships" (a ship file, a save file,
// a position, a faction). The world has every class of the game, its items and its docks;
// the area is not generated further. Seeds (fuzz/seeds/AreaObjectListFuzz) are the area
// files of the data set.
//
// The text runs in a script space with the standard libraries, as the game's files do:
// only data-only text is read (FuzzSupport::IsDataOnlyLua).

#include "FuzzSupport.h"
#include "FuzzWorld.h"
#include "Game/World/GameWorld.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::StartInput();
    if (size > (1u << 16) || !FuzzWorld::StartSaveSections())
        return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (text.find('\0') != std::string::npos || !FuzzSupport::IsDataOnlyLua(text))
        return 0;
    // The working directory is the world's program folder.
    if (FuzzSupport::WriteScratchFile("bin/FuzzedArea.lua", data, size).empty())
        return 0;

    GameWorld* world = FuzzWorld::MakeWorld();
    if (!world)
        return 0;
    // The lists are what is fuzzed here; generating the rest of an area has its own tests.
    world->SetAreaBuilder(nullptr);
    world->LoadAreaFromLua(L"FuzzedArea.lua");
    world->ProcessPendingDestruction();
    FuzzWorld::EndWorld(world);
    return 0;
}
