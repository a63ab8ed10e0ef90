/*
 * Turns the pause menu's button actions into requests to the game page host, and ties the game's
 * paused state to the page's visibility. Saving needs a host that is in play and logs an error
 * otherwise; the other requests need only a host and do nothing without one. A recognised action
 * counts as handled even when nothing could be done, and the rest go on to the base page.
 */
#include "Game/UI/PausePage.h"

#include "Core/String/StringUtilities.h"
#include "Game/UI/GamePageHost.h"
#include "UI/UIButton.h"

PausePage::PausePage(ScriptTableAccessor& table) : UIPage(table) {}

void PausePage::SetScriptSpace(ScriptSpace* space)
{
    UIPage::SetScriptSpace(space);
    // The elements exist once the page file has run: every button must be there.
    for (const wchar_t* name : {L"ResumeButton", L"SaveButton", L"LoadButton", L"OptionsButton", L"ExitButton"})
        FindElementT<UIButton>(name, true);
}

bool PausePage::HandleAction(const std::string& action, const Vector<std::string>& params)
{
    GamePageHost* host = GamePageHost::Get();
    const bool inPlay = host && host->IsInPlay();
    if (CaseInsensitiveEqual(action, "ResumeAction"))
    {
        // No fixed target: PauseRule derives the sub-state to open from the one the host is in
        // now.
        if (host)
            host->OpenPage(PageRequest(MainGameSubStates::PauseRule(host->GetSubState())));
        return true;
    }
    if (CaseInsensitiveEqual(action, "SaveAction"))
    {
        // inPlay is true only with a host, so the pointer needs no second check.
        if (inPlay)
            host->OpenPage(PageRequest(MainGameSubState::Save));
        else
            LogError(L"Current state must be the main game state to show/use save menu");
        return true;
    }
    if (CaseInsensitiveEqual(action, "LoadAction"))
    {
        if (host)
            host->ShowLoadPage();
        return true;
    }
    if (CaseInsensitiveEqual(action, "OptionsAction"))
    {
        if (host)
            host->ShowOptions();
        return true;
    }
    if (CaseInsensitiveEqual(action, "ExitAction"))
    {
        if (host)
            host->ReturnToMenu();
        return true;
    }
    return UIPage::HandleAction(action, params);
}

void PausePage::SetVisible(bool visible)
{
    UIPage::SetVisible(visible);
    if (GamePageHost* host = GamePageHost::Get())
        host->SetPaused(visible);
}
