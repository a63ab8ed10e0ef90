// Recipe books read by the player: a locked set is learnt once and the book is used up; a
// known set or an unknown one leaves the book where it is.

#include "ConsumablesTestSupport.h"

#include "Game/Items/Consumables/RecipeItem.h"
#include "Game/Items/Crafting/RecipeBook.h"
#include "Game/Items/Crafting/RecipeSet.h"
#include "Game/Items/Inventory.h"

#include <memory>
#include <string>

namespace
{
using ConsumablesTestSupport::Book;

// One book for each outcome against RecipesFile: Cooking starts locked, Basics starts open and
// Nowhere is not in the file. Bread is there because the recipes of both sets name it as product
// and ingredient.
const std::string Catalogue = Book("CookingBook", "Cooking") + Book("BasicsBook", "Basics") +
                              Book("LostBook", "Nowhere") + ConsumablesTestSupport::Consumable("Bread", "");

class RecipeItemTest : public ConsumablesTest
{
};
} // namespace

TEST_F(RecipeItemTest, ABookTeachesItsSetOnce)
{
    MakeWorld(Catalogue);
    PlayerCharacter* player = NewPlayer();
    ASSERT_NE(nullptr, player);
    ASSERT_NE(nullptr, player->GetRecipeBook());
    RecipeSet* cooking = player->GetRecipeBook()->FindRecipeSet(L"Cooking");
    ASSERT_NE(nullptr, cooking);
    ASSERT_TRUE(cooking->locked);

    Inventory& inventory = *player->GetInventory();
    // A stack of two, so that the first use leaves a book behind to try again. The item is read
    // back from the slot, so the counts below are those of what the inventory holds.
    inventory.SetQuickSlot(2, Make(L"CookingBook", 2));
    InventoryItem* books = inventory.GetQuickSlot(2);
    ASSERT_NE(nullptr, books);
    inventory.UseQuickSlot(2, EquipLocation_PrimaryItem, true);
    EXPECT_FALSE(cooking->locked);
    EXPECT_EQ(1, books->GetCount());
    // NewPlayer emptied the recorder, so the one entry comes from this use. The text carries the
    // display name Fine Cooking, while the book and the lookup go by the base name Cooking.
    ASSERT_EQ(1u, messages.shown.size());
    EXPECT_EQ(L"You learned a new Recipe:  Fine Cooking", messages.shown[0].first);
    EXPECT_EQ(RecipeItem::MessageSeconds, messages.shown[0].second);

    // The second book of the stack finds the set known and stays.
    messages.shown.clear();
    inventory.UseQuickSlot(2, EquipLocation_PrimaryItem, true);
    EXPECT_EQ(books, inventory.FindItem(L"CookingBook"));
    EXPECT_EQ(1, books->GetCount());
    ASSERT_EQ(1u, messages.shown.size());
    EXPECT_EQ(L"You already know this recipe.", messages.shown[0].first);
    EXPECT_EQ(RecipeItem::MessageSeconds, messages.shown[0].second);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(RecipeItemTest, BooksThatTeachNothingStay)
{
    MakeWorld(Catalogue);
    struct Case
    {
        const char* what;
        const wchar_t* book;
        const wchar_t* told;
        int reports;
    };
    const Case cases[] = {
        {"a set open from the start", L"BasicsBook", L"You already know this recipe.", 0},
        // Reported once as the lock is looked up, once as the reader's book is searched.
        {"a set the recipe file lacks", L"LostBook", L"", 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // NewPlayer drops the player of the case before and empties the recorded messages, so
        // Texts() holds what this case's book said and nothing older.
        PlayerCharacter* player = NewPlayer();
        ASSERT_NE(nullptr, player);
        ClearErrorLog();
        std::unique_ptr<InventoryItem> book(Make(c.book, 1));
        ASSERT_NE(nullptr, book);
        // A use that teaches nothing returns false, and the count of 1 shows that the book was not
        // spent.
        EXPECT_FALSE(book->QuickUse(player));
        EXPECT_EQ(1, book->GetCount());
        EXPECT_EQ(c.told, messages.Texts());
        EXPECT_EQ(c.reports, ErrorLogCount("Error finding recipe set: 'Nowhere'")) << ReadErrorLog();
    }

    // Without a player at the controls every set counts as locked.
    PlayerCharacter* player = NewPlayer();
    ASSERT_NE(nullptr, player);
    std::unique_ptr<InventoryItem> basics(Make(L"BasicsBook", 1));
    // IsRecipeSetLocked takes no reader: it answers by the world's player, so unregistering that
    // player turns the answer for Basics from false to true although the file opens the set.
    EXPECT_FALSE(static_cast<RecipeItem*>(basics.get())->IsRecipeSetLocked());
    world->UnregisterObject(player);
    EXPECT_TRUE(static_cast<RecipeItem*>(basics.get())->IsRecipeSetLocked());
    // DropPlayers unregisters each listed player at tear-down, so this one goes back into the
    // world first.
    ASSERT_TRUE(world->AddObject(player));
}

TEST_F(RecipeItemTest, OnlyAPlayerCharacterLearns)
{
    MakeWorld(Catalogue);
    PlayerCharacter* player = NewPlayer();
    ASSERT_NE(nullptr, player);
    // A plain Character, never added to the world. The real player still has Cooking locked, so a
    // refusal here comes from who reads, not from a set already known.
    Character stranger(L"Stranger");
    std::unique_ptr<InventoryItem> book(Make(L"CookingBook", 1));
    RecipeItem* cookingBook = dynamic_cast<RecipeItem*>(book.get());
    ASSERT_NE(nullptr, cookingBook);
    EXPECT_FALSE(cookingBook->ApplyTo(&stranger));
    EXPECT_FALSE(cookingBook->ApplyTo(nullptr));
    EXPECT_FALSE(cookingBook->QuickUse(&stranger));
    EXPECT_EQ(1, cookingBook->GetCount());
    EXPECT_TRUE(player->GetRecipeBook()->FindRecipeSet(L"Cooking")->locked);
    EXPECT_TRUE(messages.shown.empty());

    // The copy teaches the same set.
    std::unique_ptr<InventoryItem> copy(book->Clone());
    RecipeItem* copied = dynamic_cast<RecipeItem*>(copy.get());
    ASSERT_NE(nullptr, copied);
    EXPECT_EQ(L"Cooking", copied->GetRecipeName());
    // The refused attempts left the set locked, so the unlocking seen next is the clone's own
    // work.
    EXPECT_TRUE(copied->QuickUse(player));
    EXPECT_FALSE(player->GetRecipeBook()->FindRecipeSet(L"Cooking")->locked);
}
