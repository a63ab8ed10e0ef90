// The inventory widgets with a player in play: a right click uses only items the player
// carries, the tooltip marks what the player holds, and the character screens' frame fills
// its labels from the player and asks the main game state for the other screens.

#include "../MenuProgramFixture.h"

#include "Game/GameObject/Character/Character.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/InventorySetupInfo.h"
#include "Game/States/MainGameState.h"
#include "Game/UI/Inventory/CharacterScreensCommon.h"
#include "Game/UI/Inventory/ToolTip.h"
#include "Game/UI/Inventory/UIInventoryItem.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"
#include "UI/TextJustify.h"
#include "UI/UILabel.h"

#include <cmath>
#include <functional>

namespace
{
// An item used up by its first quick use, counting the uses.
class UsedUpItem : public InventoryItem
{
public:
    // The count belongs to the test: QuickUse writes through this pointer, so the counter must
    // outlive any use of the item.
    UsedUpItem(const wchar_t* name, float weight, int32_t* uses)
        : InventoryItem(name, Setup(name, weight)), m_uses(uses)
    {
    }
    // Returning true reports the item as used up. The item neither lowers its own count nor leaves
    // the inventory here; that is left to whoever called.
    bool QuickUse(Character*) override
    {
        ++*m_uses;
        return true;
    }

private:
    // Static because it runs while the base class is being initialised, before this object's own
    // members exist.
    static InventorySetupInfo Setup(const wchar_t* name, float weight)
    {
        InventorySetupInfo setup;
        setup.name = name;
        setup.itemDisplayName = name;
        setup.maxStackAmount = 10;
        setup.weight = weight;
        setup.inventoryIconFile = L"../Data/Materials/Textures/Icons/Icon_medkit.tga";
        return setup;
    }
    int32_t* m_uses;
};

// The page has a money label but no PackCapacityValueLabel, which the frame test relies on. The
// size and position globals are there for LoadLayout, which that test runs on this page's script
// space.
const char* const WidgetPage =
    "dofile('../Data/UI/Parts/InventoryIcon.lua') dofile('../Data/UI/Parts/ToolTip.lua')"
    " screenBaseSize = { 1920, 1080 } leftPanelBaseSize = { 600, 800 } leftPanelBasePos = { -600, 0 }"
    " hudPanelBaseSize = { 1920, 120 } hudPanelBasePos = { 0, -480 }"
    " hudRightSectionBaseSize = { 400, 200 } hudRightSectionBasePos = { 760, -440 }"
    " objectType = 'UIPage' name = 'Widgets' elements = { PageToolTipElement(),"
    "  { objectType = 'UILabel', name = 'MoneyValueLabel',"
    "    font = { name = 'DejaVuSans16', description = '../Data/Text/Font/DejaVuSans16.fnt',"
    "             atlas = '../Data/Text/Font/DejaVuSans16.tga' } } }"
    " dynamicElements = { UIInventoryItem = InventoryIconTemplate(64) }";
} // namespace

// Starts a real game through the main menu, then builds a small page of its own beside the game's
// pages. The fixture owns that page; the icon belongs to the page, while the player and inventory
// are borrowed from the game.
class InventoryInPlayTest : public MenuProgramTest
{
protected:
    void SetUp() override
    {
        MenuProgramTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so this one has to
        // stop itself before using the game.
        if (HasFatalFailure())
            return;
        play = game->GetMainGameState();
        ASSERT_NE(nullptr, play);
        ClickOn(ui->GetPage(MenuState::MainMenuPagePath)->FindElement(L"NewGameButton", true));
        // The click takes effect over later frames. The wait is capped at 60 so a game that does
        // not start fails the assert instead of hanging.
        for (int i = 0; i < 60 && !InPlay(); ++i)
            Frame();
        ASSERT_TRUE(InPlay());
        player = game->GetFirstCharacter();
        ASSERT_NE(nullptr, player);
        inventory = player->GetInventory();
        ASSERT_NE(nullptr, inventory);
        ScriptSpace* space = ENGINE_NEW ScriptSpace();
        ASSERT_NE(nullptr, space);
        // Exported before the text runs, so that the scripts it loads can use the names.
        space->ExportEnum("TextJustify", &GetTextJustifyName, 1, 7);
        ASSERT_EQ(0, space->RunString(WidgetPage));
        {
            // The inner block ends the accessor's life before the space it reads can be deleted
            // below.
            ScriptTableAccessor globals;
            globals.InitFromGlobals(*space);
            page = CreateFromBlueprint(ui->GetPageClasses(), globals);
        }
        // The page takes over the space at SetScriptSpace. Without a page nobody would free it,
        // and the assert below leaves the function.
        if (!page)
            delete space;
        ASSERT_NE(nullptr, page);
        // Has to come before CreateDynamicElementT, which finds its templates in this space.
        page->SetScriptSpace(space);
        icon = page->CreateDynamicElementT<UIInventoryItem>("UIInventoryItem");
        ASSERT_NE(nullptr, icon);
        page->AddElement(icon);
    }
    void TearDown() override
    {
        // Deleted while the game still runs. After a SetUp that stopped early the pointer is null,
        // and deleting null does nothing.
        delete page;
        MenuProgramTest::TearDown();
    }
    // Compares addresses and never reads through the argument, so it can be asked about an item
    // that has already been deleted.
    bool Holds(const InventoryItem* item) const
    {
        for (const InventoryItem* held : inventory->GetItems())
            if (held == item)
                return true;
        return false;
    }

