// Crafting at the player's crafting quality: the product its perk chooses, a product that
// joins a held stack, and a craft that takes nothing unless the whole recipe is there and
// its product can be made. Run in the game's folder with the game's item catalogue.

#include "CharacterWorldFixture.h"
#include "GameplayEventLog.h"

#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Character/Traits/CraftingQualityPerk.h"
#include "Game/Items/Crafting/Recipe.h"
#include "Game/Items/Crafting/RecipeBook.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/ItemFactory.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/PlayStatistics.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Stands in for the game's play statistics so that a test can read back what crafting reported.
// Crafts are kept in the order heard; the other records are accepted with true and dropped.
class RecordedCrafts : public PlayStatistics
{
public:
    // The name is copied into a wstring, so an entry stays readable after the pointer given to
    // RecordCraft is no longer valid.
    std::vector<std::pair<std::wstring, int32_t>> crafts;

    bool RecordBlockMined(const wchar_t*) override { return true; }
    bool RecordItemPickup(const wchar_t*, int32_t) override { return true; }
    bool RecordCraft(const wchar_t* itemName, int32_t count) override
    {
        crafts.emplace_back(itemName, count);
        return true;
    }
    bool RecordPlayerHeal(float) override { return true; }
    bool RecordQuestTime(const wchar_t*, const wchar_t*, float) override { return true; }
    bool RecordQuestComplete(const wchar_t*, const wchar_t*) override { return true; }
    bool RecordPlayerDeath(const wchar_t*, const wchar_t*, float, int32_t) override { return true; }
    bool RecordEnemyKill(const wchar_t*, const wchar_t*, const wchar_t*, float, float, int32_t) override
    {
        return true;
    }
};

// Shares one recipe book, one inventory without an owner and one statistics recorder among the
// tests. They pick recipes by position: 0 is the plates, 1 the stone brick, 2 the product the
// catalogue lacks.
class RecipeTest : public CharacterWorldTest
{
protected:
    void SetUp() override
    {
        CharacterWorldTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it is checked here
        // before gameWorld is used.
        if (HasFatalFailure())
            return;
        RegisterBlueprint(gameWorld->GetFactory().GetObjectTypes(), "PlayerCharacter",
                          &CreateBlueprint<GameObject, PlayerCharacter>);
        WriteText("Player.lua", CharacterWorld::CharacterFile("", "PlayerCharacter"));
        // Plates of three grades from gravel and sulphur; stone taken twice; a product the
        // catalogue lacks.
        WriteText("Recipes.lua",
                  "RecipeSets = { { baseName = 'Test', displayName = 'Test', iconTextureName = '', craftTools = {},\n"
                  "  startLocked = false, Recipes = {\n"
                  "  { normalProduct = 'IronPlate1', qualityProduct = 'IronPlate2', masterCraftProduct = 'IronPlate3',\n"
                  "    craftQuantity = 2, Ingredients = { { ingredient = 'Gravel', quantity = 4 },\n"
                  "                                       { ingredient = 'Sulphur', quantity = 1 } } },\n"
                  "  { normalProduct = 'StoneBrick', qualityProduct = 'StoneBrick', masterCraftProduct = 'StoneBrick',\n"
                  "    craftQuantity = 1, Ingredients = { { ingredient = 'Stone', quantity = 2 },\n"
                  "                                       { ingredient = 'Stone', quantity = 3 } } },\n"
                  "  { normalProduct = 'NoSuchThing', qualityProduct = 'NoSuchThing', masterCraftProduct = 'NoSuchThing',\n"
                  "    craftQuantity = 1, Ingredients = { { ingredient = 'Stone', quantity = 1 } } },\n"
                  "} } }\n");
        ActiveWorld::SetMain(gameWorld);
        // The recorder is a member of the fixture, so it must be unregistered in TearDown before
        // the fixture is destroyed.
        PlayStatistics::Register(&statistics);
        book.reset(ENGINE_NEW RecipeBook(WidePath("Recipes.lua").c_str()));
        ASSERT_NE(nullptr, book);
        ASSERT_EQ(1u, book->GetRecipeSets().size());
        // RecipeAt does no bounds check; this count is what makes the positions 0 to 2 valid.
        ASSERT_EQ(3u, book->GetRecipeSets()[0]->GetRecipes().size());
        inventory.reset(ENGINE_NEW Inventory(nullptr));
        ASSERT_NE(nullptr, inventory);
        // Empties the inventory whatever its constructor put there, so that the counts in the
        // tests come from Give and Craft alone.
        inventory->DeleteAllItems();
        ClearErrorLog();
    }

