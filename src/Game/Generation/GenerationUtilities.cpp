/*
 * Edits and tests the cells of a block grid, puts objects onto it and does arithmetic on integer
 * ranges for world generation. The block writers share one path: the bounds are clamped into the
 * grid, a cell is read as a copy, a new value is built that keeps the cell's island bit, and that
 * value is written straight back. Placeables pass through one shared step that leaves them on the
 * grid or discards them, so a caller gets a placed object or null. Nothing is remembered between
 * calls except the random generator's state, which line drawing advances, so the order of calls
 * affects the result.
 */
#include "Game/Generation/GenerationUtilities.h"

#include "Core/Assert.h"
#include "Core/Math/AABB.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/RoomOccluder.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/Items/Building/PlaceObjectItem.h"
#include "Game/World/GameWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
int32_t Clamp(int32_t value, int32_t minimum, int32_t maximum)
{
    // Reversed limits trip the assertion, and where execution goes on the minimum is returned.
    if (minimum > maximum)
    {
        ASSERT(false, L"Cannot clamp if the minimum value is greater than the maximum value");
        return minimum;
    }
    return std::max(minimum, std::min(value, maximum));
}

// The rectangle clamped into the grid; false when it holds no cell.
bool ClampRect(const BlockGridObject& grid, int32_t& x0, int32_t& y0, int32_t& x1, int32_t& y1)
{
    // The upper limit is the width itself, not width - 1, because x1 and y1 are exclusive. On a
    // grid 10 wide, x0 = 12 and x1 = 15 both become 10, so the rectangle is empty and the result
    // is false. Reversed corners end the same way. The caller's variables are changed, and its
    // loops rely on that.
    x0 = Clamp(x0, 0, grid.GetWidth());
    x1 = Clamp(x1, 0, grid.GetWidth());
    y0 = Clamp(y0, 0, grid.GetHeight());
    y1 = Clamp(y1, 0, grid.GetHeight());
    return x0 < x1 && y0 < y1;
}

// Reads a copy from the row-by-row cell array, so changing the result leaves the grid alone until
// Write is called. There is no bounds check: callers clamp or test the coordinates first.
BlockInstance CellAt(const BlockGridObject& grid, int32_t x, int32_t y)
{
    return grid.GetCellData()[static_cast<size_t>(y) * static_cast<size_t>(grid.GetWidth()) + static_cast<size_t>(x)];
}

// The value with its island bit set as the cell's.
BlockInstance WithIslandBitOf(BlockInstance value, BlockInstance cell)
{
    value.SetIsland(cell.IsIsland());
    return value;
}

// The island value (bit 30 set) for an island cell, the plain value for any other.
BlockInstance IslandOrPlain(BlockInstance cell, BlockInstance islandValue, BlockInstance plainValue)
{
    if (!cell.IsIsland())
        return plainValue;
    islandValue.SetIsland(true);
    return islandValue;
}

void Write(BlockGridObject& grid, int32_t x, int32_t y, BlockInstance value)
{
    grid.WriteCellDirectly(IntVector2(x, y), value);
}
// Puts the placeable onto the grid with its anchor cell at `at`. A placeable that cannot go
// there, or that the grid refuses (no free slot), is discarded: nothing of it may stay
// behind. Whether it was placed.
bool PlaceOrDiscard(PlaceableObject* placeable, const Vector3& at, const Vector2& normal, BlockGridObject* grid)
{
    // CanBePlaced fills in coords and needsResize, and PlaceOnGrid needs both, so the test has to
    // run first.
    IntVector2 coords;
    bool needsResize = false;
    if (!PlaceableObject::CanBePlaced(coords, at, normal, placeable, grid, false, false, needsResize))
    {
        GameWorld::DiscardObject(placeable);
        return false;
    }
    placeable->PlaceOnGrid(coords, normal, grid, at.z, needsResize);
    // PlaceOnGrid's outcome is read from the placeable itself: if it does not name this grid
    // afterwards, it was not taken.
    if (placeable->GetGrid() != grid)
    {
        GameWorld::DiscardObject(placeable);
        return false;
    }
    return true;
}
} // namespace

