// The walkers' tile picture of a grid and the search over it, on small grids drawn as text
// (rows top first: '#' stone brick, 'H' ladder, '=' platform, '.' empty), with our walker's
// numbers (3 x 3 tiles, tile = cell + (1, 0), a rise of 3, a fall of 25): floor and steps,
// ladders, rises and drops, the goal search, a door in a wall, partial paths, the rebuild
// after a cell change, and the one-pass rebuild against the marking with height walks it
// replaced, on every ship file of the game and on the fixtures.

#include "../../GameObject/Placeable/PlaceableTestSupport.h"

#include "Game/AI/Pathfinding/PathFindingGrid.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Placeable/Kinds/DoorObject.h"
#include "Game/GameObject/Ship/Airship.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
// The rebuild as first written: every marking fills the heights above each standing tile it
// makes by walking up its column there and then.
class LiteralGrid
{
public:
    // Two passes in a fixed order: doors, ladders and platforms first, then solid blocks over
    // them. A solid cell must have the last word on the tiles it covers, and Solid has to find the
    // door marks already in place to tell the floor of a doorway from a plain one. Swapping the
    // passes would let doors and platforms overwrite blocked tiles.
    LiteralGrid(const BlockGridObject& grid, int width, int height) : m_grid(grid), m_width(width), m_height(height)
    {
        // Width and height are in tiles and are the caller's, so the picture can be compared tile
        // by tile; the loops below run over the grid's cells instead.
        m_tiles.assign(static_cast<size_t>(width * height), PathTile());
        const int cellsWide = grid.GetWidth();
        const int cellsHigh = grid.GetHeight();
        for (int y = 0; y < cellsHigh; ++y)
            for (int x = 0; x < cellsWide; ++x)
            {
                const BlockInstance cell = grid.GetBlockInstanceOrEmpty(IntVector2(x, y));
                const uint8_t type = cell.GetForegroundType();
                const IntVector2 tile = PathFindingGrid::CellToTile(IntVector2(x, y));
                // Cells of these two types count only when a DoorObject stands in their slot; any
                // other placeable there marks nothing in this pass.
                if (type == 5 || type == 8)
                {
                    if (dynamic_cast<const DoorObject*>(grid.GetPlaceableSlots().GetAt(IntVector2(x, y))))
                        Door(tile, grid.GetPlaceableSlots().GetIndex(IntVector2(x, y)));
                }
                else if (type == PathFindingGrid::LadderType)
                    Ladder(IntVector2(x, y));
                else if (!cell.IsForegroundDestroyed() && PathFindingGrid::IsWalkPlatform(type))
                    Platform(tile);
            }
        // Bottom row first matters. With solid cells at y = 0 and y = 1, the lower one blocks rows
        // 0 to 2 and puts a floor in row 3, then the upper one blocks rows 1 to 3 and moves the
        // floor to row 4. Going downwards, the lower cell would write its floor into the upper
        // one's blocked tiles.
        for (int y = 0; y < cellsHigh; ++y)
            for (int x = 0; x < cellsWide; ++x)
            {
                const BlockInstance cell = grid.GetBlockInstanceOrEmpty(IntVector2(x, y));
                const uint8_t type = cell.GetForegroundType();
                if (cell.IsForegroundDestroyed() || !PathFindingGrid::IsSolidForWalking(type))
                    continue;
                // A solid cell that belongs to a door was handled in the first pass; marking it
                // here would block the tiles the door leads through.
                if (dynamic_cast<const DoorObject*>(grid.GetPlaceableSlots().GetAt(IntVector2(x, y))))
                    continue;
                Solid(PathFindingGrid::CellToTile(IntVector2(x, y)));
            }
    }
    const PathTile& At(int x, int y) const { return m_tiles[static_cast<size_t>(y * m_width + x)]; }

private:
    PathTile& Get(int x, int y) { return m_tiles[static_cast<size_t>(y * m_width + x)]; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    // Writes the distance to the standing tile into the tiles above it, up to the first type that
    // does not pass heights on, or the grid's top. With the standing tile in row 3, row 5 gets 2.
    // The standing tile itself is not written. A later call overwrites an earlier one, so the
    // result depends on the order of the markings.
    void Fill(int x, int standing)
    {
        for (int y = standing + 1; y < m_height; ++y)
        {
            PathTile& tile = Get(x, y);
            if (!PathFindingGrid::IsHeightPassing(tile.type))
                break;
            tile.heightAboveFloor = static_cast<float>(y - standing);
        }
    }
    // The tiles a cell covers, as a half-open range: lower belongs to it, upper does not. A cell
    // at x = 8 is tile 9 and covers columns 8 to 10. The upper corner is counted from the lower
    // one after clamping, so a rectangle pushed in at the left or bottom edge keeps its full size.
    void Rect(const IntVector2& t, IntVector2& lower, IntVector2& upper) const
    {
        lower = IntVector2(std::max(t.x + PathFindingGrid::GridOffset.x, 0), std::max(t.y + PathFindingGrid::GridOffset.y, 0));
        upper = IntVector2(std::min(lower.x + PathFindingGrid::CoverageWidth, m_width),
                           std::min(lower.y + PathFindingGrid::CoverageHeight, m_height));
    }
    // Blocks the covered tiles whatever they were before, then makes the row above them the place
    // to stand. That row is where a walker's reference point is, not its feet, which is why it
    // lies a full coverage height above the cell.
    void Solid(const IntVector2& t)
    {
        IntVector2 lower, upper;
        Rect(t, lower, upper);
        for (int y = lower.y; y < upper.y; ++y)
            for (int x = lower.x; x < upper.x; ++x)
                Get(x, y).type = PathTileBlocked;
        // Coverage that reaches the grid's top leaves no row to stand in, so such a cell only
        // blocks.
        if (upper.y >= m_height)
            return;
        for (int x = lower.x; x < upper.x; ++x)
        {
            PathTile& above = Get(x, upper.y);
            // Keeps the door visible in a doorway's floor. A door cell at y = 1 marks rows 1 to 3;
            // the floor cell at y = 0 then blocks rows 0 to 2 and turns row 3 into a door floor.
            // The door index is not touched, so it stays with the tile.
            above.type = (above.type == PathTileDoor || above.type == PathTileDoorFloor) ? PathTileDoorFloor : PathTileFloor;
            above.heightAboveFloor = 0.0f;
            Fill(x, upper.y);
        }
    }
    // Unlike a solid cell, a platform marks a single column and blocks nothing: its own rows
    // become a platform column and the row above them its top.
    void Platform(const IntVector2& t)
    {
        if (!Inside(t.x, t.y))
            return;
        const int lowerY = std::max(t.y + PathFindingGrid::GridOffset.y, 0);
        const int upperY = std::min(lowerY + PathFindingGrid::CoverageHeight, m_height);
        // A top made by a lower platform survives inside the column of a higher one. With
        // platforms at y = 0 and y = 2, the first top is in row 3; the second column takes rows 2
        // and 4, leaves row 3 alone and gets its own top in row 5.
        for (int y = t.y; y < upperY; ++y)
            if (Get(t.x, y).type != PathTilePlatformTop)
                Get(t.x, y).type = PathTilePlatformColumn;
        if (upperY >= m_height)
            return;
        Get(t.x, upperY).type = PathTilePlatformTop;
        Get(t.x, upperY).heightAboveFloor = 0.0f;
        Fill(t.x, upperY);
    }
    // Marks the covered tiles with the door and its slot index, and the row above them as the
    // door's top. Stacked door cells are visited from below, so each one turns the top left by the
    // cell beneath it into a door tile again, and only the highest cell's top remains.
    void Door(const IntVector2& t, int index)
    {
        IntVector2 lower, upper;
        Rect(t, lower, upper);
        for (int y = lower.y; y < upper.y; ++y)
            for (int x = lower.x; x < upper.x; ++x)
            {
                Get(x, y).type = PathTileDoor;
                Get(x, y).doorIndex = index;
                // Every door tile counts as a standing place for the tiles above it, but its own
                // height is not reset here: it keeps what an earlier fill left in it.
                Fill(x, y);
            }
        if (upper.y >= m_height)
            return;
        for (int x = lower.x; x < upper.x; ++x)
        {
            Get(x, upper.y).type = PathTileDoorTop;
            Get(x, upper.y).heightAboveFloor = 0.0f;
            Get(x, upper.y).doorIndex = index;
            Fill(x, upper.y);
        }
    }
    // Marks a whole run of ladder cells at once, from whichever of its cells comes first. The
    // lower part is three tiles wide, with a side tile left and right for stepping off; the upper
    // part is the middle column alone.
    void Ladder(const IntVector2& cell)
    {
        const IntVector2 t = PathFindingGrid::CellToTile(cell);
        // The later cells of a run already marked find a ladder tile and stop here. The bounds
        // test also covers t.x for the last loop, which checks only y.
        if (!Inside(t.x, t.y) || Get(t.x, t.y).type == PathTileLadder)
            return;
        // Widens the run down and up from this cell; b0 and b1 are its lowest and highest cell,
        // both inclusive.
        int b0 = cell.y, b1 = cell.y;
        while (b0 > 0 && m_grid.GetBlockInstanceOrEmpty(IntVector2(cell.x, b0 - 1)).GetForegroundType() == 9)
            --b0;
        while (b1 + 1 < m_grid.GetHeight() &&
               m_grid.GetBlockInstanceOrEmpty(IntVector2(cell.x, b1 + 1)).GetForegroundType() == 9)
            ++b1;
        if (b1 - b0 + 1 < PathFindingGrid::MinLadderRun)
            return;
        const int bottom = PathFindingGrid::CellToTile(IntVector2(cell.x, b0)).y;
        const int top = PathFindingGrid::CellToTile(IntVector2(cell.x, b1)).y;
        const int r = PathFindingGrid::RefAboveFeet;
        // Side tiles end RefAboveFeet rows below the top cell's tile. Each tile here is a standing
        // place with height 0, so the fill from the last of these rows gives the heights further
        // up.
        for (int y = std::max(bottom, 0); y <= top - r && y < m_height; ++y)
            for (int dx = -1; dx <= 1; ++dx)
            {
                if (!Inside(t.x + dx, y))
                    continue;
                Get(t.x + dx, y).type = dx < 0 ? PathTileLadderLeft : (dx > 0 ? PathTileLadderRight : PathTileLadder);
                Get(t.x + dx, y).heightAboveFloor = 0.0f;
                Fill(t.x + dx, y);
            }
        // The column goes on RefAboveFeet rows beyond the top cell's tile, so that the reference
        // point can rise past the ladder's end. These tiles get no height of their own and start
        // no fill.
        for (int y = std::max(top - r + 1, 0); y <= top + r && y < m_height; ++y)
            Get(t.x, y).type = PathTileLadder;
    }

    // Held by reference, so the grid must outlive this object.
    const BlockGridObject& m_grid;
    int m_width;
    int m_height;
    // Row by row from the bottom: tile (x, y) is at y * m_width + x.
    std::vector<PathTile> m_tiles;
};

// Tiles that differ from the literal rebuild: type and door everywhere, the height where a
// step reads it.
int CountDifferences(const PathFindingGrid& paths, const BlockGridObject& grid, std::string& first)
{
    // The literal picture is drawn from the grid as it is now, so the paths must have been rebuilt
    // since the last cell change; otherwise stale tiles count as differences.
    const LiteralGrid literal(grid, paths.GetWidth(), paths.GetHeight());
    int differences = 0;
    for (int y = 0; y < paths.GetHeight(); ++y)
        for (int x = 0; x < paths.GetWidth(); ++x)
        {
            const PathTile ours = paths.GetTile(IntVector2(x, y));
            const PathTile& theirs = literal.At(x, y);
            // Heights on other types may differ without harm, because no step looks at them.
            const bool heightRead =
                ours.type == PathTileOpen || ours.type == PathTileDoor || ours.type == PathTilePlatformColumn;
            if (ours.type != theirs.type || ours.doorIndex != theirs.doorIndex ||
                (heightRead && ours.heightAboveFloor != theirs.heightAboveFloor))
            {
                // Only the first difference is described, the lowest row's leftmost; with none,
                // the text is left as it was.
                if (differences++ == 0)
                    first = "tile (" + std::to_string(x) + ", " + std::to_string(y) + "): type " +
                            std::to_string(ours.type) + " / " + std::to_string(theirs.type) + ", height " +
                            std::to_string(ours.heightAboveFloor) + " / " + std::to_string(theirs.heightAboveFloor);
            }
        }
    return differences;
}

// Three ways of counting meet here: text rows run from the top, cells from the bottom left, and
// tiles are cells moved one to the right. Path nodes carry world positions, so the tests turn them
// back into cells with CellOf and into tiles with CellToTile.
class PathFindingGridTest : public PlaceableTest
{
protected:
    // A bare grid of the rows (top first).
    BlockGridObject* Draw(const std::vector<std::string>& rows)
    {
        const int height = static_cast<int>(rows.size());
        // The first row sets the width, so there must be at least one row and none may be shorter.
        const int width = static_cast<int>(rows[0].size());
        BlockGridObject* grid = MakeBareGrid(width, height, false);
        if (!grid)
            return nullptr;
        for (int row = 0; row < height; ++row)
            for (int x = 0; x < width; ++x)
            {
                const char c = rows[static_cast<size_t>(row)][static_cast<size_t>(x)];
                const uint8_t type = c == '#' ? StoneBrickType : c == 'H' ? LadderPlaceableType
                                                           : c == '=' ? TitaniumPlatformType
                                                                      : ForegroundEmptyType;
                // Text row 0 is the highest cell row: with five rows, row 4 is y = 0. Characters
                // other than the three known ones leave the cell as the bare grid made it.
                if (type != ForegroundEmptyType)
                    grid->SetBlockType(IntVector2(x, height - 1 - row), type, 0, true, false, false);
            }
        return grid;
    }
    // Where a walker's reference point stands with its feet on top of the cell's row.
    static Vector3 Standing(const BlockGridObject* grid, int x, int floorRow)
    {
        // This is the centre of the cell just above the floor. For floor row 0 that is row 1,
        // whose tile lies inside the floor's coverage, while the nodes of a path lie in row 3; the
        // tests count on the search finding the standing tile from there.
        return grid->GetCellCentre(IntVector2(x, floorRow + 1)) + grid->GetCollisionOffset();
    }
    // The cell of a node's position.
    static IntVector2 CellOf(const BlockGridObject* grid, const PathNode& node)
    {
        // Starts off the grid, so a position that yields no cell cannot pass for a real one.
        IntVector2 cell(-1, -1);
        grid->GetCellCoords(node.position, cell);
        return cell;
    }
    // Text for failure messages: each node's position cut to whole numbers, then its action and
    // its door action.
    static std::string Describe(const Vector<PathNode>& path)
    {
        std::string text;
        for (const PathNode& node : path)
            text += "(" + std::to_string(static_cast<int>(node.position.x)) + "," +
                    std::to_string(static_cast<int>(node.position.y)) + " a" + std::to_string(node.action) + " d" +
                    std::to_string(node.doorAction) + ") ";
        return text;
    }
};
} // namespace

