/*
 * Holds the state and layout that the save and load pages build on: the list rows, the selected
 * save's name and the details panel. SetScriptSpace reads the page's sizes and elements and must
 * run before the rest has anything to work on; until then the element pointers are null and the
 * methods skip them. Selection flows from a row to SetSelectedSave, which stores the name, tells
 * the rows to update their highlights and then updates the details and the buttons. OnShow lays
 * out both panels for a window size.
 */
#include "Game/UI/Saving/SaveLoadCommonPage.h"

#include "Core/String/StringUtilities.h"
#include "Game/UI/GamePageHost.h"
#include "Game/UI/Saving/SaveEntry.h"
#include "Game/World/SaveManager.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"
#include "UI/UIButton.h"
#include "UI/UIContainer.h"
#include "UI/UIImage.h"
#include "UI/UILabel.h"
#include "UI/UIScrollableList.h"

#include <algorithm>

SaveLoadCommonPage::SaveLoadCommonPage(ScriptTableAccessor& table) : UIPage(table) {}

void SaveLoadCommonPage::SetScriptSpace(ScriptSpace* space)
{
    // The base call comes first, before the element lookups below.
    UIPage::SetScriptSpace(space);
    if (space)
    {
        ScriptTableAccessor globals;
        globals.InitFromGlobals(*space);
        if (globals.IsInitialized())
        {
            m_screenBaseSize = globals.GetVector2("screenBaseSize", m_screenBaseSize, true);
            m_leftPanelBaseSize = globals.GetVector2("leftPanelBaseSize", m_leftPanelBaseSize, true);
            m_leftPanelBasePos = globals.GetVector2("leftPanelBasePos", m_leftPanelBasePos, true);
        }
    }
    m_leftPanelBG = FindElementT<UIImage>(L"leftPanelBG", true);
    m_itemScrollList = FindElementT<UIScrollableList>(L"ItemScrollList", true);
    m_saveDetailsBackground = FindElementT<UIImage>(L"SaveDetailsBackground", true);
    if (m_saveDetailsBackground)
    {
        // The page file's place and size, before any window scales them.
        m_detailsBasePos = m_saveDetailsBackground->GetLocalPosition();
        const AABB box = m_saveDetailsBackground->GetBoundingBox(false);
        // Dividing the box by the element's scale gives its unscaled half size, which
        // PlaceSaveDetails multiplies by the window's scale. A box 300 wide at scale 1.5 gives 300
        // * 0.5 / 1.5 = 100. An invalid box or a scale of zero leaves the half size as it was.
        const Vector3 scale = m_saveDetailsBackground->GetScale();
        if (box.IsValid() && scale.x > 0.0f && scale.y > 0.0f)
            m_detailsBaseHalfSize = Vector2((box.max.x - box.min.x) * 0.5f / scale.x,
                                            (box.max.y - box.min.y) * 0.5f / scale.y);
    }
    m_saveTitle = FindElementT<UILabel>(L"SaveTitle", true);
    m_backButton = FindElementT<UIButton>(L"BackButton", true);
    // A virtual call, as is UpdateSelectionButtons below: a derived page's override runs here,
    // before that page has looked up its own elements.
    RebuildSaveList(true);
    ShowSaveDetails(false);
    // RebuildSaveList returns early without a list, a container or a save manager, so the buttons
    // are set here in those cases too.
    UpdateSelectionButtons();
}

bool SaveLoadCommonPage::HandleAction(const std::string& action, const Vector<std::string>& params)
{
    if (CaseInsensitiveEqual(action, "ClosePage"))
    {
        if (GamePageHost* host = GamePageHost::Get())
            host->ReturnToPreviousPage();
        return true;
    }
    return UIPage::HandleAction(action, params);
}

void SaveLoadCommonPage::SetVisible(bool visible)
{
    UIPage::SetVisible(visible);
    // The details are hidden on showing as well as on hiding, but the selected name is kept, so a
    // later RebuildSaveList can still highlight its row.
    ShowSaveDetails(false);
}

