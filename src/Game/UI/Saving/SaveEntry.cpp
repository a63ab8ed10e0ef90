/*
 * Keeps one row of the save list in step with the page that owns it. A click sends the row's name
 * to the page, which stores it and broadcasts "SetSelectedSave" to its rows; each row then
 * compares its own name with the page's selection and shows or hides its highlight. The name is
 * held only in the label's text.
 */
#include "Game/UI/Saving/SaveEntry.h"

#include "Core/String/StringUtilities.h"
#include "Game/UI/Saving/SaveLoadCommonPage.h"
#include "UI/UIImage.h"
#include "UI/UILabel.h"

SaveEntry::SaveEntry(ScriptTableAccessor& table) : UIElement(table)
{
    m_saveNameLabel = FindElementT<UILabel>(L"SaveNameLabel", true);
    m_mouseOverHighlight = FindElementT<UIImage>(L"MouseOverHighlight", true);
    m_selectedHighlight = FindElementT<UIImage>(L"SelectedHighlight", true);
    // Both highlights start hidden, whatever the page file says.
    if (m_mouseOverHighlight)
        m_mouseOverHighlight->SetVisible(false);
    if (m_selectedHighlight)
        m_selectedHighlight->SetVisible(false);
}

void SaveEntry::SetSaveName(const std::wstring& name)
{
    if (m_saveNameLabel)
        m_saveNameLabel->SetText(name);
}

std::wstring SaveEntry::GetSaveName() const
{
    // A row without its label has an empty name, so clicking it clears the page's selection.
    return m_saveNameLabel ? m_saveNameLabel->GetText() : std::wstring();
}

bool SaveEntry::IsSelectedHighlightShown() const
{
    return m_selectedHighlight && m_selectedHighlight->IsVisible();
}

void SaveEntry::OnMouseReleased(const Vector3& point)
{
    UIElement::OnMouseReleased(point);
    if (SaveLoadCommonPage* page = dynamic_cast<SaveLoadCommonPage*>(m_page))
        page->SetSelectedSave(GetSaveName());
}

void SaveEntry::OnMouseOver(const Vector3& point)
{
    UIElement::OnMouseOver(point);
    if (m_mouseOverHighlight)
        m_mouseOverHighlight->SetVisible(true);
}

void SaveEntry::OnMouseLeave(const Vector3& point)
{
    UIElement::OnMouseLeave(point);
    if (m_mouseOverHighlight)
        m_mouseOverHighlight->SetVisible(false);
}

void SaveEntry::SendAction(const std::string& action, const Vector<std::string>& params)
{
    // The broadcast carries no name; the row asks the page for the selection, so the page must
    // store it before sending.
    if (action != "SetSelectedSave")
    {
        UIElement::SendAction(action, params);
        return;
    }
    SaveLoadCommonPage* page = dynamic_cast<SaveLoadCommonPage*>(m_page);
    ASSERT(page != nullptr, L"SaveEntry is not part of a SaveLoadCommonPage. This should never happen.");
    if (!page || !m_selectedHighlight)
        return;
    const std::wstring name = GetSaveName();
    // The empty test matters: with nothing selected, a nameless row would otherwise compare equal
    // to the empty selection and light up.
    m_selectedHighlight->SetVisible(!name.empty() && CaseInsensitiveEqual(name, page->GetSelectedSave()));
}
