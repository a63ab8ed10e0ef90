#pragma once
// The base of every living thing of the world: creatures, characters and the player. The
// world keeps every live creature in its creature list.
//
// So far only the class itself exists, for the world's run-time sorting of its objects;
// health, effects, factions and the rest come with the creatures. It stays abstract
// until then, so no object file can build one.

#include "Game/GameObject/SerializeObject.h"

class Creature : public SerializeObject
{
public:
    explicit Creature(ScriptTableAccessor& table) : SerializeObject(table) {}
    explicit Creature(const wchar_t* name) : SerializeObject(name) {}
    Creature(const Creature& other) : SerializeObject(other) {}
    ~Creature() override {}

    // The point the creature aims from; its position until creatures aim.
    virtual Vector3 GetAimPoint() const { return GetPosition(); }

private:
    Creature& operator=(const Creature&) = delete;
};
