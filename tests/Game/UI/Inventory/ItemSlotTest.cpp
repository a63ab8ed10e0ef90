// Equipment slots: which items go where (and are equipped there), picking an icon up and
// dropping it on another slot (swaps between like slots, copies between a pocket and a
// hand, a refused drop going back), the bare-hand items, the tutorial's locked slots and
// the slot's labels.

#include "RowsAndSlotsFixture.h"

#include "UI/UIImage.h"
#include "UI/UILabel.h"

#include <algorithm>

namespace
{
bool SameColour(const Vector4& a, const Vector4& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

struct Equipped
{
    InventoryItem* primary;
    InventoryItem* secondary;
    InventoryItem* pockets[Inventory::QuickSlotCount];
    InventoryItem* worn[EquipLocation_Feet + 1];

    bool operator==(const Equipped& other) const
    {
        return primary == other.primary && secondary == other.secondary &&
               std::equal(pockets, pockets + Inventory::QuickSlotCount, other.pockets) &&
               std::equal(worn, worn + EquipLocation_Feet + 1, other.worn);
    }
};
} // namespace

class ItemSlotTest : public RowsAndSlotsTest
{
protected:
    void SetUp() override
    {
        RowsAndSlotsTest::SetUp();
        if (HasFatalFailure())
            return;
        helmet = MakeItem(L"TestHelmet", ItemType_Clothing, {EquipLocation_Helmet}, true);
        headband = MakeItem(L"TestHeadband", ItemType_Clothing, {EquipLocation_Head}, true);
        pistol = MakeItem(L"TestPistol", ItemType_Weapon, {EquipLocation_PrimaryItem, EquipLocation_SecondaryItem}, true);
        rifle = MakeItem(L"TestRifle", ItemType_Weapon, {EquipLocation_PrimaryItem, EquipLocation_SecondaryItem}, true);
        shovel = MakeItem(L"TestShovel", ItemType_Usable, {EquipLocation_PrimaryItem}, true);
        ration = MakeItem(L"TestRation", ItemType_Consumable, {}, false);
        radio = MakeItem(L"TestRadio", ItemType_Radio, {}, false);
        ore = MakeItem(L"TestOre", ItemType_Ingredient, {}, false);
        for (InventoryItem* item : {helmet, headband, pistol, rifle, shovel, ration, radio, ore})
            ASSERT_NE(nullptr, item);
        EmptyHandsAndPockets();
        ClearErrorLog();
    }

    void EmptyHandsAndPockets()
    {
        for (int32_t i = 0; i < Inventory::QuickSlotCount; ++i)
            inventory->ClearQuickSlot(i);
        inventory->UnequipHeldItem(inventory->GetPrimaryItem());
        inventory->UnequipHeldItem(inventory->GetSecondaryItem());
        inventory->UnequipAllClothing();
        page->Refresh();
    }

    Equipped Snapshot() const
    {
        Equipped state{};
        state.primary = inventory->GetPrimaryItem();
        state.secondary = inventory->GetSecondaryItem();
        for (int32_t i = 0; i < Inventory::QuickSlotCount; ++i)
            state.pockets[i] = inventory->GetQuickSlot(i);
        for (int32_t location = 0; location <= EquipLocation_Feet; ++location)
            state.worn[location] = inventory->GetEquippedAt(location);
        return state;
    }

    ItemSlot* Named(const wchar_t* name) { return page->FindElementT<ItemSlot>(name, true); }

    // Icons lying loose among the page's elements (a drag that was never settled).
    int LooseIcons() const
    {
        int count = 0;
        for (UIElement* element : page->GetElements())
            if (dynamic_cast<UIInventoryItem*>(element))
                ++count;
        return count;
    }

    // Presses the slot and lets the manager start the drag; the icon dragged (null: none).
    UIElement* PickUp(ItemSlot* slot)
    {
        Press(slot);
        StartRequestedDrag();
        return ui->GetDraggedElement();
    }

