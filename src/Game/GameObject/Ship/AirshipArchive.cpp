#include "Game/GameObject/Ship/AirshipArchive.h"

#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Island/Render/SingleStampBlockGridRenderObject.h"
#include "Game/GameObject/Ship/Airship.h"

void AirshipArchive::RegisterProperties()
{
    m_ship.AddProperty(SerialProperty::ShipWaitingAtDock);
    m_ship.AddProperty(SerialProperty::ShipAnchored);
    m_ship.AddProperty(SerialProperty::SingleIslandStampRenderObject);
    m_ship.AddProperty(SerialProperty::Faction);
    m_ship.AddProperty(SerialProperty::ShipDockId);
}

bool AirshipArchive::SerializeProperty(OutputArchive& archive, SerialProperty property)
{
    switch (property)
    {
    case SerialProperty::ShipWaitingAtDock:
        archive.WriteBool(m_ship.m_dockWait.IsWaiting());
        return true;
    case SerialProperty::ShipAnchored:
        archive.WriteInt32(m_ship.m_isAnchored ? 1 : 0);
        return true;
    case SerialProperty::SingleIslandStampRenderObject:
        archive.WriteInt8(m_ship.m_drawing.GetStampRenderObject() ? 1 : 0);
        if (SingleStampBlockGridRenderObject* stamp = m_ship.m_drawing.GetStampRenderObject())
            stamp->Serialize(archive);
        return true;
    case SerialProperty::Faction:
        m_ship.m_faction.Serialize(archive);
        return true;
    case SerialProperty::ShipDockId:
        archive.WriteInt32(m_ship.m_dockId);
        return true;
    default:
        return false;
    }
}

bool AirshipArchive::UnserializeProperty(InputArchive& archive, SerialProperty property)
{
    switch (property)
    {
    case SerialProperty::ShipWaitingAtDock:
    {
        const bool waiting = archive.ReadBool();
        if (archive.GetStatus() == ArchiveOk)
            m_ship.m_dockWait.SetWaiting(waiting);
        return true;
    }
    case SerialProperty::ShipAnchored:
    {
        const int32_t anchored = archive.ReadInt32();
        if (archive.GetStatus() == ArchiveOk)
            m_ship.SetAnchored(anchored == 1);
        return true;
    }
    case SerialProperty::SingleIslandStampRenderObject:
        ReadStampRecord(archive);
        return true;
    case SerialProperty::Faction:
        // A refused record leaves the faction as it was; what follows it cannot be found.
        // Read whole but refused (a side the game does not have), the ship's record is
        // refused as damaged; cut, it is cut short.
        if (!m_ship.m_faction.Unserialize(archive))
            m_ship.GetGridArchive().FailLoad(archive);
        return true;
    case SerialProperty::ShipDockId:
    {
        const int32_t dockId = archive.ReadInt32();
        if (archive.GetStatus() == ArchiveOk)
            m_ship.m_dockId = dockId;
        return true;
    }
    default:
        return false;
    }
}

void AirshipArchive::ReadStampRecord(InputArchive& archive)
{
    const int8_t hasStamp = archive.ReadInt8();
    if (archive.GetStatus() != ArchiveOk || hasStamp == 0)
        return;
    SingleStampBlockGridRenderObject* stamp = ENGINE_NEW SingleStampBlockGridRenderObject(&m_ship);
    if (!stamp)
        return;
    std::wstring refusedPath;
    if (!stamp->Unserialize(archive, &refusedPath))
    {
        // A cut or refused record: the ship keeps how it was drawn and the rest is not
        // read. A stamp it may not name refuses the ship's record whole, in words that
        // say which; nothing of the stamp's file was read.
        stamp->RemoveReference();
        if (!refusedPath.empty())
            m_ship.RefuseRecord(L"a ship in it names the island stamp '" + refusedPath +
                                L"', which lies outside the data folder's island stamps.");
        m_ship.GetGridArchive().FailLoad(archive);
        return;
    }
    m_ship.m_drawing.ReplaceStamp(stamp);
    // The cells come from the archive: the stamp is only drawn.
    stamp->LoadStamp(m_ship.GetWorld(), m_ship.GetPosition(), false);
    m_ship.RecountBlocks();
}

