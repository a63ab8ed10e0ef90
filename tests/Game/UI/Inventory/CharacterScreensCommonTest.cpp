// The character screens' frame on a small page: the layout at several window sizes, the
// switch to the big left panel and back, the labels, a page lacking parts of the frame,
// and the tab actions outside play.

#include "InventoryUITestSupport.h"

#include "Game/UI/Inventory/CharacterScreensCommon.h"
#include "UI/UIButton.h"
#include "UI/UILabel.h"

#include <string>

namespace
{
// Page text begins with these globals because LoadLayout reads its sizes and places from the
// page's own script space. The left panels' base x values differ on purpose from where the panels
// must end up: a 600 wide panel flush with the left edge of a 1920 window is centred at 300 - 960
// = -660, not -600, so a layout that took x from the base position would fail.
const std::string LayoutGlobals =
    "screenBaseSize = { 1920, 1080 }"
    " leftPanelBaseSize = { 600, 800 } leftPanelBasePos = { -600, 40 }"
    " leftPanelBigBaseSize = { 1000, 900 } leftPanelBigBasePos = { -400, 20 }"
    " inventoryTabBigPos = { 100, 500 } craftingTabBigPos = { 200, 500 }"
    " questTabBigPos = { 300, 500 } statsTabBigPos = { 400, 500 }"
    " hudPanelBaseSize = { 1920, 120 } hudPanelBasePos = { 30, -480 }"
    " hudRightSectionBaseSize = { 400, 200 } hudRightSectionBasePos = { 760, -440 } ";

// Gives one tab button's entry with its trailing comma, so calls can be chained inside an elements
// list. The y of 420 differs from the big panel's 500, which lets the switch test see both
// coordinates change.
std::string Tab(const char* name, int x)
{
    return std::string(" { objectType = 'UIButton', name = '") + name + "', localPosition = { " +
           std::to_string(x) + ", 420 }, buttonType = { idleElement = { objectType = 'UIElement' } } },";
}

// Both content elements start under the small panel and the big one starts empty, so a switch has
// children to move and an order to keep.
const std::string FullFrame =
    LayoutGlobals + "objectType = 'UIPage' name = 'Frame' elements = {"
    " { objectType = 'UIElement', name = 'LeftPanelBG', elements = {"
    "   { objectType = 'UIElement', name = 'ContentA' }, { objectType = 'UIElement', name = 'ContentB' } } },"
    " { objectType = 'UIElement', name = 'LeftPanelBigBG' }," +
    Tab("InventoryTabButton", -900) + Tab("CraftingTabButton", -800) + Tab("QuestTabButton", -700) +
    Tab("StatsTabButton", -600) +
    " { objectType = 'UIElement', name = 'HudPanelBG' }, { objectType = 'UIElement', name = 'HudRightSection' } }";
} // namespace

// The fixture owns the page, while the frame under test works on elements inside it; its getters
// hand out pointers that are good only while the page lives.
class CharacterScreensCommonTest : public InventoryUITest
{
protected:
    // Builds the page and the frame over it, as a page's script-space hook does.
    void Load(const std::string& text)
    {
        page = BuildPage(text);
        ASSERT_NE(nullptr, page);
        ScriptTableAccessor globals;
        globals.InitFromGlobals(*page->GetScriptSpace());
        common.LoadLayout(globals);
        common.FindElements(page);
    }
    void TearDown() override
    {
        // The page goes before the base fixture tears down. It is still null when a test failed
        // before building one, and deleting null does nothing.
        delete page;
        InventoryUITest::TearDown();
    }

    UIPage* page = nullptr;
    CharacterScreensCommon common;
};

