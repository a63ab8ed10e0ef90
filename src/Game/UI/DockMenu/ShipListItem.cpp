/*
 * Keeps a row's highlight number and its background colour in step. Pointer events move the row
 * between normal and hovered, and a release selects it and hands it to the page found in
 * Initialise.
 */
#include "Game/UI/DockMenu/ShipListItem.h"

#include "Core/Assert.h"
#include "Game/UI/DockMenu/DockMenuPage.h"
#include "UI/UIImage.h"
#include "UI/UILabel.h"

ShipListItem::ShipListItem(ScriptTableAccessor& table) : UIElement(table)
{
    m_nameLabel = FindElementT<UILabel>(L"ShipListItemName", true);
    m_background = FindElementT<UIImage>(L"ShipListItemBG", true);
}

void ShipListItem::Initialise(UIElement* parent, UIPage* page)
{
    UIElement::Initialise(parent, page);
    m_dockPage = dynamic_cast<DockMenuPage*>(page);
    ASSERT(m_dockPage != nullptr, L"Missing Dock Page");
    // Applies the stored state now, so the background has its colour before any pointer event
    // arrives.
    SetHighlight(m_highlight);
}

Vector4 ShipListItem::ColourOf(int32_t highlight)
{
    switch (highlight)
    {
    case Highlight_Hovered: return Vector4(1.0f, 1.0f, 1.0f, 0.4f);
    case Highlight_Selected: return Vector4(1.0f, 1.0f, 1.0f, 0.6f);
    default: return Vector4(1.0f, 1.0f, 1.0f, 0.2f);
    }
}

void ShipListItem::SetHighlight(int32_t highlight)
{
    m_highlight = highlight;
    if (m_background)
        m_background->SetColor(ColourOf(highlight));
}

void ShipListItem::SetLabelText(const std::wstring& text)
{
    if (m_nameLabel)
        m_nameLabel->SetText(text);
}

std::wstring ShipListItem::GetLabelText() const
{
    return m_nameLabel ? m_nameLabel->GetText() : std::wstring();
}

void ShipListItem::OnMouseEnter(const Vector3& point)
{
    UIElement::OnMouseEnter(point);
    // A selected row keeps its colour while the pointer crosses it: only normal turns hovered
    // here, and only hovered turns back on leaving.
    if (m_highlight == Highlight_Normal)
        SetHighlight(Highlight_Hovered);
}

void ShipListItem::OnMouseLeave(const Vector3& point)
{
    UIElement::OnMouseLeave(point);
    if (m_highlight == Highlight_Hovered)
        SetHighlight(Highlight_Normal);
}

void ShipListItem::OnMouseReleased(const Vector3& point)
{
    UIElement::OnMouseReleased(point);
    // Set before SelectRow, so the page receives a row already marked selected.
    SetHighlight(Highlight_Selected);
    if (m_dockPage)
        m_dockPage->SelectRow(this);
}
