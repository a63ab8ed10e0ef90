#pragma once
// The draws of dungeon generation, from the program's generator that the world generator
// seeded: their order is part of every algorithm, so that one seed gives one dungeon.

#include "Core/Math/Random.h"

#include <cstdint>

// rand() / 32767 as a float: 0 and 1 included.
inline float DungeonUnitDraw()
{
    return static_cast<float>(RandomNext()) / static_cast<float>(RandomMax);
}

// a + rand() % (b - a + 1); no draw when b <= a (an empty range keeps its lower bound).
inline int32_t DungeonPickInt(int32_t a, int32_t b)
{
    if (b <= a)
        return a;
    return a + static_cast<int32_t>(static_cast<int64_t>(RandomNext()) % (static_cast<int64_t>(b) - a + 1));
}
