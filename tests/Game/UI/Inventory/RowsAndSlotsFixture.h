/*
 * Gives each test a freshly built inventory page bound to the player of the base fixture, plus
 * helpers that make items and feed events. SetUp puts the quest manager outside the tutorial, then
 * passes PageText through BuildPage and NewPage and binds the result to the player. Tests create
 * items with MakeItem, look at slots with SlotAt and ItemIn, and drive the page through Send,
 * which the press and drop helpers share. TearDown undoes this in an order that matters, because
 * icons can point at items the fixture owns.
 */
#pragma once
// An inventory page over a character of a test world (carrying the starting kit), built
// from Lua text with the item list, the tooltip, both hands and the ten pockets, and the
// narrative timeline loaded (a section outside the tutorial is current). Events reach the
// page as the UI manager hands them over; a drag asked for by a handler starts when the
// manager's update runs.
//
//   Press(SlotAt(EquipLocation_Pocket1));  StartRequestedDrag();  DropOn(SlotAt(...));

#include "../Hud/HudTestFixture.h"

#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/Items/EquipInfo.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/InventorySetupInfo.h"
#include "Game/Quest/QuestManager.h"
#include "Game/UI/Inventory/InventoryPage.h"
#include "Game/UI/Inventory/ItemSlot.h"
#include "Game/UI/Inventory/UIInventoryItem.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"
#include "UI/TextJustify.h"
#include "UI/UIEvent.h"

#include <initializer_list>
#include <string>

class RowsAndSlotsTest : public HudTest
{
protected:
    // The equipment location of pocket n (1 to 10).
    static constexpr int32_t Pocket(int32_t n) { return EquipLocation_Pocket1 + n - 1; }

    // The text is one Lua chunk whose globals become the page's table. The dofile calls come first
    // because the chunk itself defines only the tab function, yet it calls helpers such as
    // ItemSlotElement.
    static std::string PageText()
    {
        std::string text =
            "dofile('../Data/UI/Parts/InventoryIcon.lua') dofile('../Data/UI/Parts/ToolTip.lua')"
            " dofile('../Data/UI/Parts/ItemRows.lua')"
            " screenBaseSize = { 1920, 1080 }"
            " leftPanelBaseSize = { 600, 800 } leftPanelBasePos = { -600, 40 }"
            " leftPanelBigBaseSize = { 1000, 900 } leftPanelBigBasePos = { -400, 20 }"
            " inventoryTabBigPos = { 100, 500 } craftingTabBigPos = { 200, 500 }"
            " questTabBigPos = { 300, 500 } statsTabBigPos = { 400, 500 }"
            " hudPanelBaseSize = { 1920, 120 } hudPanelBasePos = { 30, -480 }"
            " hudRightSectionBaseSize = { 400, 200 } hudRightSectionBasePos = { 760, -440 }"
            " local function tab(name, x) return { objectType = 'UIButton', name = name, localPosition = { x, 420 },"
            "   buttonType = { idleElement = { objectType = 'UIElement' } } } end"
            " objectType = 'InventoryPage' name = 'RowsAndSlots'"
            " elements = {"
            "  { objectType = 'UIElement', name = 'LeftPanelBG' }, { objectType = 'UIElement', name = 'LeftPanelBigBG' },"
            "  tab('InventoryTabButton', -900), tab('CraftingTabButton', -800), tab('QuestTabButton', -700),"
            "  tab('StatsTabButton', -600),"
            "  { objectType = 'UIElement', name = 'HudPanelBG' }, { objectType = 'UIElement', name = 'HudRightSection' },"
            "  PageToolTipElement(),"
            "  { objectType = 'UIScroll', name = 'ItemScrollList', localPosition = { -380, 0 },"
            "    displayBackground = false,"
            "    bgSprite = { sprite = { material = '../Data/Materials/Sprite.lua', width = 520, height = 560 } },"
            "    elements = { { objectType = 'UIContainer', name = 'ItemListContainer', dimensions = { 520, 560 },"
            "                   elementOffset = 4, localPosition = { 0, 250 } } } },"
            "  ItemSlotElement('PrimaryItem', 'PrimaryItem', { 60, 150 }, 96, true),"
            "  ItemSlotElement('SecondaryItem', 'SecondaryItem', { 240, 150 }, 96, true),"
            "  ItemSlotElement('HeadSlot', 'Head', { 500, 350 }, 64, true),"
            "  ItemSlotElement('HelmetSlot', 'Helmet', { 500, 250 }, 64, true),"
            "  ItemSlotElement('ShirtSlot', 'Shirt', { 500, 150 }, 64, true),";
        // Lays the pockets out in rows of five, 80 apart. Index 0 lands at (-20, -60) and index 4
        // at (300, -60); index 5 starts the second row at (-20, -160). Each entry ends in a comma,
        // which Lua allows before the closing brace.
        for (int i = 0; i < Inventory::QuickSlotCount; ++i)
            text += " ItemSlotElement('Pocket" + std::to_string(i + 1) + "', 'Pocket" + std::to_string(i + 1) +
                    "', { " + std::to_string(-20 + 80 * (i % 5)) + ", " + std::to_string(i < 5 ? -60 : -160) +
                    " }, 64, false),";
        text += " }"
                " dynamicElements = { ItemListEntry = ItemListEntryTemplate(false),"
                "  HoldListEntry = ItemListEntryTemplate(true),"
                "  ItemListSeperator = ItemListSeperatorTemplate(), UIInventoryItem = InventoryIconTemplate(64) }";
        return text;
    }