TEST_F(PathFindingGridTest, AFloorRowIsWalkedAtOneAStepWithTheHeadAboveTheFeet)
{
    BlockGridObject* grid = Draw({"..........", "..........", "..........", "..........", "##########"});
    ASSERT_NE(nullptr, grid);
    PathFindingGrid paths(grid);
    Vector<PathNode> path;
    ASSERT_TRUE(paths.FindPath(Standing(grid, 1, 0), Standing(grid, 8, 0), false, path));
    // The blocks' coverage: three rows blocked, the fourth floor, one tile beyond each end.
    for (int x = 0; x <= 11; ++x)
    {
        // Ten cells are tiles 1 to 10, and each covers one more tile on either side, hence columns
        // 0 to 11.
        EXPECT_EQ(PathTileBlocked, paths.GetTile(IntVector2(x, 2)).type) << x;
        EXPECT_EQ(PathTileFloor, paths.GetTile(IntVector2(x, 3)).type) << x;
    }
    EXPECT_EQ(PathTileOpen, paths.GetTile(IntVector2(12, 3)).type);
    // The floor tiles are in row 3, so row 5 is two above them.
    EXPECT_FLOAT_EQ(2.0f, paths.GetTile(IntVector2(4, 5)).heightAboveFloor);
    // From cell 1 to cell 8 is seven steps; the start is not a node, so the first one is cell 2.
    ASSERT_EQ(7u, path.size()) << Describe(path);
    // Cell 8 is tile 9. Its cost is still there to read after the search: seven steps at 1 each.
    EXPECT_FLOAT_EQ(7.0f, paths.GetTile(IntVector2(9, 3)).g);
    for (size_t i = 0; i < path.size(); ++i)
    {
        // Each node counts the nodes after it with its action (the last one was a walk too).
        if (i + 1 < path.size())
        {
            EXPECT_EQ(PathNode_Walk, path[i].action) << i;
            // With seven nodes the first counts 6 and the sixth counts 1; the last node arrives
            // and is left out.
            EXPECT_EQ(static_cast<int>(path.size() - 1 - i), path[i].repeatCount);
        }
        // The reference point is the head's cell: two rows above the feet's.
        EXPECT_EQ(IntVector2(static_cast<int>(i) + 2, 3), CellOf(grid, path[i])) << i;
        const Vector3 centre = grid->GetCellCentre(CellOf(grid, path[i])) + grid->GetCollisionOffset();
        EXPECT_FLOAT_EQ(centre.x, path[i].position.x);
        EXPECT_FLOAT_EQ(centre.y, path[i].position.y);
    }
    EXPECT_EQ(PathNode_Arrive, path.back().action);
}

