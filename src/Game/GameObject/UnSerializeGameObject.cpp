#include "Game/GameObject/UnSerializeGameObject.h"

#include "Game/World/GameObjectFactory.h"

namespace
{
// Reads a wide text of the header; false (logged) when its count is negative, which no
// writer makes: the record is damaged from there on.
bool ReadHeaderText(InputArchive& archive, std::wstring& out)
{
    out.clear();
    if (archive.GetStatus() != ArchiveOk)
        return true;
    const int32_t position = archive.Tell();
    const int32_t count = archive.ReadInt32();
    if (archive.GetStatus() != ArchiveOk)
        return true; // short: the caller sees the archive's status
    archive.Seek(position);
    if (count < 0)
    {
        LogError(L"Object record holds a text of negative length %d.", count);
        return false;
    }
    archive.ReadWString(out);
    return true;
}
} // namespace

void ReadSerializedObjectHeader(InputArchive& archive, SerializedObjectHeader& header)
{
    header.id = archive.ReadInt32();
    header.damaged = !ReadHeaderText(archive, header.serializeId) || !ReadHeaderText(archive, header.objectFile) ||
                     !ReadHeaderText(archive, header.name);
    if (header.damaged)
        return;
    header.hasItemSetup = archive.ReadInt8() != 0;

    ASSERT(!header.serializeId.empty(), L"Serialize Id found in archive is empty");
    ASSERT(!header.objectFile.empty(), L"Object File found in archive is empty");
}

bool HasArchivedId(const SerializedObjectHeader& header)
{
    // -1 would ask the world for a new id, and anything above the archived range is more
    // than a world ever writes.
    if (header.id >= 0 && header.id <= MaxArchivedGameObjectId)
        return true;
    LogError(L"The saved object '%s' has the id %d, out of range (at most %d).", header.serializeId, header.id,
             MaxArchivedGameObjectId);
    return false;
}

GameObject* CreateSerializedObject(GameWorld* world, const SerializedObjectHeader& header)
{
    if (!world)
    {
        LogError(L"Error creating object: '%s'", header.objectFile);
        return nullptr;
    }
    if (header.id >= 0 && !world->IsCheckingArchive())
    {
        auto found = world->GetObjects().find(header.id);
        if (found != world->GetObjects().end() && found->second && !found->second->IsDestroyed())
            LogError(L"Duplicate object id during UnSerializeGameObjectT");
    }
    std::wstring reason;
    if (!world->GetFactory().AcceptsSavedObjectFile(header.objectFile, reason))
    {
        LogError(L"Refused the object file '%s' of a saved object: %s.", header.objectFile, reason);
        return nullptr;
    }
    Vector3 origin;
    GameObject* object = world->CreateObject(header.objectFile, &origin, 0.0f, header.id);
    if (!object)
        LogError(L"Error creating object: '%s'", header.objectFile);
    return object;
}

bool RestoreSerializedObject(SerializeObject* object, const SerializedObjectHeader& header, InputArchive& archive)
{
    object->SetName(header.name);
    object->SetHasItemSetup(header.hasItemSetup);
    if (header.hasItemSetup)
        object->RestoreItemSetup();
    object->SetSerializeId(header.serializeId);
    return object->Unserialize(archive);
}

void SkipRestOfArchive(InputArchive& archive)
{
    const int32_t size = archive.Size();
    if (archive.GetStatus() == ArchiveOk && size >= 0)
        archive.Seek(size);
}

void DiscardSerializedObject(GameObject* object, const SerializedObjectHeader& header)
{
    LogError(L"Unserialized object is not the proper type: '%s'", header.objectFile);
    // Initialised, possibly with a live body: it must not outlive the refusal.
    object->Uninitialize();
    delete object;
}