    InventoryItem* helmet = nullptr;
    InventoryItem* headband = nullptr;
    InventoryItem* pistol = nullptr;
    InventoryItem* rifle = nullptr;
    InventoryItem* shovel = nullptr;
    InventoryItem* ration = nullptr;
    InventoryItem* radio = nullptr;
    InventoryItem* ore = nullptr;
};

TEST_F(ItemSlotTest, CanEquipTakesOnlyWhatTheLocationAllowsAndEquipsIt)
{
    enum Before { Nowhere, InPocket2, InPocket5, InSecondaryHand };
    struct Case
    {
        const char* what;
        InventoryItem* item;
        const wchar_t* slot;
        bool tutorial;
        Before before;
        bool equips;
    };
    const Case cases[] = {
        {"a helmet on the helmet slot", helmet, L"HelmetSlot", false, Nowhere, true},
        {"a helmet on the shirt slot", helmet, L"ShirtSlot", false, Nowhere, false},
        {"a helmet in a pocket", helmet, L"Pocket1", false, Nowhere, false},
        {"a helmet in a hand", helmet, L"PrimaryItem", false, Nowhere, false},
        {"a ration in a pocket", ration, L"Pocket1", false, Nowhere, true},
        {"a ration (no equipment record) in a hand", ration, L"PrimaryItem", false, Nowhere, false},
        {"a ration on the helmet slot", ration, L"HelmetSlot", false, Nowhere, false},
        {"a radio in a pocket", radio, L"Pocket10", false, Nowhere, true},
        {"an ingredient in a pocket", ore, L"Pocket5", false, Nowhere, false},
        {"a weapon in the primary hand", pistol, L"PrimaryItem", false, Nowhere, true},
        {"a weapon in the secondary hand", pistol, L"SecondaryItem", false, Nowhere, true},
        {"a weapon in a pocket", pistol, L"Pocket5", false, Nowhere, true},
        {"a weapon on the helmet slot", pistol, L"HelmetSlot", false, Nowhere, false},
        {"a tool its record keeps out of the secondary hand", shovel, L"SecondaryItem", false, Nowhere, false},
        {"a usable tool in a pocket", shovel, L"Pocket4", false, Nowhere, true},
        {"clothing for the head: no slot equips there", headband, L"HeadSlot", false, Nowhere, false},
        // In the tutorial what sits in pockets 1 to 3 or the secondary hand goes only to
        // the primary hand.
        {"tutorial: from pocket 2 to pocket 5", pistol, L"Pocket5", true, InPocket2, false},
        {"tutorial: from pocket 2 to the primary hand", pistol, L"PrimaryItem", true, InPocket2, true},
        {"tutorial: from the secondary hand to pocket 5", pistol, L"Pocket5", true, InSecondaryHand, false},
        {"tutorial: from pocket 5 to pocket 6", pistol, L"Pocket6", true, InPocket5, true},
        {"tutorial: a helmet", helmet, L"HelmetSlot", true, Nowhere, true},
        {"outside the tutorial: from pocket 2 to pocket 5", pistol, L"Pocket5", false, InPocket2, true},
        {"outside the tutorial: from the secondary hand to pocket 5", pistol, L"Pocket5", false, InSecondaryHand, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetTutorial(false);
        EmptyHandsAndPockets();
        if (c.before == InPocket2)
            inventory->SetQuickSlot(1, c.item);
        else if (c.before == InPocket5)
            inventory->SetQuickSlot(4, c.item);
        else if (c.before == InSecondaryHand)
            inventory->EquipItemAt(c.item, EquipLocation_SecondaryItem);
        SetTutorial(c.tutorial);
        ItemSlot* slot = Named(c.slot);
        ASSERT_NE(nullptr, slot);
        UIInventoryItem* icon = IconOf(c.item);
        ASSERT_NE(nullptr, icon);
        const Equipped before = Snapshot();
        ClearErrorLog();

        EXPECT_EQ(c.equips, ItemSlot::CanEquip(icon, slot));
        const int32_t location = slot->GetEquipLocation();
        if (!c.equips)
            EXPECT_TRUE(before == Snapshot()) << "a refusal changes nothing";
        else if (location == EquipLocation_PrimaryItem)
            EXPECT_EQ(c.item, inventory->GetPrimaryItem());
        else if (location == EquipLocation_SecondaryItem)
            EXPECT_EQ(c.item, inventory->GetSecondaryItem());
        else if (location >= EquipLocation_Pocket1)
            EXPECT_EQ(c.item, inventory->GetQuickSlot(location - EquipLocation_Pocket1));
        else
            EXPECT_EQ(c.item, inventory->GetEquippedAt(location));
        if (location == EquipLocation_Head)
            EXPECT_TRUE(ErrorLogHas("Unknown equip location: 0")) << ReadErrorLog();
        else
            EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
        DeleteElement(icon);
    }
}

TEST_F(ItemSlotTest, CanEquipRefusesWhatCannotBeEquippedHere)
{
    ItemSlot* pocket = SlotAt(Pocket(5));
    ASSERT_NE(nullptr, pocket);
    // Not an item icon, or an icon without an item.
    UIInventoryItem* empty = page->CreateDynamicElementT<UIInventoryItem>("UIInventoryItem");
    ASSERT_NE(nullptr, empty);
    EXPECT_FALSE(ItemSlot::CanEquip(pocket, pocket));
    EXPECT_FALSE(ItemSlot::CanEquip(empty, pocket));
    EXPECT_FALSE(ItemSlot::CanEquip(empty, nullptr));
    DeleteElement(empty);

    // An item the character does not carry (a store's, or one already deleted) is never
    // taken into the inventory through a pocket.
    InventoryItem* stranger = MakeItem(L"TestPistol", ItemType_Weapon, {EquipLocation_PrimaryItem}, true, false);
    ASSERT_NE(nullptr, stranger);
    UIInventoryItem* icon = IconOf(stranger);
    ASSERT_NE(nullptr, icon);
    const int32_t count = pistol->GetCount();
    EXPECT_FALSE(ItemSlot::CanEquip(icon, pocket));
    EXPECT_EQ(nullptr, inventory->GetQuickSlot(4));
    EXPECT_EQ(count, pistol->GetCount());
    DeleteElement(icon);

    // A slot on a page that is not an inventory page, or on one without a character.
    UIInventoryItem* carried = IconOf(pistol);
    ASSERT_NE(nullptr, carried);
    page->SetCharacter(nullptr);
    ClearErrorLog();
    EXPECT_FALSE(ItemSlot::CanEquip(carried, pocket));
    EXPECT_TRUE(ErrorLogHas("Couldn't get clothing page character")) << ReadErrorLog();
    ClearErrorLog();
    page->SetCharacter(player);
    DeleteElement(carried);
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}

TEST_F(ItemSlotTest, PocketsSwapHandsSwapAndAPocketAndAHandShareTheItem)
{
    inventory->SetQuickSlot(4, pistol);
    inventory->SetQuickSlot(5, ration);
    page->Refresh();
    ItemSlot* pocket5 = SlotAt(Pocket(5));
    ItemSlot* pocket6 = SlotAt(Pocket(6));
    ItemSlot* primary = SlotAt(EquipLocation_PrimaryItem);
    ItemSlot* secondary = SlotAt(EquipLocation_SecondaryItem);
    ASSERT_EQ(pistol, ItemIn(Pocket(5)));
    ASSERT_EQ(ration, ItemIn(Pocket(6)));

    // Picked up: the icon is dragged, the pocket is empty and names no item.
    UIElement* dragged = PickUp(pocket5);
    ASSERT_NE(nullptr, dragged);
    EXPECT_EQ(pocket5, ui->GetDragOwner());
    EXPECT_EQ(pistol, static_cast<UIInventoryItem*>(dragged)->GetItem());
    EXPECT_EQ(nullptr, pocket5->GetIcon());
    EXPECT_EQ(nullptr, inventory->GetQuickSlot(4));

    // Onto the other pocket: the two swap, icons and quick slots.
    DropOn(pocket6);
    EXPECT_EQ(nullptr, ui->GetDraggedElement());
    EXPECT_EQ(pistol, ItemIn(Pocket(6)));
    EXPECT_EQ(ration, ItemIn(Pocket(5)));
    EXPECT_EQ(pistol, inventory->GetQuickSlot(5));
    EXPECT_EQ(ration, inventory->GetQuickSlot(4));
    EXPECT_EQ(0, LooseIcons());

    // From a pocket to a hand: held, and still in the pocket.
    ASSERT_NE(nullptr, PickUp(pocket6));
    DropOn(primary);
    EXPECT_EQ(pistol, inventory->GetPrimaryItem());
    EXPECT_EQ(pistol, ItemIn(EquipLocation_PrimaryItem));
    EXPECT_EQ(pistol, inventory->GetQuickSlot(5));
    EXPECT_EQ(pistol, ItemIn(Pocket(6)));
    EXPECT_EQ(0, LooseIcons());

    // Hand to hand: the two held items change hands.
    inventory->EquipItemAt(rifle, EquipLocation_SecondaryItem);
    inventory->EquipItemAt(pistol, EquipLocation_PrimaryItem);
    page->Refresh();
    ASSERT_EQ(rifle, ItemIn(EquipLocation_SecondaryItem));
    ASSERT_NE(nullptr, PickUp(primary));
    DropOn(secondary);
    EXPECT_EQ(pistol, inventory->GetSecondaryItem());
    EXPECT_EQ(rifle, inventory->GetPrimaryItem());
    EXPECT_EQ(pistol, ItemIn(EquipLocation_SecondaryItem));
    EXPECT_EQ(rifle, ItemIn(EquipLocation_PrimaryItem));

    // A slot that refuses the item sends it back where it came from.
    ASSERT_NE(nullptr, PickUp(pocket5));
    DropOn(Named(L"HelmetSlot"));
    EXPECT_EQ(nullptr, ui->GetDraggedElement());
    EXPECT_EQ(ration, ItemIn(Pocket(5)));
    EXPECT_EQ(ration, inventory->GetQuickSlot(4));
    EXPECT_EQ(nullptr, Named(L"HelmetSlot")->GetIcon());
    EXPECT_EQ(0, LooseIcons());

    // Everything the slots replaced is gone once the page has run its events.
    Send({}, Vector3(5000.0f, 5000.0f, 0.0f));
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}

TEST_F(ItemSlotTest, BareHandsAreNeverPickedUpAndAnEmptyHandShowsItsBareHand)
{
    ItemSlot* primary = SlotAt(EquipLocation_PrimaryItem);
    ItemSlot* secondary = SlotAt(EquipLocation_SecondaryItem);
    InventoryItem* barePrimary = inventory->GetDefaultPrimaryItem();
    InventoryItem* bareSecondary = inventory->GetDefaultSecondaryItem();
    ASSERT_NE(nullptr, barePrimary);
    ASSERT_NE(nullptr, bareSecondary);

    // Empty hands show their bare-hand items, which stay where they are.
    for (ItemSlot* slot : {primary, secondary})
    {
        slot->DestroyIcon();
        slot->Update(Dt);
        ASSERT_NE(nullptr, slot->GetIcon());
        EXPECT_EQ(slot == primary ? barePrimary : bareSecondary, slot->GetIcon()->GetItem());
        EXPECT_EQ(nullptr, PickUp(slot));
        EXPECT_NE(nullptr, slot->GetIcon());
    }

    // A hand holding something else waits for the page to show it.
    inventory->EquipItemAt(rifle, EquipLocation_SecondaryItem);
    secondary->DestroyIcon();
    secondary->Update(Dt);
    EXPECT_EQ(nullptr, secondary->GetIcon());

    // An item held before (the hand's last item) is picked up like any other; the hand it
    // leaves shows its bare hand at once and takes the item back when it is let go.
    inventory->EquipItemAt(pistol, EquipLocation_PrimaryItem);
    inventory->EquipItemAt(shovel, EquipLocation_PrimaryItem);
    ASSERT_EQ(pistol, inventory->GetLastPrimaryItem());
    inventory->EquipItemAt(pistol, EquipLocation_PrimaryItem);
    page->Refresh();
    UIElement* dragged = PickUp(primary);
    ASSERT_NE(nullptr, dragged);
    EXPECT_EQ(barePrimary, inventory->GetPrimaryItem());
    primary->Update(Dt);
    ASSERT_NE(nullptr, primary->GetIcon());
    EXPECT_EQ(barePrimary, primary->GetIcon()->GetItem());
    DropOn(primary);
    EXPECT_EQ(pistol, inventory->GetPrimaryItem());
    EXPECT_EQ(pistol, ItemIn(EquipLocation_PrimaryItem));
    EXPECT_EQ(0, LooseIcons());
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}

TEST_F(ItemSlotTest, AHandWithoutAnIconTemplateSaysSoOnce)
{
    InventoryPage* bare = BuildPage("dofile('../Data/UI/Parts/ItemRows.lua') objectType = 'InventoryPage'"
                                    " name = 'NoIcons' elements = { ItemSlotElement('SecondaryItem',"
                                    " 'SecondaryItem', { 0, 0 }, 64, true) } dynamicElements = {}");
    ASSERT_NE(nullptr, bare);
    bare->SetCharacter(player);
    ItemSlot* slot = bare->GetSlot(EquipLocation_SecondaryItem);
    ASSERT_NE(nullptr, slot);
    ClearErrorLog();
    for (int i = 0; i < 5; ++i)
        slot->Update(Dt);
    EXPECT_EQ(nullptr, slot->GetIcon());
    EXPECT_EQ(1, ErrorLogCount("Element Accesor not found for: UIInventoryItem")) << ReadErrorLog();
    delete bare;
}

TEST_F(ItemSlotTest, InTheTutorialThePocketsOneToThreeAndTheSecondaryHandAreRedAndShut)
{
    inventory->SetQuickSlot(1, ration);
    inventory->SetQuickSlot(4, pistol);
    page->Refresh();
    SetTutorial(true);
    struct Case
    {
        int32_t location;
        bool locked;
    };
    const Case cases[] = {{EquipLocation_PrimaryItem, false}, {EquipLocation_SecondaryItem, true},
                          {EquipLocation_Pocket1, true},      {Pocket(2), true},
                          {Pocket(3), true},      {Pocket(4), false},
                          {EquipLocation_Pocket10, false}};
    for (const Case& c : cases)
    {
        ItemSlot* slot = SlotAt(c.location);
        ASSERT_NE(nullptr, slot);
        slot->Update(Dt);
        EXPECT_EQ(c.locked, slot->IsLocked()) << c.location;
        const Vector4 colour = slot->GetFrameImage()->GetColor();
        EXPECT_TRUE(SameColour(c.locked ? Vector4(1.0f, 0.0f, 0.0f, 1.0f) : Vector4(0.3f, 0.3f, 0.3f, 1.0f), colour))
            << c.location;
    }

    // Pocket 2 gives nothing up...
    ItemSlot* pocket2 = SlotAt(Pocket(2));
    EXPECT_EQ(nullptr, PickUp(pocket2));
    EXPECT_EQ(ration, ItemIn(Pocket(2)));
    // ...and takes nothing: a pocket's item let go over it goes back to its pocket.
    ASSERT_NE(nullptr, PickUp(SlotAt(Pocket(5))));
    DropOn(pocket2);
    EXPECT_EQ(nullptr, ui->GetDraggedElement());
    EXPECT_EQ(ration, ItemIn(Pocket(2)));
    EXPECT_EQ(ration, inventory->GetQuickSlot(1));
    EXPECT_EQ(pistol, ItemIn(Pocket(5)));
    EXPECT_EQ(pistol, inventory->GetQuickSlot(4));
    EXPECT_EQ(0, LooseIcons());

    // Out of the tutorial the same slot opens.
    SetTutorial(false);
    pocket2->Update(Dt);
    EXPECT_TRUE(SameColour(Vector4(0.3f, 0.3f, 0.3f, 1.0f), pocket2->GetFrameImage()->GetColor()));
    EXPECT_NE(nullptr, PickUp(pocket2));
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}

TEST_F(ItemSlotTest, TheLabelsNameTheItemAndItsWeightOrTheEmptySlot)
{
    EquipSetupInfo setup = pistol->GetEquipInfo()->GetSetup();
    setup.traits.weight = 2.5f;
    pistol->GetEquipInfo()->SetSetup(setup);
    inventory->EquipItemAt(pistol, EquipLocation_PrimaryItem);
    inventory->SetQuickSlot(4, ration);
    page->Refresh();
    struct Case
    {
        int32_t location;
        const wchar_t* name;
        const wchar_t* weight;
    };
    // A ration has no equipment record: its pocket reads as empty.
    const Case cases[] = {{EquipLocation_PrimaryItem, L"TestPistol", L"Weight: 2.5"},
                          {Pocket(5), L"- Empty Slot -", L""},
                          {Pocket(7), L"- Empty Slot -", L""}};
    for (const Case& c : cases)
    {
        ItemSlot* slot = SlotAt(c.location);
        ASSERT_NE(nullptr, slot);
        EXPECT_EQ(c.name, slot->GetNameLabel()->GetText()) << c.location;
        EXPECT_EQ(c.weight, slot->GetWeightLabel()->GetText()) << c.location;
    }
    // The captions under the frame are no part of the slot: a long name never reaches over
    // to a neighbour, and nothing dropped on a caption lands in the slot.
    ItemSlot* hand = SlotAt(EquipLocation_PrimaryItem);
    const AABB frame = hand->GetFrameImage()->GetBoundingBox(false);
    const AABB slotBox = hand->GetBoundingBox(true);
    EXPECT_FLOAT_EQ(frame.min.x, slotBox.min.x);
    EXPECT_FLOAT_EQ(frame.max.x, slotBox.max.x);
    EXPECT_FLOAT_EQ(frame.min.y, slotBox.min.y);
    EXPECT_FLOAT_EQ(frame.max.y, slotBox.max.y);
    const Vector3 onCaption = hand->GetNameLabel()->GetWorldPosition();
    ASSERT_LT(onCaption.y, frame.min.y);
    UIInventoryItem* icon = IconOf(rifle);
    ASSERT_NE(nullptr, icon);
    EXPECT_FALSE(hand->AcceptDragObject(icon, onCaption, false));
    EXPECT_EQ(pistol, inventory->GetPrimaryItem());
    DeleteElement(icon);

    // Asked to show the slot empty, it does so with its icon still there.
    ItemSlot* primary = SlotAt(EquipLocation_PrimaryItem);
    primary->RefreshLabels(true);
    EXPECT_EQ(L"- Empty Slot -", primary->GetNameLabel()->GetText());
    EXPECT_EQ(L"", primary->GetWeightLabel()->GetText());
    EXPECT_NE(nullptr, primary->GetIcon());
}
