/*
 * Spreads a list of ingredient options over a fixed set of row elements and keeps one row as the
 * current choice. SetOptions refills the rows and puts the choice on the first; after that the
 * rows' mouse handlers or the two search methods move it through SelectOption. SetPage has to run
 * before SetOptions, because a row without a page stores its record but works out neither its
 * texts nor whether it can be made.
 */
#include "Game/UI/Crafting/IngredientDropDownBox.h"

#include "Core/WideFormat.h"
#include "Game/UI/Crafting/IngredientSelection.h"
#include "Lua/ScriptTableAccessor.h"

IngredientDropDownBox::IngredientDropDownBox(ScriptTableAccessor& table) : UIElement(table)
{
    for (int32_t i = 0; i < OptionRows; ++i)
        m_options[i] = FindElementT<IngredientSelection>(FormatWide(L"IngredientSelection%d", i + 1), false);
    m_current = m_options[0];
}

IngredientDropDownBox::~IngredientDropDownBox() {}

void IngredientDropDownBox::SetPage(CraftingPage* page)
{
    m_craftingPage = page;
    for (IngredientSelection* option : m_options)
        if (option)
            option->SetPageAndBox(page, this);
}

void IngredientDropDownBox::SetOptions(const Vector<CraftingIngredientSlot>& options)
{
    // The full count, which can exceed the rows: 14 options give 14 here while ten rows are
    // filled, so it can't bound a loop over m_options alone.
    m_optionCount = static_cast<int32_t>(options.size());
    for (int32_t i = 0; i < OptionRows; ++i)
    {
        IngredientSelection* row = m_options[i];
        if (!row)
            continue;
        const bool used = static_cast<size_t>(i) < options.size();
        row->SetVisible(used);
        if (used)
            row->SetOption(options[static_cast<size_t>(i)]);
    }
    m_current = m_options[0];
    SelectOption(m_current);
}

const CraftingIngredientSlot& IngredientDropDownBox::GetShownOption() const
{
    return m_current ? m_current->GetOption() : m_option;
}

void IngredientDropDownBox::SelectOption(IngredientSelection* selection)
{
    m_current = selection;
    // SetSelected doesn't call back into the box, so a row may start this itself. A null selection
    // leaves no row marked and makes GetShownOption fall back to m_option.
    for (IngredientSelection* option : m_options)
        if (option && option != selection)
            option->SetSelected(false);
    if (selection)
        selection->SetSelected(true);
}

void IngredientDropDownBox::ClearHover(IngredientSelection* except)
{
    for (IngredientSelection* option : m_options)
        if (option && option != except)
            option->SetMouseOver(false);
}

void IngredientDropDownBox::SelectLastCraftable()
{
    // With three options of which the first two can be made, indices 9 to 3 are passed over, 2
    // fails and row 1 is chosen.
    for (int32_t i = OptionRows - 1; i >= 0; --i)
    {
        IngredientSelection* option = m_options[i];
        // Only rows that show an option of the current set count.
        if (option && i < m_optionCount && option->IsCraftable())
        {
            SelectOption(option);
            return;
        }
    }
}

void IngredientDropDownBox::SelectMatching(const CraftingIngredientSlot& record)
{
    for (int32_t i = 0; i < OptionRows && i < m_optionCount; ++i)
    {
        IngredientSelection* option = m_options[i];
        if (option && option->GetOption().name == record.name && option->GetOption().quantity == record.quantity)
        {
            SelectOption(option);
            return;
        }
    }
}
