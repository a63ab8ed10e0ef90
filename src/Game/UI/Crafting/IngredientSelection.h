#pragma once
// One option of an ingredient drop-down on the crafting page: the item's name and
// "have / need" count, in the craftable colour when the player has enough, and a highlight
// shown while the mouse is over the option or the option is the chosen one. Pressing an
// option, or letting the button go over it, chooses it.
//
// Keys: "craftableColor", "notCraftableColor" (Vector4 tables). Children: "HighlightImage"
// (UIImage), "NameLabel", "CountLabel" (UILabel).

#include "Core/Math/Vector4.h"
#include "Game/Items/Crafting/RecipeSet.h"
#include "UI/UIElement.h"

class CraftingPage;
class IngredientDropDownBox;
class UIImage;
class UILabel;

class IngredientSelection : public UIElement
{
public:
    explicit IngredientSelection(ScriptTableAccessor& table);
    ~IngredientSelection() override;

    void OnMouseOver(const Vector3& point) override;
    // Every frame the left button is up over the option: the option under the mouse is
    // chosen (the drop-down closes as the button goes up).
    void OnMouseUp(const Vector3& point) override;
    void OnMousePressed(const Vector3& point) override;
    void OnMouseLeave(const Vector3& point) override;

    void SetPageAndBox(CraftingPage* page, IngredientDropDownBox* box);
    // Copies the record and shows it with the player's count.
    void SetOption(const CraftingIngredientSlot& option);
    void SetSelected(bool selected);
    void SetMouseOver(bool over);
    // The highlight shows while the mouse is over the option or it is chosen.
    void RefreshHighlight();

    const CraftingIngredientSlot& GetOption() const { return m_option; }
    bool IsSelected() const { return m_selected; }
    bool IsMouseOver() const { return m_mouseOver; }
    bool IsCraftable() const { return m_craftable; }
    UILabel* GetNameLabel() const { return m_nameLabel; }
    UILabel* GetCountLabel() const { return m_countLabel; }

private:
    bool Contains(const Vector3& point);

    CraftingPage* m_craftingPage = nullptr;
    IngredientDropDownBox* m_box = nullptr;
    UIImage* m_highlight = nullptr;
    UILabel* m_nameLabel = nullptr;
    UILabel* m_countLabel = nullptr;
    Vector4 m_craftableColour = Vector4(1.0f, 1.0f, 1.0f, 1.0f);
    Vector4 m_notCraftableColour = Vector4(1.0f, 1.0f, 1.0f, 1.0f);
    CraftingIngredientSlot m_option;
    bool m_mouseOver = false;
    bool m_selected = false;
    bool m_craftable = false;
};
