#pragma once
// The placement map of a placeable: numCellsX x numCellsY cell kinds (PlaceableObject::
// CellKind) read from a string of one character per cell, bottom row first (character i
// is cell (i mod width, i div width)); the characters, the block types the kinds write,
// and the map turned for a mounting normal.
//
// Characters, kinds and the block type each kind writes into a grid:
//   '0'                  0 not part of the object
//   '1'                  1 solid (5)
//   '2'                  2 support: the grid cell must hold a block the object rests on
//   '3'                  3 furniture (8): characters pass in front of it
//   '4'                  4 reserved (12)
//   '5'                  5 solid that does not connect (10)
//   '<' '>' '^' 'V' 'v'  6 attachment point: one of them must touch an attachable block
//   '6'                  7 door (5; the door switches it between 5 and 8)
//   '7'                  8 construction (6)
//   '9'                  9 non-solid construction (7)
//   'W' 'w'             10 solid that does not block sight (11)
//   '8'                 11 ladder (9)
//
// The mounting normals, in the order the placement search turns through them: (0, 1)
// floor, (1, 0), (0, -1) ceiling, (-1, 0).

#include "Core/Containers/StaticArray2D.h"
#include "Core/Math/Vector2.h"

#include <cstdint>

class PlacementMap
{
public:
    static constexpr int32_t NormalCount = 4;

    // The map as mounted on the normal. The floor, a normal that is none of the four and
    // any normal of an object that does not turn keep the map. With W x H the map's size
    // and M(x, y) its cells: (-1, 0) gives an H wide, W high map with out(H-1-y, x) =
    // M(x, y); (1, 0) out(y, W-1-x) = M(x, y); the ceiling out(W-1-x, H-1-y) = M(x, y).
    static void Turn(const StaticArray2D<int32_t>& map, const Vector2& normal, bool rotatable,
                     StaticArray2D<int32_t>& out);

    // The kind of a map character; -1 for a character outside the table.
    static int32_t KindOfCharacter(char character);
    // The block type a kind writes into the grid; 0 for kinds that write nothing (0, 2, 6)
    // and for values outside the table.
    static uint8_t BlockTypeOfKind(int32_t kind);
    // Kinds that need a free grid cell: 1, 3, 4, 5 and 7 to 11.
    static bool IsOccupyingKind(int32_t kind);

    // The mounting normal of a search index (taken modulo 4, never negative).
    static Vector2 GetNormal(int32_t index);
    // The index of a normal in the search order; -1 when it is none of the four.
    static int32_t GetNormalIndex(const Vector2& normal);
    // Two unit directions are the same when their dot product is within 1e-6 of 1.
    static bool IsSameDirection(const Vector2& a, const Vector2& b);
};
