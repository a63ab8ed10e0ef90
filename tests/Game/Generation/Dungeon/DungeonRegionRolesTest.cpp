// The roles of a dungeon's rooms on hand-built regions: how many treasure rooms a box asks
// for, how dead ends become traps, treasure, storage and interesting rooms, how the boss
// region grows, and which boss piece becomes the ornate hall.

#include "DungeonTestSupport.h"

#include "Game/Generation/Dungeon/DungeonRegionRoles.h"

#include <memory>
#include <vector>

namespace
{
class DungeonRegionRolesTest : public DungeonGridTest
{
protected:
    GenerationRegion* Region(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
    {
        regions.emplace_back(new GenerationRegion(&settings, IntVector2(x0, y0), IntVector2(x1, y1)));
        return regions.back().get();
    }
    // A connection from lower (A) to upper (B) across a floor, or left (A) to right (B).
    RegionConnection* Join(GenerationRegion* a, GenerationRegion* b, bool horizontal, int32_t type, IntRange thickness,
                           IntRange length)
    {
        connections.emplace_back(new RegionConnection(thickness, length, type, horizontal, a, b));
        RegionConnection* c = connections.back().get();
        c->ComputeBox();
        a->m_sides[horizontal ? GenerationRegion::TopSide : GenerationRegion::RightSide].Add(c);
        b->m_sides[horizontal ? GenerationRegion::BottomSide : GenerationRegion::LeftSide].Add(c);
        return c;
    }
    GenerationRegionList Leaves() const
    {
        GenerationRegionList list;
        for (const auto& region : regions)
            list.push_back(region.get());
        return list;
    }

    DungeonGenerationSettings settings;
    std::vector<std::unique_ptr<GenerationRegion>> regions;
    std::vector<std::unique_ptr<RegionConnection>> connections;
};

TEST_F(DungeonRegionRolesTest, TheDungeonBoxAsksForTreasureRoomsByItsArea)
{
    struct Case
    {
        CellRect box;
        int32_t minimum, maximum;
        int32_t count;
        bool reported;
    };
    const std::vector<Case> cases = {
        {{0, 0, 90, 90}, 1, 5, 1, false},
        {{0, 0, 250, 250}, 1, 5, 5, false},
        {{0, 0, 150, 150}, 1, 5, 2, false},
        {{0, 0, 50, 50}, 0, 5, 0, false},
        {{0, 0, 250, 250}, 4, 2, 2, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.box.x1) + " " + std::to_string(c.minimum) + ".." + std::to_string(c.maximum));
        ClearErrorLog();
        settings.m_minTreasureRegions = c.minimum;
        settings.m_maxTreasureRegions = c.maximum;
        EXPECT_EQ(c.count, DungeonRegionRoles::TreasureRoomCount(settings, c.box));
        EXPECT_EQ(c.reported, LogHas("Cannot clamp if the minimum value is greater than the maximum value"));
    }
}

// Dead ends under one hub: those entered from above become traps while there are more dead
// ends than treasure rooms; those entered from the side are storage or interesting rooms.
TEST_F(DungeonRegionRolesTest, DeadEndsBecomeTrapsTreasureAndStorage)
{
    struct Case
    {
        const char* what;
        std::vector<bool> fromAbove;
        int32_t minTreasure;
        int32_t traps, treasure, others;
    };
    const std::vector<Case> cases = {
        {"three entered from above, one treasure room", {true, true, true}, 1, 2, 1, 0},
        {"no treasure asked: above is a trap, the side a room", {true, false}, 0, 1, 0, 1},
        {"one treasure room among side entries", {false, false, true}, 1, 1, 1, 1},
    };
    for (uint32_t seed = 1; seed <= 5; ++seed)
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.what) + ", seed " + std::to_string(seed));
            regions.clear();
            connections.clear();
            settings.m_minTreasureRegions = c.minTreasure;
            // The hub above and beside the dead ends.
            GenerationRegion* hub = Region(0, 40, 200, 60);
            hub->m_type = HubRegionType;
            for (size_t i = 0; i < c.fromAbove.size(); ++i)
            {
                const int32_t x = static_cast<int32_t>(i) * 30;
                GenerationRegion* dead = Region(x, 0, x + 20, 37);
                if (c.fromAbove[i])
                    Join(dead, hub, true, DoorConnectionType, IntRange{37, 40}, IntRange{x, x + 20});
                else
                {
                    GenerationRegion* side = Region(x + 23, 0, x + 27, 37);
                    side->m_type = HubRegionType;
                    Join(dead, side, false, DoorConnectionType, IntRange{x + 20, x + 23}, IntRange{0, 37});
                }
            }
            RandomSeed(seed);
            DungeonRegionRoles::AssignRegionTypes(settings, CellRect{0, 0, 50, 50}, Leaves());
            int32_t traps = 0, treasure = 0, others = 0;
            for (const auto& region : regions)
            {
                traps += region->m_type == TrapType;
                treasure += region->m_type == TreasureRoomType;
                others += region->m_type == StorageRoomType || region->m_type == IntrestingRoomType;
                if (region->m_type == TrapType)
                {
                    EXPECT_GT(region->m_sides[GenerationRegion::TopSide].CountPassableInteriorConnections(), 0);
                }
            }
            EXPECT_EQ(c.traps, traps);
            EXPECT_EQ(c.treasure, treasure);
            EXPECT_EQ(c.others, others);
        }
}

