// The scenery placer: its file's lists and their bad entries, how many objects a pass tries
// (none for 0 per tile, one a spot for 1), which surfaces each list stands on (tops, under
// islands, cave floors), placeables through their items, and a hostile count bounded.

#include "PlacerTestSupport.h"

#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/Generation/Placers/SceneryObjectPlacer.h"

// Writes small scenery files and a placement file that names them, builds a placer from it, runs
// its passes over a drawn area and counts what came out by object file. The helpers share one
// naming rule, a list name plus "Thing.lua", so the file written in SetUp, the entry made by One
// and the key passed to ObjectsOf through File all meet on the same path. SetUp has to run first,
// since the entries point at files it writes.
class SceneryObjectPlacerTest : public PlacerWorldTest
{
protected:
    void SetUp() override
    {
        PlacerWorldTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so the failure has
        // to be asked for here before more files are written.
        if (HasFatalFailure())
            return;
        for (const char* name : {"Top", "Under", "Cave", "Front", "Mid", "Back"})
            WriteText(std::string(name) + "Thing.lua", "objectType = \"SceneryObject\"\nname = \"" + std::string(name) + "\"\n");
    }

    // The wide form of the path that One puts into an entry; if the two differed, ObjectsOf would
    // find nothing and the counts would be 0.
    std::wstring File(const char* name) const { return WidePath(std::string(name) + "Thing.lua"); }

    // A placement file: the count per tile and the lists given, the rest left out.
    std::wstring WritePlacement(const std::string& perTile, const std::vector<std::pair<std::string, std::string>>& lists)
    {
        // The count goes in as raw text, so a test can give values outside the range, such as
        // "100" or "-3".
        std::string text = "numObjectsPerPlacementTile = " + perTile + "\n";
        for (const auto& list : lists)
            text += list.first + " =\n{\n" + list.second + "\n}\n";
        // Each call writes the same Objects.lua, and the reports checked below carry that path.
        WriteText("Objects.lua", text);
        return WidePath("Objects.lua");
    }

    // One list entry with its comma, so calls can be joined: One("Front") + One("Front") is a list
    // of two. The false marks an object file; the crate test passes true with an item name
    // instead.
    std::string One(const char* name, float width = 1.0f, float minHeight = 1.0f) const
    {
        return Entry(Path(std::string(name) + "Thing.lua"), false, width, minHeight) + ",";
    }

    // A wide island with a cave in it, sky above and below.
    WorldArea* MakeIsland()
    {
        // Sixteen rows with the top one first, so text row i is cell row 15 - i. The island fills
        // rows 3 to 7 and columns 2 to 11, and the cave is row 5, columns 5 to 7.
        std::vector<std::string> rows(8, std::string(16, '.'));
        rows.push_back("..##########....");
        rows.push_back("..##########....");
        rows.push_back("..###ccc####....");
        rows.push_back("..##########....");
        rows.push_back("..##########....");
        rows.push_back(std::string(16, '.'));
        rows.push_back(std::string(16, '.'));
        rows.push_back(std::string(16, '.'));
        return MakeDrawnArea(rows);
    }

    float CellY(const WorldArea& area, const GameObject& object) const
    {
        // Measured from the area's lower edge, so the centre of cell row y reads y + 0.5 wherever
        // the area lies in the world.
        return object.GetPosition().y - area.GetWorldBounds().min.y;
    }
};

// Bad values are reported and bounded while the rest of the file still counts.
TEST_F(SceneryObjectPlacerTest, TheFileGivesSixListsAndReportsWhatItCannotUse)
{
    // Four of the six lists are given. The string among the tables is dropped with a report, while
    // the entry of width 0 is reported and still kept as a selection.
    const std::wstring file = WritePlacement(
        "100", {{"islandTopInteractivePlacementInfo", One("Top") + "\"not a table\","},
                {"islandTopBackgroundFrontPlacementInfo", One("Front") + One("Front")},
                {"cavePlacementInfo", One("Cave")},
                {"islandBottomPlacementInfo", Entry(Path("UnderThing.lua"), false, 0.0f, 1.0f)}});
    SceneryObjectPlacer placer(file);
    EXPECT_EQ(SceneryObjectPlacer::MaxObjectsPerPlacementTile, placer.GetObjectsPerPlacementTile());
    EXPECT_EQ(1, placer.GetIslandTopInteractive().GetNumSelections());
    // The same object file twice stays two selections; entries are not merged.
    EXPECT_EQ(2, placer.GetIslandTopBackgroundFront().GetNumSelections());
    EXPECT_EQ(0, placer.GetIslandTopBackgroundMid().GetNumSelections());
    EXPECT_EQ(0, placer.GetIslandTopBackgroundBack().GetNumSelections());
    EXPECT_EQ(1, placer.GetCave().GetNumSelections());
    EXPECT_EQ(1, placer.GetIslandBottom().GetNumSelections());
    EXPECT_EQ(1, ErrorLogCount("Error getting object from level table"));
    EXPECT_EQ(1, ErrorLogCountStartingWith("Placement file '" + Path("Objects.lua") +
                                           "': \"numObjectsPerPlacementTile\" of 100"));
    EXPECT_EQ(1, ErrorLogCountStartingWith("Placement file '" + Path("Objects.lua") + "': \"placementWidth\" of 0"));

    // Cleared so that the count below sees only the second file's report.
    ClearErrorLog();
    SceneryObjectPlacer negative(WritePlacement("-3", {}));
    // A negative count is held to 0, the lower end, as 100 was held to the maximum.
    EXPECT_EQ(0.0f, negative.GetObjectsPerPlacementTile());
    EXPECT_EQ(1, ErrorLogCountStartingWith("Placement file '" + Path("Objects.lua") +
                                           "': \"numObjectsPerPlacementTile\" of -3"));
}

