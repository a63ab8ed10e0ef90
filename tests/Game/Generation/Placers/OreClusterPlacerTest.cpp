// Ore clusters: only cells of the replaced type (any variation) turn to ore, a cluster at
// the grid's edge is clipped, hit points follow the entry's factor, an entry without a
// solid ore type keeps its draw and places nothing, and hostile values from the file are
// bounded and reported.

#include "PlacerTestSupport.h"

#include "Core/Math/Random.h"
#include "Game/Generation/Placers/OreClusterPlacer.h"

// Checks ore placement by drawing an area as text, letting the placer change it, and comparing the
// picture from TypePicture with the expected rows. PlaceCluster is called directly where the exact
// cells matter, while Apply is used where the number of tries and the random draws matter. The
// placer takes the world at construction, since each entry looks up its ore's shared block data
// there, and bad values are already bounded and reported by then.
class OreClusterPlacerTest : public PlacerWorldTest
{
protected:
    std::wstring WritePlacement(const std::string& perBlock, const std::string& entries)
    {
        WriteText("Ore.lua", "numClustersPerRockBlock = " + perBlock +
                                 "\nclusterCenterBlockType = \"IslandRock1Type\"\nblockTypeToReplace = "
                                 "\"IslandRock1Type\"\noreClusterPlacmentInfo =\n{\n" +
                                 entries + "\n}\n");
        return WidePath("Ore.lua");
    }

    static std::string Entry(const std::string& type, const std::string& size, const std::string& extra = "")
    {
        // Hides the base class's Entry, which writes object entries of another form. With a noise
        // power of 1 and a cutoff of 0, the tests expect a cluster to fill its whole square
        // without gaps.
        return "{ blockType = \"" + type + "\", placementWeight = 1, clusterSize = " + size +
               ", noisePower = 1, noiseCutoff = 0" + extra + " },\n";
    }

    // The island box over the whole area, corner cell to corner cell.
    static Vector<AABB> WholeArea(const BlockGridObject& area)
    {
        const Vector3 offset = area.GetCollisionOffset();
        // The box runs between cell centres, so it is one cell narrower than the grid: 8 cells
        // span 7 cell widths.
        return Vector<AABB>{AABB(area.GetCellCentre(IntVector2(0, 0)) + offset,
                                 area.GetCellCentre(IntVector2(area.GetWidth() - 1, area.GetHeight() - 1)) + offset)};
    }
};