bool IsOpenCell(BlockInstance cell)
{
    return !IsSolidBlockType(cell.GetForegroundType()) || cell.IsForegroundDestroyed();
}

void FillBlockRect(BlockGridObject* grid, BlockInstance islandValue, BlockInstance plainValue, bool overwriteAll,
                   int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    if (!grid || !ClampRect(*grid, x0, y0, x1, y1))
        return;
    for (int32_t x = x0; x < x1; ++x)
    {
        for (int32_t y = y0; y < y1; ++y)
        {
            // One copy serves both decisions: whether the cell may change, and whether it receives
            // the island or the plain value.
            const BlockInstance cell = CellAt(*grid, x, y);
            if (overwriteAll || IsOpenCell(cell))
                Write(*grid, x, y, IslandOrPlain(cell, islandValue, plainValue));
        }
    }
}

void FillSpanRect(const IntRange& rangeA, const IntRange& rangeB, bool swap, BlockGridObject* grid,
                  BlockInstance islandValue, BlockInstance plainValue)
{
    const IntRange& xs = swap ? rangeB : rangeA;
    const IntRange& ys = swap ? rangeA : rangeB;
    FillBlockRect(grid, islandValue, plainValue, true, xs.first, ys.first, xs.second, ys.second);
}

CellRect RangesToRect(const IntRange& a, const IntRange& b, bool swap)
{
    // The flag works the other way round from FillSpanRect: here a supplies x when swap is set,
    // there rangeA supplies x when it is not. With a = (2, 5) and b = (7, 9), swap gives x 2 to 5
    // and y 7 to 9.
    CellRect rect;
    if (swap)
    {
        rect.x0 = a.first;
        rect.y0 = b.first;
        rect.x1 = a.second;
        rect.y1 = b.second;
    }
    else
    {
        rect.x0 = b.first;
        rect.y0 = a.first;
        rect.x1 = b.second;
        rect.y1 = a.second;
    }
    return rect;
}

void DrawBlockRectFrame(int32_t thickness, BlockGridObject* grid, BlockInstance islandValue,
                        BlockInstance plainValue, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    // The columns start one row in from each end. With a thickness of 1 they meet the rows without
    // overlapping; with a larger one they write some row cells again, which changes nothing
    // because the values are the same and the island bit is kept.
    FillBlockRect(grid, islandValue, plainValue, true, x0, y1 - thickness, x1, y1);
    FillBlockRect(grid, islandValue, plainValue, true, x0, y0, x1, y0 + thickness);
    FillBlockRect(grid, islandValue, plainValue, true, x0, y0 + 1, x0 + thickness, y1 - 1);
    FillBlockRect(grid, islandValue, plainValue, true, x1 - thickness, y0 + 1, x1, y1 - 1);
}

void ClearRectToEmpty(BlockGridObject* grid, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    if (!grid || !ClampRect(*grid, x0, y0, x1, y1))
        return;
    for (int32_t x = x0; x < x1; ++x)
    {
        for (int32_t y = y0; y < y1; ++y)
        {
            const BlockInstance cell = CellAt(*grid, x, y);
            BlockInstance empty(BlockInstance::EmptyValue);
            if (cell.IsIsland())
            {
                empty.SetIsland(true);
                // The edge test reads the neighbours' island bits. Clearing keeps those bits, so
                // neighbours already cleared in this loop still give the same answer.
                if (IsIslandEdgeCell(grid, IntVector2(x, y)))
                    empty.SetRevealed(true);
            }
            Write(*grid, x, y, empty);
        }
    }
}