    // GoogleTest runs this even when SetUp failed, hence the null check on the world. The
    // inventory and the book go first, while the world that made the items still stands.
    void TearDown() override
    {
        inventory.reset();
        book.reset();
        PlayStatistics::Register(nullptr);
        ActiveWorld::ClearMain(gameWorld);
        if (gameWorld)
            gameWorld->Clear();
        CharacterWorldTest::TearDown();
    }

    // The reference belongs to the book and is valid until TearDown resets it.
    const Recipe& RecipeAt(size_t index) const { return *book->GetRecipeSets()[0]->GetRecipes()[index]; }

    // A failed ASSERT here leaves only Give, and the calling test goes on. The item is not touched
    // after AddItem, since it may have joined a held stack.
    void Give(const wchar_t* name, int32_t count)
    {
        InventoryItem* item = gameWorld->GetItemFactory()->CreateItem(name, count);
        ASSERT_NE(nullptr, item) << ReadErrorLog();
        inventory->AddItem(item);
    }
    int32_t Count(const wchar_t* name) const { return inventory->GetItemCount(name); }

    RecordedCrafts statistics;
    std::unique_ptr<RecipeBook> book;
    std::unique_ptr<Inventory> inventory;
};
} // namespace

TEST_F(RecipeTest, TheProductFollowsThePlayersCraftingPerk)
{
    EXPECT_EQ(L"IronPlate1", RecipeAt(0).GetCurrentProduct()) << "without a player: the normal product";
    PlayerCharacter* player = dynamic_cast<PlayerCharacter*>(SpawnCharacter(Vector3(2.0f, 3.0f, 0.0f), "Player.lua"));
    ASSERT_NE(nullptr, player);
    // Neither GetCurrentProduct nor Craft is handed a player, so the world has to list the spawned
    // one before its perk can count.
    ASSERT_FALSE(gameWorld->GetPlayers().empty());
    ClearErrorLog();

    const struct
    {
        int32_t perkLevel;
        const wchar_t* product;
    } cases[] = {{0, L"IronPlate1"}, {1, L"IronPlate2"}, {2, L"IronPlate3"}};
    for (const auto& c : cases)
    {
        // Back to 0 before each perk, so that a level applied in the previous case cannot carry
        // over into this one.
        player->SetCraftingQuality(0);
        CraftingQualityPerk perk(c.perkLevel);
        perk.Apply(player);
        inventory->DeleteAllItems();
        // One ingredient is left over and one is used up: 9 - 4 leaves 5 gravel, 1 - 1 leaves no
        // sulphur stack at all.
        Give(L"Gravel", 9);
        Give(L"Sulphur", 1);
        statistics.crafts.clear();
        const std::string what = "perk level " + std::to_string(c.perkLevel);
        EXPECT_EQ(c.product, RecipeAt(0).GetCurrentProduct()) << what;
        ASSERT_TRUE(RecipeAt(0).HasIngredients(inventory.get())) << what;
        InventoryItem* made = RecipeAt(0).Craft(inventory.get());
        ASSERT_NE(nullptr, made) << what << ": " << ReadErrorLog();
        EXPECT_EQ(c.product, made->GetName()) << what;
        EXPECT_EQ(2, made->GetCount()) << what;
        // The returned item is the stack the inventory now holds, so the test must not delete it.
        EXPECT_EQ(made, inventory->FindItem(c.product)) << what;
        EXPECT_EQ(5, Count(L"Gravel")) << what;
        EXPECT_EQ(nullptr, inventory->FindItem(L"Sulphur")) << what << ": a stack used up leaves";
        // One entry with the whole quantity of 2, not one entry for each plate.
        const std::vector<std::pair<std::wstring, int32_t>> recorded = {{c.product, 2}};
        EXPECT_EQ(recorded, statistics.crafts) << what;
    }
    EXPECT_EQ(std::string(), ReadErrorLog());

    // One past the highest grade: the recipe falls back to the normal product, with a single
    // error.
    player->SetCraftingQuality(3);
    EXPECT_EQ(L"IronPlate1", RecipeAt(0).GetCurrentProduct());
    EXPECT_EQ(1, ErrorLogCount("Invalid crafting quality: 3")) << ReadErrorLog();
}

