#include "Game/AI/Pathfinding/PathFindingGrid.h"

#include "Game/GameObject/Island/BlockInstance.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Ship/Airship.h"

#include <algorithm>

const IntVector2 PathFindingGrid::GridOffset(0 - CoverageWidth / 2, 1 - CoverageHeight / 2);

namespace
{
// Empty, non-solid placeable kinds, reserved, platforms, supports and columns, spikes.
bool IsSolidForWalking(uint8_t type)
{
    return !(type == 1 || (type >= 7 && type <= 9) || (type >= 12 && type <= 15) || type == 20 || type == 21 ||
             (type >= 41 && type <= 49) || (type >= 51 && type <= 57) || type == 61 || type == ForegroundEmptyType);
}

bool IsWalkPlatform(uint8_t type)
{
    return type == 20 || type == 21 || (type >= 52 && type <= 57);
}
} // namespace

PathFindingGrid::PathFindingGrid(Airship* owner) : m_owner(owner)
{
    const int32_t width = owner ? owner->GetWidth() : 0;
    const int32_t height = owner ? owner->GetHeight() : 0;
    m_tiles.Resize(std::max(width, 0) + CoverageWidth, std::max(height, 0) + CoverageHeight + HeadRoom);
}

void PathFindingGrid::GetCoverageRect(const IntVector2& cell, IntVector2& lower, IntVector2& upper)
{
    lower = IntVector2(cell.x + GridOffset.x, cell.y + GridOffset.y);
    upper = IntVector2(lower.x + CoverageWidth, lower.y + CoverageHeight + HeadRoom);
}

IntVector2 PathFindingGrid::ExpandToInclude(const IntVector2& lower, const IntVector2& upper)
{
    if (!m_tiles.IsInitialized())
        return IntVector2(0, 0);
    return m_tiles.Expand(CellToTile(lower), CellToTile(upper));
}

PathTile PathFindingGrid::GetTile(const IntVector2& tile) const
{
    if (!IsInside(tile.x, tile.y))
        return PathTile();
    return m_tiles.GetArray()->Get(tile);
}

void PathFindingGrid::FillHeights(const IntVector2& standing)
{
    StaticArray2D<PathTile>* tiles = m_tiles.GetArray();
    for (int32_t y = standing.y + 1; y < GetHeight(); ++y)
    {
        PathTile& tile = tiles->Get(standing.x, y);
        if (tile.type != PathTileOpen && tile.type != PathTileLadder && tile.type != PathTileDoor &&
            tile.type != PathTilePlatformColumn)
            break;
        tile.heightAboveFloor = static_cast<float>(y - standing.y);
    }
}

void PathFindingGrid::MarkSolid(const IntVector2& tile)
{
    StaticArray2D<PathTile>* tiles = m_tiles.GetArray();
    const IntVector2 lower(std::max(tile.x - 1, 0), std::max(tile.y - 2, 0));
    const IntVector2 upper(std::min(lower.x + CoverageWidth, GetWidth()), std::min(lower.y + CoverageHeight, GetHeight()));
    for (int32_t y = lower.y; y < upper.y; ++y)
        for (int32_t x = lower.x; x < upper.x; ++x)
            tiles->Get(x, y).type = PathTileBlocked;
    if (upper.y >= GetHeight())
        return;
    for (int32_t x = lower.x; x < upper.x; ++x)
    {
        PathTile& above = tiles->Get(x, upper.y);
        above.type = (above.type == PathTileDoor || above.type == PathTileDoorFloor) ? PathTileDoorFloor : PathTileFloor;
        above.heightAboveFloor = 0.0f;
        FillHeights(IntVector2(x, upper.y));
    }
}

void PathFindingGrid::MarkPlatform(const IntVector2& tile)
{
    if (!IsInside(tile.x, tile.y))
        return;
    StaticArray2D<PathTile>* tiles = m_tiles.GetArray();
    const int32_t lowerY = std::max(tile.y - 2, 0);
    const int32_t upperY = std::min(lowerY + CoverageHeight, GetHeight());
    for (int32_t y = tile.y; y < upperY; ++y)
        if (tiles->Get(tile.x, y).type != PathTilePlatformTop)
            tiles->Get(tile.x, y).type = PathTilePlatformColumn;
    if (upperY >= GetHeight())
        return;
    PathTile& top = tiles->Get(tile.x, upperY);
    top.type = PathTilePlatformTop;
    top.heightAboveFloor = 0.0f;
    FillHeights(IntVector2(tile.x, upperY));
}

void PathFindingGrid::Rebuild()
{
    ++m_rebuildCount;
    if (!m_tiles.IsInitialized())
        return;
    m_tiles.SetAll(PathTile());
    if (!m_owner)
        return;
    const int32_t width = m_owner->GetWidth();
    const int32_t height = m_owner->GetHeight();
    for (int32_t y = 0; y < height; ++y)
    {
        for (int32_t x = 0; x < width; ++x)
        {
            const BlockInstance cell = m_owner->GetBlockInstanceOrEmpty(IntVector2(x, y));
            if (!cell.IsForegroundDestroyed() && IsWalkPlatform(cell.GetForegroundType()))
                MarkPlatform(CellToTile(IntVector2(x, y)));
        }
    }
    for (int32_t y = 0; y < height; ++y)
    {
        for (int32_t x = 0; x < width; ++x)
        {
            const BlockInstance cell = m_owner->GetBlockInstanceOrEmpty(IntVector2(x, y));
            if (!cell.IsForegroundDestroyed() && IsSolidForWalking(cell.GetForegroundType()))
                MarkSolid(CellToTile(IntVector2(x, y)));
        }
    }
}