void DrawBlockLine(BlockGridObject* grid, int32_t length, BlockInstance first, BlockInstance last,
                   BlockInstance middle0, BlockInstance middle1, BlockInstance middle2, bool overwriteAll,
                   int32_t x, int32_t y, int32_t dx, int32_t dy)
{
    if (!grid)
        return;
    const int32_t width = grid->GetWidth(), height = grid->GetHeight();
    // The end is computed in 64 bits, so a long line cannot overflow before it is limited to the
    // grid.
    const int64_t endX = static_cast<int64_t>(x) + static_cast<int64_t>(length) * dx;
    const int64_t endY = static_cast<int64_t>(y) + static_cast<int64_t>(length) * dy;
    const int32_t startX = Clamp(x, 0, width), startY = Clamp(y, 0, height);
    const int32_t stopX = static_cast<int32_t>(std::max<int64_t>(0, std::min<int64_t>(endX, width)));
    const int32_t stopY = static_cast<int32_t>(std::max<int64_t>(0, std::min<int64_t>(endY, height)));
    // The count comes from the limited ends, and the longer axis decides. For x = -3, length 10
    // and dx = 1 the end is 7 and the start becomes 0, so seven cells, 0 to 6, are visited.
    const int32_t count = std::max(std::abs(stopX - startX), std::abs(stopY - startY));
    const BlockInstance middles[3] = {middle0, middle1, middle2};
    int32_t cx = startX, cy = startY;
    for (int32_t i = 0; i < count; ++i, cx += dx, cy += dy)
    {
        BlockInstance value = first;
        // The draw comes before the bounds and open-cell tests, so skipped cells use up a random
        // number too. The number of draws depends only on the count, not on what the grid holds. A
        // line of one cell gets the first value.
        if (i != 0)
            value = i == count - 1 ? last : middles[RandomNext() % 3];
        if (cx < 0 || cy < 0 || cx >= width || cy >= height)
            continue;
        const BlockInstance cell = CellAt(*grid, cx, cy);
        if (overwriteAll || IsOpenCell(cell))
            Write(*grid, cx, cy, WithIslandBitOf(value, cell));
    }
}

void FillBlockRamp(BlockGridObject* grid, bool risingRight, BlockInstance belowIsland, BlockInstance belowPlain,
                   BlockInstance innerIsland, BlockInstance innerPlain, BlockInstance diagonal, int32_t x0,
                   int32_t y0, int32_t x1, int32_t y1)
{
    if (!grid || !ClampRect(*grid, x0, y0, x1, y1))
        return;
    const int32_t columns = x1 - x0, rows = y1 - y0;
    for (int32_t i = 0; i < columns; ++i)
    {
        // Column i is counted from the low end of the ramp, so one loop serves both directions:
        // only the mapping from i to x is mirrored.
        const int32_t x = risingRight ? x0 + i : x1 - i - 1;
        // Column i is filled from the bottom up to row i, or to the top row if that is lower. In a
        // rectangle 4 wide and 3 high, column 2 gets inner, below and diagonal, while column 3
        // gets inner, inner and below, with no diagonal. Cells above the diagonal are left as they
        // were.
        for (int32_t j = 0; j <= std::min(i, rows - 1); ++j)
        {
            const int32_t y = y0 + j;
            const BlockInstance cell = CellAt(*grid, x, y);
            BlockInstance value;
            if (i == j)
                value = WithIslandBitOf(diagonal, cell);
            else if (i == j + 1)
                value = IslandOrPlain(cell, belowIsland, belowPlain);
            else
                value = IslandOrPlain(cell, innerIsland, innerPlain);
            Write(*grid, x, y, value);
        }
    }
}

void WalkBlockCorridor(BlockGridObject* grid, const IntVector2& start, const IntVector2& direction,
                       BlockInstance islandValue, BlockInstance plainValue, uint8_t backgroundType, int32_t x0,
                       int32_t y0, int32_t x1, int32_t y1)
{
    if (!grid || !ClampRect(*grid, x0, y0, x1, y1))
        return;
    const auto hasBackground = [&](int32_t x, int32_t y) {
        // The coordinates are checked before the cell is read, because the walk looks two cells
        // ahead and may look past the grid.
        return grid->IsValidCellCoords(IntVector2(x, y)) && CellAt(*grid, x, y).GetBackgroundType() == backgroundType;
    };
    IntVector2 cell = start, step = direction;
    // A value that keeps the background leaves the corridor open behind the walk: a
    // corridor closed on itself would be walked round for ever.
    const int64_t maxSteps = static_cast<int64_t>(x1 - x0) * static_cast<int64_t>(y1 - y0);
    for (int64_t steps = 0; steps < maxSteps; ++steps)
    {
        bool moved = false;
        for (int32_t turn = 0; turn < 3 && !moved; ++turn)
        {
            // Only the current cell must lie in the rectangle; the two cells ahead need only be in
            // the grid. If a row has the background in columns 0 to 4 and nowhere beyond, a walk
            // to the right writes 0, 1 and 2 and turns at 3, because column 5 fails.
            const bool inside = cell.x >= x0 && cell.x < x1 && cell.y >= y0 && cell.y < y1;
            if (inside && hasBackground(cell.x, cell.y) && hasBackground(cell.x + step.x, cell.y + step.y) &&
                hasBackground(cell.x + 2 * step.x, cell.y + 2 * step.y))
            {
                Write(*grid, cell.x, cell.y, IslandOrPlain(CellAt(*grid, cell.x, cell.y), islandValue, plainValue));
                cell = IntVector2(cell.x + step.x, cell.y + step.y);
                moved = true;
            }
            else
            {
                // A quarter turn that takes (1, 0) to (0, 1) and then to (-1, 0). The cell stays
                // where it is, and the new direction is kept for the following steps.
                step = IntVector2(-step.y, step.x);
            }
        }
        if (!moved)
            return;
    }
}