TEST_F(DungeonRegionRolesTest, ConnectionsGiveHallsShaftsHubsAndInaccessibleRooms)
{
    GenerationRegion* lone = Region(0, 0, 20, 20);
    GenerationRegion* hall = Region(30, 0, 50, 20);
    GenerationRegion* left = Region(10, 30, 27, 50);
    GenerationRegion* right = Region(53, 0, 70, 20);
    GenerationRegion* shaft = Region(30, 30, 50, 50);
    GenerationRegion* above = Region(30, 60, 50, 80);
    left->m_type = right->m_type = above->m_type = HubRegionType;
    Join(left, hall, false, OpeningConnectionType, IntRange{27, 30}, IntRange{0, 20});
    Join(hall, right, false, ColumnsConnectionType, IntRange{50, 53}, IntRange{0, 20});
    Join(hall, shaft, true, WallConnectionType, IntRange{20, 23}, IntRange{30, 50});
    Join(shaft, above, true, EmptyConnectionType, IntRange{50, 53}, IntRange{30, 50});
    GenerationRegion* below = Region(30, -30, 50, -10);
    below->m_type = HubRegionType;
    Join(below, shaft, true, DoorConnectionType, IntRange{-10, -7}, IntRange{30, 50});
    settings.m_horizOutsideRegionProb = 1.0f;
    RandomSeed(4);
    DungeonRegionRoles::AssignRegionTypes(settings, CellRect{0, 0, 300, 300}, Leaves());
    EXPECT_EQ(InaccessibleRegionType, lone->m_type);
    // A hall with a wall (not a corner) to the room below stays a hall however likely outside is.
    EXPECT_EQ(HallRegionType, hall->m_type);
    EXPECT_EQ(ShaftRegionType, shaft->m_type);

    // A hall closed above and below opens to the sky when its draw allows.
    regions.clear();
    connections.clear();
    GenerationRegion* open = Region(30, 0, 50, 20);
    GenerationRegion* west = Region(10, 0, 27, 20);
    GenerationRegion* east = Region(53, 0, 70, 20);
    west->m_type = east->m_type = HubRegionType;
    Join(west, open, false, DoorConnectionType, IntRange{27, 30}, IntRange{0, 20});
    Join(open, east, false, DoorConnectionType, IntRange{50, 53}, IntRange{0, 20});
    DungeonRegionRoles::AssignRegionTypes(settings, CellRect{0, 0, 300, 300}, Leaves());
    EXPECT_EQ(OutsideType, open->m_type);
}

TEST_F(DungeonRegionRolesTest, TheBossRegionGrowsOverFreeNeighboursUntilLargeEnough)
{
    // Three rooms in a row joined by walls wide enough to pass; the middle one is the largest.
    GenerationRegion* west = Region(0, 0, 20, 40);
    GenerationRegion* middle = Region(23, 0, 53, 40);
    GenerationRegion* east = Region(56, 0, 70, 40);
    Join(west, middle, false, WallConnectionType, IntRange{20, 23}, IntRange{0, 40});
    Join(middle, east, false, WallConnectionType, IntRange{53, 56}, IntRange{0, 40});

    settings.m_bossRoomMinDimensions = IntVector2(30, 40);
    RandomSeed(2);
    EXPECT_EQ(middle, DungeonRegionRoles::ChooseBossRegion(settings, Leaves()));
    EXPECT_EQ(BossRegionType, middle->m_type);
    EXPECT_EQ(UnassignedType, west->m_type) << "already large enough: no growth";
    EXPECT_EQ(UnassignedType, east->m_type);

    middle->m_type = UnassignedType;
    settings.m_bossRoomMinDimensions = IntVector2(70, 40);
    DungeonRegionRoles::ChooseBossRegion(settings, Leaves());
    EXPECT_EQ(BossRegionType, west->m_type);
    EXPECT_EQ(BossRegionType, east->m_type);
    // The largest piece of the boss area is the ornate hall.
    DungeonRegionRoles::ChooseOrnateBossRegion(Leaves());
    EXPECT_EQ(OrnateBossRegionType, middle->m_type);
    EXPECT_EQ(BossRegionType, west->m_type);

    // No free room left: reported, and the largest room is taken whatever it is.
    ClearErrorLog();
    EXPECT_EQ(middle, DungeonRegionRoles::ChooseBossRegion(settings, Leaves()));
    EXPECT_TRUE(LogHas("Couldn't find unassigned region for boss region."));
    ClearErrorLog();
    settings.m_allowAnyBossRegion = true;
    EXPECT_EQ(middle, DungeonRegionRoles::ChooseBossRegion(settings, Leaves()));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    EXPECT_EQ(nullptr, DungeonRegionRoles::ChooseBossRegion(settings, GenerationRegionList()));
}
} // namespace
