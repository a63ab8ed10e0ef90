/*
 * Finds walking paths across a block grid with an A*-style search over tiles, each telling whether
 * a body of the coverage size fits there and what it stands on. A search first rebuilds the tiles
 * if the grid's cell revision moved on or a resize was reported: platforms, doors and ladders are
 * marked, solids laid over them, then heights filled in. It then snaps both ends to standing
 * tiles, spreads out in four-way steps and follows parent links back into nodes with movement and
 * door actions, which a last pass adjusts. Tiles, queue and search stamps are shared members, so
 * searches on one grid cannot overlap.
 */
#include "Game/AI/Pathfinding/PathFindingGrid.h"

#include "Core/Assert.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/BlockInstance.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Placeable/Kinds/DoorObject.h"

#include <algorithm>
#include <cmath>

// The halves are integer divisions: were the coverage 3 by 5, the offset would be (-1, -1) and
// cell (4, 4) would map to tile (5, 5).
const IntVector2 PathFindingGrid::GridOffset(0 - CoverageWidth / 2, 1 - CoverageHeight / 2);

namespace
{
// There are no diagonals: IsPassable relies on exactly one of dx and dy being non-zero.
constexpr int Steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

// Ladder and plain door tiles are not standing places. Open tiles are accepted for the start only,
// so a body in mid-air can begin a path but no goal is placed there.
bool IsStandingType(PathTileType type, bool acceptOpen)
{
    return type == PathTileFloor || type == PathTileDoorTop || type == PathTileDoorFloor ||
           type == PathTilePlatformColumn || type == PathTilePlatformTop || (acceptOpen && type == PathTileOpen);
}

bool IsDoorCellType(uint8_t type)
{
    // Type 5 is solid to IsSolidForWalking and type 8 is not, which is why MarkSolids has to ask
    // DoorAt before it blocks a cell.
    return type == 5 || type == 8;
}

const DoorObject* DoorAt(const BlockGridObject& grid, const IntVector2& cell)
{
    return dynamic_cast<const DoorObject*>(grid.GetPlaceableSlots().GetAt(cell));
}
} // namespace

// Lists the types a body passes through; whatever is not listed is solid. Type 50, for example,
// falls between the ranges 41 to 49 and 51 to 57 and so blocks.
bool PathFindingGrid::IsSolidForWalking(uint8_t type)
{
    // Empty, non-solid placeable kinds, reserved, platforms, supports and columns, spikes.
    return !(type == 1 || (type >= 7 && type <= 9) || (type >= 12 && type <= 15) || type == 20 || type == 21 ||
             (type >= 41 && type <= 49) || (type >= 51 && type <= 57) || type == 61 || type == ForegroundEmptyType);
}

// Each type here must also be passable in IsSolidForWalking: MarkSolids runs after MarkPlatform
// and would overwrite the platform's tiles with blocked ones.
bool PathFindingGrid::IsWalkPlatform(uint8_t type)
{
    return type == 20 || type == 21 || (type >= 52 && type <= 57);
}

PathFindingGrid::PathFindingGrid(BlockGridObject* owner) : m_owner(owner)
{
    const int32_t width = owner ? owner->GetWidth() : 0;
    const int32_t height = owner ? owner->GetHeight() : 0;
    // The margin beyond the cells holds the coverage of the outermost ones: a solid cell in the
    // top row puts its floor CoverageHeight rows higher, which must still be a tile.
    m_tiles.Resize(std::max(width, 0) + CoverageWidth, std::max(height, 0) + CoverageHeight + HeadRoom);
}

void PathFindingGrid::GetCoverageRect(const IntVector2& cell, IntVector2& lower, IntVector2& upper)
{
    lower = IntVector2(cell.x + GridOffset.x, cell.y + GridOffset.y);
    upper = IntVector2(lower.x + CoverageWidth, lower.y + CoverageHeight + HeadRoom);
}

