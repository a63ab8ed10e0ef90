#pragma once
// One row of the crafting page's recipe list: the icon of the set's first product, the
// set's name in the craftable colour when any of its recipes can be made now, and
// mouse-over and selection highlights. Pressing the row selects its set on the page.
//
// Keys: "craftableColor", "notCraftableColor". Children: "ListEntryMouseOver",
// "ListEntrySelected", "ItemIcon" (UIImage), "ItemNameLabel" (UILabel); an
// "EquipSlotImageFull" child, when present, stays hidden.

#include "Core/Math/Vector4.h"
#include "UI/UIElement.h"

#include <string>

class CraftingPage;
class RecipeSet;
class UIImage;
class UILabel;

class RecipeSetListEntry : public UIElement
{
public:
    explicit RecipeSetListEntry(ScriptTableAccessor& table);
    ~RecipeSetListEntry() override;
    RecipeSetListEntry* Clone() const override;

    // The page must be a crafting page ("RecipeSetListEntry isn't on an crafting page").
    void Initialise(UIElement* parent, UIPage* page) override;
    void OnMouseOver(const Vector3& point) override;
    void OnMouseUp(const Vector3& point) override;
    void OnMousePressed(const Vector3& point) override;
    void OnMouseLeave(const Vector3& point) override;

    void SetRecipeSet(RecipeSet* set) { m_recipeSet = set; }
    // Icon, name and colour for the page's character.
    void RefreshRow();
    void RefreshVisuals();
    void SetSelected(bool selected)
    {
        m_selected = selected;
        RefreshVisuals();
    }

    RecipeSet* GetRecipeSet() const { return m_recipeSet; }
    CraftingPage* GetCraftingPage() const { return m_craftingPage; }
    bool IsSelected() const { return m_selected; }
    bool IsCraftable() const { return m_craftable; }
    UILabel* GetNameLabel() const { return m_nameLabel; }

protected:
    RecipeSetListEntry(const RecipeSetListEntry& other);

private:
    void FindParts();

    CraftingPage* m_craftingPage = nullptr;
    UIImage* m_mouseOverImage = nullptr;
    UIImage* m_selectedImage = nullptr;
    UIImage* m_icon = nullptr;
    UILabel* m_nameLabel = nullptr;
    Vector4 m_craftableColour = Vector4(1.0f, 1.0f, 1.0f, 1.0f);
    Vector4 m_notCraftableColour = Vector4(1.0f, 1.0f, 1.0f, 1.0f);
    RecipeSet* m_recipeSet = nullptr;
    bool m_selected = false;
    bool m_mouseOver = false;
    bool m_craftable = false;
    // The product whose icon the row shows.
    std::wstring m_shownProduct;
};
