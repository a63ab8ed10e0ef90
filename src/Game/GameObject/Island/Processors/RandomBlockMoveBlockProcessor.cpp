/*
 * A visit that passes the 1 in 100 draw either damages a placeable or exchanges the whole cell
 * with one randomly chosen neighbour. Both cells are checked before either is written, so a
 * refused move leaves the grid as it was.
 */
#include "Game/GameObject/Island/Processors/RandomBlockMoveBlockProcessor.h"

#include "Core/Math/Random.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/BlockType.h"

bool RandomBlockMoveBlockProcessor::ProcessCell(BlockGridObject& grid, const IntVector2& coords)
{
    if (!(Draw() < MoveChance))
        return false;
    const BlockInstance cell = grid.GetBlockInstance(coords);
    if (cell.IsPlaceableCell())
        return DamagePlaceableAt(grid, coords);
    if (cell.GetForegroundType() == IslandDreadnaughtType)
        return false;
    // Left, right, down, up.
    static const IntVector2 steps[4] = {IntVector2(-1, 0), IntVector2(1, 0), IntVector2(0, -1), IntVector2(0, 1)};
    const IntVector2& step = steps[RandomNext() % 4];
    const IntVector2 neighbour(coords.x + step.x, coords.y + step.y);
    // Only one direction is tried per visit; at the border the move is dropped, not redrawn.
    if (!grid.IsValidCellCoords(neighbour))
        return false;
    const BlockInstance other = grid.GetBlockInstance(neighbour);
    if (other.GetForegroundType() == IslandDreadnaughtType || other.IsPlaceableCell())
        return false;
    // Both cells were copied above, so the first write cannot lose the block that the second one
    // needs.
    grid.SetBlockInstance(coords, other, false);
    grid.SetBlockInstance(neighbour, cell, false);
    return true;
}
