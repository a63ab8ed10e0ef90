// The inventory screen in play: the key opens it with the player framed at the page's
// marker and closes it again; the filters; the equipment box at two window sizes; the drop
// box, also when the item changes while the box is open.

#include "ClothingPageTestFixture.h"

#include "Game/Camera/CharacterShipCameraController.h"
#include "Game/Camera/FixedPositionCameraController.h"
#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/GameObject/Pickups/Kinds/ItemPickupObject.h"
#include "Game/Items/ItemFactory.h"
#include "Game/UI/Inventory/ItemListEntry.h"
#include "Game/UI/Inventory/ItemSlot.h"
#include "Game/UI/Inventory/UIInventoryItem.h"
#include "Render/OrthoCamera.h"
#include "UI/UIButton.h"
#include "UI/UIContainer.h"
#include "UI/UILabel.h"
#include "UI/UIScrollableList.h"

#include <cmath>
#include <cstring>

namespace
{
// The list's shown rows, in list order (rows left over from a longer list wait hidden).
Vector<ItemListEntry*> Rows(InventoryPage* page)
{
    Vector<ItemListEntry*> rows;
    if (page->GetItemList() && page->GetItemList()->GetContainer())
        for (UIElement* child : page->GetItemList()->GetContainer()->GetChildren())
            if (ItemListEntry* row = dynamic_cast<ItemListEntry*>(child))
                if (row->IsVisible())
                    rows.push_back(row);
    return rows;
}
} // namespace

class ClothingPageScreenTest : public ClothingPageTest
{
protected:
    // The player's centre on the window, in UI coordinates, as the game camera shows it.
    Vector3 PlayerOnScreen() const
    {
        OrthoCamera* camera = play->GetCamera();
        Vector3 centre = player->GetPosition();
        centre.y += player->GetCollisionHeight() / 2.0f;
        const Vector3 from = camera->GetPosition();
        const Vector2 ndc = camera->ProjectPoint(Vector3(centre.x - from.x, centre.y - from.y, 0.0f));
        return Vector3(ndc.x * Width / 2.0f, ndc.y * Height / 2.0f, 0.0f);
    }
    // The world's item pickups holding an item of that name.
    Vector<ItemPickupObject*> Pickups(const std::wstring& name) const
    {
        Vector<ItemPickupObject*> found;
        for (const auto& entry : play->GetWorld()->GetObjects())
        {
            ItemPickupObject* pickup = dynamic_cast<ItemPickupObject*>(entry.second);
            if (pickup && !pickup->IsDestroyed() && pickup->GetItem() && pickup->GetItem()->GetName() == name)
                found.push_back(pickup);
        }
        return found;
    }
    // Opens the drop box for the item as a drag let go over empty screen does.
    void OpenDropBox(ClothingPage* page, InventoryItem* item)
    {
        UIInventoryItem* icon = page->CreateDynamicElementT<UIInventoryItem>("UIInventoryItem");
        ASSERT_NE(nullptr, icon);
        icon->SetItem(item);
        Vector3 start(0.0f, 0.0f, 0.0f);
        // Between the left panel and the equipment box, above the HUD strip.
        ASSERT_TRUE(page->HandleDrop(nullptr, icon, &start, Vector3(60.0f, 150.0f, 0.0f)));
        Frame();
    }
    UILabel* QuantityLabel(ClothingPage* page) const
    {
        return page->FindElementT<UILabel>(L"BuySellQuantityLabel", true);
    }
    UIInventoryItem* BoxIcon(ClothingPage* page) const
    {
        return page->FindElementT<UIInventoryItem>(L"BuySellItemIcon", true);
    }
    bool BoxShown(ClothingPage* page) const { return page->FindElement(L"DropConfirmBox", true)->IsVisible(); }
    void Act(ClothingPage* page, const char* action) { page->HandleAction(action, Vector<std::string>()); }
};

