#include "Game/World/WorldArchive.h"

#include "Core/Archive/CompressedFileInputArchive.h"
#include "Core/Archive/CompressedFileOutputArchive.h"
#include "Core/Assert.h"
#include "Core/Containers/ContainerUtils.h"
#include "Core/IO/FileUtilities.h"
#include "Core/String/StringUtilities.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/SerializeObject.h"
#include "Game/GameObject/UnSerializeGameObject.h"
#include "Game/World/ArchiveHeader.h"
#include "Game/World/GameObjectFactory.h"
#include "Game/World/GameWorld.h"
#include "Game/World/PlayerMessages.h"
#include "Game/World/WorldMap.h"
#include "Game/World/WorldItems.h"
#include "Game/World/WorldSaveSection.h"

#include <algorithm>
#include <cerrno>

WorldArchive::WorldArchive(GameWorld& world) : m_world(world)
{
}

WorldArchive::~WorldArchive()
{
    DeleteAllAndClear(m_sections);
}

void WorldArchive::AddSection(WorldSaveSection* section)
{
    if (section)
        m_sections.push_back(section);
}

void WorldArchive::WriteSaveHeader(OutputArchive& archive) const
{
    ArchiveHeader header;
    header.version = CurrentArchiveVersion;
    header.nextId = m_world.GetNextId();
    const WorldMap* worldMap = m_world.GetWorldMap();
    AreaCoords current = worldMap ? worldMap->GetCurrentCoords() : AreaCoords();
    header.areaX = current.x;
    header.areaY = current.y;
    header.Write(archive);
}

void WorldArchive::WriteArchive(OutputArchive& archive, bool fullSave, const Vector<GameObject*>* leaveOut)
{
    WriteSaveHeader(archive);
    if (fullSave)
    {
        if (WorldMap* worldMap = m_world.GetWorldMap())
        {
            worldMap->Save(archive);
        }
        else
        {
            WorldMap empty;
            empty.Save(archive);
        }
        for (WorldSaveSection* section : m_sections)
            section->Save(archive);
    }

    for (const auto& entry : m_world.GetObjects())
    {
        GameObject* object = entry.second;
        // An object destroyed this frame is gone for the game already; saving it would
        // bring it back (a collected pickup twice) on reload.
        if (!object || object->IsDestroyed())
            continue;
        if (leaveOut && std::find(leaveOut->begin(), leaveOut->end(), object) != leaveOut->end())
            continue;
        SerializeObject* saveable = dynamic_cast<SerializeObject*>(object);
        if (!saveable || saveable->GetSerializeId().empty() || !saveable->ShouldSerialize(fullSave))
            continue;
        saveable->Serialize(archive, fullSave ? SaveKind_FullSave : SaveKind_AreaCache);
    }
}

namespace
{
// Below this many object ids left, a loaded world tells the player: so few could run out
// within a session of play (every pickup, projectile and effect takes one).
const int64_t FewIdsLeft = 1000000;
} // namespace

bool WorldArchive::HasArchivableIds() const
{
    const GameObjectId nextId = m_world.GetNextId();
    if (nextId < 0 || nextId > MaxArchivedGameObjectId + 1)
    {
        LogError(L"The world's next object id %d is out of the saved range (at most %d).", nextId,
                 MaxArchivedGameObjectId + 1);
        return false;
    }
    // The objects are kept in id order: the last one has the highest id.
    const auto& objects = m_world.GetObjects();
    if (!objects.empty() && (objects.begin()->first < 0 || objects.rbegin()->first > MaxArchivedGameObjectId))
    {
        LogError(L"The world holds an object id out of the saved range (at most %d).", MaxArchivedGameObjectId);
        return false;
    }
    return true;
}

bool WorldArchive::Save(const std::wstring& path, bool fullSave, const Vector<GameObject*>* leaveOut)
{
    // The loader takes exactly what is written here: a world it would refuse is not
    // written at all, and the old file stays.
    if (!HasArchivableIds())
    {
        LogError(L"Error saving file %s: its object ids are out of range.", path);
        PlayerMessages::ShowFriendlyError(L"Error saving file %s: its object ids are out of range.", path);
        return false;
    }
    CompressedFileOutputArchive archive(path.c_str());
    if (archive.GetStatus() == ArchiveOk)
        WriteArchive(archive, fullSave, leaveOut);

    // Another failure may still wait to be shown by the game manager: keep it.
    int32_t pending = LastFileError;
    LastFileError = 0;
    bool saved = archive.Close();
    int32_t error = LastFileError;
    LastFileError = pending;
    if (saved)
        return true;

    std::wstring reason;
    GetErrnoString(reason, error != 0 ? error : EIO);
    LogError(L"Error saving file %s: %s", path, reason);
    PlayerMessages::ShowFriendlyError(L"Error saving file %s: %s", path, reason);
    return false;
}

