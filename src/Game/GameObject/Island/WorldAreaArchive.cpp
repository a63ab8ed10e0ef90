#include "Game/GameObject/Island/WorldAreaArchive.h"

#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Core/Assert.h"
#include "Game/GameObject/Island/IslandStamp.h"
#include "Game/GameObject/Island/Processors/BlockProcessor.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/UnSerializeGameObject.h"
#include "Game/World/GameWorld.h"
#include "Game/World/SaveManager.h"
#include "Game/World/SavedFilePath.h"

namespace
{
// What the player is told of a file name the saved area may not name: of a file the data
// set lacks (a save of another data set), or of one outside the folders of its kind.
std::wstring RefusedFileWords(const wchar_t* field, const wchar_t* folders, const std::wstring& path, bool missing)
{
    const std::wstring named = std::wstring(L"its world area names the ") + field + L" '" + path + L"', which ";
    if (missing)
        return named + L"the game's data does not hold.";
    return named + L"lies outside the data folder's " + folders + L".";
}

// Reads one island stamp's record after its opening tag. Null when the stamp cannot be
// taken: nothing of it is kept, and words says why in the player's words when the record
// was read in step and refused for a file it names (a cut record shows in the archive's
// status; any other refusal is a damaged record).
IslandStamp* ReadIslandStamp(InputArchive& archive, GameWorld* world, std::wstring& words)
{
    SerializedObjectHeader header;
    ReadSerializedObjectHeader(archive, header);
    if (header.damaged || archive.GetStatus() != ArchiveOk || !HasArchivedId(header) || !world)
        return nullptr;
    std::wstring reason;
    bool missing = false;
    if (!SavedFilePath::Accepts(header.objectFile, SavedFileKind::ObjectFile, reason, &missing))
    {
        LogError(L"Refused the island stamp '%s' of a saved world area: %s.", header.objectFile, reason);
        words = RefusedFileWords(L"island stamp", L"object files", header.objectFile, missing);
        return nullptr;
    }
    GameObject* object = CreateSerializedObject(world, header);
    if (!object)
    {
        words = L"its world area names the island stamp '" + header.objectFile +
                L"', which is not one of the game's object files.";
        return nullptr;
    }
    IslandStamp* stamp = dynamic_cast<IslandStamp*>(object);
    if (!stamp)
    {
        DiscardSerializedObject(object, header);
        words = L"its world area names the island stamp '" + header.objectFile + L"', which is not an island stamp.";
        return nullptr;
    }
    if (!RestoreSerializedObject(stamp, header, archive))
    {
        words = stamp->GetRecordRefusal();
        GameWorld::DiscardObject(stamp);
        return nullptr;
    }
    return stamp;
}
} // namespace

void WorldAreaArchive::RegisterProperties()
{
    m_area.AddProperty(SerialProperty::AreaDescriptor);
    m_area.AddProperty(SerialProperty::StartupScript);
    m_area.AddProperty(SerialProperty::IslandStamps);
    m_area.AddProperty(SerialProperty::DockInfo);
    m_area.AddProperty(SerialProperty::BlockProcessor);
    m_area.BlockGridObject::RegisterProperties();
}

void WorldAreaArchive::SerializeProperty(SaveKind saveKind, OutputArchive& archive, SerialProperty property)
{
    switch (property)
    {
    case SerialProperty::AreaDescriptor:
        archive.WriteWString(m_area.m_descriptor.GetFilePath());
        archive.WriteWString(m_area.m_descriptor.GetSky());
        return;
    case SerialProperty::StartupScript:
        m_area.m_startupScript.Serialize(archive);
        return;
    case SerialProperty::IslandStamps:
        archive.WriteInt32(static_cast<int32_t>(m_area.m_islandStamps.size()));
        for (size_t i = 0; i < m_area.m_islandStamps.size(); ++i)
        {
            IslandStamp* stamp = m_area.m_islandStamps[i];
            stamp->SetSerializeId(FormatWide(L"%s_IslandStamp_%d", m_area.GetSerializeId(), static_cast<int>(i)));
            stamp->Serialize(archive, saveKind);
        }
        return;
    case SerialProperty::DockInfo:
        archive.WriteInt8(m_area.m_hasDockArea ? 1 : 0);
        if (m_area.m_hasDockArea)
        {
            archive.WriteIntVector2(m_area.m_dockMin);
            archive.WriteIntVector2(m_area.m_dockMax);
        }
        return;
    case SerialProperty::BlockProcessor:
    {
        // A running processor is kept only in a player's save, never in the area or ship
        // caches.
        BlockProcessor* processor = m_area.GetCrumbling().GetBlockProcessor();
        SaveManager* saves = SaveManager::Find();
        if (processor && saves && saves->IsSaving())
        {
            archive.WriteInt32(processor->GetType());
            processor->Serialize(archive);
        }
        else
            archive.WriteInt32(0);
        return;
    }
    default:
        m_area.BlockGridObject::SerializeProperty(saveKind, archive, property);
        return;
    }
}

