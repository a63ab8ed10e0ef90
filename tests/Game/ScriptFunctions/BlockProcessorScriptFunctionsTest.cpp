// The Lua starters of block processors, run from a script space holding the game
// functions, on the current area of the game world.

#include "../GameObject/Island/GridTestSupport.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Island/BlockHealBlockProcessor.h"
#include "Game/GameObject/Island/BlockProcessor.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameUtilities.h"
#include "Game/ScriptFunctions/GameScriptFunctions.h"
#include "Lua/ScriptSpace.h"

#include <memory>
#include <string>

namespace
{
class BlockProcessorScriptFunctionsTest : public GridWorldTest
{
protected:
    void SetUp() override
    {
        GridWorldTest::SetUp();
        if (HasFatalFailure())
            return;
        SetGameWorldOverride(gameWorld);
        area = ENGINE_NEW WorldArea(L"WorldArea");
        ASSERT_NE(nullptr, area);
        area->Initialize(nextId++, gameWorld, nullptr, 0.0f);
        area->Resize(20, 20);
        gameWorld->SetCurrentArea(area);
        space.reset(ENGINE_NEW ScriptSpace());
        ASSERT_NE(nullptr, space);
        RegisterGameScriptFunctions(*space);
    }
    void TearDown() override
    {
        space.reset();
        if (gameWorld)
            gameWorld->SetCurrentArea(nullptr);
        if (area)
        {
            area->Uninitialize();
            delete area;
            area = nullptr;
        }
        SetGameWorldOverride(nullptr);
        GridWorldTest::TearDown();
    }

    void Run(const std::string& text) { EXPECT_EQ(0, space->RunString(text.c_str())) << text; }

    WorldArea* area = nullptr;
    std::unique_ptr<ScriptSpace> space;
};
} // namespace

TEST_F(BlockProcessorScriptFunctionsTest, HealStarterInstallsAndReplacesTheAreasProcessor)
{
    Run("StartBlockHealBlockProcessor(0.25)");
    BlockProcessor* first = area->GetBlockProcessor();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(BlockProcessor_BlockHeal, first->GetType());
    EXPECT_FLOAT_EQ(0.25f, static_cast<BlockHealBlockProcessor*>(first)->GetHealChance());

    // A second start replaces the first; a missing chance is reported and the default used.
    Run("StartBlockHealBlockProcessor()");
    BlockProcessor* second = area->GetBlockProcessor();
    ASSERT_NE(nullptr, second);
    EXPECT_FLOAT_EQ(0.05f, static_cast<BlockHealBlockProcessor*>(second)->GetHealChance());
    EXPECT_EQ(1, ErrorLogCountStartingWith("Error getting float")) << ReadErrorLog();
}

TEST_F(BlockProcessorScriptFunctionsTest, StartersDoNothingWithoutAnArea)
{
    gameWorld->SetCurrentArea(nullptr);
    Run("StartBlockHealBlockProcessor(0.5)");
    EXPECT_EQ(nullptr, area->GetBlockProcessor());
    SetGameWorldOverride(nullptr);
    Run("StartBlockHealBlockProcessor(0.5)");
    EXPECT_EQ(nullptr, area->GetBlockProcessor());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
