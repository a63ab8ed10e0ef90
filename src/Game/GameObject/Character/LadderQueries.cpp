#include "Game/GameObject/Character/LadderQueries.h"

#include "Box2D/Box2DManager.h"
#include "Core/Assert.h"
#include "Core/Math/IntVector2.h"
#include "Core/Math/Vector2.h"
#include "Game/GameObject/Character/FindClosestLadderQueryCallback.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"

#include <algorithm>

namespace
{
bool IsLadderCell(const BlockGridObject& grid, const IntVector2& cell)
{
    return grid.IsValidCellCoords(cell) && grid.GetBlockInstance(cell).GetForegroundType() == LadderPlaceableType;
}

// The ladder's lowest ladder cell: its footprint scanned from the bottom row up, each row
// from the left. False without a grid or without a ladder cell.
bool FindBaseCell(const PlaceableObject& ladder, IntVector2& base)
{
    const BlockGridObject* grid = ladder.GetGrid();
    if (!grid)
        return false;
    const IntVector2& corner = ladder.GetBottomLeftCoords();
    const IntVector2& extent = ladder.GetCoordExtent();
    for (int32_t y = 0; y < extent.y; ++y)
    {
        for (int32_t x = 0; x < extent.x; ++x)
        {
            const IntVector2 cell(corner.x + x, corner.y + y);
            if (IsLadderCell(*grid, cell))
            {
                base = cell;
                return true;
            }
        }
    }
    return false;
}

// The last ladder row of the column walking from the base cell in steps of direction
// (+1 up, -1 down), stepping over gaps of up to LadderGapCells other cells.
int32_t WalkColumn(const BlockGridObject& grid, const IntVector2& base, int32_t direction)
{
    int32_t end = base.y;
    int32_t gap = 0;
    for (int32_t row = base.y + direction; row >= 0 && row < grid.GetHeight(); row += direction)
    {
        if (IsLadderCell(grid, IntVector2(base.x, row)))
        {
            end = row;
            gap = 0;
        }
        else if (++gap > LadderGapCells)
            break;
    }
    return end;
}

// Both ends of the column through the ladder; false (ends at the ladder's position) when
// it has no ladder cell.
bool GetColumnEnds(const PlaceableObject& ladder, Vector3& top, Vector3& bottom)
{
    IntVector2 base;
    if (!FindBaseCell(ladder, base))
    {
        top = bottom = ladder.GetPosition();
        return false;
    }
    const BlockGridObject& grid = *ladder.GetGrid();
    bottom = grid.GetCellCentre(IntVector2(base.x, WalkColumn(grid, base, -1)));
    top = grid.GetCellCentre(IntVector2(base.x, WalkColumn(grid, base, 1)));
    top.y -= LadderTopDrop;
    // A column of fewer than six cells: its top would lie below its bottom.
    if (top.y < bottom.y)
        top = bottom;
    return true;
}

// The placeable owning the ladder cell next to the ladder's footprint in its left column,
// rows above (the row just over the footprint) or below (the row just under it).
PlaceableObject* GetNeighbourSegment(const PlaceableObject* ladder, bool above)
{
    const BlockGridObject* grid = ladder ? ladder->GetGrid() : nullptr;
    if (!grid)
        return nullptr;
    const IntVector2& corner = ladder->GetBottomLeftCoords();
    const IntVector2 cell(corner.x, above ? corner.y + ladder->GetCoordExtent().y : corner.y - 1);
    if (!IsLadderCell(*grid, cell))
        return nullptr;
    PlaceableObject* neighbour = grid->GetPlaceableSlots().GetAt(cell);
    if (neighbour == ladder)
    {
        if (above)
        {
            ASSERT(false, L"Ladder segment above the current segment is not different");
        }
        else
        {
            ASSERT(false, L"Ladder segment below the current segment is not different");
        }
        return nullptr;
    }
    return neighbour;
}

bool IsIntactSolid(const BlockGridObject& grid, const IntVector2& cell)
{
    if (!grid.IsValidCellCoords(cell))
        return false;
    const BlockInstance block = grid.GetBlockInstance(cell);
    return IsSolidBlockType(block.GetForegroundType()) && !block.IsForegroundDestroyed();
}

// Whether a ladder cell of other lies in the run of ladder cells of column x from row
// start on, in steps of direction.
bool RunReaches(const BlockGridObject& grid, int32_t x, int32_t start, int32_t direction, const PlaceableObject* other)
{
    for (IntVector2 cell(x, start); IsLadderCell(grid, cell); cell.y += direction)
    {
        if (grid.GetPlaceableSlots().GetAt(cell) == other)
            return true;
    }
    return false;
}
} // namespace

