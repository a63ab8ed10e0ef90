/*
 * Keeps the player's ships as records in memory, each tied to a numbered slot and its cache file.
 * RegisterShip serialises a live ship into its file and makes it active; the load methods read a
 * file back into the world as a new object. A dock id links record, file and live ship, while
 * m_activeShipId holds the object id of the active one. Init has to find the cache folder before
 * ships can be written. Save packs the cache files into the game's archive, and Load checks that
 * whole chunk before replacing the cache and rebuilding the records.
 */
#include "Game/Dock/DockManager.h"

#include "Core/Archive/InputArchive.h"
#include "Core/Archive/MemoryInputArchive.h"
#include "Core/Archive/MemoryOutputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Core/Assert.h"
#include "Core/IO/IOUtilities.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/SerialProperty.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/GameObject/Ship/Components/ShipComponent.h"
#include "Game/GameObject/UnSerializeGameObject.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"
#include "Game/World/SaveFileNames.h"
#include "Game/World/SavedTextLimit.h"
#include "Platform/FileSystem.h"

#include <cstdio>
#include <string>

namespace
{
constexpr const wchar_t* CacheFilePrefix = L"savedship_";
constexpr const wchar_t* CacheFileSuffix = L".dock";
constexpr const wchar_t* DockSpawnPointName = L"LeftDockSpawnPoint";

// Replaces the file with the bytes through a temporary file in the same folder, flushed
// and renamed over the old one, so that no reader ever meets a half-written ship; false
// (logged) on failure, with the temporary file gone. The cache files are working files
// that never outlive the program's run (its start, its end and every game's start empty
// the folder), so nothing is gained by waiting for the disk as the player's own files do:
// the write is not synchronised, which made it most of the cost of leaving an area.
bool WriteCacheFile(const std::wstring& path, const unsigned char* bytes, int32_t size)
{
    const std::wstring temporary = path + L".tmp";
    const size_t length = size > 0 ? static_cast<size_t>(size) : 0u;
    bool written = false;
    if (FILE* file = Platform::OpenFile(temporary, "wb"))
    {
        // An empty size makes a valid empty file, while a null buffer with a positive size counts
        // as a failed write.
        written = length == 0 || (bytes && std::fwrite(bytes, 1, length, file) == length);
        // The calls stand left of && so that flush and close run even after a failed write;
        // otherwise the file would stay open.
        written = std::fflush(file) == 0 && written;
        written = std::fclose(file) == 0 && written;
        // The rename happens only when each step before it worked, so a failure leaves the
        // previous ship file as it was.
        written = written && Platform::RenameFile(temporary, path);
        if (!written)
            Platform::RemoveFile(temporary);
    }
    if (written)
        return true;
    LogError(L"Couldn't write ship cache: '%s'", path);
    return false;
}

bool ReadCacheFile(const std::wstring& path, std::string& out)
{
    return Platform::ReadWholeFile(path, DockManager::MaxCacheFileBytes, out) == Platform::FileReadResult::Read;
}
} // namespace

std::wstring DockManager::CacheFileName(int32_t slot)
{
    // Slot 3 gives "savedship_3.dock". SlotOfCacheFileName and ListCacheFiles build on the same
    // form.
    return CacheFilePrefix + std::to_wstring(slot) + CacheFileSuffix;
}

// Compares whole names, so a name with a folder in it or a padded number such as
// "savedship_03.dock" gives -1.
int32_t DockManager::SlotOfCacheFileName(const std::wstring& name)
{
    for (int32_t slot = 0; slot < SlotCount; ++slot)
        if (name == CacheFileName(slot))
            return slot;
    return -1;
}

bool DockManager::ReadHeader(InputArchive& archive, ShipCacheHeader& out)
{
    // Starting from a fresh header keeps values of an earlier read from showing through.
    out = ShipCacheHeader();
    out.version = archive.ReadInt32();
    archive.ReadWString(out.name);
    out.dockId = archive.ReadInt32();
    // Only the byte 1 means active; any other value reads as inactive.
    out.isActive = archive.ReadInt8() == 1;
    if (archive.GetStatus() != ArchiveOk)
        return false;
    // No player names a ship at such length: the header is refused.
    if (out.name.size() > MaxSavedTextLength)
    {
        LogError(L"The saved ship's name is %d characters long (at most %d).", static_cast<int32_t>(out.name.size()),
                 static_cast<int32_t>(MaxSavedTextLength));
        // Cleared so that a caller that carries on with the header does not pick up the refused
        // name.
        out.name.clear();
        return false;
    }
    return true;
}

