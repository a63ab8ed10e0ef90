// Item list rows: what a row shows of its item, selection by press (plain rows) and by
// toggle (rows that hold their selection), the drag out of the row, the tooltip after half a
// second, the right click that uses the item, and a row away from an inventory page.

#include "RowsAndSlotsFixture.h"

#include "Game/UI/Inventory/ItemListEntry.h"
#include "Game/UI/Inventory/ItemListSeperator.h"
#include "Game/UI/Inventory/ToolTip.h"
#include "UI/UIContainer.h"
#include "UI/UILabel.h"
#include "UI/UIScrollableList.h"

#include <vector>

namespace
{
// Remembers what its rows tell it.
class RecordingPage : public InventoryPage
{
public:
    // One report from a row, with the arguments as the row passed them.
    struct Selection
    {
        InventoryItem* item;
        bool inventorySide;
        bool selected;
    };
    explicit RecordingPage(ScriptTableAccessor& table) : InventoryPage(table) {}
    // Replaces the page's own handling of a selection: the report is stored and nothing else
    // happens, so the tests see just what the row does itself.
    void SelectItem(InventoryItem* item, bool inventorySide, bool selected) override
    {
        selections.push_back({item, inventorySide, selected});
    }
    // Rows ask this before a right click uses their item; tests switch it through canUse.
    bool CanUseItems() const override { return canUse; }

    std::vector<Selection> selections;
    bool canUse = true;
};

// A tonic whose quick use counts and says whether it used the tonic up.
class TestTonic : public InventoryItem
{
public:
    // The caller keeps the counter and must keep it alive for as long as the item can be used. The
    // return value of QuickUse is fixed here for the item's whole life.
    TestTonic(const wchar_t* name, bool usedUp, int32_t* uses)
        : InventoryItem(name, Setup(name)), m_usedUp(usedUp), m_uses(uses)
    {
        SetItemType(ItemType_Consumable);
    }
    // The use is counted whatever the answer. True tells the caller that the tonic is finished,
    // and the right-click test then expects it gone from the inventory; false leaves it there.
    bool QuickUse(Character*) override
    {
        ++*m_uses;
        return m_usedUp;
    }

private:
    // Static, since it supplies the base class's constructor argument before this object's members
    // are set.
    static InventorySetupInfo Setup(const wchar_t* name)
    {
        InventorySetupInfo setup;
        setup.name = name;
        setup.itemDisplayName = name;
        setup.maxStackAmount = 10;
        setup.inventoryIconFile = L"../Data/Materials/Textures/Icons/Icon_medkit.tga";
        return setup;
    }
    bool m_usedUp;
    int32_t* m_uses;
};
} // namespace

// Runs the rows on a page that records what they report. Tests either let the page build its rows
// from the inventory and look one up with RowOf, or put a single row in the list with OnlyRow,
// then send mouse events at its position.
class ItemListEntryTest : public RowsAndSlotsTest
{
protected:
    // SetUp depends on this override: with any other page type its cast gives null and the test
    // stops there.
    InventoryPage* NewPage(ScriptTableAccessor& globals) override { return ENGINE_NEW RecordingPage(globals); }

    void SetUp() override
    {
        RowsAndSlotsTest::SetUp();
        // An ASSERT that fails in the base SetUp does not leave this function, and page may then
        // be unusable.
        if (HasFatalFailure())
            return;
        // The same object as page under its real type, not a second page to delete.
        recording = dynamic_cast<RecordingPage*>(page);
        ASSERT_NE(nullptr, recording);
        container = page->GetItemList() ? page->GetItemList()->GetContainer() : nullptr;
        ASSERT_NE(nullptr, container);
        tip = GetItemToolTip(page);
        ASSERT_NE(nullptr, tip);
    }

    // The page's row of the item (the list is rebuilt from the inventory).
    ItemListEntry* RowOf(const InventoryItem* item) const
    {
        // Children of other types, such as headings, fail the cast and are skipped. Since a
        // refresh rebuilds the list, the row has to be looked up again after each one.
        for (UIElement* child : container->GetChildren())
        {
            ItemListEntry* row = dynamic_cast<ItemListEntry*>(child);
            if (row && row->GetItem() == item)
                return row;
        }
        return nullptr;
    }

