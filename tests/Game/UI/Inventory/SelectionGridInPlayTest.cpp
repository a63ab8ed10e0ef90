// The selection grids with a player in play: pockets write the player's quick slots and
// merge stacks without losing or doubling items, and the drop slot throws items into the
// world only once they have left the inventory.

#include "../MenuProgramFixture.h"

#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Pickups/Kinds/ItemPickupObject.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/InventorySetupInfo.h"
#include "Game/States/MainGameState.h"
#include "Game/UI/Inventory/DropSlot.h"
#include "Game/UI/Inventory/Pockets.h"
#include "Game/UI/Inventory/UIInventoryItem.h"
#include "Game/World/GameWorld.h"

#include <algorithm>
#include <vector>

namespace
{
const char* const GridPage = "../Data/UI/Pages/UITestSelectionGridsPage.lua";

// An item outside any inventory; the caller hands it to one or deletes it.
InventoryItem* NewItem(const wchar_t* name, ItemType type, int32_t maxStack, int32_t count, int32_t pickupType = 0)
{
    InventorySetupInfo setup;
    setup.name = name;
    setup.itemDisplayName = name;
    setup.maxStackAmount = maxStack;
    setup.pickupType = pickupType;
    setup.inventoryIconFile = L"../Data/Materials/Textures/Icons/Icon_medkit.tga";
    InventoryItem* item = ENGINE_NEW InventoryItem(name, setup, type);
    if (item)
        item->SetCount(count);
    return item;
}
} // namespace

class SelectionGridInPlayTest : public MenuProgramTest
{
protected:
    void SetUp() override
    {
        MenuProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        play = game->GetMainGameState();
        ASSERT_NE(nullptr, play);
        ClickOn(ui->GetPage(MenuState::MainMenuPagePath)->FindElement(L"NewGameButton", true));
        for (int i = 0; i < 60 && !InPlay(); ++i)
            Frame();
        ASSERT_TRUE(InPlay());
        player = game->GetFirstCharacter();
        ASSERT_NE(nullptr, player);
        inventory = player->GetInventory();
        ASSERT_NE(nullptr, inventory);
        ui->ShowPage(GridPage);
        page = ui->GetPage(GridPage);
        ASSERT_NE(nullptr, page);
        pockets = page->FindElementT<Pockets>(L"Pockets", true);
        slot = page->FindElementT<DropSlot>(L"DropSlot", true);
        ASSERT_TRUE(pockets && slot);
        ClearErrorLog();
    }
    bool Holds(const InventoryItem* item) const
    {
        const Vector<InventoryItem*>& items = inventory->GetItems();
        return std::find(items.begin(), items.end(), item) != items.end();
    }
    bool OnPage(const UIElement* element) const
    {
        const Vector<UIElement*>& elements = page->GetElements();
        return std::find(elements.begin(), elements.end(), element) != elements.end();
    }
    // A carried item: the one the inventory now holds under that name.
    InventoryItem* Carry(InventoryItem* item)
    {
        return inventory->AddItem(item);
    }
    UIInventoryItem* Icon(InventoryItem* item)
    {
        UIInventoryItem* icon = page->CreateDynamicElementT<UIInventoryItem>("UIInventoryItem");
        EXPECT_NE(nullptr, icon);
        if (!icon)
            return nullptr;
        icon->SetItem(item);
        page->AddElement(icon);
        return icon;
    }
    ItemPickupObject* PickupOf(const InventoryItem* item) const
    {
        for (const auto& entry : play->GetWorld()->GetObjects())
            if (ItemPickupObject* pickup = dynamic_cast<ItemPickupObject*>(entry.second))
                if (pickup->GetItem() == item)
                    return pickup;
        return nullptr;
    }

    MainGameState* play = nullptr;
    Character* player = nullptr;
    Inventory* inventory = nullptr;
    UIPage* page = nullptr;
    Pockets* pockets = nullptr;
    DropSlot* slot = nullptr;
};

