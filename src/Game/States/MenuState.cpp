/*
 * Moves the front end between screens by hiding the pages of the sub-state being left and showing
 * those of the next, by path through the UI manager. LeaveSubState and ShowPagesOf each list the
 * pages per sub-state and have to agree, or a page would stay up after its screen is left.
 */
#include "Game/States/MenuState.h"

#include "Core/Assert.h"
#include "Game/UI/PlayPage.h"
#include "UI/UIElement.h"
#include "UI/UIManager.h"
#include "UI/UIPage.h"

namespace
{
void Show(const char* path)
{
    if (UIManager* ui = UIManager::Find())
        ui->ShowPage(path);
}

void Hide(const char* path)
{
    if (UIManager* ui = UIManager::Find())
        ui->HidePage(path);
}

void ReportInvalid(MenuSubState subState)
{
    // A scoped enum does not become an integer by itself, so it is cast for %d.
    LogError(L"Invalid State: %d", static_cast<int32_t>(subState));
}
} // namespace

void MenuState::Enter()
{
    // The loading screen starts a game as soon as it shows; it is reached only through
    // SetSubState, after a game has been asked for.
    if (m_subState == MenuSubState::Loading || !ShowPagesOf(m_subState))
        ReportInvalid(m_subState);
}

void MenuState::Exit()
{
    if (UIManager* ui = UIManager::Find())
        ui->HideAllPages();
    // Set directly: SetSubState would show the main menu's pages again and overwrite the previous
    // sub-state.
    m_subState = MenuSubState::MainMenu;
}

void MenuState::Update(float dt)
{
    (void)dt;
}

void MenuState::SetSubState(MenuSubState subState)
{
    if (subState == m_subState)
        return;
    // Has to run before m_subState changes, since it reads the old number. An unknown number is
    // stored all the same: asking for 1 reports it now and again when it is left.
    LeaveSubState();
    if (!ShowPagesOf(subState))
        ReportInvalid(subState);
    m_subState = subState;
}

void MenuState::LeaveSubState()
{
    m_previousSubState = m_subState;
    switch (m_subState)
    {
    case MenuSubState::MainMenu:
        Hide(MainMenuBasePagePath);
        Hide(MainMenuPagePath);
        break;
    case MenuSubState::Login: Hide(LoginPagePath); break;
    case MenuSubState::Loading: Hide(LoadingPagePath); break;
    case MenuSubState::LoadGame:
        Hide(MainMenuBasePagePath);
        Hide(LoadPagePath);
        break;
    default: ReportInvalid(m_subState); break;
    }
}

bool MenuState::ShowPagesOf(MenuSubState subState)
{
    switch (subState)
    {
    case MenuSubState::MainMenu:
        Show(MainMenuBasePagePath);
        Show(MainMenuPagePath);
        return true;
    case MenuSubState::Login: Show(LoginPagePath); return true;
    case MenuSubState::Loading:
        // Pages such as the options page belong to no sub-state, so LeaveSubState does not hide
        // them; this does.
        if (UIManager* ui = UIManager::Find())
            ui->HideAllPages();
        Show(LoadingPagePath);
        return true;
    case MenuSubState::LoadGame:
        Show(MainMenuBasePagePath);
        Show(LoadPagePath);
        return true;
    default: return false;
    }
}

void MenuState::ShowMainMenu()
{
    // SetSubState returns at once for the current number, so on the main menu the pages are shown
    // directly.
    if (m_subState != MenuSubState::MainMenu)
        SetSubState(MenuSubState::MainMenu);
    else
        ShowPagesOf(MenuSubState::MainMenu);
    UIManager* ui = UIManager::Find();
    // GetPage is called only for a path already in the page map.
    UIPage* menu = ui && ui->GetPageMap().count(MainMenuPagePath) ? ui->GetPage(MainMenuPagePath) : nullptr;
    if (UIElement* buttons = menu ? menu->FindElement(L"MenuContainer", false) : nullptr)
        buttons->SetVisible(true);
}

void MenuState::ShowOptionsPage()
{
    // Shown first, so that the page can be found among the loaded ones below.
    Show(OptionsPagePath);
    // The page goes back to the main menu's buttons rather than to a screen of play.
    if (PlayPage* page = PlayPage::FindLoaded(OptionsPagePath))
    {
        PlayPageEntry entry;
        entry.openedFromMenu = true;
        page->EnterPlayPage(entry);
    }
}

void ShowCreditsPage()
{
    Show(MenuState::CreditsPagePath);
}
