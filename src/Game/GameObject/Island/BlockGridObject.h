#pragma once
// A grid of block cells that collides as one body: islands, world areas and airships.
//
// So far the class holds its cells and its list of placeables, answers which cell lies
// under a world position, and serves the world's run-time sorting of its objects and its
// lookups in the current area; the body, the drawing and the reading of grids from data
// come with the block grid. Cell (x, y) covers the unit square whose lower-left corner is
// the grid's minimum corner plus the collision offset plus (x, y); cells are stored row
// by row.

#include "Core/Math/IntVector2.h"
#include "Core/Math/Vector3.h"
#include "Core/STL/STLTypes.h"
#include "Game/GameObject/Island/BlockInstance.h"
#include "Game/GameObject/SerializeObject.h"

class PlaceableObject;

class BlockGridObject : public SerializeObject
{
public:
    explicit BlockGridObject(ScriptTableAccessor& table) : SerializeObject(table) {}
    explicit BlockGridObject(const wchar_t* name) : SerializeObject(name) {}
    BlockGridObject(const BlockGridObject& other)
        : SerializeObject(other), m_width(other.m_width), m_height(other.m_height),
          m_minimumCorner(other.m_minimumCorner), m_collisionOffset(other.m_collisionOffset), m_cells(other.m_cells)
    {
    }
    ~BlockGridObject() override {}

    // Makes the grid width x height empty cells (negative sizes count as 0).
    void SetGridSize(int32_t width, int32_t height);
    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    const Vector3& GetMinimumCorner() const { return m_minimumCorner; }
    void SetMinimumCorner(const Vector3& corner) { m_minimumCorner = corner; }
    const Vector3& GetCollisionOffset() const { return m_collisionOffset; }
    void SetCollisionOffset(const Vector3& offset) { m_collisionOffset = offset; }

    // The cell under a world position (rounded down, so a position left of or below the
    // grid gives a negative cell); true when that cell lies in the grid.
    bool GetCellCoords(const Vector3& position, IntVector2& cell) const;
    bool IsValidCellCoords(const IntVector2& cell) const;
    // An invalid cell reports "Invalid BlockGrid coords: (%d, %d)" and gives the empty cell.
    BlockInstance GetBlockInstance(const IntVector2& cell) const;
    // An invalid cell is reported the same way and changes nothing.
    void SetBlockInstance(const IntVector2& cell, BlockInstance block);

    // The placeable objects in the grid's cells (not owned: they live in the world).
    Vector<PlaceableObject*>& GetPlaceables() { return m_placeables; }
    const Vector<PlaceableObject*>& GetPlaceables() const { return m_placeables; }

private:
    BlockGridObject& operator=(const BlockGridObject&) = delete;

    int32_t m_width = 0;
    int32_t m_height = 0;
    Vector3 m_minimumCorner;
    Vector3 m_collisionOffset;
    Vector<BlockInstance> m_cells;
    Vector<PlaceableObject*> m_placeables;
};
