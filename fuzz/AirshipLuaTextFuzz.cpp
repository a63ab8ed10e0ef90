// Reads fuzzed bytes as an airship's Lua text: the ship's own lines ("maxDangerLevel",
// "Faction", the "Crew" list of member files and ship-relative places, the stamp it is drawn
// from) in front of the grid's section ("Blocks2", "Placeables", "RoomOccluders"). The ship
// is made from its real object file in a world with every class of the game, reads the
// text and takes its crew aboard; what it took is written again with the game's writer and
// read back into a second ship. Seeds (fuzz/seeds/AirshipLuaTextFuzz) are the ship files of
// the data set and a crewed ship written by the game (FuzzSeedWriter).
//
// The text runs in a script space with the standard libraries, as the game's files do:
// only data-only text is read (FuzzSupport::IsDataOnlyLua).

#include "Core/IO/TextFile.h"
#include "Core/WideFormat.h"
#include "FuzzSupport.h"
#include "FuzzWorld.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/World/GameWorld.h"

#include <cstdint>
#include <string>

namespace
{
const wchar_t* const ShipFile = L"../Data/Objects/Airship.lua";

Airship* MakeShip(GameWorld* world)
{
    const Vector3 origin(0.0f, 0.0f, 0.0f);
    Airship* ship = world->CreateObjectOfType<Airship>(ShipFile, &origin, 0.0f);
    if (ship && !world->AddObject(ship))
    {
        GameWorld::DiscardObject(ship);
        return nullptr;
    }
    return ship;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::StartInput();
    if (size > (1u << 16) || !FuzzWorld::Start())
        return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (text.find('\0') != std::string::npos || !FuzzSupport::IsDataOnlyLua(text))
        return 0;
    // The working directory is the world's program folder.
    if (FuzzSupport::WriteScratchFile("bin/Fuzzed.lua", data, size).empty())
        return 0;

    GameWorld* world = FuzzWorld::MakeWorld();
    if (!world)
        return 0;
    Airship* first = MakeShip(world);
    if (first && first->GetLuaText().LoadFromLuaFile(L"Fuzzed.lua"))
    {
        first->RebuildDerivedState();
        TextFile out(L"Written.lua");
        if (out.Open(L"w"))
        {
            first->WriteLua(out);
            out.Close();
            Airship* second = MakeShip(world);
            if (second && second->GetLuaText().LoadFromLuaFile(L"Written.lua"))
                second->RebuildDerivedState();
        }
    }
    FuzzWorld::EndWorld(world);
    return 0;
}