void PathFindingGrid::OnGridResized()
{
    // The old tiles would be copied only to be cleared by the rebuild: a ship that grows by
    // a block a frame would pay for a copy of every tile each time.
    m_built = false;
}

// Caches the raw tile pointer and size that the marking and searching code works with. It has to
// run again after a resize, or these would describe the old array; without tiles the size becomes
// 0 by 0.
void PathFindingGrid::Bind()
{
    const bool ready = m_tiles.IsInitialized();
    m_data = ready ? m_tiles.GetArray()->GetData() : nullptr;
    m_width = ready && m_data ? m_tiles.GetWidth() : 0;
    m_height = ready && m_data ? m_tiles.GetHeight() : 0;
}

PathTile PathFindingGrid::GetTile(const IntVector2& tile) const
{
    // Uses the array's own size rather than the bound one, so it also answers before the first
    // Bind. Outside the tiles the answer is a default tile.
    if (tile.x < 0 || tile.y < 0 || tile.x >= GetWidth() || tile.y >= GetHeight())
        return PathTile();
    return m_tiles.GetArray()->Get(tile);
}

void PathFindingGrid::MarkSolids()
{
    // A solid cell c blocks the tiles of its coverage, cells c to c + (W - 1, H - 1) in tile
    // coordinates (tile = cell - GridOffset, and the coverage starts at tile + GridOffset),
    // and makes floor of the row above them. Marked cell by cell, bottom to top, a later
    // cell's coverage always lands after any floor it covers, and a floor never lands on a
    // tile already blocked: so a tile is blocked when any coverage holds it, else floor when
    // any floor row does. Both come from the solid cells spread W wide along each row, then
    // H high up each column.
    const int32_t cellsWide = std::max(m_owner->GetWidth(), 0);
    const int32_t cellsHigh = std::max(m_owner->GetHeight(), 0);
    const int32_t rowLength = cellsWide + CoverageWidth;
    m_spread.assign(static_cast<size_t>(rowLength) * static_cast<size_t>(cellsHigh), 0);
    for (int32_t y = 0; y < cellsHigh; ++y)
    {
        uint8_t* row = m_spread.data() + static_cast<size_t>(y) * static_cast<size_t>(rowLength);
        // The last column the solids met so far still cover, -1 for none. With a coverage 3 wide,
        // solids at x = 0 and x = 4 set 0 to 2 and 4 to 6, leaving only column 3 of the gap free.
        int32_t reach = -1;
        for (int32_t x = 0; x < cellsWide; ++x)
        {
            const IntVector2 cell(x, y);
            const BlockInstance block = m_owner->GetBlockInstanceOrEmpty(cell);
            const uint8_t type = block.GetForegroundType();
            // A door's cells are its own (placeables stand in the special types only).
            if (!block.IsForegroundDestroyed() && IsSolidForWalking(type) &&
                !(type < EndSpecialBlockTypes && DoorAt(*m_owner, cell)))
                reach = x + CoverageWidth - 1;
            if (reach >= x)
                row[x] = 1;
        }
        // The last cells' coverage runs on past the grid's right edge, into the CoverageWidth
        // extra entries of the row.
        for (int32_t x = cellsWide; x <= reach && x < rowLength; ++x)
            row[x] = 1;
    }
    // The tiles may be wider than the spread rows, since Rebuild never shrinks them; the columns
    // beyond keep their cleared state.
    const int32_t columns = std::min(rowLength, m_width);
    for (int32_t x = 0; x < columns; ++x)
    {
        int32_t reach = -1;
        for (int32_t y = 0; y < m_height; ++y)
        {
            const bool spread = y < cellsHigh && m_spread[static_cast<size_t>(y) * static_cast<size_t>(rowLength) + x];
            // The same spreading, now upwards. With a coverage 5 high, a solid at row 0 blocks
            // rows 0 to 4 and makes row 5 floor; a second one at row 1 blocks row 5 too and moves
            // the floor to row 6.
            if (spread)
                reach = y + CoverageHeight - 1;
            PathTile& tile = At(x, y);
            if (reach >= y)
            {
                // Overwrites platform, door and ladder marks alike, so a solid wins over whatever
                // the cell pass of Rebuild put here.
                tile.type = PathTileBlocked;
                ++m_markWrites;
            }
            else if (y >= CoverageHeight && y - CoverageHeight < cellsHigh &&
                     m_spread[static_cast<size_t>(y - CoverageHeight) * static_cast<size_t>(rowLength) + x])
            {
                // A door standing on solid ground keeps its door nature, and its doorIndex is left
                // as marked, so BuildPath can still ask for that door to be opened.
                tile.type = (tile.type == PathTileDoor || tile.type == PathTileDoorFloor) ? PathTileDoorFloor : PathTileFloor;
                tile.heightAboveFloor = 0.0f;
                ++m_markWrites;
            }
        }
    }
}