    // A single row of the template in the list, for the item.
    ItemListEntry* OnlyRow(const char* templateName, InventoryItem* item, bool inventorySide)
    {
        // Emptied first, so that no other row can lie under the mouse or take the events meant for
        // this one.
        page->GetItemList()->ClearElements();
        ItemListEntry* row = page->CreateDynamicElementT<ItemListEntry>(templateName);
        // Null when the template cannot be built; callers assert on it before going on.
        if (!row)
            return nullptr;
        row->SetItem(item, inventorySide);
        container->AddChild(row);
        return row;
    }

    // The mouse over the element with the button up, as every frame brings it.
    void Hover(UIElement* element) { Send({UIEvent_MouseUp, UIEvent_CursorPosition}, At(element)); }
    // Unlike Hover, this reports the button as still down, which is what lets a pressed row turn
    // the movement into a drag.
    void MoveHeld(const Vector3& point) { Send({UIEvent_MouseDown, UIEvent_CursorPosition}, point); }

    int DraggedIcons() const
    {
        // Looks at the page's direct elements alone, so icons sitting inside slots are not
        // counted. A dragged icon lies directly on the page.
        int count = 0;
        for (UIElement* element : page->GetElements())
            if (dynamic_cast<UIInventoryItem*>(element))
                ++count;
        return count;
    }

    RecordingPage* recording = nullptr;
    UIContainer* container = nullptr;
    ToolTip* tip = nullptr;
};

TEST_F(ItemListEntryTest, ARowShowsItsItemsNameAndCount)
{
    InventoryItem* arrows = MakeItem(L"TestArrows", ItemType_Ammunition, {}, false, false);
    ASSERT_NE(nullptr, arrows);
    // No display name is set, which makes the row fall back on the item's own name.
    InventorySetupInfo plain;
    plain.name = L"TestPlainOre";
    plain.maxStackAmount = 50;
    InventoryItem* ore = ENGINE_NEW InventoryItem(L"TestPlainOre", plain);
    ASSERT_NE(nullptr, ore);
    loose.push_back(ore);
    struct Case
    {
        InventoryItem* item;
        int32_t count;
        const wchar_t* name;
        const wchar_t* shown;
    };
    // The display name, else the item's name; the count held to 0 .. 999.
    const Case cases[] = {{arrows, 1500, L"TestArrows", L"999"}, {arrows, 999, L"TestArrows", L"999"},
                          {arrows, 7, L"TestArrows", L"7"},      {ore, 3, L"TestPlainOre", L"3"},
                          {ore, -2, L"TestPlainOre", L"0"}};
    ItemListEntry* row = OnlyRow("ItemListEntry", arrows, true);
    ASSERT_NE(nullptr, row);
    for (const Case& c : cases)
    {
        c.item->SetCount(c.count);
        // The item is set again after its count changes, so the labels are filled from the new
        // count. 1500 and -2 lie beyond the two ends of the range, while 999 sits exactly on the
        // upper one.
        row->SetItem(c.item, true);
        EXPECT_EQ(c.name, row->GetNameLabel()->GetText()) << c.count;
        EXPECT_EQ(c.shown, row->GetQuantityLabel()->GetText()) << c.count;
    }
    // Outside play there is no player: nothing is marked as held.
    UIElement* mark = row->FindElement(L"EquipSlotImageFull");
    ASSERT_NE(nullptr, mark);
    EXPECT_FALSE(mark->IsVisible());
    page->GetItemList()->ClearElements();
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}

