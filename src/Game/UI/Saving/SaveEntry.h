#pragma once
// One row of the save and load pages' list: the save's file name ("SaveNameLabel"), a
// highlight while the mouse is over it ("MouseOverHighlight") and one while it is the
// selected save ("SelectedHighlight"). Clicking it selects its save.

#include "UI/UIElement.h"

class UIImage;
class UILabel;

class SaveEntry : public UIElement
{
public:
    explicit SaveEntry(ScriptTableAccessor& table);
    ~SaveEntry() override {}

    void OnMouseReleased(const Vector3& point) override;
    void OnMouseOver(const Vector3& point) override;
    void OnMouseLeave(const Vector3& point) override;
    // "SetSelectedSave": the selected highlight shows exactly when this row's name is the
    // page's selected save. Other actions go up as usual.
    void SendAction(const std::string& action, const Vector<std::string>& params) override;

    void SetSaveName(const std::wstring& name);
    std::wstring GetSaveName() const;
    bool IsSelectedHighlightShown() const;

private:
    UILabel* m_saveNameLabel = nullptr;
    UIImage* m_mouseOverHighlight = nullptr;
    UIImage* m_selectedHighlight = nullptr;
};
