#pragma once
// Keeps the player's fleet. Every airship the player registers at a dock gets a dock id
// (never reused within a game) and one of ten slots, and its whole object is written into a
// ship-cache file of its own, "savedship_<slot>.dock" in the ShipCache folder of the
// application-data folder. Ships that are not in the current area exist only as those
// files; loading one recreates the airship from its file and puts it into the world. The
// manager also knows the player's active ship and where it was left when the player went
// on without it.
//
// The cache files are working files: emptied when the program starts and ends and at the
// start of every game. Full saves carry them in the docks' chunk, and loading such a save
// writes them out again.
//
//   DockManager::Create();
//   DockManager::GetInstance()->Init();            // the folder, emptied
//   docks->StoreShip(L"Swift");                    // the ship lying in the dock
//   docks->LoadShipBySlot(0);                      // back into the world at the dock
//
// A cache file: int32 43, wide name, int32 dock id, uint8 active flag (1), then the
// airship's object record written as a ship-cache save. Every file is written to a
// temporary file and renamed over the old one.

#include "Core/Math/IntVector2.h"
#include "Core/Math/Vector3.h"
#include "Core/Singleton/Singleton.h"
#include "Core/STL/STLTypes.h"
#include "Game/World/SaveFileNames.h"

#include <cstdint>
#include <string>

class Airship;
class GameWorld;
class InputArchive;
class OutputArchive;


// One cached ship.
struct DockShipRecord
{
    std::wstring name;
    // The cache folder + "savedship_<slot>.dock".
    std::wstring filePath;
    int32_t slot = -1;
    int32_t dockId = -1;
    // The player's active ship; at most one record has it after SetActiveShip.
    bool isActive = false;
};

// Where the active ship was left. (-1, -1) matches no area.
struct ParkedShipInfo
{
    IntVector2 areaCoords = IntVector2(-1, -1);
    Vector3 position;
    int32_t dockId = -1;
};

// The header in front of a cached ship's object record.
struct ShipCacheHeader
{
    int32_t version = 43;
    std::wstring name;
    int32_t dockId = -1;
    bool isActive = false;
};

// The results of the dock operations, which the dock page turns into its messages.
enum DockStatus : int32_t
{
    DockStatus_Unexpected = -1,
    DockStatus_Ok = 0,
    DockStatus_SavesFull = 1,
    DockStatus_PlayerInDock = 2,
    DockStatus_ShipInDock = 3,
    DockStatus_TooManyShips = 4,
    DockStatus_NoShip = 5,
    DockStatus_LastShip = 6,
};

class DockManager : public Singleton<DockManager>
{
public:
    DockManager() {}
    ~DockManager() override {}

    static constexpr int32_t SlotCount = 10;
    // FindFreeSlot's answer when every slot is used.
    static constexpr int32_t NoFreeSlot = 10;
    static constexpr int32_t CacheVersion = 43;
    // The largest cache file the docks read: a ship of the largest hull with all its
    // placeables stays far below it.
    static constexpr int32_t MaxCacheFileBytes = 64 * 1024 * 1024;

    // The cache folder (created when missing), then ClearShipCache.
    virtual void Init();
    // ClearShipCache; no ship is active any more.
    virtual void Shutdown();

    // Empties the records and deletes the cache files of slots 0 to 9. Counters, the
    // active ship id and the parked ship stay.
    void ClearShipCache();
    // A new game or a load: the cache is emptied, no ship is active, the counters and the
    // parked ship start afresh, so that nothing of the game before is written into the new
    // game's files.
    void StartNewGame();

    // Gives the ship a dock id if it has none; with createRecord a new ship gets a record
    // in the lowest free slot; writes the cache file of the ship's record and makes it the
    // active ship. -1 (no ship, or the file could not be written), 1 (no free slot for a
    // new record) or 0. A ship without a single block is never written: its record and
    // file go and no ship is active.
    int32_t RegisterShip(Airship* ship, bool createRecord);
    // Registers the airship lying in the dock under the name.
    int32_t StoreShip(const std::wstring& name);
    // Stores the airship in the dock, takes it out of the world and loads the slot's ship
    // in its place.
    int32_t ExchangeShip(int32_t slot);
    int32_t GetDockStatus(uint32_t maxShipsInDock, bool allowPlayerInDock);
    // Loads the slot's cached ship into the world at the dock spawn point and makes it active.
    int32_t LoadShipBySlot(int32_t slot);
    // Loads the cached ship of the dock id into the world (neither placed nor made active).
    Airship* LoadShipByDockId(int32_t dockId);
    // Recreates the airship of the record's file, with a new object id; not added to the world.
    Airship* LoadShipFromRecord(const DockShipRecord& record);
    // Puts the ship left of "LeftDockSpawnPoint" and lets it wait at the dock; -1 when the
    // world has no such point.
    int32_t PlaceShipAtDockSpawnPoint(Airship* ship);
    // Takes the slot's ship out of the world if it is there and deletes its record and file.
    int32_t DestroyShip(int32_t slot);
    // Deletes the slot's record and file; 6 when fewer than two records exist, -1 when no
    // file was deleted.
    int32_t DeleteShipFile(int32_t slot);
    // Renames the record, the live ship and the name in the file's header.
    void RenameShip(const std::wstring& newName, int32_t slot);
    Airship* FindShipBySlot(int32_t slot) const;
    bool FindRecordByDockId(int32_t dockId, DockShipRecord& out) const;
    const DockShipRecord* FindRecordBySlot(int32_t slot) const;
    int32_t FindFreeSlot() const;
    // Null is reported and leaves no ship active.
    void SetActiveShip(Airship* ship);
    void RestoreActiveShip();
    void SelectLiveActiveShip();
    void ResetDockInfo() { m_parkedShip = ParkedShipInfo(); }
    void ListCacheFiles(Vector<std::wstring>& out) const;
    void RebuildRecordsFromFiles();