// The column is the quick slot whatever the row; what pockets refuse leaves the slots as
// they were; a pick-up whose drag cannot start keeps the item in its quick slot.
TEST_F(SelectionGridInPlayTest, PocketsWriteTheQuickSlotOfTheirColumn)
{
    InventoryItem* blade = Carry(NewItem(L"Test Blade", ItemType_Weapon, 1, 1));
    InventoryItem* hat = Carry(NewItem(L"Test Hat", ItemType_Clothing, 1, 1));
    ASSERT_TRUE(blade && hat);
    UIInventoryItem* bladeIcon = Icon(blade);
    UIInventoryItem* hatIcon = Icon(hat);
    ASSERT_TRUE(bladeIcon && hatIcon);
    const IntVector2 cell(1, 2);
    std::vector<InventoryItem*> before;
    for (int32_t index = 0; index < Inventory::QuickSlotCount; ++index)
        before.push_back(inventory->GetQuickSlot(index));
    EXPECT_FALSE(pockets->AcceptDragObject(hatIcon, pockets->GetCellCentre(cell), false));
    ASSERT_TRUE(pockets->AcceptDragObject(bladeIcon, pockets->GetCellCentre(cell), false));
    before[2] = blade;
    for (int32_t index = 0; index < Inventory::QuickSlotCount; ++index)
        EXPECT_EQ(before[index], inventory->GetQuickSlot(index)) << index;

    ASSERT_TRUE(ui->BeginDrag(hatIcon, hatIcon));
    pockets->OnMousePressed(pockets->GetCellCentre(cell));
    EXPECT_EQ(bladeIcon, pockets->GetCellContent(cell));
    EXPECT_EQ(blade, inventory->GetQuickSlot(2)) << "the slot is filled again";
    Frame();
    ui->EndDrag();

    inventory->ClearChanged();
    pockets->OnMousePressed(pockets->GetCellCentre(cell));
    EXPECT_EQ(nullptr, pockets->GetCellContent(cell));
    EXPECT_EQ(nullptr, inventory->GetQuickSlot(2));
    EXPECT_TRUE(inventory->HasChanged());
    EXPECT_TRUE(Holds(blade)) << "out of the pocket, still carried";
    Frame();
    EXPECT_EQ(bladeIcon, ui->GetDraggedElement());
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}

// An icon dropped on a pocket holding the same item name: merged when the stack has room,
// swapped otherwise; two icons of one item object are never merged into themselves.
TEST_F(SelectionGridInPlayTest, PocketStacksMergeWithoutLosingOrDoublingItems)
{
    struct Case
    {
        const char* what;
        bool sameObject;
        int32_t limit;
        int32_t kept, dropped;
        bool merged;
    };
    const Case cases[] = {
        {"one object", true, 20, 10, 10, false},
        {"two objects, room for the drop", false, 20, 10, 5, true},
        {"two objects, no room", false, 12, 10, 5, false},
    };
    int32_t column = 0;
    for (const Case& c : cases)
    {
        const std::wstring name = L"Test Ration " + std::to_wstring(column);
        const IntVector2 cell(0, column);
        InventoryItem* kept = Carry(NewItem(name.c_str(), ItemType_Consumable, c.limit, c.kept));
        ASSERT_NE(nullptr, kept) << c.what;
        InventoryItem* dropped = c.sameObject ? kept : NewItem(name.c_str(), ItemType_Consumable, c.limit, c.dropped);
        ASSERT_NE(nullptr, dropped) << c.what;
        UIInventoryItem* keptIcon = Icon(kept);
        UIInventoryItem* droppedIcon = Icon(dropped);
        ASSERT_TRUE(keptIcon && droppedIcon) << c.what;
        ASSERT_TRUE(pockets->PlaceInCell(keptIcon, cell)) << c.what;
        ASSERT_EQ(kept, inventory->GetQuickSlot(column)) << c.what;

        ASSERT_TRUE(pockets->AcceptDragObject(droppedIcon, pockets->GetCellCentre(cell), false)) << c.what;
        EXPECT_EQ(droppedIcon, pockets->GetCellContent(cell)) << c.what;
        Frame();
        if (c.sameObject)
        {
            EXPECT_FALSE(OnPage(keptIcon)) << c.what << ": the other icon just goes";
            EXPECT_EQ(nullptr, ui->GetDraggedElement()) << c.what;
            EXPECT_EQ(c.kept, kept->GetCount()) << c.what;
            EXPECT_TRUE(Holds(kept)) << c.what;
            EXPECT_EQ(kept, inventory->GetQuickSlot(column)) << c.what;
        }
        else if (c.merged)
        {
            EXPECT_FALSE(OnPage(keptIcon)) << c.what;
            EXPECT_EQ(nullptr, ui->GetDraggedElement()) << c.what;
            EXPECT_EQ(c.kept + c.dropped, dropped->GetCount()) << c.what;
            // The merged-away stack left the inventory (and was deleted): one stack remains.
            EXPECT_FALSE(Holds(kept)) << c.what;
            EXPECT_EQ(dropped, inventory->FindItem(name)) << c.what;
            EXPECT_EQ(dropped, inventory->GetQuickSlot(column)) << c.what;
            EXPECT_EQ(c.kept + c.dropped, inventory->GetItemCount(name)) << c.what;
        }
        else
        {
            // Swapped: the pocket's icon is dragged on, and what the dropped icon now shows
            // is the stack the inventory keeps for its quick slot, never a deleted item.
            EXPECT_TRUE(OnPage(keptIcon)) << c.what;
            EXPECT_EQ(keptIcon, ui->GetDraggedElement()) << c.what;
            EXPECT_EQ(pockets, ui->GetDragOwner()) << c.what;
            EXPECT_TRUE(Holds(kept)) << c.what;
            EXPECT_EQ(inventory->GetQuickSlot(column), droppedIcon->GetItem()) << c.what;
            EXPECT_TRUE(Holds(droppedIcon->GetItem())) << c.what;
            ui->EndDrag();
        }
        ++column;
    }
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}

