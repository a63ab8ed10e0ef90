// The menu state's sub-states and the game manager's operations that switch states and
// screens, in the running program.

#include "../UI/MenuProgramFixture.h"

#include "Box2D/Box2DManager.h"
#include "Engine/Cursor/CursorManager.h"
#include "Game/States/MainGameState.h"
#include "Game/StatsTracker.h"
#include "Game/World/PlayControl.h"

#include <functional>

namespace
{
const std::vector<std::string> MainMenu = {"MainMenuBasePage", "MainMenuPage"};
} // namespace

TEST_F(MenuProgramTest, MenuSubStatesShowAndHideTheirPages)
{
    // A menu state of its own, over the program's pages with nothing shown.
    MenuState menu;
    ui->HideAllPages();
    ClearErrorLog();
    EXPECT_EQ(MenuSubState::MainMenu, menu.GetSubState());
    EXPECT_EQ(MenuSubState::Login, menu.GetPreviousSubState());

    struct Step
    {
        const char* what;
        std::function<void(MenuState&)> action;
        MenuSubState subState;
        MenuSubState previous;
        std::vector<std::string> pages;
        const char* message; // the one new message; null: none at all
    };
    const Step steps[] = {
        {"back right after start-up opens the login", [](MenuState& m) { m.ReturnToPreviousSubState(); },
         MenuSubState::Login, MenuSubState::MainMenu, {"LoginPage"}, nullptr},
        {"the same sub-state again does not show its pages again",
         [this](MenuState& m) {
             ui->HidePage(MenuState::LoginPagePath);
             m.SetSubState(MenuSubState::Login);
         },
         MenuSubState::Login, MenuSubState::MainMenu, {}, nullptr},
        {"the load list over the backdrop",
         [](MenuState& m) { m.SetSubState(MenuSubState::LoadGame); }, MenuSubState::LoadGame,
         MenuSubState::Login, {"MainMenuBasePage", "LoadPage"}, nullptr},
        {"exit hides everything and keeps the previous sub-state", [](MenuState& m) { m.Exit(); },
         MenuSubState::MainMenu, MenuSubState::Login, {}, nullptr},
        {"enter after exit shows the main menu", [](MenuState& m) { m.Enter(); }, MenuSubState::MainMenu,
         MenuSubState::Login, MainMenu, nullptr},
        {"loading hides every page first, the credits too",
         [](MenuState& m) {
             ShowCreditsPage();
             m.SetSubState(MenuSubState::Loading);
         },
         MenuSubState::Loading, MenuSubState::MainMenu, {"LoadingPage"}, nullptr},
        {"loading cannot be entered", [](MenuState& m) { m.Enter(); }, MenuSubState::Loading,
         MenuSubState::MainMenu, {"LoadingPage"}, "Invalid State: 3"},
        {"an unknown number is reported and kept", [](MenuState& m) { m.SetSubState(MenuSubState(7)); },
         MenuSubState(7), MenuSubState::Loading, {}, "Invalid State: 7"},
        {"leaving an unknown number is reported", [](MenuState& m) { m.SetSubState(MenuSubState::MainMenu); },
         MenuSubState::MainMenu, MenuSubState(7), MainMenu, "Invalid State: 7"},
        {"there is no sub-state 1", [](MenuState& m) { m.SetSubState(MenuSubState(1)); }, MenuSubState(1),
         MenuSubState::MainMenu, {}, "Invalid State: 1"},
    };
    for (const Step& step : steps)
    {
        const size_t before = ErrorLogMessages().size();
        const int countBefore = step.message ? ErrorLogCount(step.message) : 0;
        step.action(menu);
        EXPECT_EQ(step.subState, menu.GetSubState()) << step.what;
        EXPECT_EQ(step.previous, menu.GetPreviousSubState()) << step.what;
        EXPECT_EQ(step.pages, VisiblePages()) << step.what;
        if (step.message)
            EXPECT_EQ(countBefore + 1, ErrorLogCount(step.message)) << step.what << "\n" << ReadErrorLog();
        else
            EXPECT_EQ(before, ErrorLogMessages().size()) << step.what << "\n" << ReadErrorLog();
    }
    ui->HideAllPages();
}

