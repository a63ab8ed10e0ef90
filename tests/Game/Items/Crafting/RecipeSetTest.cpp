// Recipe sets as the recipe file gives them: the options of each ingredient position, the
// recipe that a set of picks finds (also picks that name no option), the craft tools, the
// lock, and what a bad table reports; recipes' counts below 1.

#include "GameObjectTestSupport.h"

#include "Game/Items/Crafting/Recipe.h"
#include "Game/Items/Crafting/RecipeBook.h"
#include "Game/Items/Inventory.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// A recipe table: the product's name in all three qualities, then the ingredients as
// "name", quantity pairs.
std::string RecipeText(const std::string& product, const std::vector<std::pair<std::string, int>>& ingredients)
{
    // All three qualities share one product name, so a test can tell which recipe was found from
    // its normal product alone.
    std::string text = "{ normalProduct = '" + product + "', qualityProduct = '" + product +
                       "', masterCraftProduct = '" + product + "', craftQuantity = 1, Ingredients = {";
    // Lua accepts the comma after the last entry, and an empty list gives an empty Ingredients
    // table, which makes a recipe that needs nothing.
    for (const auto& ingredient : ingredients)
        text += " { ingredient = '" + ingredient.first + "', quantity = " + std::to_string(ingredient.second) + " },";
    return text + " } },\n";
}

// extra goes last and replaces the default startLocked. A caller passing another key therefore
// leaves the lock out of the table; one passing craftTools names that key a second time, after the
// empty list, and the tests expect the later one to count.
std::string SetText(const std::string& name, const std::string& recipes, const std::string& extra = "startLocked = true")
{
    return "{ baseName = '" + name + "', displayName = 'The " + name + "', iconTextureName = 'Icon.tga', craftTools = {}, " +
           "Recipes = {\n" + recipes + "}, " + extra + " },\n";
}

class RecipeSetTest : public GameWorldTest
{
protected:
    // The book of a recipe file holding the sets; the log of reading it stays.
    std::unique_ptr<RecipeBook> Book(const std::string& sets)
    {
        // The file has to be in place first, as the constructor of RecipeBook reads it. Clearing
        // the log in between leaves just the reports of that reading for the tests to compare.
        WriteData("../Data/Objects/Crafting/Recipes.lua", "RecipeSets = {\n" + sets + "}\n");
        ClearErrorLog();
        std::unique_ptr<RecipeBook> book(ENGINE_NEW RecipeBook());
        EXPECT_NE(nullptr, book);
        return book;
    }

    // "name quantity" of each option of each position.
    static std::vector<std::vector<std::string>> Options(const RecipeSet& set)
    {
        std::vector<std::vector<std::string>> result;
        for (const auto& position : set.GetIngredientOptions())
        {
            result.emplace_back();
            for (size_t i = 0; i < position.size(); ++i)
            {
                // A pick is an index into its position's options, so each option's own index must
                // equal its place in the list.
                EXPECT_EQ(static_cast<int32_t>(i), position[i].index);
                result.back().push_back(WideToUtf8(position[i].name) + " " + std::to_string(position[i].quantity));
            }
        }
        return result;
    }

    // The normal product of the recipe found for the picks; "" for none.
    static std::string Found(const RecipeSet& set, const Vector<int32_t>& picks)
    {
        const Recipe* recipe = set.FindRecipeForIngredients(picks);
        return recipe ? WideToUtf8(recipe->GetNormalProduct()) : std::string();
    }
};
} // namespace

