// The dungeon settings read from "dungeonSettings" tables: the defaults an empty table
// keeps, the keys read their own way (pattern names, strategies by class name, secondary
// records over the record that holds them), values held in range at load, deep copies, and
// a table that holds itself.

#include "../../GameObject/Island/GridTestSupport.h"

#include "Game/Generation/Descriptors/DungeonGenerationSettings.h"
#include "Game/Generation/Dungeon/Strategies/BuildingRegionRemover.h"
#include "Game/Generation/Dungeon/Strategies/DungeonConnectionAdjuster.h"
#include "Game/Generation/Dungeon/Strategies/DungeonEntranceSelector.h"
#include "Game/Generation/Dungeon/Strategies/MineTunnelConnectionPlacer.h"
#include "Game/Generation/Dungeon/Strategies/RandomConnectionPlacer.h"
#include "Game/Generation/Dungeon/Strategies/TempleOfCordeusEntranceSelector.h"
#include "Game/Generation/Dungeon/Strategies/UniformPerimeterRegionRemover.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <functional>
#include <memory>

namespace
{
// Writes Lua text to a file, loads it in a script space and builds a settings record from its
// "dungeonSettings" table, then compares the record and the error log with what is expected. Read
// does the loading and hands back a record that must stand on its own, since the script space and
// the default record end with the call. The first test runs a list of texts through one loop, with
// the log cleared before each; the other two read a single text, then copy the record or walk down
// its nested secondaries.
class DungeonGenerationSettingsTest : public GridWorldTest
{
protected:
    // The record of the file's "dungeonSettings" table over the default record.
    std::unique_ptr<DungeonGenerationSettings> Read(const std::string& text)
    {
        WriteText("dungeon.lua", text);
        // Declared before both accessors, so it is destroyed after them: they read tables that
        // live in this space.
        ScriptSpace space;
        ScriptTableAccessor globals;
        // EXPECT and not ASSERT, because a failed ASSERT returns without a value, which does not
        // compile in a method that returns a pointer. After a failed load the record is therefore
        // still built, from whatever the accessor holds.
        EXPECT_TRUE(globals.InitFromFile(space, WidePath("dungeon.lua")));
        ScriptTableAccessor table;
        EXPECT_TRUE(globals.GetTable("dungeonSettings", table));
        // Gone when Read returns, while the checks run later. The record has to own copies of the
        // strategies and lists it takes from here; a kept pointer would dangle.
        const DungeonGenerationSettings defaults;
        return std::unique_ptr<DungeonGenerationSettings>(new DungeonGenerationSettings(table, defaults));
    }

