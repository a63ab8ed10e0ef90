// World generation from a descriptor: islands of stamps that follow the seed, the steps in
// order with the generation-finished flag, islands found by flood fill, the choice of the
// stamp list, two noise fields, caves and tunnels, the dungeon box, the fallback spawn
// point, and descriptors that ask for too much.

#include "GenerationTestSupport.h"
#include "RefusingAllocator.h"

#include "Game/GameObject/SkyObject.h"
#include "Game/Generation/Noise/NoiseTileGenerator.h"
#include "Game/GameObject/Spawnpoint.h"
#include "Game/Generation/Descriptors/DungeonGenerationSettings.h"
#include "Game/Items/Building/PlaceObjectItem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

namespace
{
// What the area looked like at the moment a step reported. The cells are kept as a hash, so two
// runs can be compared step by step without copies of the grid.
struct StepRecord
{
    int32_t step;
    bool finished;
    uint64_t cells;
};

// Collects one record for each step reported. The generator is given only a pointer to it, so it
// has to outlive the Generate call it is set for.
class RecordingObserver : public GenerationStepObserver
{
public:
    void OnStepFinished(int32_t step, GameWorld& world, WorldArea& area) override
    {
        (void)world;
        // Hashed right away, since later steps go on changing the same cells.
        steps.push_back({step, area.IsGenerationFinished(), GenerationHash::HashCells(area)});
    }
    std::vector<StepRecord> steps;
};

// An Island tile whose corner lies at x, y. The default edge of 8 is the spacing at which the
// island tests put neighbouring tiles.
NoiseTile Tile(float x, float y, float value, float size = 8.0f)
{
    NoiseTile tile;
    tile.x = x;
    tile.y = y;
    tile.value = value;
    tile.size = size;
    tile.type = NoiseTileIsland;
    return tile;
}

// Tiles from rows of text, the top row first: '#' Island, anything else Empty.
void FillTiles(DynamicArray2D<NoiseTile>& tiles, const std::vector<std::string>& rows)
{
    // The width comes from the first row, so there must be at least one row and all must be
    // equally long.
    const int32_t height = static_cast<int32_t>(rows.size());
    const int32_t width = static_cast<int32_t>(rows[0].size());
    tiles.Resize(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
        {
            NoiseTile& tile = tiles.GetArray()->Get(x, y);
            // Position equals grid index with an edge of 1, so a test can tell from a tile's x and
            // y which cell it came from.
            tile = Tile(static_cast<float>(x), static_cast<float>(y), 0.0f, 1.0f);
            // Turns the text over: with three rows, y = 0 reads rows[2], the bottom line.
            tile.type = rows[static_cast<size_t>(height - 1 - y)][static_cast<size_t>(x)] == '#' ? NoiseTileIsland
                                                                                                  : NoiseTileEmpty;
        }
}

// A cave grid of values, all of the type given, the top row first.
void FillCaveGrid(DynamicArray2D<NoiseTile>& tiles, const std::vector<std::vector<float>>& values, int32_t type)
{
    // The same layout as FillTiles, but with values for the tunnel walk to compare, and one type
    // for the whole grid that a test may then change tile by tile.
    const int32_t height = static_cast<int32_t>(values.size());
    const int32_t width = static_cast<int32_t>(values[0].size());
    tiles.Resize(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
        {
            NoiseTile& tile = tiles.GetArray()->Get(x, y);
            tile = Tile(static_cast<float>(x), static_cast<float>(y), values[static_cast<size_t>(height - 1 - y)][static_cast<size_t>(x)], 1.0f);
            tile.type = type;
        }
}

std::string CaveMap(const DynamicArray2D<NoiseTile>& tiles)
{
    // Each row ends with a '/', and only Cave tiles show as '#'. A 3 x 3 grid of caves gives
    // "###/###/###/".
    std::string map;
    // From the highest y down, so the map reads like the text the grids are filled from.
    for (int32_t y = tiles.GetHeight() - 1; y >= 0; --y)
    {
        for (int32_t x = 0; x < tiles.GetWidth(); ++x)
            map += tiles.GetArray()->Get(x, y).type == NoiseTileCave ? '#' : '.';
        map += '/';
    }
    return map;
}

// The tests either run Generate on a whole area and compare hashes, or call one stage alone with
// hand-made tiles and boxes. Many also compare the random draw count, because all stages share one
// generator: a draw more or less in one of them shifts everything that follows for the same seed.
class WorldGeneratorTest : public GenerationWorldTest
{
};
} // namespace

// Generates twice with one seed and once with another, comparing the cells after each step and the
// objects at the end.
TEST_F(WorldGeneratorTest, TheSameSeedGivesTheSameIslandsStepByStep)
{
    const AreaDescriptor descriptor = Descriptor(5);
    WorldArea* area = MakeArea(descriptor);
    ASSERT_NE(nullptr, area);
    ASSERT_EQ(80, area->GetWidth());
    ASSERT_EQ(64, area->GetHeight());

    WorldGenerator generator;
    RecordingObserver first;
    generator.SetStepObserver(&first);
    generator.Generate(gameWorld, area, descriptor);
    const uint64_t cells = GenerationHash::HashCells(*area);
    const uint64_t objects = GenerationHash::HashObjects(*gameWorld, *area);
    const size_t stamps = area->GetIslandStamps().size();
    // Without these lower bounds two empty areas would pass as equal.
    EXPECT_GT(stamps, 2u);
    EXPECT_GT(SolidCells(*area), 100);
    EXPECT_TRUE(area->IsGenerationFinished());

    // Every step reports once, in order; the area counts as unfinished until step 10.
    ASSERT_EQ(static_cast<size_t>(WorldGenerator::StepCount), first.steps.size());
    // Step numbers start at 1 and the records at 0, so record i must be step i + 1. The finished
    // flag must be false in each record before StepFinishGrid and true from there on.
    for (size_t i = 0; i < first.steps.size(); ++i)
    {
        EXPECT_EQ(static_cast<int32_t>(i + 1), first.steps[i].step);
        EXPECT_EQ(first.steps[i].step >= WorldGenerator::StepFinishGrid, first.steps[i].finished) << i;
    }
    // The index is the step less one for the same reason: this compares the cells after the island
    // tiles with those after the islands.
    EXPECT_NE(first.steps[WorldGenerator::StepIslandTiles - 1].cells, first.steps[WorldGenerator::StepIslands - 1].cells)
        << "the islands are written in step 4";

    // Again over the same area, as the world regenerates an area it keeps.
    area->ClearContents();
    // The area is emptied first and then set up again from its descriptor. A stamp left over from
    // the first run would show in the stamp count below.
    area->InitFromDescriptor(descriptor);
    RecordingObserver second;
    generator.SetStepObserver(&second);
    // The same generator object runs again, so anything it carried over from the first run would
    // show as a difference.
    generator.Generate(gameWorld, area, descriptor);
    EXPECT_EQ(cells, GenerationHash::HashCells(*area));
    EXPECT_EQ(objects, GenerationHash::HashObjects(*gameWorld, *area));
    EXPECT_EQ(stamps, area->GetIslandStamps().size());
    ASSERT_EQ(first.steps.size(), second.steps.size());
    // Compared step by step, so a failure names the first step that went another way and not only
    // the end result.
    for (size_t i = 0; i < first.steps.size(); ++i)
        EXPECT_EQ(first.steps[i].cells, second.steps[i].cells) << "step " << i + 1;

    // Another seed, another area.
    area->ClearContents();
    area->InitFromDescriptor(Descriptor(6));
    // Detached, so the run with the other seed adds nothing to the second record.
    generator.SetStepObserver(nullptr);
    generator.Generate(gameWorld, area, Descriptor(6));
    EXPECT_NE(cells, GenerationHash::HashCells(*area));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// Checks how tiles are grouped, then the order inside a group. The order matters because
// StampIsland draws random numbers tile by tile: the same tiles in another order would get other
// numbers.
TEST_F(WorldGeneratorTest, IslandsAreFoundColumnByColumnAndFilledInStackOrder)
{
    struct Case
    {
        std::vector<std::string> rows;
        std::vector<size_t> sizes;
    };
    // Only shared edges join tiles. The U shape is one island of 7 through its bottom row, while
    // the X shape falls into five islands of 1, since its tiles touch only at the corners.
    const Case cases[] = {
        {{"...", "...", "..."}, {}},
        {{"#"}, {1}},
        {{"#.#", "#.#", "###"}, {7}},
        {{"#.#", ".#.", "#.#"}, {1, 1, 1, 1, 1}},
        {{"##..", "....", "..##"}, {2, 2}},
    };
    WorldGenerator generator;
    for (const Case& c : cases)
    {
        DynamicArray2D<NoiseTile> tiles;
        FillTiles(tiles, c.rows);
        const Vector<WorldGenerator::Island> islands = generator.FindIslands(tiles);
        // Fatal, since the loop below reads the expected sizes by the same index.
        ASSERT_EQ(c.sizes.size(), islands.size()) << c.rows[0];
        for (size_t i = 0; i < islands.size(); ++i)
            EXPECT_EQ(c.sizes[i], islands[i].size()) << c.rows[0] << " island " << i;
    }

    // The seed is the lowest tile of the first column; the walk takes the last pushed
    // neighbour first: up (y + 1) before down, right before left.
    DynamicArray2D<NoiseTile> tiles;
    FillTiles(tiles, {"##", "##"});
    const Vector<WorldGenerator::Island> islands = generator.FindIslands(tiles);
    ASSERT_EQ(1u, islands.size());
    // From (0, 0) the walk goes up to (0, 1), right to (1, 1) and down to (1, 0). That last tile
    // is a neighbour of the first one too, yet it is listed once.
    const float order[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    ASSERT_EQ(4u, islands[0].size());
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(order[i][0], islands[0][i].x) << i;
        EXPECT_EQ(order[i][1], islands[0][i].y) << i;
    }
}

// Calls StampIsland on hand-made islands and reads back which stamp file each tile received.
TEST_F(WorldGeneratorTest, ATileTakesTheTopMiddleOrGroundListByItsPlaceInTheIsland)
{
    // The expected stamps stand in the order of the island's tiles, as the area's stamp list is
    // compared entry by entry.
    struct Case
    {
        const char* what;
        std::vector<NoiseTile> island;
        bool withTop;
        std::vector<const char*> stamps;
    };
    // The tiles have an edge of 8. At y = 8 the second tile counts as above the first, which makes
    // the first one Middle; at 8.5 it does not, and both are Ground.
    const Case cases[] = {
        {"one tile: t = 0, no tile above", {Tile(0, 0, 0.5f)}, true, {"Ground"}},
        {"a tile above makes the lower one middle", {Tile(0, 0, 0.2f), Tile(0, 8, 0.1f)}, false, {"Middle", "Ground"}},
        {"the highest tile with the highest value is top", {Tile(0, 0, 0.2f), Tile(0, 8, 0.9f)}, true, {"Middle", "Top"}},
        {"side by side: ground both", {Tile(0, 0, 0.2f), Tile(8, 0, 0.3f)}, false, {"Ground", "Ground"}},
        {"above means exactly one edge up", {Tile(0, 0, 0.2f), Tile(0, 8.5f, 0.3f)}, false, {"Ground", "Ground"}},
    };
    for (const Case& c : cases)
    {
        AreaDescriptor descriptor = Descriptor(1);
        // With the top list emptied, the cases that set withTop to false can only come out as
        // Ground or Middle.
        if (!c.withTop)
            descriptor.m_topStamps = RandomSelector<std::wstring>();
        WorldArea* area = MakeArea(descriptor);
        ASSERT_NE(nullptr, area);
        // Fixes the draws of each tile, so the list chosen is the same on each run.
        RandomSeed(3);
        const AABB box = WorldGenerator().StampIsland(Vector<NoiseTile>(c.island.begin(), c.island.end()), descriptor,
                                                      gameWorld, area);
        std::vector<std::wstring> expected;
        for (const char* stamp : c.stamps)
            expected.push_back(Stamp(stamp));
        EXPECT_EQ(expected, StampFiles(*area)) << c.what;
        // The returned box is valid once a stamp was placed; the cave and dungeon steps work from
        // such boxes.
        EXPECT_TRUE(box.IsValid()) << c.what;
        EXPECT_GT(SolidCells(*area), 0) << c.what;
        for (const IslandStamp* stamp : area->GetIslandStamps())
            EXPECT_EQ(stamp->GetObjectFile(), stamp->GetNameString()) << "named after its file";
    }
}

// Shows that a choice from an empty list is reported and costs no draw, so the draws of a tile
// depend on whether its list has entries.
TEST_F(WorldGeneratorTest, ATileWithoutAStampMakesNoSelectionDraw)
{
    // Three draws a tile (x, y, threshold) and one more only when a list has entries.
    struct Case
    {
        const char* what;
        bool groundStamps;
        uint64_t draws;
        size_t stamps;
        const char* report;
    };
    // A draw count of 0 in the second row means that the count is not compared, not that none are
    // expected.
    const Case cases[] = {
        {"an empty ground list", false, 3, 0, "\nNo selections to choose"},
        {"a ground list", true, 0, 1, nullptr},
    };
    for (const Case& c : cases)
    {
        ClearErrorLog();
        AreaDescriptor descriptor = Descriptor(1);
        if (!c.groundStamps)
            descriptor.m_groundStamps = RandomSelector<std::wstring>();
        WorldArea* area = MakeArea(descriptor);
        ASSERT_NE(nullptr, area);
        // Only the difference in draws matters here, so no seed is needed.
        const uint64_t before = RandomDrawCount();
        const AABB box =
            WorldGenerator().StampIsland(Vector<NoiseTile>(1, Tile(0.0f, 0.0f, 0.5f)), descriptor, gameWorld, area);
        // With a stamp, its cells draw their block variations as well.
        if (c.draws != 0)
        {
            EXPECT_EQ(c.draws, RandomDrawCount() - before) << c.what;
        }
        EXPECT_EQ(c.stamps, area->GetIslandStamps().size()) << c.what;
        // No stamp, no box: the box has to stay invalid so that later steps can tell the island
        // has nothing in it.
        EXPECT_EQ(c.stamps != 0, box.IsValid()) << c.what;
        if (c.report)
        {
            EXPECT_TRUE(ErrorLogHas(c.report)) << ReadErrorLog();
        }
    }
}

// Follows one bad file through two stages: the stamp is refused, the box stays invalid, and
// CarveCaves leaves such a box alone.
TEST_F(WorldGeneratorTest, AStampFileOfAnotherClassIsDiscardedAndTheIslandGetsNoCaves)
{
    AreaDescriptor descriptor = Descriptor(1);
    descriptor.m_groundStamps = RandomSelector<std::wstring>();
    // The only entry in the list, so it is the one chosen. The probabilities are worked out after
    // the entry is added.
    descriptor.m_groundStamps.AddSelection(L"../Data/Objects/Spawnpoint.lua", 1.0f);
    descriptor.m_groundStamps.UpdateProbabilities();
    WorldArea* area = MakeArea(descriptor);
    ASSERT_NE(nullptr, area);
    // Counted beforehand to show that the object made from the wrong file does not stay in the
    // world.
    const size_t objects = gameWorld->GetObjects().size();
    const AABB box = WorldGenerator().StampIsland(Vector<NoiseTile>(1, Tile(0, 0, 0.5f)), descriptor, gameWorld, area);
    EXPECT_EQ(1, ErrorLogCount("Island stamp is not an IslandStamp class"));
    EXPECT_FALSE(box.IsValid());
    EXPECT_TRUE(area->GetIslandStamps().empty());
    EXPECT_EQ(objects, gameWorld->GetObjects().size());
    EXPECT_EQ(0, SolidCells(*area));
    const uint64_t before = RandomDrawCount();
    WorldGenerator().CarveCaves(box, area, descriptor);
    EXPECT_EQ(0u, RandomDrawCount() - before) << "an empty box carves nothing";
}

// Builds the combined tiles, then the two fields apart from the same seed, and checks the
// combination tile by tile.
TEST_F(WorldGeneratorTest, TwoFieldsMakeIslandOnlyWhereBothDo)
{
    AreaDescriptor descriptor = Descriptor(21);
    // The border takes one tile on each side, so 26 x 22 leaves the 24 x 20 grids made below.
    descriptor.m_worldMaxTilesX = 26;
    descriptor.m_worldMaxTilesY = 22;
    descriptor.m_hasNoiseDescriptor2 = true;
    descriptor.m_noiseDescriptor2.m_islandPlacementCutoffMin = 0.2f;
    descriptor.m_noiseDescriptor2.m_islandTilePower = 1.0f;
    descriptor.m_noiseDescriptor2.m_invert = true;
    WorldGenerator generator;
    DynamicArray2D<NoiseTile> both, first, second;
    both.Resize(24, 20);
    first.Resize(24, 20);
    second.Resize(24, 20);
    RandomSeed(21);
    ASSERT_TRUE(generator.GenerateAreaTiles(both, descriptor));
    // Seeded again so that the two single calls use the same numbers as the combined one. They
    // have to run in this order, the first field and then the second, because the second starts
    // where the first left the generator.
    RandomSeed(21);
    generator.GenerateIslandTiles(first, descriptor, descriptor.m_noiseDescriptor1, 1.0f);
    generator.GenerateIslandTiles(second, descriptor, descriptor.m_noiseDescriptor2, 1.0f);
    int onlyFirst = 0, island = 0;
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 24; ++x)
        {
            const NoiseTile& tile = both.GetArray()->Get(x, y);
            const bool a = first.GetArray()->Get(x, y).type == NoiseTileIsland;
            const bool b = second.GetArray()->Get(x, y).type == NoiseTileIsland;
            EXPECT_EQ(a && b ? NoiseTileIsland : NoiseTileEmpty, tile.type) << x << ", " << y;
            // The value and position come from the first field; the second only decides whether
            // the tile stays Island.
            EXPECT_EQ(first.GetArray()->Get(x, y).value, tile.value);
            EXPECT_EQ(first.GetArray()->Get(x, y).x, tile.x);
            // Tiles the second field took away are counted apart from those both fields keep. If
            // either count were 0, the comparison above would say little about how the fields
            // combine.
            onlyFirst += (a && !b) ? 1 : 0;
            island += (a && b) ? 1 : 0;
        }
    EXPECT_GT(onlyFirst, 0) << "the second field takes island tiles away";
    EXPECT_GT(island, 0);
    // The field is centred on the grid: 24 tiles of 8 from -96.
    EXPECT_EQ(-96.0f, both.GetArray()->Get(0, 0).x);
    // The same for the rows: 20 tiles of 8 are 160, half of it below the middle.
    EXPECT_EQ(-80.0f, both.GetArray()->Get(0, 0).y);
}

// The count runs in a straight line from the minimum to the maximum tunnels between the two
// volumes, and is held at the ends.
TEST_F(WorldGeneratorTest, TheTunnelCountFollowsTheVolume)
{
    struct Case
    {
        const char* what;
        float minTunnels, maxTunnels, volumeForMin, volumeForMax;
        int64_t volume;
        int32_t count;
    };
    // Half way: (66 - 16) / (116 - 16) = 0.5, so 2 + 0.5 x 7 = 5.5, cut to 5. With equal volumes
    // that division would be by zero, so the minimum is given even for a volume of 400. The huge
    // count is held to the volume of 12, and NaN gives 0.
    const Case cases[] = {
        {"equal volumes give the minimum", 2.0f, 9.0f, 50.0f, 50.0f, 400, 2},
        {"below the minimum volume", 2.0f, 9.0f, 16.0f, 116.0f, 4, 2},
        {"above the maximum volume", 2.0f, 9.0f, 16.0f, 116.0f, 1000, 9},
        {"half way, truncated", 2.0f, 9.0f, 16.0f, 116.0f, 66, 5},
        {"no tunnels", 0.0f, 0.0f, 16.0f, 5000.0f, 400, 0},
        {"a count past the tiles is held to them", 1e30f, 1e30f, 16.0f, 5000.0f, 12, 12},
        {"NaN carves none", std::nanf(""), 5.0f, 16.0f, 5000.0f, 400, 0},
    };
    for (const Case& c : cases)
    {
        // TunnelCount is static and reads only these fields, so no area is needed.
        AreaDescriptor descriptor;
        descriptor.m_minTunnels = c.minTunnels;
        descriptor.m_maxTunnels = c.maxTunnels;
        descriptor.m_volumeForMinTunnels = c.volumeForMin;
        descriptor.m_volumeForMaxTunnels = c.volumeForMax;
        EXPECT_EQ(c.count, WorldGenerator::TunnelCount(c.volume, descriptor)) << c.what;
    }
}

// Runs single walks over small grids whose values lay out the path, and compares the map of caves
// left behind.
TEST_F(WorldGeneratorTest, ATunnelWalkFollowsTheValuesAndStopsWhereItCannotGo)
{
    // The values are written with the top row first, but start is in grid coordinates with y
    // upwards: (1, 1) is the second column of the middle row.
    struct Case
    {
        const char* what;
        std::vector<std::vector<float>> values;
        int32_t type;
        IntVector2 start;
        int32_t steps;
        std::string caves;
    };
    // A tile is carved when the walk leaves it for another, so the tile where it ends stays as it
    // was. Downhill, the walk carves columns 1 to 4 and stops on the edge at column 5, which gives
    // ".####.".
    const Case cases[] = {
        // Lowest first, a later neighbour winning a tie: (2, 0) of the three 8s; the walk
        // then stands on the edge row and stops.
        {"ties go to the later neighbour", {{10, 9, 8, 7, 6}, {10, 9, 8, 7, 6}, {10, 9, 8, 7, 6}}, NoiseTileEmpty,
         IntVector2(1, 1), 10, "...../.#.../...../"},
        // Downhill along the middle row to the right edge.
        {"downhill to the edge", {{9, 9, 9, 9, 9, 9}, {5, 4, 3, 2, 1, 0}, {9, 9, 9, 9, 9, 9}}, NoiseTileEmpty,
         IntVector2(1, 1), 10, "....../.####./....../"},
        // Two steps: two moves; the tile moved to last is not carved.
        {"the steps run out", {{9, 9, 9, 9, 9, 9}, {5, 4, 3, 2, 1, 0}, {9, 9, 9, 9, 9, 9}}, NoiseTileEmpty,
         IntVector2(1, 1), 2, "....../.##.../....../"},
        // Boxed in: the lowest is a cave, so is the highest: two tries and the walk ends.
        {"boxed in", {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, NoiseTileCave, IntVector2(1, 1), 100, "###/###/###/"},
        {"a start on the edge carves nothing", {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, NoiseTileEmpty, IntVector2(0, 1), 5,
         ".../.../.../"},
    };
    for (const Case& c : cases)
    {
        DynamicArray2D<NoiseTile> caves;
        FillCaveGrid(caves, c.values, c.type);
        const uint64_t before = RandomDrawCount();
        WorldGenerator().CarveTunnel(c.start.x, c.start.y, c.steps, caves);
        EXPECT_EQ(c.caves, CaveMap(caves)) << c.what;
        // A walk is decided by the values alone. If it drew numbers, its length would shift the
        // results of everything after it.
        EXPECT_EQ(0u, RandomDrawCount() - before) << c.what;
    }
}

// Tests the choice of the start tile: first on a grid with no possible start, then on one with a
// single candidate.
TEST_F(WorldGeneratorTest, TunnelsStartOnTheEdgeOfACave)
{
    AreaDescriptor descriptor;
    descriptor.m_minTunnels = 5.0f;
    descriptor.m_maxTunnels = 5.0f;
    descriptor.m_maxTunnelLength = 3;
    // A 2 x 2 grid has no inner tile: nothing is carved and nothing drawn.
    DynamicArray2D<NoiseTile> small;
    // Every tile of a 2 x 2 grid lies on the edge, so the five tunnels asked for have nowhere to
    // start.
    FillCaveGrid(small, {{1, 2}, {3, 4}}, NoiseTileCave);
    uint64_t before = RandomDrawCount();
    WorldGenerator().CarveTunnels(small, descriptor);
    EXPECT_EQ(0u, RandomDrawCount() - before);
    EXPECT_EQ("##/##/", CaveMap(small));

    // One cave tile in the middle of 5 x 3: the only candidate, taken without a draw; its
    // walk goes downhill to the left until the edge.
    DynamicArray2D<NoiseTile> row;
    FillCaveGrid(row, {{9, 9, 9, 9, 9}, {0, 1, 2, 3, 4}, {9, 9, 9, 9, 9}}, NoiseTileEmpty);
    // Row 1 holds the values 0 to 4 by column, so the cave tile has the value 3 and its lower
    // neighbour is to the left.
    row.GetArray()->Get(3, 1).type = NoiseTileCave;
    before = RandomDrawCount();
    // An equal minimum and maximum ask for exactly one tunnel whatever the volume.
    descriptor.m_minTunnels = descriptor.m_maxTunnels = 1.0f;
    WorldGenerator().CarveTunnels(row, descriptor);
    EXPECT_EQ(0u, RandomDrawCount() - before);
    // Three steps carve columns 3, 2 and 1; column 0 is the edge and stays as it was.
    EXPECT_EQ("...../.###./...../", CaveMap(row));
}

// Runs CarveCaves on a box small enough to count its cut-outs, and shows that having no room for
// tunnels does not stop them.
TEST_F(WorldGeneratorTest, ASmallCaveGridGetsNoTunnelsButItsCutOuts)
{
    AreaDescriptor descriptor = Descriptor(1);
    descriptor.m_caveTileSize = 6.0f;
    descriptor.m_cavePlacementCutoff = -1.0f;
    // Four tunnels are asked for, but a 2 x 2 grid of cave tiles has no inner tile, so they add no
    // draws and clear no cells.
    descriptor.m_minTunnels = descriptor.m_maxTunnels = 4.0f;
    // Equal bounds fix the radius at 2, though each cut-out still makes its draw.
    descriptor.m_minCaveCutoutRadius = descriptor.m_maxCaveCutoutRadius = 2.0f;
    WorldArea* area = MakeArea(descriptor);
    ASSERT_NE(nullptr, area);
    // Rock over the whole area.
    BlockInstance rock(BlockInstance::EmptyValue);
    rock.SetForegroundType(IslandRock1Type);
    // Each cell is made solid, so the difference in the solid count afterwards is exactly what was
    // carved.
    for (int32_t y = 0; y < area->GetHeight(); ++y)
        for (int32_t x = 0; x < area->GetWidth(); ++x)
            area->WriteCellDirectly(IntVector2(x, y), rock);
    const int32_t before = SolidCells(*area);
    // A 12 x 12 box: 2 x 2 cave tiles of 6, corners at 0 and 6 on each axis.
    const uint64_t draws = RandomDrawCount();
    WorldGenerator().CarveCaves(AABB(Vector3(0, 0, 0), Vector3(12, 12, 0)), area, descriptor);
    EXPECT_EQ(NoiseTileGenerator::CountDraws(2, 2) + 4, RandomDrawCount() - draws) << "noise, then four radii";
    const Vector3 origin = area->GetWorldBounds().min;
    for (const Vector3& corner : {Vector3(0, 0, 0), Vector3(6, 0, 0), Vector3(0, 6, 0), Vector3(6, 6, 0)})
    {
        // The cell whose square holds the corner's upper right neighbourhood.
        const IntVector2 cell(static_cast<int32_t>(corner.x + 0.5f - origin.x), static_cast<int32_t>(corner.y + 0.5f - origin.y));
        EXPECT_EQ(ForegroundEmptyType, area->GetBlockInstance(cell).GetForegroundType()) << corner.x << ", " << corner.y;
    }
    const int32_t cleared = before - SolidCells(*area);
    // A disc of radius 2 covers about 12.6 cells, so each cut-out should clear more than 8 and no
    // more than the 16 of its 4 x 4 square. The corners are 6 apart, further than two radii, so no
    // cell is counted twice.
    EXPECT_GT(cleared, 4 * 8);
    EXPECT_LE(cleared, 4 * 16);
}

// Tests the choice of the box first and the draw for the dungeon's chance after it.
TEST_F(WorldGeneratorTest, TheDungeonTakesTheLargestIslandBox)
{
    // An AABB as constructed, which stands for an island without stamps.
    const AABB empty;
    const AABB small(Vector3(0, 0, 0), Vector3(10, 10, 0));
    const AABB wide(Vector3(-50, 0, 0), Vector3(50, 10, 0));
    const AABB same(Vector3(100, 100, 0), Vector3(200, 110, 0));
    const AABB floating(Vector3(-200, -200, 0), Vector3(200, 200, 0));
    struct Case
    {
        const char* what;
        std::vector<AABB> boxes;
        bool allowFloating;
        bool found;
        AABB box;
    };
    // By area, wide and same are both 100 x 10 = 1000 and small is 100. Of two equals the first in
    // the list stays chosen. The fixed floating box is used only when no island has a box and
    // floating is allowed.
    const Case cases[] = {
        {"no island", {}, false, false, empty},
        {"no island, floating allowed", {}, true, true, floating},
        {"only stampless islands", {empty, empty}, true, true, floating},
        {"the largest", {small, wide, empty}, false, true, wide},
        {"the earlier of equals", {wide, same}, false, true, wide},
    };
    for (const Case& c : cases)
    {
        AABB box;
        EXPECT_EQ(c.found, WorldGenerator::ChooseDungeonBox(Vector<AABB>(c.boxes.begin(), c.boxes.end()),
                                                            c.allowFloating, box))
            << c.what;
        // The box is compared only when one was found. The lower x alone differs between all the
        // boxes used here, so it tells which one was taken.
        if (c.found)
        {
            EXPECT_EQ(c.box.min.x, box.min.x) << c.what;
            EXPECT_EQ(c.box.max.y, box.max.y) << c.what;
        }
    }
    // One draw whatever the probability.
    for (float probability : {0.0f, 1.0f})
    {
        AreaDescriptor descriptor;
        descriptor.m_dungeonProbability = probability;
        descriptor.m_allowFloatingDungeon = true;
        AABB box;
        const uint64_t before = RandomDrawCount();
        // Seeding comes after the count is read and the difference below is still 1: seeding
        // neither counts as a draw nor resets the count.
        RandomSeed(4);
        // No islands are given, so the floating box is the one on offer. The number drawn decides
        // nothing at the two ends: 0 must always refuse and 1 always accept.
        const bool wanted = WorldGenerator().GenerateDungeon(gameWorld, nullptr, descriptor, Vector<AABB>(), box);
        EXPECT_EQ(1u, RandomDrawCount() - before);
        // The single draw is made for a probability of 0 as well, so changing the chance does not
        // shift the numbers of later steps.
        EXPECT_EQ(probability == 1.0f, wanted);
    }
}

// Writes rock by hand and checks where FallbackSpawnPosition puts a player: the column nearest x =
// 0 that has ground and room above it.
TEST_F(WorldGeneratorTest, TheFallbackSpawnPointStandsOnTheGroundNearestTheMiddle)
{
    struct Case
    {
        const char* what;
        std::vector<IntVector2> rock;
        int32_t boundaryY;
        Vector3 expected;
    };
    // The area is 80 x 64 cells from (-40, -32); the cells' bodies lie (-2.5, 0.5) off
    // their squares, so column c stands at x = c - 42 and row r's top at r - 31 + 0.5.
    const float height = WorldGenerator::PlayerHeight;
    // Rows 0 to 14 across the area: a body of 1200 cells, over the smallest that a stray
    // rock gives way to.
    std::vector<IntVector2> land;
    // 15 rows of 80 cells make the 1200 of the body.
    for (int32_t y = 0; y <= 14; ++y)
        for (int32_t x = 0; x < 80; ++x)
            land.push_back(IntVector2(x, y));
    // Takes its list by copy and adds the land to it, so the cases share one land without changing
    // it.
    const auto with = [&](std::vector<IntVector2> cells) {
        cells.insert(cells.end(), land.begin(), land.end());
        return cells;
    };
    // Column 42 is x = 0, so the higher rock of column 43 in the first case does not count.
    // Columns 41 and 43 are equally near at -1 and 1, and the left one wins. A stray rock in row
    // 17 leaves only rows 15 and 16 free above the land, too low for the player, so column 41 is
    // taken.
    const Case cases[] = {
        {"above the highest rock of the column at x = 0", {IntVector2(42, 3), IntVector2(42, 10), IntVector2(43, 20)}, 0,
         Vector3(0.0f, 10.0f - 31.0f + 0.5f + height, 0.0f)},
        {"the left of two columns as near", {IntVector2(43, 2), IntVector2(41, 5)}, 0,
         Vector3(-1.0f, 5.0f - 31.0f + 0.5f + height, 0.0f)},
        {"a column far off when it is the only one", {IntVector2(2, 7)}, 0,
         Vector3(-40.0f, 7.0f - 31.0f + 0.5f + height, 0.0f)},
        {"the land under a stray rock high above it", with({IntVector2(42, 40), IntVector2(41, 40)}), 0,
         Vector3(0.0f, 14.0f - 31.0f + 0.5f + height, 0.0f)},
        {"the next column where a stray rock leaves no room above the land", with({IntVector2(42, 17)}), 0,
         Vector3(-1.0f, 14.0f - 31.0f + 0.5f + height, 0.0f)},
        // (8 / 2 + 4) x 8 = 64 lies above the area's box: held inside it.
        {"no rock, no border", {}, 0, Vector3(0.0f, 64.0f, 0.0f)},
        {"no rock, a wide border", {}, 100, Vector3(0.0f, 64.0f, 0.0f)},
    };
    for (const Case& c : cases)
    {
        AreaDescriptor descriptor = Descriptor(1);
        // Only the vertical border differs between cases; it decides how far above the cells the
        // position may lie.
        descriptor.m_boundarySize = IntVector2(0, c.boundaryY);
        WorldArea* area = MakeArea(descriptor);
        ASSERT_NE(nullptr, area);
        // The expected positions are worked out from these numbers, so a change in the area's
        // layout stops the case here and not with a puzzling position.
        ASSERT_EQ(-40.0f, area->GetWorldBounds().min.x);
        ASSERT_EQ(-32.0f, area->GetWorldBounds().min.y);
        ASSERT_EQ(-2.5f, area->GetCollisionOffset().x);
        BlockInstance rock(BlockInstance::EmptyValue);
        rock.SetForegroundType(IslandRock1Type);
        for (const IntVector2& cell : c.rock)
            area->WriteCellDirectly(cell, rock);
        const Vector3 position = WorldGenerator::FallbackSpawnPosition(*area, descriptor);
        const AABB bounds = area->GetBoundsWithBorder();
        // With rock the expected height is used as it is. Without any, it is the smaller of 64 and
        // the top of the bordered box less the player's height.
        const float expectedY = c.rock.empty() ? std::min(c.expected.y, bounds.max.y - height) : c.expected.y;
        EXPECT_FLOAT_EQ(c.expected.x, position.x) << c.what;
        EXPECT_FLOAT_EQ(expectedY, position.y) << c.what;
        EXPECT_TRUE(bounds.Contains(position)) << c.what;
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// Populates a generated area twice, the second time with the spawn point already there.
TEST_F(WorldGeneratorTest, PopulatingMakesTheSkyAndASpawnPointOnlyWhenThereIsNone)
{
    AreaDescriptor descriptor = Descriptor(3);
    descriptor.SetSky(L"../Data/Objects/Sky.lua");
    WorldArea* area = MakeArea(descriptor);
    ASSERT_NE(nullptr, area);
    WorldGenerator generator;
    generator.Generate(gameWorld, area, descriptor);
    // Populating follows Generate, since the spawn point is placed by the ground that generation
    // wrote.
    generator.PopulateArea(gameWorld, area, descriptor);
    ASSERT_EQ(1u, gameWorld->GetScenery().size());
    EXPECT_NE(nullptr, dynamic_cast<SkyObject*>(gameWorld->GetScenery()[0]));
    Spawnpoint* point = gameWorld->FindPlayerSpawnPoint();
    ASSERT_NE(nullptr, point);
    EXPECT_EQ(WorldGenerator::FallbackSpawnPosition(*area, descriptor).y, point->GetPosition().y);
    IntVector2 below;
    // The point stands PlayerHeight above the ground, so going down that far and half a cell more
    // lands inside the top block, not on its edge.
    ASSERT_TRUE(area->GetCellCoords(point->GetPosition() - Vector3(0.0f, WorldGenerator::PlayerHeight + 0.5f, 0.0f), below));
    EXPECT_TRUE(IsSolidBlockType(area->GetBlockInstance(below).GetForegroundType()));

    // Populating again (as after loading from the cache) keeps the one spawn point.
    const auto spawnPoints = [&]() {
        // Counts by class over all objects of the world, since FindPlayerSpawnPoint returns one
        // point and would not reveal a second.
        int count = 0;
        for (const auto& entry : gameWorld->GetObjects())
            count += dynamic_cast<Spawnpoint*>(entry.second) ? 1 : 0;
        return count;
    };
    EXPECT_EQ(1, spawnPoints());
    generator.PopulateArea(gameWorld, area, descriptor);
    EXPECT_EQ(1, spawnPoints());
    // The same object as before, not a new one in its place.
    EXPECT_EQ(point, gameWorld->FindPlayerSpawnPoint());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// The sky counterpart of the stamp test: an object of the wrong class is reported and must not
// stay in the world.
TEST_F(WorldGeneratorTest, ASkyFileOfAnotherClassIsDiscarded)
{
    AreaDescriptor descriptor = Descriptor(3);
    // A valid object file, but of an island stamp, so it loads and is refused only for its class.
    descriptor.SetSky(Stamp("Top"));
    WorldArea* area = MakeArea(descriptor);
    ASSERT_NE(nullptr, area);
    const size_t objects = gameWorld->GetObjects().size();
    WorldGenerator().PopulateArea(gameWorld, area, descriptor);
    EXPECT_EQ(1, ErrorLogCountStartingWith("Sky object is not a SkyObject class"));
    EXPECT_TRUE(gameWorld->GetScenery().empty());
    // The spawn point is still made, so a refused sky does not end the populating.
    EXPECT_EQ(objects + 1, gameWorld->GetObjects().size()) << "only the spawn point";
}

// Each case spoils one value of a descriptor that otherwise works, and expects either no islands
// at all or islands made with the value held in bounds.
TEST_F(WorldGeneratorTest, DescriptorsThatAskForTooMuchAreReportedAndBounded)
{
    // change edits the descriptor in place. report is a part of the expected message, or null
    // where the log must stay empty, and islands tells whether generation is to go on.
    struct Case
    {
        const char* what;
        std::function<void(AreaDescriptor&)> change;
        const char* report;
        bool islands;
    };
    // The first four leave no usable tile grid, so nothing is built. The area is 10 x 8 tiles of 8
    // cells: a border of 6 takes 12 tiles across, more than there are, and one of 4 takes 8 and
    // leaves no row. The other cases concern single steps, whose values are bounded while the
    // islands are still made.
    const Case cases[] = {
        {"a border wider than the area", [](AreaDescriptor& d) { d.m_numEmptyBorderTiles = 6; },
         "Empty border size is larger than the max area", false},
        {"a border that leaves no tile", [](AreaDescriptor& d) { d.m_numEmptyBorderTiles = 4; },
         "has no tiles inside its empty border", false},
        {"a negative border: a field larger than the area", [](AreaDescriptor& d) { d.m_numEmptyBorderTiles = -5000; },
         "has a negative empty border", false},
        {"a size the area refused", [](AreaDescriptor& d) { d.m_worldMaxTilesX = 1 << 20; },
         "gives an invalid area size", false},
        {"cave tiles near zero", [](AreaDescriptor& d) { d.m_caveTileSize = 1e-9f; }, "Cave tile size", true},
        {"a cave tile size of NaN", [](AreaDescriptor& d) { d.m_caveTileSize = std::nanf(""); }, "Cave tile size", true},
        {"cut-outs far past the area", [](AreaDescriptor& d) { d.m_maxCaveCutoutRadius = 1e30f; }, "Cave cut-out radii",
         true},
        {"a blur spread of 0", [](AreaDescriptor& d) { d.m_noiseDescriptor1.m_islandBlurAmountX = 0.0f; },
         "Cannot compute Gaussian weights", true},
        {"a shift past the area", [](AreaDescriptor& d) { d.m_islandPositionVariance = 1e30f; },
         "Island position variance", true},
        {"tunnels without end", [](AreaDescriptor& d) { d.m_minTunnels = d.m_maxTunnels = 1e30f; d.m_maxTunnelLength = INT32_MAX; },
         nullptr, true},
    };
    for (const Case& c : cases)
    {
        // The log is shared by all cases, so without this an earlier report could satisfy a later
        // case.
        ClearErrorLog();
        AreaDescriptor descriptor = Descriptor(5);
        c.change(descriptor);
        WorldArea* area = MakeArea(descriptor);
        // Even the refused size gives an area object; the refusal is left for Generate to find and
        // report.
        ASSERT_NE(nullptr, area) << c.what;
        WorldGenerator().Generate(gameWorld, area, descriptor);
        int reports = 0;
        for (const std::string& message : ErrorLogMessages())
            reports += (c.report && message.find(c.report) != std::string::npos) ? 1 : 0;
        if (c.report)
        {
            // At least one, since a bad value may be reported more than once.
            EXPECT_GE(reports, 1) << c.what << "\n" << ReadErrorLog();
        }
        else
            EXPECT_TRUE(ErrorLogMessages().empty()) << c.what << "\n" << ReadErrorLog();
        // Checked by stamps and by cells, so neither stamps without blocks nor blocks without
        // stamps can pass.
        EXPECT_EQ(c.islands, !area->GetIslandStamps().empty()) << c.what;
        EXPECT_EQ(c.islands, SolidCells(*area) > 0) << c.what;
    }
}

// Swaps in an allocator that refuses large requests, to see that Generate ends with a report when
// it cannot get its tile array.
TEST_F(WorldGeneratorTest, ATileArrayThatCannotBeHadStopsGenerationWithAReport)
{
    // 60 x 60 tiles of 20 bytes: 72000 bytes, refused; everything smaller is handed out.
    AreaDescriptor descriptor = Descriptor(5);
    // 62 less a border tile on each side is 60.
    descriptor.m_worldMaxTilesX = descriptor.m_worldMaxTilesY = 62;
    // Made before the allocator is swapped, so that the area's own storage is not refused.
    WorldArea* area = MakeArea(descriptor);
    ASSERT_NE(nullptr, area);
    // Refuses from 65536 bytes on, which the 72000 of the tile array exceeds.
    RefusingAllocator refusing = RefusingAllocator::FromSize(64 * 1024);
    MemoryAllocator* previous = GetMemoryManager().GetCurrentAllocator();
    GetMemoryManager().SetCurrentAllocator(&refusing);
    RecordingObserver observer;
    WorldGenerator generator;
    generator.SetStepObserver(&observer);
    generator.Generate(gameWorld, area, descriptor);
    // Put back before any check is made: a fatal one would return from the test and leave the
    // memory manager pointing at a local object that is gone.
    GetMemoryManager().SetCurrentAllocator(previous);
    EXPECT_GE(refusing.refused, 1);
    EXPECT_TRUE(ErrorLogHas("Out of memory for an array of 60 x 60 cells")) << ReadErrorLog();
    // Steps report only when finished, so two records mean that the third never completed.
    ASSERT_EQ(2u, observer.steps.size()) << "stopped before the island tiles";
    EXPECT_TRUE(area->GetIslandStamps().empty());
    EXPECT_EQ(0, SolidCells(*area));
}

// Loading a stamp file runs its script, and these scripts use the same generator. Only the first
// run loads them, so if that happened after the seeding, the two runs would differ.
TEST_F(WorldGeneratorTest, StampFilesThatDrawWhenFirstLoadedChangeNothing)
{
    // Stamp files that draw from the generator as they run: loaded before the seeding, so
    // the first area equals the next ones made with the prototypes at hand.
    for (const char* name : {"Top", "Middle", "Ground"})
        WriteText(std::string(name) + ".lua", "local a = math.random()\nlocal b = math.random(1, 10)\n" +
                                                  StampText(name, 12, 12));
    const AreaDescriptor descriptor = Descriptor(8);
    WorldArea* area = MakeArea(descriptor);
    ASSERT_NE(nullptr, area);
    WorldGenerator generator;
    const uint64_t before = RandomDrawCount();
    generator.Generate(gameWorld, area, descriptor);
    // Includes the draws the scripts made on loading; the second run's count does not.
    const uint64_t firstDraws = RandomDrawCount() - before;
    const uint64_t first = GenerationHash::HashCells(*area);
    const uint64_t firstObjects = GenerationHash::HashObjects(*gameWorld, *area);
    // Fatal, because without stamps the equal hashes below would prove nothing.
    ASSERT_FALSE(area->GetIslandStamps().empty());

    area->ClearContents();
    area->InitFromDescriptor(descriptor);
    const uint64_t again = RandomDrawCount();
    generator.Generate(gameWorld, area, descriptor);
    EXPECT_EQ(first, GenerationHash::HashCells(*area));
    EXPECT_EQ(firstObjects, GenerationHash::HashObjects(*gameWorld, *area));
    // Three files with two draws each are the 6 by which the first run exceeds the second. A
    // larger gap would mean that a file ran more than once.
    EXPECT_EQ(firstDraws, RandomDrawCount() - again + 6) << "the three files drew twice each, once";
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}


// Runs the same seed without and with a dungeon and compares the cells after each earlier step.
TEST_F(WorldGeneratorTest, TheDungeonChanceChangesNothingBeforeTheDungeonStep)
{
    std::vector<std::vector<StepRecord>> runs;
    for (float probability : {0.0f, 1.0f})
    {
        AreaDescriptor descriptor = Descriptor(12);
        // The only difference between the two descriptors.
        descriptor.m_dungeonProbability = probability;
        WorldArea* area = MakeArea(descriptor);
        ASSERT_NE(nullptr, area);
        RecordingObserver observer;
        WorldGenerator generator;
        generator.SetStepObserver(&observer);
        generator.Generate(gameWorld, area, descriptor);
        // Copied out, as the observer ends with this turn of the loop.
        runs.push_back(observer.steps);
    }
    ASSERT_EQ(runs[0].size(), runs[1].size());
    // Index i holds step i + 1, so the loop ends with the step before StepDungeon. From there on
    // the runs may differ.
    for (size_t i = 0; i + 1 < static_cast<size_t>(WorldGenerator::StepDungeon); ++i)
        EXPECT_EQ(runs[0][i].cells, runs[1][i].cells) << "step " << i + 1;
}

// Everything a dungeon may place is loaded before the seed is drawn, so that a prototype's
// first load (which may run its file's draws) never falls inside the generation: what the
// ruin's settings name (doors, hatches, the boss, treasures, the object lists, a secondary
// record's own) and what the patterns place of their own.
TEST_F(WorldGeneratorTest, EveryPrototypeTheDungeonMayPlaceIsLoadedBeforeTheSeed)
{
    // With a probability of 1 the dungeon is certain to be wanted.
    AreaDescriptor descriptor = Descriptor(3);
    descriptor.m_dungeonProbability = 1.0f;
    // A reference into the descriptor, so the entries added below reach the generator.
    DungeonGenerationSettings& ruin = descriptor.m_dungeonSettings;
    const auto selection = [](const wchar_t* name, bool placeable) {
        DungeonObjectSelection entry;
        entry.objectName = name;
        entry.isPlaceable = placeable;
        return entry;
    };
    ruin.m_travelRegionObjects.AddSelection(selection(L"Lantern", true), 1.0f);
    ruin.m_storageRegionObjects.AddSelection(selection(L"StorageCrate", true), 1.0f);
    ruin.m_turretSelections.AddSelection(selection(L"AutoTurret", true), 1.0f);
    // Copied once the lists are filled and before it is added, so the secondary has the same lists
    // but no secondary of its own. Its door is the one name found nowhere else in the settings,
    // which shows that secondaries are searched too.
    DungeonGenerationSettings secondary(ruin);
    secondary.m_doorObjectName = L"Door";
    ruin.AddSecondary(secondary, 1.0f);
    WorldArea* area = MakeArea(descriptor);
    ASSERT_NE(nullptr, area);

    // The prototypes the factory holds when the seed has been drawn.
    struct SeedStepPrototypes : GenerationStepObserver
    {
        void OnStepFinished(int32_t step, GameWorld& world, WorldArea& area) override
        {
            (void)area;
            if (step == WorldGenerator::StepSeed)
                for (const auto& entry : world.GetFactory().GetPrototypes())
                    files.push_back(entry.first);
        }
        std::vector<std::wstring> files;
    } atSeed;
    WorldGenerator generator;
    generator.SetStepObserver(&atSeed);
    generator.Generate(gameWorld, area, descriptor);

    // Searches the list kept from the seed step, not the factory as it is now, so the items
    // created below cannot make their own check pass.
    const auto loaded = [&](const std::wstring& file) {
        return std::find(atSeed.files.begin(), atSeed.files.end(), file) != atSeed.files.end();
    };
    EXPECT_TRUE(loaded(ruin.m_bossObjectFile));
    // Not set by this test: one of the objects that the patterns place of their own.
    EXPECT_TRUE(loaded(L"../Data/Objects/Characters/Enemies/BossCultist.lua"));
    // The first three come from the ruin's own settings, the next four from the entries added
    // above, and the rest from the patterns.
    for (const wchar_t* item : {L"StoneDoor", L"StoneHatch", L"RuinsChest", L"Lantern", L"StorageCrate", L"AutoTurret",
                                L"Door", L"RuinHoleTrap", L"WoodTable", L"WoodBed", L"Throne"})
    {
        // An item is made only to learn which object file its name stands for, since prototypes
        // are listed by file.
        PlaceObjectItem* made = PlaceObjectItem::CreateItemOfName(gameWorld, item);
        ASSERT_NE(nullptr, made) << WideToUtf8(item);
        EXPECT_TRUE(loaded(made->GetObjectFile())) << WideToUtf8(item);
        // The item was made for this check alone, so the test deletes it.
        delete made;
    }
    // The cultist's pictures, sounds and behaviour want managers this world lacks.
    ClearErrorLog();
}
