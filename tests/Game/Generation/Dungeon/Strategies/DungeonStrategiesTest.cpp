// The dungeon strategies on small layouts: what each region remover takes out, the
// rules of the connection adjusters as a table, and the entrance selectors.

#include "../DungeonTestSupport.h"

#include "Game/Generation/Dungeon/Strategies/BuildingRegionRemover.h"
#include "Game/Generation/Dungeon/Strategies/DungeonConnectionAdjuster.h"
#include "Game/Generation/Dungeon/Strategies/DungeonEntranceSelector.h"
#include "Game/Generation/Dungeon/Strategies/InaccessibleRegionRemover.h"
#include "Game/Generation/Dungeon/Strategies/MineConnectionAdjuster.h"
#include "Game/Generation/Dungeon/Strategies/NonIslandRegionRemover.h"
#include "Game/Generation/Dungeon/Strategies/NullConnectionAdjuster.h"
#include "Game/Generation/Dungeon/Strategies/OpenPerimeterRegionMaker.h"
#include "Game/Generation/Dungeon/Strategies/TempleOfCordeusEntranceSelector.h"
#include "Game/Generation/Dungeon/Strategies/TunnelDungeonRegionRemover.h"
#include "Game/Generation/Dungeon/Strategies/UniformPerimeterRegionRemover.h"

#include <functional>
#include <memory>

namespace
{
// Checks the dungeon strategies on hand-made layouts whose outcome can be worked out by hand. The
// remover and entrance tests build a fresh 3 x 3 grid of rooms through the fixture, let a strategy
// change the layout, and then look at the leaves, the connections and the error log. The adjuster
// tests need no grid of rooms: they put single connections between regions on the stack and
// compare the connection type before and after. The regions are built on the fixture's settings,
// and random draws are seeded just before the remover or the first entrance selector runs, so a
// result can be repeated.
class DungeonStrategiesTest : public DungeonGridTest
{
protected:
    // A 3 x 3 block of rooms (20 x 20 interiors, walls 3), split the same way every time:
    // two cuts across x, then each column cut twice across y.
    void MakeGrid3x3(DungeonLayout& layout)
    {
        // The box counts the walls: 3 + 20 + 3 + 20 + 3 + 20 + 3 = 72, so the rooms' interiors
        // start at 3, 26 and 49 on both axes. The checks on m_minX, m_minY and m_length.first rest
        // on these numbers.
        GenerationRegion* root = new GenerationRegion(&settings, IntVector2(0, 0), IntVector2(72, 72));
        root->AddPerimeterWalls(layout.connections);
        GenerationRegion *a, *rest, *b, *c;
        // Cuts are given in layout coordinates, not relative to the region being cut. The cut at
        // 23 puts a wall over 23 to 26 and the one at 46 a wall over 46 to 49, which leaves
        // interiors of 3 to 23, 26 to 46 and 49 to 69.
        root->Split(true, 23, layout.connections, a, rest);
        rest->Split(true, 46, layout.connections, b, c);
        // A split hands back two new regions, so the region that was cut is deleted here once it
        // has been split. Only uncut regions may go into the leaves.
        delete root;
        delete rest;
        for (GenerationRegion* column : {a, b, c})
        {
            GenerationRegion *low, *upper, *middle, *top;
            column->Split(false, 23, layout.connections, low, upper);
            upper->Split(false, 46, layout.connections, middle, top);
            delete column;
            delete upper;
            // The leaves are filled column by column from the bottom up: index 0 is the bottom
            // left room, 1 the one above it, 3 the bottom of the middle column and 4 the centre.
            layout.leaves.push_back(low);
            layout.leaves.push_back(middle);
            layout.leaves.push_back(top);
        }
    }