TEST_F(PathFindingGridTest, LaddersOfAtLeastThreeCellsGiveClimbingTilesAndStepOffRows)
{
    struct Case
    {
        int cells;
        bool marked;
    };
    // One cell below the least run, exactly on it, and well above it.
    for (const Case c : {Case{2, false}, Case{3, true}, Case{6, true}})
    {
        SCOPED_TRACE(c.cells);
        std::vector<std::string> rows(12, "..........");
        // Text row 10 of 12 is cell row 1, so the ladder hangs one row above the bottom, with no
        // floor that could mark tiles of its own.
        for (int i = 0; i < c.cells; ++i)
            rows[rows.size() - 2 - static_cast<size_t>(i)][4] = 'H';
        BlockGridObject* grid = Draw(rows);
        ASSERT_NE(nullptr, grid);
        PathFindingGrid paths(grid);
        // No search runs in this test, so the tiles have to be built by hand.
        paths.Rebuild();
        // Ladder cell (4, 1) is tile (5, 1); the step-off rows end RefAboveFeet below the top's tile.
        const int stepOffTop = 1 + c.cells - 1 - PathFindingGrid::RefAboveFeet;
        for (int y = 0; y < paths.GetHeight(); ++y)
        {
            // A run that is too short must leave all three columns open, which is why both ranges
            // depend on the mark.
            const bool stepOff = c.marked && y >= 1 && y <= stepOffTop;
            const bool climb = c.marked && y >= 1 && y <= c.cells + PathFindingGrid::RefAboveFeet;
            EXPECT_EQ(stepOff ? PathTileLadderLeft : PathTileOpen, paths.GetTile(IntVector2(4, y)).type) << y;
            EXPECT_EQ(climb ? PathTileLadder : PathTileOpen, paths.GetTile(IntVector2(5, y)).type) << y;
            EXPECT_EQ(stepOff ? PathTileLadderRight : PathTileOpen, paths.GetTile(IntVector2(6, y)).type) << y;
        }
        std::string first;
        EXPECT_EQ(0, CountDifferences(paths, *grid, first)) << first;
    }
}

