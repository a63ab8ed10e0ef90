// Reads fuzzed bytes as a ship-cache file of the docks ("savedship_0.dock" in the run's
// scratch folder): the records are rebuilt from the file's header, the ship is loaded into
// a world of the game's classes as the docks load a stored ship, written again as the docks
// write it, renamed, and taken out of the world. Seeds (fuzz/seeds/ShipCacheFuzz) are cache
// files written by the docks (FuzzSeedWriter).

#include "Core/WideFormat.h"
#include "FuzzSupport.h"
#include "FuzzWorld.h"
#include "Game/Dock/DockManager.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/World/GameWorld.h"
#include "Platform/FileSystem.h"

#include <cstdint>
#include <string>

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
    const std::string folder = FuzzSupport::MakeScratchFolder("ShipCache");
    if (folder.empty())
        return false;
    DockManager::Create();
    DockManager* docks = DockManager::Find();
    if (!docks)
        return false;
    docks->SetShipCacheDir(NarrowToWide(folder + "/"));
    ready = true;
    return ready;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::StartInput();
    if (size > (1u << 20) || !Setup())
        return 0;
    DockManager& docks = *DockManager::GetInstance();
    docks.ClearShipCache();
    if (Platform::ReplaceFileAtomically(docks.GetShipCacheDir() + DockManager::CacheFileName(0), data, size) !=
        Platform::FileReplaceResult::Replaced)
        return 0;
    GameWorld* world = FuzzWorld::MakeWorld();
    if (!world)
        return 0;
    docks.SetWorld(world);
    docks.RebuildRecordsFromFiles();
    if (!docks.GetShipRecords().empty())
    {
        const DockShipRecord record = docks.GetShipRecords().front();
        Airship* ship = docks.LoadShipFromRecord(record);
        if (ship && world->AddObject(ship))
        {
            ship->PostLoad();
            docks.RegisterShip(ship, false);
            docks.RenameShip(L"Fuzzed", record.slot);
            world->DestroyObject(ship);
            world->ProcessPendingDestruction();
        }
        else if (ship)
        {
            GameWorld::DiscardObject(ship);
        }
    }
    docks.SetActiveShipId(-1);
    docks.SetWorld(nullptr);
    FuzzWorld::EndWorld(world);
    docks.ClearShipCache();
    return 0;
}
