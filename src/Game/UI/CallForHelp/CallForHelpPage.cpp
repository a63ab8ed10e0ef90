/*
 * Asks the player to confirm a call for help and turns the answer into a change of game sub-state.
 * SetScriptSpace fetches the rescue question from the page's globals, SetVisible pauses the game
 * and writes the question that fits the current radio action, and HandleAction maps yes or no to a
 * page request. The radio action is not stored: it is looked up when the page shows and again when
 * yes is chosen.
 */
#include "Game/UI/CallForHelp/CallForHelpPage.h"

#include "Core/String/StringUtilities.h"
#include "Game/Quest/NarrativeSection.h"
#include "Game/Quest/QuestManager.h"
#include "Game/UI/GamePageHost.h"
#include "Lua/ScriptTableAccessor.h"
#include "UI/UILabel.h"

namespace
{
// Compared with the plain integer a narrative section returns, so the numbers must stay in step
// with it.
enum RadioAction : int32_t
{
    RadioAction_Broken = 0,
    RadioAction_TowToTown = 1,
    RadioAction_BackToShip = 2,
};

// Without a host the request is dropped silently.
void Request(MainGameSubState subState)
{
    if (GamePageHost* host = GamePageHost::Get())
        host->OpenPage(PageRequest(subState));
}
} // namespace

CallForHelpPage::CallForHelpPage(ScriptTableAccessor& table) : UIPage(table) {}

CallForHelpPage::~CallForHelpPage() {}

void CallForHelpPage::SetScriptSpace(ScriptSpace* space)
{
    UIPage::SetScriptSpace(space);
    ScriptTableAccessor globals;
    if (ReadPageGlobals(space, globals))
        m_shipRescuePrompt = globals.GetWString("shipRescuePrompt", L"", true);
}

int32_t CallForHelpPage::GetRadioAction()
{
    QuestManager* quests = QuestManager::Find();
    const NarrativeSection* section = quests ? quests->GetCurrentNarrativeSection() : nullptr;
    return section ? section->GetRadioAction() : RadioAction_TowToTown;
}

bool CallForHelpPage::GetPrompt(int32_t radioAction, std::wstring& prompt) const
{
    switch (radioAction)
    {
    case RadioAction_Broken: prompt = L"The radio doesn't appear to be working."; return true;
    case RadioAction_TowToTown:
        prompt = L"You call for help.  Are you sure you want to be taken back to town?";
        return true;
    // Empty until SetScriptSpace has read the globals.
    case RadioAction_BackToShip: prompt = m_shipRescuePrompt; return true;
    default: return false;
    }
}

void CallForHelpPage::SetVisible(bool visible)
{
    UIPage::SetVisible(visible);
    if (!visible)
        return;
    // Pausing also lets the cursor leave the window.
    if (GamePageHost* host = GamePageHost::Get())
        host->SetPaused(true);
    UILabel* label = FindElementT<UILabel>(L"CallForHelpPromptText", true);
    std::wstring prompt;
    // An action without a question leaves the label's earlier text in place.
    if (label && GetPrompt(GetRadioAction(), prompt))
        label->SetText(prompt);
}

bool CallForHelpPage::HandleAction(const std::string& action, const Vector<std::string>& params)
{
    if (CaseInsensitiveEqual(action, std::string("YesAction")))
    {
        const int32_t radioAction = GetRadioAction();
        if (radioAction == RadioAction_TowToTown)
            Request(MainGameSubState::TowedToTown);
        else if (radioAction == RadioAction_BackToShip)
            Request(MainGameSubState::BackToShip);
        // Counts as handled even when no request was made, so the base page doesn't see the
        // action.
        return true;
    }
    if (CaseInsensitiveEqual(action, std::string("NoAction")))
    {
        Request(MainGameSubState::Play);
        return true;
    }
    return UIPage::HandleAction(action, params);
}