PlaceableObject* FindClosestLadder(const AABB& bodyBox, bool facingRight)
{
    Box2DManager* physics = Box2DManager::Find();
    if (!physics || !physics->GetWorld() || !bodyBox.IsValid())
        return nullptr;
    const Vector3 centre = bodyBox.GetCentre();
    const float ahead = facingRight ? 1.0f : -1.0f;
    AABB box = bodyBox;
    box.AddPoint(Vector3(centre.x + 3.0f * ahead, centre.y, centre.z));
    box.AddPoint(Vector3(centre.x - 2.0f * ahead, centre.y, centre.z));
    const Vector3 reference(centre.x + ahead, centre.y, centre.z);
    FindClosestLadderQueryCallback query(box, reference);
    physics->QueryAABB(Vector2(box.min.x, box.min.y), Vector2(box.max.x, box.max.y), &query);
    return query.GetBestLadder();
}

bool IsLadderInReach(const PlaceableObject* ladder, float y)
{
    if (!ladder)
        return false;
    Vector3 top, bottom;
    GetColumnEnds(*ladder, top, bottom);
    return y >= bottom.y - LadderReachTolerance && y <= top.y + LadderReachTolerance;
}

Vector3 GetLadderTop(const PlaceableObject* ladder)
{
    if (!ladder)
        return Vector3(0.0f, 0.0f, 0.0f);
    Vector3 top, bottom;
    GetColumnEnds(*ladder, top, bottom);
    return top;
}

Vector3 GetLadderBottom(const PlaceableObject* ladder)
{
    if (!ladder)
        return Vector3(0.0f, 0.0f, 0.0f);
    Vector3 top, bottom;
    GetColumnEnds(*ladder, top, bottom);
    return bottom;
}

PlaceableObject* GetLadderSegmentAbove(const PlaceableObject* ladder)
{
    return GetNeighbourSegment(ladder, true);
}

PlaceableObject* GetLadderSegmentBelow(const PlaceableObject* ladder)
{
    return GetNeighbourSegment(ladder, false);
}

PlaceableObject* GetNearestLadderSegment(const Vector3& point, PlaceableObject* ladder)
{
    if (!ladder)
        return nullptr;
    PlaceableObject* current = ladder;
    const bool up = ladder->GetPosition().y <= point.y;
    // Each step moves to a segment strictly further in the walk's direction, so the walk
    // ends even on a grid whose placeables overlap oddly.
    for (;;)
    {
        PlaceableObject* next = up ? GetLadderSegmentAbove(current) : GetLadderSegmentBelow(current);
        if (!next)
            return current;
        const float here = current->GetPosition().y;
        const float there = next->GetPosition().y;
        if (up ? there <= here : there >= here)
            return current;
        if (up ? point.y > there : point.y < there)
        {
            current = next;
            continue;
        }
        const float toCurrent = up ? point.y - here : here - point.y;
        const float toNext = up ? there - point.y : point.y - there;
        return toNext < toCurrent ? next : current;
    }
}

Vector3 GetLadderClimbPosition(const PlaceableObject* ladder, float y, bool frontSide)
{
    if (!ladder)
    {
        ASSERT(false, L"Cannot get a position on a ladder without a valid ladder object");
        return Vector3(0.0f, 0.0f, 0.0f);
    }
    Vector3 top, bottom;
    GetColumnEnds(*ladder, top, bottom);
    Vector3 position = ladder->GetPosition();
    position.x += frontSide ? LadderFrontSnapX : LadderBackSnapX;
    position.y = std::max(bottom.y, std::min(y, top.y));
    return position;
}

bool CanStepOffLadderBottom(const PlaceableObject* ladder, bool frontSide)
{
    IntVector2 base;
    if (!ladder || !FindBaseCell(*ladder, base))
        return false;
    const BlockGridObject& grid = *ladder->GetGrid();
    IntVector2 below(base.x, base.y - 1);
    while (IsLadderCell(grid, below))
        --below.y;
    if (!grid.IsValidCellCoords(below))
        return false;
    const IntVector2 beside(below.x + (frontSide ? -1 : 1), below.y);
    return IsIntactSolid(grid, below) && IsIntactSolid(grid, beside);
}

bool IsLadderConnected(const PlaceableObject* ladder, const PlaceableObject* other)
{
    if (!ladder || !other)
        return false;
    if (ladder == other)
        return true;
    if (!ladder->GetGrid() || ladder->GetGrid() != other->GetGrid())
        return false;
    const BlockGridObject& grid = *ladder->GetGrid();
    const IntVector2& corner = ladder->GetBottomLeftCoords();
    if (other->GetPosition().y < ladder->GetPosition().y)
        return RunReaches(grid, corner.x, corner.y - 1, -1, other);
    return RunReaches(grid, corner.x, corner.y + ladder->GetCoordExtent().y, 1, other);
}