TEST_F(ClothingPageScreenTest, TheKeyOpensTheScreenWithThePlayerFramedAndClosesIt)
{
    ClothingPage* page = Open();
    ASSERT_NE(nullptr, page);
    EXPECT_EQ(MainGameSubState::Clothing, play->GetSubState());
    EXPECT_TRUE(page->IsVisible());
    EXPECT_EQ(player, page->GetCharacter());
    EXPECT_TRUE(game->IsPaused());
    EXPECT_EQ(play->GetFixedPositionController(), play->GetCurrentCameraController());
    EXPECT_EQ(inventory->GetItems().size(), Rows(page).size());
    // Every hand and pocket slot, and every clothing slot, is found.
    for (int32_t location = EquipLocation_PrimaryItem; location <= EquipLocation_Pocket10; ++location)
        EXPECT_NE(nullptr, page->GetSlot(location)) << location;
    for (int32_t location = EquipLocation_Helmet; location <= EquipLocation_Feet; ++location)
        EXPECT_NE(nullptr, page->GetClothingSlot(location)) << location;
    // What the player wears is in its slot.
    ItemSlot* feet = page->GetClothingSlot(EquipLocation_Feet);
    ASSERT_NE(nullptr, feet->GetIcon());
    EXPECT_EQ(inventory->GetEquippedAt(EquipLocation_Feet), feet->GetIcon()->GetItem());

    // The player is drawn where the page's marker is.
    const Vector3 marker = page->GetCharacterPosition()->GetWorldPosition();
    const Vector3 shown = PlayerOnScreen();
    EXPECT_NEAR(marker.x, shown.x, 2.0f);
    EXPECT_NEAR(marker.y, shown.y, 2.0f);

    PressTab();
    ASSERT_TRUE(RunUntil([&] { return InPlay(); }));
    EXPECT_FALSE(page->IsVisible());
    EXPECT_EQ(nullptr, page->GetCharacter());
    EXPECT_FALSE(game->IsPaused());
    EXPECT_EQ(play->GetCharacterShipController(), play->GetCurrentCameraController());
    // Closed, it names none of the items play may use up before it opens again.
    EXPECT_TRUE(Rows(page).empty());
    for (UIElement* row : page->GetItemList()->GetContainer()->GetChildren())
        EXPECT_EQ(nullptr, static_cast<ItemListEntry*>(row)->GetItem());
    EXPECT_EQ(nullptr, page->GetSlot(EquipLocation_Pocket1 + 5)->GetIcon());
    EXPECT_EQ(nullptr, page->GetClothingSlot(EquipLocation_Feet)->GetIcon());

    // Opened again, it lists everything again.
    ASSERT_EQ(page, Open());
    EXPECT_EQ(inventory->GetItems().size(), Rows(page).size());
    EXPECT_NE(nullptr, page->GetClothingSlot(EquipLocation_Feet)->GetIcon());
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}

