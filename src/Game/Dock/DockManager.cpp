#include "Game/Dock/DockManager.h"

#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Core/Assert.h"
#include "Game/GameObject/SerialProperty.h"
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
