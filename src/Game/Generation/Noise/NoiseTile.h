#pragma once
// One tile of the grids that shape generated areas: the island field, the cave fields,
// ore clusters and the dungeon's damage noise. Kept in a DynamicArray2D, row by row
// (index y * width + x).

#include <cstdint>

enum NoiseTileType : int32_t
{
    NoiseTileUnset = 0,
    NoiseTileEmpty = 1,
    NoiseTileIsland = 2,
    NoiseTileCave = 3
};

struct NoiseTile
{
    // The lower-left corner, in grid-local units.
    float x = 0.0f;
    float y = 0.0f;
    float value = 0.0f;
    // The tile's edge.
    float size = 0.0f;
    int32_t type = NoiseTileUnset;
};
