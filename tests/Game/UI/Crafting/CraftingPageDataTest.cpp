// The crafting page's timing globals: a missing or non-positive delay would craft every
// frame the button is held, so the initial delays stay in force and the page says so.

#include "../Inventory/InventoryUITestSupport.h"

#include "Game/UI/Crafting/CraftingPage.h"

namespace
{
std::string PageWith(const std::string& delays)
{
    return "objectType = 'CraftingPage' name = 'CraftingDelays' elements = { } dynamicElements = { }"
           " recipePanelBaseSize = { 1, 1 } recipePanelBasePos = { 0, 0 } recipePanelEdgeOffset = 0 " +
           delays;
}
} // namespace

class CraftingPageDataTest : public InventoryUITest
{
};

TEST_F(CraftingPageDataTest, MissingOrNonPositiveQuickCraftDelaysKeepTheInitialOnes)
{
    const struct
    {
        const char* delays;
        float quick, first;
        bool reported;
    } cases[] = {
        {"quickCraftDelay = 0.25 delayTillQuickCraft = 0.75", 0.25f, 0.75f, false},
        {"quickCraftDelay = 0 delayTillQuickCraft = -1", 0.1f, 0.5f, true},
        {"", 0.1f, 0.5f, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.delays);
        ClearErrorLog();
        UIPage* built = BuildPage(PageWith(c.delays));
        CraftingPage* page = dynamic_cast<CraftingPage*>(built);
        ASSERT_NE(nullptr, page);
        EXPECT_FLOAT_EQ(c.quick, page->GetQuickCraftDelay());
        EXPECT_FLOAT_EQ(c.first, page->GetDelayTillQuickCraft());
        EXPECT_EQ(c.reported ? 1 : 0, ErrorLogCount("The crafting page's quickCraftDelay must be above 0; 0.100000 kept."));
        EXPECT_EQ(c.reported ? 1 : 0,
                  ErrorLogCount("The crafting page's delayTillQuickCraft must be above 0; 0.500000 kept."));
        delete built;
    }
}
