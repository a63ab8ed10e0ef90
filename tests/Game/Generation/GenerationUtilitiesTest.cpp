// The generation helpers: the block writers on a small grid (island bit kept, open cells
// only without overwriting, clamping), the corridor walk that ends on a closed corridor,
// the rectangle tests, the range arithmetic, the seed-dependent shuffle, and objects
// created at a position, refused ones leaving nothing behind.

#include "Placers/PlacerTestSupport.h"

#include "Core/Math/Random.h"

#include <string>
#include <vector>

namespace
{
// The grid's foreground types as rows of text, the top row first: '#' the rock type,
// 'S' stone, 'D' dirt, 'W' wood, '.' empty, '?' anything else; lower case for a cell
// without the island bit where upper case is used with it ('#' has it, '+' has not).
std::vector<std::string> Picture(const BlockGridObject& grid)
{
    std::vector<std::string> rows;
    for (int32_t y = grid.GetHeight() - 1; y >= 0; --y)
    {
        std::string row;
        for (int32_t x = 0; x < grid.GetWidth(); ++x)
        {
            const BlockInstance cell = grid.GetBlockInstance(IntVector2(x, y));
            char c = '?';
            switch (cell.GetForegroundType())
            {
            case IslandRock1Type: c = cell.IsIsland() ? '#' : '+'; break;
            case StoneBrickType: c = cell.IsIsland() ? 'S' : 's'; break;
            case DirtType: c = cell.IsIsland() ? 'D' : 'd'; break;
            case WoodType: c = cell.IsIsland() ? 'W' : 'w'; break;
            case ForegroundEmptyType: c = cell.IsIsland() ? ',' : '.'; break;
            default: break;
            }
            row.push_back(c);
        }
        rows.push_back(row);
    }
    return rows;
}

std::string Joined(const std::vector<std::string>& rows)
{
    std::string text;
    for (const std::string& row : rows)
        text += row + "\n";
    return text;
}

// Scenery that counts its live copies (the factory's prototype among them).
class CountedScenery : public SceneryObject
{
public:
    explicit CountedScenery(ScriptTableAccessor& table) : SceneryObject(table) { ++live; }
    CountedScenery(const CountedScenery& other) : SceneryObject(other) { ++live; }
    ~CountedScenery() override { --live; }
    GameObject* Clone() const override { return ENGINE_NEW CountedScenery(*this); }

    static int live;
};
int CountedScenery::live = 0;

BlockInstance Block(uint8_t type)
{
    return BlockInstance(BackgroundEmptyType, type);
}
} // namespace

class GenerationUtilitiesTest : public PlacerWorldTest
{
};

