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
    // A text of the header has a negative count: nothing after it can be trusted.
    bool damaged = false;
};

// Reads the header and makes its reports; the archive's status and the header's damaged
// flag tell whether it was whole.
void ReadSerializedObjectHeader(InputArchive& archive, SerializedObjectHeader& header);
// Whether the record's id lies in the range a world writes (0 to MaxArchivedGameObjectId);
// logged when not.
bool HasArchivedId(const SerializedObjectHeader& header);
// Creates the object of the header in the world (null, logged, on failure). Only an
// object file of the data set is run (GameObjectFactory::IsDataObjectFile).
GameObject* CreateSerializedObject(GameWorld* world, const SerializedObjectHeader& header);
// Gives a created object its archived name, item setup and serialize id, then reads its
// properties. False when the record was not whole (SerializeObject::Unserialize).
bool RestoreSerializedObject(SerializeObject* object, const SerializedObjectHeader& header, InputArchive& archive);
// Uninitialises and deletes an object that was created but is not of the wanted class.
void DiscardSerializedObject(GameObject* object, const SerializedObjectHeader& header);
// A record inside another record that is damaged makes the enclosing record damaged as
// well: the rest of the archive is skipped, so that the enclosing record misses its end.
void SkipRestOfArchive(InputArchive& archive);

// The object is created in the given world.
template <typename T>
T* UnSerializeGameObjectT(InputArchive& archive, GameWorld* world)
{
    SerializedObjectHeader header;
    ReadSerializedObjectHeader(archive, header);
    if (header.damaged || archive.GetStatus() != ArchiveOk || !HasArchivedId(header))
    {
        SkipRestOfArchive(archive);
        return nullptr;
    }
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
    if (!RestoreSerializedObject(serializable, header, archive))
    {
        GameWorld::DiscardObject(object);
        SkipRestOfArchive(archive);
        return nullptr;
    }
    return typed;
}

// The object is created in the world of the main game state.
template <typename T>
T* UnSerializeGameObjectT(InputArchive& archive)
{
    return UnSerializeGameObjectT<T>(archive, ActiveWorld::GetMain());
}