// The field order has to match ReadHeader, which also reads these bytes when a ship is renamed or
// the records are rebuilt.
void DockManager::WriteHeader(OutputArchive& archive, const ShipCacheHeader& header)
{
    archive.WriteInt32(header.version);
    archive.WriteWString(header.name);
    archive.WriteInt32(header.dockId);
    archive.WriteInt8(header.isActive ? 1 : 0);
}

// A world set on the manager takes precedence over the active one; the result can be null, so
// callers test it.
GameWorld* DockManager::GetWorld() const
{
    return m_world ? m_world : ActiveWorld::Get();
}

void DockManager::Init()
{
    std::wstring folder;
    if (!Platform::GetLocalAppDataFolder(folder))
    {
        ASSERT(false, L"Error getting path to AppData folder.");
        return;
    }
    if (!GetAppDataPath(folder, L"Torvellan\\ShipCache\\"))
    {
        LogError(L"Error trying to create user save directory.");
        return;
    }
    // Set only after both folder steps have worked. An empty m_shipCacheDir therefore means there
    // is no cache, and the methods that list or write slot files test for that.
    m_shipCacheDir = folder;
    // Has to follow the assignment, since ClearShipCache deletes no files while the folder is
    // unset.
    ClearShipCache();
}

void DockManager::Shutdown()
{
    ClearShipCache();
    // The world that goes after this writes no ship into the emptied cache.
    m_activeShipId = -1;
}

// Forgets the records even without a folder. Files are removed by slot name, so anything else in
// the folder is left alone.
void DockManager::ClearShipCache()
{
    m_records.clear();
    if (m_shipCacheDir.empty())
        return;
    for (int32_t slot = 0; slot < SlotCount; ++slot)
    {
        const std::wstring path = PathOfSlot(slot);
        if (Platform::FileExists(path))
            Platform::RemoveFile(path);
    }
}

void DockManager::StartNewGame()
{
    // The old records have to go before the dock ids restart at 0, or a new ship would match a
    // record of the previous game.
    ClearShipCache();
    m_activeShipId = -1;
    // Dock ids and slots start again in every game (a loaded game takes its own).
    m_nextSlotHint = 0;
    m_nextDockId = 0;
    m_exchangeInProgress = false;
    ResetDockInfo();
}

// A slot is taken when a record has it; the disk is not consulted. This is why
// RebuildRecordsFromFiles makes a record even for a file it cannot read.
int32_t DockManager::FindFreeSlot() const
{
    for (int32_t slot = 0; slot < SlotCount; ++slot)
        if (!FindRecordBySlot(slot))
            return slot;
    return NoFreeSlot;
}

// The pointer leads into m_records and is no longer valid once a record is added or erased.
const DockShipRecord* DockManager::FindRecordBySlot(int32_t slot) const
{
    for (const DockShipRecord& record : m_records)
        if (record.slot == slot)
            return &record;
    return nullptr;
}

// Hands out a copy, which stays usable after the record itself is dropped.
bool DockManager::FindRecordByDockId(int32_t dockId, DockShipRecord& out) const
{
    for (const DockShipRecord& record : m_records)
        if (record.dockId == dockId)
        {
            out = record;
            return true;
        }
    return false;
}

