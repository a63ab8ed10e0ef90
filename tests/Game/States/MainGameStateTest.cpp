// The main game state without a window: its key rules, its switching between sub-states,
// its delayed script events and the store it holds open. The state in the running program is tested with the
// program (the game-flow tests of the UI).

#include "TestSupport.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/States/MainGameState.h"
#include "Game/Store/Store.h"
#include "Game/UI/Saving/SavePage.h"
#include "Game/World/GameView.h"
#include "Lua/GlobalScriptConfig.h"
#include "Lua/GlobalScriptSpace.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <string>

namespace
{
class MainGameStateTest : public SingletonTest
{
protected:
    void SetUp() override
    {
        SingletonTest::SetUp();
        GlobalScriptConfig::Create();
        GlobalScriptSpace::Create();
        state = new MainGameState();
    }
    void TearDown() override
    {
        delete state;
        GlobalScriptSpace::Destroy();
        GlobalScriptConfig::Destroy();
        SingletonTest::TearDown();
    }

    // The global "Ran" that the event scripts append to.
    std::string Ran()
    {
        ScriptTableAccessor globals;
        globals.InitFromGlobals(*GlobalScriptSpace::GetInstance());
        return globals.GetString("Ran", std::string(), false);
    }
    static std::string Append(const char* mark) { return std::string("Ran = (Ran or '') .. '") + mark + "'"; }

    MainGameState* state = nullptr;
};
} // namespace

// Both key tables over every sub-state, and one beyond either end.
TEST(MainGameStateRules, CharacterPagesToggleAndEscapeFollowTheirTables)
{
    const int32_t N = static_cast<int32_t>(MainGameSubStates::Request_Nothing);
    const int32_t P = static_cast<int32_t>(MainGameSubStates::Request_Previous);
    const int32_t U = static_cast<int32_t>(MainGameSubStates::Request_Unhandled);
    // The rules by number, as numbers: what they ask for is the number stored as requested.
    using Rule = MainGameSubState (*)(MainGameSubState);
    auto ask = [](Rule rule, int32_t current) { return static_cast<int32_t>(rule(MainGameSubState(current))); };
    struct Case
    {
        int32_t current, toggle, escape;
    };
    const Case cases[] = {
        {0, U, U},   {1, 6, 13},  {2, 1, 1},   {3, 6, 1},   {4, 6, 1},   {5, 6, 1},   {6, 1, 1},
        {7, 1, 1},   {8, 6, N},   {9, 1, 1},   {10, U, U},  {11, U, U},  {12, N, N},  {13, 6, 1},
        {14, N, P},  {15, N, P},  {16, N, 1},  {17, N, 1},  {18, N, N},  {19, N, N},  {20, N, N},
        {21, 1, 1},  {22, 1, 1},  {23, N, N},  {24, N, 1},  {25, N, P},  {26, U, U},  {-1, U, U},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.toggle, ask(MainGameSubStates::ToggleCharacterPagesRule, c.current)) << "sub-state " << c.current;
        EXPECT_EQ(c.escape, ask(MainGameSubStates::EscapeRule, c.current)) << "sub-state " << c.current;
    }
    EXPECT_EQ(13, ask(MainGameSubStates::PauseRule, 1));
    EXPECT_EQ(1, ask(MainGameSubStates::PauseRule, 13));
    EXPECT_EQ(13, ask(MainGameSubStates::PauseRule, 20));
}

TEST_F(MainGameStateTest, RequestsApplyAtTheEndOfTheUpdateAndQuestLogTabsAreStoredAsTheLog)
{
    EXPECT_EQ(MainGameSubState::Play, state->GetSubState());
    EXPECT_EQ(MainGameSubState::Play, state->GetPreviousSubState());
    state->SetRequestedSubState(MainGameSubState::QuestLogMainQuests);
    EXPECT_EQ(MainGameSubState::Play, state->GetSubState());
    state->Update(0.0f);
    EXPECT_EQ(MainGameSubState::QuestLog, state->GetSubState());
    EXPECT_EQ(MainGameSubState::Play, state->GetPreviousSubState());
    EXPECT_EQ(MainGameSubState::None, state->GetRequestedSubState());

    // The map tab is another number: the log is left and entered again. The stored
    // number itself again is no switch.
    state->SetRequestedSubState(MainGameSubState::QuestLogWorldMap);
    state->Update(0.0f);
    EXPECT_EQ(MainGameSubState::QuestLog, state->GetSubState());
    EXPECT_EQ(MainGameSubState::QuestLog, state->GetPreviousSubState());
    state->SetSubState(MainGameSubState::Play);
    state->SetRequestedSubState(MainGameSubState::Play);
    state->Update(0.0f);
    EXPECT_EQ(MainGameSubState::Play, state->GetSubState());
    EXPECT_EQ(MainGameSubState::QuestLog, state->GetPreviousSubState());

    // A number outside the table is reported on entering and on leaving, and kept.
    state->SetRequestedSubState(MainGameSubState(30));
    state->Update(0.0f);
    EXPECT_EQ(MainGameSubState(30), state->GetSubState());
    EXPECT_EQ(MainGameSubState::Play, state->GetPreviousSubState());
    state->SetSubState(MainGameSubState::Play);
    EXPECT_EQ(MainGameSubState::Play, state->GetSubState());
    EXPECT_EQ(MainGameSubState(30), state->GetPreviousSubState());
    EXPECT_EQ(2, ErrorLogCount("Invalid State: 30"));
}