    void SetUp() override
    {
        HudTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the code below would run on a half-built world.
        if (HasFatalFailure())
            return;
        // An existing manager is reused, and the flag records whether this fixture made it, so
        // that TearDown destroys only its own.
        if (!QuestManager::Find())
        {
            QuestManager::Create();
            createdQuests = true;
        }
        quests = QuestManager::GetInstance();
        ASSERT_NE(nullptr, quests);
        quests->LoadNarrativeTimeline();
        quests->StartNarrativeSection(L"Chapter1");
        ASSERT_FALSE(quests->IsInTutorial());
        inventory = player->GetInventory();
        ASSERT_NE(nullptr, inventory);
        page = BuildPage(PageText());
        ASSERT_NE(nullptr, page);
        page->SetCharacter(player);
        // Building and binding the page must log nothing. The log is then cleared so that a test's
        // own check sees only what the test caused.
        EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
        ClearErrorLog();
    }

    void TearDown() override
    {
        // The page goes before the loose items, since its icons may still point at them. If SetUp
        // stopped early the pointer is null and the delete does nothing.
        delete page;
        page = nullptr;
        for (InventoryItem* item : loose)
            delete item;
        if (createdQuests)
            QuestManager::Destroy();
        HudTest::TearDown();
    }

    InventoryPage* BuildPage(const std::string& text)
    {
        ScriptSpace* space = ENGINE_NEW ScriptSpace();
        if (!space)
            return nullptr;
        // Exported before the text runs, because the chunk executes at once and can only use names
        // that already exist.
        space->ExportEnum("TextJustify", &GetTextJustifyName, 1, 7);
        // EXPECT is used because gtest's ASSERT macros need a void function. A failed run is
        // reported with the text, and the build still continues.
        EXPECT_EQ(0, space->RunString(text.c_str())) << text;
        InventoryPage* built = nullptr;
        {
            // The inner scope ends the accessor's life before the script space is handed over or
            // deleted.
            ScriptTableAccessor globals;
            globals.InitFromGlobals(*space);
            built = NewPage(globals);
        }
        // A built page receives the script space; without a page nobody else holds it, so it is
        // deleted here.
        if (built)
            built->SetScriptSpace(space);
        else
            delete space;
        return built;
    }

