/*
 * Runs an ingredient row whose item is picked from a drop-down, as a small machine with a closed
 * and an open state. A press opens the drop-down; the first mouse-up after it copies the choice
 * into the row, has the page show the matching recipe and closes again. State and mouse position
 * together pick one of four arrow images, so each handler that changes either calls RefreshArrows
 * afterwards.
 */
#include "Game/UI/Crafting/SelectableIngredientEntry.h"

#include "Core/Assert.h"
#include "Core/Math/AABB.h"
#include "Game/UI/Crafting/CraftingPage.h"
#include "Game/UI/Crafting/IngredientDropDownBox.h"
#include "Game/UI/Crafting/NormalIngredientEntry.h"
#include "Lua/ScriptTableAccessor.h"
#include "UI/UIImage.h"
#include "UI/UILabel.h"

SelectableIngredientEntry::SelectableIngredientEntry(ScriptTableAccessor& table) : UIElement(table)
{
    m_icon = FindElementT<UIImage>(L"IngredientIcon", true);
    m_nameLabel = FindElementT<UILabel>(L"IngredientNameLabel", true);
    m_countLabel = FindElementT<UILabel>(L"IngredientCountLabel", true);
    m_upIdle = FindElementT<UIImage>(L"UpButtonIdleImage", true);
    m_upHighlight = FindElementT<UIImage>(L"UpButtonHighlightImage", true);
    m_downIdle = FindElementT<UIImage>(L"DownButtonIdleImage", true);
    m_downHighlight = FindElementT<UIImage>(L"DownButtonHighlightImage", true);
    m_dropDown = FindElementT<IngredientDropDownBox>(L"IngredientDropDownBox", true);
    m_craftableColour = table.GetVector4("craftableColor", m_craftableColour, false);
    m_notCraftableColour = table.GetVector4("notCraftableColor", m_notCraftableColour, false);
    // Hidden from the start to agree with m_state, which begins as State_Closed.
    if (m_dropDown)
        m_dropDown->SetVisible(false);
    RefreshArrows();
}

SelectableIngredientEntry::~SelectableIngredientEntry() {}

void SelectableIngredientEntry::RefreshEntry()
{
    if (m_dropDown)
    {
        // The row is painted by the same static method as a fixed ingredient; an option with an
        // empty name leaves the row's widgets untouched.
        const CraftingIngredientSlot& option = m_dropDown->GetShownOption();
        NormalIngredientEntry::ShowIngredient(m_craftingPage, option.name, option.quantity, m_icon, m_nameLabel,
                                              m_countLabel, m_craftableColour, m_notCraftableColour, nullptr);
    }
    // Runs even without a drop-down.
    if (m_craftingPage)
        m_craftingPage->ShowSelectedRecipe();
}

void SelectableIngredientEntry::RefreshArrows()
{
    // All four are hidden before one is shown, so no arrow of the previous state can linger. A
    // closed row with the mouse inside shows the highlighted down arrow, an open one the
    // highlighted up arrow; an unknown state shows none and is logged.
    UIImage* arrows[] = {m_upIdle, m_upHighlight, m_downIdle, m_downHighlight};
    for (UIImage* arrow : arrows)
        if (arrow)
            arrow->SetVisible(false);
    UIImage* shown = nullptr;
    if (m_state == State_Closed)
        shown = m_mouseInside ? m_downHighlight : m_downIdle;
    else if (m_state == State_Open)
        shown = m_mouseInside ? m_upHighlight : m_upIdle;
    else
        LogError(L"Invalid selectable ingredient state: %d", m_state);
    if (shown)
        shown->SetVisible(true);
}

void SelectableIngredientEntry::OnMousePressed(const Vector3& point)
{
    UIElement::OnMousePressed(point);
    if (m_dropDown)
        m_dropDown->SetVisible(true);
    m_state = State_Open;
    RefreshArrows();
}

void SelectableIngredientEntry::OnMouseUp(const Vector3& point)
{
    UIElement::OnMouseUp(point);
    // Nothing to close while the drop-down is shut: the button is up over the row
    // every frame the mouse merely rests on it.
    if (m_state == State_Closed)
        return;
    // The early return above makes this, and the page's refresh inside it, run once for each
    // opening instead of on each frame.
    RefreshEntry();
    if (m_dropDown)
        m_dropDown->SetVisible(false);
    m_state = State_Closed;
    RefreshArrows();
}

void SelectableIngredientEntry::OnMouseOver(const Vector3& point)
{
    UIElement::OnMouseOver(point);
    // Tested against the row's own bounds, so an event whose point lies outside them shows the
    // idle arrow.
    m_mouseInside = UIBoxContains(GetBoundingBox(true), point);
    RefreshArrows();
}

void SelectableIngredientEntry::OnMouseLeave(const Vector3& point)
{
    UIElement::OnMouseLeave(point);
    m_mouseInside = false;
    RefreshArrows();
}
