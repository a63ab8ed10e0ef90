// The store screen with the start island's trader: the transaction states, the quantity
// panel and its totals, and a purchase and a sale carried out.

#include "../Crafting/PagesInPlayFixture.h"

#include "Game/GameObject/Character/ShopKeeperCharacter.h"
#include "Game/Store/Store.h"
#include "Game/UI/Inventory/ItemListEntry.h"
#include "Game/UI/Inventory/UIInventoryItem.h"
#include "Game/UI/Store/StorePage.h"
#include "UI/UIButton.h"
#include "UI/UIContainer.h"
#include "UI/UILabel.h"
#include "UI/UIScrollableList.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
constexpr const char* StorePageFilePath = "../Data/UI/Pages/StorePage.lua";
}

class StorePageTest : public PagesInPlayTest
{
protected:
    Store* TraderStore() const
    {
        for (const auto& entry : play->GetWorld()->GetObjects())
            if (ShopKeeperCharacter* keeper = dynamic_cast<ShopKeeperCharacter*>(entry.second))
                if (keeper->GetStore())
                    return keeper->GetStore();
        return nullptr;
    }
    StorePage* OpenStore()
    {
        Store* store = TraderStore();
        if (!store)
            return nullptr;
        play->OpenStore(store);
        if (!RunUntil([&] { return InPlay(MainGameSubState::Store); }))
            return nullptr;
        return dynamic_cast<StorePage*>(ui->GetPage(StorePageFilePath));
    }
    InventoryItem* Stock(Store* store, const wchar_t* name) const
    {
        for (InventoryItem* item : store->GetStock())
            if (item->GetName() == name)
                return item;
        return nullptr;
    }
};

TEST_F(StorePageTest, SelectingRequestingAndConfirmingBuysAndSells)
{
    inventory->SetMoney(100);
    StorePage* page = OpenStore();
    ASSERT_NE(nullptr, page);
    Store* store = page->GetStore();
    ASSERT_NE(nullptr, store);
    InventoryItem* wood = Stock(store, L"Wood");
    ASSERT_NE(nullptr, wood);
    EXPECT_EQ(Transaction_None, page->GetTransaction());
    const int32_t unit = page->UnitPrice(Transaction_Buy, *wood);
    ASSERT_GT(unit, 0);

    // A stock row selects a purchase; the buy button alone is enabled.
    page->SelectItem(wood, false, true);
    EXPECT_EQ(Transaction_Buy, page->GetTransaction());
    EXPECT_EQ(wood, page->GetSelectedItem());
    EXPECT_NE(UIButton::State_Disabled, page->GetPanels().button1->GetState());
    EXPECT_EQ(UIButton::State_Disabled, page->GetPanels().button2->GetState());

    // The wrong request only logs.
    page->HandleAction("RequestSellItem", Vector<std::string>());
    EXPECT_TRUE(ErrorLogHas("Transaction type doesn't match active transaction"));
    EXPECT_FALSE(page->GetPanels().panel->IsVisible());

    page->HandleAction("RequestBuyItem", Vector<std::string>());
    ASSERT_TRUE(page->GetPanels().panel->IsVisible());
    const int32_t most = std::min(wood->GetCount(), 100 / unit);
    EXPECT_EQ(most, page->GetQuantity());
    EXPECT_EQ(L"BUY", page->GetPanels().title->GetText());
    EXPECT_EQ(FormatWide(L"Total:  %d", unit * most), page->GetPanels().total->GetText());
    SavePicture("StorePage");

    // Buy two.
    page->SetQuantity(2);
    page->UpdateTotals();
    const int32_t woodBefore = Count(L"Wood");
    page->HandleAction("BuySellItemConfirm", Vector<std::string>());
    EXPECT_EQ(woodBefore + 2, Count(L"Wood"));
    EXPECT_EQ(100 - 2 * unit, inventory->GetMoney());
    EXPECT_FALSE(page->GetPanels().panel->IsVisible());
    EXPECT_EQ(nullptr, page->GetSelectedItem());
    // The panel's icon lets go of the item as it closes.
    EXPECT_EQ(nullptr, page->GetPanels().icon->GetItem());

    // Sell one first-aid kit of the player's; the whole stack of one shows no buttons.
    SetCount(L"FirstAidKit", 1);
    InventoryItem* kit = inventory->FindItem(L"FirstAidKit");
    ASSERT_NE(nullptr, kit);
    page->SelectItem(kit, true, true);
    EXPECT_EQ(Transaction_Sell, page->GetTransaction());
    page->HandleAction("RequestSellItem", Vector<std::string>());
    ASSERT_TRUE(page->GetPanels().panel->IsVisible());
    EXPECT_EQ(L"SELL", page->GetPanels().title->GetText());
    EXPECT_FALSE(page->GetPanels().upButton->IsVisible());
    const int32_t money = inventory->GetMoney();
    const int32_t earns = page->UnitPrice(Transaction_Sell, *kit);
    page->HandleAction("BuySellItemConfirm", Vector<std::string>());
    EXPECT_EQ(0, Count(L"FirstAidKit"));
    EXPECT_EQ(money + earns, inventory->GetMoney());
    EXPECT_EQ(nullptr, page->GetPanels().icon->GetItem());

    // Deselecting the selected row returns to none.
    page->SelectItem(wood, false, true);
    page->SelectItem(wood, false, false);
    EXPECT_EQ(Transaction_None, page->GetTransaction());
}

