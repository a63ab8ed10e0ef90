// Background objects: the file's entries (a missing object file drops the entry, degrees
// become radians), hostile densities bounded, none for density 0, positions spread over the
// area's box scaled by 1.25 about the origin and depths in the entry's range, files that
// give no scenery reported, placement without a sky, and the same background on every
// population of an area.

#include "PlacerTestSupport.h"

#include "Game/GameObject/SkyObject.h"
#include "Game/Generation/Placers/BackgroundObjectPlacer.h"

#include <cmath>

// Checks the placer at three depths: what it keeps from a placement file, what one call of Place
// puts into the world, and what a whole population by WorldGenerator repeats. Each test writes its
// own file through WritePlacement and Object, builds a placer or descriptor from the path, and
// reads the outcome back with Background and the error log. WritePlacement reuses one file name,
// so a placer must be built from it before the next call replaces the text.
class BackgroundObjectPlacerTest : public PlacerWorldTest
{
protected:
    std::wstring WritePlacement(const std::string& density, const std::string& entries)
    {
        WriteText("Background.lua", "objectDensity = " + density + "\nObjects =\n{\n" + entries + "\n}\n");
        return WidePath("Background.lua");
    }

    std::string Object(const std::string& file, const std::string& extra = "") const
    {
        // The extra text goes inside the braces after the standard keys, so it has to begin with a
        // comma.
        return "{ objectFile = \"" + Path(file) + "\", placementWeight = 1, minZ = -50, maxZ = -10" + extra + " },\n";
    }

    std::vector<SceneryObject*> Background() const
    {
        std::vector<SceneryObject*> found;
        for (GameObject* object : gameWorld->GetScenery())
        {
            SceneryObject* scenery = dynamic_cast<SceneryObject*>(object);
            if (scenery && scenery->IsBackground())
                found.push_back(scenery);
        }
        return found;
    }
};

TEST_F(BackgroundObjectPlacerTest, EntriesAndHostileDensities)
{
    // Three entries go in: a good one, a table without objectFile and a bare string. Only the
    // first is kept, and the two dropped ones account for the two "Error getting" messages counted
    // below.
    BackgroundObjectPlacer placer(WritePlacement(
        "1", Object("Pebble.lua", ", rotation = 90") + "{ placementWeight = 2, minZ = -5, maxZ = -1 },\n\"text\",\n"));
    ASSERT_EQ(1, placer.GetObjects().GetNumSelections()) << "the entry without a file is dropped";
    // 90 degrees times pi / 180 is 1.5707964.
    EXPECT_FLOAT_EQ(1.5707964f, placer.GetObjects().GetSelections()[0].value->rotation);
    EXPECT_EQ(BackgroundObjectPlacer::MaxObjectDensity, placer.GetObjectDensity());
    EXPECT_EQ(1, ErrorLogCount("Error getting object from level table"));
    EXPECT_EQ(1, ErrorLogCountStartingWith("Error getting string"));
    EXPECT_EQ(1, ErrorLogCountStartingWith("Placement file '" + Path("Background.lua") + "': \"objectDensity\" of 1"));

    // Both files share a path and so a message prefix; without clearing, the report for the
    // density of 1 would be counted again below.
    ClearErrorLog();
    BackgroundObjectPlacer negative(WritePlacement("-0.5", Object("Pebble.lua")));
    EXPECT_EQ(0.0f, negative.GetObjectDensity());
    EXPECT_EQ(1, ErrorLogCountStartingWith("Placement file '" + Path("Background.lua") + "': \"objectDensity\""));
}