    // Regions keep to this one object by address. The entrance test changes a flag in it;
    // googletest makes a new fixture for each test, so that change does not reach the others.
    DungeonGenerationSettings settings;
};

TEST_F(DungeonStrategiesTest, TheGridFixtureIsSound)
{
    // The other grid tests take these sizes and this count of edge rooms for granted, so a failure
    // here explains failures there.
    DungeonLayout layout;
    MakeGrid3x3(layout);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    ASSERT_EQ(9u, layout.leaves.size());
    int32_t perimeter = 0;
    for (const GenerationRegion* leaf : layout.leaves)
    {
        EXPECT_EQ(20, leaf->GetWidth());
        EXPECT_EQ(20, leaf->GetHeight());
        perimeter += leaf->HasExteriorConnection() ? 1 : 0;
    }
    // Of the nine rooms only the centre one has no wall to the outside.
    EXPECT_EQ(8, perimeter);
}

// Each case makes its remover, prepares a new grid, applies the remover and compares how many
// rooms are kept. Rooms taken out must turn up in the removed list and must be gone from the
// walls.
TEST_F(DungeonStrategiesTest, RemoversTakeOutWhatTheyAreFor)
{
    struct Case
    {
        const char* what;
        std::function<PerimeterRegionRemover*()> make;
        std::function<void(DungeonLayout&)> prepare;
        size_t kept;
        // May be null when the count of kept rooms says enough; the loop tests it first, since
        // calling an empty std::function throws.
        std::function<void(const DungeonLayout&)> check;
    };
    // A comb: the bottom row joined side by side, each column joined floor to floor.
    auto openComb = [](DungeonLayout& layout) {
        // Horizontal connections lie between rooms stacked on each other, and all six between two
        // rooms get a door. Of the vertical ones only those whose length starts at 3, the bottom
        // row's two, do. These eight doors join the nine rooms without a loop, so every room but
        // the bottom ones is reached through its own column.
        for (RegionConnection* c : layout.connections)
            if (c->m_regionA && c->m_regionB && !c->IsCorner() && (c->m_horizontal || c->m_length.first == 3))
                c->m_type = DoorConnectionType;
    };
    const std::vector<Case> cases = {
        {"uniform at 0 percent removes nothing", [] { return new UniformPerimeterRegionRemover(0.0f, 0.0f); },
         [](DungeonLayout&) {}, 9, nullptr},
        {"uniform at 100 percent removes the whole perimeter",
         [] { return new UniformPerimeterRegionRemover(1.0f, 1.0f); }, [](DungeonLayout&) {}, 1,
         [](const DungeonLayout& layout) {
             // The centre room lies behind the first walls and rooms, 3 + 20 + 3 = 26.
             EXPECT_EQ(26, layout.leaves[0]->m_minX) << "only the middle room";
             EXPECT_EQ(26, layout.leaves[0]->m_minY);
             EXPECT_TRUE(layout.leaves[0]->HasExteriorConnection()) << "its walls now face the outside";
         }},
        {"inaccessible: rooms without a passable wall go", [] { return new InaccessibleRegionRemover(); },
         [](DungeonLayout& layout) {
             // Open the bottom row's two walls only.
             for (RegionConnection* c : layout.connections)
                 if (!c->m_horizontal && c->m_regionA && c->m_regionB && c->m_length.first == 3)
                     c->m_type = OpeningConnectionType;
         },
         3, nullptr},
        {"tunnel: dead ends go pass after pass, never the entrance",
         [] { return new TunnelDungeonRegionRemover(1.0f, 10); },
         [&](DungeonLayout& layout) {
             // The comb is eaten from its tips: the three top rooms have one door each, then the
             // middle ones, then the bottom right room, then the bottom middle one. Four rounds
             // are enough, well within the ten allowed, and the bottom left room is left because
             // it is the entrance.
             openComb(layout);
             layout.leaves[0]->m_type = EntranceType;
         },
         1,
         [](const DungeonLayout& layout) { EXPECT_EQ(EntranceType, layout.leaves[0]->m_type); }},
        {"building: stack tops go until only the bottom row stays",
         [] { return new BuildingRegionRemover(1.0f, 10, true); }, [](DungeonLayout&) {}, 3,
         [](const DungeonLayout& layout) {
             // The top row (from 49) has nothing above it and goes first, which bares the middle
             // row (from 26). The bottom row at 3 stays although passes are left over.
             for (const GenerationRegion* leaf : layout.leaves)
                 EXPECT_EQ(3, leaf->m_minY);
         }},
        {"building without passes removes nothing", [] { return new BuildingRegionRemover(1.0f, 0, true); },
         [](DungeonLayout&) {}, 9, nullptr},
        {"non-island: rooms less than half on rock go", [] { return new NonIslandRegionRemover(0.5f); },
         [](DungeonLayout&) {}, 3,
         [](const DungeonLayout& layout) {
             // The rock ends at x 23, so the left column (3 to 23) lies wholly on it and the
             // others, from 26 on, not at all. No room is near the limit of one half.
             for (const GenerationRegion* leaf : layout.leaves)
                 EXPECT_EQ(3, leaf->m_minX);
         }},
        {"open perimeter maker removes nothing and opens the small edge rooms",
         [] { return new OpenPerimeterRegionMaker(); }, [](DungeonLayout&) {}, 9,
         [](const DungeonLayout& layout) {
             int32_t open = 0;
             for (const GenerationRegion* leaf : layout.leaves)
                 open += leaf->m_type == OpenType ? 1 : 0;
             // All rooms but the centre one, which has no outer wall.
             EXPECT_EQ(8, open);
         }},
    };
    // One grid serves all the cases. It is larger than the 72 x 72 layout, and its rock covers
    // just the left column with its walls.
    BlockGridObject* grid = MakeBareGrid(80, 80, false);
    FillIsland(grid, 0, 0, 23, 72);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so that the check at the end of the loop blames the right one.
        ClearErrorLog();
        DungeonLayout layout;
        MakeGrid3x3(layout);
        c.prepare(layout);
        std::unique_ptr<PerimeterRegionRemover> remover(c.make());
        RandomSeed(21);
        remover->Apply(settings, layout, grid);
        EXPECT_EQ(c.kept, layout.leaves.size());
        // Kept and removed together must make nine: a room may be neither lost nor counted twice.
        EXPECT_EQ(9u - c.kept, layout.removed.size());
        // No wall may still point to a removed room on either side. Corner pieces are exempt from
        // this.
        for (const GenerationRegion* gone : layout.removed)
            for (const RegionConnection* connection : layout.connections)
                if (!connection->IsCorner())
                {
                    EXPECT_TRUE(connection->m_regionA != gone && connection->m_regionB != gone);
                }
        if (c.check)
            c.check(layout);
        EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    }
}