    // The docks' chunk of a full save, tag first.
    void Save(OutputArchive& archive) const;
    // The empty docks' chunk (54, 0, 0, 0, -1, -1, 0, 0, 0, -1, 0).
    static void SaveEmpty(OutputArchive& archive);
    struct SavedState
    {
        int32_t nextSlotHint = 0;
        int32_t nextDockId = 0;
        bool exchangeInProgress = false;
        ParkedShipInfo parkedShip;
        Vector<SavedFile> files;
    };
    // Reads the chunk after its tag; false, logged, when it is cut, holds more than ten
    // files, or a file's name is not "savedship_0.dock" to "savedship_9.dock" or its size
    // is not sound.
    static bool ReadSavedState(InputArchive& archive, SavedState& out);
    // Empties the cache, takes the counters and the parked ship, writes the files and
    // rebuilds the records from them.
    void ApplySavedState(const SavedState& state);
    // ReadSavedState, then ApplySavedState when the chunk was whole.
    bool Load(InputArchive& archive);

    // Whether a record has the dock id and is the active one.
    bool IsActiveDockId(int32_t dockId) const;
    // The live active ship of the world, or null.
    Airship* GetActiveShip() const;
    // The position the player returns to: the active ship's last control panel, else its
    // position. False when there is no live active ship.
    bool GetReturnPosition(Vector3& out) const;
    // An airship is being destroyed: the active one is written once more (an empty hull is
    // dropped instead).
    void OnShipDestroyed(Airship* ship);

    const Vector<DockShipRecord>& GetShipRecords() const { return m_records; }
    const std::wstring& GetShipCacheDir() const { return m_shipCacheDir; }
    // For tests and tools: the world the docks look into instead of the game's.
    void SetWorld(GameWorld* world) { m_world = world; }
    // For tests: the cache folder (with a trailing separator).
    void SetShipCacheDir(const std::wstring& folder) { m_shipCacheDir = folder; }

    int32_t GetNextSlotHint() const { return m_nextSlotHint; }
    int32_t GetNextDockId() const { return m_nextDockId; }
    bool IsExchangeInProgress() const { return m_exchangeInProgress; }
    int32_t GetActiveShipId() const { return m_activeShipId; }
    void SetActiveShipId(int32_t id) { m_activeShipId = id; }
    const ParkedShipInfo& GetParkedShip() const { return m_parkedShip; }
    void SetParkedShip(const ParkedShipInfo& info) { m_parkedShip = info; }

    // "savedship_<slot>.dock".
    static std::wstring CacheFileName(int32_t slot);
    // The slot of a cache file name; -1 for any other name.
    static int32_t SlotOfCacheFileName(const std::wstring& name);
    // The header of a cache file's bytes; false when it is cut.
    static bool ReadHeader(InputArchive& archive, ShipCacheHeader& out);
    static void WriteHeader(OutputArchive& archive, const ShipCacheHeader& header);

private:
    DockManager(const DockManager&) = delete;
    DockManager& operator=(const DockManager&) = delete;

    GameWorld* GetWorld() const;
    std::wstring PathOfSlot(int32_t slot) const { return m_shipCacheDir + CacheFileName(slot); }
    // Removes the record of the dock id and its file, and leaves no ship active.
    void DropRecordOfDockId(int32_t dockId);
    // The airships lying in the current area's dock rectangle.
    void GetShipsInDock(Vector<Airship*>& out) const;
    int32_t ExchangeShipSteps(int32_t slot);

    std::wstring m_shipCacheDir;
    int32_t m_nextSlotHint = 0;
    int32_t m_nextDockId = 0;
    bool m_exchangeInProgress = false;
    Vector<DockShipRecord> m_records;
    int32_t m_activeShipId = -1;
    ParkedShipInfo m_parkedShip;
    GameWorld* m_world = nullptr;
};