    // Looks for a part of the whole log, so a case needs to give just a key or a phrase and other
    // messages may stand beside it.
    bool LogHas(const std::string& part) const { return ReadErrorLog().find(part) != std::string::npos; }
};

TEST_F(DungeonGenerationSettingsTest, TablesLoadOverTheDefaults)
{
    struct Case
    {
        const char* what;
        const char* text;
        // A failed ASSERT in here leaves the lambda alone: the log check of the same case and the
        // cases after it still run.
        std::function<void(const DungeonGenerationSettings&)> check;
        // Null demands an empty log; otherwise this part must appear in it.
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"an empty table keeps the defaults, the connection list gains columns, the large list empties",
         "dungeonSettings = {}",
         [](const DungeonGenerationSettings& s) {
             EXPECT_EQ(RandomPlacementType, s.m_dungeonPlacementType);
             EXPECT_EQ(3, s.m_wallThickness);
             // An ASSERT, since the next lines index the list. Columns are expected at index 1
             // with doors behind them at 2, so the order of the list is checked along with its
             // length.
             ASSERT_EQ(4, s.m_connectionProbabilities.GetNumSelections());
             EXPECT_EQ(ColumnsConnectionType, s.m_connectionProbabilities.GetSelections()[1].value);
             EXPECT_FLOAT_EQ(1.0f, s.m_connectionProbabilities.GetSelections()[1].weight);
             EXPECT_EQ(DoorConnectionType, s.m_connectionProbabilities.GetSelections()[2].value);
             EXPECT_EQ(0, s.m_largeRegionSectionSelections.GetNumSelections());
             EXPECT_EQ(RuinBossRoomPattern1Type, s.GetPatternForRegionType(BossRegionType));
             EXPECT_EQ(RuinBorderedSplitPattern1Type, s.GetPatternForRegionType(UnassignedType));
             // The cast gives null for an empty slot as well as for a strategy of another class,
             // so one comparison checks both.
             EXPECT_NE(nullptr, dynamic_cast<UniformPerimeterRegionRemover*>(
                                    s.GetStrategy(DungeonGenerationSettings::BeforeConnectionRemoverSlot)));
             EXPECT_EQ(nullptr, s.GetStrategy(DungeonGenerationSettings::AfterConnectionRemoverSlot));
             EXPECT_NE(nullptr, dynamic_cast<RandomConnectionPlacer*>(
                                    s.GetStrategy(DungeonGenerationSettings::ConnectionPlacerSlot)));
             EXPECT_NE(nullptr, dynamic_cast<DungeonConnectionAdjuster*>(
                                    s.GetStrategy(DungeonGenerationSettings::ConnectionAdjusterSlot)));
             EXPECT_NE(nullptr, dynamic_cast<DungeonEntranceSelector*>(
                                    s.GetStrategy(DungeonGenerationSettings::EntranceSelectorSlot)));
             EXPECT_EQ(0u, s.GetSecondaryCount());
         },
         nullptr},
        {"a region type naming no pattern gets the plain ruin room",
         "dungeonSettings = { HallRegionType = \"NoSuchPattern\", TrapType = \"RuinOpenPattern1Type\", "
         "OpenType = \"\" }",
         [](const DungeonGenerationSettings& s) {
             // The lookup fails, and the entry becomes the plain room instead of staying at its
             // default; the message names the pattern that was not found.
             EXPECT_EQ(RuinPattern1Type, s.GetPatternForRegionType(HallRegionType));
             EXPECT_EQ(RuinOpenPattern1Type, s.GetPatternForRegionType(TrapType));
             // The expected pattern differs from the RuinPattern1Type that a failed lookup gives,
             // so the two outcomes cannot be confused.
             EXPECT_EQ(RuinOpenPattern1Type, s.GetPatternForRegionType(OpenType)) << "an empty name keeps the entry";
         },
         "Type not found for: NoSuchPattern"},
        {"a secondary record inherits the primary's values but not its placement type or lists",
         "dungeonSettings = { wallThickness = 5, dungeonPlacementType = \"PlaceOnTopType\",\n"
         "  travelRegionObjects = { { objectName = \"Chest\", isPlaceable = true, minDimToPlace = { 2, 3 }, "
         "weight = 2 } },\n"
         "  secondaryGenSettings = { { weight = 2, settings = { minRoomThickness = 20 } }, 7,\n"
         "                           { weight = 1 } } }",
         [](const DungeonGenerationSettings& s) {
             EXPECT_EQ(PlaceOnTopType, s.m_dungeonPlacementType);
             ASSERT_EQ(1, s.m_travelRegionObjects.GetNumSelections());
             const DungeonObjectSelection& chest = s.m_travelRegionObjects.GetSelections()[0].value;
             EXPECT_EQ(L"Chest", chest.objectName);
             EXPECT_TRUE(chest.isPlaceable);
             EXPECT_EQ(IntVector2(2, 3), chest.minDimToPlace);
             // Three elements go in: one with weight and settings, the number 7, and one with a
             // weight but no settings. The first alone becomes a record.
             ASSERT_EQ(1u, s.GetSecondaryCount()) << "the bad elements are skipped";
             const DungeonGenerationSettings& secondary = s.GetSecondary(0);
             // The nested table sets just minRoomThickness, so 5 comes from the record around it
             // and 20 from the table itself.
             EXPECT_EQ(5, secondary.m_wallThickness);
             EXPECT_EQ(20, secondary.m_minRoomThickness);
             // Back at the default although the primary says PlaceOnTopType.
             EXPECT_EQ(RandomPlacementType, secondary.m_dungeonPlacementType);
             EXPECT_EQ(0, secondary.m_travelRegionObjects.GetNumSelections());
             // One record leaves the pick a single candidate, so no seed is needed. Comparing
             // addresses shows that the stored record is returned, not a copy.
             EXPECT_EQ(&secondary, s.PickSecondary());
         },
         "Error settingsTable"},
        {"strategies are built by class name with their parameters",
         "dungeonSettings = {\n"
         "  beforeConnectionRegionRemover = { objectType = \"BuildingRegionRemover\", removalProbability = 0.5, "
         "maxRemovalPasses = 3, upwardBuildings = false },\n"
         "  afterConnectionRegionRemover = { objectType = \"UniformPerimeterRegionRemover\", "
         "minPerimeterRegionsToRemovePercent = -1, maxPerimeterRegionsToRemovePercent = 1.5 },\n"
         "  connectionPlacer = { objectType = \"MineTunnelConnectionPlacer\" },\n"
         "  connectionAdjuster = { objectType = \"BuildingConnectionAdjuster\" },\n"
         "  entranceSelector = { objectType = \"TempleOfCordeusEntranceSelector\", minEntranceDimensions = { 30, 40 } "
         "} }",
         [](const DungeonGenerationSettings& s) {
             auto* building =
                 dynamic_cast<BuildingRegionRemover*>(s.GetStrategy(DungeonGenerationSettings::BeforeConnectionRemoverSlot));
             ASSERT_NE(nullptr, building);
             EXPECT_FLOAT_EQ(0.5f, building->m_removalProbability);
             EXPECT_EQ(3, building->m_maxRemovalPasses);
             EXPECT_FALSE(building->m_upwardBuildings);
             auto* uniform = dynamic_cast<UniformPerimeterRegionRemover*>(
                 s.GetStrategy(DungeonGenerationSettings::AfterConnectionRemoverSlot));
             ASSERT_NE(nullptr, uniform);
             // -1 is raised to 0 and, on the next line, 1.5 is lowered to 1. The log is searched
             // for the key of the upper bound.
             EXPECT_FLOAT_EQ(0.0f, uniform->m_minPercent) << "held inside [0, 1]";
             EXPECT_FLOAT_EQ(1.0f, uniform->m_maxPercent);
             auto* mine = dynamic_cast<MineTunnelConnectionPlacer*>(
                 s.GetStrategy(DungeonGenerationSettings::ConnectionPlacerSlot));
             ASSERT_NE(nullptr, mine);
             EXPECT_EQ(MineTunnelConnectionPlacer::NoSide, mine->m_lastSide);
             // The table asks for "BuildingConnectionAdjuster"; the cast accepts
             // DungeonConnectionAdjuster itself or a class derived from it.
             EXPECT_NE(nullptr, dynamic_cast<DungeonConnectionAdjuster*>(
                                    s.GetStrategy(DungeonGenerationSettings::ConnectionAdjusterSlot)));
             auto* temple = dynamic_cast<TempleOfCordeusEntranceSelector*>(
                 s.GetStrategy(DungeonGenerationSettings::EntranceSelectorSlot));
             ASSERT_NE(nullptr, temple);
             EXPECT_EQ(IntVector2(30, 40), temple->m_minEntranceDimensions);
         },
         "maxPerimeterRegionsToRemovePercent"},
        {"a strategy of an unknown class leaves its slot empty",
         "dungeonSettings = { connectionPlacer = { objectType = \"Nope\" } }",
         [](const DungeonGenerationSettings& s) {
             // The default record has a RandomConnectionPlacer here, so a null shows that a failed
             // build does not fall back on the default strategy.
             EXPECT_EQ(nullptr, s.GetStrategy(DungeonGenerationSettings::ConnectionPlacerSlot));
         },
         "Blueprint for type: Nope not found"},
        {"values that would break generation are held in range",
         "dungeonSettings = { minAspectRatio = 0, wallThickness = 0, minRoomThickness = -3, distFromGridEdge = -5 }",
         [](const DungeonGenerationSettings& s) {
             EXPECT_FLOAT_EQ(0.2f, s.m_minAspectRatio);
             // Both thicknesses are raised to 1, from 0 and from -3, while the grid margin below
             // may be 0 and is raised from -5 to just that.
             EXPECT_EQ(1, s.m_wallThickness);
             EXPECT_EQ(1, s.m_minRoomThickness);
             EXPECT_EQ(0, s.m_distFromGridEdge);
         },
         "minAspectRatio"},
        {"an aspect bound above 1 is held at 1", "dungeonSettings = { minAspectRatio = 4 }",
         [](const DungeonGenerationSettings& s) { EXPECT_FLOAT_EQ(1.0f, s.m_minAspectRatio); }, "minAspectRatio"},
        {"a NaN aspect bound takes the default", "dungeonSettings = { minAspectRatio = 0/0 }",
         [](const DungeonGenerationSettings& s) { EXPECT_FLOAT_EQ(0.2f, s.m_minAspectRatio); }, "minAspectRatio"},
        {"a treasure area of 0 would divide by zero", "dungeonSettings = { minAreaForTreasureRegion = 0 }",
         [](const DungeonGenerationSettings& s) { EXPECT_FLOAT_EQ(10000.0f, s.m_minAreaForTreasureRegion); },
         "minAreaForTreasureRegion"},
        {"a roof narrower than a cell would never advance", "dungeonSettings = { roofSize = { 0, 7 } }",
         [](const DungeonGenerationSettings& s) { EXPECT_EQ(IntVector2(1, 7), s.m_roofSize); }, "roofSize"},
        {"a negative section size would cut outside the rectangle", "dungeonSettings = { patternSubRegionMinSize = -2 }",
         [](const DungeonGenerationSettings& s) { EXPECT_EQ(0, s.m_patternSubRegionMinSize); },
         "patternSubRegionMinSize"},
        {"an entrance tunnel longer than any grid holds is cut short",
         "dungeonSettings = { entranceTunnelMaxIterations = 1000000 }",
         [](const DungeonGenerationSettings& s) {
             // Compared with the constant, so the limit can change without touching this case as
             // long as it stays below 1000000.
             EXPECT_EQ(DungeonGenerationSettings::MaxEntranceTunnelIterations, s.m_entranceTunnelMaxIterations);
         },
         "entranceTunnelMaxIterations"},
        {"a section of a large room that would split again is an ordinary room",
         "dungeonSettings = { largeRegionSectionSelections = { { subRegionType = \"RuinSplitPattern1Type\", weight = 1 },"
         " { subRegionType = \"RuinStoragePattern1Type\", weight = 1 }, { subRegionType = \"RuinSolidBlockPattern1Type\","
         " weight = 1 } } }",
         [](const DungeonGenerationSettings& s) {
             const auto& list = s.m_largeRegionSectionSelections.GetSelections();
             ASSERT_EQ(3u, list.size());
             // The split and storage patterns are replaced where they stand, not dropped: three
             // entries go in and three come out, in the same order, with the solid block
             // unchanged.
             EXPECT_EQ(RuinPattern1Type, list[0].value);
             EXPECT_EQ(RuinPattern1Type, list[1].value);
             EXPECT_EQ(RuinSolidBlockPattern1Type, list[2].value);
         },
         "splits its section again"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Has to come before Read, because the messages looked for are written while the table
        // loads.
        ClearErrorLog();
        const std::unique_ptr<DungeonGenerationSettings> settings = Read(c.text);
        c.check(*settings);
        // Tested after the check has run, so a message logged by a getter the check calls counts
        // too.
        if (c.logged)
            EXPECT_TRUE(LogHas(c.logged)) << ReadErrorLog();
        else
            EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    }
}

TEST_F(DungeonGenerationSettingsTest, CopiesAreDeepAndOutliveTheirOriginal)
{
    std::unique_ptr<DungeonGenerationSettings> original =
        Read("dungeonSettings = { connectionPlacer = { objectType = \"RandomConnectionPlacer\", traverseAlongXProb = 0.25 },"
             " secondaryGenSettings = { { weight = 1, settings = { wallThickness = 6 } } } }");
    // A default record has an entrance selector in this slot. Emptying it shows that the copies
    // take over the null and do not refill the slot.
    original->SetStrategy(DungeonGenerationSettings::EntranceSelectorSlot, nullptr);
    DungeonGenerationSettings copy(*original);
    // Starts with the default strategies, so the assignment must replace what the target already
    // owns, here also with nothing.
    DungeonGenerationSettings assigned;
    assigned = *original;
    EXPECT_NE(original->GetStrategy(DungeonGenerationSettings::ConnectionPlacerSlot),
              copy.GetStrategy(DungeonGenerationSettings::ConnectionPlacerSlot));
    // Destroyed before the copies are read: a strategy or secondary still shared with the original
    // would be freed memory from here on.
    original.reset();
    for (const DungeonGenerationSettings* s : {&copy, &assigned})
    {
        EXPECT_EQ(nullptr, s->GetStrategy(DungeonGenerationSettings::EntranceSelectorSlot));
        auto* placer = dynamic_cast<RandomConnectionPlacer*>(s->GetStrategy(DungeonGenerationSettings::ConnectionPlacerSlot));
        ASSERT_NE(nullptr, placer);
        EXPECT_FLOAT_EQ(0.25f, placer->m_traverseAlongXProb);
        ASSERT_EQ(1u, s->GetSecondaryCount());
        EXPECT_EQ(6, s->GetSecondary(0).m_wallThickness);
        EXPECT_NE(nullptr, s->GetSecondary(0).GetStrategy(DungeonGenerationSettings::ConnectionPlacerSlot));
    }
    // A record given one of its own secondaries.
    copy = copy.GetSecondary(0);
    // The source of that assignment belongs to its target. Freeing the old secondaries before
    // everything is copied would destroy the source midway; 6 and an empty list show that its
    // values arrived whole.
    EXPECT_EQ(6, copy.m_wallThickness);
    EXPECT_EQ(0u, copy.GetSecondaryCount());
}

TEST_F(DungeonGenerationSettingsTest, ATableHoldingItselfEndsAtTheNestingLimit)
{
    // The secondary's settings are the table t itself, so reading it without a limit would recurse
    // forever.
    const std::unique_ptr<DungeonGenerationSettings> settings =
        Read("t = { wallThickness = 4, useSecondarySettingsProb = 1 }\n"
             "t.secondaryGenSettings = { { weight = 1, settings = t } }\n"
             "dungeonSettings = t");
    int32_t depth = 0;
    // Points into the tree that settings owns, each record holding the next, so settings must live
    // through the walk.
    const DungeonGenerationSettings* record = settings.get();
    while (record->GetSecondaryCount() > 0)
    {
        record = &record->GetSecondary(0);
        ++depth;
        EXPECT_EQ(4, record->m_wallThickness);
    }
    // The outermost record counts as depth 0, so this is the number of records nested below it.
    // The innermost has an empty list, which ends the loop.
    EXPECT_EQ(DungeonGenerationSettings::MaxSecondaryDepth, depth);
    EXPECT_TRUE(LogHas("nested deeper")) << ReadErrorLog();
}
} // namespace