TEST_F(BackgroundObjectPlacerTest, ObjectsSpreadOverTheScaledBoxWithoutASkyToo)
{
    // 24 by 16 cells of sky, which is 3 by 2 whole tiles without padding. There is no ground at
    // all, so the objects cannot depend on finding any.
    WorldArea* area = MakeDrawnArea(std::vector<std::string>(16, std::string(24, '.')));
    ASSERT_NE(nullptr, area);
    const AABB box = area->GetBoundsWithBorder();
    const Vector3 size = box.GetSize();

    // Runs first, while the world holds no background, so an empty result can only mean that
    // density 0 placed nothing.
    BackgroundObjectPlacer none(WritePlacement("0", Object("Pebble.lua")));
    none.Place(gameWorld, area, nullptr);
    EXPECT_TRUE(Background().empty());

    BackgroundObjectPlacer placer(WritePlacement("0.01", Object("Pebble.lua")));
    RandomSeed(12);
    placer.Place(gameWorld, area, nullptr);
    const std::vector<SceneryObject*> placed = Background();
    // The count comes from the unscaled box and drops the fraction: a box of 24 by 16 units would
    // give 3.84 and so 3 objects. Only the positions use the factor of 1.25.
    EXPECT_EQ(static_cast<size_t>(size.x * size.y * 0.01f), placed.size());
    ASSERT_FALSE(placed.empty());
    for (const SceneryObject* object : placed)
    {
        const Vector3 at = object->GetPosition();
        // Scaling about the origin moves a box as well as widening it: a side from 10 to 30
        // becomes 12.5 to 37.5.
        EXPECT_GE(at.x, std::min(box.min.x * 1.25f, box.max.x * 1.25f));
        EXPECT_LE(at.x, std::max(box.min.x * 1.25f, box.max.x * 1.25f));
        EXPECT_GE(at.y, std::min(box.min.y * 1.25f, box.max.y * 1.25f));
        EXPECT_LE(at.y, std::max(box.min.y * 1.25f, box.max.y * 1.25f));
        EXPECT_GE(at.z, -50.0f);
        EXPECT_LE(at.z, -10.0f);
        // The object is named by the path it was created from, not by the "Pebble" written inside
        // the file.
        EXPECT_EQ(WidePath("Pebble.lua"), object->GetName());
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    // A file of another class is reported and not kept.
    const size_t objects = gameWorld->GetObjects().size();
    BackgroundObjectPlacer wrong(WritePlacement("0.01", Object("NotScenery.lua")));
    wrong.Place(gameWorld, area, nullptr);
    // Area and density are unchanged, so there are as many attempts as before and each one fails
    // with its own message. The unchanged object total then shows that the wrongly typed objects
    // did not stay in the world.
    EXPECT_EQ(static_cast<int>(placed.size()),
              ErrorLogCount("Could not create scenery object from '" + Path("NotScenery.lua") + "'"));
    EXPECT_EQ(objects, gameWorld->GetObjects().size());
}

TEST_F(BackgroundObjectPlacerTest, EveryPopulationOfAnAreaGivesTheSameBackground)
{
    AreaDescriptor descriptor = Descriptor(31);
    descriptor.m_sky = L"../Data/Objects/Sky.lua";
    // The descriptor holds only the path, so this file must stay untouched until both populations
    // are done.
    descriptor.m_backgroundObjectPlacement = WritePlacement(
        "0.01", Object("Pebble.lua") + Object("TopThing.lua", ", rotation = 10, placementWeight = 3"));
    WriteText("TopThing.lua", "objectType = \"SceneryObject\"\nname = \"TopThing\"\n");
    WorldArea* area = MakeArea(descriptor);
    ASSERT_NE(nullptr, area);
    gameWorld->SetCurrentArea(area);
    WorldGenerator generator;
    generator.Generate(gameWorld, area, descriptor);

    std::vector<std::string> visits[2];
    for (std::vector<std::string>& records : visits)
    {
        // Whatever was drawn since, the population starts again from the area's seed.
        RandomSeed(static_cast<uint32_t>(records.size() + 1000 + visits[0].size()));
        generator.PopulateArea(gameWorld, area, descriptor);
        for (const SceneryObject* object : Background())
            records.push_back(GenerationHash::DescribeObject(*object));
        // Otherwise the second pass would record the first pass's objects along with its own.
        gameWorld->ClearSceneryList();
    }
    // Guards against two empty lists comparing equal.
    EXPECT_GT(visits[0].size(), 2u);
    EXPECT_EQ(visits[0], visits[1]);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
