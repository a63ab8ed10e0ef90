#pragma once
// Fills a grid of noise tiles with blocky octave noise: every octave splits the grid into
// n x n blocks and adds one draw to each block (n from the grid's smaller side, halved down
// to 1, every octave with weight 1); then a nine-tap blur, vertical first, with zero
// outside the grid; then the values are normalised to [0, 1], raised to a power and
// optionally inverted. It draws only from the program's generator, so the tiles follow
// from the seed the caller set: sum over the octaves of n x n draws.
//
//   DynamicArray2D<NoiseTile> tiles;
//   tiles.Resize(44, 44);
//   NoiseTileGenerator().Generate(origin, 10.0f, 6.0f, 1.0f, 0.0f, 0.3f, 1.0f, 0.0f, 0.3f, false, tiles);

#include "Core/Containers/DynamicArray2D.h"
#include "Core/Math/Vector3.h"
#include "Game/Generation/Noise/NoiseTile.h"

#include <cstdint>

class NoiseTileGenerator
{
public:
    NoiseTileGenerator() {}
    virtual ~NoiseTileGenerator() {}

    // Lays the tiles out from origin (x and y of tile (0, 0), z the start value), each edge
    // wide (positions accumulate the edge once per step), type unset, and fills their
    // values. The blur kernels come from amplitude, mean and spread each; a spread for
    // which no kernel exists (0) reports and blurs nothing. An array without cells is left
    // alone.
    void Generate(const Vector3& origin, float edge, float power, float amplitudeX, float meanX, float spreadX,
                  float amplitudeY, float meanY, float spreadY, bool invert, DynamicArray2D<NoiseTile>& tiles) const;

    // The number of draws Generate makes for a width x height grid.
    static int64_t CountDraws(int32_t width, int32_t height);
};
