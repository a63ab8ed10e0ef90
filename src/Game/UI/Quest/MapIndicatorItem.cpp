/*
 * Shows and hides a hover picture that is looked up by name on the marker's page at each mouse
 * event. m_hoverShown ties the two handlers together: a marker that never raised the picture does
 * not hide it on leaving.
 */
#include "Game/UI/Quest/MapIndicatorItem.h"

#include "Core/Assert.h"
#include "UI/UIImage.h"
#include "UI/UILabel.h"
#include "UI/UIPage.h"

MapIndicatorItem::MapIndicatorItem(ScriptTableAccessor& table) : UIElement(table) {}

MapIndicatorItem::~MapIndicatorItem() {}

void MapIndicatorItem::OnMouseOver(const Vector3& point)
{
    UIElement::OnMouseOver(point);
    if (!m_hasHoverText || !m_page)
        return;
    UIImage* hover = m_page->FindElementT<UIImage>(L"HoverImage", true);
    if (!hover)
        return;
    hover->SetVisible(true);
    m_hoverShown = true;
    // World coordinates, because the picture and the marker need not share a parent.
    hover->SetWorldPosition(GetWorldPosition() + Vector3(0.0f, HoverRise, 0.0f));
    if (UILabel* text = hover->FindElementT<UILabel>(L"HoverText", true))
        text->SetText(m_hoverText);
}

void MapIndicatorItem::OnMouseLeave(const Vector3& point)
{
    UIElement::OnMouseLeave(point);
    if (!m_hoverShown || !m_page)
        return;
    if (UIImage* hover = m_page->FindElementT<UIImage>(L"HoverImage", true))
        hover->SetVisible(false);
    m_hoverShown = false;
}