// Turns one platform cell into a column of tiles that can be passed through and a top to stand on.
// The top lies CoverageHeight rows above the platform's cell, the same height at which a solid
// cell gives floor.
void PathFindingGrid::MarkPlatform(const IntVector2& tile)
{
    if (!IsInside(tile.x, tile.y))
        return;
    const int32_t lowerY = std::max(tile.y + GridOffset.y, 0);
    const int32_t upperY = std::min(lowerY + CoverageHeight, m_height);
    // Cells come bottom to top, so a lower platform's top may already lie inside this column; it
    // stays a top, or the lower platform could no longer be stood on.
    for (int32_t y = tile.y; y < upperY; ++y)
        if (At(tile.x, y).type != PathTilePlatformTop)
        {
            At(tile.x, y).type = PathTilePlatformColumn;
            ++m_markWrites;
        }
    if (upperY >= m_height)
        return;
    PathTile& top = At(tile.x, upperY);
    top.type = PathTilePlatformTop;
    top.heightAboveFloor = 0.0f;
    ++m_markWrites;
}

// Marks the tiles where the body would overlap this door cell, and the row above as the door's
// top. A door of several cells is marked cell by cell: a higher cell's coverage replaces the top
// row left by the one below it.
void PathFindingGrid::MarkDoor(const IntVector2& tile, int32_t doorIndex)
{
    const IntVector2 lower(std::max(tile.x + GridOffset.x, 0), std::max(tile.y + GridOffset.y, 0));
    const IntVector2 upper(std::min(lower.x + CoverageWidth, m_width), std::min(lower.y + CoverageHeight, m_height));
    for (int32_t y = lower.y; y < upper.y; ++y)
        for (int32_t x = lower.x; x < upper.x; ++x)
        {
            PathTile& door = At(x, y);
            door.type = PathTileDoor;
            door.doorIndex = doorIndex;
            ++m_markWrites;
        }
    // No row is left above the coverage, so this cell gets no top.
    if (upper.y >= m_height)
        return;
    for (int32_t x = lower.x; x < upper.x; ++x)
    {
        PathTile& top = At(x, upper.y);
        top.type = PathTileDoorTop;
        top.heightAboveFloor = 0.0f;
        top.doorIndex = doorIndex;
        ++m_markWrites;
    }
}