TEST_F(CharacterScreensCommonTest, PanelsScaleWithTheWindowHeightAndTheHudPanelStretches)
{
    Load(FullFrame);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    // Loading alone hides the big panel, before any call to Layout.
    EXPECT_FALSE(common.GetLeftPanelBig()->IsVisible());
    EXPECT_FLOAT_EQ(1920.0f, common.GetScreenBaseSize().x);
    struct Case
    {
        // The uniform scale s is the height ratio capped at 1, while sx and sy are the plain width
        // and height ratios. At 1280x1024, s is 0.948 although sx is only 0.667: a narrow window
        // does not shrink the left panel. At 1920x1200, s stays 1 while sy is 1.111.
        int32_t width, height;
        float s, sx, sy;
    };
    // Taller than the base: the left panel and the right section stay at scale 1, the HUD
    // panel stretches by both ratios.
    const Case cases[] = {{1920, 1080, 1.0f, 1.0f, 1.0f},
                          {1366, 768, 768.0f / 1080.0f, 1366.0f / 1920.0f, 768.0f / 1080.0f},
                          {1920, 1200, 1.0f, 1.0f, 1200.0f / 1080.0f},
                          {1280, 1024, 1024.0f / 1080.0f, 1280.0f / 1920.0f, 1024.0f / 1080.0f}};
    for (const Case& c : cases)
    {
        const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
        common.Layout(c.width, c.height);
        UIElement* left = common.GetLeftPanel();
        // Positions are centres measured from the middle of the window, so half the scaled width
        // less half the window puts the panel flush left. At 1366x768 that is 213.33 - 683 =
        // -469.67, with the right edge at 426.67 - 683 = -256.33.
        EXPECT_NEAR(600.0f * c.s / 2.0f - w / 2.0f, left->GetWorldPosition().x, 1e-3f) << c.width << "x" << c.height;
        EXPECT_NEAR(40.0f * c.s, left->GetWorldPosition().y, 1e-3f);
        EXPECT_NEAR(c.s, left->GetLocalScale().x, 1e-6f);
        EXPECT_NEAR(c.s, left->GetLocalScale().y, 1e-6f);
        EXPECT_NEAR(600.0f * c.s - w / 2.0f, common.GetLeftPanelRightEdge(), 1e-3f);

        UIElement* hud = common.GetHudPanel();
        EXPECT_NEAR(30.0f * c.sx, hud->GetWorldPosition().x, 1e-3f);
        // The panel's bottom stays on the window's bottom edge however far it stretches: at
        // 1920x1200, 66.67 - 600 = -533.33.
        EXPECT_NEAR(120.0f * c.sy / 2.0f - h / 2.0f, hud->GetWorldPosition().y, 1e-3f);
        EXPECT_NEAR(c.sx, hud->GetLocalScale().x, 1e-6f);
        EXPECT_NEAR(c.sy, hud->GetLocalScale().y, 1e-6f);

        UIElement* right = common.GetHudRightSection();
        // The section is held in the bottom right corner by its scaled size: at 1280x1024 its
        // centre x is 640 - 189.63 = 450.37.
        EXPECT_NEAR(w / 2.0f - 400.0f * c.s / 2.0f, right->GetWorldPosition().x, 1e-3f);
        EXPECT_NEAR(200.0f * c.s / 2.0f - h / 2.0f, right->GetWorldPosition().y, 1e-3f);
        EXPECT_NEAR(c.s, right->GetLocalScale().x, 1e-6f);
    }
}