TEST_F(GenerationUtilitiesTest, BlockWritersKeepTheIslandBitAndSpareBlocksUnlessOverwriting)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> before;
        void (*write)(BlockGridObject*);
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"fill, open cells only: the island cell takes the island value, the rock stays",
         {"......", ".c#...", "......"},
         [](BlockGridObject* g) { FillBlockRect(g, Block(WoodType), Block(StoneBrickType), false, 0, 1, 4, 2); },
         {"......", "sW#s..", "......"}},
        {"fill, overwriting everything, bounds clamped into the grid",
         {"......", ".c#...", "......"},
         [](BlockGridObject* g) { FillBlockRect(g, Block(WoodType), Block(StoneBrickType), true, -5, 1, 2, 9); },
         {"ss....", "sW#...", "......"}},
        {"a line of length 1 writes its first value only",
         {"......", "......", "......"},
         [](BlockGridObject* g) {
             DrawBlockLine(g, 1, Block(WoodType), Block(DirtType), Block(StoneBrickType), Block(StoneBrickType),
                           Block(StoneBrickType), true, 2, 1, 1, 0);
         },
         {"......", "..w...", "......"}},
        {"a line: first, middles, last; each keeps the cell's island bit",
         {"......", ".cc...", "......"},
         [](BlockGridObject* g) {
             DrawBlockLine(g, 4, Block(WoodType), Block(DirtType), Block(StoneBrickType), Block(StoneBrickType),
                           Block(StoneBrickType), true, 1, 1, 1, 0);
         },
         {"......", ".WSsd.", "......"}},
        {"a ramp lower than it is wide leaves its upper triangle empty",
         {"......", "......", "......"},
         [](BlockGridObject* g) {
             FillBlockRamp(g, true, Block(DirtType), Block(DirtType), Block(StoneBrickType), Block(StoneBrickType),
                           Block(WoodType), 0, 0, 5, 2);
         },
         {"......", ".wdss.", "wdsss."}},
        {"a frame one cell thick",
         {"......", "......", "......"},
         [](BlockGridObject* g) { DrawBlockRectFrame(1, g, Block(WoodType), Block(WoodType), 1, 0, 5, 3); },
         {".wwww.", ".w..w.", ".wwww."}},
        {"cleared to empty: island cells stay island cells",
         {"......", ".##+..", "......"},
         [](BlockGridObject* g) { ClearRectToEmpty(g, 0, 0, 6, 3); },
         {"......", ".,,...", "......"}},
    };
    for (const Case& c : cases)
    {
        BlockGridObject* grid = MakeBareGrid(6, 3, false);
        ASSERT_NE(nullptr, grid);
        RandomSeed(4);
        for (int32_t y = 0; y < 3; ++y)
            for (int32_t x = 0; x < 6; ++x)
            {
                const char at = c.before[static_cast<size_t>(2 - y)][static_cast<size_t>(x)];
                BlockInstance cell = at == '+' ? Block(IslandRock1Type) : CellOf(at);
                if (at == '+')
                    cell.SetIsland(false);
                grid->WriteCellDirectly(IntVector2(x, y), cell);
            }
        c.write(grid);
        EXPECT_EQ(Joined(c.after), Joined(Picture(*grid))) << c.name;
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(GenerationUtilitiesTest, ClearedIslandEdgeCellsAreRevealedAndInnerOnesNot)
{
    BlockGridObject* grid = MakeBareGrid(5, 5, false);
    ASSERT_NE(nullptr, grid);
    for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 5; ++x)
            grid->WriteCellDirectly(IntVector2(x, y), CellOf('#'));
    ClearRectToEmpty(grid, 2, 2, 3, 3);
    EXPECT_FALSE(grid->GetBlockInstance(IntVector2(2, 2)).IsRevealed()) << "surrounded by island cells";
    ClearRectToEmpty(grid, 0, 0, 1, 1);
    EXPECT_TRUE(grid->GetBlockInstance(IntVector2(0, 0)).IsRevealed()) << "on the grid's edge";
    EXPECT_TRUE(grid->GetBlockInstance(IntVector2(0, 0)).IsIsland());
}

TEST_F(GenerationUtilitiesTest, TheCorridorWalkEndsWhereTheCorridorRunsOutAndOnOneThatStaysOpenBehindIt)
{
    // A ring of background 2 around a block of background 1. A value that keeps the
    // background never closes the corridor behind the walk, which turns back at the end
    // of the bottom row and would go to and fro for ever.
    BlockGridObject* grid = MakeBareGrid(6, 6, false);
    ASSERT_NE(nullptr, grid);
    for (int32_t y = 0; y < 6; ++y)
        for (int32_t x = 0; x < 6; ++x)
        {
            const bool ring = x == 0 || y == 0 || x == 5 || y == 5;
            grid->WriteCellDirectly(IntVector2(x, y), BlockInstance(ring ? BackgroundGirderType : BackgroundEmptyType, 1));
        }
    const BlockInstance keeps(BackgroundGirderType, WoodType);
    WalkBlockCorridor(grid, IntVector2(0, 0), IntVector2(1, 0), keeps, keeps, BackgroundGirderType, 0, 0, 6, 6);
    for (int32_t x = 0; x < 5; ++x)
        EXPECT_EQ(WoodType, TypeAt(*grid, x, 0)) << x;
    EXPECT_EQ(ForegroundEmptyType, TypeAt(*grid, 5, 0)) << "no two cells beyond the last one";

    // A value that drops the background ends the walk where the corridor runs out.
    BlockGridObject* open = MakeBareGrid(6, 1, false);
    ASSERT_NE(nullptr, open);
    for (int32_t x = 0; x < 6; ++x)
        open->WriteCellDirectly(IntVector2(x, 0), BlockInstance(BackgroundGirderType, 1));
    WalkBlockCorridor(open, IntVector2(0, 0), IntVector2(1, 0), Block(WoodType), Block(WoodType),
                      BackgroundGirderType, 0, 0, 6, 1);
    EXPECT_EQ("wwww..\n", Joined(Picture(*open))) << "the last two cells have no two cells beyond them";
}