// Marks the whole vertical run of ladder cells from whichever of its cells is met first. A cell
// whose tile is already a ladder tile returns early, which saves scanning and marking the run
// again for each cell.
void PathFindingGrid::MarkLadder(const IntVector2& cell)
{
    const IntVector2 tile = CellToTile(cell);
    if (!IsInside(tile.x, tile.y) || At(tile.x, tile.y).type == PathTileLadder)
        return;
    int32_t b0 = cell.y;
    int32_t b1 = cell.y;
    while (b0 > 0 && m_owner->GetBlockInstanceOrEmpty(IntVector2(cell.x, b0 - 1)).GetForegroundType() == LadderType)
        --b0;
    while (b1 + 1 < m_owner->GetHeight() &&
           m_owner->GetBlockInstanceOrEmpty(IntVector2(cell.x, b1 + 1)).GetForegroundType() == LadderType)
        ++b1;
    // Runs that are too short leave no marks, so they give the search nothing to climb.
    if (b1 - b0 + 1 < MinLadderRun)
        return;
    const int32_t bottom = CellToTile(IntVector2(cell.x, b0)).y;
    const int32_t top = CellToTile(IntVector2(cell.x, b1)).y;
    // Where a climber can step off to either side, then the rows it climbs onto the top.
    for (int32_t y = std::max(bottom, 0); y <= top - RefAboveFeet && y < m_height; ++y)
    {
        for (int32_t dx = -1; dx <= 1; ++dx)
        {
            if (!IsInside(tile.x + dx, y))
                continue;
            PathTile& side = At(tile.x + dx, y);
            side.type = dx < 0 ? PathTileLadderLeft : (dx > 0 ? PathTileLadderRight : PathTileLadder);
            side.heightAboveFloor = 0.0f;
            ++m_markWrites;
        }
    }
    for (int32_t y = std::max(top - RefAboveFeet + 1, 0); y <= top + RefAboveFeet && y < m_height; ++y)
    {
        At(tile.x, y).type = PathTileLadder;
        ++m_markWrites;
    }
}

void PathFindingGrid::FillAllHeights()
{
    // One walk up each column. A floor made by a solid block counts from itself up through
    // every passing tile (it was filled last); otherwise the nearest standing place below
    // does: a platform top, a door's top, a door tile, a ladder's step-off rows.
    const int32_t width = m_width;
    const int32_t height = m_height;
    for (int32_t x = 0; x < width; ++x)
    {
        // At most one of the two rows is set at a time. A floor keeps counting through doors and
        // ladders above it: with floor at row 3 and a door at row 5, the open tile at row 6 has
        // height 3.
        int32_t floorRow = -1;
        int32_t sourceRow = -1;
        for (int32_t y = 0; y < height; ++y)
        {
            PathTile& tile = At(x, y);
            switch (tile.type)
            {
            case PathTileFloor:
            case PathTileDoorFloor:
                tile.heightAboveFloor = 0.0f;
                floorRow = y;
                sourceRow = -1;
                break;
            case PathTilePlatformTop:
            case PathTileDoorTop:
            case PathTileLadderLeft:
            case PathTileLadderRight:
                tile.heightAboveFloor = 0.0f;
                floorRow = -1;
                sourceRow = y;
                break;
            case PathTileOpen:
            case PathTileLadder:
            case PathTileDoor:
            case PathTilePlatformColumn:
            {
                // A ladder's step-off row was marked with height 0: it starts a count.
                const bool startsCount =
                    tile.type == PathTileDoor || (tile.type == PathTileLadder && tile.heightAboveFloor == 0.0f);
                if (floorRow >= 0)
                    tile.heightAboveFloor = static_cast<float>(y - floorRow);
                else if (sourceRow >= 0)
                    tile.heightAboveFloor = startsCount && tile.type == PathTileLadder ? 0.0f
                                                                                       : static_cast<float>(y - sourceRow);
                // Without a floor beneath, each door or step-off tile becomes the new base. Above
                // a platform top at row 3, a door at row 5 gets height 2 and the open tile at row
                // 6 gets 1.
                if (startsCount && floorRow < 0)
                    sourceRow = y;
                break;
            }
            // Blocked tiles end both counts. Tiles above them keep the height they already had
            // until another standing place comes.
            default:
                floorRow = -1;
                sourceRow = -1;
                break;
            }
        }
    }
}

