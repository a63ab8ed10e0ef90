#pragma once
// The pause menu of play (main game sub-state 13): resume, save, load, options and back to
// the main menu. The game is paused exactly while the page is visible.
// ("../Data/UI/Pages/PausePage.lua", buttons "ResumeButton", "SaveButton", "LoadButton",
// "OptionsButton", "ExitButton")

#include "UI/UIPage.h"

class PausePage : public UIPage
{
public:
    explicit PausePage(ScriptTableAccessor& table);
    ~PausePage() override {}

    void SetScriptSpace(ScriptSpace* space) override;
    bool HandleAction(const std::string& action, const Vector<std::string>& params) override;
    void SetVisible(bool visible) override;
};
