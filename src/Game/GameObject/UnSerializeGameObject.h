#pragma once
// Turns one object record back into a live object of class T. The caller has read the
// record's opening tag (0); this reads the rest of the header, creates the object from
// its object file under the archived id in the world of the main game state, and reads
// its properties. The object is not added to the world: the caller adds it.
//
//   if (archive.ReadInt32() == static_cast<int32_t>(SerialProperty::GameObject))
//       if (SerializeObject* object = UnSerializeGameObjectT<SerializeObject>(archive))
//           world->AddObject(object);

#include "Core/Archive/InputArchive.h"
#include "Game/World/ActiveWorld.h"
#include "Core/Assert.h"
#include "Game/GameObject/SerializeObject.h"
#include "Game/World/GameWorld.h"

#include <string>

// The header fields of a record after its opening tag.
struct SerializedObjectHeader
{
    GameObjectId id = InvalidGameObjectId;
    std::wstring serializeId;
    std::wstring objectFile;
    std::wstring name;
    bool hasItemSetup = false;
};

// Reads the header and makes its reports; the archive's status tells whether it was whole.
void ReadSerializedObjectHeader(InputArchive& archive, SerializedObjectHeader& header);
// Creates the object of the header in the world (null, logged, on failure).
GameObject* CreateSerializedObject(GameWorld* world, const SerializedObjectHeader& header);
// Gives a created object its archived name, item setup and serialize id, then reads its
// properties.
void RestoreSerializedObject(SerializeObject* object, const SerializedObjectHeader& header, InputArchive& archive);
// Uninitialises and deletes an object that was created but is not of the wanted class.
void DiscardSerializedObject(GameObject* object, const SerializedObjectHeader& header);

// The object is created in the given world.
template <typename T>
T* UnSerializeGameObjectT(InputArchive& archive, GameWorld* world)
{
    SerializedObjectHeader header;
    ReadSerializedObjectHeader(archive, header);
    GameObject* object = CreateSerializedObject(world, header);
    if (!object)
        return nullptr;
    T* typed = dynamic_cast<T*>(object);
    SerializeObject* serializable = dynamic_cast<SerializeObject*>(object);
    if (!typed || !serializable)
    {
        DiscardSerializedObject(object, header);
        return nullptr;
    }
    RestoreSerializedObject(serializable, header, archive);
    return typed;
}

// The object is created in the world of the main game state.
template <typename T>
T* UnSerializeGameObjectT(InputArchive& archive)
{
    return UnSerializeGameObjectT<T>(archive, ActiveWorld::GetMain());
}
