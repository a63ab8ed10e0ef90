#pragma once
// A coarser picture of a grid's cells for the walking of the people on it: each tile says
// whether a walker's reference point could be there and how it may move on. Tiles sit at
// the grid's cells shifted by the grid offset (tile = cell - GridOffset), and the tile array
// is larger than the grid by a walker's coverage plus 4 rows of head room.
//
// The numbers follow our people's body (TownsfolkBody.lua: 1.2 x 2.8 units, cells of one
// unit): at a cell centre the body touches both side neighbours and covers three rows, so a
// walker covers 3 x 3 tiles and its reference point is its head's cell. A full jump clears a
// little over three cells (MaxRise); a drop of up to MaxFall cells is taken.
//
// Rebuild marks doors, ladders and platforms, then solid blocks: tiles a walker would
// overlap are blocked, the row above them is floor. The heights above the standing tiles
// are filled in one pass per column afterwards. FindPath searches the tiles (A*, the open
// list of PathOpenList.h) and returns nodes with a world position, a movement action and a door
// action; it rebuilds the tiles first when the grid's cells changed since the last rebuild.
//
//   Vector<PathNode> path;
//   if (grid.FindPath(from, to, false, path)) ...   // path.back().action == PathNode_Arrive

#include "Core/Containers/DynamicArray2D.h"
#include "Core/Math/IntVector2.h"
#include "Core/Math/Vector3.h"
#include "Core/STL/STLTypes.h"
#include "Game/AI/Pathfinding/PathOpenList.h"

#include <cfloat>
#include <cstdint>

class BlockGridObject;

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
    // Unvisited, open or closed in the current search (see PathFindingGrid::FindPath).
    uint32_t searchState = 0;
    float g = -FLT_MAX;
    float h = -FLT_MAX;
    float f = -FLT_MAX;
    int32_t doorIndex = -1;
    IntVector2 parent = IntVector2(-1, -1);
};

enum PathNodeAction : int32_t
{
    PathNode_Walk = 0,
    PathNode_Arrive = 1,
    PathNode_MoveUp = 2,
    PathNode_DropThroughPlatform = 3,
    PathNode_Fall = 4,
    PathNode_LadderFromLeft = 5,
    PathNode_LadderFromRight = 6,
    PathNode_OnLadder = 7,
};

enum PathDoorAction : int32_t
{
    PathDoor_None = 0,
    PathDoor_Open = 1,
    PathDoor_Close = 2,
    PathDoor_Restore = 3,
};

struct PathNode
{
    Vector3 position;
    PathNodeAction action = PathNode_Walk;
    PathDoorAction doorAction = PathDoor_None;
    // How many nodes before this one in a row have the same action.
    int32_t repeatCount = 0;
    // Set by the walker once the node is handled.
    bool done = false;
    int32_t doorIndex = -1;
};

class PathFindingGrid
{
public:
    // A walker's coverage in tiles, the head room above a grid, and the shift from cells
    // to tiles: (0 - W/2, 1 - H/2).
    static constexpr int32_t CoverageWidth = 3;
    static constexpr int32_t CoverageHeight = 3;
    static constexpr int32_t HeadRoom = 4;
    static const IntVector2 GridOffset;
    // The reference point's row above the feet's row.
    static constexpr int32_t RefAboveFeet = (1 - CoverageHeight / 2) + CoverageHeight - 1;
    // Climbing into open space: at most the rise a full jump clears; dropping: at most MaxFall.
    static constexpr int32_t MaxRise = 3;
    static constexpr int32_t MaxFall = 25;
    // Shorter ladders are jumped, not climbed: a run needs a row to step off beside it.
    static constexpr int32_t MinLadderRun = RefAboveFeet + 1;
    // The standing-tile search boxes (half sizes) around the start and the goal.
    static constexpr int32_t StartSearchX = 2;
    static constexpr int32_t StartSearchY = 2;
    static constexpr int32_t GoalSearchX = CoverageWidth + 2;
    static constexpr int32_t GoalSearchY = CoverageHeight + 1;
    // Foreground types: ladder cells, and the door cells a DoorObject stands in.
    static constexpr uint8_t LadderType = 9;

    // Tiles for the grid's current size, all open. The grid is not owned.
    explicit PathFindingGrid(BlockGridObject* owner);
    virtual ~PathFindingGrid() {}

    // Recomputes every tile from the grid's cells and placeables.
    void Rebuild();
    // The path from "from" to "to" (world positions) in path, which is cleared first. False
    // when either end is off the grid or has no standing tile near it, or the goal cannot
    // be reached; with allowPartial an unreachable goal still gives the path to the tile
    // nearest it (empty when no tile came nearer than the start).
    bool FindPath(const Vector3& from, const Vector3& to, bool allowPartial, Vector<PathNode>& path);
    // Adds the offset to every node's position (the grid moved under the path).
    static void OffsetPath(Vector<PathNode>& path, const Vector3& offset);