    // The page class the tests drive.
    virtual InventoryPage* NewPage(ScriptTableAccessor& globals) { return ENGINE_NEW InventoryPage(globals); }

    void SetTutorial(bool tutorial) { quests->StartNarrativeSection(tutorial ? L"Default" : L"Chapter1"); }

    ItemSlot* SlotAt(int32_t location) const { return page->GetSlot(location); }
    // Null means either that the page has no such slot or that the slot is empty; use SlotAt to
    // tell them apart.
    InventoryItem* ItemIn(int32_t location) const
    {
        ItemSlot* slot = SlotAt(location);
        return slot && slot->GetIcon() ? slot->GetIcon()->GetItem() : nullptr;
    }

    // Items of the test: type, and the locations their equipment record allows (none: no
    // record). Carried: added to the player's inventory (stacked by name), else owned here.
    InventoryItem* MakeItem(const wchar_t* name, ItemType type, std::initializer_list<int32_t> locations,
                            bool withRecord, bool carried = true)
    {
        InventorySetupInfo setup;
        setup.name = name;
        setup.itemDisplayName = name;
        // Only consumables can stack here, up to 20; every other type is limited to one.
        setup.maxStackAmount = type == ItemType_Consumable ? 20 : 1;
        setup.weight = 1.5f;
        setup.inventoryIconFile = L"../Data/Materials/Textures/Icons/Icon_medkit.tga";
        InventoryItem* item = ENGINE_NEW InventoryItem(name, setup);
        if (!item)
            return nullptr;
        item->SetItemType(type);
        if (withRecord)
        {
            EquipInfo* equip = ENGINE_NEW EquipInfo();
            if (equip)
            {
                // All locations are cleared first, so the record allows exactly the listed ones
                // whatever its defaults. An empty list with withRecord set still gives a record,
                // one that allows nothing.
                for (int32_t location = 0; location < EquipInfo::NumLocations; ++location)
                    equip->SetLocation(location, false);
                for (int32_t location : locations)
                    equip->SetLocation(location, true);
                item->SetEquipInfo(equip);
            }
        }
        if (!carried)
        {
            loose.push_back(item);
            return item;
        }
        // Callers should go on with the returned item, since stacking by name can leave the
        // inventory holding a different object from the one passed in.
        return inventory->AddItem(item);
    }

    // A new icon of the page's template for the item.
    UIInventoryItem* IconOf(InventoryItem* item)
    {
        // The name must match a key of dynamicElements in PageText. The icon is only filled here,
        // not added to the page.
        UIInventoryItem* icon = page->CreateDynamicElementT<UIInventoryItem>("UIInventoryItem");
        if (icon)
            icon->SetItem(item);
        return icon;
    }

    // All codes go to the page in one call, in the order given and with the same point.
    void Send(std::initializer_list<int32_t> codes, const Vector3& point)
    {
        Vector<UIEvent> events;
        for (int32_t code : codes)
            events.push_back(UIEvent(code, 0));
        page->ProcessEvents(events, point);
    }
    static Vector3 At(UIElement* element) { return element->GetWorldPosition(); }
    // The element must not be null, as its position is read at once; check SlotAt's result first.
    void Press(UIElement* element) { Send({UIEvent_MouseDown, UIEvent_MousePressed, UIEvent_CursorPosition}, At(element)); }
    // The manager's update starts the drag a handler asked for.
    void StartRequestedDrag() { ui->Update(0.0f); }
    // The button let go over the element while something is dragged.
    void DropOn(UIElement* element) { Send({UIEvent_Drop}, At(element)); }
    void DropAt(const Vector3& point) { Send({UIEvent_Drop}, point); }

    QuestManager* quests = nullptr;
    bool createdQuests = false;
    Inventory* inventory = nullptr;
    InventoryPage* page = nullptr;
    // Items made with carried set to false. TearDown deletes them, so nothing else may delete them
    // too.
    Vector<InventoryItem*> loose;
};