// Each row sets the types of the two regions, runs the adjuster on one connection and compares its
// type. The side counts as well as the type: a horizontal wall with no region in A and the outside
// in B stays a wall, but with the two swapped it is cleared.
TEST_F(DungeonStrategiesTest, TheRuinAdjusterRewritesWallsByTheRoomsBesideThem)
{
    GenerationRegion a(&settings, IntVector2(0, 0), IntVector2(10, 10));
    GenerationRegion b(&settings, IntVector2(13, 0), IntVector2(23, 10));
    struct Case
    {
        int32_t typeA;
        // No region is a null pointer on the connection, which is not the same as a region of
        // OutsideType: an open room's wall becomes columns beside the first, while an empty
        // connection beside the second becomes a door.
        int32_t typeB; // NullRegionType: no region
        int32_t before;
        bool horizontal;
        int32_t after;
    };
    const Case cases[] = {
        {TrapType, HallRegionType, DoorConnectionType, false, TrapDoorConnectionType},
        {TrapType, HallRegionType, EmptyConnectionType, false, EmptyConnectionType},
        {BossRegionType, BossRegionType, WallConnectionType, false, EmptyConnectionType},
        {BossRegionType, TreasureRoomType, OpeningConnectionType, false, TreasureDoorConnectionType},
        {BossRegionType, HallRegionType, EmptyConnectionType, false, DoorConnectionType},
        {BossRegionType, HallRegionType, WallConnectionType, false, WallConnectionType},
        {HallToBossTreasureRoomType, HallToBossTreasureRoomType, WallConnectionType, false, ColumnsConnectionType},
        {HallToBossTreasureRoomType, OutsideType, EmptyConnectionType, false, DoorConnectionType},
        {BossTreasureRoomType, BossRegionType, EmptyConnectionType, false, TreasureDoorConnectionType},
        {HallRegionType, TreasureRoomType, OpeningConnectionType, false, TreasureDoorConnectionType},
        {HallRegionType, BossRegionType, ColumnsConnectionType, false, DoorConnectionType},
        {OpenType, NullRegionType, WallConnectionType, false, ColumnsConnectionType},
        {OpenType, OutsideType, EmptyConnectionType, false, DoorConnectionType},
        {OpenType, HallRegionType, EmptyConnectionType, false, EmptyConnectionType},
        {NullRegionType, OpenType, WallConnectionType, false, ColumnsConnectionType},
        {NullRegionType, OutsideType, WallConnectionType, true, WallConnectionType},
        {NullRegionType, OutsideType, DoorConnectionType, false, ClearedConnectionType},
        {OutsideType, NullRegionType, WallConnectionType, true, ClearedConnectionType},
        {OutsideType, HallRegionType, OpeningConnectionType, false, DoorConnectionType},
        {HallRegionType, OutsideType, OpeningConnectionType, false, DoorConnectionType},
        {HallRegionType, HubRegionType, OpeningConnectionType, false, OpeningConnectionType},
    };
    DungeonConnectionAdjuster adjuster;
    for (const Case& c : cases)
    {
        a.m_type = c.typeA;
        b.m_type = c.typeB;
        // The strip from 10 to 13 is the gap between the two regions. It is the same for every
        // row, so only the types and the horizontal flag tell the rows apart.
        RegionConnection connection(IntRange{10, 13}, IntRange{0, 10}, c.before, c.horizontal,
                                    c.typeA == NullRegionType ? nullptr : &a, c.typeB == NullRegionType ? nullptr : &b);
        Vector<RegionConnection*> list{&connection};
        // These rules go by the regions and the connection alone, so no block grid is passed; the
        // mine adjuster below does get one.
        adjuster.Apply(list, nullptr);
        EXPECT_EQ(c.after, connection.m_type) << c.typeA << " / " << c.typeB << " from " << c.before;
    }
    // A removed region counts as none: a wall between it and an open room gets columns.
    a.m_type = OpenType;
    // The loop left the types of its last row in both regions, so they are set anew.
    b.m_type = HallRegionType;
    b.m_removed = true;
    RegionConnection toRemoved(IntRange{10, 13}, IntRange{0, 10}, WallConnectionType, false, &a, &b);
    RegionConnection corner(IntRange{10, 13}, IntRange{0, 3}, CornerConnectionType, true, &a, &b);
    Vector<RegionConnection*> list{&toRemoved, &corner};
    adjuster.Apply(list, nullptr);
    EXPECT_EQ(ColumnsConnectionType, toRemoved.m_type);
    EXPECT_EQ(CornerConnectionType, corner.m_type) << "corner pieces keep theirs";
    // The null adjuster makes every piece cut nothing.
    NullConnectionAdjuster none;
    // Run on the list the ruin adjuster has just changed, so it overwrites columns and a corner
    // piece, which the ruin adjuster left alone.
    none.Apply(list, nullptr);
    EXPECT_EQ(NullConnectionType, toRemoved.m_type);
    EXPECT_EQ(NullConnectionType, corner.m_type);
}