TEST_F(ItemListEntryTest, APressSelectsAPlainRowUntilTheButtonIsUpAndTogglesAHoldingRow)
{
    InventoryItem* ration = MakeItem(L"TestRation", ItemType_Consumable, {}, false);
    ASSERT_NE(nullptr, ration);
    struct Case
    {
        const char* templateName;
        bool enabled;
        // Selected after a press, after the button is up, after a second press.
        bool pressed, up, pressedAgain;
    };
    // A plain row is selected while the button is down, so it reads true, false, true. A holding
    // row flips on each press and ignores the release, so it reads true, true, false. A disabled
    // row stays unselected throughout.
    const Case cases[] = {{"ItemListEntry", true, true, false, true},
                          {"HoldListEntry", true, true, true, false},
                          {"ItemListEntry", false, false, false, false},
                          {"HoldListEntry", false, false, false, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.templateName) + (c.enabled ? " enabled" : " disabled"));
        ItemListEntry* row = OnlyRow(c.templateName, ration, true);
        ASSERT_NE(nullptr, row);
        row->SetEnabled(c.enabled);
        const bool steps[3] = {c.pressed, c.up, c.pressedAgain};
        for (int step = 0; step < 3; ++step)
        {
            // Cleared at each step, so the last report read below must come from this step's
            // event.
            recording->selections.clear();
            // Step 1 lets the button go with the mouse still on the row; steps 0 and 2 press it.
            if (step == 1)
                Hover(row);
            else
                Press(row);
            EXPECT_EQ(steps[step], row->IsSelected()) << step;
            // The row must report at every step, even when its state stays the same: a disabled
            // row still tells the page false, and a holding row repeats true after the release.
            ASSERT_FALSE(recording->selections.empty()) << step;
            const RecordingPage::Selection& told = recording->selections.back();
            EXPECT_EQ(ration, told.item);
            EXPECT_TRUE(told.inventorySide);
            EXPECT_EQ(steps[step], told.selected) << step;
            // Selected: only the selection shows; otherwise the mouse-over highlight (the
            // mouse is on the row).
            EXPECT_EQ(steps[step], row->GetSelectionHighlight()->IsVisible()) << step;
            EXPECT_EQ(!steps[step], row->GetMouseOverHighlight()->IsVisible()) << step;
        }
        // Lets go of the third press, so that the next case's row starts with the button up.
        Hover(row);
        row->Deselect();
        EXPECT_FALSE(row->IsSelected());
        EXPECT_FALSE(row->GetSelectionHighlight()->IsVisible());
    }
    page->GetItemList()->ClearElements();
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}

TEST_F(ItemListEntryTest, DraggingFarEnoughPicksTheItemUpOnce)
{
    InventoryItem* pistol = MakeItem(L"TestPistol", ItemType_Weapon, {EquipLocation_PrimaryItem}, true);
    ASSERT_NE(nullptr, pistol);
    // The row exists once the page has rebuilt its list from the inventory, so this comes before
    // the lookup.
    page->Refresh();
    ItemListEntry* row = RowOf(pistol);
    ASSERT_NE(nullptr, row);
    // Taken once before any movement, so the offsets below are all distances from where the press
    // happened.
    const Vector3 start = At(row);
    Press(row);
    ASSERT_TRUE(row->IsPressed());

    // 0.05 units: still a click.
    MoveHeld(start + Vector3(0.05f, 0.0f, 0.0f));
    // A drag is only requested by the row and begins here, so without this call the null check
    // below would prove nothing.
    StartRequestedDrag();
    EXPECT_FALSE(row->IsDragStarted());
    EXPECT_EQ(nullptr, ui->GetDraggedElement());

    // 0.2 units: a new icon of the item is dragged, the row stays selected.
    MoveHeld(start + Vector3(0.2f, 0.0f, 0.0f));
    EXPECT_TRUE(row->IsDragStarted());
    // A second move before the requested drag has begun must not ask for another icon; the count
    // of 1 below checks this.
    MoveHeld(start + Vector3(0.4f, 0.0f, 0.0f));
    StartRequestedDrag();
    UIInventoryItem* dragged = dynamic_cast<UIInventoryItem*>(ui->GetDraggedElement());
    ASSERT_NE(nullptr, dragged);
    EXPECT_EQ(pistol, dragged->GetItem());
    // The icon is new and came out of no slot, so the drag has no owner to return it to.
    EXPECT_EQ(nullptr, ui->GetDragOwner());
    EXPECT_EQ(1, DraggedIcons());
    EXPECT_TRUE(row->IsSelected());
    EXPECT_TRUE(recording->selections.back().selected);

    // Further moves while dragging pick up nothing more.
    Send({UIEvent_CursorPosition}, start + Vector3(30.0f, 0.0f, 0.0f));
    StartRequestedDrag();
    EXPECT_EQ(1, DraggedIcons());

    // Let go over the list itself: put away; the button up over the row ends the press.
    DropAt(start);
    // (The page's pick-up and drop sounds need audio names this test world does not set up.)
    EXPECT_EQ(2, ErrorLogCount("guid string conversion function not set")) << ReadErrorLog();
    // The two expected sound messages are dropped here, so the final check still catches any
    // other.
    ClearErrorLog();
    EXPECT_EQ(nullptr, ui->GetDraggedElement());
    EXPECT_EQ(0, DraggedIcons());
    Hover(row);
    EXPECT_FALSE(row->IsPressed());
    EXPECT_FALSE(row->IsDragStarted());
    EXPECT_FALSE(row->IsSelected());
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}

