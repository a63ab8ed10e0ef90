// Loads fuzzed bytes as the inflated content of a save file: the header, the sections of
// the world map, the quests, the docks and the area cache, and the object records, into a
// game world (FuzzWorld: every class of the game, the data set as "../Data/", an area cache
// in the run's scratch folder, the factions) with a map, a ship cache in a scratch folder of
// its own and a quest manager that knows the quest kinds and the game's narrative timeline. A world that took the file is written
// again. Records name object files of the data set (airships among them); the class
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
#include "Game/Dock/DockManager.h"
#include "Game/Dock/DockSaveSection.h"
#include "Game/Quest/QuestManager.h"
#include "Game/Quest/QuestSaveSection.h"
#include "Game/World/AreaCacheSaveSection.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldMap.h"
#include "Lua/GlobalScriptSpace.h"

#include <cstdint>

namespace
{
bool Setup()
{
    static bool done = false;
    static bool ready = false;
    if (done)
        return ready;
    done = true;
    if (!FuzzWorld::Start())
        return false;
    GlobalScriptSpace::Create();
    QuestManager::Create();
    QuestManager* quests = QuestManager::Find();
    if (!quests)
        return false;
    quests->RegisterQuestKinds();
    quests->LoadNarrativeTimeline(TORVELLAN_SOURCE_DIR L"/Data/Quests/NarrativeTimeline.lua");
    // The docks write a taken chunk's ship files into a folder of the run.
    const std::string ships = FuzzSupport::MakeScratchFolder("ShipCache");
    if (ships.empty())
        return false;
    DockManager::Create();
    DockManager::GetInstance()->SetShipCacheDir(NarrowToWide(ships + "/"));
    ready = true;
    return ready;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::StartInput();
    if (size > (1u << 16) || !Setup())
        return 0;

    // A world of its own for each input, so that no id carries over.
    GameWorld* world = FuzzWorld::MakeWorld();
    if (!world)
        return 0;
    RegisterBlueprint(world->GetFactory().GetObjectTypes(), "SavedPoseObject",
                      &CreateBlueprint<GameObject, SavedPoseObject>);
    // The sections of a full save, in the game's order.
    world->AddSaveSection(ENGINE_NEW QuestSaveSection());
    world->AddSaveSection(ENGINE_NEW DockSaveSection());
    world->AddSaveSection(ENGINE_NEW AreaCacheSaveSection());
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
