#pragma once
// A grid of block cells that collides as one body: islands, world areas and airships.
//
// So far only the class and its list of placeables exist, for the world's run-time sorting
// of its objects and its lookups in the current area; the cells, the body and the drawing
// come with the block grid.

#include "Core/STL/STLTypes.h"
#include "Game/GameObject/SerializeObject.h"

class PlaceableObject;

class BlockGridObject : public SerializeObject
{
public:
    explicit BlockGridObject(ScriptTableAccessor& table) : SerializeObject(table) {}
    explicit BlockGridObject(const wchar_t* name) : SerializeObject(name) {}
    BlockGridObject(const BlockGridObject& other) : SerializeObject(other) {}
    ~BlockGridObject() override {}

    // The placeable objects in the grid's cells (not owned: they live in the world).
    Vector<PlaceableObject*>& GetPlaceables() { return m_placeables; }
    const Vector<PlaceableObject*>& GetPlaceables() const { return m_placeables; }

private:
    BlockGridObject& operator=(const BlockGridObject&) = delete;

    Vector<PlaceableObject*> m_placeables;
};