void WorldAreaArchive::UnserializeProperty(InputArchive& archive, SerialProperty property)
{
    bool ok = true;
    switch (property)
    {
    case SerialProperty::AreaDescriptor:
    {
        std::wstring path;
        archive.ReadWString(path);
        std::wstring sky;
        const bool hasSky = archive.GetVersion() >= 2;
        if (hasSky)
            archive.ReadWString(sky);
        if (archive.GetStatus() != ArchiveOk)
        {
            LogError(L"World area descriptor record is truncated");
            ok = false;
            break;
        }
        // Both names are looked at before either file is read: a descriptor runs as it is
        // read, the sky when the area is built.
        std::wstring reason;
        bool missing = false;
        if (!SavedFilePath::Accepts(path, SavedFileKind::AreaDescriptor, reason, &missing))
        {
            LogError(L"Refused the area descriptor '%s' of a saved world area: %s.", path, reason);
            m_area.RefuseRecord(RefusedFileWords(L"area descriptor", L"area descriptors", path, missing));
            ok = false;
            break;
        }
        if (!sky.empty() && !SavedFilePath::Accepts(sky, SavedFileKind::ObjectFile, reason, &missing))
        {
            LogError(L"Refused the sky '%s' of a saved world area: %s.", sky, reason);
            m_area.RefuseRecord(RefusedFileWords(L"sky", L"object files", sky, missing));
            ok = false;
            break;
        }
        AreaDescriptor descriptor(path);
        if (hasSky)
            descriptor.SetSky(sky);
        m_area.InitFromDescriptor(descriptor);
        break;
    }
    case SerialProperty::StartupScript:
        ok = m_area.m_startupScript.ReadSaved(archive);
        if (!ok)
        {
            LogError(L"World area startup script record is refused");
            m_area.RefuseRecord(L"the startup script of its world area is not one of the game's scripts.");
        }
        break;
    case SerialProperty::IslandStamps:
        ok = ReadIslandStampsProperty(archive);
        break;
    case SerialProperty::DockInfo:
    {
        const int8_t hasDock = archive.ReadInt8();
        IntVector2 min = m_area.m_dockMin, max = m_area.m_dockMax;
        if (hasDock)
        {
            archive.ReadIntVector2(min);
            archive.ReadIntVector2(max);
        }
        if (archive.GetStatus() != ArchiveOk)
        {
            LogError(L"World area dock record is truncated");
            ok = false;
            break;
        }
        m_area.m_hasDockArea = hasDock != 0;
        m_area.m_dockMin = min;
        m_area.m_dockMax = max;
        break;
    }
    case SerialProperty::BlockProcessor:
        ok = ReadBlockProcessorProperty(archive);
        break;
    default:
        m_area.BlockGridObject::UnserializeProperty(archive, property);
        return;
    }
    if (!ok)
        m_area.GetGridArchive().FailLoad(archive);
}

bool WorldAreaArchive::ReadIslandStampsProperty(InputArchive& archive)
{
    const int32_t count = archive.ReadInt32();
    if (archive.GetStatus() != ArchiveOk)
    {
        LogError(L"World area island stamps are truncated");
        return false;
    }
    // Each record takes at least its two tags and header.
    if (count < 0 || static_cast<int64_t>(count) * 8 > static_cast<int64_t>(archive.Size()) - archive.Tell())
    {
        LogError(L"Invalid island stamp count: %d", count);
        return false;
    }
    m_area.DeleteIslandStamps();
    // The render objects draw the stamps: they are made again once the area is loaded.
    m_area.m_rendering.ReleaseAreaRenderObject();
    m_area.m_rendering.ReleaseGasRenderObject();
    GameWorld* world = m_area.GetWorld() ? m_area.GetWorld() : ActiveWorld::GetMain();
    // The first stamp that cannot be taken ends the reading: nothing after it can be found
    // in step, and the area is not taken with a part of its stamps missing. Read in step,
    // the area's record is refused whole (in the stamp's words when it gave some, else as
    // damaged); cut, it is cut short.
    for (int32_t i = 0; i < count; ++i)
    {
        const int32_t tag = archive.ReadInt32();
        if (archive.GetStatus() != ArchiveOk)
        {
            LogError(L"World area island stamps are truncated");
            return false;
        }
        if (tag != static_cast<int32_t>(SerialProperty::GameObject))
        {
            LogError(L"World area island stamp %d is no object record (tag %d)", i, tag);
            return false;
        }
        std::wstring words;
        IslandStamp* stamp = ReadIslandStamp(archive, world, words);
        if (!stamp)
        {
            LogError(L"World area island stamp %d cannot be read", i);
            if (archive.GetStatus() == ArchiveOk && !words.empty())
                m_area.RefuseRecord(words);
            return false;
        }
        m_area.AddIslandStamp(stamp);
    }
    return true;
}

bool WorldAreaArchive::ReadBlockProcessorProperty(InputArchive& archive)
{
    const int32_t type = archive.ReadInt32();
    if (archive.GetStatus() != ArchiveOk)
    {
        LogError(L"World area block processor record is truncated");
        return false;
    }
    if (type == 0)
        return true;
    BlockProcessor* processor = CreateBlockProcessor(type);
    if (!processor)
    {
        // The payload of an unknown kind cannot be stepped over: nothing after it can be
        // read in step.
        LogError(L"World area holds a block processor of unknown type %d; the rest of the area is not read", type);
        return false;
    }
    m_area.GetCrumbling().SetBlockProcessor(processor);
    processor->Unserialize(archive);
    if (archive.GetStatus() != ArchiveOk)
    {
        LogError(L"World area block processor record is truncated");
        return false;
    }
    // What the processor spawns is an object file like any other a save names.
    const std::wstring* objectFile = processor->GetNamedObjectFile();
    std::wstring reason;
    bool missing = false;
    if (objectFile && !objectFile->empty() &&
        !SavedFilePath::Accepts(*objectFile, SavedFileKind::ObjectFile, reason, &missing))
    {
        LogError(L"Refused the object file '%s' of a saved block processor: %s.", *objectFile, reason);
        m_area.RefuseRecord(RefusedFileWords(L"block processor's object file", L"object files", *objectFile, missing));
        m_area.GetCrumbling().SetBlockProcessor(nullptr);
        return false;
    }
    return true;
}