TEST_F(GenerationUtilitiesTest, RectangleTests)
{
    BlockGridObject* grid = MakeBareGrid(4, 2, false);
    ASSERT_NE(nullptr, grid);
    // Bottom row: rock, destroyed rock, wood platform, iron spikes; top row empty.
    grid->WriteCellDirectly(IntVector2(0, 0), CellOf('#'));
    grid->WriteCellDirectly(IntVector2(1, 0), CellOf('x'));
    grid->WriteCellDirectly(IntVector2(2, 0), Block(WoodPlatformType));
    grid->WriteCellDirectly(IntVector2(3, 0), Block(IronSpikesType));
    EXPECT_TRUE(IsRectFullOfBlocks(grid, 0, 0, 3, 1)) << "a platform and a destroyed block count as blocks";
    EXPECT_FALSE(IsRectFullOfBlocks(grid, 0, 0, 4, 1)) << "spikes do not";
    EXPECT_TRUE(RectHasSolidCell(grid, 0, 0, 4, 2, 0, 0, 4, 2));
    EXPECT_FALSE(RectHasSolidCell(grid, 1, 0, 4, 2, 0, 0, 4, 2)) << "destroyed, platform, spikes and air are open";
    EXPECT_FALSE(RectHasSolidCell(grid, 0, 0, 4, 2, 1, 0, 4, 2)) << "clamped into the bounds first";
    EXPECT_TRUE(RectHasEmptyCell(grid, 0, 0, 4, 2));
    EXPECT_FALSE(RectHasEmptyCell(grid, 0, 0, 1, 1));
    EXPECT_TRUE(IsIslandCell(grid, IntVector2(0, 0)));
    EXPECT_FALSE(IsIslandCell(grid, IntVector2(2, 0)));
    EXPECT_FALSE(IsIslandCell(grid, IntVector2(-1, 0)));
}

TEST_F(GenerationUtilitiesTest, RangeArithmetic)
{
    struct SubtractCase
    {
        IntRange a, b;
        int32_t result;
        IntRange left, out;
    };
    const SubtractCase subtracts[] = {
        {{2, 8}, {0, 10}, 3, {2, 8}, {0, 0}},  // covered: a left as it was
        {{2, 8}, {2, 8}, 3, {2, 8}, {0, 0}},
        {{2, 8}, {4, 6}, 2, {2, 4}, {6, 8}},   // strictly inside: split
        {{2, 8}, {0, 4}, 1, {4, 8}, {0, 0}},   // over the lower end
        {{2, 8}, {6, 9}, 1, {2, 6}, {0, 0}},   // over the upper end
        {{2, 8}, {8, 9}, 0, {2, 8}, {0, 0}},   // touching is not overlapping
        {{2, 8}, {-3, 2}, 0, {2, 8}, {0, 0}},
    };
    for (const SubtractCase& c : subtracts)
    {
        IntRange a = c.a, out;
        EXPECT_EQ(c.result, SubtractRange(a, c.b, out)) << c.b.first << ".." << c.b.second;
        EXPECT_EQ(c.left.first, a.first);
        EXPECT_EQ(c.left.second, a.second);
        EXPECT_EQ(c.out.first, out.first);
        EXPECT_EQ(c.out.second, out.second);
    }

    // From a list: the covered range goes (the last moves into its place and is looked at
    // too), the split one appends its upper part, the trimmed one changes in place.
    IntRangeList list = {{10, 12}, {0, 10}, {14, 20}, {30, 40}};
    SubtractRangeFromList(list, IntRange{9, 16});
    ASSERT_EQ(3u, list.size());
    EXPECT_EQ(30, list[0].first);
    EXPECT_EQ(0, list[1].first);
    EXPECT_EQ(9, list[1].second);
    EXPECT_EQ(16, list[2].first);
    EXPECT_EQ(20, list[2].second);

    IntRangeList split = {{0, 10}};
    SubtractRangeFromList(split, IntRange{3, 5});
    ASSERT_EQ(2u, split.size());
    EXPECT_EQ(3, split[0].second);
    EXPECT_EQ(5, split[1].first);

    // Merging swallows every range it overlaps or touches.
    IntRangeList merged = {{0, 2}, {5, 7}, {9, 10}, {20, 30}};
    AddRangeMerged(IntRange{2, 9}, merged);
    ASSERT_EQ(2u, merged.size());
    EXPECT_EQ(20, merged[0].first);
    EXPECT_EQ(0, merged[1].first);
    EXPECT_EQ(10, merged[1].second);
}

