#pragma once
// A grid of block cells that collides as one body: islands, world areas and airships.
//
// So far only the class itself exists, for the world's run-time sorting of its objects;
// the cells, the body and the drawing come with the block grid.

#include "Game/GameObject/SerializeObject.h"

class BlockGridObject : public SerializeObject
{
public:
    explicit BlockGridObject(ScriptTableAccessor& table) : SerializeObject(table) {}
    explicit BlockGridObject(const wchar_t* name) : SerializeObject(name) {}
    BlockGridObject(const BlockGridObject& other) : SerializeObject(other) {}
    ~BlockGridObject() override {}

private:
    BlockGridObject& operator=(const BlockGridObject&) = delete;
};
