#pragma once
// The unique id of a live object inside its GameWorld. Ids are handed out from 0 upwards
// and never twice in one world; -1 means "no id" (an object that is not initialised).

#include <cstdint>

class GameObject;

typedef int32_t GameObjectId;

constexpr GameObjectId InvalidGameObjectId = -1;

// The highest id, and next id, that a save or cached area may hold. A world starts with
// ids from 0 and a session hands out far fewer than the room left above this, so a file
// past it is damaged: taken, it would leave the world no id to give the next object.
constexpr GameObjectId MaxArchivedGameObjectId = 0x3FFFFFFF;

// A reference to an object that may have gone since it was taken: the pair of its id and
// its pointer, {-1, null} for none. Check it with GameWorld::IsObjectAlive before use.
struct ObjectReference
{
    GameObjectId id = InvalidGameObjectId;
    GameObject* object = nullptr;

    ObjectReference() {}
    ObjectReference(GameObjectId objectId, GameObject* pointer) : id(objectId), object(pointer) {}
};