void AddRoomOccluderForRect(BlockGridObject* grid, const IntVector2& minCell, const IntVector2& maxCell,
                            const std::wstring& name)
{
    if (!grid)
        return;
    const Vector3 offset = grid->GetCollisionOffset();
    // The box runs from centre to centre, not from outer edge to outer edge: cells 2 and 5 give a
    // box three cells wide.
    const AABB bounds(grid->GetCellCentre(minCell) + offset, grid->GetCellCentre(maxCell) + offset);
    RoomOccluder* occluder = ENGINE_NEW RoomOccluder(grid, bounds, name);
    if (occluder)
        grid->GetOccluders().Add(occluder);
}

void AddRoomOccluderForRect(BlockGridObject* grid, const IntRange& rangeA, const IntRange& rangeB, bool swap,
                            const std::wstring& name)
{
    const CellRect rect = RangesToRect(rangeA, rangeB, swap);
    AddRoomOccluderForRect(grid, IntVector2(rect.x0, rect.y0), IntVector2(rect.x1, rect.y1), name);
}

bool IsIslandCell(const BlockGridObject* grid, const IntVector2& cell)
{
    // The order matters: CellAt does no checks of its own, so the null and bounds tests must come
    // first.
    return grid && grid->IsValidCellCoords(cell) && CellAt(*grid, cell.x, cell.y).IsIsland();
}

bool IsIslandEdgeCell(const BlockGridObject* grid, const IntVector2& cell)
{
    // A neighbour outside the grid is not an island cell, so island cells on the grid's border
    // count as edges. The cell's own island bit is not looked at; ClearRectToEmpty checks it
    // before asking.
    return !IsIslandCell(grid, IntVector2(cell.x + 1, cell.y)) || !IsIslandCell(grid, IntVector2(cell.x - 1, cell.y)) ||
           !IsIslandCell(grid, IntVector2(cell.x, cell.y + 1)) || !IsIslandCell(grid, IntVector2(cell.x, cell.y - 1));
}

bool IsRectFullOfBlocks(const BlockGridObject* grid, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    // A missing grid or a rectangle without cells counts as full, whereas the two searches below
    // answer false in that case.
    if (!grid || !ClampRect(*grid, x0, y0, x1, y1))
        return true;
    for (int32_t x = x0; x < x1; ++x)
    {
        for (int32_t y = y0; y < y1; ++y)
        {
            // The type alone decides here. The destroyed flag, which IsOpenCell honours, plays no
            // part.
            const uint8_t type = CellAt(*grid, x, y).GetForegroundType();
            if (type == ForegroundEmptyType || type == SolidPlaceableType || type == FurnitureLayerPlaceableType ||
                type == LadderPlaceableType || (type >= 12 && type <= 15) || IsSupportBlockType(type) ||
                type == IronSpikesType)
                return false;
        }
    }
    return true;
}

