// The stash screen in a new game: stashing part of a stack and taking it back, the
// transfer states, and both lists rebuilt whenever the screen is shown.

#include "../Crafting/PagesInPlayFixture.h"

#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/Store/Stash.h"
#include "Game/UI/Inventory/ItemListEntry.h"
#include "Game/UI/Inventory/UIInventoryItem.h"
#include "Game/UI/PlayerStashPage/PlayerStashPage.h"
#include "UI/UIButton.h"
#include "UI/UIContainer.h"
#include "UI/UILabel.h"

namespace
{
constexpr const char* StashPath = "../Data/UI/Pages/PlayerStashPage.lua";

// Collects the items behind the list's visible rows in child order, skipping children that are not
// item rows. A null list or a list with no container also gives an empty result, so an empty
// vector alone does not prove that the list was built.
std::vector<InventoryItem*> RowItems(UIScrollableList* list)
{
    std::vector<InventoryItem*> items;
    if (UIContainer* container = list ? list->GetContainer() : nullptr)
        for (UIElement* child : container->GetChildren())
            if (ItemListEntry* row = dynamic_cast<ItemListEntry*>(child))
                if (row->IsVisible())
                    items.push_back(row->GetItem());
    return items;
}
} // namespace

class PlayerStashPageTest : public PagesInPlayTest
{
};