TEST_F(CharacterScreensCommonTest, SwitchingToTheBigPanelAndBackRestoresTabsAndContent)
{
    Load(FullFrame);
    UIElement* contentA = page->FindElement(L"ContentA", true);
    UIElement* contentB = page->FindElement(L"ContentB", true);
    // Both arrays are indexed by the tab constants, in the order inventory, crafting, quest,
    // stats. A further tab needs an entry in each, or the loops below would read past the end.
    const float firstX[4] = {-900.0f, -800.0f, -700.0f, -600.0f};
    const float bigX[4] = {100.0f, 200.0f, 300.0f, 400.0f};

    common.SetBigLayout(true);
    EXPECT_EQ(common.GetLeftPanel(), contentA->GetParent()) << "nothing moves before the update";
    // SetBigLayout only records the request; Update carries it out, even with no time elapsed, and
    // clears the pending flag.
    common.Update(0.0f);
    EXPECT_FALSE(common.IsSwitchPending());
    EXPECT_EQ(common.GetLeftPanelBig(), contentA->GetParent());
    EXPECT_EQ(common.GetLeftPanelBig(), contentB->GetParent());
    ASSERT_EQ(2u, common.GetLeftPanelBig()->GetChildren().size());
    // Moving a child changes the list it is taken from, so a careless loop could skip or reverse
    // the content.
    EXPECT_EQ(contentA, common.GetLeftPanelBig()->GetChildren()[0]) << "in their order";
    EXPECT_FALSE(common.GetLeftPanel()->IsVisible());
    EXPECT_TRUE(common.GetLeftPanelBig()->IsVisible());
    for (int32_t tab = 0; tab < CharacterScreensCommon::Tab_Count; ++tab)
    {
        EXPECT_FLOAT_EQ(bigX[tab], common.GetTabButton(tab)->GetLocalPosition().x) << tab;
        EXPECT_FLOAT_EQ(500.0f, common.GetTabButton(tab)->GetLocalPosition().y) << tab;
    }
    // Laid out for the window (400 x 300, below the base height) with the big panel.
    const float s = 300.0f / 1080.0f;
    // The switch lays the panel out itself, as the test never calls Layout here: 138.89 - 200 =
    // -61.11.
    EXPECT_NEAR(1000.0f * s / 2.0f - 200.0f, common.GetLeftPanelBig()->GetWorldPosition().x, 1e-3f);
    EXPECT_NEAR(20.0f * s, common.GetLeftPanelBig()->GetWorldPosition().y, 1e-3f);

    common.SetBigLayout(false);
    common.Update(0.0f);
    EXPECT_EQ(common.GetLeftPanel(), contentA->GetParent());
    EXPECT_EQ(common.GetLeftPanel(), contentB->GetParent());
    EXPECT_TRUE(common.GetLeftPanelBig()->GetChildren().empty());
    EXPECT_TRUE(common.GetLeftPanel()->IsVisible());
    EXPECT_FALSE(common.GetLeftPanelBig()->IsVisible());
    for (int32_t tab = 0; tab < CharacterScreensCommon::Tab_Count; ++tab)
    {
        // The globals give no tab places for the small panel, so these can only come from the
        // page, kept from before the tabs were moved.
        EXPECT_FLOAT_EQ(firstX[tab], common.GetTabButton(tab)->GetLocalPosition().x) << tab;
        EXPECT_FLOAT_EQ(420.0f, common.GetTabButton(tab)->GetLocalPosition().y) << tab;
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(CharacterScreensCommonTest, APageLackingAPanelOrATabSaysSoAndNeverSwitches)
{
    // No big panel, no stats tab and no right section; the quest tab's name on a plain element.
    const std::string text = LayoutGlobals + "objectType = 'UIPage' name = 'Partial' elements = {"
                             " { objectType = 'UIElement', name = 'LeftPanelBG', elements = {"
                             "   { objectType = 'UIElement', name = 'ContentA' } } }," +
                             Tab("InventoryTabButton", -900) + Tab("CraftingTabButton", -800) +
                             " { objectType = 'UIElement', name = 'QuestTabButton' },"
                             " { objectType = 'UIElement', name = 'HudPanelBG' } }";
    Load(text);
    EXPECT_TRUE(ErrorLogHas("Error finding element: LeftPanelBigBG"));
    EXPECT_TRUE(ErrorLogHas("Error finding element: StatsTabButton"));
    // A missing tab is reported by the search and again by the typed lookup. The quest tab is
    // found but is no button, so only the conversion complains, and its pointer ends up null like
    // a missing one.
    EXPECT_TRUE(ErrorLogHas("Could not find element: StatsTabButton"));
    EXPECT_TRUE(ErrorLogHas("Could not convert element: StatsTabButton to specified type."));
    EXPECT_TRUE(ErrorLogHas("Could not convert element: QuestTabButton to specified type."));
    EXPECT_FALSE(ErrorLogHas("Error finding element: QuestTabButton"));
    EXPECT_TRUE(ErrorLogHas("Error finding element: HudRightSection"));
    EXPECT_EQ(nullptr, common.GetLeftPanelBig());
    EXPECT_EQ(nullptr, common.GetTabButton(CharacterScreensCommon::Tab_Quest));
    // Cleared so that the count below covers the switch requests alone.
    ClearErrorLog();

    UIElement* content = page->FindElement(L"ContentA", true);
    for (int i = 0; i < 3; ++i)
    {
        // The requests run big, small, big, yet only one message is logged over the three. The
        // last leaves the big panel asked for, which the closing layout check relies on.
        common.SetBigLayout(i % 2 == 0);
        common.Update(0.0f);
    }
    EXPECT_EQ(1u, ErrorLogMessages().size()) << ReadErrorLog();
    EXPECT_EQ(common.GetLeftPanel(), content->GetParent());
    EXPECT_TRUE(common.GetLeftPanel()->IsVisible());
    EXPECT_FLOAT_EQ(-900.0f, common.GetTabButton(CharacterScreensCommon::Tab_Inventory)->GetLocalPosition().x);
    // What is there is still laid out, whichever panel was asked for.
    common.Layout(1920, 1080);
    EXPECT_NEAR(300.0f - 960.0f, common.GetLeftPanel()->GetWorldPosition().x, 1e-3f);
}

TEST_F(CharacterScreensCommonTest, TabActionsOutsidePlayOnlySaySoAndCountAsHandled)
{
    Load(FullFrame);
    struct Case
    {
        const char* action;
        const char* message;
    };
    // The quest action is in lower case to show that case does not matter in action names. The
    // stats page shares the inventory's message.
    const Case cases[] = {
        {"OpenCraftingPage", "Current state must be the main game state to start crafting."},
        {"openquestpage", "Current state must be the main game state to the Quest and Map screen."},
        {"OpenInventoryPage", "Current state must be the main game state to start inventory."},
        {"OpenCharacterStatsPage", "Current state must be the main game state to start inventory."},
    };
    for (const Case& c : cases)
    {
        ClearErrorLog();
        EXPECT_TRUE(common.HandleAction(c.action, Vector<std::string>())) << c.action;
        // Comparing the whole list also fails on an extra message, which is why the log is cleared
        // before each action.
        EXPECT_EQ(std::vector<std::string>{c.message}, ErrorLogMessages()) << c.action;
    }
    ClearErrorLog();
    // An action that is not one of the tabs' is declined without a message.
    EXPECT_FALSE(common.HandleAction("OpenMap", Vector<std::string>()));
    EXPECT_TRUE(ErrorLogMessages().empty());
}

TEST(CharacterScreensCommonLocations, OnlyHelmetToFeetAreClothing)
{
    // The range runs past both ends: 1 and 5 are still clothing, while 0, 6 and the negative
    // location are not.
    for (int32_t location = -1; location <= 7; ++location)
        EXPECT_EQ(location >= 1 && location <= 5, CharacterScreensCommon::IsClothingLocation(location)) << location;
}