TEST_F(PathFindingGridTest, StepsRiseAtMostAFullJumpAndDropsAtMostTwentyFive)
{
    const PathTile open;
    struct Case
    {
        const char* what;
        PathTileType from;
        PathTileType to;
        // The height above the floor of the tile stepped into, not of the one left.
        float height;
        int dx, dy;
        bool passable;
    };
    const Case cases[] = {
        {"up into open at the rise", PathTileOpen, PathTileOpen, 3.0f, 0, 1, true},
        {"up into open above the rise", PathTileOpen, PathTileOpen, 4.0f, 0, 1, false},
        {"a drop of 25", PathTileOpen, PathTileOpen, 25.0f, 0, -1, true},
        {"a drop of 26", PathTileOpen, PathTileOpen, 26.0f, 0, -1, false},
        {"sideways in the air", PathTileOpen, PathTileOpen, 1.0f, 1, 0, false},
        {"sideways off a floor", PathTileFloor, PathTileOpen, 1.0f, 1, 0, true},
        {"sideways off a ladder side", PathTileLadderLeft, PathTileDoor, 1.0f, -1, 0, true},
        {"onto a ladder sideways", PathTileLadderLeft, PathTileLadder, 0.0f, 1, 0, true},
        {"up a ladder column", PathTileLadder, PathTileLadder, 0.0f, 0, 1, false},
        {"into a block", PathTileFloor, PathTileBlocked, 0.0f, 1, 0, false},
        {"onto a platform top from anywhere", PathTileOpen, PathTilePlatformTop, 0.0f, 0, 1, true},
    };
    for (const Case& c : cases)
    {
        PathTile to = open;
        to.type = c.to;
        to.heightAboveFloor = c.height;
        EXPECT_EQ(c.passable, PathFindingGrid::IsPassable(c.from, to, c.dx, c.dy)) << c.what;
    }
    PathTile bad = open;
    // A type outside the enumeration must be refused and logged, not taken for open.
    bad.type = static_cast<PathTileType>(42);
    EXPECT_FALSE(PathFindingGrid::IsPassable(PathTileFloor, bad, 1, 0));
    EXPECT_NE(std::string::npos, ReadErrorLog().find("Invalid pathfinding tile type:  42"));

    // On a grid: a step of three cells is climbed, one of four is not.
    for (int step : {3, 4})
    {
        SCOPED_TRACE(step);
        std::vector<std::string> rows(10, "..............");
        rows.back() = "##############";
        // The step fills cells 8 to 13 above the floor row. Three cells high, its floor tiles are
        // in row 6, three above the lower floor's row 3, which is the full rise; four cells high
        // they are in row 7, one too many.
        for (int i = 0; i < step; ++i)
            rows[rows.size() - 2 - static_cast<size_t>(i)].replace(8, 6, "######");
        BlockGridObject* grid = Draw(rows);
        ASSERT_NE(nullptr, grid);
        PathFindingGrid paths(grid);
        Vector<PathNode> path;
        EXPECT_EQ(step == 3, paths.FindPath(Standing(grid, 2, 0), Standing(grid, 11, step), false, path))
            << Describe(path);
        if (step == 3)
        {
            // Rows 4, 5 and 6 are one upward node each before the path turns onto the step.
            EXPECT_EQ(3, std::count_if(path.begin(), path.end(),
                                       [](const PathNode& node) { return node.action == PathNode_MoveUp; }));
        }
        // Back down either step is a fall, one node a cell.
        EXPECT_TRUE(paths.FindPath(Standing(grid, 11, step), Standing(grid, 2, 0), false, path));
        // The step off the edge is sideways and not a fall; only the rows below it count, three or
        // four.
        EXPECT_EQ(step, std::count_if(path.begin(), path.end(), [](const PathNode& node) {
                      return node.action == PathNode_Fall;
                  })) << Describe(path);
    }
}