void SaveLoadCommonPage::OnShow(int32_t width, int32_t height)
{
    if (!m_leftPanelBG)
        return;
    // The panels shrink with a low window but never grow past their base size: for a base height
    // of 1000, a window 800 high gives 0.8 and one 1200 high gives 1. A base height of zero means
    // no scaling.
    float scale = m_screenBaseSize.y > 0.0f ? static_cast<float>(height) / m_screenBaseSize.y : 1.0f;
    scale = std::min(scale, 1.0f);
    const Vector2 panelSize(m_leftPanelBaseSize.x * scale, m_leftPanelBaseSize.y * scale);
    const Vector2 panelPosition(m_leftPanelBasePos.x * scale, m_leftPanelBasePos.y * scale);
    // The panel's left edge on the window's left edge.
    m_leftPanelBG->SetWorldPosition(
        Vector3(panelSize.x * 0.5f - static_cast<float>(width) * 0.5f, panelPosition.y, 0.0f));
    m_leftPanelBG->SetLocalScale(Vector2(scale, scale));
    PlaceSaveDetails(width, height, scale, panelSize.x);
}

void SaveLoadCommonPage::PlaceSaveDetails(int32_t width, int32_t height, float scale, float panelWidth)
{
    if (!m_saveDetailsBackground)
        return;
    // Scaled as the panel is, at the page file's place scaled alike; then moved in by the
    // least that keeps the details whole in the window, right of the panel where there is
    // room for both.
    const float halfWidth = static_cast<float>(width) * 0.5f;
    const float halfHeight = static_cast<float>(height) * 0.5f;
    const Vector2 half(m_detailsBaseHalfSize.x * scale, m_detailsBaseHalfSize.y * scale);
    // World positions count from the window's centre, and x is the middle of the details. For a
    // window 1000 wide, a panel of 400 and a half width of 150, x is at least 400 - 500 + 150 = 50
    // and at most 500 - 150 = 350. The window's limit is applied last, so it wins when both do not
    // fit: at a width of 600 the limits are 250 and 150, x becomes 150 and the details overlap the
    // panel by 100.
    float x = std::max(m_detailsBasePos.x * scale, panelWidth - halfWidth + half.x);
    x = std::min(x, halfWidth - half.x);
    float y = std::min(m_detailsBasePos.y * scale, halfHeight - half.y);
    y = std::max(y, half.y - halfHeight);
    m_saveDetailsBackground->SetLocalScale(Vector2(scale, scale));
    m_saveDetailsBackground->SetWorldPosition(Vector3(x, y, 0.0f));
}

void SaveLoadCommonPage::RebuildSaveList(bool includeSpecial)
{
    if (!m_itemScrollList)
        return;
    UIContainer* container = m_itemScrollList->GetContainer();
    if (!container)
    {
        LogError(L"Could not add element to scroll list");
        return;
    }
    // Cleared before the manager is looked up, so without a save manager the list ends up empty
    // and does not keep old rows.
    m_itemScrollList->ClearElements();
    SaveManager* saves = SaveManager::Find();
    if (!saves)
        return;
    // The refresh must come before GetSaves and IsInSaveList, which are meant to answer for this
    // listing.
    saves->RefreshSaveList(includeSpecial);
    for (const std::wstring& name : saves->GetSaves())
    {
        SaveEntry* entry = CreateDynamicElementT<SaveEntry>("SaveEntry");
        if (!entry)
            continue;
        entry->SetSaveName(name);
        container->AddChild(entry);
    }
    // The selection survives only when its row is still there.
    if (!m_selectedSave.empty() && !saves->IsInSaveList(m_selectedSave))
        m_selectedSave.clear();
    // Sent after the selection is settled, because the new rows read it from the page to set their
    // highlights.
    m_itemScrollList->SendActionToItems("SetSelectedSave", Vector<std::string>());
    UpdateSelectionButtons();
}

void SaveLoadCommonPage::SetSelectedSave(const std::wstring& name)
{
    // Stored first: the rows, the details title and the buttons all read m_selectedSave.
    m_selectedSave = name;
    if (m_itemScrollList)
        m_itemScrollList->SendActionToItems("SetSelectedSave", Vector<std::string>());
    // An empty name leaves the details panel's visibility to the caller.
    if (!name.empty())
        ShowSaveDetails(true);
    UpdateSelectionButtons();
}

void SaveLoadCommonPage::ShowSaveDetails(bool show)
{
    if (!m_saveDetailsBackground)
        return;
    m_saveDetailsBackground->SetVisible(show);
    // The title is written only when the panel is shown with a selection; hiding keeps the old
    // text.
    if (show && !m_selectedSave.empty() && m_saveTitle)
        m_saveTitle->SetText(m_selectedSave);
}
