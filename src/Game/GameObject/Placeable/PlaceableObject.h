#pragma once
// An object placed in the cells of a block grid: doors, switches, traps, turrets,
// containers and the rest. The grid keeps its placeables in a list of its own.
//
// So far only the class itself exists, for the grids' placeable lists and the world's
// lookups in the current area; it stays abstract until the placeables come.

#include "Game/GameObject/SerializeObject.h"

class PlaceableObject : public SerializeObject
{
public:
    explicit PlaceableObject(ScriptTableAccessor& table) : SerializeObject(table) {}
    explicit PlaceableObject(const wchar_t* name) : SerializeObject(name) {}
    PlaceableObject(const PlaceableObject& other) : SerializeObject(other) {}
    ~PlaceableObject() override {}

private:
    PlaceableObject& operator=(const PlaceableObject&) = delete;
};
