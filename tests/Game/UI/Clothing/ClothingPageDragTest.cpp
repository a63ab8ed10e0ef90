// Dragging with the mouse on the inventory screen in play: a row into a pocket (the HUD
// shows it once the screen is closed), the helmet onto the head (worn, the totals change)
// and out of it again (taken off).

#include "ClothingPageTestFixture.h"

#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/UI/Hud/HUDPage.h"
#include "Game/UI/Inventory/ItemListEntry.h"
#include "Game/UI/Inventory/ItemSlot.h"
#include "Game/UI/Inventory/UIInventoryItem.h"
#include "UI/UIContainer.h"
#include "UI/UILabel.h"
#include "UI/UIScrollableList.h"

// Drives the inventory screen with mouse drags and checks the result in both the inventory and the
// interface. Each test opens the page, picks a filter, runs a frame so the rows are placed, then
// looks up the item's row and drags from its centre to a slot's frame image. The row lookup and
// the label reader serve both ends of that path: one finds where a drag starts, the other captures
// totals to compare before and after.
class ClothingPageDragTest : public ClothingPageTest
{
protected:
    // The row of the item, or null.
    ItemListEntry* RowOf(InventoryPage* page, const InventoryItem* item) const
    {
        // Without a list or container the search ends in null. Rows match by item pointer, not by
        // name, so two stacks of the same kind stay distinct.
        UIContainer* container = page->GetItemList() ? page->GetItemList()->GetContainer() : nullptr;
        if (container)
            for (UIElement* child : container->GetChildren())
                if (ItemListEntry* row = dynamic_cast<ItemListEntry*>(child))
                    if (row->GetItem() == item)
                        return row;
        return nullptr;
    }
    std::wstring Text(UIPage* page, const wchar_t* label) const
    {
        UILabel* found = page->FindElementT<UILabel>(label, true);
        // A missing label yields a fixed text instead of a null access. Two such readings are
        // equal, so the checks that wearing the helmet changes the totals would then fail.
        return found ? found->GetText() : std::wstring(L"(missing)");
    }
};

TEST_F(ClothingPageDragTest, ARowDraggedIntoAPocketShowsInTheHudOnceTheScreenIsClosed)
{
    InventoryItem* radio = inventory->FindItem(L"Radio");
    ASSERT_NE(nullptr, radio);
    // The radio must start in the tenth pocket (index 9), or the later check that this pocket was
    // emptied would prove nothing.
    ASSERT_EQ(radio, inventory->GetQuickSlot(9));
    HUDPage* hud = dynamic_cast<HUDPage*>(ui->GetPage(MainGameSubStates::HudPagePath));
    ASSERT_NE(nullptr, hud);

    ClothingPage* page = Open();
    ASSERT_NE(nullptr, page);
    page->HandleAction("Filter_QUEST", Vector<std::string>());
    // The list places its rows in its next update.
    Frame();
    ItemListEntry* row = RowOf(page, radio);
    ASSERT_NE(nullptr, row) << "listed under its filter";
    // A drag starts at a screen point, so a row scrolled outside the list's box could not be
    // picked up there.
    const AABB view = page->GetItemList()->GetBoundingBox(false);
    const Vector3 rowCentre = CentreWithChildren(row);
    ASSERT_TRUE(view.Contains(rowCentre)) << "the row is in view";
    // Quick slots count from zero and the HUD names from one: Pocket1 + 4 is quick slot 4 and
    // "Pocket5", while quick slot 9 is "Pocket10".
    ItemSlot* pocket5 = page->GetSlot(EquipLocation_Pocket1 + 4);
    ASSERT_NE(nullptr, pocket5);
    Drag(rowCentre, CentreOf(pocket5->GetFrameImage()));
    EXPECT_EQ(radio, inventory->GetQuickSlot(4));
    EXPECT_EQ(nullptr, inventory->GetQuickSlot(9)) << "one pocket per item";
    ASSERT_NE(nullptr, pocket5->GetIcon());
    EXPECT_EQ(radio, pocket5->GetIcon()->GetItem());
    EXPECT_EQ(nullptr, ui->GetDraggedElement());

    // Read before closing, so a repaint caused by the return to play counts as an increase.
    const uint32_t painted = hud->GetIconPaintCount();
    PressTab();
    ASSERT_TRUE(RunUntil([&] { return InPlay(); }));
    Frames(2);
    EXPECT_GT(hud->GetIconPaintCount(), painted);
    UIElement* hudPocket5 = hud->FindElement(L"Pocket5", true);
    UIElement* hudPocket10 = hud->FindElement(L"Pocket10", true);
    ASSERT_NE(nullptr, hudPocket5);
    ASSERT_NE(nullptr, hudPocket10);
    EXPECT_TRUE(hudPocket5->FindElement(L"EquipIconImage")->IsVisible());
    EXPECT_FALSE(hudPocket10->FindElement(L"EquipIconImage")->IsVisible());
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}

TEST_F(ClothingPageDragTest, TheHelmetDraggedOntoTheHeadIsWornAndDraggedOutComesOff)
{
    InventoryItem* helmet = inventory->FindItem(L"PilotHelmet");
    ASSERT_NE(nullptr, helmet);
    // The head must be bare here, as the totals read below stand for the state without the helmet.
    ASSERT_EQ(nullptr, inventory->GetEquippedAt(EquipLocation_Helmet));
    ClothingPage* page = Open();
    ASSERT_NE(nullptr, page);
    page->HandleAction("Filter_CLOTHES", Vector<std::string>());
    Frame();
    const std::wstring weight = Text(page, L"TotalWeightValueLabel");
    const std::wstring armour = Text(page, L"TotalArmorValueLabel");
    ItemListEntry* row = RowOf(page, helmet);
    ASSERT_NE(nullptr, row);
    ItemSlot* head = page->GetClothingSlot(EquipLocation_Helmet);
    ASSERT_NE(nullptr, head);
    ASSERT_NE(nullptr, head->GetFrameImage());

    Drag(CentreWithChildren(row), CentreOf(head->GetFrameImage()));
    EXPECT_EQ(helmet, inventory->GetEquippedAt(EquipLocation_Helmet));
    // The inventory is checked straight after the drag, the page's icon and labels two frames
    // later.
    Frames(2);
    ASSERT_NE(nullptr, head->GetIcon());
    EXPECT_EQ(helmet, head->GetIcon()->GetItem());
    EXPECT_NE(weight, Text(page, L"TotalWeightValueLabel"));
    EXPECT_NE(armour, Text(page, L"TotalArmorValueLabel"));
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();

    // Out of the slot and over the list: taken off, nothing dropped.
    Drag(CentreOf(head->GetFrameImage()), CentreOf(page->GetItemList()));
    Frames(2);
    EXPECT_EQ(nullptr, inventory->GetEquippedAt(EquipLocation_Helmet));
    EXPECT_TRUE(Holds(helmet));
    // A null drop item shows that letting go over the list did not start a drop.
    EXPECT_EQ(nullptr, page->GetDropItem());
    // The totals must return to exactly the texts read before the helmet was worn.
    EXPECT_EQ(weight, Text(page, L"TotalWeightValueLabel"));
    EXPECT_EQ(armour, Text(page, L"TotalArmorValueLabel"));
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}