    MainGameState* play = nullptr;
    Character* player = nullptr;
    Inventory* inventory = nullptr;
    UIPage* page = nullptr;
    UIInventoryItem* icon = nullptr;
};

TEST_F(InventoryInPlayTest, ARightClickUsesUpOnlyWhatThePlayerCarries)
{
    int32_t uses = 0;
    InventoryItem* carried = ENGINE_NEW UsedUpItem(L"Test Tonic", 0.5f, &uses);
    ASSERT_NE(nullptr, carried);
    InventoryItem* added = inventory->AddItem(carried);
    // The later checks go by address, so the inventory must hold this very object and not one it
    // was merged into.
    ASSERT_EQ(carried, added);
    icon->SetItem(carried);
    // The right button released over the icon, as the page hands it the event.
    Vector<UIEvent> released;
    released.push_back(UIEvent(UIEvent_RightMouseReleased, 0));
    // Going through the page at the icon's position also tests that the event finds its way to the
    // icon.
    page->ProcessEvents(released, icon->GetWorldPosition());
    EXPECT_EQ(1, uses);
    EXPECT_EQ(nullptr, icon->GetItem());
    EXPECT_FALSE(Holds(carried)) << "used up: gone from the inventory (and deleted)";
    EXPECT_EQ(nullptr, inventory->FindItem(L"Test Tonic"));

    // An icon of an item someone else holds (a store's, a stash's) does nothing: the item
    // stays whole and with its holder.
    UsedUpItem storeOwned(L"Store Tonic", 0.5f, &uses);
    icon->SetItem(&storeOwned);
    icon->OnRightMouseReleased(Vector3(0.0f, 0.0f, 0.0f));
    // Both tonics share one counter, so 1 is still the use from the first half.
    EXPECT_EQ(1, uses);
    EXPECT_EQ(&storeOwned, icon->GetItem());
    EXPECT_EQ(1, storeOwned.GetCount());
    // storeOwned dies when the test returns, but the icon lives until TearDown and must not keep
    // pointing at it.
    icon->SetItem(nullptr);
    // The icon forgets the item before its holder deletes it.
    icon->ClearItem();
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}

TEST_F(InventoryInPlayTest, TheTooltipMarksWhatThePlayerHolds)
{
    ToolTip* tip = GetItemToolTip(page);
    ASSERT_NE(nullptr, tip);
    InventoryItem* held = inventory->GetPrimaryItem();
    ASSERT_NE(nullptr, held);
    tip->ShowItem(held, 0.0f, 0.0f, 0.0f, ToolTipAnchor_Centre);
    EXPECT_TRUE(tip->GetEquippedLabel()->IsVisible());
    int32_t uses = 0;
    UsedUpItem loose(L"Loose Tonic", 0.5f, &uses);
    tip->ShowItem(&loose, 0.0f, 0.0f, 0.0f, ToolTipAnchor_Centre);
    EXPECT_FALSE(tip->GetEquippedLabel()->IsVisible());
    EXPECT_EQ(L"Loose Tonic", tip->GetNameLabel()->GetText());
    // The page outlives the loose item, so the tooltip is put away before that item goes out of
    // scope.
    HideItemToolTip(page, nullptr);
}

