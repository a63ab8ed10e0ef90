/*
 * Loads a recipe and turns ingredients in an inventory into a product. HasIngredients sums the
 * needs for each item through CollectIngredients, and Craft relies on that check before it
 * creates, removes or adds anything. Which product is made depends on the crafting quality of the
 * main world's first player, not on the owner of the inventory passed in.
 */
#include "Game/Items/Crafting/Recipe.h"

#include "Core/Assert.h"
#include "Game/Events/GameplayEventChannel.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/ItemFactory.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"

#include <utility>

namespace
{
// The quantity of a count read from data: at least 1. A count below would make a craft add
// ingredients instead of taking them.
int32_t AtLeastOne(int32_t value)
{
    return value < 1 ? 1 : value;
}

// The first player character of the played world, or null.
const PlayerCharacter* GetCraftingPlayer()
{
    GameWorld* world = ActiveWorld::GetMain();
    if (!world || world->GetPlayers().empty())
        return nullptr;
    // Only the front entry is looked at. If it is not a PlayerCharacter the result is null, even
    // with other players behind it.
    return dynamic_cast<const PlayerCharacter*>(world->GetPlayers().front());
}

// The items the ingredients take, each with the sum of the quantities of the positions
// that find it; false when a position finds nothing.
bool CollectIngredients(const Vector<Recipe::Ingredient>& ingredients, const Inventory& inventory,
                        Vector<std::pair<InventoryItem*, int64_t>>& needs)
{
    needs.clear();
    for (const Recipe::Ingredient& ingredient : ingredients)
    {
        InventoryItem* item = inventory.FindIngredient(ingredient.name.c_str());
        if (!item)
            return false;
        bool counted = false;
        for (std::pair<InventoryItem*, int64_t>& need : needs)
        {
            // Two positions can find the same item, one by item name and one by ingredient name.
            // Needs of 2 and 3 then become one need of 5, so a stack of 4 fails although it would
            // cover either position alone.
            if (need.first == item)
            {
                need.second += ingredient.quantity;
                counted = true;
                break;
            }
        }
        if (!counted)
            needs.emplace_back(item, ingredient.quantity);
    }
    return true;
}
} // namespace

Recipe::Recipe(ScriptTableAccessor& table)
{
    m_normalProduct = table.GetWString("normalProduct", L"", true);
    m_qualityProduct = table.GetWString("qualityProduct", L"", true);
    m_masterCraftProduct = table.GetWString("masterCraftProduct", L"", true);
    const int32_t craftQuantity = table.GetInt("craftQuantity", 1, true);
    ASSERT(craftQuantity >= 1, L"Invalid craftQuantity %d of the recipe for: %s; 1 is made", craftQuantity,
           m_normalProduct);
    m_craftQuantity = AtLeastOne(craftQuantity);

    ScriptTableAccessor ingredients;
    // Without the table the recipe has no ingredients, and HasIngredients then passes for it.
    if (!table.GetTable("Ingredients", ingredients))
        return;
    ingredients.ForEachTableEntry(
        [this](ScriptTableAccessor& entry) {
            Ingredient ingredient;
            ingredient.name = entry.GetWString("ingredient", L"", true);
            // The default of 0 makes a missing quantity fail the check below as well, before it is
            // taken as 1.
            const int32_t quantity = entry.GetInt("quantity", 0, true);
            ASSERT(quantity >= 1, L"Invalid quantity %d of ingredient: %s in the recipe for: %s; 1 is taken",
                   quantity, ingredient.name, m_normalProduct);
            ingredient.quantity = AtLeastOne(quantity);
            m_ingredients.push_back(ingredient);
        },
        [] { LogError(L"Error getting ingredient info"); });
}

bool Recipe::HasIngredients(const Inventory* inventory) const
{
    // Comes before the null test, so a recipe without ingredients passes even without an
    // inventory.
    if (m_ingredients.empty())
        return true;
    if (!inventory)
        return false;
    Vector<std::pair<InventoryItem*, int64_t>> needs;
    if (!CollectIngredients(m_ingredients, *inventory, needs))
        return false;
    for (const std::pair<InventoryItem*, int64_t>& need : needs)
    {
        // The need is 64 bits wide, so adding up large quantities cannot wrap round and pass as a
        // small one.
        if (need.first->GetCount() < need.second)
            return false;
    }
    return true;
}

InventoryItem* Recipe::Craft(Inventory* inventory) const
{
    if (!inventory)
        return nullptr;
    inventory->MarkChanged();
    // The whole recipe is checked, and the product made, before anything is taken.
    if (!HasIngredients(inventory))
    {
        LogError(L"Not enough ingredients found!! Could have messed up inventory.");
        return nullptr;
    }
    // The quality is read here, at the moment of crafting. A missing factory is treated like a
    // product that could not be made, and the ingredients stay.
    ItemFactory* factory = ItemFactory::GetMain();
    InventoryItem* product = factory ? factory->CreateItem(GetCurrentProduct().c_str(), m_craftQuantity) : nullptr;
    if (!product)
        return nullptr;

    for (const Ingredient& ingredient : m_ingredients)
    {
        // Looked up afresh for each position, because an earlier removal may have used up the
        // stack found before. The removal uses the item's own name, since the recipe may have
        // named it by ingredient name.
        InventoryItem* item = inventory->FindIngredient(ingredient.name.c_str());
        if (item)
            inventory->RemoveItemAmount(item->GetName().c_str(), ingredient.quantity);
    }

    // Raised before AddItem, which may delete the product whose name and count are read here.
    GameplayEvent crafted(GameplayEventType::ItemCrafted, nullptr, product->GetName().c_str());
    crafted.count = product->GetCount();
    GameplayEventChannel::RaiseInGame(crafted);

    // Stacked onto a held product, the new item is deleted and the reference cleared.
    InventoryItem* added = product;
    inventory->AddItem(added);
    return added;
}

const std::wstring& Recipe::GetCurrentProduct() const
{
    const PlayerCharacter* player = GetCraftingPlayer();
    if (!player)
        return m_normalProduct;
    // The returned reference points into this recipe and is valid only as long as the recipe is.
    return GetProductForQuality(player->GetCraftingQuality());
}

const std::wstring& Recipe::GetProductForQuality(int32_t quality) const
{
    switch (quality)
    {
    case 0:
        return m_normalProduct;
    case 1:
        return m_qualityProduct;
    case 2:
        return m_masterCraftProduct;
    default:
        LogError(L"Invalid crafting quality: %d", quality);
        return m_normalProduct;
    }
}