// Null is also what a failed craft returns, so success shows only in the counts, the changed flag
// and the empty error log.
TEST_F(RecipeTest, AProductThatJoinsAHeldStackGivesNull)
{
    Give(L"IronPlate1", 3);
    Give(L"Gravel", 4);
    Give(L"Sulphur", 2);
    InventoryItem* held = inventory->FindItem(L"IronPlate1");
    // Give has already altered the inventory; clearing the flag here means that only Craft can set
    // it again.
    inventory->ClearChanged();
    EXPECT_EQ(nullptr, RecipeAt(0).Craft(inventory.get()));
    EXPECT_EQ(held, inventory->FindItem(L"IronPlate1"));
    // 3 held + 2 crafted = 5, in the same stack object as before.
    EXPECT_EQ(5, held->GetCount());
    EXPECT_EQ(0, Count(L"Gravel"));
    EXPECT_EQ(1, Count(L"Sulphur"));
    EXPECT_TRUE(inventory->HasChanged());
    EXPECT_EQ(std::string(), ReadErrorLog());
}

// A craft made while another event is delivered reaches the statistics afterwards with
// its product's name, though the product joined the held stack and is gone by then.
TEST_F(RecipeTest, ACraftDuringADeliveryIsRecordedWithItsProductsName)
{
    Give(L"IronPlate1", 3);
    Give(L"Gravel", 4);
    Give(L"Sulphur", 1);
    GameplayEventLog events;
    events.DuringADelivery([&] {
        // Null because the two plates join the three already held.
        EXPECT_EQ(nullptr, RecipeAt(0).Craft(inventory.get()));
        EXPECT_TRUE(statistics.crafts.empty()) << "heard only once the delivery has ended";
    });
    EXPECT_EQ(5, Count(L"IronPlate1"));
    const std::vector<std::pair<std::wstring, int32_t>> recorded = {{L"IronPlate1", 2}};
    EXPECT_EQ(recorded, statistics.crafts);
    EXPECT_EQ(std::string(), ReadErrorLog());
}

TEST_F(RecipeTest, ACraftTakesNothingUnlessTheWholeRecipeIsThereAndItsProductCanBeMade)
{
    const struct
    {
        size_t recipe;
        std::vector<std::pair<const wchar_t*, int32_t>> carried;
        // What HasIngredients answers, which is about ingredients only: the last row has them, yet
        // Craft still gives null for want of a product.
        bool has;
        const char* message;
        const char* why;
    } cases[] = {
        {1, {{L"Stone", 4}}, false, "Not enough ingredients found!! Could have messed up inventory.",
         "one stack serves two positions: 2 + 3 of it are needed"},
        {0, {{L"Gravel", 9}}, false, "Not enough ingredients found!! Could have messed up inventory.",
         "the second ingredient is missing"},
        {0, {{L"Gravel", 3}, {L"Sulphur", 1}}, false,
         "Not enough ingredients found!! Could have messed up inventory.", "too few of the first"},
        {2, {{L"Stone", 4}}, true, "Create info for item doesn't exist:  NoSuchThing",
         "the product is not in the catalogue"},
    };
    for (const auto& c : cases)
    {
        inventory->DeleteAllItems();
        for (const auto& item : c.carried)
            Give(item.first, item.second);
        ClearErrorLog();
        EXPECT_EQ(c.has, RecipeAt(c.recipe).HasIngredients(inventory.get())) << c.why;
        EXPECT_EQ(nullptr, RecipeAt(c.recipe).Craft(inventory.get())) << c.why;
        // Each row names an item once, so its count can be compared directly with the amount
        // given.
        for (const auto& item : c.carried)
            EXPECT_EQ(item.second, Count(item.first)) << c.why << ": nothing taken";
        EXPECT_EQ(c.carried.size(), inventory->GetItems().size()) << c.why << ": nothing made";
        // The log was cleared before HasIngredients, so the exact list also shows that the check
        // itself reports nothing and Craft reports once.
        EXPECT_EQ(std::vector<std::string>{c.message}, ErrorLogMessages()) << c.why;
    }
    // Never cleared between the cases, so this covers all four failed crafts.
    EXPECT_TRUE(statistics.crafts.empty());

    // With enough for both positions, the stack goes whole.
    inventory->DeleteAllItems();
    // Exactly the sum of both positions, 2 + 3; the first case above fails with 4, though 4 would
    // satisfy either position alone.
    Give(L"Stone", 5);
    ASSERT_TRUE(RecipeAt(1).HasIngredients(inventory.get()));
    InventoryItem* made = RecipeAt(1).Craft(inventory.get());
    ASSERT_NE(nullptr, made) << ReadErrorLog();
    EXPECT_EQ(L"StoneBrick", made->GetName());
    EXPECT_EQ(nullptr, inventory->FindItem(L"Stone"));
    // Without an inventory the craft gives null.
    EXPECT_EQ(nullptr, RecipeAt(0).Craft(nullptr));
}