TEST_F(PathFindingGridTest, AGoalInsideBlocksNeedsAStandingTileWithinTheGoalBox)
{
    std::vector<std::string> rows(20, std::string(30, '#'));
    for (int row = 0; row < 5; ++row)
        rows[static_cast<size_t>(row)] = std::string(30, '.');
    // Solid cells 0 to 14: the top floor's tiles are in row 17 (14 + CoverageHeight); the
    // goal's box reaches 4 rows.
    BlockGridObject* grid = Draw(rows);
    ASSERT_NE(nullptr, grid);
    PathFindingGrid paths(grid);
    Vector<PathNode> path;
    const Vector3 start = Standing(grid, 5, 14);
    struct Case
    {
        int row;
        bool found;
    };
    // The box from row 13 just reaches the standing tiles in row 17, while from row 12 it ends in
    // row 16, inside the blocks.
    for (const Case c : {Case{5, false}, Case{12, false}, Case{13, true}, Case{16, true}})
    {
        const Vector3 target = grid->GetCellCentre(IntVector2(20, c.row)) + grid->GetCollisionOffset();
        EXPECT_EQ(c.found, paths.FindPath(start, target, false, path)) << c.row;
    }
    // Off the grid: no path.
    EXPECT_FALSE(paths.FindPath(start, Vector3(-1000.0f, 0.0f, 0.0f), true, path));
    // The last search before this one filled the path, so an empty one shows that a failed search
    // clears it, even with partial paths allowed.
    EXPECT_TRUE(path.empty());
}

