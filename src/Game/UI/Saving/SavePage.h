#pragma once
// The save page of play (main game sub-state 14): overwrite the selected save, or type a
// name for a new one in the new-save dialog ("SaveNameDialog" with the text input
// "SaveGameNameInput"). The autosave and the default save are not listed, so they cannot
// be overwritten here. Saving returns to play.
// ("../Data/UI/Pages/SavePage.lua"; "OverwriteButton" is usable only with a selection)

#include "Game/UI/Saving/SaveLoadCommonPage.h"

class UITextInput;

class SavePage : public SaveLoadCommonPage
{
public:
    static constexpr float RefusalSeconds = 4.0f;
    static constexpr float SavingSeconds = 2.0f;

    explicit SavePage(ScriptTableAccessor& table);
    ~SavePage() override {}

    void SetScriptSpace(ScriptSpace* space) override;
    bool HandleAction(const std::string& action, const Vector<std::string>& params) override;
    void SetVisible(bool visible) override;

    // Opens or closes the new-save dialog: while it is open the list and the back button
    // are disabled and the details hidden.
    void SetNewSaveDialogOpen(bool open);
    bool IsNewSaveDialogOpen() const { return m_dialogOpen; }

    // The text shown to the player when the typed name cannot be a save's name; empty
    // when it can.
    static std::wstring CheckSaveName(const std::wstring& name);

protected:
    void UpdateSelectionButtons() override;

private:
    void CreateNewSave();

    bool m_dialogOpen = false;
    UIImage* m_saveNameDialog = nullptr;
    UITextInput* m_saveGameNameInput = nullptr;
};