TEST_F(InventoryInPlayTest, TheFrameFillsItsLabelsAndAsksForTheOtherScreens)
{
    CharacterScreensCommon common;
    {
        ScriptTableAccessor globals;
        globals.InitFromGlobals(*page->GetScriptSpace());
        common.LoadLayout(globals);
    }
    common.FindElements(page);
    // Drops whatever the layout and the element search logged, so the check below covers the
    // update alone.
    ClearErrorLog();
    // Only the money label: the weight line is left out without a word.
    inventory->AddMoney(37);
    // Read back because the starting kit may already hold money; the label must show the total,
    // not the 37 added.
    const int32_t money = inventory->GetMoney();
    common.UpdateCapacityAndMoney(player);
    EXPECT_EQ(L"$" + std::to_wstring(money), common.GetMoneyLabel()->GetText());
    EXPECT_EQ(nullptr, common.GetCapacityLabel());
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();

    // With both labels: a carried weight of n.9 shows as n.
    ScriptSpace fullSpace;
    ASSERT_EQ(0, fullSpace.RunString("local font = { name = 'DejaVuSans16',"
                                     " description = '../Data/Text/Font/DejaVuSans16.fnt',"
                                     " atlas = '../Data/Text/Font/DejaVuSans16.tga' }"
                                     " objectType = 'UIPage' name = 'Labels' elements = {"
                                     " { objectType = 'UILabel', name = 'PackCapacityValueLabel', font = font },"
                                     " { objectType = 'UILabel', name = 'MoneyValueLabel', font = font } }"));
    UIPage* labels = nullptr;
    {
        ScriptTableAccessor globals;
        globals.InitFromGlobals(fullSpace);
        // This page is not given the space, because fullSpace lives on the stack and a page owns
        // the space it is given.
        labels = CreateFromBlueprint(ui->GetPageClasses(), globals);
    }
    ASSERT_NE(nullptr, labels);
    CharacterScreensCommon both;
    both.FindElements(labels);
    const float before = inventory->GetCarriedWeight();
    // Chosen so that the total ends in .9 whatever the player carries. With 7.3 carried, whole is
    // 19, the ballast weighs 19.9 - 7.3 = 12.6, and the label must read 19 where rounding would
    // give 20. Adding 12 keeps the ballast's weight positive.
    const float whole = std::floor(before) + 12.0f;
    int32_t uses = 0;
    InventoryItem* load = ENGINE_NEW UsedUpItem(L"Ballast", whole + 0.9f - before, &uses);
    ASSERT_NE(nullptr, load);
    inventory->AddItem(load);
    ASSERT_NEAR(whole + 0.9f, inventory->GetCarriedWeight(), 1e-3f);
    both.UpdateCapacityAndMoney(player);
    const int32_t capacity = static_cast<int32_t>(player->GetPackCapacity());
    EXPECT_EQ(std::to_wstring(static_cast<int32_t>(whole)) + L" / " + std::to_wstring(capacity),
              both.GetCapacityLabel()->GetText());
    EXPECT_EQ(L"$" + std::to_wstring(money), both.GetMoneyLabel()->GetText());
    // A null character must simply be survived; nothing is checked afterwards.
    both.UpdateCapacityAndMoney(nullptr);
    // The labels that `both` found go with the page, so it is not used after this.
    delete labels;

    // The tabs ask the main game state; the crafting tab works at the player's tool kit.
    struct Case
    {
        const char* action;
        MainGameSubState requested;
    };
    const Case cases[] = {{"OpenInventoryPage", MainGameSubState::Clothing},
                          {"OpenCharacterStatsPage", MainGameSubState::CharacterStats},
                          {"OpenQuestPage", MainGameSubState::QuestLog},
                          {"OpenCraftingPage", MainGameSubState::Crafting}};
    for (const Case& c : cases)
    {
        EXPECT_TRUE(common.HandleAction(c.action, Vector<std::string>())) << c.action;
        EXPECT_EQ(c.requested, play->GetRequestedSubState()) << c.action;
        // Cleared after each case, so that a request left by one tab cannot pass for the next
        // one's.
        play->SetRequestedSubState(MainGameSubState::None);
    }
    // Holds because the crafting case comes last in the table.
    EXPECT_EQ(L"ToolKit", player->GetCraftingStationName());
}
