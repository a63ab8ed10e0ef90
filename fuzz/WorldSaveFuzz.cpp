// Loads fuzzed bytes as the inflated content of a save file: the header, the sections of
// the world map, the quests, the docks and the area cache, and the object records, into a
// game world (FuzzWorld: every class of the game, the data set as "../Data/", an area cache
// in the run's scratch folder, the factions) with a map, a ship cache in a scratch folder of
// its own and a quest manager that knows the quest kinds and the game's narrative timeline. A world that took the file is written
// again. The sections are the world's own (FuzzWorld's worlds have the content's).
// Records name object files of the data set (airships among them); the class
// "SavedPoseObject", which saves a position, a rotation and Basic, is registered as well.
// The compressed layer has a target of its own.

#include "Core/Archive/InputArchive.h"
#include "Core/Archive/MemoryInputArchive.h"
#include "Core/Archive/MemoryOutputArchive.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/WideFormat.h"
#include "SavedPoseObject.h"
#include "FuzzSupport.h"
#include "FuzzWorld.h"
#include "Game/GameObject/SerializeObject.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldMap.h"

#include <cstdint>

namespace
{
void RegisterSavedPose(GameWorld& world)
{
    RegisterBlueprint(world.GetFactory().GetObjectTypes(), "SavedPoseObject",
                      &CreateBlueprint<GameObject, SavedPoseObject>);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::StartInput();
    // Every world of the run knows the class, the one that makes the prototypes included.
    FuzzWorld::RegisterInEveryWorld(&RegisterSavedPose);
    // Room for the seeds: a full save of a generated area is about 100 KiB.
    if (size > (1u << 17) || !FuzzWorld::StartSaveSections())
        return 0;

    // A world of its own for each input, so that no id carries over.
    GameWorld* world = FuzzWorld::MakeWorld();
    if (!world)
        return 0;
    // The world has the sections of a full save (the quests, the docks and the area cache)
    // from the content, registered once, as the game registers them.
    world->GetWorldMap()->ResizeGrid(2, 2);
    world->GetWorldMap()->SetCurrentArea(AreaCoords(1, 0));

    MemoryInputArchive in(data, static_cast<int32_t>(size));
    if (world->LoadFromArchive(in, L"fuzz.bin"))
    {
        // Whatever was taken can be saved again and asked for its current area.
        MemoryOutputArchive out(1024);
        world->WriteArchive(out, true);
        world->GetWorldMap()->GetCurrentAreaInfo();
    }

    FuzzWorld::EndWorld(world);
    return 0;
}
