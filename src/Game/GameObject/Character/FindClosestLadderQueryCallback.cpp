/*
 * Finds the ladder nearest to a reference point during a physics box query. ReportFixture hands a
 * fixture's block grid to SearchGrid, which walks the cells under the box and keeps the closest
 * ladder in m_bestLadder. The best distance carries over from grid to grid, so ladders of
 * different grids compete with each other.
 */
#include "Game/GameObject/Character/FindClosestLadderQueryCallback.h"

#include "Core/Assert.h"
#include "Core/Math/IntVector2.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/GameObject/PhysicalObject.h"

#include <algorithm>
#include <cmath>

namespace
{
// The cell under a world position, clamped into the grid (which must have cells).
IntVector2 ClampedCellOf(const BlockGridObject& grid, const Vector3& position)
{
    IntVector2 cell;
    grid.GetCellCoords(position, cell);
    // With a width of 10, x = 12 becomes 9 and x = -3 becomes 0. A width of 0 would also give 0, a
    // cell that does not exist, hence the precondition.
    cell.x = std::max(0, std::min(cell.x, grid.GetWidth() - 1));
    cell.y = std::max(0, std::min(cell.y, grid.GetHeight() - 1));
    return cell;
}
} // namespace

bool FindClosestLadderQueryCallback::ReportFixture(b2Fixture* fixture)
{
    if (const BlockGridObject* grid = dynamic_cast<const BlockGridObject*>(PhysicalObject::GetObjectOfFixture(fixture)))
        SearchGrid(*grid);
    // True tells Box2D to go on to the next fixture; false would end the query here.
    return true;
}

void FindClosestLadderQueryCallback::SearchGrid(const BlockGridObject& grid)
{
    if (grid.GetWidth() <= 0 || grid.GetHeight() <= 0)
    {
        IntVector2 cell;
        grid.GetCellCoords(m_box.min, cell);
        ASSERT(false, L"Invalid BlockGrid coords: (%d, %d)", cell.x, cell.y);
        return;
    }
    const IntVector2 first = ClampedCellOf(grid, m_box.min);
    const IntVector2 last = ClampedCellOf(grid, m_box.max);
    const Vector3 offset = grid.GetCollisionOffset();
    for (int32_t y = first.y; y <= last.y; ++y)
    {
        for (int32_t x = first.x; x <= last.x; ++x)
        {
            const IntVector2 cell(x, y);
            const uint8_t type = grid.GetBlockInstance(cell).GetForegroundType();
            if (type < SolidPlaceableType || type > ReservedPlaceableType)
                continue;
            PlaceableObject* placeable = grid.GetPlaceableSlots().GetAt(cell);
            if (!placeable || !placeable->IsLadder())
                continue;
            const Vector3 centre = grid.GetCellCentre(cell) + offset;
            const float dx = centre.x - m_reference.x;
            const float dy = centre.y - m_reference.y;
            const float distance = std::sqrt(dx * dx + dy * dy);
            // Strictly nearer, so at equal distance the ladder found first stays, and a grid
            // reported through several fixtures changes nothing the second time.
            if (distance < m_bestDistance)
            {
                m_bestDistance = distance;
                m_bestLadder = placeable;
            }
        }
    }
}