TEST_F(StorePageTest, StockThePlayerCannotPayForIsDisabledAndCannotBeRequested)
{
    inventory->SetMoney(0);
    StorePage* page = OpenStore();
    ASSERT_NE(nullptr, page);
    UIContainer* container = page->GetPanels().list->GetContainer();
    ASSERT_NE(nullptr, container);
    ASSERT_FALSE(container->GetChildren().empty());
    ItemListEntry* row = dynamic_cast<ItemListEntry*>(container->GetChildren()[0]);
    ASSERT_NE(nullptr, row);
    ASSERT_GT(page->UnitPrice(Transaction_Buy, *row->GetItem()), 0);
    // The rows hold their selection: a press selects and the button going up keeps it.
    EXPECT_TRUE(row->HoldsSelectionAfterClick());
    page->SelectItem(row->GetItem(), false, true);
    page->HandleAction("RequestBuyItem", Vector<std::string>());
    EXPECT_TRUE(ErrorLogHas("Requested transaction on something that isn't possible"));
    EXPECT_FALSE(page->GetPanels().panel->IsVisible());
}

TEST_F(StorePageTest, DraggingAStockRowOntoThePlayersPanelOpensThePurchase)
{
    inventory->SetMoney(100);
    StorePage* page = OpenStore();
    ASSERT_NE(nullptr, page);
    UIContainer* container = page->GetPanels().list->GetContainer();
    ASSERT_NE(nullptr, container);
    ItemListEntry* woodRow = nullptr;
    for (UIElement* child : container->GetChildren())
        if (ItemListEntry* row = dynamic_cast<ItemListEntry*>(child))
            if (row->GetItem() && row->GetItem()->GetName() == L"Wood")
                woodRow = row;
    ASSERT_NE(nullptr, woodRow);
    InventoryItem* wood = woodRow->GetItem();
    Drag(CentreOf(woodRow), CentreOf(page->GetLayout().GetLeftPanel()));
    EXPECT_EQ(Transaction_Buy, page->GetTransaction());
    EXPECT_EQ(wood, page->GetSelectedItem());
    EXPECT_TRUE(page->GetPanels().panel->IsVisible()) << ReadErrorLog();
    EXPECT_EQ(L"BUY", page->GetPanels().title->GetText());
}

