/*
 * Sets the room mark and the building tools' highlight on a grid's cells, or highlights the
 * placeables standing there. A tool's request enters through SetRequestMarked, which looks up the
 * grid and passes the rectangle to that grid's SetCellsMarked. Cells are changed directly, so the
 * cell revision is raised here by hand.
 */
#include "Game/GameObject/Island/BlockGridMarks.h"

#include "Core/Assert.h"
#include "Core/Math/MathUtils.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/SharedBlockInfo.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/World/GameWorld.h"

void BlockGridMarks::SetRoomMark(const IntVector2& coords)
{
    if (!m_grid.IsValidCellCoords(coords))
    {
        ASSERT(false, L"Invalid BlockGrid coords: (%d, %d)", coords.x, coords.y);
        return;
    }
    m_grid.CellAt(coords).SetRoomMark(true);
    ++m_grid.m_cellRevision;
}

void BlockGridMarks::SetCellsMarked(const IntVector2& min, const IntVector2& max, bool onlyConstructed, bool marked)
{
    IntVector2 first = min, end = max;
    const bool oneCell = first.x == end.x && first.y == end.y && m_grid.IsValidCellCoords(first);
    first.x = Clamp(first.x, 0, m_grid.m_width);
    first.y = Clamp(first.y, 0, m_grid.m_height);
    end.x = Clamp(end.x, 0, m_grid.m_width);
    end.y = Clamp(end.y, 0, m_grid.m_height);
    if (first.x >= end.x || first.y >= end.y)
    {
        // With min == max the exclusive range is empty, so a request for (4, 7) to (4, 7) arrives
        // here and is widened to end at (5, 8). A rectangle wholly outside the grid is also empty
        // after clamping, and ends here.
        if (!oneCell)
            return;
        first = min;
        end = min + IntVector2(1, 1);
    }
    for (int32_t y = first.y; y < end.y; ++y)
    {
        for (int32_t x = first.x; x < end.x; ++x)
        {
            const IntVector2 coords(x, y);
            BlockInstance& cell = m_grid.CellAt(coords);
            ++m_grid.m_cellRevision;
            if (cell.IsPlaceableCell())
            {
                PlaceableObject* placeable = m_grid.GetPlaceableSlots().GetAt(coords);
                if (placeable && (!onlyConstructed || placeable->IsRepairable()))
                    placeable->SetHighlighted(marked);
                // A placeable cell whose slot holds nothing falls through and is treated like an
                // ordinary cell.
                if (placeable)
                    continue;
            }
            if (onlyConstructed)
            {
                const uint8_t background = cell.GetBackgroundType();
                const bool naturalBackground = background == 1 || background == 2 ||
                                               (background >= 13 && background <= 15) ||
                                               (background >= 25 && background <= 27);
                // With background 14 a cell is passed over unless its foreground is constructed;
                // with background 5 it is marked whatever the foreground. Clearing follows the
                // same test.
                if (!IsConstructedBlockType(cell.GetForegroundType()) && naturalBackground)
                    continue;
            }
            cell.SetMarked(marked);
        }
    }
}

void BlockGridMarks::SetRequestMarked(GameWorld* world, const CellMarkRequest& request, bool marked)
{
    BlockGridObject* grid = world ? world->GetObjectAs<BlockGridObject>(request.grid.id, false) : nullptr;
    if (grid)
        grid->GetMarks().SetCellsMarked(request.min, request.max, request.onlyConstructed, marked);
}
