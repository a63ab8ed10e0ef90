// The recipe book: the sets of the recipe file in its order with their locks (locked when
// the file says nothing), exact-name lookup, the count of unlocked sets, entries that are
// not tables, and a game without a recipe file.

#include "GameObjectTestSupport.h"

#include "Game/Items/Crafting/RecipeBook.h"

#include <memory>
#include <string>

namespace
{
class RecipeBookTest : public GameWorldTest
{
};
} // namespace

TEST_F(RecipeBookTest, TheBookHoldsTheFilesSetsInOrderWithTheirLocks)
{
    WriteData("../Data/Objects/Crafting/Recipes.lua",
              "RecipeSets = {\n"
              "  { baseName = 'Basics', startLocked = false },\n"
              "  { baseName = 'Forge', startLocked = true },\n"
              "  'not a set',\n"
              "  { baseName = 'Tools' },\n"
              "  { baseName = 'Cooking', startLocked = false },\n"
              "}\n");
    ClearErrorLog();
    std::unique_ptr<RecipeBook> book(ENGINE_NEW RecipeBook());
    ASSERT_NE(nullptr, book);
    ASSERT_EQ(4u, book->GetRecipeSets().size());
    const struct
    {
        const wchar_t* name;
        bool locked;
    } sets[] = {{L"Basics", false}, {L"Forge", true}, {L"Tools", true}, {L"Cooking", false}};
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(sets[i].name, book->GetRecipeSets()[i]->baseName);
        EXPECT_EQ(sets[i].locked, book->GetRecipeSets()[i]->locked) << WideToUtf8(sets[i].name);
        EXPECT_EQ(book->GetRecipeSets()[i], book->FindRecipeSet(sets[i].name));
    }
    EXPECT_EQ(2, book->CountUnlockedRecipeSets());
    EXPECT_EQ(nullptr, book->FindRecipeSet(L"basics")) << "names compare with case";
    EXPECT_EQ(nullptr, book->FindRecipeSet(L""));
    EXPECT_EQ(1, ErrorLogCount("Error getting recipe")) << ReadErrorLog();
    EXPECT_EQ(1, ErrorLogCount("Error getting bool")) << ReadErrorLog();

    // Unlocking is the flag alone.
    book->FindRecipeSet(L"Forge")->locked = false;
    EXPECT_EQ(3, book->CountUnlockedRecipeSets());
}

TEST_F(RecipeBookTest, WithoutARecipeFileTheBookIsEmpty)
{
    ClearErrorLog();
    std::unique_ptr<RecipeBook> book(ENGINE_NEW RecipeBook());
    ASSERT_NE(nullptr, book);
    EXPECT_TRUE(book->GetRecipeSets().empty());
    EXPECT_EQ(0, book->CountUnlockedRecipeSets());
    EXPECT_EQ(nullptr, book->FindRecipeSet(L"Basics"));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