TEST_F(PathFindingGridTest, APartialPathEndsNearestTheGoalAndIsEmptyWithoutProgress)
{
    // Boxed in: one free tile column between two tall walls.
    BlockGridObject* boxed = Draw({"...#...#.........", "...#...#.........", "...#...#.........", "...#...#.........",
                                   "...#...#.........", "...#...#.........", "#################"});
    // The walls at cells 3 and 7 cover tiles 3 to 5 and 7 to 9, which leaves column 6, the
    // walker's own cell 5.
    ASSERT_NE(nullptr, boxed);
    PathFindingGrid boxedPaths(boxed);
    Vector<PathNode> path;
    EXPECT_FALSE(boxedPaths.FindPath(Standing(boxed, 5, 0), Standing(boxed, 14, 0), true, path));
    EXPECT_TRUE(path.empty()) << Describe(path);

    // A wall of four cells on the way: the path goes to its foot.
    BlockGridObject* wall = Draw({"........#......", "........#......", "........#......", "........#......",
                                  "###############"});
    ASSERT_NE(nullptr, wall);
    PathFindingGrid wallPaths(wall);
    EXPECT_FALSE(wallPaths.FindPath(Standing(wall, 1, 0), Standing(wall, 13, 0), false, path));
    EXPECT_TRUE(path.empty());
    // The result tells whether the goal was reached, not whether there is a path: a partial path
    // is handed over together with false.
    EXPECT_FALSE(wallPaths.FindPath(Standing(wall, 1, 0), Standing(wall, 13, 0), true, path));
    ASSERT_FALSE(path.empty());
    // The last standing tile before the wall's coverage: cell 6 (the wall blocks tiles 8 to 10).
    EXPECT_EQ(IntVector2(6, 3), CellOf(wall, path.back())) << Describe(path);
    // A partial path ends with an arrival like a full one, so the action alone does not show that
    // the goal was missed.
    EXPECT_EQ(PathNode_Arrive, path.back().action);
}

