/*
 * Draws one recipe set as a list row and reports presses on it to the crafting page. Rows can be
 * cloned from a template; Initialise then ties the row to its page, SetRecipeSet gives it a set
 * and RefreshRow paints it, doing nothing until both are there. Content and highlights are
 * refreshed apart: RefreshRow handles icon, name and colour, while RefreshVisuals turns the
 * selected and mouse-over flags into images.
 */
#include "Game/UI/Crafting/RecipeSetListEntry.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Items/Crafting/Recipe.h"
#include "Game/Items/Crafting/RecipeSet.h"
#include "Game/UI/Crafting/CraftingPage.h"
#include "Game/UI/Inventory/SetColouredIconImage.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/TextRenderTextureObject.h"
#include "UI/UIImage.h"
#include "UI/UILabel.h"

#include <typeinfo>

RecipeSetListEntry::RecipeSetListEntry(ScriptTableAccessor& table) : UIElement(table)
{
    FindParts();
    m_craftableColour = table.GetVector4("craftableColor", m_craftableColour, false);
    m_notCraftableColour = table.GetVector4("notCraftableColor", m_notCraftableColour, false);
    SetFocusable(true);
    RefreshVisuals();
}

// A row as its template made it: no page, no set, nothing selected or under the mouse.
RecipeSetListEntry::RecipeSetListEntry(const RecipeSetListEntry& other)
    : UIElement(other), m_craftableColour(other.m_craftableColour), m_notCraftableColour(other.m_notCraftableColour)
{
    // The parts are looked up again because the other row's pointers lead to its own children, not
    // to this row's.
    FindParts();
}

RecipeSetListEntry* RecipeSetListEntry::Clone() const
{
    // A derived class that doesn't override Clone gets null here rather than a copy cut down to
    // this base.
    return typeid(*this) == typeid(RecipeSetListEntry) ? ENGINE_NEW RecipeSetListEntry(*this) : nullptr;
}

RecipeSetListEntry::~RecipeSetListEntry() {}

void RecipeSetListEntry::FindParts()
{
    m_mouseOverImage = FindElementT<UIImage>(L"ListEntryMouseOver", true);
    m_selectedImage = FindElementT<UIImage>(L"ListEntrySelected", true);
    m_icon = FindElementT<UIImage>(L"ItemIcon", true);
    m_nameLabel = FindElementT<UILabel>(L"ItemNameLabel", true);
}

void RecipeSetListEntry::Initialise(UIElement* parent, UIPage* page)
{
    UIElement::Initialise(parent, page);
    // A null page leaves m_craftingPage null without an error; a page of another type is logged.
    // Both cases are tolerated later, since RefreshRow and OnMousePressed test the pointer.
    m_craftingPage = dynamic_cast<CraftingPage*>(page);
    if (page && !m_craftingPage)
        LogError(L"RecipeSetListEntry isn't on an crafting page");
}

void RecipeSetListEntry::RefreshRow()
{
    if (!m_recipeSet || !m_craftingPage)
        return;
    const Vector<Recipe*>& recipes = m_recipeSet->GetRecipes();
    // The icon and the name are painted only when they change: after an inventory change
    // a row only takes its colour again.
    if (!recipes.empty() && m_icon)
    {
        // The first recipe stands for the whole set, so the order of its recipes decides the icon.
        const std::wstring& product = m_craftingPage->ProductOf(*recipes.front());
        if (product != m_shownProduct)
        {
            SetColouredIconImage(product, m_icon);
            m_shownProduct = product;
        }
    }
    // Worked out on each refresh, as the inventory can change while set and product stay the same.
    m_craftable = RecipeSet::CanCraftAny(recipes, m_craftingPage->GetInventory());
    if (m_nameLabel)
    {
        const std::wstring& name = m_recipeSet->displayName.empty() ? m_recipeSet->baseName : m_recipeSet->displayName;
        if (name != m_nameLabel->GetText())
            m_nameLabel->SetText(name);
        if (m_nameLabel->GetTextObject())
            m_nameLabel->GetTextObject()->SetColor(m_craftable ? m_craftableColour : m_notCraftableColour);
    }
}

void RecipeSetListEntry::RefreshVisuals()
{
    // Selection wins over the mouse: a row that is both selected and under the mouse shows the
    // selected image alone.
    if (m_mouseOverImage)
        m_mouseOverImage->SetVisible(!m_selected && m_mouseOver);
    if (m_selectedImage)
        m_selectedImage->SetVisible(m_selected);
    if (UIImage* full = FindElementT<UIImage>(L"EquipSlotImageFull", false))
        full->SetVisible(false);
}

void RecipeSetListEntry::OnMousePressed(const Vector3& point)
{
    // The press counts as the row's release for the focus.
    UIElement::OnMouseReleased(point);
    // The row doesn't mark itself selected here; m_selected changes through SetSelected alone.
    if (m_craftingPage)
        m_craftingPage->SelectRecipeSet(this);
}

void RecipeSetListEntry::OnMouseOver(const Vector3& point)
{
    UIElement::OnMouseOver(point);
    m_mouseOver = true;
    RefreshVisuals();
}

void RecipeSetListEntry::OnMouseUp(const Vector3& point)
{
    // Leaves m_mouseOver as it is, because letting the button go doesn't move the mouse off the
    // row.
    UIElement::OnMouseUp(point);
    RefreshVisuals();
}

void RecipeSetListEntry::OnMouseLeave(const Vector3& point)
{
    UIElement::OnMouseLeave(point);
    m_mouseOver = false;
    RefreshVisuals();
}
