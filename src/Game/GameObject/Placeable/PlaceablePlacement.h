#pragma once
// How a placeable stands on a block grid: the test whether its map fits at a cell, the
// search under the place-object cursor through the grids and the four mounting normals,
// and the writes that put its cells into a grid, clear them, mark them destroyed and
// switch its door cells. The placeable's own operations forward here.
//
// The cells a placed object owns are those of its map turned for its normal, from its
// bottom-left cell; each carries the object's slot in the grid's per-cell placeable index.

#include "Core/Containers/StaticArray2D.h"
#include "Core/Math/IntVector2.h"
#include "Core/Math/Vector2.h"
#include "Core/Math/Vector3.h"

#include <cstdint>

class BlockGridObject;
class BlockInstance;
class PlaceableObject;

class PlaceablePlacement
{
public:
    // Whether the object fits on the grid with its map mounted for the normal, at the cell
    // under the position (which carries the grid's collision offset); coords receives that
    // cell. A map reaching the grid's last row or column (or beyond) fails, unless the grid
    // is resizable: then needsResize is set and the test goes on. Reserved cells in the
    // grid refuse every cell of the object but '0' and '4'; occupying cells need cells
    // that hold no solid, furniture, ladder or support block; support cells ('2') need an
    // attachable block (unless ignoreSupport); a map with attachment points needs one of
    // them on an attachable block (unless ignoreSupport); reserved cells ('4') are skipped
    // when skipReservedCells.
    static bool CanBePlaced(IntVector2& coords, const Vector3& position, const Vector2& normal,
                            const PlaceableObject* object, const BlockGridObject* grid, bool ignoreSupport,
                            bool skipReservedCells, bool& needsResize);

    // The search of the place-object item under the cursor: from the object's last
    // successful normal on, each of the four normals tries every grid near the cursor and
    // succeeds when exactly one grid accepts it. The outputs then hold the cell centre,
    // normal, cell, grid and resize need of that placement; several or no accepting grids
    // move on to the next normal. After a failure the outputs may hold the first success
    // of an earlier normal.
    static bool FindPlacement(PlaceableObject& object, const Vector3& pointer, Vector3& position, Vector2& normal,
                              IntVector2& coords, BlockGridObject*& grid, bool& needsResize);

    // Writes the turned map's cells into the grid from coords (its bottom-left cell) and
    // registers the object in a free slot; a placeable already standing in one of those
    // cells is broken first (mode 2). The object takes the cell's centre at depth z.
    static void PlaceOnGrid(PlaceableObject& object, const IntVector2& coords, const Vector2& normal,
                            BlockGridObject* grid, float depth, bool allowResize);
    // Clears the cells the object owns (an intact solid cell of a replaceByGirders object
    // over an empty background leaves a girder) and leaves the grid.
    static void RemoveFromGrid(PlaceableObject& object);
    // Sets or clears the destroyed bit of the cells the object owns.
    static void SetCellsDestroyed(PlaceableObject& object, bool destroyed);
    // Switches the object's door cells between solid (5) and furniture (8), background and
    // player-built bit kept. Walks the map as mounted, so a door on a wall or ceiling
    // switches its own cells.
    static void SetDoorCellsSolid(PlaceableObject& object, bool solid);
    // Whether a world object other than the grid stands in one of the object's cells.
    static bool IsBlockedByObject(const PlaceableObject& object);
    // Off a grid the object's position; on one the centre of the cell half the turned
    // map's size (rounded down) from the cell under the position.
    static Vector3 GetWorldCenter(const PlaceableObject& object);

    // Whether a cell holds a block that placeables may attach to or rest on; for ladders a
    // ladder cell counts too.
    static bool IsAttachableCell(BlockInstance cell, bool isLadder);
    // Whether an occupying map cell may not go on the grid cell: a solid, furniture, ladder
    // or support block that is not destroyed.
    static bool IsCellOccupied(BlockInstance cell);

private:
    // The fit test of CanBePlaced for a map already turned, at coords.
    static bool FitsMap(const IntVector2& coords, const StaticArray2D<int32_t>& map, bool isLadder,
                        const BlockGridObject* grid, bool ignoreSupport, bool skipReservedCells, bool& needsResize);
    // The range the cell walks visit: the footprint plus one column and row, cut to the
    // grid. False when nothing is left.
    static bool GetVisitedRange(const PlaceableObject& object, IntVector2& first, IntVector2& last);
};
