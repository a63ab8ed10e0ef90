#pragma once
// The radio's call for help ("CallForHelpPage"): a question in "CallForHelpPromptText" and
// a yes ("YesAction") and a no ("NoAction"), by the current narrative section's radio
// action: 0 the radio does not work, 1 a tow back to town, 2 a ride back to the ship. The
// page pauses play; the answer's screen resumes it.
//
// Page globals: "shipRescuePrompt" (the question of radio action 2, which names who
// answers the call).

#include "UI/UIPage.h"

#include <string>

class CallForHelpPage : public UIPage
{
public:
    static constexpr const char* PagePath = "../Data/UI/Pages/CallForHelpPage.lua";

    explicit CallForHelpPage(ScriptTableAccessor& table);
    ~CallForHelpPage() override;

    void SetScriptSpace(ScriptSpace* space) override;
    bool HandleAction(const std::string& action, const Vector<std::string>& params) override;
    void SetVisible(bool visible) override;

    // The current narrative section's radio action; 1 (a tow) without a quest manager or
    // a section, as a section that does not say.
    static int32_t GetRadioAction();
    // The question for the radio action; false for one that has none.
    bool GetPrompt(int32_t radioAction, std::wstring& prompt) const;

private:
    std::wstring m_shipRescuePrompt;
};