TEST_F(PathFindingGridTest, ATileChangeRebuildsBeforeTheNextSearchAndNotBefore)
{
    BlockGridObject* grid = Draw({"..........", "..........", "..........", "..........", "##########"});
    ASSERT_NE(nullptr, grid);
    PathFindingGrid paths(grid);
    Vector<PathNode> path;
    ASSERT_TRUE(paths.FindPath(Standing(grid, 1, 0), Standing(grid, 8, 0), false, path));
    EXPECT_EQ(1u, paths.GetRebuildCount());
    ASSERT_TRUE(paths.FindPath(Standing(grid, 8, 0), Standing(grid, 1, 0), false, path));
    // Nothing changed in between, so the second search uses the tiles of the first.
    EXPECT_EQ(1u, paths.GetRebuildCount());
    // A wall of four cells: nothing changes until the next search, which no longer gets through.
    for (int y = 1; y <= 4; ++y)
        grid->SetBlockType(IntVector2(5, y), StoneBrickType, 0, true, false, false);
    EXPECT_EQ(1u, paths.GetRebuildCount());
    // Cell 5 is tile 6. It still shows the old floor, since reading a tile does not rebuild
    // either.
    EXPECT_EQ(PathTileFloor, paths.GetTile(IntVector2(6, 3)).type);
    EXPECT_FALSE(paths.FindPath(Standing(grid, 1, 0), Standing(grid, 8, 0), false, path));
    // Four changed cells cost a single rebuild, made by the search itself.
    EXPECT_EQ(2u, paths.GetRebuildCount());
    EXPECT_EQ(PathTileBlocked, paths.GetTile(IntVector2(6, 3)).type);
}

TEST_F(PathFindingGridTest, SearchesCountTheGrowthsOfTheOpenListAndThePathOnlyWhenTheyGrow)
{
    BlockGridObject* grid = Draw({"..........", "..........", "..........", "..........", "##########"});
    ASSERT_NE(nullptr, grid);
    PathFindingGrid paths(grid);
    Vector<PathNode> path;
    ASSERT_TRUE(paths.FindPath(Standing(grid, 1, 0), Standing(grid, 8, 0), false, path));
    // The first search grows both from nothing.
    EXPECT_EQ(2u, paths.GetSearchGrowthCount());
    // The same walk both ways, and a shorter one, fit in what is held.
    ASSERT_TRUE(paths.FindPath(Standing(grid, 8, 0), Standing(grid, 1, 0), false, path));
    ASSERT_TRUE(paths.FindPath(Standing(grid, 2, 0), Standing(grid, 5, 0), false, path));
    // Passing the same path again matters: it keeps its room between searches, so neither list has
    // to grow.
    EXPECT_EQ(2u, paths.GetSearchGrowthCount());
    // A path of the caller's own, new and empty, grows once.
    Vector<PathNode> fresh;
    ASSERT_TRUE(paths.FindPath(Standing(grid, 1, 0), Standing(grid, 8, 0), false, fresh));
    // Only the new path grows; the open list belongs to the grid and is already large enough.
    EXPECT_EQ(3u, paths.GetSearchGrowthCount());
    EXPECT_EQ(4u, paths.GetSearchCount());
}

TEST_F(PathFindingGridTest, ADoorInAWallIsOpenedBeforeItAndRestoredThreeNodesAfter)
{
    BlockGridObject* grid = Draw({"........#.......", "........#.......", "........#.......", "........#.......",
                                  "........#.......", "........#.......", "################"});
    ASSERT_NE(nullptr, grid);
    // The door takes the wall's three lowest cells (its support cell on the floor row).
    for (int y = 0; y <= 3; ++y)
        grid->SetBlockType(IntVector2(8, y), y == 0 ? StoneBrickType : ForegroundEmptyType, 0, true, false, false);
    WriteText("Door.lua", "objectType = \"DoorObject\"\nname = \"Door\"\nnumCellsX = 1\nnumCellsY = 4\n"
                          "placementMap = \"2666\"\nisRotatable = false\nisBuildingObject = true\n"
                          "interactive = true\nopenSound = \"\"\ncloseSound = \"\"\n");
    auto* door = dynamic_cast<DoorObject*>(MakePlaced(*grid, Path("Door.lua"), IntVector2(8, 0)));
    ASSERT_NE(nullptr, door);
    // Taken from one of the door's own cells; the path's nodes must name the door by this same
    // slot index.
    const int doorIndex = grid->GetPlaceableSlots().GetIndex(IntVector2(8, 2));
    ASSERT_GE(doorIndex, 0);
    PathFindingGrid paths(grid);
    Vector<PathNode> path;
    ASSERT_TRUE(paths.FindPath(Standing(grid, 2, 0), Standing(grid, 14, 0), false, path)) << Describe(path);
    // Start values for "no door tile found": the first assertion after the loop fails if firstDoor
    // is still the path's size.
    size_t firstDoor = path.size();
    size_t lastDoor = 0;
    for (size_t i = 0; i < path.size(); ++i)
    {
        const PathTile tile = paths.GetTile(PathFindingGrid::CellToTile(CellOf(grid, path[i])));
        // In a doorway the walked row is door floor rather than plain door, so both types count as
        // being in the door.
        if (tile.type == PathTileDoor || tile.type == PathTileDoorFloor)
        {
            firstDoor = std::min(firstDoor, i);
            lastDoor = i;
        }
    }
    ASSERT_LT(firstDoor, path.size()) << Describe(path);
    // These two checks keep the indices firstDoor - 1 and lastDoor + 3 inside the path.
    ASSERT_GT(firstDoor, 0u);
    ASSERT_LT(lastDoor + 3, path.size()) << Describe(path);
    EXPECT_EQ(PathDoor_Open, path[firstDoor - 1].doorAction) << Describe(path);
    EXPECT_EQ(doorIndex, path[firstDoor - 1].doorIndex);
    EXPECT_EQ(PathDoor_Restore, path[lastDoor + 3].doorAction) << Describe(path);
    EXPECT_EQ(doorIndex, path[lastDoor + 3].doorIndex);
    std::string first;
    EXPECT_EQ(0, CountDifferences(paths, *grid, first)) << first;
}

