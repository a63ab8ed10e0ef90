/*
 * Fills a grid of tiles with smooth random values between 0 and 1. Generate lays out the tiles,
 * adds random layers from fine to coarse, blurs the sum along each axis and stretches the result
 * to the full range before shaping it with a power and an optional inversion. The random numbers
 * are all drawn while the layers are added, so the grid's size alone fixes how many are used.
 */
#include "Game/Generation/Noise/NoiseTileGenerator.h"

#include "Core/Math/GaussianWeights.h"
#include "Core/Math/Random.h"
#include "Core/STL/STLTypes.h"

#include <algorithm>
#include <cmath>

namespace
{
float DrawUnit()
{
    return static_cast<float>(RandomNext()) / static_cast<float>(RandomMax);
}

// Adds one draw per block to every tile of the block, n x n blocks of (width / n) x
// (height / n) tiles; the columns and rows past n blocks get nothing.
void AddOctave(int32_t blocks, StaticArray2D<NoiseTile>& tiles)
{
    // Integer division sets the block size: 10 columns in 4 blocks give 2 columns each, and
    // columns 8 and 9 are left out of this layer.
    const int32_t columns = tiles.GetWidth() / blocks;
    const int32_t rows = tiles.GetHeight() / blocks;
    for (int32_t bx = 0; bx < blocks; ++bx)
    {
        for (int32_t by = 0; by < blocks; ++by)
        {
            const float draw = DrawUnit();
            for (int32_t y = by * rows; y < by * rows + rows; ++y)
                for (int32_t x = bx * columns; x < bx * columns + columns; ++x)
                    tiles.Get(x, y).value += draw;
        }
    }
}
} // namespace

int64_t NoiseTileGenerator::CountDraws(int32_t width, int32_t height)
{
    int64_t draws = 0;
    // Halves in step with the layer loop in Generate, and the two must stay alike. A smaller side
    // of 10 gives 100 + 25 + 4 + 1 = 130 draws.
    for (int64_t n = std::min(width, height); n >= 1; n /= 2)
        draws += n * n;
    return draws;
}

void NoiseTileGenerator::Generate(const Vector3& origin, float edge, float power, float amplitudeX, float meanX,
                                  float spreadX, float amplitudeY, float meanY, float spreadY, bool invert,
                                  DynamicArray2D<NoiseTile>& tiles) const
{
    if (!tiles.IsInitialized())
        return;
    StaticArray2D<NoiseTile>& array = *tiles.GetArray();
    const int32_t width = array.GetWidth(), height = array.GetHeight();
    if (width <= 0 || height <= 0)
        return;

    // Layout: positions grow by one edge per step, so that a tile's top equals the bottom
    // of the tile above it exactly.
    float y = origin.y;
    for (int32_t j = 0; j < height; ++j)
    {
        float x = origin.x;
        for (int32_t i = 0; i < width; ++i)
        {
            NoiseTile& tile = array.Get(i, j);
            tile.x = x;
            tile.y = y;
            // The origin's z is the starting value of each tile, not a position.
            tile.value = origin.z;
            tile.size = edge;
            tile.type = NoiseTileUnset;
            x += edge;
        }
        y += edge;
    }

    for (int32_t blocks = std::min(width, height); blocks >= 1; blocks /= 2)
        AddOctave(blocks, array);

    float weightsX[GaussianWeightCount];
    float weightsY[GaussianWeightCount];
    ComputeGaussianWeights(weightsX, amplitudeX, meanX, spreadX);
    ComputeGaussianWeights(weightsY, amplitudeY, meanY, spreadY);
    const int32_t centre = GaussianWeightCount / 2;

    // Vertical blur into a copy, then horizontal back; values outside count as 0.
    Vector<float> blurred(static_cast<size_t>(width) * static_cast<size_t>(height), 0.0f);
    // The first pass needs its own buffer: writing back into the tiles would feed blurred rows
    // into the sums of later rows. The weights are not rescaled near the border, where fewer tiles
    // contribute.
    for (int32_t j = 0; j < height; ++j)
    {
        for (int32_t i = 0; i < width; ++i)
        {
            float sum = 0.0f;
            for (int32_t k = 0; k < GaussianWeightCount; ++k)
            {
                const int32_t row = j - centre + k;
                if (row >= 0 && row < height)
                    sum += weightsY[k] * array.Get(i, row).value;
            }
            blurred[static_cast<size_t>(j) * width + i] = sum;
        }
    }
    for (int32_t j = 0; j < height; ++j)
    {
        for (int32_t i = 0; i < width; ++i)
        {
            float sum = 0.0f;
            for (int32_t k = 0; k < GaussianWeightCount; ++k)
            {
                const int32_t column = i - centre + k;
                if (column >= 0 && column < width)
                    sum += weightsX[k] * blurred[static_cast<size_t>(j) * width + column];
            }
            array.Get(i, j).value = sum;
        }
    }

    float minimum = array.Get(0, 0).value, maximum = minimum;
    for (int32_t j = 0; j < height; ++j)
    {
        for (int32_t i = 0; i < width; ++i)
        {
            minimum = std::min(minimum, array.Get(i, j).value);
            maximum = std::max(maximum, array.Get(i, j).value);
        }
    }
    const float range = maximum - minimum;
    for (int32_t j = 0; j < height; ++j)
    {
        for (int32_t i = 0; i < width; ++i)
        {
            float& value = array.Get(i, j).value;
            // A flat field has no range to divide by, so its values become 0. Otherwise the lowest
            // tile becomes 0 and the highest 1, which keeps the base of the power from being
            // negative. A power of 2 turns 0.5 into 0.25, and inversion makes that 0.75.
            value = (range != 0.0f) ? (value - minimum) / range : 0.0f;
            value = std::pow(value, power);
            if (invert)
                value = 1.0f - value;
        }
    }
}
