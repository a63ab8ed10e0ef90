#include "Game/GameObject/UnSerializeGameObject.h"

void ReadSerializedObjectHeader(InputArchive& archive, SerializedObjectHeader& header)
{
    header.id = archive.ReadInt32();
    archive.ReadWString(header.serializeId);
    archive.ReadWString(header.objectFile);
    archive.ReadWString(header.name);
    header.hasItemSetup = archive.ReadInt8() != 0;

    ASSERT(!header.serializeId.empty(), L"Serialize Id found in archive is empty");
    ASSERT(!header.objectFile.empty(), L"Object File found in archive is empty");
}

GameObject* CreateSerializedObject(GameWorld* world, const SerializedObjectHeader& header)
{
    if (!world)
    {
        LogError(L"Error creating object: '%s'", header.objectFile);
        return nullptr;
    }
    if (header.id >= 0)
    {
        auto found = world->GetObjects().find(header.id);
        if (found != world->GetObjects().end() && found->second && !found->second->IsDestroyed())
            LogError(L"Duplicate object id during UnSerializeGameObjectT");
    }
    Vector3 origin;
    GameObject* object = world->CreateObject(header.objectFile, &origin, 0.0f, header.id);
    if (!object)
        LogError(L"Error creating object: '%s'", header.objectFile);
    return object;
}

void RestoreSerializedObject(SerializeObject* object, const SerializedObjectHeader& header, InputArchive& archive)
{
    object->SetName(header.name);
    object->SetHasItemSetup(header.hasItemSetup);
    if (header.hasItemSetup)
        object->RestoreItemSetup();
    object->SetSerializeId(header.serializeId);
    object->Unserialize(archive);
}

void DiscardSerializedObject(GameObject* object, const SerializedObjectHeader& header)
{
    LogError(L"Unserialized object is not the proper type: '%s'", header.objectFile);
    // Initialised, possibly with a live body: it must not outlive the refusal.
    object->Uninitialize();
    delete object;
}