// Drives the page by action name, not by mouse. The counts go 10 carried and 0 stashed, then 6 and
// 4, then 10 and 0.
TEST_F(PlayerStashPageTest, StashingFourOfTenAndTakingThemBack)
{
    SetCount(L"FirstAidKit", 10);
    PlayerStashPage* page = Open<PlayerStashPage>(MainGameSubState::PlayerStash, StashPath);
    ASSERT_NE(nullptr, page);
    Stash& stash = player->GetStash();
    InventoryItem* kits = inventory->FindItem(L"FirstAidKit");
    ASSERT_NE(nullptr, kits);

    // Stashing runs as a sale and taking back as a purchase: an inventory item selected with true
    // as the second argument gives Transaction_Sell, and the stash entry selected below with false
    // gives Transaction_Buy.
    page->SelectItem(kits, true, true);
    EXPECT_EQ(Transaction_Sell, page->GetTransaction());
    page->HandleAction("RequestStashItem", Vector<std::string>());
    ASSERT_TRUE(page->GetPanels().panel->IsVisible());
    EXPECT_EQ(L"STASH", page->GetPanels().title->GetText());
    // The quantity starts at the full stack, so a partial transfer has to set its own number
    // before confirming.
    EXPECT_EQ(10, page->GetQuantity());
    EXPECT_TRUE(page->GetPanels().upButton->IsVisible());
    page->SetQuantity(4);
    page->UpdateTotals();
    // The unit value comes from the page itself, so this checks the multiplication by 4 and the
    // label's format, not any particular price.
    EXPECT_EQ(FormatWide(L"Total:  %d", page->UnitValue(Transaction_Sell, *kits) * 4),
              page->GetPanels().total->GetText());
    page->HandleAction("StashSplitItemConfirm", Vector<std::string>());
    EXPECT_EQ(6, Count(L"FirstAidKit"));
    ASSERT_EQ(1u, stash.GetItems().size());
    EXPECT_EQ(4, stash.GetItems()[0]->GetCount());
    // Confirming also ends the transfer: no transaction is left and the panel's icon holds no
    // item.
    EXPECT_EQ(Transaction_None, page->GetTransaction());
    EXPECT_EQ(nullptr, page->GetPanels().icon->GetItem());

    // The stash reports the change: its list shows the new entry at the next update.
    Frames(2);
    // The vectors compare pointers, so the row must refer to the stash's own entry; another stack
    // of equal kind and count would not match.
    EXPECT_EQ(std::vector<InventoryItem*>{stash.GetItems()[0]}, RowItems(page->GetPanels().list));
    SavePicture("PlayerStashPage");

    // Take all four back.
    InventoryItem* stashed = stash.GetItems()[0];
    page->SelectItem(stashed, false, true);
    EXPECT_EQ(Transaction_Buy, page->GetTransaction());
    page->HandleAction("RequestUnStashItem", Vector<std::string>());
    EXPECT_EQ(L"TAKE", page->GetPanels().title->GetText());
    // The stashed stack is 4, so the starting quantity already covers all of it and no SetQuantity
    // call is needed.
    EXPECT_EQ(4, page->GetQuantity());
    page->HandleAction("StashSplitItemConfirm", Vector<std::string>());
    EXPECT_EQ(10, Count(L"FirstAidKit"));
    EXPECT_TRUE(stash.GetItems().empty());
    Frames(2);
    EXPECT_TRUE(RowItems(page->GetPanels().list).empty());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// The first visit deliberately leaves a transfer unconfirmed, so that the second opening has
// something to cancel.
TEST_F(PlayerStashPageTest, ShowingTheScreenAgainRebuildsBothListsAndCancelsTheTransfer)
{
    SetCount(L"FirstAidKit", 10);
    PlayerStashPage* page = Open<PlayerStashPage>(MainGameSubState::PlayerStash, StashPath);
    ASSERT_NE(nullptr, page);
    InventoryItem* kits = inventory->FindItem(L"FirstAidKit");
    page->SelectItem(kits, true, true);
    page->HandleAction("RequestStashItem", Vector<std::string>());
    ASSERT_TRUE(page->GetPanels().panel->IsVisible());

    // Back to play; meanwhile the stash is changed without a report (as a load replaces
    // it), then the screen is opened again.
    play->SetRequestedSubState(MainGameSubState::Play);
    // The change of substate is only requested above, so the test runs until play is back before
    // it touches the stash.
    ASSERT_TRUE(RunUntil([&] { return InPlay(); }));
    Stash& stash = player->GetStash();
    stash.AddItem(ItemFactory::GetMain()->CreateItem(L"Wood", 7));
    // Must follow AddItem: with the changed flag cleared, the new row can't be credited to a
    // change report, only to the screen being shown again.
    stash.SetChanged(false);
    page = Open<PlayerStashPage>(MainGameSubState::PlayerStash, StashPath);
    ASSERT_NE(nullptr, page);
    EXPECT_EQ(Transaction_None, page->GetTransaction());
    EXPECT_EQ(nullptr, page->GetSelectedItem());
    EXPECT_FALSE(page->GetPanels().panel->IsVisible());
    ASSERT_EQ(1u, stash.GetItems().size());
    // No extra frames run after Open here, unlike after a reported change, so the list must
    // already be rebuilt when Open returns.
    EXPECT_EQ(std::vector<InventoryItem*>{stash.GetItems()[0]}, RowItems(page->GetPanels().list));
}

TEST_F(PlayerStashPageTest, DraggingAStashRowOntoTheInventoryTakesTheWholeStack)
{
    // Starting from zero kits means that the 4 counted at the end all came out of the stash.
    SetCount(L"FirstAidKit", 0);
    Stash& stash = player->GetStash();
    stash.AddItem(ItemFactory::GetMain()->CreateItem(L"FirstAidKit", 4));
    PlayerStashPage* page = Open<PlayerStashPage>(MainGameSubState::PlayerStash, StashPath);
    ASSERT_NE(nullptr, page);
    UIContainer* container = page->GetPanels().list->GetContainer();
    ASSERT_NE(nullptr, container);
    // Exactly one child makes index 0 below both valid and certain to be the stashed kits.
    ASSERT_EQ(1u, container->GetChildren().size());
    // No quantity is set and no confirm action is sent: the drop alone moves all 4, and the
    // quantity panel is not showing afterwards.
    Drag(CentreOf(container->GetChildren()[0]), CentreOf(page->GetLayout().GetLeftPanel()));
    EXPECT_EQ(4, Count(L"FirstAidKit"));
    EXPECT_TRUE(stash.GetItems().empty());
    EXPECT_FALSE(page->GetPanels().panel->IsVisible());
    Frames(2);
    EXPECT_TRUE(RowItems(page->GetPanels().list).empty());
}

TEST_F(PlayerStashPageTest, TheStartIslandsChestOpensTheStash)
{
    WorldArea* area = play->GetWorld()->GetCurrentArea();
    ASSERT_NE(nullptr, area);
    PlaceableObject* chest = nullptr;
    // Slots can be null, hence the check before the name is read. The loop doesn't stop at a
    // match, so with several chests the last would be used.
    for (PlaceableObject* placeable : area->GetPlaceableSlots().GetSlots())
        if (placeable && placeable->GetNameString() == L"StashChest")
            chest = placeable;
    ASSERT_NE(nullptr, chest);
    EXPECT_TRUE(chest->IsInteractive());
    EXPECT_TRUE(chest->CanInteract());
    chest->StartInteraction(player);
    // The screen need not be open as soon as StartInteraction returns, so the substate is polled.
    EXPECT_TRUE(RunUntil([&] { return InPlay(MainGameSubState::PlayerStash); }));
}
