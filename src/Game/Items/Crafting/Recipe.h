#pragma once
// One recipe of a recipe set: the ingredients it takes from an inventory and the product it
// makes, one product name per crafting quality of the player (normal, quality,
// master-craft).
//
//   if (recipe->HasIngredients(inventory))
//       recipe->Craft(inventory);
//
// A recipe table of the recipe file:
//   normalProduct, qualityProduct, masterCraftProduct  item names (required)
//   craftQuantity  how many of the product one craft makes (required, 1)
//   Ingredients    list of { ingredient = item or ingredient name, quantity = count }
// A "craftQuantity" or an ingredient "quantity" below 1 is reported and taken as 1.

#include "Core/STL/STLTypes.h"

#include <cstdint>
#include <string>

class Inventory;
class InventoryItem;
class ScriptTableAccessor;

class Recipe
{
public:
    struct Ingredient
    {
        std::wstring name;
        int32_t quantity = 1;
    };

    Recipe() {}
    explicit Recipe(ScriptTableAccessor& table);
    virtual ~Recipe() {}

    // Whether the inventory holds every ingredient (found by item name, else by ingredient
    // name) with enough units; positions that find the same item add up their quantities.
    // A recipe without ingredients always passes.
    bool HasIngredients(const Inventory* inventory) const;
    // Takes the ingredients and adds craftQuantity of the current product. Nothing is taken
    // when the ingredients are not all there or the product cannot be made: null then.
    // The result is the new stack, or null when the product joined a stack already held.
    InventoryItem* Craft(Inventory* inventory) const;
    // The product name for the crafting quality of the game's player (the first player
    // character of the main world): normal without one.
    const std::wstring& GetCurrentProduct() const;
    // The product name for a crafting quality 0 normal, 1 quality, 2 master-craft; another
    // value is reported ("Invalid crafting quality: %d") and gives the normal product.
    const std::wstring& GetProductForQuality(int32_t quality) const;

    const Vector<Ingredient>& GetIngredients() const { return m_ingredients; }
    const std::wstring& GetNormalProduct() const { return m_normalProduct; }
    const std::wstring& GetQualityProduct() const { return m_qualityProduct; }
    const std::wstring& GetMasterCraftProduct() const { return m_masterCraftProduct; }
    int32_t GetCraftQuantity() const { return m_craftQuantity; }

private:
    Vector<Ingredient> m_ingredients;
    std::wstring m_normalProduct;
    std::wstring m_qualityProduct;
    std::wstring m_masterCraftProduct;
    int32_t m_craftQuantity = 1;
};