bool RectHasSolidCell(const BlockGridObject* grid, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t minX,
                      int32_t minY, int32_t maxX, int32_t maxY)
{
    if (!grid)
        return false;
    // The caller's bounds are applied before the grid's. Columns 2 to 9 with bounds 4 to 6 leave
    // columns 4 and 5 to be tested; if nothing is left, the answer is false.
    x0 = Clamp(x0, minX, maxX);
    x1 = Clamp(x1, minX, maxX);
    y0 = Clamp(y0, minY, maxY);
    y1 = Clamp(y1, minY, maxY);
    if (!ClampRect(*grid, x0, y0, x1, y1))
        return false;
    for (int32_t x = x0; x < x1; ++x)
        for (int32_t y = y0; y < y1; ++y)
            if (!IsOpenCell(CellAt(*grid, x, y)))
                return true;
    return false;
}

bool RectHasEmptyCell(const BlockGridObject* grid, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    if (!grid || !ClampRect(*grid, x0, y0, x1, y1))
        return false;
    for (int32_t y = y0; y < y1; ++y)
    {
        for (int32_t x = x0; x < x1; ++x)
        {
            const BlockInstance cell = CellAt(*grid, x, y);
            if (cell.GetForegroundType() == ForegroundEmptyType && cell.GetBackgroundType() == BackgroundEmptyType)
                return true;
        }
    }
    return false;
}

GameObject* CreateObjectAt(GameWorld* world, const Vector3& position, const Vector2& normal,
                           const std::wstring& objectFile, BlockGridObject* grid)
{
    if (!world)
        return nullptr;
    GameObject* object = world->CreateObject(objectFile, &position, 0.0f);
    if (!object)
    {
        LogError(L"Cannot create the object: %s", objectFile);
        return nullptr;
    }
    object->SetName(objectFile);
    // The kind of object decides who takes it: a plain object is added to the world, a placeable
    // is attached to the grid and is not passed to AddObject.
    PlaceableObject* placeable = dynamic_cast<PlaceableObject*>(object);
    if (!placeable)
    {
        if (!world->AddObject(object))
        {
            // Refused: the object must not stay initialised with nobody owning it.
            GameWorld::DiscardObject(object);
            return nullptr;
        }
        return object;
    }
    if (!grid)
    {
        GameWorld::DiscardObject(placeable);
        return nullptr;
    }
    Vector3 at = position;
    // A placeable 3 cells high that faces down is moved down by 2; one that is a single cell high
    // stays put.
    if (normal.y < 0.0f)
        at.y -= static_cast<float>(placeable->GetNumCellsY() - 1);
    if (!PlaceOrDiscard(placeable, at, normal, grid))
        return nullptr;
    return placeable;
}

GameObject* CreateObjectAtCell(GameWorld* world, const IntVector2& cell, const Vector2& normal,
                               const std::wstring& objectFile, BlockGridObject* grid)
{
    if (!grid)
        return nullptr;
    return CreateObjectAt(world, grid->GetCellCentre(cell) + grid->GetCollisionOffset(), normal, objectFile, grid);
}

PlaceableObject* PlaceObjectThroughItem(GameWorld* world, const Vector3& position, const Vector2& normal,
                                        const std::wstring& itemName, bool generated, BlockGridObject* grid)
{
    if (!world || !grid)
        return nullptr;
    PlaceObjectItem* item = PlaceObjectItem::CreateItemOfName(world, itemName);
    if (!item)
        return nullptr;
    // A normal without a horizontal part counts as facing right for this flag.
    PlaceableObject* placeable = item->CreatePlaceable(world, normal.x >= 0.0f);
    // The item is needed only to make the placeable. Deleting it before the null check covers both
    // outcomes.
    delete item;
    if (!placeable)
    {
        LogError(L"Cannot create the object: %s", itemName);
        return nullptr;
    }

    Vector3 at = position;
    if (normal.y < 0.0f)
        at.y -= static_cast<float>(placeable->GetNumCellsY() - 1);
    if (normal.x < 0.0f)
        at.x -= static_cast<float>(placeable->GetNumCellsX() - 1);

    if (!PlaceOrDiscard(placeable, at, normal, grid))
        return nullptr;
    // Set only after placing has succeeded, since a failed placement has already discarded the
    // placeable.
    placeable->SetGenerated(generated);
    return placeable;
}