TEST_F(MenuProgramTest, StartUpEntersTheMenuAndTheLoginLeadsToTheMainMenu)
{
    MenuState* menu = game->GetMenuState();
    ASSERT_NE(nullptr, menu);
    ASSERT_NE(nullptr, game->GetMainGameState());
    EXPECT_EQ(menu, game->GetCurrentState());
    EXPECT_EQ(MainMenu, VisiblePages());
    Frame();
    CursorManager* cursors = CursorManager::GetInstance();
    EXPECT_EQ(cursors->FindCursor(GameManager::Cursor_Arrow), cursors->GetActiveCursor());

    // Logging in belongs to the login screen.
    game->Login();
    EXPECT_TRUE(ErrorLogHas("Current state must be the LoginMenu state to login."));
    EXPECT_EQ(MenuSubState::MainMenu, menu->GetSubState());
    // Back from the main menu right after start-up is the login; the login goes on to the
    // main menu.
    game->ReturnToPreviousSubState();
    EXPECT_EQ(MenuSubState::Login, menu->GetSubState());
    EXPECT_EQ(std::vector<std::string>{"LoginPage"}, VisiblePages());
    game->Login();
    EXPECT_EQ(MenuSubState::MainMenu, menu->GetSubState());
    EXPECT_EQ(MainMenu, VisiblePages());
    // The load list; the same request again changes nothing.
    game->ShowLoadPage();
    EXPECT_EQ(MenuSubState::LoadGame, menu->GetSubState());
    game->ShowLoadPage();
    EXPECT_EQ(MenuSubState::MainMenu, menu->GetPreviousSubState());
    game->ReturnToPreviousSubState();
    EXPECT_EQ(MainMenu, VisiblePages());

    // Resuming play is for play only; in the menu the cursor stays free.
    window->SetClipWanted(true);
    window->SetCursorClipped(true);
    game->ReturnToGame();
    EXPECT_TRUE(ErrorLogHas("Current state must be the main game state to ReturnToGame."));
    EXPECT_FALSE(window->IsClipWanted());
    EXPECT_FALSE(window->IsCursorClipped());
    EXPECT_FALSE(game->IsPaused());
    game->SetPaused(false);
    EXPECT_FALSE(window->IsClipWanted());
    // The crafting screen, which the world's objects ask for, is not there in the menu.
    EXPECT_FALSE(PlayControl::OpenCraftingScreen());
    EXPECT_EQ(MenuSubState::MainMenu, menu->GetSubState());
}