// Derives the tiles anew from the owner's cells. Order matters: the cell pass marks what can be
// passed or climbed, MarkSolids then overrides it, and FillAllHeights needs the final types.
void PathFindingGrid::Rebuild()
{
    ++m_rebuildCount;
    m_markWrites = 0;
    if (!m_owner)
    {
        if (m_tiles.IsInitialized())
            m_tiles.SetAll(PathTile());
        return;
    }
    const int32_t cellsWide = std::max(m_owner->GetWidth(), 0);
    const int32_t cellsHigh = std::max(m_owner->GetHeight(), 0);
    // A grid that grew without telling the tiles: they follow it.
    if (!m_tiles.IsInitialized() || GetWidth() < cellsWide + CoverageWidth ||
        GetHeight() < cellsHigh + CoverageHeight + HeadRoom)
        m_tiles.Resize(std::max(GetWidth(), cellsWide + CoverageWidth),
                       std::max(GetHeight(), cellsHigh + CoverageHeight + HeadRoom));
    if (!m_tiles.IsInitialized())
        return;
    m_tiles.SetAll(PathTile());
    Bind();
    // SetAll has also reset every tile's search state, so the stamps can start over without
    // matching an old search.
    m_stamp = 0;
    m_built = true;
    // Search compares this with the owner's current revision and rebuilds when they differ.
    m_builtRevision = m_owner->GetCellRevision();

    for (int32_t y = 0; y < cellsHigh; ++y)
    {
        for (int32_t x = 0; x < cellsWide; ++x)
        {
            const IntVector2 cell(x, y);
            const BlockInstance block = m_owner->GetBlockInstanceOrEmpty(cell);
            const uint8_t type = block.GetForegroundType();
            // Door types are sorted out first, and one without a door object marks nothing in this
            // pass; MarkSolids decides about it later.
            if (IsDoorCellType(type))
            {
                if (DoorAt(*m_owner, cell))
                    MarkDoor(CellToTile(cell), m_owner->GetPlaceableSlots().GetIndex(cell));
            }
            else if (type == LadderType)
            {
                MarkLadder(cell);
            }
            else if (!block.IsForegroundDestroyed() && IsWalkPlatform(type))
            {
                MarkPlatform(CellToTile(cell));
            }
        }
    }
    MarkSolids();
    FillAllHeights();
}

// Judges a single step mostly by the tile it enters. Falls and jumps are limited by that tile's
// height above what lies below, while sideways steps into unsupported tiles depend on the tile
// being left.
bool PathFindingGrid::IsPassable(PathTileType from, const PathTile& to, int32_t dx, int32_t dy)
{
    switch (to.type)
    {
    case PathTileOpen:
    case PathTileDoor:
    case PathTilePlatformColumn:
        if (dy < 0)
            return to.heightAboveFloor <= static_cast<float>(MaxFall);
        // Rising is checked tile by tile against the height above the last footing, so a jump ends
        // after MaxRise rows however the path got there.
        if (dx == 0 && dy > 0)
            return to.heightAboveFloor <= static_cast<float>(MaxRise);
        // An open tile is not in this list: in mid-air a path can go straight up or down, or
        // sideways onto a standing tile, but not sideways through more air.
        return from == PathTileFloor || from == PathTileLadderLeft || from == PathTileLadder ||
               from == PathTileLadderRight || from == PathTileDoorTop || from == PathTileDoorFloor;
    case PathTileBlocked:
        return false;
    case PathTileLadder:
        // The middle of a ladder is entered from the side only. Vertical movement goes through the
        // left and right tiles, which accept steps from any direction.
        return dy == 0;
    case PathTileFloor:
    case PathTileLadderLeft:
    case PathTileLadderRight:
    case PathTileDoorTop:
    case PathTileDoorFloor:
    case PathTilePlatformTop:
        return true;
    default:
        LogError(L"Invalid pathfinding tile type:  %d", static_cast<int>(to.type));
        return false;
    }
}

