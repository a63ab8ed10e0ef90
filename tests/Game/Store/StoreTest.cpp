// The store: its stock rolled from the selection rules (price bands, exclusions, stack
// counts from a budget, rules that run out, weights), the essential items and the store
// timelines, recipe books the player knows, the seeded roll and the copy, the trade
// prices with the characters' trading factors, and buying and selling with every refusal.

#include "StoreWorldFixture.h"

#include "Core/Math/Random.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/Items/Crafting/RecipeBook.h"
#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/Store/StoreItemSelectInfo.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
class StoreTest : public StoreWorldTest
{
protected:
    static std::vector<std::string> Sorted(std::vector<std::string> list)
    {
        std::sort(list.begin(), list.end());
        return list;
    }

    static InventoryItem* Find(const Vector<InventoryItem*>& items, const wchar_t* name)
    {
        for (InventoryItem* item : items)
            if (item->GetName() == name)
                return item;
        return nullptr;
    }
};

using Names = std::vector<std::string>;
} // namespace

TEST_F(StoreTest, RulesOfferTheirPriceBandWithStacksFromTheBudgetUntilTheyRunOut)
{
    const struct
    {
        const char* store;
        Names stock;
    } cases[] = {
        // 10 <= price < 100: Pebble (9) and Gold (100) stay out; a budget of 100 buys 10
        // Wood at 10, 3 Stone at 30 and 1 Iron at 99. Ten places, three candidates: the
        // rule leaves the selector and the roll ends.
        {"PriceBand", {"Iron:1", "Stone:3", "Wood:10"}},
        // Stone excluded; a Diamond at 200 is beyond the budget and still a stack of 1, as
        // is an item whose unit price is 0.
        {"Excluding", {"Diamond:1", "Free Sample:1", "Iron:1", "Wood:10"}},
        // No room for random goods.
        {"Closed", {"Bread:1"}},
        // The drawn Wood joins the essential Wood: one row per item.
        {"Crossroads", {"Iron:1", "Stone:3", "Wood:14"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.store);
        StorePtr store(MakeStore(c.store));
        ASSERT_NE(nullptr, store);
        EXPECT_EQ(c.stock, Sorted(Stacks(store->GetStock())));
        EXPECT_TRUE(store->IsChanged());
        for (const StoreItemSelectInfo* rule : store->GetSelectInfos())
            EXPECT_TRUE(rule->IsExhausted() || std::string(c.store) == "Closed");
    }
    EXPECT_EQ(std::string(), ReadErrorLog());
}

TEST_F(StoreTest, EssentialItemsComeFirstWhileTheirTimelineIsOpenAndCountTowardTheLimit)
{
    // At "Default": Cake starts at "Chapter1", Old Map ends at "Default", Lantern names a
    // section the timeline lacks. Three essential items beside a limit of 2: all three,
    // and nothing drawn.
    StorePtr atDefault(MakeStore("Bakery"));
    ASSERT_NE(nullptr, atDefault);
    EXPECT_EQ((Names{"Bread:5", "Old Map:1", "Wood:7"}), Stacks(atDefault->GetStock()));
    EXPECT_EQ(1, ErrorLogCount("Create info for item doesn't exist:  Nothing Such")) << ReadErrorLog();
    EXPECT_EQ(6u, atDefault->GetEssentialItems().size()) << "the entry without a name is left out";

    // The stock of a living store stays as it was rolled; a store made (or copied) once the
    // narrative reached "Chapter1" offers the Cake and no longer the map.
    quests->StartNarrativeSection(L"Chapter1");
    ClearErrorLog();
    EXPECT_EQ((Names{"Bread:5", "Old Map:1", "Wood:7"}), Stacks(atDefault->GetStock()));
    StorePtr atChapter1(MakeStore("Bakery"));
    ASSERT_NE(nullptr, atChapter1);
    EXPECT_EQ((Names{"Bread:5", "Cake:2", "Wood:7"}), Stacks(atChapter1->GetStock()));
    StorePtr copy(ENGINE_NEW Store(*atDefault));
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(1, copy->GetReferenceCount());
    EXPECT_EQ((Names{"Bread:5", "Cake:2", "Wood:7"}), Stacks(copy->GetStock()));

    // Without a quest manager no timeline is open: nothing is sold.
    QuestManager::Destroy();
    quests = nullptr;
    StorePtr closed(MakeStore("PriceBand"));
    ASSERT_NE(nullptr, closed);
    EXPECT_TRUE(closed->GetStock().empty());
}

TEST_F(StoreTest, FaultyRulesAreReportedAndRecipeBooksOfKnownSetsAreNotOffered)
{
    StorePtr faulty(MakeStore("Faulty"));
    ASSERT_NE(nullptr, faulty);
    EXPECT_EQ(1, ErrorLogCount("Error getting item select info from table")) << ReadErrorLog();
    EXPECT_EQ(1, ErrorLogCount("Type not found for: 'Foood'")) << ReadErrorLog();
    ASSERT_EQ(1u, faulty->GetSelectInfos().size());
    EXPECT_EQ(StoreItemType::NotForSale, faulty->GetSelectInfos()[0]->storeItemType);

    // Without a player no set counts as learned.
    ClearErrorLog();
    StorePtr noPlayer(MakeStore("Library"));
    ASSERT_NE(nullptr, noPlayer);
    EXPECT_EQ((Names{"Blocks Book:1", "Mystery Book:1", "Workshop Book:1"}), Sorted(Stacks(noPlayer->GetStock())));
    EXPECT_EQ(std::string(), ReadErrorLog());

    // The player knows "Workshop" from the start and not "Blocks"; "Mystery" is no set of
    // its book and counts as not learned.
    PlayerCharacter* player = ENGINE_NEW PlayerCharacter(L"Reader");
    ASSERT_NE(nullptr, player);
    const Vector3 position(0.0f, 0.0f, 0.0f);
    player->Initialize(world->GetNextId(), world, &position, 0.0f);
    world->SetNextId(world->GetNextId() + 1);
    ASSERT_TRUE(world->AddObject(player));
    ASSERT_EQ(1u, world->GetPlayers().size());
    ClearErrorLog();
    StorePtr library(MakeStore("Library"));
    ASSERT_NE(nullptr, library);
    EXPECT_EQ((Names{"Blocks Book:1", "Mystery Book:1"}), Sorted(Stacks(library->GetStock())));
    EXPECT_EQ(1, ErrorLogCount("Error finding recipe set: 'Mystery'")) << ReadErrorLog();

    // Once learned, the Blocks book goes from new stores.
    player->GetRecipeBook()->FindRecipeSet(L"Blocks")->locked = false;
    StorePtr later(MakeStore("Library"));
    ASSERT_NE(nullptr, later);
    EXPECT_EQ((Names{"Mystery Book:1"}), Stacks(later->GetStock()));
}

TEST_F(StoreTest, TheSameSeedRollsTheSameStockAndWeightsChooseTheRule)
{
    RandomSeed(11);
    StorePtr first(MakeStore("TenRules"));
    RandomSeed(11);
    StorePtr second(MakeStore("TenRules"));
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    ASSERT_EQ(6u, first->GetStock().size());
    EXPECT_EQ(Stacks(first->GetStock()), Stacks(second->GetStock()));
    EXPECT_EQ("Bread:3", Stacks(first->GetStock())[0]) << "the essential item comes first";
    EXPECT_EQ(10u, first->GetSelectInfos().size());
    // Each stack: a budget of 20 to 400 over its unit price, at least 1.
    for (const InventoryItem* item : first->GetStock())
    {
        if (item->GetName() == L"Bread")
            continue;
        const int32_t price = item->GetSetupInfo().buyPrice;
        EXPECT_GE(item->GetCount(), std::max(1, 20 / price)) << WideToUtf8(item->GetName());
        EXPECT_LE(item->GetCount(), std::max(1, 400 / price)) << WideToUtf8(item->GetName());
    }

    // A copy holds the same rules and candidates, and a stock of its own.
    Store* copy = ENGINE_NEW Store(*first);
    ASSERT_NE(nullptr, copy);
    ASSERT_EQ(first->GetSelectInfos().size(), copy->GetSelectInfos().size());
    for (size_t i = 0; i < copy->GetSelectInfos().size(); ++i)
    {
        EXPECT_NE(first->GetSelectInfos()[i], copy->GetSelectInfos()[i]);
        EXPECT_EQ(first->GetSelectInfos()[i]->candidates.size(), copy->GetSelectInfos()[i]->candidates.size());
    }
    ASSERT_EQ(6u, copy->GetStock().size());
    for (const InventoryItem* item : copy->GetStock())
        EXPECT_FALSE(first->IsInStock(item));
    EXPECT_EQ(L"General Goods", copy->GetStoreName());
    copy->RemoveReference();

    // A rule of weight 0 is not chosen while another has candidates.
    for (uint32_t seed = 1; seed <= 20; ++seed)
    {
        RandomSeed(seed);
        StorePtr weighted(MakeStore("Weighted"));
        ASSERT_NE(nullptr, weighted);
        ASSERT_EQ(3u, weighted->GetStock().size());
        for (const InventoryItem* item : weighted->GetStock())
            EXPECT_EQ(static_cast<int32_t>(StoreItemType::CraftIngredient), item->GetSetupInfo().storeItemType)
                << "seed " << seed;
    }

    // Nor once the others have run out: the roll ends instead.
    StorePtr runsOut(MakeStore("WeightedRunsOut"));
    ASSERT_NE(nullptr, runsOut);
    EXPECT_FALSE(runsOut->GetStock().empty());
    EXPECT_FALSE(runsOut->GetSelectInfos()[1]->candidates.empty()) << "the rule of weight 0 had goods to offer";
    for (const InventoryItem* item : runsOut->GetStock())
        EXPECT_EQ(static_cast<int32_t>(StoreItemType::CraftIngredient), item->GetSetupInfo().storeItemType)
            << WideToUtf8(item->GetName());
    EXPECT_EQ(std::string(), ReadErrorLog());
}

TEST_F(StoreTest, PricesAreTheCeilingOfUnitTimesAmountTimesTheTradingFactor)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The trading value is held in 0..1.
    const struct
    {
        float value, held, buy, sell;
    } values[] = {
        {0.0f, 0.0f, 1.0f, 1.0f},  {1.0f, 1.0f, 0.75f, 1.25f}, {0.5f, 0.5f, 0.875f, 1.125f},
        {-2.0f, 0.0f, 1.0f, 1.0f}, {7.0f, 1.0f, 0.75f, 1.25f}, {nan, 0.0f, 1.0f, 1.0f},
    };
    Character* trader = MakeCharacter();
    for (const auto& v : values)
    {
        trader->SetTradingValue(v.value);
        EXPECT_EQ(v.held, trader->GetTradingValue()) << v.value;
        EXPECT_EQ(v.buy, trader->GetBuyPriceFactor()) << v.value;
        EXPECT_EQ(v.sell, trader->GetSellPriceFactor()) << v.value;
    }
    trader->SetTradingValue(0.4f);
    std::unique_ptr<Character> copy(static_cast<Character*>(trader->Clone()));
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(0.4f, copy->GetTradingValue());

    const struct
    {
        const wchar_t* item;
        int32_t amount;
        float value;
        bool hasCharacter;
        int32_t buy, sell;
    } cases[] = {
        // Wood: buy 10, sell 5.
        {L"Wood", 2, 1.0f, true, 15, 13}, // 20 x 0.75; 10 x 1.25 = 12.5
        {L"Wood", 3, 0.0f, true, 30, 15},
        {L"Wood", 2, 0.0f, false, 20, 10}, // no character: factor 1
        {L"Stone", 1, 0.5f, true, 27, 17}, // 26.25, 16.875
        {L"Free Sample", 5, 1.0f, true, 0, 0},
        {L"Wood", 0, 0.0f, true, 0, 0},
        {L"Wood", -4, 0.0f, true, 0, 0},
        // Beyond the int32 range: held at the largest sum of money.
        {L"Diamond", 20000000, 0.0f, true, Inventory::MaxMoney, Inventory::MaxMoney},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(WideToUtf8(c.item) + " x " + std::to_string(c.amount));
        std::unique_ptr<InventoryItem> item(Item(c.item, 1));
        ASSERT_NE(nullptr, item);
        trader->SetTradingValue(c.value);
        const Character* who = c.hasCharacter ? trader : nullptr;
        EXPECT_EQ(c.buy, Store::BuyPrice(*item, c.amount, who));
        EXPECT_EQ(c.sell, Store::SellPrice(*item, c.amount, who));
    }
}

