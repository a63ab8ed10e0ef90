// The Lua starters of the ruin decay, growth and teleport flower processors: their
// arguments by position, the processor they install on the current area, and what they do
// without an area or a description table.

#include "CurrentAreaTestSupport.h"

#include "Game/GameObject/Island/Processors/GrowBlocksBlockProcessor.h"
#include "Game/GameObject/Island/Processors/RuinToDirtBlockProcessor.h"
#include "Game/GameObject/Island/Processors/RuinToFloorSpikesBlockProcessor.h"
#include "Game/GameObject/Island/Processors/TeleportFlowerBlockProcessor.h"
#include "Game/ScriptFunctions/GameScriptFunctions.h"
#include "Lua/ScriptSpace.h"

#include <memory>
#include <string>

namespace
{
// Calls each starter with arguments that differ from one another, then reads them back from the
// processor it installed, so a mix-up of positions would show. Run executes the text in a script
// space owned by the fixture, and Installed fetches the area's processor, checks its type and
// casts it. The remaining tests cover missing arguments, a missing description table, a world
// without a current area and the event script files, with the error log as second witness.
class RuinAndFlowerStartersTest : public CurrentAreaTest
{
protected:
    // The area must be large enough to hold the point (10.5, 12.25), which the flower test turns
    // into a cell.
    RuinAndFlowerStartersTest() : CurrentAreaTest(40) {}

    void SetUp() override
    {
        CurrentAreaTest::SetUp();
        if (HasFatalFailure())
            return;
        // A private space is enough here, since the text and the files are run directly in it and
        // not through an event.
        space.reset(ENGINE_NEW ScriptSpace());
        ASSERT_NE(nullptr, space);
        RegisterGameScriptFunctions(*space);
    }
    void TearDown() override
    {
        // The space goes before the area and the world its functions act on.
        space.reset();
        CurrentAreaTest::TearDown();
    }

    void Run(const std::string& text) { EXPECT_EQ(0, space->RunString(text.c_str())) << text; }

    template <typename T>
    T* Installed(BlockProcessorType type)
    {
        // The area owns what is returned here and a later start may replace it, so tests fetch it
        // again after each successful start.
        BlockProcessor* processor = area->GetCrumbling().GetBlockProcessor();
        EXPECT_NE(nullptr, processor);
        // The expectation does not stop the function, and the assertions that would stop it can't
        // be used where a value is returned. Null therefore goes back for the caller to assert on.
        if (!processor)
            return nullptr;
        EXPECT_EQ(type, processor->GetType());
        // Null if the object is of another class, even when its type number matches.
        return dynamic_cast<T*>(processor);
    }

    std::unique_ptr<ScriptSpace> space;
};

// Shared by the tests that need a complete description. The two radii, 12 and 3, differ so that
// the rings can be told apart.
const char* const FlowerTable =
    "{ blockUpdateProb = 0.1, ringRadiusSpeed = 2, backgroundRadiusSpeed = 1, teleporterPlaceOffset = { 1, 0 },"
    "  ringRadius = 12, ringThickness = 2, innerRingRadius = 3, innerRingThickness = 1 }";
} // namespace

TEST_F(RuinAndFlowerStartersTest, SpreadingStartersTakeTypesByNameAndTheirChances)
{
    // The two types come first, then the isolated chance and the spread chance.
    Run("StartRuinToBlockProcessing('DirtType', 'SandType', 0.25, 0.5)");
    RuinToDirtBlockProcessor* dirt = Installed<RuinToDirtBlockProcessor>(BlockProcessor_RuinToDirt);
    ASSERT_NE(nullptr, dirt);
    EXPECT_EQ(DirtType, dirt->GetGrowType());
    EXPECT_EQ(SandType, dirt->GetPartnerType());
    EXPECT_FLOAT_EQ(0.25f, dirt->GetIsolatedChance());
    EXPECT_FLOAT_EQ(0.5f, dirt->GetSpreadChance());

    // The types are the other way round than in the call above, so values left over from the first
    // processor would be noticed. The fifth argument is the spike chance.
    Run("StartRuinToFloorSpikesBlockProcessing('SandType', 'DirtType', 0.125, 0.75, 0.0625)");
    RuinToFloorSpikesBlockProcessor* spikes =
        Installed<RuinToFloorSpikesBlockProcessor>(BlockProcessor_RuinToFloorSpikes);
    ASSERT_NE(nullptr, spikes);
    EXPECT_EQ(SandType, spikes->GetGrowType());
    EXPECT_EQ(DirtType, spikes->GetPartnerType());
    EXPECT_FLOAT_EQ(0.125f, spikes->GetIsolatedChance());
    EXPECT_FLOAT_EQ(0.75f, spikes->GetSpreadChance());
    EXPECT_FLOAT_EQ(0.0625f, spikes->GetSpikeChance());

    // Here the object's file stands between the types and the two chances, which are the chance to
    // convert and the chance to spawn.
    Run("StartGrowBlocksBlockProcessing('MeatBlockType', 'BlubberBlockType', "
        "'../Data/Objects/Projectiles/CrumblingBlubber.lua', 0.5, 0.25)");
    GrowBlocksBlockProcessor* grow = Installed<GrowBlocksBlockProcessor>(BlockProcessor_GrowBlocks);
    ASSERT_NE(nullptr, grow);
    EXPECT_EQ(MeatBlockType, grow->GetGrowType());
    EXPECT_EQ(BlubberBlockType, grow->GetPartnerType());
    EXPECT_EQ(L"../Data/Objects/Projectiles/CrumblingBlubber.lua", grow->GetObjectFile());
    EXPECT_FLOAT_EQ(0.5f, grow->GetConvertChance());
    EXPECT_FLOAT_EQ(0.25f, grow->GetSpawnChance());
    // Checked before the faulty call below, so the counts that follow start from an empty log.
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    // Every argument is required: missing ones are reported and their defaults used; an
    // unknown type name gives the empty type.
    Run("StartRuinToBlockProcessing('Nonsense')");
    dirt = Installed<RuinToDirtBlockProcessor>(BlockProcessor_RuinToDirt);
    ASSERT_NE(nullptr, dirt);
    // An unknown name is reported but does not stop the start: the processor is installed all the
    // same, with the empty type.
    EXPECT_EQ(ForegroundEmptyType, dirt->GetGrowType());
    EXPECT_EQ(1, ErrorLogCount("Block type not found for: Nonsense"));
    // One of four arguments was given, so three are missing: the partner type, read as a string,
    // and two chances, read as floats.
    EXPECT_EQ(1, ErrorLogCountStartingWith("Error getting string"));
    EXPECT_EQ(2, ErrorLogCountStartingWith("Error getting float"));
}

