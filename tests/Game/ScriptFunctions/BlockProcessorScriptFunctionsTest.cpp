// The Lua starters of block processors, run by event scripts in the global script space
// that holds the game functions, on the current area of the game world.

#include "CurrentAreaTestSupport.h"
#include "Game/World/ActiveWorld.h"

#include "Game/Events/ScriptedEvent.h"
#include "Game/GameManager.h"
#include "Game/GameObject/Island/Processors/DeformAroundCircleBlockProcessor.h"
#include "Game/GameObject/Island/Processors/GenerateMeatRingBlockProcessor.h"
#include "Game/GameObject/Island/Processors/BlockHealBlockProcessor.h"
#include "Game/GameObject/Island/Processors/BlockProcessor.h"
#include "Game/ScriptFunctions/GameScriptFunctions.h"
#include "Lua/GlobalScriptSpace.h"
#include "Lua/ScriptSpace.h"

#include <memory>
#include <string>

namespace
{
// Drives the Lua starters through the one global script space and then looks at the processor each
// leaves in the current area's crumbling state. SetUp needs the area from the base class first,
// then creates the space and registers the game functions in it; TearDown takes these away in the
// opposite order. Script text goes through Run, which expects it to succeed, while the script
// files go through ScriptedEvent. The last test swaps the prepared space for a bare one, to see
// that the game manager fills it by itself.
class BlockProcessorScriptFunctionsTest : public CurrentAreaTest
{
protected:
    BlockProcessorScriptFunctionsTest() : CurrentAreaTest(20) {}

    void SetUp() override
    {
        CurrentAreaTest::SetUp();
        // A fatal failure in the base SetUp returns from that method alone, so it has to be asked
        // about here before anything is built on a missing area.
        if (HasFatalFailure())
            return;
        GlobalScriptSpace::Create();
        space = GlobalScriptSpace::GetInstance();
        RegisterGameScriptFunctions(*space);
    }
    void TearDown() override
    {
        // One test creates the game manager and leaves its destruction to this point. Both
        // singletons are looked up first, since SetUp may have stopped before the space was
        // created.
        if (GameManager::Find())
            GameManager::Destroy();
        if (GlobalScriptSpace::Find())
            GlobalScriptSpace::Destroy();
        CurrentAreaTest::TearDown();
    }

    // RunString gives 0 on success. The failing text is printed with the message, and the test
    // goes on after a failure.
    void Run(const std::string& text) { EXPECT_EQ(0, space->RunString(text.c_str())) << text; }

    // Not owned: it points at the global singleton, so a test that destroys and recreates the
    // space has to fetch it again.
    ScriptSpace* space = nullptr;
};
} // namespace

TEST_F(BlockProcessorScriptFunctionsTest, HealStarterInstallsAndReplacesTheAreasProcessor)
{
    Run("StartBlockHealBlockProcessor(0.25)");
    BlockProcessor* first = area->GetCrumbling().GetBlockProcessor();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(BlockProcessor_BlockHeal, first->GetType());
    // 0.25 differs from the default of 0.05 checked below, so this value can only have come from
    // the argument.
    EXPECT_FLOAT_EQ(0.25f, static_cast<BlockHealBlockProcessor*>(first)->GetHealChance());

    // A second start replaces the first; a missing chance is reported and the default used.
    Run("StartBlockHealBlockProcessor()");
    BlockProcessor* second = area->GetCrumbling().GetBlockProcessor();
    ASSERT_NE(nullptr, second);
    EXPECT_FLOAT_EQ(0.05f, static_cast<BlockHealBlockProcessor*>(second)->GetHealChance());
    // The count covers both starts, so the first one, which had its argument, added no such
    // message.
    EXPECT_EQ(1, ErrorLogCountStartingWith("Error getting float")) << ReadErrorLog();
}

