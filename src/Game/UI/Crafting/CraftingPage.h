#pragma once
// The crafting screen ("CraftingPage"): an inventory page whose list shows the player's
// recipe sets, grouped under headings by the tool that makes them. Only sets the player
// can make with a tool at hand are listed (the own tool kit, and crafting tools standing
// within 30 units), unless "ShowAllButton" is pressed; locked sets never. Selecting a set
// opens the recipe panel "RecipePanelBG": the product's name and description, up to four
// ingredient rows (fixed ones "NormalIngredientEntry1..4", choices
// "SelectableIngredientEntry1..4") and "CraftButton", which gives way to "CantCraftLabel"
// while ingredients are missing. Holding the button crafts at once, again after
// "delayTillQuickCraft" seconds, then every "quickCraftDelay" seconds.
//
// Page globals besides the frame's: "recipePanelBaseSize", "recipePanelBasePos",
// "recipePanelEdgeOffset", "quickCraftDelay", "delayTillQuickCraft". Dynamic elements:
// "RecipeSetListEntry", "ItemListSeperator" (headings), and the inventory page's.

#include "Core/Math/Vector2.h"
#include "Game/Items/Crafting/RecipeSet.h"
#include "Game/UI/Inventory/InventoryPage.h"

#include <string>

class NormalIngredientEntry;
class PlaceableObject;
class Recipe;
class RecipeBook;
class RecipeSetListEntry;
class SelectableIngredientEntry;
class UILabel;

class CraftingPage : public InventoryPage
{
public:
    static constexpr int32_t IngredientRows = 4;
    static constexpr float InitialQuickCraftDelay = 0.1f;
    static constexpr float InitialDelayTillQuickCraft = 0.5f;
    // A crafting tool counts while it stands nearer than this to the player.
    static constexpr float ToolReach = 30.0f;
    static constexpr const wchar_t* ToolKitName = L"ToolKit";
    static constexpr const wchar_t* ToolKitHeading = L"Tool Kit";

    // One heading of the list and the sets under it.
    struct RecipeGroup
    {
        std::wstring tool;
        std::wstring heading;
        Vector<RecipeSet*> sets;
    };

    explicit CraftingPage(ScriptTableAccessor& table);
    ~CraftingPage() override;

    void SetScriptSpace(ScriptSpace* space) override;
    void Update(float dt) override;
    bool HandleAction(const std::string& action, const Vector<std::string>& params) override;
    void SetVisible(bool visible) override;
    void OnShow(int32_t width, int32_t height) override;
    bool CanUseItems() const override { return false; }
    // Rebuilds the list when it is marked dirty, else only recolours the rows.
    void RebuildItemList() override;

    // A row was pressed (null: no set).
    void SelectRecipeSet(RecipeSetListEntry* row);
    void ShowSelectedRecipe();
    Recipe* FindSelectedRecipe() const;
    void ShowIngredients();
    // Each drop-down on its last option the player holds enough of; when those choices
    // make nothing the player can craft, the choices of the set's last recipe that can be
    // made.
    void PreselectChoices();
    void Craft();
    // The craft button: shown while the recipe can be made; held, it crafts.
    void UpdateCraftButton(float dt);
    // Every recipe row recoloured for the inventory as it is now.
    void RefreshRows();

    // The sets of the book grouped for the list: the tool list (the tool kit first, then
    // the tools at hand, or with showAll every tool the book names), each unlocked set
    // under the first tool of the list it names, groups in tool-name order, makeable sets
    // first within a group.
    Vector<RecipeGroup> GroupRecipeSets(const RecipeBook& book, bool showAll) const;
    // Crafting tools of every block grid of the world (the current area and its ships)
    // standing within ToolReach of the player.
    Vector<PlaceableObject*> FindNearbyCraftingTools() const;
    // The product of a recipe for the character's crafting quality.
    const std::wstring& ProductOf(const Recipe& recipe) const;
    // The character's recipe book, or null.
    RecipeBook* GetRecipeBook() const;

    void MarkListDirty() { m_listDirty = true; }
    bool IsListDirty() const { return m_listDirty; }
    RecipeSetListEntry* GetSelectedRow() const { return m_selectedRow; }
    Recipe* GetCurrentRecipe() const { return m_currentRecipe; }
    float GetQuickCraftDelay() const { return m_quickCraftDelay; }
    float GetDelayTillQuickCraft() const { return m_delayTillQuickCraft; }
    float GetQuickCraftTimer() const { return m_quickCraftTimer; }
    bool IsQuickCrafting() const { return m_quickCrafting; }
    UIElement* GetRecipePanel() const { return m_recipePanel; }
    UIButton* GetCraftButton() const { return m_craftButton; }
    UIElement* GetCantCraftLabel() const { return m_cantCraftLabel; }
    UILabel* GetRecipeNameLabel() const { return m_recipeNameLabel; }
    NormalIngredientEntry* GetNormalRow(int32_t i) const
    {
        return i >= 0 && i < IngredientRows ? m_normalRows[i] : nullptr;
    }
    SelectableIngredientEntry* GetChoiceRow(int32_t i) const
    {
        return i >= 0 && i < IngredientRows ? m_choiceRows[i] : nullptr;
    }
    // The recipe rows the list shows, in list order.
    Vector<RecipeSetListEntry*> GetRecipeRows() const;

private:
    void FindCraftingElements();
    void ReadCraftingGlobals(ScriptTableAccessor& globals);
    void RebuildRecipeList();
    bool PassesFilter(const RecipeSet& set) const;

    UIElement* m_recipePanel = nullptr;
    UILabel* m_recipeNameLabel = nullptr;
    UILabel* m_recipeDescriptionLabel = nullptr;
    UIButton* m_craftButton = nullptr;
    UIElement* m_cantCraftLabel = nullptr;
    NormalIngredientEntry* m_normalRows[IngredientRows] = {};
    SelectableIngredientEntry* m_choiceRows[IngredientRows] = {};
    CraftingIngredientSlot m_rememberedChoices[IngredientRows];
    Vector2 m_recipePanelBaseSize = Vector2(1.0f, 1.0f);
    Vector2 m_recipePanelBasePos = Vector2(0.0f, 0.0f);
    float m_recipePanelEdgeOffset = 0.0f;
    float m_quickCraftDelay = InitialQuickCraftDelay;
    float m_delayTillQuickCraft = InitialDelayTillQuickCraft;
    bool m_listDirty = true;
    RecipeSetListEntry* m_selectedRow = nullptr;
    Recipe* m_currentRecipe = nullptr;
    float m_quickCraftTimer = 0.0f;
    bool m_quickCrafting = false;
};
