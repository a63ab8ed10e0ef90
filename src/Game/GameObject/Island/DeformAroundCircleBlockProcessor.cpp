/*
 * Pushes iron plates and ruin blocks one cell per call so that they circle counterclockwise around
 * a centre while drifting towards a circle of fixed radius, from inside and outside alike.
 * Placeable cells in reach are damaged instead of moved. The centre is the first player's cell at
 * construction; it is the only state saved here, so loading puts the saved centre in place of that
 * one.
 */
#include "Game/GameObject/Island/DeformAroundCircleBlockProcessor.h"

#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Core/Math/Vector3.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldPlayer.h"

#include <algorithm>
#include <cmath>

DeformAroundCircleBlockProcessor::DeformAroundCircleBlockProcessor()
    : BlockProcessor(BlockProcessor_DeformAroundCircle)
{
    GameWorld* world = ActiveWorld::Get();
    WorldArea* area = world ? world->GetCurrentArea() : nullptr;
    if (!area || world->GetPlayers().empty() || !world->GetPlayers().front())
        return;
    IntVector2 cell;
    if (area->GetCellCoords(world->GetPlayers().front()->GetPlayerObject()->GetPosition(), cell))
        m_centre = cell;
}

bool DeformAroundCircleBlockProcessor::ProcessCell(BlockGridObject& grid, const IntVector2& coords)
{
    // The draw comes before the other tests, so each call makes one draw whatever the cell holds.
    if (!(Draw() <= MoveChance))
        return false;
    const int32_t dx = coords.x - m_centre.x;
    const int32_t dy = coords.y - m_centre.y;
    // In 64 bits: a far cell must not wrap into the near range.
    const int64_t distanceSquared = static_cast<int64_t>(dx) * dx + static_cast<int64_t>(dy) * dy;
    if (distanceSquared > ReachSquared)
        return true;
    const BlockInstance cell = grid.GetBlockInstance(coords);
    if (cell.IsPlaceableCell())
        return DamagePlaceableAt(grid, coords);
    if (!cell.IsRuin() && cell.GetForegroundType() != IronPlate1Type)
        return false;
    if (!cell.HasForeground())
        return false;

    const float length = std::sqrt(static_cast<float>(distanceSquared));
    Vector3 direction(0.0f, 1.0f, 0.0f);
    if (length > 1e-6f)
        direction = Vector3(static_cast<float>(dx) / length, static_cast<float>(dy) / length, 0.0f);
    const Vector3 perpendicular(-direction.y, direction.x, 0.0f);
    // The perpendicular was taken before this flip, so blocks circle the same way inside and
    // outside, while the radial part points towards the circle line from both sides.
    if (length > CircleRadius)
        direction = Vector3(-direction.x, -direction.y, 0.0f);
    // Zero, on the circle, gives a purely tangential step; one gives a purely radial step. At
    // three quarters of the radius, straight right of the centre, s is sqrt(0.25) = 0.5, so the
    // move (0.5, 0.5) normalises to (0.71, 0.71) and rounds to the cell diagonally up and right.
    const float s = std::sqrt(std::min(std::max(std::fabs(CircleRadius - length) / CircleRadius, 0.0f), 1.0f));
    Vector3 move = perpendicular + (direction - perpendicular) * s;
    const float moveLength = std::sqrt(move.x * move.x + move.y * move.y);
    if (moveLength > 0.0f)
        move = Vector3(move.x / moveLength, move.y / moveLength, 0.0f);

    const IntVector2 target(coords.x + static_cast<int32_t>(std::floor(move.x + 0.5f)),
                            coords.y + static_cast<int32_t>(std::floor(move.y + 0.5f)));
    if (!IsFreeCell(grid, target))
        return false;
    grid.SetBlockType(coords, ForegroundEmptyType, 0, true, false, false);
    // A ruin block arrives as this iron plate type too, whatever foreground it had.
    grid.SetBlockType(target, IronPlate1Type, 0, true, false, false);
    return true;
}

void DeformAroundCircleBlockProcessor::Serialize(OutputArchive& archive) const
{
    archive.WriteIntVector2(m_centre);
}

void DeformAroundCircleBlockProcessor::Unserialize(InputArchive& archive)
{
    archive.ReadIntVector2(m_centre);
}