TEST_F(MenuProgramTest, StartingPlayAndReturningToTheMenu)
{
    MenuState* menu = game->GetMenuState();
    MainGameState* play = game->GetMainGameState();
    Metrics::MetricsManager& metrics = StatsTracker::GetInstance()->GetMetricsManager();
    ASSERT_TRUE(metrics.Login(L"Tester", L""));
    const int32_t noStartType = game->GetStartType();
    EXPECT_EQ(0, noStartType);

    // Start type 1 loads nothing: the loading page, then play.
    game->SetStartType(GameManager::StartType_None, L"Slot.bin");
    EXPECT_EQ(L"Slot.bin", game->GetSaveName());
    game->SetStartType(GameManager::StartType_None, nullptr);
    EXPECT_EQ(L"", game->GetSaveName());
    ClearErrorLog();
    game->StartGame();
    EXPECT_EQ(play, game->GetCurrentState());
    EXPECT_TRUE(game->IsInGame());
    EXPECT_EQ(MainGameSubState::Play, play->GetRequestedSubState());
    // Leaving the menu hid every page, the loading page among them; play shows its own.
    EXPECT_EQ(PlayPages(), VisiblePages());
    EXPECT_EQ(MenuSubState::MainMenu, menu->GetSubState());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    // The telemetry has a game session: new profiles belong to it.
    Metrics::MetricsProfile* inSession = metrics.CreateProfile(L"session_probe");
    ASSERT_NE(nullptr, inSession);
    EXPECT_NE(0u, inSession->GetGameSession());
    Frame();
    EXPECT_EQ(MainGameSubState::None, play->GetRequestedSubState());

    // The screens of play are requested of the main game state.
    struct Request
    {
        void (*operation)(GameManager*);
        MainGameSubState requested;
    };
    const Request requests[] = {
        {[](GameManager* g) { g->ShowLoadPage(); }, MainGameSubState::Load},
        {[](GameManager* g) { g->ShowOptions(); }, MainGameSubState::Options},
        {[](GameManager* g) { g->ReturnToPreviousSubState(); }, MainGameSubState::Play},
        {[](GameManager*) { EXPECT_TRUE(PlayControl::OpenCraftingScreen()); }, MainGameSubState::Crafting},
    };
    for (const Request& request : requests)
    {
        request.operation(game);
        EXPECT_EQ(request.requested, play->GetRequestedSubState());
        play->SetRequestedSubState(MainGameSubState::None);
    }

    // Pausing frees the cursor and stops the physics; resuming confines it again.
    game->SetPaused(true);
    EXPECT_TRUE(game->IsPaused());
    EXPECT_TRUE(PlayControl::IsPlayPaused());
    EXPECT_TRUE(Box2DManager::GetInstance()->IsPaused());
    EXPECT_FALSE(window->IsClipWanted());
    game->SetPaused(false);
    EXPECT_TRUE(window->IsClipWanted());
    EXPECT_FALSE(Box2DManager::GetInstance()->IsPaused());
    game->SetPaused(true);
    game->ReturnToGame();
    EXPECT_FALSE(game->IsPaused());
    EXPECT_FALSE(Box2DManager::GetInstance()->IsPaused());
    EXPECT_TRUE(window->IsClipWanted());
    EXPECT_EQ(MainGameSubState::Play, play->GetRequestedSubState());
    // Play without a world shows the arrow.
    Frame();
    EXPECT_EQ(CursorManager::GetInstance()->FindCursor(GameManager::Cursor_Arrow),
              CursorManager::GetInstance()->GetActiveCursor());

    game->Login();
    EXPECT_TRUE(ErrorLogHas("Current state must be the Menu state to show the login."));

    // A new loading from play goes back to the menu first.
    ClearErrorLog();
    game->ShowLoadingPage();
    EXPECT_EQ(menu, game->GetCurrentState());
    EXPECT_FALSE(game->IsInGame());
    EXPECT_FALSE(window->IsClipWanted());
    EXPECT_EQ(MenuSubState::Loading, menu->GetSubState());
    EXPECT_EQ(std::vector<std::string>{"LoadingPage"}, VisiblePages());
    // The session was closed.
    Metrics::MetricsProfile* outside = metrics.CreateProfile(L"session_probe");
    ASSERT_NE(nullptr, outside);
    EXPECT_EQ(0u, outside->GetGameSession());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    // The loading page starts the game on its first update; an unknown start type is
    // reported and starts play as it stands.
    game->SetStartType(7, nullptr);
    Frame();
    EXPECT_EQ(play, game->GetCurrentState());
    EXPECT_TRUE(game->IsInGame());
    EXPECT_EQ(1, ErrorLogCount("Unknown StartType when attempting to call StartGame()"));
    Frame();
    EXPECT_EQ(play, game->GetCurrentState());

    game->ReturnToMenu();
    EXPECT_EQ(menu, game->GetCurrentState());
    EXPECT_FALSE(game->IsInGame());
    EXPECT_EQ(MainMenu, VisiblePages());
}