TEST_F(RecipeSetTest, TheOptionsOfEachPositionComeFromTheRecipesAndThePicksFindTheFirstMatch)
{
    // Recipes of 3, 3 and 2 ingredients; "Wood 1" twice at position 0 is one option, "Stone"
    // at position 1 with two quantities is two.
    std::unique_ptr<RecipeBook> book =
        Book(SetText("Workshop", RecipeText("Grenade", {{"Sulphur", 3}, {"Stone", 1}, {"Shard", 1}}) +
                                     RecipeText("Ammo", {{"Wood", 1}, {"Stone", 2}, {"Sulphur", 1}}) +
                                     RecipeText("Kit", {{"Wood", 1}, {"Stone", 1}})));
    ASSERT_EQ(1u, book->GetRecipeSets().size());
    const RecipeSet& set = *book->GetRecipeSets()[0];
    EXPECT_EQ(L"The Workshop", set.displayName);
    EXPECT_EQ(L"Icon.tga", set.iconTextureName);
    // Options stand in order of first appearance, and name and quantity together make one.
    // Position 0 takes Sulphur 3 from Grenade and Wood 1 from Ammo, and Kit's Wood 1 adds nothing;
    // position 1 takes Stone 1 from Grenade, then Stone 2 from Ammo.
    const std::vector<std::vector<std::string>> options = {
        {"Sulphur 3", "Wood 1"}, {"Stone 1", "Stone 2"}, {"Shard 1", "Sulphur 1"}};
    EXPECT_EQ(options, Options(set));
    // The first recipe sets the number of positions, here three. Kit, recipe 2 counted from 0, has
    // nothing at position 2, which is reported once, yet Kit stays in the set and can be found.
    EXPECT_EQ(1, ErrorLogCount("Invalid ingredient index for recipe.  Set: Workshop, recipe: 2, ingredient: 2"))
        << ReadErrorLog();
    EXPECT_EQ(1u, ErrorLogMessages().size()) << ReadErrorLog();

    // Recipes are tried in file order against the options picked. {1, 0} means Wood 1 and Stone 1:
    // Grenade fails at position 0, Ammo at position 1 because it wants Stone 2, so Kit is found.
    // {1, 0, 1} adds Sulphur 1, which Kit has no ingredient to compare with. {1} stops at Ammo
    // because it comes before Kit.
    const struct
    {
        Vector<int32_t> picks;
        const char* found;
        const char* why;
    } cases[] = {
        {{0, 0, 0}, "Grenade", "every position picked"},
        {{1, 1, 1}, "Ammo", "every position picked"},
        {{1, 0}, "Kit", "a recipe of two ingredients matches on both"},
        {{1, 0, 1}, "Kit", "a recipe ends before the picks do"},
        {{1}, "Ammo", "fewer picks: the first recipe whose leading ingredients match"},
        {{}, "Grenade", "no picks: the first recipe"},
        {{0, 1}, "", "no recipe has these"},
        {{0, 2}, "", "a pick past its position's options"},
        {{-1}, "", "a negative pick"},
        {{0, 0, 0, 0}, "", "more picks than positions"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.found, Found(set, c.picks)) << c.why;
}

TEST_F(RecipeSetTest, ARecipeWithoutIngredientsMatchesAnyPicksAndNeedsNothing)
{
    // Gift comes first, so it fixes the set at zero positions, and Ammo's two ingredients add no
    // options.
    std::unique_ptr<RecipeBook> book =
        Book(SetText("Free", RecipeText("Gift", {}) + RecipeText("Ammo", {{"Wood", 1}, {"Stone", 2}})));
    ASSERT_EQ(1u, book->GetRecipeSets().size());
    const RecipeSet& set = *book->GetRecipeSets()[0];
    EXPECT_TRUE(set.GetIngredientOptions().empty()) << "the first recipe has no positions";
    EXPECT_EQ("Gift", Found(set, {}));
    // The pick is refused although Gift asks for nothing: a pick has to name an existing option
    // for a recipe to match.
    EXPECT_EQ("", Found(set, {0})) << "a pick for a position the set does not have";
    Inventory empty(nullptr);
    // Emptied so that no item the constructor may have put in can supply Ammo's Wood and Stone.
    empty.DeleteAllItems();
    EXPECT_TRUE(set.GetRecipes()[0]->HasIngredients(&empty));
    EXPECT_FALSE(set.GetRecipes()[1]->HasIngredients(&empty));
    // Gift alone makes this true, since Ammo just failed; a list without recipes has nothing to
    // craft and gives false.
    EXPECT_TRUE(RecipeSet::CanCraftAny(set.GetRecipes(), &empty));
    EXPECT_FALSE(RecipeSet::CanCraftAny(Vector<Recipe*>(), &empty));
}

TEST_F(RecipeSetTest, ToolsCompareWithoutCaseAndTheLockIsReadLast)
{
    // Forge gives its tools in place of startLocked, so reading its lock fails, logs the one
    // report expected at the end and leaves the set locked.
    std::unique_ptr<RecipeBook> book =
        Book(SetText("Forge", RecipeText("Plate", {{"Ore", 2}}), "craftTools = { 'Workbench', 'Anvil' }") +
             SetText("Open", RecipeText("Plate", {{"Ore", 2}}), "startLocked = false"));
    ASSERT_EQ(2u, book->GetRecipeSets().size());
    const RecipeSet& forge = *book->GetRecipeSets()[0];
    EXPECT_TRUE(forge.HasCraftTool(L"workBENCH"));
    EXPECT_TRUE(forge.HasCraftTool(L"Anvil"));
    EXPECT_FALSE(forge.HasCraftTool(L"Workbench2"));
    EXPECT_FALSE(forge.HasCraftTool(L""));
    EXPECT_TRUE(forge.locked) << "no startLocked: locked";
    EXPECT_FALSE(book->GetRecipeSets()[1]->locked);
    EXPECT_FALSE(book->GetRecipeSets()[1]->HasCraftTool(L"Workbench"));
    EXPECT_EQ(std::vector<std::string>{"Error getting bool"}, ErrorLogMessages());
}

TEST_F(RecipeSetTest, BadTablesAreReportedAndSkipped)
{
    std::unique_ptr<RecipeBook> book = Book(
        "{ baseName = 'Empty', displayName = 'E', iconTextureName = 'I', craftTools = {}, startLocked = true },\n"
        "{ baseName = 'Odd', iconTextureName = 'I', craftTools = 'Workbench', startLocked = true, Recipes = {\n"
        "  'not a recipe',\n"
        "  { normalProduct = 'A', qualityProduct = 'B', masterCraftProduct = 'C', craftQuantity = 1,\n"
        "    Ingredients = { 7, { ingredient = 'Ore', quantity = 2 } } } } },\n");
    ASSERT_EQ(2u, book->GetRecipeSets().size());
    const RecipeSet& empty = *book->GetRecipeSets()[0];
    EXPECT_TRUE(empty.GetRecipes().empty());
    EXPECT_TRUE(empty.GetIngredientOptions().empty());
    EXPECT_EQ(nullptr, empty.FindRecipeForIngredients({}));
    const RecipeSet& odd = *book->GetRecipeSets()[1];
    EXPECT_EQ(L"Odd", odd.displayName) << "the base name stands in for a missing display name";
    EXPECT_TRUE(odd.GetCraftTools().empty());
    ASSERT_EQ(1u, odd.GetRecipes().size());
    // The 7 is skipped without leaving a gap, so Ore becomes ingredient 0.
    ASSERT_EQ(1u, odd.GetRecipes()[0]->GetIngredients().size());
    EXPECT_EQ(L"Ore", odd.GetRecipes()[0]->GetIngredients()[0].name);
    // In reading order: the first report is for Empty's missing Recipes; the other four are Odd's,
    // for the absent displayName, craftTools given as a string, the string among the recipes and
    // the 7 among the ingredients.
    const std::vector<std::string> expected = {
        "Recipe set: Empty does not have any recipes", "Error getting string", "Error getting caft tools info",
        "Error getting recipe info in set: Odd", "Error getting ingredient info"};
    EXPECT_EQ(expected, ErrorLogMessages());
}

TEST_F(RecipeSetTest, CountsBelowOneAreReportedAndTakenAsOne)
{
    std::unique_ptr<RecipeBook> book = Book(SetText(
        "Odd",
        "{ normalProduct = 'A', qualityProduct = 'B', masterCraftProduct = 'C', craftQuantity = -2,\n"
        "  Ingredients = { { ingredient = 'Ore', quantity = -5 }, { ingredient = 'Wood', quantity = 0 },\n"
        "                  { ingredient = 'Stone' }, { ingredient = 'Sand', quantity = 4 } } },\n"
        "{ normalProduct = 'D', qualityProduct = 'E', masterCraftProduct = 'F', craftQuantity = 0 },\n"));
    ASSERT_EQ(1u, book->GetRecipeSets().size());
    const Vector<Recipe*>& recipes = book->GetRecipeSets()[0]->GetRecipes();
    ASSERT_EQ(2u, recipes.size());
    EXPECT_EQ(1, recipes[0]->GetCraftQuantity());
    EXPECT_EQ(1, recipes[1]->GetCraftQuantity());
    ASSERT_EQ(4u, recipes[0]->GetIngredients().size());
    // -5, 0 and a missing quantity all become 1, while 4 is kept.
    const int quantities[] = {1, 1, 1, 4};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(quantities[i], recipes[0]->GetIngredients()[i].quantity) << i;
    // Stone's missing quantity gives two reports, the failed read and then the 0 that it yields.
    // The index reports come last, after those of both recipes' own values: recipe 1 has no
    // Ingredients, so it is reported for each of the four positions that recipe 0 set up, 0 to 3.
    const std::vector<std::string> expected = {
        "Invalid craftQuantity -2 of the recipe for: A; 1 is made",
        "Invalid quantity -5 of ingredient: Ore in the recipe for: A; 1 is taken",
        "Invalid quantity 0 of ingredient: Wood in the recipe for: A; 1 is taken",
        "Error getting int",
        "Invalid quantity 0 of ingredient: Stone in the recipe for: A; 1 is taken",
        "Invalid craftQuantity 0 of the recipe for: D; 1 is made",
        "Invalid ingredient index for recipe.  Set: Odd, recipe: 1, ingredient: 0",
        "Invalid ingredient index for recipe.  Set: Odd, recipe: 1, ingredient: 1",
        "Invalid ingredient index for recipe.  Set: Odd, recipe: 1, ingredient: 2",
        "Invalid ingredient index for recipe.  Set: Odd, recipe: 1, ingredient: 3"};
    EXPECT_EQ(expected, ErrorLogMessages());
}