// Removes each record with the dock id together with its file, then leaves no ship active.
void DockManager::DropRecordOfDockId(int32_t dockId)
{
    for (size_t i = 0; i < m_records.size();)
    {
        if (m_records[i].dockId != dockId)
        {
            ++i;
            continue;
        }
        if (Platform::FileExists(m_records[i].filePath))
            Platform::RemoveFile(m_records[i].filePath);
        // The index stays put after an erase because the next record has moved into this place.
        m_records.erase(m_records.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (DockShipRecord& record : m_records)
        record.isActive = false;
    m_activeShipId = -1;
}

// Gives 0 when the ship is stored or there is nothing to store, 1 when a new ship finds no free
// slot, and -1 for a null ship, a missing cache folder or a failed write. Calling it again for a
// known ship refreshes the name and file in the slot it already has.
int32_t DockManager::RegisterShip(Airship* ship, bool createRecord)
{
    if (!ship)
        return -1;
    const int32_t freeSlot = FindFreeSlot();
    // Has to be read before the id is assigned, because -1 is the only mark of a ship that was
    // never registered.
    const bool isNew = ship->GetDockId() == -1;
    if (isNew)
        ship->SetDockId(m_nextDockId++);
    // A kept ship left without a single block (shot down, or mined away) is no ship to
    // keep: its record and file go, and no ship is active.
    const bool empty = ship->IsEmpty();
    if (empty && !isNew)
    {
        DockShipRecord known;
        if (FindRecordByDockId(ship->GetDockId(), known))
            DropRecordOfDockId(ship->GetDockId());
        return 0;
    }
    if (isNew && createRecord)
    {
        if (freeSlot == NoFreeSlot)
            return 1;
        m_nextSlotHint = freeSlot;
        DockShipRecord record;
        record.name = ship->GetName();
        record.filePath = PathOfSlot(freeSlot);
        record.slot = freeSlot;
        record.dockId = ship->GetDockId();
        record.isActive = true;
        m_records.push_back(record);
        m_nextSlotHint += 1;
    }
    // Looked up only after the push_back above, which may move the records and would leave an
    // earlier pointer dangling.
    DockShipRecord* record = nullptr;
    for (DockShipRecord& candidate : m_records)
        if (candidate.dockId == ship->GetDockId())
            record = &candidate;
    // A ship without a record, for instance a new one when createRecord is false, is not written
    // and does not become active.
    if (!record)
        return 0;
    if (!isNew)
        record->name = ship->GetName();
    // Nothing of an empty hull is written.
    if (empty)
    {
        // Only a new ship gets here empty, as a known one was dropped above. Its record holds the
        // slot although no file exists yet.
        SetActiveShip(ship);
        return 0;
    }
    if (m_shipCacheDir.empty())
        return -1;

    MemoryOutputArchive archive(64 * 1024);
    ShipCacheHeader header;
    header.name = record->name;
    header.dockId = record->dockId;
    header.isActive = true;
    // The header goes ahead of the ship data so that a name or dock id can be read without
    // restoring the ship.
    WriteHeader(archive, header);
    ship->Serialize(archive, SaveKind_ShipCache);
    // The ship becomes active only once its file is in place; a failure leaves the active ship
    // unchanged.
    if (archive.GetStatus() != ArchiveOk || !WriteCacheFile(record->filePath, archive.GetBuffer(), archive.Size()))
        return -1;
    SetActiveShip(ship);
    return 0;
}

// Adds to the list without clearing it, and leaves out objects that are not ships as well as ships
// already destroyed.
void DockManager::GetShipsInDock(Vector<Airship*>& out) const
{
    GameWorld* world = GetWorld();
    WorldArea* area = world ? world->GetCurrentArea() : nullptr;
    if (!area)
        return;
    Vector<GameObject*> objects;
    area->GetObjectsInDockArea(objects);
    for (GameObject* object : objects)
        if (Airship* ship = dynamic_cast<Airship*>(object))
            if (!ship->IsDestroyed())
                out.push_back(ship);
}

// A limit of 0 asks for a dock without ships, as loading needs; a limit of 1 asks for one ship, as
// storing and exchanging need.
int32_t DockManager::GetDockStatus(uint32_t maxShipsInDock, bool allowPlayerInDock)
{
    GameWorld* world = GetWorld();
    WorldArea* area = world ? world->GetCurrentArea() : nullptr;
    GameObject* occupant = area ? area->FindDockAreaOccupant() : nullptr;
    // A missing world or area ends up here too and is treated as an empty dock.
    if (!occupant)
        return maxShipsInDock > 0 ? DockStatus_NoShip : DockStatus_Ok;
    Airship* ship = dynamic_cast<Airship*>(occupant);
    // An occupant that is not a ship is taken to be the player, and the caller decides whether
    // that is acceptable.
    if (!ship)
        return allowPlayerInDock ? DockStatus_Ok : DockStatus_PlayerInDock;
    Vector<GameObject*> ships;
    area->GetObjectsInDockArea(ships);
    if (maxShipsInDock == 0)
        return DockStatus_ShipInDock;
    // With a limit of 1, two objects give TooManyShips. With a limit of 3 the same two pass this
    // test but give Unexpected below, since exactly one is accepted.
    if (ships.size() > maxShipsInDock)
        return DockStatus_TooManyShips;
    if (ships.size() != 1)
        return DockStatus_Unexpected;
    return DockStatus_Ok;
}

int32_t DockManager::StoreShip(const std::wstring& name)
{
    const int32_t status = GetDockStatus(1, true);
    if (status != DockStatus_Ok)
        return status;
    Vector<Airship*> ships;
    GetShipsInDock(ships);
    // The player alone in the dock passes the check, but there is nothing to store.
    if (ships.empty())
        return DockStatus_NoShip;
    // The name has to be set first, because RegisterShip copies it from the ship into the record
    // and the file header.
    ships.front()->SetName(name);
    RegisterShip(ships.front(), true);
    return DockStatus_Ok;
}

// Wraps the steps so that the flag is cleared on each of their return paths. LoadShipBySlot reads
// the flag to choose its dock limit.
int32_t DockManager::ExchangeShip(int32_t slot)
{
    m_exchangeInProgress = true;
    const int32_t result = ExchangeShipSteps(slot);
    m_exchangeInProgress = false;
    return result;
}

int32_t DockManager::ExchangeShipSteps(int32_t slot)
{
    const int32_t status = GetDockStatus(1, true);
    if (status != DockStatus_Ok)
        return status;
    Vector<Airship*> ships;
    GetShipsInDock(ships);
    if (ships.empty())
        return DockStatus_NoShip;
    Airship* docked = ships.front();
    // The docked ship is stored before it is destroyed. A result such as 1 for no free slot or -1
    // for a failed write ends the exchange with that ship still in the world.
    const int32_t registered = RegisterShip(docked, true);
    if (registered != 0)
        return registered;
    if (GameWorld* world = GetWorld())
        world->DestroyObject(docked);
    return LoadShipBySlot(slot);
}

int32_t DockManager::LoadShipBySlot(int32_t slot)
{
    // During an exchange the limit of 1 lets a single docked ship pass and answers an empty dock
    // with NoShip. Otherwise the limit is 0 and any ship in the dock blocks the load.
    const int32_t status = GetDockStatus(m_exchangeInProgress ? 1u : 0u, true);
    if (status != DockStatus_Ok)
        return status;
    const DockShipRecord* record = FindRecordBySlot(slot);
    if (!record)
    {
        LogError(L"Ship with slot id %i not found in dock manager", slot);
        return -1;
    }
    Airship* ship = LoadShipFromRecord(*record);
    GameWorld* world = GetWorld();
    if (!ship || !world)
    {
        if (ship)
            GameWorld::DiscardObject(ship);
        LogError(L"LoadShip failed for dock menu.");
        return -1;
    }
    // A refused ship is not owned by the world, so it has to be discarded here.
    if (!world->AddObject(ship))
    {
        GameWorld::DiscardObject(ship);
        LogError(L"LoadShip failed for dock menu.");
        return -1;
    }
    SetActiveShip(ship);
    ship->PostLoad();
    // The ship is in the world and active by now, so a -1 from here concerns only its placement.
    return PlaceShipAtDockSpawnPoint(ship);
}

// Brings a ship back without checking the dock, moving it to the spawn point or making it active.
// A record that fails to load is passed over in favour of a later one with the same dock id.
Airship* DockManager::LoadShipByDockId(int32_t dockId)
{
    GameWorld* world = GetWorld();
    if (!world)
        return nullptr;
    for (const DockShipRecord& record : m_records)
    {
        if (record.dockId != dockId)
            continue;
        Airship* ship = LoadShipFromRecord(record);
        if (!ship)
            continue;
        if (!world->AddObject(ship))
        {
            GameWorld::DiscardObject(ship);
            continue;
        }
        ship->PostLoad();
        return ship;
    }
    return nullptr;
}

// Reads in the order RegisterShip wrote: cache header, object tag, object header, ship body. The
// ship returned is not yet in the world, so the caller must add or discard it.
Airship* DockManager::LoadShipFromRecord(const DockShipRecord& record)
{
    std::string bytes;
    if (!ReadCacheFile(record.filePath, bytes))
    {
        LogError(L"Couldn't load ship cache: '%s'", record.filePath);
        return nullptr;
    }
    MemoryInputArchive archive(bytes.data(), static_cast<int32_t>(bytes.size()));
    ShipCacheHeader header;
    const bool headerRead = ReadHeader(archive, header);
    const int32_t tag = archive.ReadInt32();
    if (!headerRead || archive.GetStatus() != ArchiveOk)
    {
        LogError(L"Couldn't load ship cache: '%s'", record.filePath);
        return nullptr;
    }
    // Another version is only reported; loading goes on and relies on the checks below.
    if (header.version != CacheVersion)
        ASSERT(false,
               L"The archive that we're loading is version %d.  The current version is %d.  Issues may appear during "
               L"the load",
               header.version, CacheVersion);
    Airship* ship = nullptr;
    GameWorld* world = GetWorld();
    if (tag == static_cast<int32_t>(SerialProperty::GameObject) && world)
    {
        SerializedObjectHeader object;
        ReadSerializedObjectHeader(archive, object);
        if (!object.damaged && archive.GetStatus() == ArchiveOk)
        {
            // A cached ship comes back as a new object: its old id may be taken by now.
            object.id = InvalidGameObjectId;
            GameObject* created = CreateSerializedObject(world, object);
            ship = dynamic_cast<Airship*>(created);
            // An object that is not a ship is discarded at once, since the failed cast would
            // otherwise lose the only useful pointer to it.
            if (created && !ship)
                DiscardSerializedObject(created, object);
            else if (ship && !RestoreSerializedObject(ship, object, archive))
            {
                GameWorld::DiscardObject(ship);
                ship = nullptr;
            }
        }
    }
    // The record's name wins over the one in the ship data, because RenameShip changes the file's
    // header but not the ship body behind it.
    if (ship)
        ship->SetName(record.name);
    else
        LogError(L"Error loading ship: '%s', '%s'", record.filePath, record.name);
    return ship;
}

int32_t DockManager::PlaceShipAtDockSpawnPoint(Airship* ship)
{
    GameWorld* world = GetWorld();
    GameObject* spawn = world ? world->FindAnyObjectByName(DockSpawnPointName) : nullptr;
    if (!spawn || !ship)
    {
        LogError(L"Cannot find a dock spawn point");
        return -1;
    }
    const AABB box = ship->GetWorldAABB();
    const float halfWidth = 0.5f * (box.max.x - box.min.x);
    // Half the width is taken off so that the ship lies to the left of the spawn point: with the
    // point at x = 100 and a ship 20 wide, the target is x = 90.
    const Vector3 target = spawn->GetPosition() + Vector3(-halfWidth, 0.0f, 0.0f);
    const Vector3 correction = ship->GetAABB().GetCentre() - box.GetCentre();
    ship->SetPosition(target + correction);
    // Speed restored from the file would otherwise carry the ship away from the dock.
    ship->SetVelocity(Vector3());
    ship->HoldWhereItIs();
    ship->GetDockWait().SetUnanchorPromptDelay(0.0f);
    ship->GetDockWait().SetWaiting(true);
    return 0;
}

int32_t DockManager::DestroyShip(int32_t slot)
{
    const DockShipRecord* record = FindRecordBySlot(slot);
    if (!record)
    {
        LogError(L"Can't destroy unregistered ships.");
        return -1;
    }
    // Copied now because DeleteShipFile may erase the record this pointer leads to.
    const bool wasActive = record->isActive;
    // The live ship has to be found while the record exists, since FindShipBySlot gets the dock id
    // from it.
    if (Airship* ship = FindShipBySlot(slot))
        if (GameWorld* world = GetWorld())
            world->DestroyObject(ship);
    if (DeleteShipFile(slot) != 0)
        LogError(L"Error deleting saved ship.");
    if (wasActive)
        SelectLiveActiveShip();
    return 0;
}

// Refuses with LastShip while fewer than two records exist. Otherwise the record goes first and
// then its file; 0 means a file really was removed.
int32_t DockManager::DeleteShipFile(int32_t slot)
{
    if (m_records.size() < 2)
        return DockStatus_LastShip;
    for (size_t i = 0; i < m_records.size(); ++i)
    {
        if (m_records[i].slot != slot)
            continue;
        // A copy is needed because the erase below destroys the record holding the path.
        const std::wstring path = m_records[i].filePath;
        m_records.erase(m_records.begin() + static_cast<std::ptrdiff_t>(i));
        // Makes up for the loop's increment. At index 0 the unsigned value wraps round and the
        // increment brings it back to 0.
        --i;
        if (Platform::FileExists(path) && Platform::RemoveFile(path))
            return 0;
    }
    return -1;
}

// The name lives in the record, the live ship and the file header, and all three are updated here.
// The record and the live ship keep the new name even if the file cannot be read.
void DockManager::RenameShip(const std::wstring& newName, int32_t slot)
{
    DockShipRecord* record = nullptr;
    for (DockShipRecord& candidate : m_records)
        if (candidate.slot == slot)
        {
            record = &candidate;
            break;
        }
    if (!record)
    {
        LogError(L"Invalid slot id when renaming ship: %d", slot);
        return;
    }
    record->name = newName;
    if (Airship* ship = FindShipBySlot(slot))
        ship->SetName(newName);
    std::string bytes;
    if (!ReadCacheFile(record->filePath, bytes))
    {
        LogError(L"Couldn't load ship cache: '%s'", record->filePath);
        return;
    }
    MemoryInputArchive input(bytes.data(), static_cast<int32_t>(bytes.size()));
    ShipCacheHeader header;
    if (!ReadHeader(input, header))
    {
        LogError(L"Couldn't load ship cache: '%s'", record->filePath);
        return;
    }
    header.name = newName;
    // The new name may differ in length, so the header cannot be patched in place. If it ends at
    // byte 40 of a 1000-byte file, the remaining 960 bytes are copied unchanged behind the new
    // header.
    const int32_t position = input.Tell();
    const int32_t rest = static_cast<int32_t>(bytes.size()) - position;
    MemoryOutputArchive output(static_cast<int32_t>(bytes.size()) + 64);
    WriteHeader(output, header);
    if (rest > 0)
        output.Write(bytes.data() + position, rest);
    if (output.GetStatus() == ArchiveOk)
        WriteCacheFile(record->filePath, output.GetBuffer(), output.Size());
}

// Goes from slot to record to dock id and then searches the world's airships. Null is a normal
// answer: a stored ship need not be in the world.
Airship* DockManager::FindShipBySlot(int32_t slot) const
{
    const DockShipRecord* record = FindRecordBySlot(slot);
    GameWorld* world = GetWorld();
    if (!record || !world)
        return nullptr;
    for (BlockGridObject* grid : world->GetAirships())
        if (grid && !grid->IsDestroyed() && grid->GetDockId() == record->dockId)
            return dynamic_cast<Airship*>(grid);
    return nullptr;
}

// Clears every flag before setting one, so at most one record is active afterwards. Null or an
// unregistered ship is reported and leaves none active.
void DockManager::SetActiveShip(Airship* ship)
{
    ASSERT(ship != nullptr, L"Trying to set a NULL active ship.");
    for (DockShipRecord& record : m_records)
        record.isActive = false;
    m_activeShipId = -1;
    if (!ship)
        return;
    for (DockShipRecord& record : m_records)
    {
        if (record.dockId == ship->GetDockId())
        {
            record.isActive = true;
            // This is the world's object id, not the dock id. A reloaded ship is a new object, so
            // the id has to be set again for it.
            m_activeShipId = ship->GetId();
            return;
        }
    }
    LogError(L"Can't make an unregistered ship active.");
}

// Save does not write the object id of the active ship, so it is worked out again from the
// records' flags and the ships now in the world.
void DockManager::RestoreActiveShip()
{
    GameWorld* world = GetWorld();
    if (world)
    {
        for (BlockGridObject* grid : world->GetAirships())
        {
            Airship* ship = dynamic_cast<Airship*>(grid);
            if (!ship || ship->IsDestroyed())
                continue;
            for (const DockShipRecord& record : m_records)
            {
                if (record.dockId != ship->GetDockId())
                    continue;
                if (record.isActive)
                {
                    SetActiveShip(ship);
                    return;
                }
                // Only the first record with the ship's dock id counts; an inactive one sends the
                // search on to the next ship.
                break;
            }
        }
    }
    // With no match only the object id is cleared. The records keep their flags, unlike after
    // SetActiveShip(nullptr).
    m_activeShipId = -1;
}

// The first record, in list order, whose ship is alive in the world becomes active. If there is
// none, the null call clears the flags and the id.
void DockManager::SelectLiveActiveShip()
{
    for (const DockShipRecord& record : m_records)
    {
        if (Airship* ship = FindShipBySlot(record.slot))
        {
            SetActiveShip(ship);
            return;
        }
    }
    SetActiveShip(nullptr);
}

void DockManager::ListCacheFiles(Vector<std::wstring>& out) const
{
    if (m_shipCacheDir.empty())
        return;
    // Gives bare names without the folder, so that a saved game does not depend on where the cache
    // lies.
    for (int32_t slot = 0; slot < SlotCount; ++slot)
        if (Platform::FileExists(PathOfSlot(slot)))
            out.push_back(CacheFileName(slot));
}

// The files are the source here: name, dock id and active flag come from each header, and the slot
// from the file name. The records end up in slot order.
void DockManager::RebuildRecordsFromFiles()
{
    m_records.clear();
    if (m_shipCacheDir.empty())
        return;
    for (int32_t slot = 0; slot < SlotCount; ++slot)
    {
        const std::wstring path = PathOfSlot(slot);
        if (!Platform::FileExists(path))
            continue;
        std::string bytes;
        ShipCacheHeader header;
        // A file that cannot be read at all leaves the default header, and its slot still gets a
        // record.
        if (ReadCacheFile(path, bytes))
        {
            MemoryInputArchive archive(bytes.data(), static_cast<int32_t>(bytes.size()));
            if (!ReadHeader(archive, header))
            {
                // Kept, so that the slot stays taken; its ship cannot be loaded.
                LogError(L"Couldn't load ship cache: '%s'", path);
                header = ShipCacheHeader();
            }
        }
        DockShipRecord record;
        record.name = header.name;
        record.filePath = path;
        record.slot = slot;
        record.dockId = header.dockId;
        record.isActive = header.isActive;
        m_records.push_back(record);
    }
}

// After the leading tag, the fields have to keep the order ReadSavedState expects. That method
// does not read the tag, so it must be consumed before Load is called.
void DockManager::Save(OutputArchive& archive) const
{
    archive.WriteInt32(static_cast<int32_t>(SerialProperty::DockManager));
    archive.WriteUInt32(static_cast<uint32_t>(m_nextSlotHint));
    archive.WriteUInt32(static_cast<uint32_t>(m_nextDockId));
    archive.WriteInt8(m_exchangeInProgress ? 1 : 0);
    archive.WriteInt32(m_parkedShip.areaCoords.x);
    archive.WriteInt32(m_parkedShip.areaCoords.y);
    archive.WriteVector3(m_parkedShip.position);
    archive.WriteInt32(m_parkedShip.dockId);
    Vector<std::wstring> names;
    ListCacheFiles(names);
    archive.WriteUInt32(static_cast<uint32_t>(names.size()));
    for (const std::wstring& name : names)
    {
        archive.WriteWString(name);
        std::string bytes;
        // The number of files is already written, so an unreadable one is stored with length 0
        // instead of being left out.
        if (!ReadCacheFile(m_shipCacheDir + name, bytes))
            bytes.clear();
        archive.WriteInt32(static_cast<int32_t>(bytes.size()));
        if (!bytes.empty())
            archive.Write(bytes.data(), static_cast<int32_t>(bytes.size()));
    }
}

// A fresh manager has no cache folder and so lists no files; the chunk has the usual layout with a
// file count of 0.
void DockManager::SaveEmpty(OutputArchive& archive)
{
    DockManager empty;
    empty.Save(archive);
}

// Fills only the given state and leaves the manager untouched, so a refused chunk costs nothing of
// the current game.
bool DockManager::ReadSavedState(InputArchive& archive, SavedState& out)
{
    out.nextSlotHint = static_cast<int32_t>(archive.ReadUInt32());
    out.nextDockId = static_cast<int32_t>(archive.ReadUInt32());
    out.exchangeInProgress = archive.ReadInt8() != 0;
    out.parkedShip.areaCoords.x = archive.ReadInt32();
    out.parkedShip.areaCoords.y = archive.ReadInt32();
    archive.ReadVector3(out.parkedShip.position);
    out.parkedShip.dockId = archive.ReadInt32();
    const uint32_t count = archive.ReadUInt32();
    if (archive.GetStatus() != ArchiveOk)
    {
        LogError(L"Dock manager: the saved chunk ends early.");
        return false;
    }
    // The count is bounded before it is used to read files, so a damaged value cannot ask for more
    // than one file per slot.
    if (count > static_cast<uint32_t>(SlotCount))
    {
        LogError(L"Dock manager: %u saved ship files, more than the %d slots.", count, SlotCount);
        return false;
    }
    if (!ReadSavedFiles(archive, count, out.files, L"Dock manager"))
        return false;
    // Each file must carry the name of a slot, and no slot may appear twice, or one ship would
    // overwrite another when the files are written.
    bool used[SlotCount] = {};
    for (const SavedFile& file : out.files)
    {
        const int32_t slot = SlotOfCacheFileName(file.name);
        // The negative test has to come first, as it guards the array index.
        if (slot < 0 || used[slot])
        {
            LogError(L"Dock manager: refused the saved file name '%s'.", file.name);
            return false;
        }
        used[slot] = true;
    }
    return true;
}

void DockManager::ApplySavedState(const SavedState& state)
{
    // Clearing comes before writing, because it deletes files under the very names written below.
    ClearShipCache();
    m_nextSlotHint = state.nextSlotHint;
    m_nextDockId = state.nextDockId;
    m_exchangeInProgress = state.exchangeInProgress;
    m_parkedShip = state.parkedShip;
    if (!m_shipCacheDir.empty())
        for (const SavedFile& file : state.files)
            WriteCacheFile(m_shipCacheDir + file.name, reinterpret_cast<const unsigned char*>(file.bytes.data()),
                           static_cast<int32_t>(file.bytes.size()));
    // Has to come last, as it reads the files just written. A file that failed to write gets no
    // record. The active object id is not set here; RestoreActiveShip does that from the flags.
    RebuildRecordsFromFiles();
}

bool DockManager::Load(InputArchive& archive)
{
    SavedState state;
    // All checking is finished before anything is applied, so false means the records and cache
    // files are as they were.
    if (!ReadSavedState(archive, state))
        return false;
    ApplySavedState(state);
    return true;
}

bool DockManager::IsActiveDockId(int32_t dockId) const
{
    // A ship that was never registered has dock id -1 and must not match any record.
    if (dockId < 0)
        return false;
    for (const DockShipRecord& record : m_records)
        if (record.dockId == dockId)
            return record.isActive;
    return false;
}

Airship* DockManager::GetActiveShip() const
{
    GameWorld* world = GetWorld();
    if (!world || m_activeShipId < 0)
        return nullptr;
    // Looked up by id on each call, so no pointer to the ship is held between calls.
    return world->GetObjectAs<Airship>(m_activeShipId, true);
}

// Prefers the ship's control panel and falls back to the ship's own position. With several panels
// the last one in slot order wins; without an active ship the output is not written.
bool DockManager::GetReturnPosition(Vector3& out) const
{
    Airship* ship = GetActiveShip();
    if (!ship)
        return false;
    out = ship->GetPosition();
    for (PlaceableObject* placeable : ship->GetPlaceableSlots().GetSlots())
    {
        const ShipComponent* component = dynamic_cast<const ShipComponent*>(placeable);
        if (component && component->GetComponentType() == ShipComponent_ControlPanel)
            out = component->GetPosition();
    }
    return true;
}

void DockManager::OnShipDestroyed(Airship* ship)
{
    // Comparing the object as well as the id keeps out a ship that merely has the same id, such as
    // one from another world.
    if (!ship || m_activeShipId < 0 || ship->GetId() != m_activeShipId || GetActiveShip() != ship)
        return;
    // Passing false creates no new record. An empty hull loses its record and file, while a ship
    // with blocks left is written to its file again.
    RegisterShip(ship, false);
}
