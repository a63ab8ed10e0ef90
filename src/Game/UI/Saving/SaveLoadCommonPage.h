#pragma once
// What the save and load pages share: a left panel sized to the window's height, the save
// files of the save folder as "SaveEntry" rows of a scrolling list ("ItemScrollList"), the
// save the player selected and its details panel ("SaveDetailsBackground", "SaveTitle").
// "ClosePage" returns to the sub-state the page was opened from.
//
// Page-file globals, each {x, y} and required: "screenBaseSize", "leftPanelBaseSize",
// "leftPanelBasePos". The row template is the dynamic element "SaveEntry".

#include "Core/Math/Vector2.h"
#include "Core/Math/Vector3.h"
#include "UI/UIPage.h"

class UIButton;
class UIImage;
class UILabel;
class UIScrollableList;

class SaveLoadCommonPage : public UIPage
{
public:
    explicit SaveLoadCommonPage(ScriptTableAccessor& table);
    ~SaveLoadCommonPage() override {}

    void SetScriptSpace(ScriptSpace* space) override;
    bool HandleAction(const std::string& action, const Vector<std::string>& params) override;
    void SetVisible(bool visible) override;
    void OnShow(int32_t width, int32_t height) override;

    // Selects the save of that file name (as listed, with its ".bin"), highlights its row
    // and shows its details; an empty name selects none.
    virtual void SetSelectedSave(const std::wstring& name);
    // Lists the save folder again; the autosave and the default save only when asked.
    virtual void RebuildSaveList(bool includeSpecial);
    virtual void ShowSaveDetails(bool show);

    const std::wstring& GetSelectedSave() const { return m_selectedSave; }
    UIScrollableList* GetSaveList() const { return m_itemScrollList; }

protected:
    // The buttons that act on the selected save are usable only while one is selected.
    virtual void UpdateSelectionButtons() {}
    // Scales the details panel with the left panel and keeps it whole inside the window.
    void PlaceSaveDetails(int32_t width, int32_t height, float scale, float panelWidth);

    UIScrollableList* m_itemScrollList = nullptr;
    UIImage* m_saveDetailsBackground = nullptr;
    UILabel* m_saveTitle = nullptr;
    UIButton* m_backButton = nullptr;
    UIImage* m_leftPanelBG = nullptr;
    Vector2 m_screenBaseSize;
    Vector2 m_leftPanelBaseSize;
    Vector2 m_leftPanelBasePos;
    // The details panel's place and half size as the page file gives them.
    Vector3 m_detailsBasePos;
    Vector2 m_detailsBaseHalfSize;
    std::wstring m_selectedSave;
};
