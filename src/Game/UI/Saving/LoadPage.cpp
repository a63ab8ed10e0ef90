#include "Game/UI/Saving/LoadPage.h"

#include "Core/String/StringUtilities.h"
#include "Game/UI/GamePageHost.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"
#include "Game/World/SaveManager.h"
#include "UI/UIButton.h"

LoadPage::LoadPage(ScriptTableAccessor& table) : SaveLoadCommonPage(table) {}

void LoadPage::SetVisible(bool visible)
{
    SaveLoadCommonPage::SetVisible(visible);
    if (visible)
        RebuildSaveList(true);
}

void LoadPage::UpdateSelectionButtons()
{
    if (UIButton* load = FindElementT<UIButton>(L"LoadButton", false))
        load->SetEnabled(!m_selectedSave.empty());
}

bool LoadPage::HandleAction(const std::string& action, const Vector<std::string>& params)
{
    if (CaseInsensitiveEqual(action, "LoadGame"))
    {
        SaveManager* saves = SaveManager::Find();
        const std::wstring path = saves ? saves->GetSavePath(m_selectedSave) : std::wstring();
        // No selection, or a save gone from the folder: there is nothing to load (the
        // button is disabled without a selection).
        if (path.empty())
            return true;
        // The save is read through before the game in play (or the menu) is left: a save
        // that would be refused is reported on the error page over this one, and the
        // player stays where they were.
        GameWorld* world = ActiveWorld::GetMain();
        if (world && !world->CheckSave(path))
        {
            // The report covers the page while the pointer is still over the refused row:
            // its row leaves no highlight behind, and the details of a save that cannot be
            // loaded go with its selection.
            m_selectedSave.clear();
            RebuildSaveList(true);
            ShowSaveDetails(false);
            return true;
        }
        if (GamePageHost* host = GamePageHost::Get())
            host->LoadGame(path);
        return true;
    }
    return SaveLoadCommonPage::HandleAction(action, params);
}
