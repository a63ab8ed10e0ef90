#pragma once
// Fingerprints of a generated area, for the golden seeds of the tests and for the area
// tool: one of the cells, one of the objects. Object ids take no part, so two runs that
// hand out different ids but build the same area hash alike.
//
//   uint64_t cells = GenerationHash::HashCells(*area);
//   uint64_t objects = GenerationHash::HashObjects(*world, *area);
//
// Both are 64-bit FNV-1a over the bytes named below; floats enter with their bit
// patterns, so they hold for one toolchain and C math library.

#include "Core/STL/STLTypes.h"

#include <cstdint>
#include <string>

class BlockGridObject;
class GameObject;
class GameWorld;
class PlaceableObject;
class WorldArea;

class GenerationHash
{
public:
    static constexpr uint64_t Start = 1469598103934665603ull;

    // Width, height, then every cell value row by row.
    static uint64_t HashCells(const WorldArea& area);
    // The area's island stamps in their order, then, sorted by their records, the world's
    // other objects and its scenery (each object's class, object file, position (x, y, z)
    // and rotation) and the placeables that the area and the world's other grids hold (see
    // DescribePlaceable). The area itself is not one of them.
    static uint64_t HashObjects(const GameWorld& world, const WorldArea& area);
    // The record HashObjects takes of one object.
    static std::string DescribeObject(const GameObject& object);
    // The record HashObjects takes of one placeable standing on a grid: its kind (class,
    // object file and item name), its bottom-left cell on the grid and its extent, and its
    // state (rotation index, facing, normal, health state, hit points, whether it was
    // generated, belongs to a ruin, gave its loot or is destroyed).
    static std::string DescribePlaceable(const PlaceableObject& placeable);

    static uint64_t AddBytes(uint64_t hash, const void* bytes, size_t count);
};