void WorldArchive::ReportLoadFailure(const std::wstring& path, const std::wstring& reason)
{
    LogError(L"Error loading file %s: %s", path, reason);
    PlayerMessages::ShowFriendlyError(L"Error loading file %s: %s", path, reason);
}

bool WorldArchive::OpenArchive(CompressedFileInputArchive& archive, const std::wstring& path)
{
    int32_t pending = LastFileError;
    LastFileError = 0;
    bool opened = archive.Open();
    int32_t error = LastFileError;
    LastFileError = pending;
    if (opened)
        return true;
    // A stream cut or damaged part-way still inflates its beginning; a save that is not
    // whole is never loaded in part.
    std::wstring reason;
    if (error != 0)
        GetErrnoString(reason, error);
    else
        reason = L"the file is damaged or is not a save file.";
    ReportLoadFailure(path, reason);
    return false;
}

bool WorldArchive::Load(const std::wstring& path)
{
    CompressedFileInputArchive archive(path.c_str());
    if (!OpenArchive(archive, path))
        return false;
    return LoadFromArchive(archive, path);
}

bool WorldArchive::Check(const std::wstring& path)
{
    CompressedFileInputArchive archive(path.c_str());
    if (!OpenArchive(archive, path))
        return false;
    return CheckArchive(archive, path);
}

bool WorldArchive::LoadFromArchive(InputArchive& archive, const std::wstring& path)
{
    return ReadArchive(archive, path, true);
}

bool WorldArchive::CheckArchive(InputArchive& archive, const std::wstring& path)
{
    // Objects made while checking take the file's ids, which the world's own objects may
    // hold as well: the world is told, so that nothing mistakes them for its own.
    const bool wasChecking = m_world.IsCheckingArchive();
    m_world.SetCheckingArchive(true);
    const bool sound = ReadArchive(archive, path, false);
    m_world.SetCheckingArchive(wasChecking);
    return sound;
}

bool WorldArchive::CheckObjects(InputArchive& archive, int32_t& count)
{
    count = 0;
    const bool wasChecking = m_world.IsCheckingArchive();
    const GameObjectId nextIdBefore = m_world.GetNextId();
    m_world.SetCheckingArchive(true);
    bool sound = true;
    while (sound && archive.GetStatus() == ArchiveOk && archive.Tell() < archive.Size())
    {
        const int32_t tag = archive.ReadInt32();
        if (archive.GetStatus() != ArchiveOk || tag != static_cast<int32_t>(SerialProperty::GameObject))
        {
            LogError(L"A file of the save holds no object record where one should be (tag %d).", tag);
            sound = false;
            break;
        }
        SerializedObjectHeader record;
        ReadSerializedObjectHeader(archive, record);
        if (archive.GetStatus() != ArchiveOk || record.damaged || record.objectFile.empty() || !HasArchivedId(record))
        {
            LogError(L"A file of the save holds a damaged object record.");
            sound = false;
            break;
        }
        GameObject* object = CreateSerializedObject(&m_world, record);
        SerializeObject* saveable = dynamic_cast<SerializeObject*>(object);
        if (!saveable)
        {
            if (object)
                DiscardSerializedObject(object, record);
            sound = false;
            break;
        }
        const bool whole = RestoreSerializedObject(saveable, record, archive) && archive.GetStatus() == ArchiveOk;
        GameWorld::DiscardObject(saveable);
        if (!whole)
        {
            LogError(L"A file of the save holds an object record that is cut or damaged: '%s'.", record.objectFile);
            sound = false;
            break;
        }
        ++count;
    }
    if (archive.GetStatus() != ArchiveOk)
        sound = false;
    m_world.SetCheckingArchive(wasChecking);
    m_world.SetNextId(nextIdBefore);
    return sound;
}

WorldSaveSection* WorldArchive::FindSection(int32_t tag) const
{
    for (WorldSaveSection* section : m_sections)
        if (static_cast<int32_t>(section->GetTag()) == tag)
            return section;
    return nullptr;
}

void WorldArchive::TakeItemsLeftOut(Vector<std::wstring>& names) const
{
    names.clear();
    if (WorldItems* items = m_world.GetItems())
        items->TakeItemsLeftOut(names);
}