// The checks both trading pages make before the quantity panel opens: every refusal is
// reported once with its own message, and a panel missing an element refuses quietly.
TEST_F(StorePageTest, TransactionRequestsAreRefusedWithTheirReasons)
{
    StorePage* page = OpenStore();
    ASSERT_NE(nullptr, page);
    Store* store = page->GetStore();
    ASSERT_NE(nullptr, store);
    InventoryItem* wood = Stock(store, L"Wood");
    ASSERT_NE(nullptr, wood);
    const TradePanels& panels = page->GetPanels();
    struct Case
    {
        int32_t kind;
        int32_t active;
        InventoryItem* selected;
        bool granted;
        const char* message;
    };
    const Case cases[] = {
        {Transaction_Buy, Transaction_Buy, wood, true, nullptr},
        {Transaction_Sell, Transaction_Sell, wood, true, nullptr},
        {Transaction_Sell, Transaction_Buy, wood, false, "Transaction type doesn't match active transaction"},
        {Transaction_Buy, Transaction_None, wood, false, "Transaction type doesn't match active transaction"},
        {Transaction_Buy, Transaction_Buy, nullptr, false, "Selected item is NULL"},
        // The kind is checked before the selection.
        {Transaction_Sell, Transaction_Buy, nullptr, false, "Transaction type doesn't match active transaction"},
    };
    for (const Case& c : cases)
    {
        ClearErrorLog();
        EXPECT_EQ(c.granted, panels.CanRequestTransaction(c.kind, c.active, c.selected)) << c.kind << " " << c.active;
        if (c.message)
        {
            EXPECT_EQ(1, ErrorLogCount(c.message)) << ReadErrorLog();
            EXPECT_EQ(1u, ErrorLogMessages().size()) << ReadErrorLog();
        }
        else
            EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    }
    TradePanels incomplete = panels;
    incomplete.total = nullptr;
    ClearErrorLog();
    EXPECT_FALSE(incomplete.CanRequestTransaction(Transaction_Buy, Transaction_Buy, wood));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

namespace
{
// The names of the items the visible rows of a list show, in order.
std::vector<std::wstring> StoreRowNames(UIScrollableList* list)
{
    std::vector<std::wstring> names;
    UIContainer* container = list ? list->GetContainer() : nullptr;
    if (!container)
        return names;
    for (UIElement* child : container->GetChildren())
        if (ItemListEntry* row = dynamic_cast<ItemListEntry*>(child))
            if (row->IsVisible() && row->GetItem())
                names.push_back(row->GetItem()->GetName());
    return names;
}

bool StoreNamesRepeat(std::vector<std::wstring> names)
{
    std::sort(names.begin(), names.end());
    return std::adjacent_find(names.begin(), names.end()) != names.end();
}
} // namespace

// The trader's stock (its essential first-aid kits beside the ones its medicine rule may
// draw) lists each item once, and so does it after the player sold the same item twice,
// part of a stack and then the rest.
TEST_F(StorePageTest, EachItemIsOneRowOfTheStockAfterTheRollAndAfterSellingItTwice)
{
    StorePage* page = OpenStore();
    ASSERT_NE(nullptr, page);
    Store* store = page->GetStore();
    ASSERT_NE(nullptr, store);
    EXPECT_FALSE(StoreNamesRepeat(StoreRowNames(page->GetPanels().list)));
    const int32_t kitsInStock = Stock(store, L"FirstAidKit") ? Stock(store, L"FirstAidKit")->GetCount() : 0;

    SetCount(L"FirstAidKit", 9);
    Frames(2);
    for (int32_t amount : {4, 5})
    {
        InventoryItem* kit = inventory->FindItem(L"FirstAidKit");
        ASSERT_NE(nullptr, kit);
        page->SelectItem(kit, true, true);
        page->HandleAction("RequestSellItem", Vector<std::string>());
        ASSERT_TRUE(page->GetPanels().panel->IsVisible()) << ReadErrorLog();
        page->SetQuantity(amount);
        page->HandleAction("BuySellItemConfirm", Vector<std::string>());
        Frames(2);
    }
    EXPECT_EQ(0, Count(L"FirstAidKit"));
    const std::vector<std::wstring> rows = StoreRowNames(page->GetPanels().list);
    EXPECT_EQ(1, std::count(rows.begin(), rows.end(), std::wstring(L"FirstAidKit")));
    EXPECT_FALSE(StoreNamesRepeat(rows));
    ASSERT_NE(nullptr, Stock(store, L"FirstAidKit"));
    EXPECT_EQ(kitsInStock + 9, Stock(store, L"FirstAidKit")->GetCount());
    // No row of the player's list names what was sold.
    const std::vector<std::wstring> carried = StoreRowNames(page->GetItemList());
    EXPECT_EQ(0, std::count(carried.begin(), carried.end(), std::wstring(L"FirstAidKit")));
}

// Clicking a quantity button steps the quantity once, however long the frames and however
// many of them the button stays down (none, for a press and release in one frame); held
// past the repeat delay it keeps stepping.
TEST_F(StorePageTest, AQuantityButtonStepsOncePerClickAtAnyFrameRate)
{
    StorePage* page = OpenStore();
    ASSERT_NE(nullptr, page);
    // Frames of a busy machine beside an unloaded one; a click holds the button about a
    // sixth of a second.
    const struct
    {
        float frameTime;
        int heldFrames;
    } rates[] = {{1.0f / 60.0f, 10}, {1.0f / 15.0f, 3}, {1.0f / 5.0f, 1}};
    for (const auto& rate : rates)
    {
        SCOPED_TRACE(rate.frameTime);
        auto frameOf = [&](float seconds) {
            MenuTest::SteppedCount() +=
                static_cast<int64_t>(seconds * MenuTest::SteppedFrequency) - MenuTest::SteppedFrameCounts;
            Frame();
        };
        SetCount(L"Stone", 500);
        Frames(2);
        InventoryItem* stone = inventory->FindItem(L"Stone");
        ASSERT_NE(nullptr, stone);
        page->SelectItem(stone, true, true);
        page->HandleAction("RequestSellItem", Vector<std::string>());
        ASSERT_TRUE(page->GetPanels().panel->IsVisible()) << ReadErrorLog();
        ASSERT_TRUE(page->GetPanels().downButton->IsVisible());
        page->SetQuantity(11);
        page->UpdateTotals();

        const Vector3 down = CentreOf(page->GetPanels().downButton);
        MoveTo(down.x, down.y);
        frameOf(rate.frameTime);
        for (int click = 0; click < 5; ++click)
        {
            Left(true);
            for (int i = 0; i < rate.heldFrames; ++i)
                frameOf(rate.frameTime);
            Left(false);
            frameOf(rate.frameTime);
        }
        EXPECT_EQ(6, page->GetQuantity());
        EXPECT_EQ(L"6", page->GetPanels().quantityLabel->GetText());
        // A quick click whose press and release fall into one frame is a step as well.
        Left(true);
        Left(false);
        frameOf(rate.frameTime);
        frameOf(rate.frameTime);
        EXPECT_EQ(5, page->GetQuantity());

        // Held for a second and a half: it repeats (a step a frame at most), never past the
        // most.
        const Vector3 up = CentreOf(page->GetPanels().upButton);
        MoveTo(up.x, up.y);
        frameOf(rate.frameTime);
        Left(true);
        for (float held = 0.0f; held < 1.5f; held += rate.frameTime)
            frameOf(rate.frameTime);
        Left(false);
        frameOf(rate.frameTime);
        EXPECT_GT(page->GetQuantity(), 5 + 3);
        EXPECT_LE(page->GetQuantity(), 500);
        page->HandleAction("BuySellItemCancel", Vector<std::string>());
    }
}

// The filter column of the store's frame lists the player's items of the chosen kind.
TEST_F(StorePageTest, TheFoodFilterListsOnlyFood)
{
    SetCount(L"Apple", 3);
    StorePage* page = OpenStore();
    ASSERT_NE(nullptr, page);
    Frames(2);
    const size_t everything = StoreRowNames(page->GetItemList()).size();
    ClickOn(page->FindElement(L"Filter_FOOD", true));
    Frames(2);
    EXPECT_EQ(InventoryFilter_Food, page->GetFilter());
    const std::vector<std::wstring> food = StoreRowNames(page->GetItemList());
    EXPECT_NE(food.end(), std::find(food.begin(), food.end(), std::wstring(L"Apple")));
    EXPECT_LT(food.size(), everything);
    for (const std::wstring& name : food)
        EXPECT_EQ(InventoryFilter_Food, inventory->FindItem(name)->GetSetupInfo().inventoryFilter)
            << WideToUtf8(name);
    ClickOn(page->FindElement(L"Filter_ALL", true));
    Frames(2);
    EXPECT_EQ(everything, StoreRowNames(page->GetItemList()).size());
    EXPECT_FALSE(ErrorLogHas("Action not found for: Filter_FOOD")) << ReadErrorLog();
}
