#pragma once
// An ingredient row of the crafting page with a choice of items: it shows the chosen
// option like a fixed ingredient row and opens its drop-down ("IngredientDropDownBox")
// while the button is pressed on it; letting go chooses the option under the mouse and
// closes the drop-down. An arrow shows which way the drop-down would go.
//
// Keys: "craftableColor", "notCraftableColor". Children: "IngredientIcon",
// "IngredientNameLabel", "IngredientCountLabel", "UpButtonIdleImage",
// "UpButtonHighlightImage", "DownButtonIdleImage", "DownButtonHighlightImage",
// "IngredientDropDownBox".

#include "Core/Math/Vector4.h"
#include "UI/UIElement.h"

#include <cstdint>

class CraftingPage;
class IngredientDropDownBox;
class UIImage;
class UILabel;

class SelectableIngredientEntry : public UIElement
{
public:
    enum State : int32_t
    {
        State_Closed = 0,
        State_Open = 1,
    };

    explicit SelectableIngredientEntry(ScriptTableAccessor& table);
    ~SelectableIngredientEntry() override;

    void OnMouseOver(const Vector3& point) override;
    // Every frame the left button is up over the row: the drop-down closes on the choice.
    void OnMouseUp(const Vector3& point) override;
    void OnMousePressed(const Vector3& point) override;
    void OnMouseLeave(const Vector3& point) override;

    void SetPage(CraftingPage* page) { m_craftingPage = page; }
    // Shows the drop-down's choice and has the page show the recipe it makes.
    void RefreshEntry();
    void RefreshArrows();
    // Sets the state without checking it (the arrows report a wrong one).
    void SetState(int32_t state) { m_state = state; }

    IngredientDropDownBox* GetDropDown() const { return m_dropDown; }
    int32_t GetState() const { return m_state; }
    UILabel* GetNameLabel() const { return m_nameLabel; }
    UILabel* GetCountLabel() const { return m_countLabel; }

private:
    CraftingPage* m_craftingPage = nullptr;
    UIImage* m_icon = nullptr;
    UILabel* m_nameLabel = nullptr;
    UILabel* m_countLabel = nullptr;
    UIImage* m_upIdle = nullptr;
    UIImage* m_upHighlight = nullptr;
    UIImage* m_downIdle = nullptr;
    UIImage* m_downHighlight = nullptr;
    IngredientDropDownBox* m_dropDown = nullptr;
    Vector4 m_craftableColour = Vector4(1.0f, 1.0f, 1.0f, 1.0f);
    Vector4 m_notCraftableColour = Vector4(1.0f, 1.0f, 1.0f, 1.0f);
    int32_t m_state = State_Closed;
    bool m_mouseInside = false;
};
