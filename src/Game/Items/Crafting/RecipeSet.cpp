/*
 * Loads a set of recipes from its Lua table and turns a player's ingredient picks back into a
 * recipe. The constructor reads the recipes first, then derives from them the option lists that
 * FindRecipeForIngredients indexes. Nothing rebuilds those lists later, so they fit the recipes
 * only while m_recipes stays as loaded.
 */
#include "Game/Items/Crafting/RecipeSet.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/String/StringUtilities.h"
#include "Game/Items/Crafting/Recipe.h"
#include "Lua/ScriptTableAccessor.h"

RecipeSet::RecipeSet(ScriptTableAccessor& table)
{
    baseName = table.GetWString("baseName", L"", true);
    // Needs baseName to be read already, as it is the fallback.
    displayName = table.GetWString("displayName", baseName, true);
    iconTextureName = table.GetWString("iconTextureName", L"", true);

    {
        ScriptTableAccessor tools;
        if (table.GetTable("craftTools", tools))
        {
            ScriptTableIterator tool(tools, ScriptTableIterator::ListElements);
            while (tool.Next())
                m_craftTools.push_back(tool.GetWString(L"", true));
        }
        else
        {
            LogError(L"Error getting caft tools info");
        }
    }

    {
        ScriptTableAccessor recipes;
        if (table.GetTable("Recipes", recipes))
        {
            recipes.ForEachTableEntry(
                [this](ScriptTableAccessor& entry) {
                    if (Recipe* recipe = ENGINE_NEW Recipe(entry))
                        m_recipes.push_back(recipe);
                },
                [this] { LogError(L"Error getting recipe info in set: %s", baseName); });
        }
    }

    // BuildIngredientOptions calls front(), which needs at least one recipe. A set without recipes
    // has no positions, and lookups in it return null.
    if (m_recipes.empty())
        LogError(L"Recipe set: %s does not have any recipes", baseName);
    else
        BuildIngredientOptions();

    locked = table.GetBool("startLocked", true, true);
}

RecipeSet::~RecipeSet()
{
    for (Recipe* recipe : m_recipes)
        delete recipe;
}

// Gathers the choices position by position. With the recipes {Wood 2, Nail 1} and {Wood 2, Rope
// 1}, position 0 gets the single option Wood 2, and position 1 gets Nail 1 at index 0 and Rope 1
// at index 1. Wood 3 would be a separate option from Wood 2.
void RecipeSet::BuildIngredientOptions()
{
    const size_t positions = m_recipes.front()->GetIngredients().size();
    m_ingredientOptions.assign(positions, Vector<CraftingIngredientSlot>());
    for (size_t j = 0; j < positions; ++j)
    {
        Vector<CraftingIngredientSlot>& options = m_ingredientOptions[j];
        for (size_t r = 0; r < m_recipes.size(); ++r)
        {
            const Vector<Recipe::Ingredient>& ingredients = m_recipes[r]->GetIngredients();
            // A recipe shorter than the first one adds nothing at this position; ingredients past
            // the first recipe's count are not visited at all.
            if (j >= ingredients.size())
            {
                LogError(L"Invalid ingredient index for recipe.  Set: %s, recipe: %d, ingredient: %d", baseName,
                         static_cast<int32_t>(r), static_cast<int32_t>(j));
                continue;
            }
            const Recipe::Ingredient& ingredient = ingredients[j];
            bool known = false;
            for (const CraftingIngredientSlot& option : options)
            {
                if (option.name == ingredient.name && option.quantity == ingredient.quantity)
                {
                    known = true;
                    break;
                }
            }
            if (known)
                continue;
            CraftingIngredientSlot slot;
            // Taken before the push, so it equals the slot's place in the list, which is the
            // number a pick uses.
            slot.index = static_cast<int32_t>(options.size());
            slot.name = ingredient.name;
            slot.quantity = ingredient.quantity;
            options.push_back(slot);
        }
    }
}

// Compares names and quantities, because an option doesn't record which recipes it came from. With
// {Wood 2, Nail 1} and {Wood 2, Rope 1}, the picks {0, 1} mean Wood 2 and Rope 1: the first recipe
// fails at position 1 and the second is returned. An empty list of picks returns the first recipe.
Recipe* RecipeSet::FindRecipeForIngredients(const Vector<int32_t>& picks) const
{
    // Every pick must name an option of its position.
    if (picks.size() > m_ingredientOptions.size())
        return nullptr;
    for (size_t j = 0; j < picks.size(); ++j)
    {
        if (picks[j] < 0 || static_cast<size_t>(picks[j]) >= m_ingredientOptions[j].size())
            return nullptr;
    }

    for (Recipe* recipe : m_recipes)
    {
        const Vector<Recipe::Ingredient>& ingredients = recipe->GetIngredients();
        bool matches = true;
        for (size_t j = 0; j < picks.size() && j < ingredients.size(); ++j)
        {
            // Both indexes are in range because of the checks before this loop.
            const CraftingIngredientSlot& option = m_ingredientOptions[j][static_cast<size_t>(picks[j])];
            if (option.name != ingredients[j].name || option.quantity != ingredients[j].quantity)
            {
                matches = false;
                break;
            }
        }
        if (matches)
            return recipe;
    }
    return nullptr;
}

bool RecipeSet::HasCraftTool(const std::wstring& name) const
{
    for (const std::wstring& tool : m_craftTools)
    {
        if (CaseInsensitiveEqual(tool, name))
            return true;
    }
    return false;
}

bool RecipeSet::CanCraftAny(const Vector<Recipe*>& recipes, const Inventory* inventory)
{
    for (const Recipe* recipe : recipes)
    {
        if (recipe && recipe->HasIngredients(inventory))
            return true;
    }
    return false;
}
