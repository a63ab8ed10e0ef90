#include "Game/Dock/DockManager.h"

#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Core/Assert.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/SerialProperty.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"
#include "Game/World/SaveFileNames.h"

#include <string>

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
    archive.WriteUInt32(0);
}

bool DockManager::ReadSavedState(InputArchive& archive, SavedState& out)
{
    out.nextSlotHint = static_cast<int32_t>(archive.ReadUInt32());
    out.nextDockId = static_cast<int32_t>(archive.ReadUInt32());
    out.exchangeInProgress = archive.ReadInt8() == 1;
    out.parkedShip.areaCoords.x = archive.ReadInt32();
    out.parkedShip.areaCoords.y = archive.ReadInt32();
    archive.ReadVector3(out.parkedShip.position);
    out.parkedShip.dockId = archive.ReadInt32();
    uint32_t files = archive.ReadUInt32();
    if (archive.GetStatus() != ArchiveOk)
    {
        LogError(L"Dock manager: the saved chunk ends early.");
        return false;
    }
    return SkipSavedFiles(archive, files, L"Dock manager");
}

void DockManager::ApplySavedState(const SavedState& state)
{
    m_nextSlotHint = state.nextSlotHint;
    m_nextDockId = state.nextDockId;
    m_exchangeInProgress = state.exchangeInProgress;
    m_parkedShip = state.parkedShip;
}

bool DockManager::Load(InputArchive& archive)
{
    SavedState state;
    if (!ReadSavedState(archive, state))
        return false;
    ApplySavedState(state);
    return true;
}

GameWorld* DockManager::GetWorld() const
{
    return m_world ? m_world : ActiveWorld::Get();
}

bool DockManager::RegisterShip(Airship* ship, bool hasShip)
{
    if (!ship)
    {
        ASSERT(false, L"Trying to register a NULL ship.");
        return false;
    }
    DockedShipRecord record;
    if (ship->GetDockId() >= 0 && FindRecordByDockId(ship->GetDockId(), record))
        return true;
    bool taken[SlotCount] = {};
    for (const DockedShipRecord& known : m_ships)
        if (known.slot >= 0 && known.slot < SlotCount)
            taken[known.slot] = true;
    int32_t slot = -1;
    for (int32_t i = 0; i < SlotCount && slot < 0; ++i)
    {
        int32_t candidate = (m_nextSlotHint + i) % SlotCount;
        if (candidate < 0)
            candidate += SlotCount;
        if (!taken[candidate])
            slot = candidate;
    }
    if (slot < 0)
    {
        LogError(L"Every dock slot is taken: the ship cannot be registered.");
        return false;
    }
    if (ship->GetDockId() < 0)
        ship->SetDockId(m_nextDockId++);
    record.dockId = ship->GetDockId();
    record.slot = slot;
    record.hasShip = hasShip;
    m_ships.push_back(record);
    m_nextSlotHint = (slot + 1) % SlotCount;
    return true;
}

bool DockManager::FindRecordByDockId(int32_t dockId, DockedShipRecord& out) const
{
    for (const DockedShipRecord& record : m_ships)
        if (record.dockId == dockId)
        {
            out = record;
            return true;
        }
    return false;
}

Airship* DockManager::LoadShipByDockId(int32_t dockId)
{
    GameWorld* world = GetWorld();
    if (!world || dockId < 0)
        return nullptr;
    for (BlockGridObject* ship : world->GetAirships())
        if (ship && !ship->IsDestroyed() && ship->GetDockId() == dockId)
            return static_cast<Airship*>(ship);
    return nullptr;
}

Airship* DockManager::LoadShipBySlot(int32_t slot)
{
    for (const DockedShipRecord& record : m_ships)
        if (record.slot == slot && record.hasShip)
            return LoadShipByDockId(record.dockId);
    return nullptr;
}

void DockManager::PlaceShipAtDockSpawnPoint()
{
    GameWorld* world = GetWorld();
    Airship* ship = GetActiveShip();
    WorldArea* area = world ? world->GetCurrentArea() : nullptr;
    if (!ship || !area || !area->HasDockArea())
        return;
    const IntVector2& min = area->GetDockMin();
    const IntVector2& max = area->GetDockMax();
    Vector3 low = area->GetCellCentre(min);
    Vector3 high = area->GetCellCentre(max);
    ship->SetPosition(Vector3((low.x + high.x) * 0.5f, (low.y + high.y) * 0.5f, ship->GetPosition().z));
    ship->SetVelocity(Vector3());
}

void DockManager::SetActiveShip(Airship* ship)
{
    if (!ship)
    {
        ASSERT(false, L"Trying to set a NULL active ship.");
        return;
    }
    DockedShipRecord record;
    if (ship->GetDockId() < 0 || !FindRecordByDockId(ship->GetDockId(), record))
    {
        ASSERT(false, L"Can't make an unregistered ship active.");
        return;
    }
    m_activeShipId = ship->GetId();
    m_activeDockId = ship->GetDockId();
}

void DockManager::ClearActiveShip()
{
    m_activeShipId = -1;
    m_activeDockId = -1;
}

void DockManager::RestoreActiveShip()
{
    Airship* ship = m_activeDockId >= 0 ? LoadShipByDockId(m_activeDockId) : GetActiveShip();
    m_activeShipId = ship ? ship->GetId() : -1;
}

bool DockManager::IsActiveDockId(int32_t dockId) const
{
    DockedShipRecord record;
    return dockId >= 0 && dockId == m_activeDockId && FindRecordByDockId(dockId, record);
}

Airship* DockManager::GetActiveShip() const
{
    GameWorld* world = GetWorld();
    if (!world || m_activeShipId < 0)
        return nullptr;
    return world->GetObjectAs<Airship>(m_activeShipId, true);
}
