// Item icons: the count badge of stacks (shown, hidden, while dragged), its corner, the
// icon's colours, and the painting of images by product name.

#include "InventoryUITestSupport.h"

#include "Game/Items/EquipColours.h"
#include "Game/UI/Inventory/SetColouredIconImage.h"
#include "Game/UI/Inventory/ToolTip.h"
#include "Game/UI/Inventory/UIInventoryItem.h"
#include "Render/RenderTestHooks.h"
#include "Render/Material/EffectParameters/ValueParameters.h"
#include "Render/Sprite.h"
#include "UI/UILabel.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace
{
// Checks the inventory icon, first through its elements and sprite parameters and at the end
// through drawn pixels. The fixture builds a page without elements whose template creates icons on
// demand, adds one icon to it and keeps the items made for it in a list. Most tests give the icon
// an item, call Update to refresh the count badge and then read the label and its background. The
// last test instead shows a page through the UI manager, lets frames pass until the tooltip is
// visible and reads colours from the window.
const char* const IconPage = "dofile('../Data/UI/Parts/InventoryIcon.lua')"
                             " objectType = 'UIPage' name = 'Icons' elements = {}"
                             " dynamicElements = { UIInventoryItem = InventoryIconTemplate(64) }";
} // namespace

class UIInventoryItemTest : public InventoryUITest
{
protected:
    void SetUp() override
    {
        InventoryUITest::SetUp();
        // Without this check the page would be built even after the base SetUp had failed, as a
        // fatal failure leaves only the function it occurs in.
        if (HasFatalFailure())
            return;
        page = BuildPage(IconPage);
        ASSERT_NE(nullptr, page);
        icon = page->CreateDynamicElementT<UIInventoryItem>("UIInventoryItem");
        ASSERT_NE(nullptr, icon);
        page->AddElement(icon);
        ASSERT_NE(nullptr, icon->GetCountLabel());
        ASSERT_NE(nullptr, icon->GetCountBackground());
    }
    void TearDown() override
    {
        // The page and its icon go before the items, because the icon keeps a plain pointer to its
        // item.
        delete page;
        for (InventoryItem* item : items)
            delete item;
        InventoryUITest::TearDown();
    }
    InventoryItem* Item(const wchar_t* name, int32_t maxStack, int32_t count)
    {
        // The list owns the item until TearDown; icons and tests only borrow the pointer, also
        // after another item has been set.
        items.push_back(MakeItem(name, maxStack, count));
        return items.back();
    }
    bool BadgeShown() const { return icon->GetCountLabel()->IsVisible() && icon->GetCountBackground()->IsVisible(); }
    // Not the opposite of BadgeShown: if just one of label and background is visible, both
    // functions return false, so a half-hidden badge fails either check.
    bool BadgeHidden() const
    {
        return !icon->GetCountLabel()->IsVisible() && !icon->GetCountBackground()->IsVisible();
    }

    UIPage* page = nullptr;
    UIInventoryItem* icon = nullptr;
    std::vector<InventoryItem*> items;
};