// Picks the standing tile nearest to a point within a window clamped to the tiles. When nothing
// fits, it returns false and leaves found untouched.
bool PathFindingGrid::FindStandingTile(const IntVector2& around, int32_t halfX, int32_t halfY, bool acceptOpen,
                                       IntVector2& found) const
{
    const int32_t x0 = std::max(around.x - halfX, 0);
    const int32_t x1 = std::min(around.x + halfX, m_width - 1);
    const int32_t y0 = std::max(around.y - halfY, 0);
    const int32_t y1 = std::min(around.y + halfY, m_height - 1);
    const StaticArray2D<PathTile>* tiles = m_tiles.GetArray();
    int64_t best = -1;
    for (int32_t x = x0; x <= x1; ++x)
    {
        for (int32_t y = y0; y <= y1; ++y)
        {
            if (!IsStandingType(tiles->Get(x, y).type, acceptOpen))
                continue;
            const int64_t dx = x - around.x;
            const int64_t dy = y - around.y;
            const int64_t distance = dx * dx + dy * dy;
            // Ties keep the first tile met, so of two equally near ones the one with the smaller x
            // wins, then the one with the smaller y.
            if (best < 0 || distance < best)
            {
                best = distance;
                found = IntVector2(x, y);
            }
        }
    }
    return best >= 0;
}

// Wraps Search with counters for searches and for buffers that had to grow. False does not mean an
// empty path: with allowPartial, the nodes leading to the closest tile reached are still returned.
// True with an empty path means that start and goal share a tile.
bool PathFindingGrid::FindPath(const Vector3& from, const Vector3& to, bool allowPartial, Vector<PathNode>& path)
{
    ++m_searchCount;
    const size_t openCapacity = m_open.Capacity();
    const size_t pathCapacity = path.capacity();
    const bool found = Search(from, to, allowPartial, path);
    m_searchGrowths += (m_open.Capacity() != openCapacity ? 1u : 0u) + (path.capacity() != pathCapacity ? 1u : 0u);
    return found;
}