TEST_F(DungeonStrategiesTest, TheMineAdjusterKeepsBusyRoomsShut)
{
    BlockGridObject* grid = MakeBareGrid(40, 40, false);
    // The rock reaches up to y 12: the room from 0 to 10 lies inside it, and the one from 25 to 35
    // well above it.
    FillIsland(grid, 0, 0, 40, 12);
    GenerationRegion inRock(&settings, IntVector2(0, 0), IntVector2(10, 10));
    GenerationRegion inAir(&settings, IntVector2(0, 25), IntVector2(10, 35));
    // The same box as the room in rock, so that only the type makes the difference.
    GenerationRegion boss(&settings, IntVector2(0, 0), IntVector2(10, 10));
    boss.m_type = BossRegionType;
    struct Case
    {
        const char* what;
        GenerationRegion* a;
        GenerationRegion* b;
        bool horizontal;
        int32_t after;
    };
    // In a horizontal connection the first region is the lower one and the second the upper one,
    // so a null second region means the outside is above.
    const Case cases[] = {
        {"outside above a room in rock opens", &inRock, nullptr, true, EmptyConnectionType},
        {"outside above a room in the air stays shut", &inAir, nullptr, true, WallConnectionType},
        {"outside below a busy room stays shut", nullptr, &boss, true, WallConnectionType},
        {"outside at the side of a plain room is columns", &inRock, nullptr, false, ColumnsConnectionType},
        {"next to an important room a passable wall is a door", &inRock, &boss, false, DoorConnectionType},
    };
    MineConnectionAdjuster adjuster;
    for (const Case& c : cases)
    {
        // Every case starts out as an empty connection. An expected wall therefore shows that the
        // adjuster closed it, not that it left it as it was.
        RegionConnection connection(IntRange{10, 13}, IntRange{0, 10}, EmptyConnectionType, c.horizontal, c.a, c.b);
        Vector<RegionConnection*> list{&connection};
        adjuster.Apply(list, grid);
        EXPECT_EQ(c.after, connection.m_type) << c.what;
    }
}