TEST_F(ItemListEntryTest, TheTooltipShowsAfterHalfASecondAndGoesOnAPressOrWhenTheMouseLeaves)
{
    InventoryItem* ration = MakeItem(L"TestRation", ItemType_Consumable, {}, false);
    ASSERT_NE(nullptr, ration);
    struct Case
    {
        bool inventorySide;
        int32_t anchor;
        bool leaveByPress;
    };
    // The side decides the anchor: below right for an inventory row, below left for the other
    // side. The two ways of leaving are shared out over the same two cases.
    const Case cases[] = {{true, ToolTipAnchor_BelowRight, true}, {false, ToolTipAnchor_BelowLeft, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.inventorySide ? "inventory side" : "other side");
        ItemListEntry* row = OnlyRow("ItemListEntry", ration, c.inventorySide);
        ASSERT_NE(nullptr, row);
        // Frame by frame, the mouse resting on the row.
        const auto hoverFor = [&](float seconds) {
            // Each turn is one frame: the mouse event first, then the tooltip's clock. The loop
            // runs whole frames and so may overshoot by part of a Dt, which is why the first wait
            // stops at 0.45 and not just under 0.5. The next 0.1 brings the total to at least
            // 0.55.
            for (float t = 0.0f; t < seconds; t += Dt)
            {
                Hover(row);
                tip->Update(Dt);
            }
        };
        Hover(row);
        EXPECT_EQ(ToolTipState_Waiting, tip->GetState());
        hoverFor(0.45f);
        EXPECT_EQ(ToolTipState_Waiting, tip->GetState()) << "not before half a second";
        hoverFor(0.1f);
        // Depending on the frame length the fade may already be over, so both states are accepted.
        EXPECT_TRUE(tip->GetState() == ToolTipState_FadingIn || tip->GetState() == ToolTipState_Shown)
            << tip->GetState();
        EXPECT_EQ(ration, tip->GetShownItem());
        EXPECT_EQ(c.anchor, tip->GetAnchor());

        if (c.leaveByPress)
            Press(row);
        else
            Send({UIEvent_MouseUp, UIEvent_CursorPosition}, Vector3(700.0f, -400.0f, 0.0f));
        EXPECT_EQ(ToolTipState_FadingOut, tip->GetState());
        // One step longer than the whole fade, so the tooltip must end up hidden whatever it had
        // left to fade.
        tip->Update(ToolTip::FadeTime + 0.05f);
        EXPECT_EQ(ToolTipState_Hidden, tip->GetState());
    }
    page->GetItemList()->ClearElements();
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}

