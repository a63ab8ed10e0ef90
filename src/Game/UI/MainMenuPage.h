#pragma once
// The main menu's buttons ("../Data/UI/Pages/MainMenuPage.lua"), shown over
// MainMenuBasePage. Its "MenuContainer" is scaled to fill 90 % of the window's height,
// centred, and hidden while the options or the credits are open.
//
// Actions (any letter case): "NewGameAction", "LoadGameAction", "OptionsAction",
// "ExitAction", "ShowCredits", "HideCredits", "FacebookAction" (opens the page-table key
// "socialPageAddress" in the browser). Others go to the UI manager's global actions.

#include "UI/UIPage.h"

#include <string>

class MainMenuPage : public UIPage
{
public:
    explicit MainMenuPage(ScriptTableAccessor& table);
    ~MainMenuPage() override {}

    bool HandleAction(const std::string& action, const Vector<std::string>& params) override;
    void OnShow(int32_t width, int32_t height) override;

    const std::string& GetSocialPageAddress() const { return m_socialPageAddress; }

private:
    void ShowMenu(bool visible);

    std::string m_socialPageAddress;
};
