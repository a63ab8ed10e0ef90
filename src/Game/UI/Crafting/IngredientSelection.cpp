/*
 * Shows one option of a drop-down and turns mouse events on it into the box's choice and hover
 * mark. SetOption stores the record and derives texts, colour and the craftable flag from the
 * page's inventory. The mouse handlers first have the box clear the other rows, then set this
 * row's own flags, and RefreshHighlight draws the result of both flags. The box reads the stored
 * record and craftable flag back when it searches its rows.
 */
#include "Game/UI/Crafting/IngredientSelection.h"

#include "Core/Math/AABB.h"
#include "Game/Items/InventorySetupInfo.h"
#include "Game/Items/ItemFactory.h"
#include "Game/UI/Crafting/CraftingPage.h"
#include "Game/UI/Crafting/IngredientDropDownBox.h"
#include "Game/UI/Crafting/NormalIngredientEntry.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/TextRenderTextureObject.h"
#include "UI/UIImage.h"
#include "UI/UILabel.h"

namespace
{
void ShowText(UILabel* label, const std::wstring& text, const Vector4& colour)
{
    if (!label)
        return;
    label->SetText(text);
    if (label->GetTextObject())
        label->GetTextObject()->SetColor(colour);
}
} // namespace

IngredientSelection::IngredientSelection(ScriptTableAccessor& table) : UIElement(table)
{
    m_highlight = FindElementT<UIImage>(L"HighlightImage", true);
    m_nameLabel = FindElementT<UILabel>(L"NameLabel", true);
    m_countLabel = FindElementT<UILabel>(L"CountLabel", true);
    m_craftableColour = table.GetVector4("craftableColor", m_craftableColour, false);
    m_notCraftableColour = table.GetVector4("notCraftableColor", m_notCraftableColour, false);
    RefreshHighlight();
}

IngredientSelection::~IngredientSelection() {}

void IngredientSelection::SetPageAndBox(CraftingPage* page, IngredientDropDownBox* box)
{
    m_craftingPage = page;
    m_box = box;
}

void IngredientSelection::SetOption(const CraftingIngredientSlot& option)
{
    // Stored before the checks below, so GetOption returns the new record even when there is no
    // page or catalogue entry; the labels and m_craftable then stay as they were.
    m_option = option;
    if (!m_craftingPage)
        return;
    ItemFactory* factory = ItemFactory::GetMain();
    const InventorySetupInfo* setup = factory ? factory->GetInventorySetupInfo(option.name.c_str()) : nullptr;
    if (!setup)
        return;
    const int32_t have = NormalIngredientEntry::CountHeld(m_craftingPage, option.name);
    // Compares the real counts, not the clamped ones in the label. Holding 5 of a needed 3 gives
    // "5 / 3" and the craftable colour.
    m_craftable = have >= option.quantity;
    const Vector4& colour = m_craftable ? m_craftableColour : m_notCraftableColour;
    ShowText(m_nameLabel, setup->itemDisplayName.empty() ? option.name : setup->itemDisplayName, colour);
    ShowText(m_countLabel, NormalIngredientEntry::CountText(have, option.quantity), colour);
}

void IngredientSelection::SetSelected(bool selected)
{
    m_selected = selected;
    RefreshHighlight();
}

void IngredientSelection::SetMouseOver(bool over)
{
    m_mouseOver = over;
    RefreshHighlight();
}

void IngredientSelection::RefreshHighlight()
{
    if (m_highlight)
        m_highlight->SetVisible(m_mouseOver || m_selected);
}

bool IngredientSelection::Contains(const Vector3& point)
{
    return UIBoxContains(GetBoundingBox(true), point);
}

void IngredientSelection::OnMousePressed(const Vector3& point)
{
    UIElement::OnMousePressed(point);
    if (m_box)
        m_box->SelectOption(this);
    // SelectOption has already marked this row when there is a box; this covers a row without one.
    SetSelected(true);
}

void IngredientSelection::OnMouseUp(const Vector3& point)
{
    UIElement::OnMouseUp(point);
    // Letting go outside the row's bounds leaves the choice alone and just drops the hover marks.
    if (Contains(point))
    {
        if (m_box)
        {
            m_box->SelectOption(this);
            m_box->ClearHover(this);
        }
        // Set directly because SetMouseOver refreshes the highlight right after, with both flags
        // in place.
        m_selected = true;
        SetMouseOver(true);
        return;
    }
    if (m_box)
        m_box->ClearHover(this);
    SetMouseOver(false);
}

void IngredientSelection::OnMouseOver(const Vector3& point)
{
    UIElement::OnMouseOver(point);
    if (m_box)
        m_box->ClearHover(this);
    // The event alone isn't enough for the hover mark: the point must also lie within the row's
    // bounds.
    SetMouseOver(Contains(point));
}

void IngredientSelection::OnMouseLeave(const Vector3& point)
{
    UIElement::OnMouseLeave(point);
    if (m_box)
        m_box->ClearHover(this);
    SetMouseOver(false);
}
