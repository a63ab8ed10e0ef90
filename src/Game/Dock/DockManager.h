#pragma once
// Keeps the player's docked ships. So far it holds the counters and the record of the ship
// the player left behind, and writes them as its chunk of every full save, so that saves
// made now stay readable once the ship cache is kept.
//
//   DockManager::Create();
//   DockManager::GetInstance()->Save(archive);   // a full save: after the quests' chunk

#include "Core/Math/IntVector2.h"
#include "Core/Math/Vector3.h"
#include "Core/Singleton/Singleton.h"
#include "Core/STL/STLTypes.h"

#include <cstdint>

class Airship;
class GameWorld;
class InputArchive;
class OutputArchive;

// A ship the docks know: its dock id and the slot (0 to 9) it is kept in.
struct DockedShipRecord
{
    int32_t dockId = -1;
    int32_t slot = -1;
    // Whether the slot holds a ship.
    bool hasShip = false;
};

// Where the active ship was left.
struct ParkedShipInfo
{
    IntVector2 areaCoords = IntVector2(-1, -1);
    Vector3 position;
    int32_t dockId = -1;
};

class DockManager : public Singleton<DockManager>
{
public:
    DockManager() {}
    ~DockManager() override {}

    // The chunk of a full save: tag, counters, the parked ship and the cached ship files
    // (none are kept yet).
    void Save(OutputArchive& archive) const;

    struct SavedState
    {
        int32_t nextSlotHint = 0;
        int32_t nextDockId = 0;
        bool exchangeInProgress = false;
        ParkedShipInfo parkedShip;
    };
    // Reads the chunk after its tag; false, logged, when it is cut or a ship file's name
    // or size is not sound. Ship files in it are checked and passed over.
    static bool ReadSavedState(InputArchive& archive, SavedState& out);
    void ApplySavedState(const SavedState& state);
    // ReadSavedState, then ApplySavedState when the chunk was whole.
    bool Load(InputArchive& archive);

    // The slots a player's ships are kept in.
    static constexpr int32_t SlotCount = 10;

    // Gives the ship a dock id (unless it has one) and a free slot, and records it; a ship
    // already known keeps its record. False (reported) for a null ship or when every slot
    // is taken.
    bool RegisterShip(Airship* ship, bool hasShip);
    // The record of the dock id; false when there is none.
    bool FindRecordByDockId(int32_t dockId, DockedShipRecord& out) const;
    // The ship of the dock id in the game world, or null. (Ships are not stored apart
    // from the areas yet: a ship left in an area comes back with that area.)
    Airship* LoadShipByDockId(int32_t dockId);
    // The ship of the slot, or null when the slot holds none.
    Airship* LoadShipBySlot(int32_t slot);
    // Puts the active ship over the middle of the current area's dock, when both exist.
    void PlaceShipAtDockSpawnPoint();
    // Makes the registered ship the player's active ship ("Trying to set a NULL active
    // ship.", "Can't make an unregistered ship active.").
    void SetActiveShip(Airship* ship);
    // No active ship any more.
    void ClearActiveShip();
    // Finds the active ship again by its dock id after a load (no active ship when it is
    // not in the world).
    void RestoreActiveShip();
    // Whether a record has the dock id and it is the active ship's.
    bool IsActiveDockId(int32_t dockId) const;
    // The live active ship of the game world, or null.
    Airship* GetActiveShip() const;
    const Vector<DockedShipRecord>& GetShipRecords() const { return m_ships; }
    // For tests and tools: the world the docks look into instead of the game's.
    void SetWorld(GameWorld* world) { m_world = world; }

    int32_t GetNextSlotHint() const { return m_nextSlotHint; }
    int32_t GetNextDockId() const { return m_nextDockId; }
    bool IsExchangeInProgress() const { return m_exchangeInProgress; }
    int32_t GetActiveShipId() const { return m_activeShipId; }
    void SetActiveShipId(int32_t id) { m_activeShipId = id; }
    const ParkedShipInfo& GetParkedShip() const { return m_parkedShip; }
    void SetParkedShip(const ParkedShipInfo& info) { m_parkedShip = info; }
    void ResetDockInfo() { m_parkedShip = ParkedShipInfo(); }

private:
    DockManager(const DockManager&) = delete;
    DockManager& operator=(const DockManager&) = delete;

    int32_t m_nextSlotHint = 0;
    int32_t m_nextDockId = 0;
    bool m_exchangeInProgress = false;
    int32_t m_activeShipId = -1;
    ParkedShipInfo m_parkedShip;
    int32_t m_activeDockId = -1;
    Vector<DockedShipRecord> m_ships;
    GameWorld* m_world = nullptr;

    GameWorld* GetWorld() const;
};
