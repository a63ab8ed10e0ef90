/*
 * Adds writing to the shared save list: overwriting the selected save, or creating one under a
 * typed name. HandleAction routes the page's buttons, and SetNewSaveDialogOpen is the one place
 * that switches between list and dialog, moving the keyboard focus along with it. A typed name
 * goes through CheckSaveName before it reaches the save manager. After a successful new save the
 * dialog closes, the list is rebuilt and the host returns to play.
 */
#include "Game/UI/Saving/SavePage.h"

#include "Core/IO/FileUtilities.h"
#include "Core/String/StringUtilities.h"
#include "Core/WideFormat.h"
#include "Game/UI/GamePageHost.h"
#include "Game/World/PlayerMessages.h"
#include "Game/World/SaveFileNames.h"
#include "Game/World/SaveManager.h"
#include "UI/UIButton.h"
#include "UI/UIImage.h"
#include "UI/UIManager.h"
#include "UI/UIScrollableList.h"
#include "UI/UITextInput.h"

SavePage::SavePage(ScriptTableAccessor& table) : SaveLoadCommonPage(table) {}

void SavePage::SetScriptSpace(ScriptSpace* space)
{
    SaveLoadCommonPage::SetScriptSpace(space);
    m_saveNameDialog = FindElementT<UIImage>(L"SaveNameDialog", true);
    m_saveGameNameInput = FindElementT<UITextInput>(L"SaveGameNameInput", true);
    // Needs the base's list and back button as well as the dialog found just above, so it comes
    // last.
    SetNewSaveDialogOpen(false);
}

void SavePage::SetVisible(bool visible)
{
    SaveLoadCommonPage::SetVisible(visible);
    if (!visible)
        return;
    // The base set-up lists the special saves too; this listing leaves them out, and a selection
    // that is no longer listed is dropped with its highlight.
    RebuildSaveList(false);
    SetNewSaveDialogOpen(false);
}

void SavePage::SetNewSaveDialogOpen(bool open)
{
    m_dialogOpen = open;
    if (open)
        ShowSaveDetails(false);
    if (m_itemScrollList)
        m_itemScrollList->SetEnabled(!open);
    if (m_backButton)
        m_backButton->SetEnabled(!open);
    if (m_saveNameDialog)
        m_saveNameDialog->SetVisible(open);
    // The name field takes the keyboard when its dialog opens, so typing goes straight
    // in, and gives it back when the dialog closes (Cancel, a save, leaving the page).
    UIManager* manager = UIManager::Find();
    if (!manager || !m_saveGameNameInput)
        return;
    // Only a real change of focus is acted on, so opening an open dialog or closing a closed one
    // leaves the focus alone.
    UIElement* focused = manager->GetFocusedElement();
    if (open && focused != m_saveGameNameInput)
    {
        // The previous holder is told first, so that two elements do not both believe they have
        // the keyboard.
        if (focused)
            focused->SetFocused(false);
        manager->SetFocusedElement(m_saveGameNameInput);
        m_saveGameNameInput->SetFocused(true);
    }
    else if (!open && focused == m_saveGameNameInput)
    {
        // Reached only when the name field holds the focus; another element's focus survives the
        // closing.
        manager->SetFocusedElement(nullptr);
        m_saveGameNameInput->SetFocused(false);
    }
}

void SavePage::UpdateSelectionButtons()
{
    // Looked up on each call because the base's SetScriptSpace already calls this before SavePage
    // has stored any elements of its own. A page without the button is skipped.
    if (UIButton* overwrite = FindElementT<UIButton>(L"OverwriteButton", false))
        overwrite->SetEnabled(!m_selectedSave.empty());
}

std::wstring SavePage::CheckSaveName(const std::wstring& name)
{
    // The length of the offending text picks the message: a single character is named by itself,
    // as in "Save name cannot contain the following characters: ?", while anything longer refuses
    // the whole name. The empty name is tested after this, and an empty result means that the name
    // is accepted.
    std::wstring offending;
    ValidateFileName(offending, name.c_str());
    if (offending.size() == 1)
        return FormatWide(L"Save name cannot contain the following characters: %s", offending);
    if (offending.size() > 1)
        return FormatWide(L"Save name cannot be: %s", name);
    if (name.empty())
        return L"Please enter a save name.";
    // The name becomes a file of the save folder: it must not lead out of it.
    if (!IsPlainFileName(name))
        return FormatWide(L"Save name cannot be: %s", name);
    return std::wstring();
}

void SavePage::CreateNewSave()
{
    // Without the input field the name is empty, so CheckSaveName refuses it and nothing is saved.
    const std::wstring name = m_saveGameNameInput ? m_saveGameNameInput->GetText() : std::wstring();
    const std::wstring refusal = CheckSaveName(name);
    if (!refusal.empty())
    {
        // The dialog stays open with the typed name.
        PlayerMessages::ShowInformation(refusal, RefusalSeconds);
        return;
    }
    PlayerMessages::ShowInformation(L"Saving Game...", SavingSeconds);
    SaveManager* saves = SaveManager::Find();
    // A save that failed has been reported; the dialog stays for another try.
    if (!saves || !saves->SaveGame(name))
        return;
    // Closing the dialog also enables the list and the back button again and releases the
    // keyboard, so the page is in its normal state the next time it is shown.
    SetNewSaveDialogOpen(false);
    RebuildSaveList(false);
    if (GamePageHost* host = GamePageHost::Get())
        host->ReturnToPlay();
}

bool SavePage::HandleAction(const std::string& action, const Vector<std::string>& params)
{
    if (CaseInsensitiveEqual(action, "OverwriteSave"))
    {
        // Without a selection there is nothing to overwrite (the button is disabled then).
        if (m_selectedSave.empty())
            return true;
        SaveManager* saves = SaveManager::Find();
        if (saves)
            saves->SaveGame(m_selectedSave);
        SetNewSaveDialogOpen(false);
        RebuildSaveList(false);
        if (GamePageHost* host = GamePageHost::Get())
            host->ReturnToPlay();
        return true;
    }
    if (CaseInsensitiveEqual(action, "DisplayNewSaveDialog"))
    {
        SetNewSaveDialogOpen(true);
        return true;
    }
    if (CaseInsensitiveEqual(action, "CreateNewSave"))
    {
        CreateNewSave();
        return true;
    }
    if (CaseInsensitiveEqual(action, "CancelNewSave"))
    {
        SetNewSaveDialogOpen(false);
        return true;
    }
    // "ClosePage" is among the actions left to the base page.
    return SaveLoadCommonPage::HandleAction(action, params);
}
