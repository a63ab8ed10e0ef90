// The region tree: splits on many seeds keep every connection attached to the regions
// beside it (the post-split check), leave rooms of at least minRoomThickness and cover
// the dungeon box exactly once with rooms and walls; the split's draws and depth limit.

#include "DungeonTestSupport.h"

#include <vector>

namespace
{
// Checks how a root box is divided into leaf regions and the connections between them. The first
// test paints each leaf and connection onto a counting array, so a gap or an overlap shows as a
// count other than one. The second calls a single split directly and counts its random draws, and
// the third follows a leaf that takes over other settings. Regions are built from the address of a
// settings record, so that record is declared before the regions and outlives them.
class GenerationRegionTest : public DungeonGridTest
{
};

TEST_F(GenerationRegionTest, SplitsCoverTheBoxOnceWithRoomsAndWalls)
{
    for (int32_t wall : {3, 1})
    {
        DungeonGenerationSettings settings;
        settings.m_wallThickness = wall;
        settings.m_minRoomThickness = wall == 3 ? 15 : 4;
        settings.m_maxRoomThickness = wall == 3 ? 50 : 10;
        const int32_t width = 211, height = 157;
        for (uint32_t seed = 1; seed <= 60; ++seed)
        {
            SCOPED_TRACE("wall " + std::to_string(wall) + ", seed " + std::to_string(seed));
            ClearErrorLog();
            RandomSeed(seed);
            DungeonLayout layout;
            SplitLayout(settings, layout, 0, 0, width, height);
            EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
            // Without this an unsplit box would pass, since one leaf alone covers every cell once.
            ASSERT_GT(layout.leaves.size(), 4u);

            std::vector<int> cover(static_cast<size_t>(width * height), 0);
            // Cells beyond the box are skipped, so a piece that reaches past the edge counts only
            // for the part inside it.
            auto mark = [&](int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
                for (int32_t x = x0; x < x1; ++x)
                    for (int32_t y = y0; y < y1; ++y)
                        if (x >= 0 && y >= 0 && x < width && y < height)
                            ++cover[static_cast<size_t>(y * width + x)];
            };
            for (const GenerationRegion* leaf : layout.leaves)
            {
                EXPECT_GE(leaf->GetWidth(), settings.m_minRoomThickness);
                EXPECT_GE(leaf->GetHeight(), settings.m_minRoomThickness);
                mark(leaf->m_minX, leaf->m_minY, leaf->m_maxX, leaf->m_maxY);
                // Every connection of a side names the leaf on that side.
                for (int32_t side = 0; side < GenerationRegion::SideCount; ++side)
                {
                    // Region A is the lower or left one of a pair, so a connection on a leaf's
                    // left or bottom side has the leaf as its B.
                    const bool low = side == GenerationRegion::LeftSide || side == GenerationRegion::BottomSide;
                    for (const RegionConnection* c : leaf->m_sides[side].GetConnections())
                    {
                        // Relies on the enum's order: both vertical sides come before TopSide.
                        EXPECT_EQ(side >= GenerationRegion::TopSide, c->m_horizontal);
                        if (!c->IsCorner())
                        {
                            EXPECT_EQ(leaf, low ? c->m_regionB : c->m_regionA);
                        }
                    }
                }
            }
            for (RegionConnection* c : layout.connections)
            {
                // The box is derived from thickness and length, so it has to be computed before
                // its corners are read.
                c->ComputeBox();
                mark(c->m_box.x0, c->m_box.y0, c->m_box.x1, c->m_box.y1);
            }
            int32_t wrong = 0;
            for (int count : cover)
                wrong += count != 1 ? 1 : 0;
            EXPECT_EQ(0, wrong) << "cells covered by no piece or by two";
        }
    }
}

TEST_F(GenerationRegionTest, TheSplitDrawsAsItsSizesSay)
{
    DungeonGenerationSettings settings;
    // With a single rule to select, the cut direction is fixed, yet selecting it still costs the
    // one draw that the 33-cell case counts.
    settings.m_splitProbabilities = RandomSelector<int32_t>();
    settings.m_splitProbabilities.AddSelection(SplitLongestSide, 1.0f);
    settings.m_splitProbabilities.UpdateProbabilities();
    struct Case
    {
        const char* what;
        int32_t width;
        bool splits;
        uint64_t draws;
    };
    // Two rooms of 15 and a wall of 3 fill 33 cells exactly, which is still refused; 34 is the
    // narrowest width here that splits, into 15 + 3 + 16.
    const Case cases[] = {
        {"33 cells across stay whole after the rule's draw", 33, false, 1},
        {"34 cells leave one cut and draw no cut", 34, true, 2},
        {"above maxRoomThickness no chance of staying whole is drawn", 80, true, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        RegionConnectionList connections;
        // Each width exceeds the height of 20, so the longest side is always x and the checks
        // below compare widths.
        GenerationRegion region(&settings, IntVector2(0, 0), IntVector2(c.width, 20));
        settings.m_maxNoSplitChance = 0.0f; // a region that may stay whole splits anyway
        RandomSeed(5);
        const uint64_t before = RandomDrawCount();
        GenerationRegion* first = nullptr;
        GenerationRegion* second = nullptr;
        EXPECT_EQ(c.splits, region.TrySplit(connections, first, second));
        EXPECT_EQ(c.draws, RandomDrawCount() - before);
        if (c.splits)
        {
            ASSERT_NE(nullptr, first);
            EXPECT_GE(first->GetWidth(), 15);
            EXPECT_GE(second->GetWidth(), 15);
            EXPECT_EQ(c.width, first->GetWidth() + second->GetWidth() + 3);
        }
        delete first;
        delete second;
        for (RegionConnection* connection : connections)
            delete connection;
    }
    // A depth limit of 0 keeps even a large region whole.
    RegionConnectionList connections;
    GenerationRegionList leaves;
    GenerationRegion* big = new GenerationRegion(&settings, IntVector2(0, 0), IntVector2(500, 500));
    // False means the root itself is the only leaf, so the single delete of it below releases
    // everything. On true, SplitLayout deletes the root because other regions have become the
    // leaves.
    EXPECT_FALSE(CollectLeafRegions(big, leaves, connections, 0));
    ASSERT_EQ(1u, leaves.size());
    delete big;
}

TEST_F(GenerationRegionTest, ALeafSwitchesToASecondaryRecordAndSplitsWithIt)
{
    DungeonGenerationSettings small;
    small.m_minRoomThickness = 4;
    small.m_maxRoomThickness = 5;
    DungeonGenerationSettings settings;
    settings.m_maxRoomThickness = 1000; // the primary record splits only by chance
    settings.m_maxNoSplitChance = 1.0f;
    settings.m_useSecondarySettingsProb = 1.0f;
    settings.AddSecondary(small, 1.0f);
    RandomSeed(2);
    DungeonLayout layout;
    SplitLayout(settings, layout, 0, 0, 60, 60);
    ASSERT_GT(layout.leaves.size(), 1u);
    // Addresses are compared, so a leaf must refer to the very record held by the settings; equal
    // values would not be enough.
    for (const GenerationRegion* leaf : layout.leaves)
        EXPECT_EQ(&settings.GetSecondary(0), &leaf->GetSettings());
}
} // namespace
