/*
 * Restores destroyed blocks beside intact ones, one layer at a time. ProcessCell filters out
 * placeable cells and HealCell draws the chance, checks the neighbours and writes the changed cell
 * back to the grid.
 */
#include "Game/GameObject/Island/Processors/BlockHealBlockProcessor.h"

#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Core/Math/Random.h"
#include "Game/GameObject/Island/BlockGridObject.h"

namespace
{
// A neighbour in the order above, below, left, right is intact.
bool HasIntactNeighbour(const BlockGridObject& grid, const IntVector2& coords)
{
    return grid.IsCellIntact(IntVector2(coords.x, coords.y + 1)) || grid.IsCellIntact(IntVector2(coords.x, coords.y - 1)) ||
           grid.IsCellIntact(IntVector2(coords.x - 1, coords.y)) || grid.IsCellIntact(IntVector2(coords.x + 1, coords.y));
}
} // namespace

bool BlockHealBlockProcessor::ProcessCell(BlockGridObject& grid, const IntVector2& coords)
{
    const BlockInstance cell = grid.GetBlockInstance(coords);
    if (cell.IsPlaceableCell())
        return false;
    return HealCell(grid, coords, cell);
}

bool BlockHealBlockProcessor::HealCell(BlockGridObject& grid, const IntVector2& coords, BlockInstance cell,
                                       float healChance)
{
    // The foreground takes precedence: with both layers destroyed, this pass restores only the
    // foreground and leaves the background's flag as it is.
    const bool foreground = cell.IsForegroundDestroyed();
    if (!foreground && !cell.IsBackgroundDestroyed())
        return false;
    // At a chance of 0.05 the draws 0 to 1638 out of 32767 pass, since 0.05 * 32767 is 1638.35. A
    // chance of 0 never heals, as the comparison is strict.
    const float r = static_cast<float>(RandomNext()) / static_cast<float>(RandomMax);
    if (!(r < healChance) || !HasIntactNeighbour(grid, coords))
        return false;
    if (foreground)
        cell.SetForegroundDestroyed(false);
    else
        cell.SetBackgroundDestroyed(false);
    cell.SetHitPoints(HealedHitPoints);
    grid.SetBlockInstance(coords, cell, false);
    return true;
}

void BlockHealBlockProcessor::Serialize(OutputArchive& archive) const
{
    archive.WriteFloat(m_healChance);
}

void BlockHealBlockProcessor::Unserialize(InputArchive& archive)
{
    m_healChance = archive.ReadFloat();
}