TEST_F(OreClusterPlacerTest, AClusterAtTheEdgeIsClippedAndTurnsOnlyTheReplacedType)
{
    WorldArea* area = MakeDrawnArea({
        "########",
        "########",
        "########",
        "########",
        "########",
        "#r.c####",
        "#r.c####",
        "########",
    });
    ASSERT_NE(nullptr, area);
    // Any variation of the replaced type turns too.
    BlockInstance third(BackgroundEmptyType, IslandRock3Type);
    third.SetIsland(true);
    area->WriteCellDirectly(IntVector2(0, 0), third);
    // A density of 0 does not matter here, because PlaceCluster is called directly and makes
    // exactly one cluster.
    OreClusterPlacer placer(WritePlacement("0", Entry("IslandIron1Type", "8", ", hitPointPercent = 2")), gameWorld);
    ASSERT_EQ(1, placer.GetClusters().GetNumSelections());
    RandomSeed(5);
    // Centred on (1, 1): the square [-3, 5) clipped to [0, 5) on both axes.
    placer.PlaceCluster(*gameWorld, *area, *placer.GetClusters().GetSelections()[0].value, 1, 1);
    const std::vector<std::string> expected = {
        "########",
        "########",
        "########",
        "IIIII###",
        "IIIII###",
        "Ir.cI###",
        "Ir.cI###",
        "IIIII###",
    };
    EXPECT_EQ(expected, TypePicture(*area, 8));
    const BlockInstance ore = area->GetBlockInstance(IntVector2(0, 0));
    const SharedBlockInfo* iron = gameWorld->GetSharedBlockInfo(IslandIron1Type, false);
    ASSERT_NE(nullptr, iron);
    // hitPointPercent is a plain factor on the ore's shared hit points, so 2 doubles them rather
    // than meaning two percent.
    EXPECT_EQ(2 * iron->GetHitPoints(), ore.GetHitPoints());
    EXPECT_TRUE(ore.IsIsland());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(OreClusterPlacerTest, HostileValuesAreBoundedAndReported)
{
    struct Case
    {
        std::string perBlock;
        std::string size;
        float boundedPerBlock;
        int32_t boundedSize;
        int reports;
    };
    // Density is held between 0 and its maximum, cluster size between 1 and its maximum. Each
    // value out of range adds one report, so "-2" with "0" gives two, while "0.01" with "100000"
    // gives one for the size alone.
    const Case cases[] = {
        {"0.001", "6", 0.001f, 6, 0},
        {"-2", "0", 0.0f, 1, 2},
        {"1e12", "-40", OreClusterPlacer::MaxClustersPerRockBlock, 1, 2},
        {"0.01", "100000", 0.01f, OreClusterPlacer::MaxClusterSize, 1},
    };
    for (const Case& c : cases)
    {
        ClearErrorLog();
        OreClusterPlacer placer(WritePlacement(c.perBlock, Entry("IslandIron1Type", c.size)), gameWorld);
        EXPECT_EQ(c.boundedPerBlock, placer.GetClustersPerRockBlock()) << c.perBlock;
        ASSERT_EQ(1, placer.GetClusters().GetNumSelections());
        EXPECT_EQ(c.boundedSize, placer.GetClusters().GetSelections()[0].value->clusterSize) << c.size;
        EXPECT_EQ(c.reports, ErrorLogCountStartingWith("Placement file '" + Path("Ore.lua") + "'")) << ReadErrorLog();
    }
}

TEST_F(OreClusterPlacerTest, AnEntryWithoutASolidOreTypeKeepsItsDrawAndPlacesNothing)
{
    const std::vector<std::string> rows(8, "########");
    WorldArea* area = MakeDrawnArea(rows);
    ASSERT_NE(nullptr, area);
    // The unknown name is reported once as not found and once as not solid. The entry still stays
    // in the selection with a null sharedInfo, so code that uses a selected entry has to allow for
    // that.
    OreClusterPlacer placer(WritePlacement("0.05", Entry("NoSuchOre", "4")), gameWorld);
    EXPECT_EQ(1, ErrorLogCount("Block type not found for: NoSuchOre"));
    EXPECT_EQ(1, ErrorLogCount("Ore block type 1 is not a solid block type; its clusters place nothing"));
    ASSERT_EQ(1, placer.GetClusters().GetNumSelections());
    EXPECT_EQ(nullptr, placer.GetClusters().GetSelections()[0].value->sharedInfo);

    const Vector<AABB> boxes = WholeArea(*area);
    const Vector3 size = boxes[0].GetSize();
    // The fraction is dropped: if cells are one unit wide, 7 * 7 * 0.05 is 2.45 and gives 2 tries.
    // The assert below keeps the draw count from being compared with zero.
    const int64_t tries = static_cast<int64_t>(size.x * size.y * 0.05f);
    ASSERT_GT(tries, 0);
    RandomSeed(9);
    const uint64_t before = RandomDrawCount();
    placer.Apply(gameWorld, area, boxes);
    // A row, a column and the entry for every try: all cells are rock.
    EXPECT_EQ(static_cast<uint64_t>(3 * tries), RandomDrawCount() - before);
    EXPECT_EQ(rows, TypePicture(*area, 8));

    // No clusters at all, and a box outside the area.
    OreClusterPlacer none(WritePlacement("0", Entry("IslandIron1Type", "4")), gameWorld);
    none.Apply(gameWorld, area, boxes);
    EXPECT_EQ(rows, TypePicture(*area, 8));
    ClearErrorLog();
    OreClusterPlacer some(WritePlacement("0.05", Entry("IslandIron1Type", "4")), gameWorld);
    // This box lies wholly outside the grid; it must be reported once and leave every cell as it
    // was.
    some.Apply(gameWorld, area, Vector<AABB>{AABB(Vector3(-1000, -1000, 0), Vector3(-990, -990, 0))});
    EXPECT_EQ(1, ErrorLogCount("Island aabb is out of world bounds."));
    EXPECT_EQ(rows, TypePicture(*area, 8));
    // The same placer with a proper box does change the area, which shows that the unchanged
    // pictures above came from the bad inputs. The random state runs on from the seed set earlier,
    // so adding draws in between moves these clusters.
    some.Apply(gameWorld, area, boxes);
    EXPECT_NE(rows, TypePicture(*area, 8)) << "a good entry does place ore";
}