bool WorldArchive::ReadArchive(InputArchive& archive, const std::wstring& path, bool apply)
{
    Vector<std::wstring> leftOut;
    TakeItemsLeftOut(leftOut);
    WorldMap* worldMap = m_world.GetWorldMap();
    // Objects made while reading may take ids of the world for parts of their own (a
    // placeable's damage effect): a refused or checked file leaves the ids as they were.
    const GameObjectId nextIdBefore = m_world.GetNextId();
    ArchiveHeader header;
    header.nextId = nextIdBefore;
    AreaCoords current = worldMap ? worldMap->GetCurrentCoords() : AreaCoords();
    header.areaX = current.x;
    header.areaY = current.y;
    if (!header.Read(archive))
    {
        ReportLoadFailure(path, L"the file is too short to be a save file.");
        return false;
    }
    archive.SetVersion(header.version);
    // The ids handed out after the load count up from the next id: a file that leaves
    // them no room is damaged.
    if (header.nextId < 0 || header.nextId > MaxArchivedGameObjectId + 1)
    {
        LogError(L"The save's next object id %d is out of range (at most %d).", header.nextId,
                 MaxArchivedGameObjectId + 1);
        ReportLoadFailure(path, L"its object ids are out of range.");
        return false;
    }
    if (apply && header.version != CurrentArchiveVersion && header.version != OldestKnownArchiveVersion)
    {
        ASSERT(false, L"The archive that we're loading is version %d.  The current version is %d.  Issues may appear during the load",
               header.version, CurrentArchiveVersion);
        PlayerMessages::ShowFriendlyError(L"A save file might be corrupted or out of date.  The game may become unstable or crash.");
    }

    // Everything is read first and taken over only when the whole file was sound.
    WorldMap loadedMap;
    loadedMap.SetMaxGasDepth(worldMap ? worldMap->GetMaxGasDepth() : 0);
    bool seen[SerialPropertyCount] = {};
    Vector<SerializeObject*> loaded;
    Map<GameObjectId, SerializeObject*> loadedIds;
    // The world area the file holds: a writer writes one at most.
    const WorldArea* loadedArea = nullptr;
    GameObjectId highestId = InvalidGameObjectId;
    bool objectsBegun = false;
    std::wstring failure;

    while (failure.empty() && archive.GetStatus() == ArchiveOk && archive.Tell() < archive.Size())
    {
        int32_t tag = archive.ReadInt32();
        if (archive.GetStatus() != ArchiveOk)
        {
            failure = L"the file ends inside a chunk.";
            break;
        }
        if (tag == static_cast<int32_t>(SerialProperty::GameObject))
        {
            objectsBegun = true;
            SerializedObjectHeader record;
            ReadSerializedObjectHeader(archive, record);
            if (archive.GetStatus() != ArchiveOk || record.damaged || record.id < 0 || record.objectFile.empty())
            {
                failure = L"an object record is damaged.";
                break;
            }
            if (record.id > MaxArchivedGameObjectId)
            {
                LogError(L"The saved object '%s' has the id %d, out of range (at most %d).", record.serializeId,
                         record.id, MaxArchivedGameObjectId);
                failure = L"its object ids are out of range.";
                break;
            }
            std::wstring refusal;
            if (!m_world.GetFactory().AcceptsSavedObjectFile(record.objectFile, refusal))
            {
                LogError(L"Refused the object file '%s' of a saved object: %s.", record.objectFile, refusal);
                failure = L"an object in it names a file that is not one of the game's data files.";
                break;
            }
            // While checking, the world's own objects stay where they are and may hold the
            // file's ids.
            if ((apply && m_world.GetObjects().count(record.id) != 0) || loadedIds.count(record.id) != 0)
            {
                LogError(L"Duplicate object id during UnSerializeGameObjectT");
                failure = L"two objects have the same id.";
                break;
            }
            GameObject* object = CreateSerializedObject(&m_world, record);
            if (!object)
            {
                // The record's properties cannot be skipped without their reader: whatever
                // follows would be read as garbage.
                failure = L"an object in it cannot be created.";
                break;
            }
            SerializeObject* saveable = dynamic_cast<SerializeObject*>(object);
            if (!saveable)
            {
                DiscardSerializedObject(object, record);
                failure = L"an object in it cannot be saved.";
                break;
            }
            WorldArea* area = dynamic_cast<WorldArea*>(object);
            if (area && loadedArea)
            {
                LogError(L"The save holds a second world area, '%s' (id %d), besides '%s' (id %d).", record.serializeId,
                         record.id, loadedArea->GetSerializeId(), loadedArea->GetId());
                GameWorld::DiscardObject(object);
                failure = L"it holds two world areas.";
                break;
            }
            if (area)
                loadedArea = area;
            loaded.push_back(saveable);
            loadedIds[record.id] = saveable;
            highestId = std::max(highestId, record.id);
            const bool whole = RestoreSerializedObject(saveable, record, archive);
            if (archive.GetStatus() != ArchiveOk)
            {
                failure = L"an object record is cut short.";
                break;
            }
            if (!whole)
            {
                // A record its reader refused says why in the player's words.
                failure = saveable->GetRecordRefusal().empty() ? L"an object record is damaged."
                                                               : saveable->GetRecordRefusal();
                break;
            }
            continue;
        }

        WorldSaveSection* registered = FindSection(tag);
        bool section = tag == static_cast<int32_t>(SerialProperty::WorldMap) || registered;
        if (!section)
        {
            PlayerMessages::ShowFriendlyError(L"Loading error. Your save file might not be valid.");
            LogError(L"Invalid Serial Property: %d", tag);
            failure = L"it holds an unknown chunk.";
            break;
        }
        if (objectsBegun || seen[tag])
        {
            failure = L"its sections are out of order.";
            break;
        }
        seen[tag] = true;
        const bool read = registered ? registered->Read(archive) : loadedMap.Load(archive);
        if (!read)
            failure = L"one of its sections is damaged.";
    }
    if (failure.empty() && archive.GetStatus() != ArchiveOk)
        failure = L"the file ends inside a chunk.";
    // What the objects name of each other, now that all of them are there.
    if (failure.empty())
        for (SerializeObject* object : loaded)
        {
            std::wstring refusal;
            if (!object->AcceptsLoadedLinks(loadedIds, refusal))
            {
                failure = refusal.empty() ? L"an object in it names another that it cannot name." : refusal;
                break;
            }
        }
    // The files the sections carry are read as their loaders will read them.
    if (failure.empty())
        for (WorldSaveSection* registered : m_sections)
            if (seen[static_cast<int32_t>(registered->GetTag())] && !registered->CheckFiles(*this))
            {
                failure = L"one of the files it carries is damaged.";
                break;
            }

    if (!failure.empty() || !apply)
    {
        TakeItemsLeftOut(leftOut);
        for (SerializeObject* object : loaded)
            GameWorld::DiscardObject(object);
        for (WorldSaveSection* registered : m_sections)
            registered->Discard();
        m_world.SetNextId(nextIdBefore);
        if (failure.empty())
            return true;
        ReportLoadFailure(path, failure);
        return false;
    }

    if (seen[static_cast<int32_t>(SerialProperty::WorldMap)] && worldMap)
        worldMap->Swap(loadedMap);
    for (WorldSaveSection* registered : m_sections)
        if (seen[static_cast<int32_t>(registered->GetTag())])
            registered->Apply();

    // Ids handed out later must not meet a loaded one.
    GameObjectId nextId = std::max(m_world.GetNextId(), header.nextId);
    if (highestId != InvalidGameObjectId && highestId >= nextId)
        nextId = highestId + 1;
    m_world.SetNextId(nextId);

    for (SerializeObject* object : loaded)
    {
        if (m_world.FindObjectBySerializeId(object->GetSerializeId()))
            ASSERT(false, L"Object with serialize ID already exists: '%s'", object->GetSerializeId());
        if (CaseInsensitiveEqual(object->GetSerializeId(), std::wstring(L"WorldArea")))
        {
            WorldArea* area = dynamic_cast<WorldArea*>(object);
            WorldArea* current = m_world.GetCurrentArea();
            if (current && current != area && !current->IsDestroyed())
                m_world.DestroyObject(current);
            if (area)
                m_world.SetCurrentArea(area);
        }
        if (!m_world.AddObject(object))
            GameWorld::DiscardObject(object);
    }
    for (SerializeObject* object : loaded)
        if (!object->IsDestroyed())
            object->PostLoad();

    // Items of an older data set: loaded without them, and the player told once.
    TakeItemsLeftOut(leftOut);
    if (!leftOut.empty())
    {
        std::wstring list;
        for (const std::wstring& name : leftOut)
            list += (list.empty() ? L"" : L", ") + name;
        LogError(L"Loaded %s without what the game's data no longer has: %s", path, list);
        PlayerMessages::ShowFriendlyError(L"The save was loaded without what the game no longer has: %s.", list);
    }
    // A world whose ids are (nearly) spent makes no new object: the player is told, not
    // left with a game where nothing appears.
    const int64_t idsLeft = static_cast<int64_t>(MaxArchivedGameObjectId) + 1 - m_world.GetNextId();
    if (idsLeft < FewIdsLeft)
    {
        LogError(L"Loaded %s with %d object ids left to give.", path, static_cast<int32_t>(idsLeft));
        PlayerMessages::ShowFriendlyError(
            L"This save has room for %d more new things in its world: once they are made, nothing new can appear. "
            L"Starting a new game gives a world with room again.",
            static_cast<int32_t>(idsLeft));
    }
    return true;
}
