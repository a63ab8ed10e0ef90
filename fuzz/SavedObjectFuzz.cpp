// Reads fuzzed bytes as the properties of a saved object of the game: the first byte picks
// the archive version (its high bit: the oldest the game reads, else the current one) and
// one of the data set's object files that the game saves objects of, one or more of each
// class (spawn point, crate, money, floor, area, tree, embers, island stamps, every pickup,
// the player with its creature properties and effects, a townsman, a bandit, the
// shopkeeper, a trainer, the deckhands, creatures of every class, the ship, every ship
// component and the other placeables with records of their own, a trigger region, thrown
// explosives and a grenade), the rest follows the record's header as the properties the
// object reads. The object is created from its real file in a world with
// every class of the game, reads its properties, joins the world, finishes its load and is
// written again. Seeds (fuzz/seeds/SavedObjectFuzz) are objects of each file written by the
// game's own writer (FuzzSeedWriter), and ships made from the data set's ship files.

#include "FuzzSupport.h"
#include "FuzzWorld.h"
#include "Game/World/ArchiveHeader.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::StartInput();
    if (size < 1 || size > (1u << 16) || !FuzzWorld::Start())
        return 0;
    const wchar_t* objectFile = FuzzWorld::SavedObjectFiles[(data[0] & 0x7F) % FuzzWorld::SavedObjectFileCount];
    const int32_t version = (data[0] & 0x80) ? OldestKnownArchiveVersion : CurrentArchiveVersion;
    // A world of its own for each input, so that no cached file or id carries over.
    GameWorld* world = FuzzWorld::MakeWorld();
    FuzzWorld::ReadRecord(world, objectFile, data + 1, size - 1, version);
    FuzzWorld::EndWorld(world);
    return 0;
}