TEST_F(StoreTest, BuyingPaysThePriceAndTakesAPartAsACloneOrTheWholeStack)
{
    StorePtr store(MakeStore("PriceBand"));
    ASSERT_NE(nullptr, store);
    InventoryItem* wood = Find(store->GetStock(), L"Wood");
    InventoryItem* iron = Find(store->GetStock(), L"Iron");
    ASSERT_NE(nullptr, wood);
    ASSERT_NE(nullptr, iron);
    wood->SetCount(5);

    // 2 of 5 at 10 with the factor 0.75 cost 15; the stock keeps 3.
    Character* buyer = MakeCharacter(100);
    buyer->SetTradingValue(1.0f);
    store->SetChanged(false);
    EXPECT_TRUE(store->BuyItem(buyer, wood, 2));
    EXPECT_EQ(85, buyer->GetInventory()->GetMoney());
    EXPECT_EQ(3, wood->GetCount());
    InventoryItem* bought = buyer->GetInventory()->FindItem(L"Wood");
    ASSERT_NE(nullptr, bought);
    EXPECT_NE(wood, bought);
    EXPECT_EQ(2, bought->GetCount());
    EXPECT_TRUE(store->IsChanged());

    // The whole stack with exactly its price: the very object leaves the stock.
    Character* rich = MakeCharacter(75);
    rich->SetTradingValue(1.0f);
    EXPECT_TRUE(store->BuyItem(rich, iron, 1));
    EXPECT_EQ(0, rich->GetInventory()->GetMoney());
    EXPECT_FALSE(store->IsInStock(iron));
    EXPECT_EQ(iron, rich->GetInventory()->FindItem(L"Iron"));

    // The rest of the Wood joins the stack the buyer carries.
    EXPECT_TRUE(store->BuyItem(buyer, wood, 3));
    EXPECT_EQ(5, buyer->GetInventory()->GetItemCount(L"Wood"));
    EXPECT_EQ(1u, buyer->GetInventory()->GetItems().size());
    EXPECT_EQ((Names{"Stone:3"}), Stacks(store->GetStock()));
    EXPECT_EQ(std::string(), ReadErrorLog());

    // Refusals change nothing.
    InventoryItem* stone = store->GetStock()[0];
    Character* poor = MakeCharacter(89);
    InventoryItem* carried = Carry(poor, L"Stone", 1);
    const struct
    {
        const char* what;
        Character* buyer;
        InventoryItem* item;
        int32_t amount;
        const char* message;
    } refusals[] = {
        {"an amount of 0", poor, stone, 0, nullptr},
        {"a negative amount", poor, stone, -1, nullptr},
        {"more than the stock", MakeCharacter(1000), stone, 4, nullptr},
        {"too little money (3 cost 90)", poor, stone, 3, nullptr},
        {"an item not in the stock", poor, carried, 1, "Store item not found in store"},
        {"no buyer", nullptr, stone, 1, nullptr},
        {"no item", poor, nullptr, 1, nullptr},
    };
    for (const auto& r : refusals)
    {
        SCOPED_TRACE(r.what);
        ClearErrorLog();
        const int32_t money = r.buyer ? r.buyer->GetInventory()->GetMoney() : 0;
        EXPECT_FALSE(store->BuyItem(r.buyer, r.item, r.amount));
        EXPECT_EQ((Names{"Stone:3"}), Stacks(store->GetStock()));
        if (r.buyer)
        {
            EXPECT_EQ(money, r.buyer->GetInventory()->GetMoney());
            EXPECT_EQ(r.buyer == poor ? 1 : 0, r.buyer->GetInventory()->GetItemCount(L"Stone"));
        }
        if (r.message)
            EXPECT_EQ(1, ErrorLogCount(r.message)) << ReadErrorLog();
        else
            EXPECT_EQ(std::string(), ReadErrorLog());
    }
}

