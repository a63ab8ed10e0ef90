#pragma once
// A coarser picture of a ship's cells for its crew's walking: each tile says whether a
// crew member's reference point could be there and how it may move on. Tiles sit at the
// ship's cells shifted by the grid offset (tile = cell + (1, 2)), and the tile array is
// larger than the ship by a character's coverage (3 x 7 tiles, plus 4 rows of head room).
//
// Rebuild marks solid blocks (tiles a character would overlap are blocked, the row above
// them is floor) and platforms (a passable column under a standing top); the ship rebuilds
// after its cells changed. The array only grows, with the ship's cells.

#include "Core/Containers/DynamicArray2D.h"
#include "Core/Math/IntVector2.h"

#include <cfloat>
#include <cstdint>

class Airship;

enum PathTileType : int32_t
{
    PathTileFloor = 0,
    PathTileOpen = 1,
    PathTileBlocked = 2,
    PathTileLadderLeft = 3,
    PathTileLadder = 4,
    PathTileLadderRight = 5,
    PathTileDoor = 6,
    PathTileDoorTop = 7,
    PathTileDoorFloor = 8,
    PathTilePlatformColumn = 9,
    PathTilePlatformTop = 10,
};

struct PathTile
{
    PathTileType type = PathTileOpen;
    // Tiles between this one and the standing tile below it; the largest float without one.
    float heightAboveFloor = FLT_MAX;
    int32_t searchState = 0;
    float g = -FLT_MAX;
    float h = -FLT_MAX;
    float f = -FLT_MAX;
    int32_t doorIndex = -1;
    IntVector2 parent = IntVector2(-1, -1);
};

class PathFindingGrid
{
public:
    // A character's coverage in tiles and the shift from cells to tiles.
    static constexpr int32_t CoverageWidth = 3;
    static constexpr int32_t CoverageHeight = 7;
    static constexpr int32_t HeadRoom = 4;
    static const IntVector2 GridOffset;

    // Tiles for the ship's current size, all open.
    explicit PathFindingGrid(Airship* owner);
    virtual ~PathFindingGrid() {}

    // Recomputes every tile from the ship's cells.
    void Rebuild();
    // The tiles (in cell coordinates) a character at the cell covers: lower = cell + (-1, -2),
    // upper = lower + (3, 11); not clamped.
    static void GetCoverageRect(const IntVector2& cell, IntVector2& lower, IntVector2& upper);
    // Grows the tile array to hold the rectangle given in cell coordinates; the shift of
    // the old tiles as DynamicArray2D::Expand gives it.
    IntVector2 ExpandToInclude(const IntVector2& lower, const IntVector2& upper);

    const DynamicArray2D<PathTile>& GetTiles() const { return m_tiles; }
    int32_t GetWidth() const { return m_tiles.IsInitialized() ? m_tiles.GetWidth() : 0; }
    int32_t GetHeight() const { return m_tiles.IsInitialized() ? m_tiles.GetHeight() : 0; }
    // The tile at tile coordinates; the default tile outside.
    PathTile GetTile(const IntVector2& tile) const;
    static IntVector2 CellToTile(const IntVector2& cell) { return IntVector2(cell.x - GridOffset.x, cell.y - GridOffset.y); }
    // How many times the tiles were rebuilt.
    uint32_t GetRebuildCount() const { return m_rebuildCount; }

private:
    PathFindingGrid(const PathFindingGrid&) = delete;
    PathFindingGrid& operator=(const PathFindingGrid&) = delete;

    bool IsInside(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < GetWidth() && y < GetHeight(); }
    void FillHeights(const IntVector2& standing);
    void MarkSolid(const IntVector2& tile);
    void MarkPlatform(const IntVector2& tile);

    DynamicArray2D<PathTile> m_tiles;
    Airship* m_owner;
    uint32_t m_rebuildCount = 0;
};
