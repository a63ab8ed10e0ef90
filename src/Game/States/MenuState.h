#pragma once
// The front end: the main menu, the account login, the loading screen and the list of
// saved games. Each sub-state shows its pages when entered and hides them when left; the
// pages drive the menu through the game manager's operations, so Update has nothing to do.
//
//   sub-state 0  main menu   MainMenuBasePage + MainMenuPage
//   sub-state 2  login       LoginPage
//   sub-state 3  loading     every page hidden, then LoadingPage
//   sub-state 4  load game   MainMenuBasePage + LoadPage
//
// There is no sub-state 1. Any other number is reported as "Invalid State: %d".

#include "Game/States/GameState.h"

#include <cstdint>

enum class MenuSubState : int32_t
{
    MainMenu = 0,
    Login = 2,
    Loading = 3,
    LoadGame = 4,
};

class MenuState : public GameState
{
public:
    static constexpr const char* MainMenuBasePagePath = "../Data/UI/Pages/MainMenuBasePage.lua";
    static constexpr const char* MainMenuPagePath = "../Data/UI/Pages/MainMenuPage.lua";
    static constexpr const char* LoginPagePath = "../Data/UI/Pages/LoginPage.lua";
    static constexpr const char* LoadingPagePath = "../Data/UI/Pages/LoadingPage.lua";
    static constexpr const char* LoadPagePath = "../Data/UI/Pages/LoadPage.lua";
    static constexpr const char* OptionsPagePath = "../Data/UI/Pages/OptionsPage.lua";
    static constexpr const char* CreditsPagePath = "../Data/UI/Pages/CreditsPage.lua";

    MenuState() {}
    ~MenuState() override {}

    // Shows the pages of the current sub-state (normally the main menu, since Exit goes
    // back to it). The loading sub-state cannot be entered this way.
    void Enter() override;
    // Hides every page and goes back to the main menu; the previous sub-state is kept.
    void Exit() override;
    void Update(float dt) override;

    // Leaves the current sub-state and shows the pages of the new one; the same number
    // again changes nothing.
    void SetSubState(MenuSubState subState);
    // Remembers the current sub-state as the previous one and hides its pages.
    void LeaveSubState();
    void ReturnToPreviousSubState() { SetSubState(m_previousSubState); }
    // The main menu with its buttons, from wherever in the menu the player is (after an
    // error about a page that could not be shown).
    void ShowMainMenu();
    // The options page over the menu; the sub-state stays as it is.
    void ShowOptionsPage();

    MenuSubState GetSubState() const { return m_subState; }
    MenuSubState GetPreviousSubState() const { return m_previousSubState; }

private:
    MenuState(const MenuState&) = delete;
    MenuState& operator=(const MenuState&) = delete;

    // The pages of a sub-state; false for a number that has none.
    bool ShowPagesOf(MenuSubState subState);

    MenuSubState m_subState = MenuSubState::MainMenu;
    MenuSubState m_previousSubState = MenuSubState::Login;
};

// Shows the credits roll over whatever is on screen, sized to the window.
void ShowCreditsPage();
