/*
 * Translates map characters into cell kinds and kinds into grid block types, and turns whole maps
 * to suit a mounting normal. The functions are static and share no state, so they can be called in
 * any order. Turn and GetNormalIndex both compare directions through IsSameDirection, which
 * expects unit vectors.
 */
#include "Game/GameObject/Placeable/PlacementMap.h"

#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"

#include <cmath>

// In the turned cases out must be a different array from map, because it is resized and written
// while map is still being read.
void PlacementMap::Turn(const StaticArray2D<int32_t>& map, const Vector2& normal, bool rotatable,
                        StaticArray2D<int32_t>& out)
{
    const bool leftWall = IsSameDirection(normal, Vector2(-1.0f, 0.0f));
    const bool rightWall = IsSameDirection(normal, Vector2(1.0f, 0.0f));
    const bool ceiling = IsSameDirection(normal, Vector2(0.0f, -1.0f));
    if (!rotatable || !(leftWall || rightWall || ceiling))
    {
        out = map;
        return;
    }
    const int32_t width = map.GetWidth();
    const int32_t height = map.GetHeight();
    // A quarter turn swaps the sides, while the half turn for the ceiling keeps them.
    if (leftWall || rightWall)
        out.Resize(height, width);
    else
        out.Resize(width, height);
    if (!out.GetData())
        return;
    for (int32_t y = 0; y < height; ++y)
    {
        for (int32_t x = 0; x < width; ++x)
        {
            // In a 3 x 2 map the cell (2, 0) goes to (1, 2) for the normal (-1, 0), to (0, 0) for
            // (1, 0) and to (0, 1) for the ceiling.
            const int32_t kind = map(x, y);
            if (leftWall)
                out(height - 1 - y, x) = kind;
            else if (rightWall)
                out(y, width - 1 - x) = kind;
            else
                out(width - 1 - x, height - 1 - y) = kind;
        }
    }
}

// A digit is not its kind number: '6' is kind 7 and '8' is kind 11, so the mapping has to be
// spelled out. The -1 for an unknown character writes no block and counts as not occupying in the
// functions below.
int32_t PlacementMap::KindOfCharacter(char character)
{
    switch (character)
    {
    case '0':
        return PlaceableObject::CellNone;
    case '1':
        return PlaceableObject::CellSolid;
    case '2':
        return PlaceableObject::CellSupport;
    case '3':
        return PlaceableObject::CellFurniture;
    case '4':
        return PlaceableObject::CellReserved;
    case '5':
        return PlaceableObject::CellNonConnectingSolid;
    // The five attachment characters give one kind, so the direction they suggest is not kept in
    // the map.
    case '<':
    case '>':
    case '^':
    case 'V':
    case 'v':
        return PlaceableObject::CellAttachment;
    case '6':
        return PlaceableObject::CellDoor;
    case '7':
        return PlaceableObject::CellConstruction;
    case '9':
        return PlaceableObject::CellNonSolidConstruction;
    case 'W':
    case 'w':
        return PlaceableObject::CellSeeThroughSolid;
    case '8':
        return PlaceableObject::CellLadder;
    default:
        return -1;
    }
}

uint8_t PlacementMap::BlockTypeOfKind(int32_t kind)
{
    switch (kind)
    {
    // A door starts out with the same block type as a solid cell, so the grid alone cannot tell
    // them apart; finding door cells takes the map.
    case PlaceableObject::CellSolid:
    case PlaceableObject::CellDoor:
        return SolidPlaceableType;
    case PlaceableObject::CellFurniture:
        return FurnitureLayerPlaceableType;
    case PlaceableObject::CellReserved:
        return ReservedPlaceableType;
    case PlaceableObject::CellNonConnectingSolid:
        return NonConnectingSolidPlaceableType;
    case PlaceableObject::CellConstruction:
        return ConstructionPlaceableType;
    case PlaceableObject::CellNonSolidConstruction:
        return NonSolidConstructionPlaceableType;
    case PlaceableObject::CellSeeThroughSolid:
        return SeeThroughSolidPlaceableType;
    case PlaceableObject::CellLadder:
        return LadderPlaceableType;
    default:
        return 0;
    }
}

bool PlacementMap::IsOccupyingKind(int32_t kind)
{
    // The range test relies on the kinds from door (7) to ladder (11) being consecutive. A new
    // kind numbered between them would count as occupying.
    return kind == PlaceableObject::CellSolid || kind == PlaceableObject::CellFurniture ||
           kind == PlaceableObject::CellReserved || kind == PlaceableObject::CellNonConnectingSolid ||
           (kind >= PlaceableObject::CellDoor && kind <= PlaceableObject::CellLadder);
}

Vector2 PlacementMap::GetNormal(int32_t index)
{
    static const float normals[NormalCount][2] = {{0.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, -1.0f}, {-1.0f, 0.0f}};
    // The remainder of a negative number is negative in C++, hence the second step: -1 becomes 3
    // and gives (-1, 0), while 5 becomes 1 and gives (1, 0).
    const int32_t wrapped = ((index % NormalCount) + NormalCount) % NormalCount;
    return Vector2(normals[wrapped][0], normals[wrapped][1]);
}

// The inverse of GetNormal for indices 0 to 3. The four normals have dot products of 0 or -1 with
// one another, so a unit vector matches one at most; a zero vector matches none.
int32_t PlacementMap::GetNormalIndex(const Vector2& normal)
{
    for (int32_t index = 0; index < NormalCount; ++index)
    {
        if (IsSameDirection(normal, GetNormal(index)))
            return index;
    }
    return -1;
}

// The tolerance allows unit vectors to differ by about 0.08 degrees. Lengths are not checked: (2,
// 0) against (1, 0) gives 2 and counts as different.
bool PlacementMap::IsSameDirection(const Vector2& a, const Vector2& b)
{
    return std::fabs(Vector2::Dot(a, b) - 1.0f) < 1e-6f;
}