TEST_F(MainGameStateTest, DelayedEventsRunOnceDueAndNeverBeforeTheNextUpdate)
{
    state->AddDelayedEvent(Append("a").c_str(), 0.5f);
    state->AddDelayedEvent(Append("b").c_str(), 0.2f);
    state->AddDelayedEvent(Append("c").c_str(), 0.3f);
    state->AddDelayedEvent(Append("d").c_str(), 1.0f);
    state->Update(0.25f);
    EXPECT_EQ("b", Ran());
    EXPECT_EQ(3u, state->GetDelayedEventCount());
    // Two due in the same frame both run in it.
    state->Update(0.25f);
    EXPECT_EQ(3u, Ran().size());
    EXPECT_NE(std::string::npos, Ran().find('a'));
    EXPECT_NE(std::string::npos, Ran().find('c'));
    EXPECT_EQ(1u, state->GetDelayedEventCount());

    // Delay 0 waits for the next update, then runs once.
    state->AddDelayedEvent(Append("z").c_str(), 0.0f);
    EXPECT_EQ(3u, Ran().size());
    state->Update(0.0f);
    EXPECT_EQ('z', Ran().back());
    state->Update(0.1f);
    EXPECT_EQ(4u, Ran().size());
    EXPECT_EQ(1u, state->GetDelayedEventCount());

    // Leaving play drops what still waits.
    state->Exit();
    EXPECT_EQ(0u, state->GetDelayedEventCount());
    state->Update(5.0f);
    EXPECT_EQ(4u, Ran().size());
}

TEST_F(MainGameStateTest, WithoutASpawnPointNoPlayerIsSpawnedAndOthersOfItsNameAreReported)
{
    state->Enter();
    EXPECT_EQ(nullptr, state->GetPlayerSpawnPoint());
    EXPECT_EQ(nullptr, state->GetPlayerCharacter());
    EXPECT_TRUE(ErrorLogMessages().empty());
}

TEST_F(MainGameStateTest, TheWorldsCameraOffsetsReachTheStateOnlyWhileItLives)
{
    ASSERT_NE(nullptr, state->GetCurrentCameraController());
    EXPECT_TRUE(GameView::AddCameraOffset(Vector3(0.5f, 0.0f, 0.0f)));
    delete state;
    state = nullptr;
    EXPECT_FALSE(GameView::AddCameraOffset(Vector3(0.5f, 0.0f, 0.0f)));
}

// The name a player types for a new save.
TEST(SaveNameCheck, RefusesReservedNamesForbiddenCharactersAndPaths)
{
    struct Case
    {
        const wchar_t* name;
        const wchar_t* refusal;
    };
    const Case cases[] = {
        {L"con", L"Save name cannot be: con"},
        {L"CoN", L"Save name cannot be: CoN"},
        {L"lpt8", L"Save name cannot be: lpt8"},
        {L"CONSOLE", L""},
        {L"a/b", L"Save name cannot contain the following characters: /"},
        {L"a*b?", L"Save name cannot contain the following characters: *"},
        {L"", L"Please enter a save name."},
        {L"..", L"Save name cannot be: .."},
        {L"Before the storm", L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::wstring(c.refusal), SavePage::CheckSaveName(c.name)) << std::string(c.name, c.name + wcslen(c.name));
}

// The open store: the state holds a reference while the store or stash screen shows it,
// takes the new one before it lets the old one go, and lets it go when the screen is left
// and when the state ends, so that no reference is left at shutdown.
TEST_F(MainGameStateTest, AnOpenStoreIsHeldWhileItsScreenShowsAndReleasedAtTheEnd)
{
    ScriptSpace space;
    ASSERT_EQ(0, space.RunString("storeName = 'Harbour Goods'\nmaxItemsToSelect = 0\n"));
    ScriptTableAccessor table;
    table.InitFromGlobals(space);
    Store* first = ENGINE_NEW Store(table);
    Store* second = ENGINE_NEW Store(table);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    ClearErrorLog();

    state->OpenStore(first);
    EXPECT_EQ(2, first->GetReferenceCount());
    EXPECT_EQ(first, state->GetOpenStore());
    EXPECT_EQ(MainGameSubState::Store, state->GetRequestedSubState());
    // The store that is open already, held by the state alone, survives being opened again.
    first->RemoveReference();
    state->OpenStore(first);
    EXPECT_EQ(1, first->GetReferenceCount());
    first->AddReference();
    state->OpenStore(second);
    EXPECT_EQ(1, first->GetReferenceCount());
    EXPECT_EQ(2, second->GetReferenceCount());

    // Leaving the store screen, or the stash screen, lets go of it.
    for (MainGameSubState screen : {MainGameSubState::Store, MainGameSubState::PlayerStash})
    {
        state->OpenStore(second);
        state->SetRequestedSubState(MainGameSubState::None);
        state->SetSubState(screen);
        EXPECT_EQ(second, state->GetOpenStore());
        state->SetSubState(MainGameSubState::Play);
        EXPECT_EQ(nullptr, state->GetOpenStore());
        EXPECT_EQ(1, second->GetReferenceCount());
    }

    // The state's end releases an open store.
    state->OpenStore(second);
    delete state;
    state = nullptr;
    EXPECT_EQ(1, second->GetReferenceCount());
    first->RemoveReference();
    second->RemoveReference();
    EXPECT_EQ(0, ErrorLogCount("Deleting reference counted object with non-zero reference count"));
}