    // The tiles (in cell coordinates) a walker at the cell covers: lower = cell + GridOffset,
    // upper = lower + (W, H + HeadRoom); not clamped.
    static void GetCoverageRect(const IntVector2& cell, IntVector2& lower, IntVector2& upper);
    // The grid changed its size: the tiles no longer match it. Nothing is moved or
    // allocated here; the next rebuild (every search makes one first) sizes the tile array
    // to the grid and fills it anew.
    void OnGridResized();

    const DynamicArray2D<PathTile>& GetTiles() const { return m_tiles; }
    int32_t GetWidth() const { return m_tiles.IsInitialized() ? m_tiles.GetWidth() : 0; }
    int32_t GetHeight() const { return m_tiles.IsInitialized() ? m_tiles.GetHeight() : 0; }
    // The tile at tile coordinates; the default tile outside.
    PathTile GetTile(const IntVector2& tile) const;
    static IntVector2 CellToTile(const IntVector2& cell) { return IntVector2(cell.x - GridOffset.x, cell.y - GridOffset.y); }
    static IntVector2 TileToCell(const IntVector2& tile) { return IntVector2(tile.x + GridOffset.x, tile.y + GridOffset.y); }
    // Whether a step by (dx, dy) from a tile of type "from" onto the tile "to" is allowed
    // (an unknown type is reported and refused).
    static bool IsPassable(PathTileType from, const PathTile& to, int32_t dx, int32_t dy);
    // Whether a foreground type blocks a walker, and whether it is a walkable platform.
    static bool IsSolidForWalking(uint8_t type);
    static bool IsWalkPlatform(uint8_t type);
    // The tile types that carry the height count upwards.
    static bool IsHeightPassing(PathTileType type)
    {
        return type == PathTileOpen || type == PathTileLadder || type == PathTileDoor || type == PathTilePlatformColumn;
    }

    // How many times the tiles were rebuilt and searched, the tile writes of the last
    // rebuild's marking, and the longest open list of the last search.
    uint32_t GetRebuildCount() const { return m_rebuildCount; }
    uint32_t GetSearchCount() const { return m_searchCount; }
    uint64_t GetLastMarkWrites() const { return m_markWrites; }
    size_t GetLastOpenListPeak() const { return m_openPeak; }
    // The searches that grew the open list plus those that grew the path they filled: a
    // search that had to allocate adds one or two, one that fits in what is held adds none.
    uint32_t GetSearchGrowthCount() const { return m_searchGrowths; }
    // The grid's cell revision the tiles were built from.
    uint32_t GetBuiltRevision() const { return m_builtRevision; }

private:
    PathFindingGrid(const PathFindingGrid&) = delete;
    PathFindingGrid& operator=(const PathFindingGrid&) = delete;

    // The tile array's storage and size, taken again before each rebuild and search (the
    // array may have grown in between).
    void Bind();
    bool IsInside(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    PathTile& At(int32_t x, int32_t y) { return m_data[x + static_cast<int64_t>(y) * m_width]; }
    void MarkSolids();
    void MarkPlatform(const IntVector2& tile);
    void MarkDoor(const IntVector2& tile, int32_t doorIndex);
    void MarkLadder(const IntVector2& cell);
    void FillAllHeights();
    bool Search(const Vector3& from, const Vector3& to, bool allowPartial, Vector<PathNode>& path);
    bool FindStandingTile(const IntVector2& around, int32_t halfX, int32_t halfY, bool acceptOpen, IntVector2& found) const;
    void BuildPath(const IntVector2& start, const IntVector2& end, Vector<PathNode>& path) const;
    static void SmoothPath(Vector<PathNode>& path);

    DynamicArray2D<PathTile> m_tiles;
    PathTile* m_data = nullptr;
    int32_t m_width = 0;
    int32_t m_height = 0;
    BlockGridObject* m_owner;
    PathOpenList m_open;
    // The solid cells spread along their rows, for MarkSolids.
    Vector<uint8_t> m_spread;
    uint32_t m_rebuildCount = 0;
    uint32_t m_searchCount = 0;
    uint32_t m_searchGrowths = 0;
    uint32_t m_builtRevision = 0;
    bool m_built = false;
    uint64_t m_markWrites = 0;
    size_t m_openPeak = 0;
    // Search states: m_stamp is open, m_stamp + 1 closed; anything else unvisited.
    uint32_t m_stamp = 0;
};
