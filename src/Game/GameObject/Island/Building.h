#pragma once
// One group of edge-connected cells of a world area that the player has built (blocks,
// backgrounds, ruins, cells of building objects). The building keeps a byte per cell of
// its bounding box; the box only grows. The bytes live in a store that may be larger than
// the box (it grows by more than asked, so a building made cell by cell is not copied for
// each cell); its cells outside the box are always 0.
//
// Occupancy bits: 1 member, 2 visited (scratch mark of the flood fills), 4 a placeable
// was linked through this cell.
//
// Every building carries a power network (made through the world's PlaceableCluster
// interface), so the ship parts standing in one building share its engines' power. Each
// frame it prunes one girder (scaffolding background) that holds nothing: one that is
// exposed, or whose removal leaves the building one piece still resting on something.

#include "Core/Containers/DynamicArray2D.h"
#include "Core/Math/IntVector2.h"
#include "Core/STL/STLTypes.h"
#include "Game/GameObject/Island/BlockInstance.h"

#include <cstdint>

class PlaceableCluster;
class PlaceableObject;
class WorldArea;

class Building
{
public:
    static constexpr uint8_t MemberBit = 1;
    static constexpr uint8_t VisitedBit = 2;
    static constexpr uint8_t PlaceableBit = 4;
    // Cells the girder pruning examines in one call at most.
    static constexpr int32_t MaxScanCells = 9999;

    // A building of the one area cell; a placeable registered there is linked at once.
    Building(const IntVector2& cell, WorldArea* owner);
    // Frees the cells and destroys the network.
    virtual ~Building();
    // Unlinks the network: operators fall off, members lose their link.
    virtual void Clear();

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
    // Takes over every member cell of other (which the caller then drops), its ship parts,
    // and re-links every other placeable of other to this network.
    void Absorb(Building& other);
    // Stack fill over member cells from a local start; false when the start is outside,
    // no member or visited. regionSize counts the cells reached, supportCount the contacts
    // with bearing cells outside the building (once per member neighbour reaching one).
    bool FloodRegion(const IntVector2& start, Vector<IntVector2>& stack, int32_t& regionSize,
                     int32_t& supportCount);
    // Examines the girders of the box from the scan cursor and removes the first one that
    // holds nothing (at most one a call; at most MaxScanCells cells examined).
    void PruneGirders();
    // True keeps the girder at the local cell: it bridges two parts, or carries a piece
    // that rests on nothing.
    bool IsGirderNeeded(const IntVector2& local);
    // Frees the store's room beyond the box (the box and its bytes stay as they are).
    void TrimStorage();
    // A cell of the area at or near the box was written: the next pruning scans again.
    void NoteCellChanged(const IntVector2& cell);
    // Off: every call scans, even when nothing changed since a scan that removed nothing.
    void SetSkipsFruitlessScans(bool skip) { m_skipFruitlessScans = skip; }

    WorldArea* GetOwner() const { return m_owner; }
    const IntVector2& GetOrigin() const { return m_origin; }
    int32_t GetCellCount() const { return m_cellCount; }
    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    const IntVector2& GetScanCursor() const { return m_scanCursor; }
    // Null when no network could be made (none registered, or no memory).
    PlaceableCluster* GetCluster() const { return m_cluster; }
    // The occupancy byte of a local cell (0 outside the box).
    uint8_t GetCellBits(const IntVector2& local) const { return IsInside(local) ? At(local) : 0; }

private:
    Building(const Building&) = delete;
    Building& operator=(const Building&) = delete;

    bool IsInside(const IntVector2& local) const
    {
        return local.x >= 0 && local.y >= 0 && local.x < GetWidth() && local.y < GetHeight();
    }
    uint8_t& At(const IntVector2& local) { return m_occupancy.GetArray()->Get(local + m_storageOffset); }
    uint8_t At(const IntVector2& local) const { return m_occupancy.GetArray()->Get(local + m_storageOffset); }
    // Grows the box to hold the local cell; returns the cell's local position afterwards
    // (outside the box when the store could not grow).
    IntVector2 Grow(const IntVector2& local);
    // The placeable of the area's slot, or null.
    PlaceableObject* PlaceableAtIndex(int32_t index) const;
    void LinkPlaceable(PlaceableObject* placeable);
    // Bearing cell met by a fill outside the building.
    bool IsSupport(const IntVector2& areaCell) const;
    // The scan cursor where a scan from it that removes nothing would leave it.
    void AdvanceCursorUnchanged();
    void ClearVisited();
    // Moves the region of member cells reached from the local start into target.
    void MoveRegionTo(Vector<IntVector2>& stack, const IntVector2& start, Building& target);

    WorldArea* m_owner;
    // Owned.
    PlaceableCluster* m_cluster = nullptr;
    // The box's bytes at m_storageOffset onwards, with spare room around them.
    DynamicArray2D<uint8_t> m_occupancy;
    IntVector2 m_storageOffset;
    int32_t m_width = 0;
    int32_t m_height = 0;
    IntVector2 m_origin;
    IntVector2 m_scanCursor;
    int32_t m_cellCount = 1;
    // Cells examined since the last change without finding a girder to remove; a whole
    // box of them means the next scans would find nothing either.
    int64_t m_fruitlessCells = 0;
    bool m_skipFruitlessScans = true;
};