// The drop slot: the item leaves the inventory (and its quick slot) and lies as a pickup at
// the player's feet that waits for the player to step off; an item no pickup can be made
// of stays carried.
TEST_F(SelectionGridInPlayTest, TheDropSlotThrowsTheItemOutOfTheInventory)
{
    InventoryItem* rope = Carry(NewItem(L"Test Rope", ItemType_Usable, 1, 1));
    ASSERT_NE(nullptr, rope);
    inventory->SetQuickSlot(0, rope);
    UIInventoryItem* icon = Icon(rope);
    ASSERT_NE(nullptr, icon);
    const Vector3 at = slot->GetCellCentre(IntVector2(0, 0));
    ASSERT_TRUE(slot->AcceptDragObject(icon, at, false));
    EXPECT_EQ(nullptr, slot->GetCellContent(IntVector2(0, 0)));
    EXPECT_FALSE(Holds(rope));
    EXPECT_EQ(nullptr, inventory->GetQuickSlot(0));
    ItemPickupObject* pickup = PickupOf(rope);
    ASSERT_NE(nullptr, pickup);
    EXPECT_EQ(PickupStateDropped, pickup->GetState());
    EXPECT_TRUE(pickup->GetWaitForPlayerExit());
    const Vector3 feet = play->GetPlayerCharacter()->GetPosition();
    EXPECT_NEAR(feet.x, pickup->GetPosition().x, 0.5f);
    EXPECT_NEAR(feet.y, pickup->GetPosition().y, 0.5f);
    Frame();
    EXPECT_FALSE(OnPage(icon));

    InventoryItem* tablet = Carry(NewItem(L"Test Tablet", ItemType_Usable, 1, 1, 99));
    ASSERT_NE(nullptr, tablet);
    inventory->SetQuickSlot(1, tablet);
    icon = Icon(tablet);
    ASSERT_NE(nullptr, icon);
    ClearErrorLog();
    ASSERT_TRUE(slot->AcceptDragObject(icon, at, false));
    EXPECT_TRUE(ErrorLogHas("Invalid pickup type: 99")) << ReadErrorLog();
    EXPECT_TRUE(Holds(tablet));
    EXPECT_EQ(tablet, inventory->GetQuickSlot(1));
    EXPECT_EQ(nullptr, PickupOf(tablet));
    EXPECT_EQ(nullptr, slot->GetCellContent(IntVector2(0, 0)));
    Frame();
    EXPECT_FALSE(OnPage(icon));

    // The bare hand is no item to throw away.
    InventoryItem* hand = inventory->GetDefaultPrimaryItem();
    ASSERT_NE(nullptr, hand);
    icon = Icon(hand);
    ASSERT_NE(nullptr, icon);
    ASSERT_TRUE(slot->AcceptDragObject(icon, at, false));
    EXPECT_EQ(hand, inventory->GetDefaultPrimaryItem());
    EXPECT_EQ(nullptr, PickupOf(hand));
    Frame();
    EXPECT_FALSE(OnPage(icon));
}
