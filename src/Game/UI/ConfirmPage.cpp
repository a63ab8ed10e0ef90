/*
 * Turns the two button actions into a stored answer that outlives the page's closing, because
 * hiding only replaces an answer that is still waiting.
 */
#include "Game/UI/ConfirmPage.h"

#include "Core/String/StringUtilities.h"
#include "Game/UI/GamePageHost.h"

ConfirmPage::ConfirmPage(ScriptTableAccessor& table) : UIPage(table) {}

bool ConfirmPage::HandleAction(const std::string& action, const Vector<std::string>& params)
{
    const bool yes = CaseInsensitiveEqual(action, "YesAction");
    if (!yes && !CaseInsensitiveEqual(action, "NoAction"))
        return UIPage::HandleAction(action, params);
    m_answer = yes ? Answer_Yes : Answer_No;
    // The answer is stored before play is opened, so hiding the page cannot mark it closed.
    if (GamePageHost* host = GamePageHost::Get())
        host->OpenPage(PageRequest(MainGameSubState::Play));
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
