#pragma once
// An ingredient row of the crafting page without a choice: the item's icon, its name and
// "have / need" (each at most 999), in the craftable colour when the player has enough.
//
// Keys: "craftableColor", "notCraftableColor". Children: "IngredientIcon" (UIImage),
// "IngredientNameLabel", "IngredientCountLabel" (UILabel).

#include "Core/Math/Vector4.h"
#include "UI/UIElement.h"

#include <cstdint>
#include <string>

class CraftingPage;
class UIImage;
class UILabel;

class NormalIngredientEntry : public UIElement
{
public:
    static constexpr int32_t MaxShownCount = 999;

    explicit NormalIngredientEntry(ScriptTableAccessor& table);
    ~NormalIngredientEntry() override;

    void SetPage(CraftingPage* page) { m_craftingPage = page; }
    // Shows the ingredient; nothing without a page or for an item the catalogue lacks.
    void SetIngredient(const std::wstring& itemName, int32_t required);

    // The ingredient shown on the given icon and labels for the page's character: false
    // (nothing shown) for an item the catalogue lacks. craftable tells whether the
    // character has enough.
    static bool ShowIngredient(CraftingPage* page, const std::wstring& itemName, int32_t required, UIImage* icon,
                               UILabel* nameLabel, UILabel* countLabel, const Vector4& craftableColour,
                               const Vector4& notCraftableColour, bool* craftable);
    // "have / need" with both clamped to 0 .. 999.
    static std::wstring CountText(int32_t have, int32_t required);
    // How many of the ingredient the character's inventory holds (by item name, else by
    // ingredient name); 0 without a page or character.
    static int32_t CountHeld(CraftingPage* page, const std::wstring& itemName);

    UILabel* GetNameLabel() const { return m_nameLabel; }
    UILabel* GetCountLabel() const { return m_countLabel; }

private:
    CraftingPage* m_craftingPage = nullptr;
    UIImage* m_icon = nullptr;
    UILabel* m_nameLabel = nullptr;
    UILabel* m_countLabel = nullptr;
    Vector4 m_craftableColour = Vector4(1.0f, 1.0f, 1.0f, 1.0f);
    Vector4 m_notCraftableColour = Vector4(1.0f, 1.0f, 1.0f, 1.0f);
};
