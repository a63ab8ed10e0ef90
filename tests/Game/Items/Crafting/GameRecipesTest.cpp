// The game's own recipe file, read from a copy of the repository's data folder: it loads
// without a report into sets locked and unlocked, every product and ingredient is an item
// of the catalogue, every icon exists, and every recipe book of the catalogue teaches a set
// of the file.

#include "GameFolderFixture.h"

#include "Core/IO/FileUtilities.h"
#include "Core/WideFormat.h"
#include "Game/Items/Consumables/RecipeItem.h"
#include "Game/Items/Crafting/Recipe.h"
#include "Game/Items/Crafting/RecipeBook.h"
#include "Game/Items/ItemCreateInfo.h"
#include "Game/Items/ItemFactory.h"
#include "Game/Items/InventorySetupInfo.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
class GameRecipesTest : public GameFolderTest
{
protected:
    void SetUp() override
    {
        // The repository is found from the working directory, which the folder changes.
        const std::string data = TestSupport::RepoRoot() + "/Data";
        GameFolderTest::SetUp();
        if (HasFatalFailure())
            return;
        const std::string command = "cd '" + data + "' && cp -r Objects Scripts Materials '" + Root() + "/Data/'";
        ASSERT_EQ(0, std::system(command.c_str())) << command;
        bringUp.Start(GameBringUp::Files().With(GameBringUp::Entry::TextureManager));
        ClearErrorLog();
    }

    void TearDown() override
    {
        bringUp.TakeDown();
        GameFolderTest::TearDown();
    }
};

// Whether the catalogue has an item of that name or ingredient name.
bool IsIngredient(const ItemFactory& factory, const std::wstring& name)
{
    if (factory.GetCreateInfos().count(name))
        return true;
    for (const auto& entry : factory.GetCreateInfos())
    {
        const InventorySetupInfo* info = factory.GetInventorySetupInfo(entry.first.c_str());
        if (info && info->ingredientName == name)
            return true;
    }
    return false;
}
} // namespace

TEST_F(GameRecipesTest, TheSetsLoadCleanlyAndNameWhatTheCatalogueHolds)
{
    ItemFactory factory;
    ClearErrorLog();
    std::unique_ptr<RecipeBook> book(ENGINE_NEW RecipeBook());
    ASSERT_NE(nullptr, book);
    EXPECT_EQ(std::vector<std::string>(), ErrorLogMessages()) << ReadErrorLog();
    ASSERT_FALSE(book->GetRecipeSets().empty());
    const int32_t unlocked = book->CountUnlockedRecipeSets();
    EXPECT_GT(unlocked, 0);
    EXPECT_LT(unlocked, static_cast<int32_t>(book->GetRecipeSets().size()));

    for (const RecipeSet* set : book->GetRecipeSets())
    {
        const std::string setName = WideToUtf8(set->baseName);
        EXPECT_EQ(set, book->FindRecipeSet(set->baseName)) << setName << " is named once";
        EXPECT_TRUE(FileExists(set->iconTextureName.c_str())) << setName << ": " << WideToUtf8(set->iconTextureName);
        ASSERT_FALSE(set->GetRecipes().empty()) << setName;
        for (const Recipe* recipe : set->GetRecipes())
        {
            for (const std::wstring* product :
                 {&recipe->GetNormalProduct(), &recipe->GetQualityProduct(), &recipe->GetMasterCraftProduct()})
                EXPECT_EQ(1u, factory.GetCreateInfos().count(*product)) << setName << ": " << WideToUtf8(*product);
            for (const Recipe::Ingredient& ingredient : recipe->GetIngredients())
                EXPECT_TRUE(IsIngredient(factory, ingredient.name)) << setName << ": " << WideToUtf8(ingredient.name);
        }
    }

    int32_t books = 0;
    for (const auto& entry : factory.GetCreateInfos())
    {
        const RecipeItem* recipeItem = dynamic_cast<const RecipeItem*>(factory.GetItemPrototype(entry.first.c_str()));
        if (!recipeItem)
            continue;
        ++books;
        EXPECT_NE(nullptr, book->FindRecipeSet(recipeItem->GetRecipeName()))
            << WideToUtf8(entry.first) << " teaches " << WideToUtf8(recipeItem->GetRecipeName());
    }
    EXPECT_GT(books, 0);
    EXPECT_EQ(std::vector<std::string>(), ErrorLogMessages()) << ReadErrorLog();
}