TEST_F(ItemListEntryTest, ARightClickUsesTheItemWhenThePageLetsRowsUseItems)
{
    struct Case
    {
        const char* what;
        bool canUse;
        bool usedUp;
        int32_t uses;
        bool stays;
    };
    // The last case has a tonic that would be used up, so its staying shows that the page's
    // refusal came before the use.
    const Case cases[] = {{"used up", true, true, 1, false},
                          {"used, some left", true, false, 1, true},
                          {"the page uses nothing", false, true, 0, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        int32_t uses = 0;
        InventoryItem* tonic = ENGINE_NEW TestTonic(L"TestTonic", c.usedUp, &uses);
        ASSERT_NE(nullptr, tonic);
        InventoryItem* held = inventory->AddItem(tonic);
        // The checks after the click go by address, so the inventory must have kept this object
        // itself.
        ASSERT_EQ(tonic, held);
        recording->canUse = c.canUse;
        page->Refresh();
        ItemListEntry* row = RowOf(held);
        ASSERT_NE(nullptr, row);
        // Adding the tonic may have marked the inventory as changed. Cleared here, the flag read
        // below speaks for the click alone.
        inventory->ClearChanged();
        Send({UIEvent_RightMouseReleased}, At(row));
        EXPECT_EQ(c.uses, uses);
        // Compares addresses without reading the item, which may be gone by now. In the used up
        // case FindItem gives null, so the comparison is false, as expected.
        EXPECT_EQ(c.stays, inventory->FindItem(L"TestTonic") == held);
        EXPECT_EQ(c.canUse, inventory->HasChanged()) << "the page refreshes after a use";
        // Removed before the next case adds another tonic of the same name and before the local
        // counter it points to goes out of scope.
        if (c.stays)
            inventory->RemoveItem(held, true);
        else
        {
            // The list has not been rebuilt yet, so this is still the clicked row, and it must
            // have let go of the item that was used up.
            EXPECT_EQ(nullptr, row->GetItem());
        }
        page->Refresh();
    }
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}

TEST_F(ItemListEntryTest, ARowAwayFromAnInventoryPageSaysSoAndOnlySelects)
{
    ScriptSpace* space = ENGINE_NEW ScriptSpace();
    ASSERT_NE(nullptr, space);
    space->ExportEnum("TextJustify", &GetTextJustifyName, 1, 7);
    // Keyless is the ordinary row template with its holdSelectionAfterClick field taken out after
    // the template function has returned it.
    ASSERT_EQ(0, space->RunString("dofile('../Data/UI/Parts/ItemRows.lua') objectType = 'UIPage' name = 'Plain'"
                                  " elements = {} local keyless = ItemListEntryTemplate(false)"
                                  " keyless.holdSelectionAfterClick = nil"
                                  " dynamicElements = { ItemListEntry = ItemListEntryTemplate(false),"
                                  "  Keyless = keyless }"));
    UIPage* plain = nullptr;
    {
        ScriptTableAccessor globals;
        globals.InitFromGlobals(*space);
        plain = CreateFromBlueprint(ui->GetPageClasses(), globals);
    }
    if (!plain)
        delete space;
    ASSERT_NE(nullptr, plain);
    plain->SetScriptSpace(space);
    // Creating the row is what should report the wrong page, so messages from building the page
    // are dropped first.
    ClearErrorLog();

    int32_t uses = 0;
    TestTonic tonic(L"TestTonic", true, &uses);
    ItemListEntry* row = plain->CreateDynamicElementT<ItemListEntry>("ItemListEntry");
    ASSERT_NE(nullptr, row);
    EXPECT_TRUE(ErrorLogHas("ItemListEntry isn't on an inventory page")) << ReadErrorLog();
    EXPECT_EQ(nullptr, row->GetInventoryPage());
    row->SetItem(&tonic, true);
    plain->AddElement(row);
    Vector<UIEvent> events;
    // Both events go in one batch at the row: the press must select it, while the right click must
    // leave the counter at 0 although this tonic would be used up.
    events.push_back(UIEvent(UIEvent_MousePressed, 0));
    events.push_back(UIEvent(UIEvent_RightMouseReleased, 0));
    plain->ProcessEvents(events, row->GetWorldPosition());
    EXPECT_TRUE(row->IsSelected());
    EXPECT_EQ(0, uses);
    events.clear();
    events.push_back(UIEvent(UIEvent_MouseDown, 0));
    events.push_back(UIEvent(UIEvent_CursorPosition, 0));
    // Five units is far beyond the 0.2 that starts a drag on an inventory page, so the distance
    // cannot be the reason that none starts here.
    plain->ProcessEvents(events, row->GetWorldPosition() + Vector3(5.0f, 0.0f, 0.0f));
    EXPECT_FALSE(row->IsDragStarted());

    // Every row template states whether it holds its selection.
    ClearErrorLog();
    ItemListEntry* keyless = plain->CreateDynamicElementT<ItemListEntry>("Keyless");
    ASSERT_NE(nullptr, keyless);
    EXPECT_TRUE(ErrorLogHas("Error getting bool")) << ReadErrorLog();
    EXPECT_FALSE(keyless->HoldsSelectionAfterClick());
    // This row was not added to the page, so deleting the page would not free it.
    DeleteElement(keyless);
    // Takes the first row with it while the tonic on the stack that the row shows is still alive.
    delete plain;
}

TEST_F(ItemListEntryTest, AHeadingShowsItsTextAndSaysSoWithoutItsLabel)
{
    ItemListSeperator* heading = page->CreateDynamicElementT<ItemListSeperator>("ItemListSeperator");
    ASSERT_NE(nullptr, heading);
    heading->SetText(L"Weapons");
    UILabel* text = heading->FindElementT<UILabel>(L"SeperatorText", true);
    ASSERT_NE(nullptr, text);
    EXPECT_EQ(L"Weapons", text->GetText());
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
    // A heading built without its label reports the missing label and sets nothing.
    heading->RemoveChild(text);
    DeleteElement(text);
    heading->SetText(L"Food");
    EXPECT_TRUE(ErrorLogHas("Could not find element: SeperatorText")) << ReadErrorLog();
    // The heading was created from the page's template but not added to the page, so the test
    // frees it.
    DeleteElement(heading);
}
