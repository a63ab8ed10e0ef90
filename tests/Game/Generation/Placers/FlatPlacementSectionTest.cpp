// Flat placement sections: the runs they find, the spots an object takes out of them
// (front, back, middle, all), the window near a range's left end that may start before the
// range, and placement widths below one cell.

#include "PlacerTestSupport.h"

#include "Core/Math/Random.h"
#include "Game/Generation/Placers/FlatPlacementSection.h"
#include "Game/Generation/Placers/ObjectPlacementInfo.h"

#include <memory>

namespace
{
// A section of spots one unit apart from x = 0, with these clearances.
std::unique_ptr<FlatPlacementSection> Section(const std::vector<float>& clearances)
{
    std::unique_ptr<FlatPlacementSection> section(ENGINE_NEW FlatPlacementSection());
    for (size_t i = 0; i < clearances.size(); ++i)
    {
        PlacementSpot spot;
        spot.position = Vector3(static_cast<float>(i) + 0.5f, 3.5f, 0.0f);
        spot.clearance = clearances[i];
        section->AddSpot(spot);
    }
    return section;
}

std::vector<float> Xs(const FlatPlacementSection& section)
{
    std::vector<float> xs;
    for (const PlacementSpot& spot : section.GetSpots())
        xs.push_back(spot.position.x);
    return xs;
}

// The first seed from start whose first draw modulo m is r.
uint32_t SeedWithFirstDraw(int m, int r)
{
    for (uint32_t seed = 1;; ++seed)
    {
        RandomSeed(seed);
        if (RandomNext() % m == r)
            return seed;
    }
}
} // namespace

class FlatPlacementSectionTest : public PlacerWorldTest
{
protected:
    ObjectPlacementInfo Pebble(float width, float minHeight) const
    {
        ObjectPlacementInfo info;
        info.objectName = WidePath("Pebble.lua");
        info.placementWidth = width;
        info.minHeight = minHeight;
        return info;
    }
};

TEST_F(FlatPlacementSectionTest, RemovingSpotsShrinksSplitsOrEmptiesTheSection)
{
    struct Case
    {
        int32_t start, end;
        FlatPlacementSection::Result result;
        std::vector<float> kept, split;
    };
    const Case cases[] = {
        {0, 6, FlatPlacementSection::Emptied, {}, {}},
        {0, 2, FlatPlacementSection::Shrunk, {2.5f, 3.5f, 4.5f, 5.5f}, {}},
        {4, 6, FlatPlacementSection::Shrunk, {0.5f, 1.5f, 2.5f, 3.5f}, {}},
        {2, 4, FlatPlacementSection::Split, {0.5f, 1.5f}, {4.5f, 5.5f}},
        {3, 3, FlatPlacementSection::NothingPlaced, {0.5f, 1.5f, 2.5f, 3.5f, 4.5f, 5.5f}, {}},
        {-1, 2, FlatPlacementSection::NothingPlaced, {0.5f, 1.5f, 2.5f, 3.5f, 4.5f, 5.5f}, {}},
        {5, 7, FlatPlacementSection::NothingPlaced, {0.5f, 1.5f, 2.5f, 3.5f, 4.5f, 5.5f}, {}},
    };
    for (const Case& c : cases)
    {
        ClearErrorLog();
        std::unique_ptr<FlatPlacementSection> section = Section(std::vector<float>(6, 1.0f));
        FlatPlacementSection* split = nullptr;
        EXPECT_EQ(c.result, section->RemoveSpots(c.start, c.end, split)) << c.start << ".." << c.end;
        std::unique_ptr<FlatPlacementSection> owned(split);
        EXPECT_EQ(c.kept, Xs(*section)) << c.start << ".." << c.end;
        EXPECT_EQ(c.split, split ? Xs(*split) : std::vector<float>()) << c.start << ".." << c.end;
        EXPECT_EQ(c.result == FlatPlacementSection::NothingPlaced ? 1 : 0, ErrorLogCount("Invalid placement range"));
    }
}

