#pragma once
// The load page, from the main menu (menu sub-state 4) and from the pause menu (main game
// sub-state 15): lists every save, the autosave and the quicksave among them, and loads
// the selected one through the loading screen.
// ("../Data/UI/Pages/LoadPage.lua"; "LoadButton" is usable only with a selection)

#include "Game/UI/Saving/SaveLoadCommonPage.h"

class LoadPage : public SaveLoadCommonPage
{
public:
    explicit LoadPage(ScriptTableAccessor& table);
    ~LoadPage() override {}

    bool HandleAction(const std::string& action, const Vector<std::string>& params) override;
    void SetVisible(bool visible) override;

protected:
    void UpdateSelectionButtons() override;
};