bool PathFindingGrid::Search(const Vector3& from, const Vector3& to, bool allowPartial, Vector<PathNode>& path)
{
    path.clear();
    m_openPeak = 0;
    if (!m_owner)
        return false;
    if (!m_built || m_builtRevision != m_owner->GetCellRevision())
        Rebuild();
    // Needed even when nothing was rebuilt, and after a Rebuild that returned early for lack of
    // tiles; the null check below then ends the search.
    Bind();
    if (!m_data)
        return false;
    IntVector2 fromCell;
    IntVector2 toCell;
    if (!m_owner->GetCellCoords(from, fromCell) || !m_owner->GetCellCoords(to, toCell))
        return false;
    IntVector2 start;
    IntVector2 goal;
    // Both searches can move an end away from the cell asked for; from here on, reaching the goal
    // means reaching the snapped tile.
    if (!FindStandingTile(CellToTile(fromCell), StartSearchX, StartSearchY, true, start) ||
        !FindStandingTile(CellToTile(toCell), GoalSearchX, GoalSearchY, false, goal))
        return false;

    // A new pair of search states instead of clearing every tile; when they run out, the
    // tiles are cleared once and the count starts again.
    if (m_stamp >= UINT32_MAX - 4)
    {
        for (int32_t y = 0; y < m_height; ++y)
            for (int32_t x = 0; x < m_width; ++x)
                At(x, y).searchState = 0;
        m_stamp = 0;
    }
    // Each search takes an even number for open and the next odd one for closed, 2 and 3 for the
    // first. Any other value left in a tile reads as unvisited.
    m_stamp += 2;
    const uint32_t open = m_stamp;
    const uint32_t closed = m_stamp + 1;

    // Straight-line distance in tiles. Each step costs at least 1, so the estimate never exceeds
    // the real cost still to go.
    auto distanceToGoal = [&goal](int32_t x, int32_t y) {
        const float dx = static_cast<float>(goal.x - x);
        const float dy = static_cast<float>(goal.y - y);
        return std::sqrt(dx * dx + dy * dy);
    };

    PathTile& first = At(start.x, start.y);
    first.g = 0.0f;
    first.h = 0.0f;
    first.f = 0.0f;
    // A negative parent also ends BuildPath's walk back.
    first.parent = IntVector2(-1, -1);
    first.searchState = open;
    m_open.Clear();
    m_open.Push(start, 0.0f);
    m_openPeak = 1;
    // Without any progress the partial path ends where it starts.
    IntVector2 closest = start;
    float closestH = distanceToGoal(start.x, start.y);
    bool found = false;
    while (!m_open.Empty())
    {
        const IntVector2 current = m_open.PopCheapest();
        PathTile& here = At(current.x, current.y);
        here.searchState = closed;
        if (current == goal)
        {
            found = true;
            break;
        }
        for (const auto& step : Steps)
        {
            const int32_t nx = current.x + step[0];
            const int32_t ny = current.y + step[1];
            if (!IsInside(nx, ny))
                continue;
            PathTile& next = At(nx, ny);
            // A tile keeps the first parent that reaches it, even if a cheaper way turns up later.
            // It is therefore queued at most once a search, and parent links cannot form a loop.
            if (next.searchState == open || next.searchState == closed)
                continue;
            if (!IsPassable(here.type, next, step[0], step[1]))
                continue;
            float cost = 1.0f;
            // Moving through open air costs more, above all upwards, so routes on footing are
            // preferred: three open tiles up cost 6, three floor tiles 3.
            if (next.type == PathTileOpen)
                cost = step[1] > 0 ? 2.0f : 1.1f;
            next.g = here.g + cost;
            next.h = distanceToGoal(nx, ny);
            next.f = next.g + next.h;
            next.parent = current;
            // Open tiles are left out so that a partial path does not stop in mid-air.
            if (next.h < closestH && next.type != PathTileOpen)
            {
                closestH = next.h;
                closest = IntVector2(nx, ny);
            }
            next.searchState = open;
            m_open.Push(IntVector2(nx, ny), next.f);
        }
        m_openPeak = std::max(m_openPeak, m_open.Size());
    }
    if (!found && !allowPartial)
        return false;
    BuildPath(start, found ? goal : closest, path);
    return found;
}

// Turns parent links into nodes in order of travel. The start tile gets no node, so a path whose
// end is the start stays empty.
void PathFindingGrid::BuildPath(const IntVector2& start, const IntVector2& end, Vector<PathNode>& path) const
{
    const StaticArray2D<PathTile>* tiles = m_tiles.GetArray();
    // Walked from the end back: node "next" is the one after this tile on the path.
    IntVector2 tile = end;
    IntVector2 next = end;
    const Vector3 offset = m_owner->GetCollisionOffset();
    while (tile != start && tile.x >= 0)
    {
        const PathTile& here = tiles->Get(tile);
        PathNode node;
        switch (here.type)
        {
        case PathTileLadderLeft:
            node.action = PathNode_LadderFromLeft;
            break;
        case PathTileLadder:
            node.action = PathNode_OnLadder;
            break;
        case PathTileLadderRight:
            node.action = PathNode_LadderFromRight;
            break;
        default:
            // The action tells how to leave this tile for the next one. At the end tile both are
            // the same, which gives Walk until SmoothPath replaces it with Arrive.
            if (next.x != tile.x)
                node.action = PathNode_Walk;
            else if (next.y > tile.y)
                node.action = PathNode_MoveUp;
            else if (next.y == tile.y)
                node.action = PathNode_Walk;
            else if (here.type == PathTilePlatformTop || here.type == PathTilePlatformColumn)
                node.action = PathNode_DropThroughPlatform;
            else
                node.action = PathNode_Fall;
            break;
        }
        if (here.type == PathTileDoor || here.type == PathTileDoorFloor)
            node.doorAction = PathDoor_Open;
        else if (here.type == PathTileDoorTop)
            node.doorAction = next.x != tile.x ? PathDoor_Close : PathDoor_Open;
        // The path is still reversed, so its back is the following node in travel order. The count
        // thus tells how many nodes of the same action come after this one: a run of three reads
        // 2, 1, 0.
        if (!path.empty() && path.back().action == node.action)
            node.repeatCount = path.back().repeatCount + 1;
        node.position = m_owner->GetCellCentre(TileToCell(tile)) + offset;
        node.doorIndex = here.doorIndex;
        path.push_back(node);
        next = tile;
        tile = here.parent;
    }
    std::reverse(path.begin(), path.end());
    SmoothPath(path);
}

