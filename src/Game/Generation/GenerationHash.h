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

class GameObject;
class GameWorld;
class WorldArea;

class GenerationHash
{
public:
    static constexpr uint64_t Start = 1469598103934665603ull;

    // Width, height, then every cell value row by row.
    static uint64_t HashCells(const WorldArea& area);
    // The area's island stamps in their order, then the world's other objects and its
    // scenery sorted by their records: each object's class, object file, position (x, y,
    // z) and rotation. The area itself is not one of them.
    static uint64_t HashObjects(const GameWorld& world, const WorldArea& area);
    // The record HashObjects takes of one object.
    static std::string DescribeObject(const GameObject& object);

    static uint64_t AddBytes(uint64_t hash, const void* bytes, size_t count);
};