TEST_F(StoreTest, SellingMovesTheWholeStackOrACloneAndMoneyStaysInRange)
{
    StorePtr store(MakeStore("Closed"));
    ASSERT_NE(nullptr, store);
    Character* seller = MakeCharacter(0);
    seller->SetTradingValue(1.0f);
    InventoryItem* wood = Carry(seller, L"Wood", 3);
    InventoryItem* stone = Carry(seller, L"Stone", 3);

    // 1 of 3 moves a clone: ceil(1 x 5 x 1.25) = 7.
    EXPECT_TRUE(store->SellItem(seller, wood, 1));
    EXPECT_EQ(7, seller->GetInventory()->GetMoney());
    EXPECT_EQ(2, wood->GetCount());
    EXPECT_FALSE(store->IsInStock(wood));
    // 2 of 2 join the Wood the store took a moment ago: the stock lists each item once,
    // however often it is sold.
    EXPECT_TRUE(store->SellItem(seller, wood, 2));
    EXPECT_EQ(7 + 13, seller->GetInventory()->GetMoney());
    EXPECT_EQ(nullptr, seller->GetInventory()->FindItem(L"Wood"));
    EXPECT_EQ((Names{"Bread:1", "Wood:3"}), Stacks(store->GetStock()));

    // The money stops at the largest sum.
    seller->GetInventory()->SetMoney(Inventory::MaxMoney - 5);
    EXPECT_TRUE(store->SellItem(seller, stone, 1));
    EXPECT_EQ(Inventory::MaxMoney, seller->GetInventory()->GetMoney());
    EXPECT_EQ(std::string(), ReadErrorLog());

    // A held item sold whole leaves the hand and every reference to it.
    InventoryItem* knife = Carry(seller, L"Knife", 1);
    InventoryItem* club = Carry(seller, L"Club", 1);
    Inventory* inventory = seller->GetInventory();
    inventory->SetQuickSlot(3, knife);
    inventory->EquipToLocation(knife, EquipLocation_PrimaryItem, true);
    inventory->EquipToLocation(club, EquipLocation_PrimaryItem, true);
    ASSERT_EQ(knife, inventory->GetLastPrimaryItem());
    EXPECT_TRUE(store->SellItem(seller, club, 1));
    EXPECT_TRUE(store->IsInStock(club)) << "a whole stack of a name the stock lacks moves as the very object";
    EXPECT_TRUE(store->SellItem(seller, knife, 1));
    EXPECT_EQ(inventory->GetDefaultPrimaryItem(), inventory->GetPrimaryItem());
    EXPECT_EQ(nullptr, inventory->GetLastPrimaryItem());
    EXPECT_EQ(nullptr, inventory->GetQuickSlot(3));

    // Refusals change nothing.
    const Names stock = Stacks(store->GetStock());
    const struct
    {
        const char* what;
        Character* seller;
        InventoryItem* item;
        int32_t amount;
        const char* message;
    } refusals[] = {
        {"an amount of 0", seller, stone, 0, nullptr},
        {"a negative amount", seller, stone, -2, nullptr},
        {"more than carried", seller, stone, 3, nullptr},
        {"an item of the stock", seller, store->GetStock()[0], 1, "Inventory item to sell not found in inventory."},
        {"the bare hand", seller, inventory->GetDefaultPrimaryItem(), 1,
         "Inventory item to sell not found in inventory."},
        {"no seller", nullptr, stone, 1, nullptr},
    };
    for (const auto& r : refusals)
    {
        SCOPED_TRACE(r.what);
        ClearErrorLog();
        seller->GetInventory()->SetMoney(10);
        EXPECT_FALSE(store->SellItem(r.seller, r.item, r.amount));
        EXPECT_EQ(stock, Stacks(store->GetStock()));
        EXPECT_EQ(10, seller->GetInventory()->GetMoney());
        EXPECT_EQ(2, stone->GetCount());
        if (r.message)
            EXPECT_EQ(1, ErrorLogCount(r.message)) << ReadErrorLog();
        else
            EXPECT_EQ(std::string(), ReadErrorLog());
    }
}
