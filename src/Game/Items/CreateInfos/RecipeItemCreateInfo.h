#pragma once
// The catalogue entry of a recipe book (item type "RecipeItem"):
//   { objectType = "RecipeItem", name = "Cooking Book", inventorySetupInfo = {...},
//     recipeItemSetupInfo = { recipeName = "Cooking" } }
// Its items are RecipeItems of the recipe set.

#include "Game/Items/ItemCreateInfo.h"

#include <string>

class RecipeItemCreateInfo : public ItemCreateInfo
{
public:
    // Reads "recipeName" (required) from "recipeItemSetupInfo" ("Could not get
    // recipeItemSetupInfo for: %s" without the table: the name stays empty).
    explicit RecipeItemCreateInfo(ScriptTableAccessor& entry);

    InventoryItem* CreateItem() override;

    const std::wstring& GetRecipeName() const { return m_recipeName; }

private:
    std::wstring m_recipeName;
};