// With one try a spot and entries one cell wide, the number of objects equals the number of
// surface cells, so the counts check the surfaces themselves.
TEST_F(SceneryObjectPlacerTest, EachListStandsOnItsOwnSurfaces)
{
    WorldArea* area = MakeIsland();
    ASSERT_NE(nullptr, area);
    // One try a spot, each taking one spot: every spot gets an object.
    SceneryObjectPlacer placer(WritePlacement("1", {{"islandTopBackgroundFrontPlacementInfo", One("Front")},
                                                    {"islandTopInteractivePlacementInfo", One("Top")},
                                                    {"islandBottomPlacementInfo", One("Under")},
                                                    {"cavePlacementInfo", One("Cave")}}));
    RandomSeed(2);
    placer.RunFirstPass(gameWorld, area);
    EXPECT_EQ(10u, ObjectsOf(File("Front")).size()) << "the ten cells of the top";
    EXPECT_TRUE(ObjectsOf(File("Top")).empty()) << "the second pass's lists wait";
    // Runs over the same area with the Front objects already standing on the ten top cells, so
    // both lists share those spots.
    placer.RunSecondPass(gameWorld, area);
    // The first pass's objects are not blocks: the top is still open to the sky.
    EXPECT_EQ(10u, ObjectsOf(File("Top")).size());
    EXPECT_EQ(10u, ObjectsOf(File("Under")).size());
    // The cave is three cells wide, so its floor has three spots.
    EXPECT_EQ(3u, ObjectsOf(File("Cave")).size());
    // The top row of the island is row 7, hence 7 + 0.5. An object's position is the centre of the
    // surface block's own cell, not of the open cell above it, which would read 8.5.
    for (GameObject* object : ObjectsOf(File("Top")))
        EXPECT_FLOAT_EQ(7.5f, CellY(*area, *object)) << "the centre of the top's cells";
    for (GameObject* object : ObjectsOf(File("Under")))
        EXPECT_FLOAT_EQ(3.5f, CellY(*area, *object)) << "the centre of the lowest cells";
    // The floor is the rock in row 4, under the cave cells of row 5.
    for (GameObject* object : ObjectsOf(File("Cave")))
        EXPECT_FLOAT_EQ(4.5f, CellY(*area, *object)) << "the cave's floor";
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(SceneryObjectPlacerTest, NoObjectsForNoneATileAndPlaceablesThroughTheirItems)
{
    WorldArea* area = MakeIsland();
    ASSERT_NE(nullptr, area);
    SceneryObjectPlacer none(WritePlacement("0", {{"islandTopBackgroundFrontPlacementInfo", One("Front")}}));
    // The draw count is compared before and after, since a pass that draws without placing would
    // still shift every later random result.
    const uint64_t before = RandomDrawCount();
    none.RunFirstPass(gameWorld, area);
    EXPECT_TRUE(ObjectsOf(File("Front")).empty());
    EXPECT_EQ(0u, RandomDrawCount() - before) << "one section, nothing to shuffle, no tries";

    // Crates need two cells side by side and four of height: at most five on the top.
    SceneryObjectPlacer crates(WritePlacement(
        "1", {{"islandTopInteractivePlacementInfo", Entry("StorageCrate", true, 2.0f, 4.0f) + ","}}));
    // A fixed seed makes the crate positions repeat from run to run.
    RandomSeed(3);
    crates.RunSecondPass(gameWorld, area);
    int32_t placed = 0;
    // Placeables are counted through the area's slots, not through ObjectsOf, and a slot can be
    // null.
    for (PlaceableObject* placeable : area->GetPlaceableSlots().GetSlots())
    {
        if (!placeable)
            continue;
        ++placed;
        EXPECT_EQ(L"StorageCrate", placeable->GetItemName());
        EXPECT_TRUE(placeable->IsGenerated());
    }
    // Three crates with single free cells around them, 1+2+1+2+1+2+1 = 10, already leave no room
    // for a fourth; five fill the ten cells without a gap.
    EXPECT_GE(placed, 3);
    EXPECT_LE(placed, 5);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