TEST_F(RuinAndFlowerStartersTest, TheFlowerStarterNeedsItsDescriptionTable)
{
    // The point is given in world coordinates, while the processor keeps the cell that contains
    // it.
    Run(std::string("StartTeleportFlowerBlockProcessor({ 10.5, 12.25, 0 }, ") + FlowerTable + ")");
    TeleportFlowerBlockProcessor* flower = Installed<TeleportFlowerBlockProcessor>(BlockProcessor_TeleportFlower);
    ASSERT_NE(nullptr, flower);
    // The area is centred on its position: the cell under the point.
    IntVector2 cell;
    // The expected cell is asked of the area itself, so the test needs no knowledge of its origin
    // or cell size.
    ASSERT_TRUE(area->GetCellCoords(Vector3(10.5f, 12.25f, 0.0f), cell));
    EXPECT_EQ(cell.x, flower->GetCentre().x);
    EXPECT_EQ(cell.y, flower->GetCentre().y);
    // Ring 0 takes ringRadius from the table and ring 1 takes innerRingRadius.
    EXPECT_FLOAT_EQ(12.0f, flower->GetRing(0).radius);
    EXPECT_FLOAT_EQ(3.0f, flower->GetRing(1).radius);
    EXPECT_EQ(1, flower->GetTeleporterPlaceOffset().x);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    // A number in place of the table is refused in the same way as a missing one further down, so
    // the count goes from 1 to 2.
    Run("StartTeleportFlowerBlockProcessor({ 1, 1, 0 }, 5)");
    EXPECT_EQ(1, ErrorLogCount("Couldn't get description table for TeleportFlowerBlockProcessor"));
    // The refused start leaves the earlier processor in place; the same pointer shows that it was
    // not replaced.
    EXPECT_EQ(flower, area->GetCrumbling().GetBlockProcessor());
    Run("StartTeleportFlowerBlockProcessor({ 1, 1, 0 })");
    EXPECT_EQ(2, ErrorLogCount("Couldn't get description table for TeleportFlowerBlockProcessor"));
    EXPECT_EQ(flower, area->GetCrumbling().GetBlockProcessor());
}

TEST_F(RuinAndFlowerStartersTest, StartersDoNothingWithoutAnArea)
{
    // The area is taken from the world but still belongs to the fixture, so it can be asked at the
    // end.
    gameWorld->SetCurrentArea(nullptr);
    Run("StartRuinToBlockProcessing('DirtType', 'SandType', 0.25, 0.5)");
    Run("StartRuinToFloorSpikesBlockProcessing('DirtType', 'SandType', 0.25, 0.5, 0.5)");
    Run("StartGrowBlocksBlockProcessing('DirtType', 'SandType', '', 0.25, 0.5)");
    Run(std::string("StartTeleportFlowerBlockProcessor({ 1, 1, 0 }, ") + FlowerTable + ")");
    // With an area this call reports the missing table, yet the log stays empty here. The starter
    // must therefore look for the area before it looks at its description.
    Run("StartTeleportFlowerBlockProcessor({ 1, 1, 0 })");
    EXPECT_EQ(nullptr, area->GetCrumbling().GetBlockProcessor());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(RuinAndFlowerStartersTest, TheTestEventScriptsStartTheirProcessors)
{
    struct Case
    {
        const char* script;
        BlockProcessorType type;
    };
    const Case cases[] = {
        {"../Data/EventScripts/TestRuinToDirtProcessor.lua", BlockProcessor_RuinToDirt},
        {"../Data/EventScripts/TestRuinToFloorSpikesProcessor.lua", BlockProcessor_RuinToFloorSpikes},
        {"../Data/EventScripts/TestGrowBlocksProcessor.lua", BlockProcessor_GrowBlocks},
        {"../Data/EventScripts/TestTeleportFlowerProcessor.lua", BlockProcessor_TeleportFlower},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.script);
        // RunFile answers true on success, unlike RunString, which gives 0.
        EXPECT_TRUE(space->RunFile(c.script));
        ASSERT_NE(nullptr, area->GetCrumbling().GetBlockProcessor());
        // No processor is cleared between scripts, but the four types differ, so a script that did
        // nothing would be caught by the type of the one before.
        EXPECT_EQ(c.type, area->GetCrumbling().GetBlockProcessor()->GetType());
    }
    // The scripts must also pass complete arguments, since a missing one would be reported even
    // though the processor is installed.
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
