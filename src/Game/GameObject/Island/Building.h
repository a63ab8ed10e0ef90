#pragma once
// One group of edge-connected cells of a world area that the player has built (blocks,
// backgrounds, ruins, cells of building objects). The building keeps a byte per cell of
// its bounding box; the box only grows.
//
// Occupancy bits: 1 member, 2 visited (scratch mark of the flood fills), 4 a placeable
// was linked through this cell.

#include "Core/Containers/DynamicArray2D.h"
#include "Core/Math/IntVector2.h"
#include "Core/STL/STLTypes.h"
#include "Game/GameObject/Island/BlockInstance.h"

#include <cstdint>

class WorldArea;

class Building
{
public:
    static constexpr uint8_t MemberBit = 1;
    static constexpr uint8_t VisitedBit = 2;
    static constexpr uint8_t PlaceableBit = 4;

    // A building of the one area cell.
    Building(const IntVector2& cell, WorldArea* owner);
    virtual ~Building() {}
    // Lets go of what the building links (nothing yet beyond its cells).
    virtual void Clear() {}

    // Local cell: inside the box and a member.
    bool ContainsCell(const IntVector2& local) const;
    bool ContainsAreaCell(const IntVector2& cell) const { return ContainsCell(cell - m_origin); }
    // A member lies left, right, below or above the area cell.
    bool IsAdjacent(const IntVector2& cell) const;
    // Adds the cell, with the area's placeable slot of the cell for placeable cells.
    void AddBlockCell(const IntVector2& cell, BlockInstance value);
    // Adds the area cell (growing the box when needed); index -1 for no placeable.
    void InsertCell(const IntVector2& cell, int32_t placeableIndex);
    // Removes the area cell; the pieces no longer connected to the first neighbour's piece
    // become new buildings appended to pieces.
    void RemoveCell(const IntVector2& cell, Vector<Building*>& pieces);
    // Takes over every member cell of other (which the caller then drops).
    void Absorb(const Building& other);
    // Stack fill over member cells from a local start; false when the start is outside,
    // no member or visited. regionSize counts the cells reached.
    bool FloodRegion(const IntVector2& start, Vector<IntVector2>& stack, int32_t& regionSize);

    WorldArea* GetOwner() const { return m_owner; }
    const IntVector2& GetOrigin() const { return m_origin; }
    int32_t GetCellCount() const { return m_cellCount; }
    int32_t GetWidth() const { return m_occupancy.IsInitialized() ? m_occupancy.GetWidth() : 0; }
    int32_t GetHeight() const { return m_occupancy.IsInitialized() ? m_occupancy.GetHeight() : 0; }

private:
    Building(const Building&) = delete;
    Building& operator=(const Building&) = delete;

    bool IsInside(const IntVector2& local) const
    {
        return local.x >= 0 && local.y >= 0 && local.x < GetWidth() && local.y < GetHeight();
    }
    uint8_t& At(const IntVector2& local) { return m_occupancy.GetArray()->Get(local); }
    uint8_t At(const IntVector2& local) const { return m_occupancy.GetArray()->Get(local); }
    // Grows the box to hold the local cell; returns the cell's local position afterwards.
    IntVector2 Grow(const IntVector2& local);
    void ClearVisited();
    // Moves the region of member cells reached from the local start into target.
    void MoveRegionTo(Vector<IntVector2>& stack, const IntVector2& start, Building& target);

    WorldArea* m_owner;
    DynamicArray2D<uint8_t> m_occupancy;
    IntVector2 m_origin;
    int32_t m_cellCount = 1;
};