// Adjusts actions that depend on neighbouring nodes. It works in place from front to back, so a
// node sees its predecessors already changed and its successors still as built.
void PathFindingGrid::SmoothPath(Vector<PathNode>& path)
{
    if (path.empty())
        return;
    auto isLadderEntry = [](PathNodeAction action) {
        return action == PathNode_LadderFromLeft || action == PathNode_LadderFromRight;
    };
    auto isDoorWork = [](PathDoorAction action) { return action == PathDoor_Open || action == PathDoor_Close; };
    const size_t last = path.size() - 1;
    for (size_t i = 0; i <= last; ++i)
    {
        PathNode& node = path[i];
        // A repeatCount of 0 marks the last rise before the ladder. It joins the ladder run, whose
        // count grows by one: ahead of 2, 1, 0 it becomes 3.
        if (node.action == PathNode_MoveUp && node.repeatCount == 0 && i < last && isLadderEntry(path[i + 1].action))
        {
            node.action = path[i + 1].action;
            node.repeatCount = path[i + 1].repeatCount + 1;
        }
        // The next node falls, so the door underfoot has to open instead of close.
        if (node.action == PathNode_Walk && node.doorAction == PathDoor_Close && i < last &&
            path[i + 1].action == PathNode_Fall)
            node.doorAction = PathDoor_Open;
        // A ladder tile with no step-off tile on either side of it in the path is merely being
        // crossed, so it is walked.
        if (node.action == PathNode_OnLadder && i > 0 && i < last && !isLadderEntry(path[i - 1].action) &&
            !isLadderEntry(path[i + 1].action))
            node.action = PathNode_Walk;
        if (node.doorAction == PathDoor_None)
        {
            // The third node after the door restores it: with door work at node 4 and none at 5
            // and 6, node 7 gets Restore. Restore is not door work itself, so it does not trigger
            // another.
            if (i > 2 && path[i - 1].doorAction == PathDoor_None && path[i - 2].doorAction == PathDoor_None &&
                isDoorWork(path[i - 3].doorAction))
            {
                node.doorAction = PathDoor_Restore;
                node.doorIndex = path[i - 3].doorIndex;
            }
            else if (i + 2 <= last && path[i + 2].action != PathNode_Fall && isDoorWork(path[i + 1].doorAction))
            {
                node.doorAction = path[i + 1].doorAction;
                node.doorIndex = path[i + 1].doorIndex;
            }
        }
    }
    PathNode& end = path[last];
    end.action = PathNode_Arrive;
    // A path that ends two nodes after the door has no third node to restore it, so the last node
    // takes that over.
    if (path.size() >= 3 && end.doorAction == PathDoor_None && path[last - 1].doorAction == PathDoor_None &&
        isDoorWork(path[last - 2].doorAction))
    {
        end.doorAction = PathDoor_Restore;
        end.doorIndex = path[last - 2].doorIndex;
    }
}

// Moves the positions only; actions, counts and door indices do not depend on where the path lies.
void PathFindingGrid::OffsetPath(Vector<PathNode>& path, const Vector3& offset)
{
    for (PathNode& node : path)
        node.position = node.position + offset;
}