TEST_F(GenerationUtilitiesTest, TheShuffleSwapsEachPlaceWithADrawnOneAfterIt)
{
    Vector<int> list = {0, 1, 2, 3, 4};
    RandomSeed(11);
    std::vector<int> draws;
    for (int i = 0; i < 4; ++i)
        draws.push_back(RandomNext());
    Vector<int> expected = list;
    for (size_t i = 0; i + 1 < expected.size(); ++i)
        std::swap(expected[i], expected[i + static_cast<size_t>(draws[i]) % (expected.size() - i)]);
    RandomSeed(11);
    const uint64_t before = RandomDrawCount();
    ShuffleVector(list);
    EXPECT_EQ(4u, RandomDrawCount() - before);
    EXPECT_EQ(std::vector<int>(expected.begin(), expected.end()), std::vector<int>(list.begin(), list.end()));
}

TEST_F(GenerationUtilitiesTest, ObjectsJoinTheWorldAndRefusedOnesLeaveNothing)
{
    WorldArea* area = MakeDrawnArea({"........", "........", "########"});
    ASSERT_NE(nullptr, area);
    const std::wstring pebble = WidePath("Pebble.lua");
    GameObject* made = CreateObjectAtCell(gameWorld, IntVector2(2, 1), Vector2(0.0f, 1.0f), pebble, area);
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(made, gameWorld->FindObjectById(made->GetId()));
    EXPECT_EQ(pebble, made->GetName());
    const Vector3 centre = area->GetCellCentre(IntVector2(2, 1)) + area->GetCollisionOffset();
    EXPECT_EQ(centre.x, made->GetPosition().x);

    // A file that makes nothing.
    EXPECT_EQ(nullptr, CreateObjectAt(gameWorld, Vector3(), Vector2(0.0f, 1.0f), WidePath("Missing.lua"), area));
    EXPECT_EQ(1, ErrorLogCount("Cannot create the object: " + Path("Missing.lua")));

    // The world refuses an object whose id is taken: the object made must not stay.
    RegisterBlueprint(gameWorld->GetFactory().GetObjectTypes(), "CountedScenery",
                      &CreateBlueprint<GameObject, CountedScenery>);
    WriteText("Counted.lua", "objectType = \"CountedScenery\"\nname = \"Counted\"\n");
    const std::wstring counted = WidePath("Counted.lua");
    const GameObjectId next = gameWorld->GetNextId();
    GameObject* blocker = gameWorld->CreateObject(counted, nullptr, 0.0f);
    ASSERT_NE(nullptr, blocker);
    ASSERT_TRUE(gameWorld->AddObject(blocker));
    gameWorld->SetNextId(next);
    const size_t objects = gameWorld->GetObjects().size();
    const int live = CountedScenery::live;
    ClearErrorLog();
    EXPECT_EQ(nullptr, CreateObjectAt(gameWorld, Vector3(), Vector2(0.0f, 1.0f), counted, area));
    EXPECT_EQ(objects, gameWorld->GetObjects().size());
    EXPECT_EQ(live, CountedScenery::live) << "the refused object is deleted";
    EXPECT_EQ(blocker, gameWorld->FindObjectById(next));
    EXPECT_FALSE(ErrorLogMessages().empty()) << "the registration reports the taken id";
}
