#pragma once
// A recipe set: the recipes a player learns together, the tools needed to craft them, and
// the ingredient choices offered for each ingredient position. Its locked flag is read and
// written directly by recipe items, scripts and the player's save.
//
//   Vector<int32_t> picks = {0, 1};     // one option index per ingredient position
//   if (Recipe* recipe = set->FindRecipeForIngredients(picks))
//       if (recipe->HasIngredients(inventory))
//           recipe->Craft(inventory);
//
// A set table of the recipe file:
//   baseName         the set's name for lookups, saves and scripts (required)
//   displayName      shown to the player (required, the baseName)
//   iconTextureName  (required)
//   craftTools       list of tool names (compared without case)
//   Recipes          list of recipe tables (Recipe.h), in order
//   startLocked      (required, locked when missing)
//
// The options of position j are the distinct (name, quantity) pairs of the recipes'
// ingredients j, in recipe order; the first recipe's ingredient count sets the number of
// positions.

#include "Core/STL/STLTypes.h"

#include <cstdint>
#include <string>

class Inventory;
class Recipe;
class ScriptTableAccessor;

// One ingredient choice of a position: its index in the position's list, the item or
// ingredient name and the quantity.
struct CraftingIngredientSlot
{
    int32_t index = 0;
    std::wstring name;
    int32_t quantity = 0;
};

class RecipeSet
{
public:
    RecipeSet() {}
    explicit RecipeSet(ScriptTableAccessor& table);
    virtual ~RecipeSet();

    // The first recipe whose ingredients equal the picked options, position by position (a
    // recipe with fewer leading positions picked matches on those; one without ingredients
    // matches anything). A pick outside its position's list, or more picks than positions,
    // matches nothing. Null when no recipe matches.
    Recipe* FindRecipeForIngredients(const Vector<int32_t>& picks) const;
    // Whether craftTools holds the name, compared without case.
    bool HasCraftTool(const std::wstring& name) const;
    // Whether any of the recipes has its ingredients in the inventory; false for none.
    static bool CanCraftAny(const Vector<Recipe*>& recipes, const Inventory* inventory);

    const Vector<Recipe*>& GetRecipes() const { return m_recipes; }
    const Vector<std::wstring>& GetCraftTools() const { return m_craftTools; }
    const Vector<Vector<CraftingIngredientSlot>>& GetIngredientOptions() const { return m_ingredientOptions; }

    std::wstring baseName;
    std::wstring displayName;
    std::wstring iconTextureName;
    bool locked = true;

private:
    RecipeSet(const RecipeSet&) = delete;
    RecipeSet& operator=(const RecipeSet&) = delete;

    void BuildIngredientOptions();

    Vector<Recipe*> m_recipes;
    Vector<std::wstring> m_craftTools;
    Vector<Vector<CraftingIngredientSlot>> m_ingredientOptions;
};
