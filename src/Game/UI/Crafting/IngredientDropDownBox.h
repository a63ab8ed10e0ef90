#pragma once
// The drop-down of a choice ingredient on the crafting page: up to ten options
// ("IngredientSelection1" .. "IngredientSelection10", class IngredientSelection), one of
// them the current choice. Options beyond the tenth have no row.

#include "Game/Items/Crafting/RecipeSet.h"
#include "UI/UIElement.h"

#include <cstdint>

class CraftingPage;
class IngredientSelection;

class IngredientDropDownBox : public UIElement
{
public:
    static constexpr int32_t OptionRows = 10;

    explicit IngredientDropDownBox(ScriptTableAccessor& table);
    ~IngredientDropDownBox() override;

    // Stores the page and hands it, with this box, to every option row.
    void SetPage(CraftingPage* page);
    // Row i shows option i (the others hidden); the first row becomes the choice.
    void SetOptions(const Vector<CraftingIngredientSlot>& options);
    // The choice becomes selection; every other row unselected.
    void SelectOption(IngredientSelection* selection);
    // Every row but except loses its mouse-over mark.
    void ClearHover(IngredientSelection* except);
    // From the last row up, the first one the player can make becomes the choice; nothing
    // changes when none can be made.
    void SelectLastCraftable();
    // The first shown row of the record's name (with case) and count becomes the choice.
    void SelectMatching(const CraftingIngredientSlot& record);

    IngredientSelection* GetCurrentSelection() const { return m_current; }
    IngredientSelection* GetOptionRow(int32_t index) const
    {
        return index >= 0 && index < OptionRows ? m_options[index] : nullptr;
    }
    // The option shown: the choice's, or the box's own (empty) one without a choice.
    const CraftingIngredientSlot& GetShownOption() const;
    int32_t GetOptionCount() const { return m_optionCount; }

private:
    CraftingIngredientSlot m_option;
    CraftingPage* m_craftingPage = nullptr;
    IngredientSelection* m_options[OptionRows] = {};
    IngredientSelection* m_current = nullptr;
    int32_t m_optionCount = 0;
};
