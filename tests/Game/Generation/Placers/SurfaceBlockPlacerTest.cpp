// The surface skin: its depth (0 replaces only the surface cell), sections that end where
// the ground drops past the variation, rock under a crumbling skin that would hang over
// air, the top row, and names that give no solid type.

#include "PlacerTestSupport.h"

#include "Game/Generation/Placers/SurfaceBlockPlacer.h"

// Writes a skin file, applies the placer to a drawn area of 8 x 8 cells and compares the block
// types with an expected picture. Pictures have the top row first, and a random depth is checked
// by bounds instead of a fixed picture.
class SurfaceBlockPlacerTest : public PlacerWorldTest
{
protected:
    // The type is written as a quoted Lua string, so a test can name one that does not exist.
    std::wstring WritePlacement(const std::string& type, int depth, int variation)
    {
        WriteText("Skin.lua", "blockType = \"" + type + "\"\nmaxBlockDepth = " + std::to_string(depth) +
                                  "\ngroundSectionHeightVariation = " + std::to_string(variation) + "\n");
        return WidePath("Skin.lua");
    }
};

// Each case draws an area, applies one skin and looks at the outcome before the world is emptied
// for the next.
TEST_F(SurfaceBlockPlacerTest, TheSkinCoversTopSurfacesAndRestsOnRock)
{
    // The pictures hold one letter a cell: '#' rock, 'D' dirt, 'C' copper, 'c' cave and '.'
    // nothing.
    struct Case
    {
        const char* name;
        const char* type;
        int depth, variation;
        std::vector<std::string> before, after;
    };
    // In the first case the ground falls four rows between columns 0 and 1, more than the
    // variation of 2, so column 0 is a section of its own. The hole further down gets no skin
    // below it, as it is not open to the sky. In the third case only column 2 has rock beneath the
    // surface row, so only that cell becomes dirt.
    const Case cases[] = {
        {"depth 0 replaces only the surface cell; the top row counts as surface",
         "IslandDirt1Type", 0, 2,
         {"#.......", "#.......", "#.......", "#.......", "########", "########", "##.#####", "########"},
         {"D.......", "#.......", "#.......", "#.......", "#DDDDDDD", "########", "##.#####", "########"}},
        {"a drop past the variation starts a section of its own, which still gets its skin",
         "IslandDirt1Type", 0, 1,
         {"........", "###.....", "###.....", "###.....", "###.....", "########", "########", "........"},
         {"........", "DDD.....", "###.....", "###.....", "###.....", "###DDDDD", "########", "........"}},
        {"a crumbling skin over an overhang becomes rock where it would hang over air",
         "IslandDirt1Type", 0, 2,
         {"........", "........", "..####..", "..#.....", "..#.....", "........", "........", "........"},
         {"........", "........", "..D###..", "..#.....", "..#.....", "........", "........", "........"}},
        {"a type that does not crumble stays over the air",
         "IslandCopper1Type", 0, 2,
         {"........", "........", "..####..", "..#.....", "..#.....", "........", "........", "........"},
         {"........", "........", "..CCCC..", "..#.....", "..#.....", "........", "........", "........"}},
        {"a cave under the surface gives the cell over it rock",
         "IslandDirt1Type", 1, 2,
         {"........", "........", "..###...", "..#c#...", "..###...", "........", "........", "........"},
         {"........", "........", "..D#D...", "..#c#...", "..###...", "........", "........", "........"}},
    };
    for (const Case& c : cases)
    {
        WorldArea* area = MakeDrawnArea(c.before);
        ASSERT_NE(nullptr, area);
        // Seeded for each case, so a case gives the same result whichever cases ran before it.
        RandomSeed(7);
        SurfaceBlockPlacer(WritePlacement(c.type, c.depth, c.variation)).Apply(area, gameWorld);
        // With a depth of 0 nothing is left to chance and the whole picture can be compared.
        if (c.depth == 0)
            EXPECT_EQ(c.after, TypePicture(*area, 8)) << c.name;
        else
        {
            // A random depth of 0 or 1: the surface row is fixed, and the cave keeps the
            // cell over it from hanging over air.
            const std::vector<std::string> picture = TypePicture(*area, 8);
            EXPECT_EQ(c.after[2], picture[2]) << c.name;
            // Text row 3, column 3 is the cave cell itself: the skin must not fill it.
            EXPECT_EQ('c', picture[3][3]) << c.name;
        }
        for (int32_t y = 0; y < 8; ++y)
            for (int32_t x = 0; x < 8; ++x)
            {
                // Every cell of a type at or past GeneratedType must carry the island flag, so a
                // skin cell written without it fails even where the picture matches.
                const BlockInstance cell = area->GetBlockInstance(IntVector2(x, y));
                if (cell.GetForegroundType() >= GeneratedType)
                {
                    EXPECT_TRUE(cell.IsIsland()) << c.name << " at " << x << ", " << y;
                }
            }
        // The area is taken out as the current one before the objects are removed, so the next
        // case starts in an empty world.
        gameWorld->SetCurrentArea(nullptr);
        gameWorld->RemoveAllObjects();
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// The depth varies by column, so the test holds it between bounds and checks that each column is
// dirt first and rock below.
TEST_F(SurfaceBlockPlacerTest, ADeeperSkinStaysInsideItsDepthAndCoversEverySurfaceCell)
{
    // Flat ground five rows deep, from text row 3 down to row 7: one more row than the deepest
    // skin can reach.
    WorldArea* area = MakeDrawnArea({"........", "........", "........", "########", "########", "########",
                                     "########", "########"});
    ASSERT_NE(nullptr, area);
    RandomSeed(21);
    SurfaceBlockPlacer(WritePlacement("IslandDirt1Type", 3, 2)).Apply(area, gameWorld);
    const std::vector<std::string> picture = TypePicture(*area, 8);
    // The starting values lie outside what a column should give, so the first column sets both.
    int deepest = 0, shallowest = 8;
    for (int32_t x = 0; x < 8; ++x)
    {
        int depth = 0;
        // The bound is tested before the picture is read: at depth 5 the row would be 3 + 5 = 8,
        // past the last one. A column with dirt in rows 3 and 4 gives depth 2, and rows 5 to 7
        // must then be rock.
        while (depth < 5 && picture[static_cast<size_t>(3 + depth)][static_cast<size_t>(x)] == 'D')
            ++depth;
        deepest = std::max(deepest, depth);
        shallowest = std::min(shallowest, depth);
        // Dirt runs down from the surface without a gap.
        for (int32_t row = 3 + depth; row < 8; ++row)
            EXPECT_EQ('#', picture[static_cast<size_t>(row)][static_cast<size_t>(x)]) << x;
    }
    // Even a drawn depth of 0 replaces the surface cell, so no column may be bare.
    EXPECT_GE(shallowest, 1);
    EXPECT_LE(deepest, 4) << "the depth plus the surface cell";
}

TEST_F(SurfaceBlockPlacerTest, NamesWithoutASolidTypePlaceNothing)
{
    const std::vector<std::string> rows = {"........", "........", "........", "........",
                                           "########", "########", "########", "########"};
    WorldArea* area = MakeDrawnArea(rows);
    ASSERT_NE(nullptr, area);
    SurfaceBlockPlacer(WritePlacement("NoSuchType", 2, 2)).Apply(area, gameWorld);
    // Two reports for one bad name: first the failed lookup, then the refusal of type 1, which the
    // lookup left in its place.
    EXPECT_EQ(1, ErrorLogCount("Block type not found for: NoSuchType"));
    EXPECT_EQ(1, ErrorLogCount("Surface block type 1 is not a solid block type; no surface blocks are placed"));
    // The whole picture has to be unchanged, not only the surface row.
    EXPECT_EQ(rows, TypePicture(*area, 8)) << "the empty type would have dug the surface out";
}