TEST_F(PathFindingGridTest, TheOnePassRebuildMatchesTheLiteralOneOnEveryShipFile)
{
    // Every file of the ships' folder: object files (they name their class) and ship
    // records (cells and placeables read onto a ship of the ship file).
    struct ShipFile
    {
        std::string file;
        bool record;
    };
    std::vector<ShipFile> files;
    std::error_code error;
    // The error-code forms do not throw. A missing folder, looked up from the working directory,
    // ends the loop at once and is caught by the count of files below.
    for (std::filesystem::recursive_directory_iterator it("../Data/Objects/AirShips", error), end;
         !error && it != end; it.increment(error))
    {
        if (!it->is_regular_file() || it->path().extension() != ".lua")
            continue;
        std::ifstream in(it->path());
        // The extra brackets around the first iterator keep this from being read as a function
        // declaration.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        files.push_back({it->path().generic_string(), text.find("objectType") == std::string::npos});
    }
    // Directory order is unspecified; sorting makes the runs and their traces repeatable.
    std::sort(files.begin(), files.end(), [](const ShipFile& a, const ShipFile& b) { return a.file < b.file; });
    // Without a least count, an empty or misplaced folder would pass with nothing compared.
    ASSERT_GE(files.size(), 13u);
    // The ship crews walk is among them.
    EXPECT_TRUE(std::any_of(files.begin(), files.end(), [](const ShipFile& entry) {
        return entry.record && entry.file == "../Data/Objects/AirShips/RaiderSloop.lua";
    }));
    for (const ShipFile& entry : files)
    {
        SCOPED_TRACE(entry.file);
        const Vector3 origin;
        // A record names no class, so it needs a ship made from the general ship file first; an
        // object file creates its ship directly.
        Airship* ship = dynamic_cast<Airship*>(gameWorld->CreateObject(
            entry.record ? std::wstring(L"../Data/Objects/Airship.lua") : NarrowToWide(entry.file.c_str()), &origin,
            0.0f));
        ASSERT_NE(nullptr, ship) << ReadErrorLog();
        if (entry.record)
        {
            EXPECT_TRUE(ship->GetLuaText().LoadFromLuaFile(NarrowToWide(entry.file.c_str()))) << ReadErrorLog();
        }
        PathFindingGrid* paths = ship->GetPathFindingGrid();
        ASSERT_NE(nullptr, paths);
        // Both the comparison and the count of writes below refer to this rebuild, after the
        // record's cells are in.
        paths->Rebuild();
        std::string first;
        EXPECT_EQ(0, CountDifferences(*paths, *ship, first)) << first;
        // No column walks: each solid cell writes its coverage and the row above it.
        uint64_t cells = 0;
        for (int y = 0; y < ship->GetHeight(); ++y)
            for (int x = 0; x < ship->GetWidth(); ++x)
                cells += ship->GetBlockInstanceOrEmpty(IntVector2(x, y)).GetForegroundType() != ForegroundEmptyType;
        // With a coverage of 3 x 3 this allows 13 writes a cell: nine covered tiles, three above
        // them and one to spare. So 100 cells may cost 1300 writes, however tall the ship is;
        // filling heights up each column would grow with its height.
        EXPECT_LE(paths->GetLastMarkWrites(),
                  cells * (PathFindingGrid::CoverageWidth * PathFindingGrid::CoverageHeight + 4));
        // Each ship is taken down before the next one is created at the same origin.
        ship->Uninitialize();
        delete ship;
    }
}