TEST_F(DungeonStrategiesTest, EntranceSelectorsChooseAnEdgeRoom)
{
    for (bool tunnel : {true, false})
    {
        SCOPED_TRACE(tunnel ? "with a tunnel" : "without a tunnel");
        DungeonLayout layout;
        MakeGrid3x3(layout);
        settings.m_placeEntranceTunnel = tunnel;
        // The selector is handed a copy of the list, so the layout's own leaves stay as they were
        // built.
        Vector<GenerationRegion*> group = layout.leaves;
        RegionConnection* wall = nullptr;
        RandomSeed(8);
        // The selector returns the room and sets the wall pointer to the connection chosen for the
        // way in. That wall must touch the room on one side and have no region on the other.
        GenerationRegion* entrance = DungeonEntranceSelector().Apply(settings, group, wall);
        ASSERT_NE(nullptr, entrance);
        ASSERT_NE(nullptr, wall);
        EXPECT_EQ(EntranceType, entrance->m_type);
        EXPECT_TRUE(wall->m_regionA == entrance || wall->m_regionB == entrance);
        EXPECT_TRUE(wall->m_regionA == nullptr || wall->m_regionB == nullptr) << "an exterior wall";
        // Without a tunnel the chosen wall is left shut; with one it must have become passable.
        if (!tunnel)
            EXPECT_EQ(WallConnectionType, wall->m_type);
        else
            EXPECT_TRUE(DungeonTypeNames::IsPassableConnectionType(wall->m_type));
    }
    // The last round of the loop left the flag false, and the temple selector below uses the same
    // settings.
    settings.m_placeEntranceTunnel = true;

    // A new grid, since the selector above marks the room it chooses as the entrance.
    DungeonLayout layout;
    MakeGrid3x3(layout);
    Vector<GenerationRegion*> group = layout.leaves;
    RegionConnection* wall = nullptr;
    TempleOfCordeusEntranceSelector temple;
    // Exactly the size of the rooms, so this also shows that a room just as large as the minimum
    // is accepted.
    temple.m_minEntranceDimensions = IntVector2(20, 20);
    GenerationRegion* entrance = temple.Apply(settings, group, wall);
    ASSERT_NE(nullptr, entrance);
    // This selector chooses only a room and leaves the wall pointer null, so a caller cannot count
    // on a wall.
    EXPECT_EQ(nullptr, wall);
    EXPECT_TRUE(entrance->HasExteriorConnection());
    // Once every room has the hall type none is left to choose: the result is null and an error is
    // logged. That is why this test, unlike the remover test, does not end with an empty log.
    for (GenerationRegion* region : layout.leaves)
        region->m_type = HallRegionType;
    EXPECT_EQ(nullptr, temple.Apply(settings, group, wall));
    EXPECT_TRUE(LogHas("Error choosing Temple of Cordeus entrance region.")) << ReadErrorLog();
}
} // namespace