int32_t PlaceObjectAtCell(GameWorld* world, BlockGridObject* grid, const std::wstring& itemName,
                          const IntVector2& cell, const Vector2& normal)
{
    if (!grid)
        return -1;
    const Vector3 position = grid->GetCellCentre(cell) + grid->GetCollisionOffset();
    PlaceableObject* placeable = PlaceObjectThroughItem(world, position, normal, itemName, true, grid);
    return placeable ? static_cast<int32_t>(placeable->GetBlockgridIndex()) : -1;
}

int32_t SubtractRange(IntRange& a, const IntRange& b, IntRange& out)
{
    // Full cover is tested first, so the trimming cases below always leave something of a. Ranges
    // that only touch, such as (2, 5) and (5, 10), fall through to 0.
    if (b.first <= a.first && b.second >= a.second)
        return 3;
    // Taking (4, 6) from (2, 10) leaves a as (2, 4) and gives out (6, 10). When b shares an end
    // with a, this test fails and one of the trims applies instead: taking (2, 5) from (2, 10)
    // leaves (5, 10).
    if (b.first > a.first && b.second < a.second)
    {
        out.first = b.second;
        out.second = a.second;
        a.second = b.first;
        return 2;
    }
    if (b.first <= a.first && a.first < b.second)
    {
        a.first = b.second;
        return 1;
    }
    if (b.first < a.second && a.second <= b.second)
    {
        a.second = b.first;
        return 1;
    }
    return 0;
}

void SubtractRangeFromList(IntRangeList& list, const IntRange& range)
{
    // The upper parts a split appends lie past the range, so looking at them changes
    // nothing: the walk may run over the whole list.
    size_t i = 0;
    while (i < list.size())
    {
        IntRange upper;
        // The list entry is trimmed in place. Taking (3, 9) from (0, 4), (5, 6), (8, 12) trims the
        // first to (0, 3), drops the second and trims the third to (9, 12). The order of the list
        // is not kept in general.
        const int32_t how = SubtractRange(list[i], range, upper);
        if (how == 3)
        {
            // The last range moves into the place and is examined next.
            list[i] = list.back();
            list.pop_back();
            continue;
        }
        if (how == 2)
            list.push_back(upper);
        ++i;
    }
}

void AddRangeMerged(IntRange range, IntRangeList& list)
{
    size_t i = 0;
    while (i < list.size())
    {
        const IntRange other = list[i];
        // Touching ranges merge as well, because the comparisons include equality. Adding (4, 7)
        // to (0, 4), (9, 11), (6, 8) grows it to (0, 7) and then (0, 8), leaving (9, 11), (0, 8).
        if (range.second >= other.first && other.second >= range.first)
        {
            range.first = std::min(range.first, other.first);
            range.second = std::max(range.second, other.second);
            list[i] = list.back();
            list.pop_back();
            // The index stays, because another range now fills this place. One pass is enough as
            // long as the ranges in the list neither overlap nor touch each other: growing over
            // one of them then cannot reach another that was already passed.
            continue;
        }
        ++i;
    }
    list.push_back(range);
}

float BoundPlacementValue(const std::wstring& file, const char* key, float value, float minimum, float maximum)
{
    float bounded = value;
    // Written as a negated comparison so that a value that is not a number, for which every
    // ordered comparison is false, ends up at the minimum.
    if (!(value >= minimum))
        bounded = minimum;
    else if (value > maximum)
        bounded = maximum;
    if (bounded != value || std::isnan(value))
        LogError(L"Placement file '%s': \"%S\" of %g lies outside [%g, %g]; %g is used", file, key,
                 static_cast<double>(value), static_cast<double>(minimum), static_cast<double>(maximum),
                 static_cast<double>(bounded));
    return bounded;
}

int32_t BoundPlacementValue(const std::wstring& file, const char* key, int32_t value, int32_t minimum,
                            int32_t maximum)
{
    // If the limits are reversed, the minimum wins.
    const int32_t bounded = std::max(minimum, std::min(value, maximum));
    if (bounded != value)
        LogError(L"Placement file '%s': \"%S\" of %d lies outside [%d, %d]; %d is used", file, key, value, minimum,
                 maximum, bounded);
    return bounded;
}