TEST_F(BlockProcessorScriptFunctionsTest, StartersDoNothingWithoutAnArea)
{
    // An area can be absent in two ways: first the world has no current area, then the override
    // that supplies the world is taken away. The fixture still holds the area object, so it can be
    // asked whether anything was installed.
    gameWorld->SetCurrentArea(nullptr);
    Run("StartBlockHealBlockProcessor(0.5)");
    EXPECT_EQ(nullptr, area->GetCrumbling().GetBlockProcessor());
    ActiveWorld::SetOverride(nullptr);
    Run("StartBlockHealBlockProcessor(0.5)");
    EXPECT_EQ(nullptr, area->GetCrumbling().GetBlockProcessor());
    // A missing area is a quiet case for the starter, with nothing written to the error log.
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(BlockProcessorScriptFunctionsTest, EventScriptsStartEachKindOnTheCurrentArea)
{
    struct Case
    {
        const char* script;
        int32_t type;
    };
    const Case cases[] = {
        {"../Data/EventScripts/TestBlockHealProcessor.lua", BlockProcessor_BlockHeal},
        {"../Data/EventScripts/TestDeformAroundPlayerProcessor.lua", BlockProcessor_DeformAroundCircle},
        {"../Data/EventScripts/TestExplodingProcessor.lua", BlockProcessor_Exploding},
        {"../Data/EventScripts/TestMeatRingProcessor.lua", BlockProcessor_GenerateMeatRing},
        {"../Data/EventScripts/TestMeatToDirtProcessor.lua", BlockProcessor_MeatToDirt},
        {"../Data/EventScripts/TestRandomBlockMoveProcessor.lua", BlockProcessor_RandomBlockMove},
    };
    // The processor is not cleared between turns. As the expected types differ, a script that
    // installed nothing would leave the previous type behind and fail the type check.
    for (const Case& c : cases)
    {
        ScriptedEvent event(c.script);
        event.Run();
        ASSERT_NE(nullptr, area->GetCrumbling().GetBlockProcessor()) << c.script;
        EXPECT_EQ(c.type, area->GetCrumbling().GetBlockProcessor()->GetType()) << c.script;
    }
    // The ring is centred on the cell the script names, at that cell's centre in the area.
    const GenerateMeatRingBlockProcessor* ring = nullptr;
    Run("StartMeatRingBlockProcessing({ 12, 7 })");
    // The cast gives null both for no processor and for one of another kind, so the assertion
    // after it covers the two cases.
    ring = dynamic_cast<const GenerateMeatRingBlockProcessor*>(area->GetCrumbling().GetBlockProcessor());
    ASSERT_NE(nullptr, ring);
    EXPECT_EQ(IntVector2(12, 7), ring->GetCentre());
    EXPECT_EQ(area->GetCellCentre(IntVector2(12, 7)).x, ring->GetCentrePosition().x);
    EXPECT_EQ(area->GetCellCentre(IntVector2(12, 7)).y, ring->GetCentrePosition().y);
    // Without its cell the ring is reported and centred on (0, 0).
    Run("StartMeatRingBlockProcessing()");
    ring = dynamic_cast<const GenerateMeatRingBlockProcessor*>(area->GetCrumbling().GetBlockProcessor());
    ASSERT_NE(nullptr, ring);
    EXPECT_EQ(IntVector2(0, 0), ring->GetCentre());
    EXPECT_EQ(1, ErrorLogCountStartingWith("Error getting IntVector2 at: 1")) << ReadErrorLog();
}

TEST_F(BlockProcessorScriptFunctionsTest, TheGameManagerGivesTheGlobalSpaceTheGameFunctions)
{
    // The space from SetUp already holds the functions. Starting again with a bare one means that
    // what the script finds must come from the manager's Init.
    GlobalScriptSpace::Destroy();
    GlobalScriptSpace::Create();
    space = GlobalScriptSpace::GetInstance();
    GameManager::Create();
    GameManager::GetInstance()->Init();
    // In Lua, type of an undefined global is "nil", so the joined text is "functionfunction" only
    // if both names are functions.
    Run("Kinds = type(StartBlockHealBlockProcessor) .. type(StartMeatRingBlockProcessing)");
    ScriptTableAccessor globals;
    globals.InitFromGlobals(*space);
    EXPECT_EQ("functionfunction", globals.GetString("Kinds", std::string(), true));
    GameManager::GetInstance()->Shutdown();
}
