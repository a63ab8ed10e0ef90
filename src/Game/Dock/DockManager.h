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

#include <cstdint>

class InputArchive;
class OutputArchive;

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
};
