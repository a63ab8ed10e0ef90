#include "Game/UI/ConfirmPage.h"

#include "Core/String/StringUtilities.h"
#include "Game/GameManager.h"
#include "Game/States/MainGameState.h"

ConfirmPage::ConfirmPage(ScriptTableAccessor& table) : UIPage(table) {}

bool ConfirmPage::HandleAction(const std::string& action, const Vector<std::string>& params)
{
    const bool yes = CaseInsensitiveEqual(action, "YesAction");
    if (!yes && !CaseInsensitiveEqual(action, "NoAction"))
        return UIPage::HandleAction(action, params);
    m_answer = yes ? Answer_Yes : Answer_No;
    GameManager* game = GameManager::Find();
    if (MainGameState* state = game ? game->GetMainGameState() : nullptr)
        state->SetRequestedSubState(MainGameSubState::Play);
    return true;
}

void ConfirmPage::SetVisible(bool visible)
{
    UIPage::SetVisible(visible);
    if (visible)
        m_answer = Answer_Waiting;
    else if (m_answer == Answer_Waiting)
        m_answer = Answer_Closed;
}
