// The tile noise: the layout by accumulated edges, the number and order of draws, the
// columns left out of the finer octaves, the edges darkened by the blur, the identity
// kernel of a zero spread, and the normalisation of a single tile.

#include "TestSupport.h"

#include "Core/Math/Random.h"
#include "Game/Generation/Noise/NoiseTileGenerator.h"

#include <cmath>

namespace
{
class NoiseTileGeneratorTest : public AppDataTest
{
};
} // namespace

TEST_F(NoiseTileGeneratorTest, DrawsTheSumOfTheSquaredBlockCounts)
{
    struct Case
    {
        int32_t width, height;
        int64_t draws;
    };
    const Case cases[] = {
        {1, 1, 1}, {2, 2, 4 + 1}, {5, 3, 9 + 1}, {7, 12, 49 + 9 + 1}, {64, 64, 4096 + 1024 + 256 + 64 + 16 + 4 + 1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.draws, NoiseTileGenerator::CountDraws(c.width, c.height)) << c.width << " x " << c.height;
        // The generator's own draws: the state after it equals the state after that many.
        DynamicArray2D<NoiseTile> tiles;
        tiles.Resize(c.width, c.height);
        RandomSeed(7);
        NoiseTileGenerator().Generate(Vector3(), 1.0f, 1.0f, 1.0f, 0.0f, 0.3f, 1.0f, 0.0f, 0.3f, false, tiles);
        const int afterGenerator = RandomNext();
        RandomSeed(7);
        for (int64_t i = 0; i < c.draws; ++i)
            RandomNext();
        EXPECT_EQ(RandomNext(), afterGenerator) << c.width << " x " << c.height;
    }
}

TEST_F(NoiseTileGeneratorTest, LaysTilesOutByAddingTheEdgeOncePerStep)
{
    DynamicArray2D<NoiseTile> tiles;
    tiles.Resize(40, 3);
    const float edge = 0.1f;
    RandomSeed(3);
    NoiseTileGenerator().Generate(Vector3(-2.0f, 1.0f, 0.0f), edge, 2.0f, 1.0f, 0.0f, 0.3f, 1.0f, 0.0f, 0.3f, false,
                                  tiles);
    const StaticArray2D<NoiseTile>& array = *tiles.GetArray();
    for (int32_t y = 0; y < 3; ++y)
    {
        for (int32_t x = 0; x < 40; ++x)
        {
            const NoiseTile& tile = array.Get(x, y);
            EXPECT_EQ(edge, tile.size);
            EXPECT_EQ(NoiseTileUnset, tile.type);
            EXPECT_GE(tile.value, 0.0f);
            EXPECT_LE(tile.value, 1.0f);
            if (x > 0)
            {
                EXPECT_EQ(array.Get(x - 1, y).x + edge, tile.x) << x;
            }
            if (y > 0)
            {
                EXPECT_EQ(array.Get(x, y - 1).y + edge, tile.y) << y;
            }
        }
    }
    EXPECT_EQ(-2.0f, array.Get(0, 0).x);
    EXPECT_EQ(1.0f, array.Get(0, 0).y);
    // Accumulated, the 31st position is not the product (which is what makes the
    // tile-above test exact).
    EXPECT_NE(-2.0f + 30.0f * edge, array.Get(30, 0).x);
}

TEST_F(NoiseTileGeneratorTest, ColumnsPastTheLastWholeBlockGetOnlyTheCoarseOctaves)
{
    // 5 x 4 tiles with the identity kernel (spread 0, reported): the octaves of 4 and 2
    // blocks cover columns 0..3 only, so column 4 holds the one-block draw everywhere.
    DynamicArray2D<NoiseTile> tiles;
    tiles.Resize(5, 4);
    RandomSeed(11);
    NoiseTileGenerator().Generate(Vector3(), 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, false, tiles);
    EXPECT_EQ(2, ErrorLogCountStartingWith("Cannot compute Gaussian weights"));
    const StaticArray2D<NoiseTile>& array = *tiles.GetArray();
    bool columnsVary = false;
    for (int32_t y = 0; y < 4; ++y)
    {
        EXPECT_EQ(array.Get(4, 0).value, array.Get(4, y).value) << y;
        for (int32_t x = 0; x < 4; ++x)
        {
            EXPECT_FALSE(std::isnan(array.Get(x, y).value));
            columnsVary = columnsVary || array.Get(x, y).value != array.Get(0, 0).value;
        }
    }
    EXPECT_TRUE(columnsVary);
    // Column 4 has the least of all (one draw against at least three).
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x)
            EXPECT_LE(array.Get(4, 0).value, array.Get(x, y).value);
}

TEST_F(NoiseTileGeneratorTest, TheBlurDarkensTheBorder)
{
    // One block of one draw is an even field: only the zero edges of the blur shape it.
    // n = 1 for a 1-wide strip: every tile gets the same draw before the blur.
    DynamicArray2D<NoiseTile> tiles;
    tiles.Resize(1, 12);
    RandomSeed(5);
    NoiseTileGenerator().Generate(Vector3(), 1.0f, 1.0f, 1.0f, 0.0f, 0.3f, 1.0f, 0.0f, 0.3f, false, tiles);
    const StaticArray2D<NoiseTile>& array = *tiles.GetArray();
    EXPECT_EQ(0.0f, array.Get(0, 0).value);
    EXPECT_EQ(0.0f, array.Get(0, 11).value);
    EXPECT_EQ(1.0f, std::max(array.Get(0, 5).value, array.Get(0, 6).value));
    for (int32_t y = 1; y < 6; ++y)
        EXPECT_GE(array.Get(0, y).value, array.Get(0, y - 1).value) << y;
}

TEST_F(NoiseTileGeneratorTest, ASingleTileNormalisesToZeroThenPowerAndInversion)
{
    struct Case
    {
        float power;
        bool invert;
        float value;
    };
    const Case cases[] = {{6.0f, false, 0.0f}, {6.0f, true, 1.0f}, {1.0f, false, 0.0f}, {0.0f, false, 1.0f}};
    for (const Case& c : cases)
    {
        DynamicArray2D<NoiseTile> tiles;
        tiles.Resize(1, 1);
        RandomSeed(1);
        NoiseTileGenerator().Generate(Vector3(4.0f, 5.0f, 2.0f), 3.0f, c.power, 1.0f, 0.0f, 0.3f, 1.0f, 0.0f, 0.3f,
                                      c.invert, tiles);
        const NoiseTile& tile = tiles.GetArray()->Get(0, 0);
        EXPECT_EQ(c.value, tile.value) << c.power << (c.invert ? " inverted" : "");
        EXPECT_EQ(4.0f, tile.x);
        EXPECT_EQ(5.0f, tile.y);
        EXPECT_EQ(3.0f, tile.size);
    }
}