TEST_F(ClothingPageScreenTest, TheFiltersNarrowTheListAndTheIndicatorFollows)
{
    ClothingPage* page = Open();
    ASSERT_NE(nullptr, page);
    UIElement* indicator = page->FindElement(L"FilterIndicator", true);
    ASSERT_NE(nullptr, indicator);
    const float indicatorX = indicator->GetLocalPosition().x;
    // The start inventory has something under every filter.
    const struct
    {
        const char* action;
        int32_t filter;
    } filters[] = {{"Filter_CLOTHES", 1}, {"Filter_WEAPONS", 2}, {"Filter_FOOD", 3},
                   {"Filter_BUILDING", 4}, {"Filter_QUEST", 5}, {"Filter_ALL", 0}};
    for (const auto& entry : filters)
    {
        SCOPED_TRACE(entry.action);
        Act(page, entry.action);
        EXPECT_EQ(entry.filter, page->GetFilter());
        Vector<InventoryItem*> expected;
        for (InventoryItem* item : inventory->GetItems())
            if (entry.filter == 0 || item->GetSetupInfo().inventoryFilter == entry.filter)
                expected.push_back(item);
        EXPECT_FALSE(expected.empty());
        const Vector<ItemListEntry*> rows = Rows(page);
        ASSERT_EQ(expected.size(), rows.size());
        for (size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(expected[i], rows[i]->GetItem()) << "in inventory order";
        UIButton* button = page->FindElementT<UIButton>(std::wstring(entry.action, entry.action + strlen(entry.action)),
                                                       true);
        ASSERT_NE(nullptr, button);
        EXPECT_EQ(button, page->GetFilterButton());
        EXPECT_EQ(UIButton::State_Pressed, button->GetState());
        EXPECT_FLOAT_EQ(button->GetLocalPosition().y, indicator->GetLocalPosition().y);
        EXPECT_FLOAT_EQ(indicatorX, indicator->GetLocalPosition().x);
    }
    // Only one filter button stays pressed.
    EXPECT_EQ(UIButton::State_Idle, page->FindElementT<UIButton>(L"Filter_QUEST", true)->GetState());

    // Clicked with the mouse: the button stays pressed, also when clicked again, and the
    // one pressed before is let go.
    UIButton* weapons = page->FindElementT<UIButton>(L"Filter_WEAPONS", true);
    UIButton* quest = page->FindElementT<UIButton>(L"Filter_QUEST", true);
    ASSERT_NE(nullptr, weapons);
    ASSERT_NE(nullptr, quest);
    Act(page, "Filter_QUEST");
    for (int click = 0; click < 2; ++click)
    {
        SCOPED_TRACE(click);
        ClickOn(weapons);
        Frame();
        EXPECT_EQ(2, page->GetFilter());
        EXPECT_EQ(UIButton::State_Pressed, weapons->GetState());
        EXPECT_NE(UIButton::State_Pressed, quest->GetState());
        EXPECT_FLOAT_EQ(weapons->GetLocalPosition().y, indicator->GetLocalPosition().y);
    }

    // A filter name of another case is not a filter action here: it goes on to the actions
    // of the UI (which do not know it) and the filter stays.
    Act(page, "Filter_WEAPONS");
    ClearErrorLog();
    Act(page, "filter_ALL");
    EXPECT_EQ(2, page->GetFilter());
    EXPECT_NE(std::string::npos, ReadErrorLog().find("Action not found for: filter_ALL"));
    // An unknown filter keeps the filter but lists again.
    ClearErrorLog();
    Act(page, "Filter_NOTHING");
    EXPECT_EQ(2, page->GetFilter());
    EXPECT_EQ(nullptr, page->GetFilterButton());
}

TEST_F(ClothingPageScreenTest, TheEquipmentBoxKeepsItsSizeOnTallWindowsAndShrinksOnLowOnes)
{
    ClothingPage* page = Open();
    ASSERT_NE(nullptr, page);
    UIElement* box = page->GetEquipBox();
    ASSERT_NE(nullptr, box);
    const Vector2 size = page->GetEquipBoxBaseSize();
    const Vector2 pos = page->GetEquipBoxBasePos();
    const struct
    {
        int32_t width, height;
        float scale;
    } cases[] = {{1920, 1080, 1.0f}, {1920, 1200, 1.0f}, {683, 384, 384.0f / 1080.0f}, {1366, 768, 768.0f / 1080.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.height);
        page->OnShow(c.width, c.height);
        const Vector3 at = box->GetWorldPosition();
        // Flush with the right edge of the window.
        EXPECT_NEAR(c.width / 2.0f - size.x * c.scale / 2.0f, at.x, 1e-3f);
        EXPECT_NEAR(pos.y * c.scale, at.y, 1e-3f);
        EXPECT_NEAR(c.scale, box->GetLocalScale().x, 1e-6f);
        EXPECT_NEAR(c.scale, box->GetLocalScale().y, 1e-6f);
    }
    page->OnShow(Width, Height);
}

TEST_F(ClothingPageScreenTest, TheDropBoxCountsWithinTheStackAndDropsWhatIsLeftOfIt)
{
    ClothingPage* page = Open();
    ASSERT_NE(nullptr, page);
    InventoryItem* stack = nullptr;
    for (InventoryItem* item : inventory->GetItems())
        if (item->GetCount() >= 20 && item->GetSetupInfo().inventoryFilter != InventoryFilter_NotDroppable)
            stack = item;
    ASSERT_NE(nullptr, stack) << "the start inventory holds a stack of 20 or more";
    const std::wstring name = stack->GetName();
    const int32_t count = stack->GetCount();

    OpenDropBox(page, stack);
    EXPECT_TRUE(BoxShown(page));
    EXPECT_EQ(stack, page->GetDropItem());
    EXPECT_EQ(count, page->GetDropCount());
    EXPECT_EQ(stack, BoxIcon(page)->GetItem());
    EXPECT_EQ(std::to_wstring(count), QuantityLabel(page)->GetText());
    // Not above the stack, not below one.
    Act(page, "DropCountUp");
    EXPECT_EQ(count, page->GetDropCount());
    for (int i = 0; i < count + 3; ++i)
        Act(page, "DropCountDown");
    EXPECT_EQ(1, page->GetDropCount());
    Act(page, "DropCountUp");
    Act(page, "DropCountUp");
    EXPECT_EQ(3, page->GetDropCount());
    EXPECT_EQ(L"3", QuantityLabel(page)->GetText());

    const size_t before = Pickups(name).size();
    Act(page, "DropItemConfirm");
    Frame();
    EXPECT_FALSE(BoxShown(page));
    EXPECT_EQ(nullptr, page->GetDropItem());
    EXPECT_EQ(nullptr, BoxIcon(page)->GetItem());
    ASSERT_TRUE(Holds(stack));
    EXPECT_EQ(count - 3, stack->GetCount()) << "the rest stays listed";
    const Vector<ItemPickupObject*> pickups = Pickups(name);
    ASSERT_EQ(before + 1, pickups.size());
    EXPECT_EQ(3, pickups.back()->GetItem()->GetCount());

    // The whole stack: the item itself goes into the pickup.
    OpenDropBox(page, stack);
    Act(page, "DropItemConfirm");
    Frame();
    EXPECT_FALSE(Holds(stack));
    bool moved = false;
    for (ItemPickupObject* pickup : Pickups(name))
        moved = moved || pickup->GetItem() == stack;
    EXPECT_TRUE(moved);
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}

TEST_F(ClothingPageScreenTest, TheDropBoxLetsGoOfAnItemThatChangedWhileItWasOpen)
{
    ClothingPage* page = Open();
    ASSERT_NE(nullptr, page);
    // What happens to the item while the box is open, and what confirming then drops.
    enum class Change
    {
        UsedUp,      // gone from the inventory and deleted
        TakenOut,    // out of the inventory, kept by someone else
        FewerLeft,   // still listed, with fewer than the box asks for
        PageHidden,  // the screen closes instead
    };
    const struct
    {
        Change change;
        const char* what;
        bool dropped;
    } cases[] = {{Change::UsedUp, "used up", false},
                 {Change::TakenOut, "taken out", false},
                 {Change::FewerLeft, "fewer left", true},
                 {Change::PageHidden, "screen closed", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A stack of its own for each case, under a name of its own.
        const std::wstring name = L"FirstAidKit";
        InventoryItem* made = ItemFactory::GetMain()->CreateItem(name.c_str(), 12);
        ASSERT_NE(nullptr, made);
        inventory->RemoveItemAmount(name.c_str(), inventory->GetItemCount(name));
        InventoryItem* item = inventory->AddItem(made);
        ASSERT_NE(nullptr, item);
        if (!page->IsVisible())
            page = Open();
        ASSERT_NE(nullptr, page);
        OpenDropBox(page, item);
        ASSERT_EQ(item, page->GetDropItem());
        const size_t before = Pickups(name).size();

        InventoryItem* kept = nullptr;
        switch (c.change)
        {
        case Change::UsedUp: inventory->RemoveItem(item, true); break;
        case Change::TakenOut:
            inventory->RemoveItem(item, false);
            kept = item;
            break;
        case Change::FewerLeft: item->SetCount(4); break;
        case Change::PageHidden:
            PressTab();
            ASSERT_TRUE(RunUntil([&] { return InPlay(); }));
            EXPECT_FALSE(BoxShown(page));
            EXPECT_EQ(nullptr, page->GetDropItem());
            EXPECT_EQ(nullptr, BoxIcon(page)->GetItem()) << "the box's icon forgets the item";
            break;
        }
        // The frame in between reads nothing through the stale pointer.
        Frame();
        if (c.change != Change::PageHidden)
            Act(page, "DropItemConfirm");
        Frame();
        EXPECT_FALSE(BoxShown(page));
        EXPECT_EQ(nullptr, page->GetDropItem());
        const Vector<ItemPickupObject*> pickups = Pickups(name);
        if (c.dropped)
        {
            ASSERT_EQ(before + 1, pickups.size());
            EXPECT_EQ(4, pickups.back()->GetItem()->GetCount()) << "clamped to what is left";
            EXPECT_FALSE(Holds(item));
        }
        else
            EXPECT_EQ(before, pickups.size());
        delete kept;
    }
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}

TEST_F(ClothingPageScreenTest, AnIconLetGoOverAPanelOrUndroppableOpensNoBox)
{
    ClothingPage* page = Open();
    ASSERT_NE(nullptr, page);
    InventoryItem* kit = inventory->FindItem(L"FirstAidKit");
    ASSERT_NE(nullptr, kit);
    const int32_t count = kit->GetCount();
    const Vector3 overList = CentreOf(page->GetItemList());
    const struct
    {
        const char* where;
        Vector3 point;
        int32_t filter;
        bool opens;
    } cases[] = {{"over the item list", overList, InventoryFilter_Food, false},
                 {"over the equipment box", CentreOf(page->GetEquipBox()), InventoryFilter_Food, false},
                 {"an item that never leaves", Vector3(60.0f, 150.0f, 0.0f), InventoryFilter_NotDroppable, false},
                 {"empty screen", Vector3(60.0f, 150.0f, 0.0f), InventoryFilter_Food, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.where);
        kit->SetInventoryFilter(c.filter);
        UIInventoryItem* icon = page->CreateDynamicElementT<UIInventoryItem>("UIInventoryItem");
        ASSERT_NE(nullptr, icon);
        icon->SetItem(kit);
        page->AddElement(icon);
        Vector3 start(0.0f, 0.0f, 0.0f);
        EXPECT_TRUE(page->HandleDrop(nullptr, icon, &start, c.point));
        Frame();
        // The icon is put away in every case.
        for (UIElement* element : page->GetElements())
            EXPECT_NE(static_cast<UIElement*>(icon), element);
        EXPECT_EQ(c.opens, BoxShown(page));
        EXPECT_EQ(c.opens ? kit : nullptr, page->GetDropItem());
        EXPECT_EQ(c.opens ? count : 0, page->GetDropCount());
        Act(page, "DropItemCancel");
        EXPECT_FALSE(BoxShown(page));
    }
    kit->SetInventoryFilter(InventoryFilter_Food);
    EXPECT_EQ(count, kit->GetCount());
    EXPECT_TRUE(Holds(kit));
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}
