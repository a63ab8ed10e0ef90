#include "Game/UI/PausePage.h"

#include "Core/String/StringUtilities.h"
#include "Game/GameManager.h"
#include "Game/States/MainGameState.h"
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
    GameManager* game = GameManager::Find();
    MainGameState* state = game ? game->GetMainGameState() : nullptr;
    const bool inPlay = game && state && game->GetCurrentState() == state;
    if (CaseInsensitiveEqual(action, "ResumeAction"))
    {
        if (state)
            state->SetRequestedSubState(MainGameSubStates::PauseRule(state->GetSubState()));
        return true;
    }
    if (CaseInsensitiveEqual(action, "SaveAction"))
    {
        if (inPlay)
            state->SetRequestedSubState(MainGameSubState::Save);
        else
            LogError(L"Current state must be the main game state to show/use save menu");
        return true;
    }
    if (CaseInsensitiveEqual(action, "LoadAction"))
    {
        if (game)
            game->ShowLoadPage();
        return true;
    }
    if (CaseInsensitiveEqual(action, "OptionsAction"))
    {
        if (game)
            game->ShowOptions();
        return true;
    }
    if (CaseInsensitiveEqual(action, "ExitAction"))
    {
        if (game)
            game->ReturnToMenu();
        return true;
    }
    return UIPage::HandleAction(action, params);
}

void PausePage::SetVisible(bool visible)
{
    UIPage::SetVisible(visible);
    if (GameManager* game = GameManager::Find())
        game->SetPaused(visible);
}
