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

namespace
{
constexpr const char* StorePath = "../Data/UI/Pages/StorePage.lua";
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
        return dynamic_cast<StorePage*>(ui->GetPage(StorePath));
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
