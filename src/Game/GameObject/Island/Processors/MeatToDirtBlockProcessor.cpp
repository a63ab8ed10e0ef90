/*
 * One random draw gates the whole visit, then the foreground decides which layer is looked at. A
 * cell with a foreground is judged by that alone; its background is examined only once the
 * foreground is gone. Both layers use AnyNeighbour with a different test, so decay works inwards
 * from cells that already border earth or open background.
 */
#include "Game/GameObject/Island/Processors/MeatToDirtBlockProcessor.h"

#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/BlockType.h"

namespace
{
// Above, below, left, right; cells outside the grid never match.
template <typename Test>
bool AnyNeighbour(const BlockGridObject& grid, const IntVector2& coords, Test test)
{
    // Diagonal cells are left out, so decay does not pass through corners.
    const IntVector2 neighbours[4] = {IntVector2(coords.x, coords.y + 1), IntVector2(coords.x, coords.y - 1),
                                      IntVector2(coords.x - 1, coords.y), IntVector2(coords.x + 1, coords.y)};
    for (const IntVector2& neighbour : neighbours)
        if (grid.IsValidCellCoords(neighbour) && test(grid.GetBlockInstance(neighbour)))
            return true;
    return false;
}

bool IsRottingForeground(uint8_t type)
{
    return type == MeatBlockType || type == IslandMeatType || type == BlubberBlockType || type == IslandBlubberType;
}
} // namespace

bool MeatToDirtBlockProcessor::ProcessCell(BlockGridObject& grid, const IntVector2& coords)
{
    // About four visits in five end here with false, even on meat, before the cell is read.
    if (!(Draw() < RotChance))
        return false;
    const BlockInstance cell = grid.GetBlockInstance(coords);
    if (cell.HasForeground())
    {
        if (!IsRottingForeground(cell.GetForegroundType()))
            return false;
        // Every type from GeneratedType upwards counts as earth here, not just rock.
        const bool touchesEarth = AnyNeighbour(grid, coords, [](const BlockInstance& other) {
            return other.GetForegroundType() == DirtType || other.GetForegroundType() >= GeneratedType;
        });
        if (touchesEarth)
            grid.SetBlockType(coords, DirtType, BackgroundEmptyType, true, false, false);
        // A rotting block counts as handled even when no earth touches it and nothing changed.
        return true;
    }
    const uint8_t background = cell.GetBackgroundType();
    if (background == BackgroundEmptyType)
        return false;
    if (background != BackgroundMeatBlockType && background != BackgroundBlubberBlockType)
        return false;
    // The grid's edge is not an opening: AnyNeighbour skips cells outside, so a neighbour inside
    // the grid must have the empty background.
    const bool touchesOpen = AnyNeighbour(
        grid, coords, [](const BlockInstance& other) { return other.GetBackgroundType() == BackgroundEmptyType; });
    if (touchesOpen)
        grid.SetBlockType(coords, 0, BackgroundEmptyType, true, false, false);
    return true;
}