TEST_F(FlatPlacementSectionTest, RangesAreTheLongEnoughRunsOfEnoughClearance)
{
    const std::unique_ptr<FlatPlacementSection> section = Section({5, 5, 1, 5, 5, 5, 0, 9});
    struct Case
    {
        int32_t count;
        float clearance;
        std::vector<std::pair<int32_t, int32_t>> ranges;
    };
    const Case cases[] = {
        {1, 2.0f, {{0, 2}, {3, 6}, {7, 8}}},
        {2, 2.0f, {{0, 2}, {3, 6}}},
        {3, 2.0f, {{3, 6}}},
        {1, 0.0f, {{0, 8}}},
        {1, 6.0f, {{7, 8}}},
        {2, 6.0f, {}},
    };
    for (const Case& c : cases)
    {
        std::vector<std::pair<int32_t, int32_t>> found;
        for (const IntRange& range : section->FindRanges(c.count, c.clearance))
            found.push_back(std::make_pair(range.first, range.second));
        EXPECT_EQ(c.ranges, found) << c.count << " spots, clearance " << c.clearance;
    }
}

TEST_F(FlatPlacementSectionTest, AWindowNearTheRangesLeftEndMayStartBeforeTheRange)
{
    // Spots 0 and 1 are too low; the range is [2, 8). A centre drawn at 2 puts the window of
    // three at [1, 4): held against the section's first spot, not the range's.
    const std::unique_ptr<FlatPlacementSection> section = Section({1, 1, 9, 9, 9, 9, 9, 9});
    RandomSeed(SeedWithFirstDraw(6, 0));
    FlatPlacementSection* split = nullptr;
    EXPECT_EQ(FlatPlacementSection::Split, section->PlaceObject(Pebble(3.0f, 5.0f), gameWorld, 1.0f, split));
    std::unique_ptr<FlatPlacementSection> owned(split);
    EXPECT_EQ(std::vector<float>{0.5f}, Xs(*section));
    ASSERT_NE(nullptr, split);
    EXPECT_EQ((std::vector<float>{4.5f, 5.5f, 6.5f, 7.5f}), Xs(*split));
    const std::vector<GameObject*> placed = ObjectsOf(WidePath("Pebble.lua"));
    ASSERT_EQ(1u, placed.size());
    EXPECT_FLOAT_EQ(2.5f, placed[0]->GetPosition().x) << "the middle of spots 1 and 3";

    // A centre at the range's right end shifts the window back inside it.
    const std::unique_ptr<FlatPlacementSection> right = Section({1, 1, 9, 9, 9, 9, 9, 9});
    RandomSeed(SeedWithFirstDraw(6, 5));
    EXPECT_EQ(FlatPlacementSection::Shrunk, right->PlaceObject(Pebble(3.0f, 5.0f), gameWorld, 1.0f, split));
    EXPECT_EQ(nullptr, split);
    EXPECT_EQ((std::vector<float>{0.5f, 1.5f, 2.5f, 3.5f, 4.5f}), Xs(*right));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(FlatPlacementSectionTest, WidthsBelowOneCellTakeOneCellAndAreReportedWhenRead)
{
    // Built in code: nothing to report, one cell is taken.
    for (float width : {0.0f, -3.0f, 0.5f})
    {
        const std::unique_ptr<FlatPlacementSection> section = Section({9, 9, 9});
        RandomSeed(3);
        FlatPlacementSection* split = nullptr;
        EXPECT_NE(FlatPlacementSection::NothingPlaced, section->PlaceObject(Pebble(width, 1.0f), gameWorld, 1.0f, split))
            << width;
        EXPECT_EQ(2u, section->GetSpotCount() + (split ? split->GetSpotCount() : 0u)) << width;
        delete split;
    }
    EXPECT_EQ(3u, ObjectsOf(WidePath("Pebble.lua")).size());

    // From a file: reported, and one cell is kept.
    WriteText("Width.lua", "entry = " + Entry(Path("Pebble.lua"), false, 0.0f, 1.0f) + "\n");
    ScriptSpace space;
    ScriptTableAccessor globals;
    ASSERT_TRUE(globals.InitFromFile(space, Path("Width.lua")));
    ScriptTableAccessor entry;
    ASSERT_TRUE(globals.GetTable("entry", entry));
    ObjectPlacementInfo info;
    info.Load(entry, WidePath("Width.lua"));
    EXPECT_EQ(1.0f, info.placementWidth);
    EXPECT_EQ(1, ErrorLogCountStartingWith("Placement file '" + Path("Width.lua") + "': \"placementWidth\" of 0"));

    // An empty section places nothing.
    FlatPlacementSection empty;
    FlatPlacementSection* split = nullptr;
    EXPECT_EQ(FlatPlacementSection::NothingPlaced, empty.PlaceObject(Pebble(1.0f, 1.0f), gameWorld, 1.0f, split));
    EXPECT_EQ(1, ErrorLogCount("Placement section is empty"));
}
