#pragma once
// A recipe book: "RecipeItem" in the catalogue. Using it teaches the player the recipe set
// it names.
//
//   { objectType = "RecipeItem", name = "Cooking Book", inventorySetupInfo = {...},
//     recipeItemSetupInfo = { recipeName = "Cooking" } }
//
// So far the book keeps the name of its recipe set; learning comes with the recipes.

#include "Game/Items/InventoryItem.h"

#include <string>

class RecipeItem : public InventoryItem
{
public:
    // Of the consumable type; recipeName is the base name of the recipe set it teaches.
    RecipeItem(const std::wstring& name, const InventorySetupInfo& setupInfo, const std::wstring& recipeName);
    ~RecipeItem() override {}

    const std::wstring& GetRecipeName() const { return m_recipeName; }

private:
    std::wstring m_recipeName;
};
