#pragma once
// Helpers that world generation, the placers and the dungeon code share: writing blocks
// into a grid's cells, testing cells and rectangles, putting objects and placeables onto a
// grid, integer ranges, and the seed-dependent shuffle.
//
// Rectangles are half-open cell ranges: x0 <= x < x1, y0 <= y < y1. The block writers
// clamp every bound into [0, width] or [0, height] first and keep the island bit: a cell
// that has it receives the island value (with the bit set), any other cell the plain
// value. They write the cells directly: the caller rebuilds the grid's derived state.

#include "Core/Math/IntVector2.h"
#include "Core/Math/Random.h"
#include "Core/Math/Vector2.h"
#include "Core/Math/Vector3.h"
#include "Core/STL/STLTypes.h"
#include "Game/GameObject/Island/BlockInstance.h"

#include <cstdint>
#include <string>
#include <utility>

class BlockGridObject;
class GameObject;
class GameWorld;
class PlaceableObject;

// An integer range (first, second), first < second.
struct IntRange
{
    int32_t first = 0;
    int32_t second = 0;
};
typedef Vector<IntRange> IntRangeList;

// A rectangle of cells, as RangesToRect gives it.
struct CellRect
{
    int32_t x0 = 0;
    int32_t y0 = 0;
    int32_t x1 = 0;
    int32_t y1 = 0;
};

// Block writers.

// Every cell of the rectangle (x outer, y inner) gets the island or the plain value;
// without overwriteAll only open cells (IsOpenCell) change.
void FillBlockRect(BlockGridObject* grid, BlockInstance islandValue, BlockInstance plainValue, bool overwriteAll,
                   int32_t x0, int32_t y0, int32_t x1, int32_t y1);
// FillBlockRect with overwriteAll: with swap set x comes from rangeB and y from rangeA,
// else x from rangeA and y from rangeB.
void FillSpanRect(const IntRange& rangeA, const IntRange& rangeB, bool swap, BlockGridObject* grid,
                  BlockInstance islandValue, BlockInstance plainValue);