TEST_F(UIInventoryItemTest, StacksShowTheirCountAndHideItWhileDragged)
{
    struct Case
    {
        int32_t maxStack, count;
        bool badge;
        const wchar_t* text;
    };
    // A single item that cannot stack has no badge; a stack shows its count, also of 1.
    const Case cases[] = {{1, 1, false, L""}, {99, 1, true, L"1"}, {99, 2, true, L"2"}, {99, 7, true, L"7"}};
    for (const Case& c : cases)
    {
        // The badge starts out visible and empty in each row. The single item must therefore hide
        // it itself, and a text left from the row before cannot pass as the new one.
        icon->GetCountLabel()->SetText(L"");
        icon->GetCountLabel()->SetVisible(true);
        icon->GetCountBackground()->SetVisible(true);
        icon->SetItem(Item(L"Nails", c.maxStack, c.count));
        // Update brings the badge in line with the item; no time needs to pass for it.
        icon->Update(0.0f);
        EXPECT_EQ(c.badge, BadgeShown()) << c.count;
        EXPECT_EQ(c.text, icon->GetCountLabel()->GetText()) << c.count;
        icon->OnDragStart();
        EXPECT_TRUE(BadgeHidden()) << c.count;
        icon->OnDropped();
        // The drop must not simply show the badge: for the single item of the first row it has to
        // stay hidden.
        icon->Update(0.0f);
        EXPECT_EQ(c.badge, BadgeShown()) << "after the drop, " << c.count;
    }
    // The count follows the stack.
    icon->GetItem()->SetCount(12);
    // The icon still holds the stack of 7 from the last row. Its count was changed on the item
    // alone, so Update has to read it again without a new SetItem.
    icon->Update(0.0f);
    EXPECT_EQ(L"12", icon->GetCountLabel()->GetText());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(UIInventoryItemTest, ADragThroughTheManagerHidesTheBadgeUntilTheDrop)
{
    icon->SetItem(Item(L"Nails", 99, 7));
    icon->Update(0.0f);
    ASSERT_TRUE(BadgeShown());
    // Starting the drag through the manager must reach the icon's own drag handling; the test does
    // not call OnDragStart itself.
    ASSERT_TRUE(ui->SetObjectBeingDragged(icon, nullptr));
    EXPECT_TRUE(BadgeHidden());
    icon->OnDropped();
    // No Update runs in between, so the drop itself has to bring the badge back.
    EXPECT_TRUE(BadgeShown());
}

TEST_F(UIInventoryItemTest, TheBadgeSitsInTheCellsBottomRightCorner)
{
    // The badge's size is measured, so the expected corner follows the template if the size
    // changes there.
    const AABB box = icon->GetCountBackground()->GetBoundingBox(false);
    const float bw = box.max.x - box.min.x, bh = box.max.y - box.min.y;
    for (float cell : {64.0f, 90.0f})
    {
        icon->LayoutCountBadge(Vector2(cell, cell));
        const Vector3 at = icon->GetCountBackground()->GetLocalPosition();
        // The badge's outer edges meet the cell's. With a badge of 28 x 20 in a cell of 64, x is
        // 32 - 14 = 18 and y is -(32 - 10) = -22; y grows upwards, so the bottom is negative. The
        // label sits one unit further right and down, at 19, -23.
        EXPECT_FLOAT_EQ(cell / 2.0f - bw / 2.0f, at.x) << cell;
        EXPECT_FLOAT_EQ(-(cell / 2.0f - bh / 2.0f), at.y) << cell;
        const Vector3 label = icon->GetCountLabel()->GetLocalPosition();
        EXPECT_FLOAT_EQ(at.x + 1.0f, label.x);
        EXPECT_FLOAT_EQ(at.y - 1.0f, label.y);
    }
}

TEST_F(UIInventoryItemTest, IconsTakeTheItemsColoursOrKeepTheirOwn)
{
    InventoryItem* twoColour = Item(L"Cloth", 99, 1);
    // The item hands out its setup as const; the cast lets the test choose the colour without a
    // definition of its own.
    const_cast<InventorySetupInfo&>(twoColour->GetSetupInfo()).iconPrimaryColor = EquipColourWhite;
    icon->SetItem(twoColour);
    Sprite* sprite = icon->GetSprite();
    ASSERT_NE(nullptr, sprite);
    BoolParameter* colorize = sprite->GetParameter<BoolParameter>("uColorize", true);
    ASSERT_NE(nullptr, colorize);
    EXPECT_TRUE(colorize->GetValue());
    LoadEquipColourDefinitions();
    // The definitions were loaded after the first SetItem, so the item is set once more before the
    // colour is read.
    icon->SetItem(twoColour);
    const Vector4 white = sprite->GetParameter<Vec4Parameter>("uPrimaryColor")->GetValue();
    EXPECT_FLOAT_EQ(1.0f, white.x);
    EXPECT_FLOAT_EQ(1.0f, white.w);

    InventorySetupInfo fullColour;
    fullColour.pickupType = FullColorPickupType;
    fullColour.inventoryIconFile = L"../Data/Materials/Textures/Pickups/Pickup_log.tga";
    // Painted on the sprite that was just colourised: the full-colour type has to switch uColorize
    // off again, not merely leave it alone.
    ApplyItemIcon(&fullColour, sprite);
    EXPECT_FALSE(colorize->GetValue());
    // Nothing to paint or nothing to paint on: nothing happens.
    ApplyItemIcon(static_cast<const InventorySetupInfo*>(nullptr), sprite);
    ApplyItemIcon(&fullColour, nullptr);
    // A null item does not clear the icon; it keeps the item it had.
    icon->SetItem(nullptr);
    EXPECT_EQ(twoColour, icon->GetItem());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(UIInventoryItemTest, PaintingByNameReportsANullImageAndAnEmptyName)
{
    // Each call has one bad argument, the first the image and the second the name, so each message
    // below belongs to one call.
    SetColouredIconImage(L"Wood", nullptr);
    SetColouredIconImage(L"", icon);
    EXPECT_TRUE(ErrorLogHas("NULL image passed to SetColouredIconImage"));
    EXPECT_TRUE(ErrorLogHas("Empty item product name received in SetColourIconImage"));
}

TEST_F(UIInventoryItemTest, AnIconWithoutItsBadgeElementsSaysSoAndShowsNoCount)
{
    ClearErrorLog();
    // This icon has an image but neither count label nor background. The missing label is reported
    // while the page is built, before any item is set.
    UIPage* plain = BuildPage("objectType = 'UIPage' name = 'Plain' elements = {"
                                    " { objectType = 'UIInventoryItem', name = 'Bare',"
                                    "   imageType = { sprite = { material = '../Data/Materials/InventoryIcon.lua',"
                                    "                            width = 32, height = 32 } } } }");
    ASSERT_NE(nullptr, plain);
    UIInventoryItem* bareIcon = plain->FindElementT<UIInventoryItem>(L"Bare", true);
    ASSERT_NE(nullptr, bareIcon);
    EXPECT_TRUE(ErrorLogHas("Could not find element: UIInventoryItemCountLabel"));
    // With an item of 5 that would show a badge, each call that touches the badge has to cope with
    // the missing elements.
    bareIcon->SetItem(Item(L"Nails", 99, 5));
    bareIcon->Update(0.0f);
    bareIcon->OnDragStart();
    bareIcon->OnDropped();
    bareIcon->LayoutCountBadge(Vector2(64.0f, 64.0f));
    // Only the page is deleted here; the item stays in the fixture's list and goes in TearDown.
    delete plain;
}

TEST_F(UIInventoryItemTest, DrawnIconsTakeTheirTwoColoursAndTheTooltipFramesOnTop)
{
    const char* const path = "../Data/UI/Pages/UITestInventoryWidgetsPage.lua";
    LoadEquipColourDefinitions();
    // The manager holds this page, so the test does not delete it, unlike the fixture's own page.
    ui->ShowPage(path);
    UIPage* shown = ui->GetPage(path);
    ASSERT_NE(nullptr, shown);
    UIInventoryItem* drawn = shown->FindElementT<UIInventoryItem>(L"TestIcon", true);
    ToolTip* tip = GetItemToolTip(shown);
    ASSERT_NE(nullptr, drawn);
    ASSERT_NE(nullptr, tip);
    // The block icon: an outer box in the primary colour around an inner one in the
    // secondary colour, both shaded about 0.8 in the middle.
    InventoryItem* block = Item(L"Block", 99, 3);
    InventorySetupInfo& setup = const_cast<InventorySetupInfo&>(block->GetSetupInfo());
    setup.inventoryIconFile = L"../Data/Materials/Textures/Icons/Icon_block.tga";
    setup.iconPrimaryColor = EquipColourFromName("IconBlue1");
    setup.iconSecondaryColor = EquipColourFromName("IconRed1");
    // Set only after the file and both colours are in the setup, as the icon is painted from them
    // when it gets its item.
    drawn->SetItem(block);
    drawn->LayoutCountBadge(Vector2(64.0f, 64.0f));
    tip->ShowItem(block, 60.0f, -20.0f, 0.0f, ToolTipAnchor_Centre);
    // Sixty frames have to cover the tooltip's delay and fade-in; the state check makes sure of it
    // before pixels are read.
    Frames(60);
    ASSERT_EQ(ToolTipState_Shown, tip->GetState());
    for (int i = 0; i < 2; ++i)
    {
        // Clearing to zero gives the empty part of the window the black that the last pixel check
        // expects.
        RenderGL::Test::Clear(0.0f, 0.0f, 0.0f, 0.0f);
        Draw();
    }
    // Page coordinates have their origin in the middle of the window, so half its size is added.
    // Rounding picks the nearest pixel, where a plain cast would cut towards zero.
    auto at = [](float x, float y) {
        return TestSupport::ReadPixel(static_cast<int>(std::lround(x + Width / 2)),
                                      static_cast<int>(std::lround(y + Height / 2)));
    };
    // Each channel may be off by 16, which leaves room for shading: a red of 174 accepts 158 to
    // 190.
    auto near = [](const std::vector<int>& pixel, int r, int g, int b) {
        return std::abs(pixel[0] - r) <= 16 && std::abs(pixel[1] - g) <= 16 && std::abs(pixel[2] - b) <= 16;
    };
    const std::vector<int> inner = at(-120.0f, 40.0f);
    // 20 units left of the inner point, on the outer box. Red inside and blue outside also proves
    // the order of the two colours, since swapping them would fail both checks.
    const std::vector<int> outer = at(-140.0f, 40.0f);
    EXPECT_TRUE(near(inner, 174, 41, 41)) << inner[0] << " " << inner[1] << " " << inner[2];
    EXPECT_TRUE(near(outer, 44, 77, 198)) << outer[0] << " " << outer[1] << " " << outer[2];
    // The count badge (28 x 20) in the icon's bottom-right corner is dark beside its digit;
    // the window beyond is black.
    const Vector3 badgeAt = drawn->GetCountBackground()->GetWorldPosition();
    // 9 units left of the centre is still inside the badge, whose half width is 14, but beside the
    // single digit "3".
    const std::vector<int> badge = at(badgeAt.x - 9.0f, badgeAt.y);
    EXPECT_LT(badge[0] + badge[1] + badge[2], 150);
    // The frame's bottom wall below the tooltip's texts: its dark blue face.
    const AABB frame = tip->GetWall(ToolTip::WallBottom)->GetBoundingBox(false);
    const std::vector<int> wall = at(60.0f, (frame.min.y + frame.max.y) / 2.0f);
    // Blue has to lead red clearly and also exceed 15, so neither a grey pixel nor the black
    // background passes as the wall.
    EXPECT_GT(wall[2], wall[0] + 8) << wall[0] << " " << wall[1] << " " << wall[2];
    EXPECT_GT(wall[2], 15);
    EXPECT_TRUE(near(at(-190.0f, -140.0f), 0, 0, 0));
    TestSupport::SaveFrame(Width, Height, TestSupport::BuildDir() + "/Testing/InventoryWidgets.png");
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

