#pragma once
// The block grid of the area being played, made from "../Data/Objects/WorldArea.lua"
// (never cached by the object factory). Its serialize id is exactly "WorldArea".
//
// So far only the class itself exists; the world keeps a pointer to the current one.

#include "Game/GameObject/Island/BlockGridObject.h"

class WorldArea : public BlockGridObject
{
public:
    explicit WorldArea(ScriptTableAccessor& table) : BlockGridObject(table) {}
    explicit WorldArea(const wchar_t* name) : BlockGridObject(name) {}
    WorldArea(const WorldArea& other) : BlockGridObject(other), m_boundarySize(other.m_boundarySize) {}
    ~WorldArea() override {}

    // Extra cells the area keeps around its grid on every side (its descriptor's boundary
    // size); the gas lattice covers them too.
    const IntVector2& GetBoundarySize() const { return m_boundarySize; }
    void SetBoundarySize(const IntVector2& size) { m_boundarySize = size; }

private:
    WorldArea& operator=(const WorldArea&) = delete;

    IntVector2 m_boundarySize;
};