// Two ranges as a rectangle: with swap (a.first, b.first, a.second, b.second) as
// (x0, y0, x1, y1), without it (b.first, a.first, b.second, a.second).
CellRect RangesToRect(const IntRange& a, const IntRange& b, bool swap);
// A frame of the thickness: rows [y1 - t, y1) and [y0, y0 + t) over [x0, x1), then the
// columns [x0, x0 + t) and [x1 - t, x1) over rows [y0 + 1, y1 - 1).
void DrawBlockRectFrame(int32_t thickness, BlockGridObject* grid, BlockInstance islandValue,
                        BlockInstance plainValue, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
// Island cells become empty island cells (revealed when on an island edge), the others
// the empty cell (129).
void ClearRectToEmpty(BlockGridObject* grid, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
// A line of cells from (x, y) by (dx, dy): the first cell gets first, the last last, the
// others one of the three middle values (one draw each). Without overwriteAll only open
// cells change; every written cell keeps its island bit.
void DrawBlockLine(BlockGridObject* grid, int32_t length, BlockInstance first, BlockInstance last,
                   BlockInstance middle0, BlockInstance middle1, BlockInstance middle2, bool overwriteAll,
                   int32_t x, int32_t y, int32_t dx, int32_t dy);
// A ramp in the rectangle rising to the right (or to the left): the diagonal, the cells
// just under it and the inner cells each get their values.
void FillBlockRamp(BlockGridObject* grid, bool risingRight, BlockInstance belowIsland, BlockInstance belowPlain,
                   BlockInstance innerIsland, BlockInstance innerPlain, BlockInstance diagonal, int32_t x0,
                   int32_t y0, int32_t x1, int32_t y1);
// Walks from start, writing each cell whose next two cells along the direction still have
// the background type, turning a quarter (up to two turns) when they do not. Ends when no
// direction works, and at the latest after as many steps as the rectangle has cells (a
// written value that keeps the background would otherwise let a closed corridor go round
// for ever).
void WalkBlockCorridor(BlockGridObject* grid, const IntVector2& start, const IntVector2& direction,
                       BlockInstance islandValue, BlockInstance plainValue, uint8_t backgroundType, int32_t x0,
                       int32_t y0, int32_t x1, int32_t y1);
// A room occluder between the centres of the two cells (plus the collision offset).
void AddRoomOccluderForRect(BlockGridObject* grid, const IntVector2& minCell, const IntVector2& maxCell,
                            const std::wstring& name);
void AddRoomOccluderForRect(BlockGridObject* grid, const IntRange& rangeA, const IntRange& rangeB, bool swap,
                            const std::wstring& name);

// Cell tests.

// Empty, non-solid construction, furniture, ladder, reserved (12..15), platform, support
// and column types and iron spikes; any block whose foreground is destroyed.
bool IsOpenCell(BlockInstance cell);
bool IsIslandCell(const BlockGridObject* grid, const IntVector2& cell);
// The right, left or upper neighbour outside or not an island cell, or the lower one not
// an island cell.
bool IsIslandEdgeCell(const BlockGridObject* grid, const IntVector2& cell);
bool IsRectFullOfBlocks(const BlockGridObject* grid, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
// The rectangle clamped into the bounds, then whether one of its cells is not open.
bool RectHasSolidCell(const BlockGridObject* grid, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t minX,
                      int32_t minY, int32_t maxX, int32_t maxY);
// Whether a cell has both an empty foreground and an empty background.
bool RectHasEmptyCell(const BlockGridObject* grid, int32_t x0, int32_t y0, int32_t x1, int32_t y1);

// Objects.

// The object of the file at the position, named after the file. A plain object joins the
// world; a placeable must fit onto the grid (one facing down first moves down by its
// height less one cell) and attaches to it at the position's depth. Null on failure
// ("Cannot create the object: %s" when the file gives nothing); nothing is left behind
// then, also when the world refuses the object.
GameObject* CreateObjectAt(GameWorld* world, const Vector3& position, const Vector2& normal,
                           const std::wstring& objectFile, BlockGridObject* grid);
// CreateObjectAt at the cell's centre plus the grid's collision offset.
GameObject* CreateObjectAtCell(GameWorld* world, const IntVector2& cell, const Vector2& normal,
                               const std::wstring& objectFile, BlockGridObject* grid);

// The placeable of the item of that name, put onto the grid at the cell under the position
// (which carries the grid's collision offset) with the normal, at the position's depth.
// A placeable facing down is first moved down by its height less one cell, one facing left
// moved left by its width less one. Fails (null) when the item is unknown, is not a
// place-object item ("Object '%s' cannot be placed through a PlaceObjectItem."), makes no
// placeable ("Cannot create the object: %s"), does not fit there or finds no free slot on
// the grid; nothing is left behind then: the item and any placeable made are deleted. On
// success the grid holds the placeable, which records the generated flag; it is not
// added to the world's object lists.
PlaceableObject* PlaceObjectThroughItem(GameWorld* world, const Vector3& position, const Vector2& normal,
                                        const std::wstring& itemName, bool generated, BlockGridObject* grid);
// PlaceObjectThroughItem at the cell's centre plus the grid's collision offset, marked as
// generated. The placeable's index in the grid's placeable list, or -1 when it failed.
int32_t PlaceObjectAtCell(GameWorld* world, BlockGridObject* grid, const std::wstring& itemName,
                          const IntVector2& cell, const Vector2& normal);

// Ranges.

// Removes b from a: 3 when b covers a (a unchanged), 2 when b lies strictly inside a (a
// keeps the lower part, out receives the upper), 1 when b overlaps one end (a trimmed), 0
// when they do not overlap.
int32_t SubtractRange(IntRange& a, const IntRange& b, IntRange& out);
// SubtractRange on every range the list held when the call began: covered ranges go (the
// last range moves into the place), split ones append their upper part.
void SubtractRangeFromList(IntRangeList& list, const IntRange& range);
// Removes every range that overlaps or touches range, grows range over them, appends it.
void AddRangeMerged(IntRange range, IntRangeList& list);

// Shuffling: for i from 0 to n - 2, swap element i with element i + rand() % (n - i).
template <typename T>
void ShuffleVector(Vector<T>& list)
{
    const size_t count = list.size();
    if (count < 2)
        return;
    for (size_t i = 0; i + 1 < count; ++i)
    {
        const size_t j = i + static_cast<size_t>(RandomNext()) % (count - i);
        std::swap(list[i], list[j]);
    }
}

// A value of a placement file held inside [minimum, maximum]: outside it (or not a
// number) the nearer end is used, with a report naming the file and the key.
float BoundPlacementValue(const std::wstring& file, const char* key, float value, float minimum, float maximum);
int32_t BoundPlacementValue(const std::wstring& file, const char* key, int32_t value, int32_t minimum,
                            int32_t maximum);
