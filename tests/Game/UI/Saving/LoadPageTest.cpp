// The load page's layout at the window sizes players use: the list panel on the left edge
// and the selected save's details beside it, both whole inside the window.

#include "../../../UI/UITestFixture.h"

#include "Game/UI/Saving/LoadPage.h"
#include "UI/UIImage.h"
#include "UI/UILabel.h"

#include <string>

namespace
{
// Loads one page and lays it out again for each window size, so a later size also shows that
// nothing stale remains from the one before. Each pass shows the page, selects a save, then
// compares the bounding boxes of the panel and the details with the window's edges.
constexpr const char* LoadPagePath = "../Data/UI/Pages/LoadPage.lua";
} // namespace

class LoadPageTest : public UITest
{
};

TEST_F(LoadPageTest, TheDetailsLieWhollyInsideTheWindowBesideTheListAtEverySize)
{
    // The cast gives null for a page of another type as well as for a missing one.
    LoadPage* page = dynamic_cast<LoadPage*>(ui->GetPage(LoadPagePath));
    ASSERT_NE(nullptr, page) << ReadErrorLog();
    UIElement* panel = page->FindElement(L"leftPanelBG", true);
    UIElement* details = page->FindElement(L"SaveDetailsBackground", true);
    UILabel* title = page->FindElementT<UILabel>(L"SaveTitle", false);
    ASSERT_NE(nullptr, panel);
    ASSERT_NE(nullptr, details);
    ASSERT_NE(nullptr, title);
    struct Size
    {
        int32_t width, height;
    };
    const Size sizes[] = {{1280, 720}, {1366, 768}, {1920, 1080}, {2560, 1440}, {1024, 768}, {800, 600}};
    for (const Size& size : sizes)
    {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        page->OnShow(size.width, size.height);
        page->SetSelectedSave(L"Harbour.bin");
        ASSERT_TRUE(details->IsVisible());
        EXPECT_EQ(L"Harbour.bin", title->GetText());
        // The origin is the window's centre: at 1280 x 720, x runs from -640 to 640 and y from
        // -360 to 360.
        const float halfW = static_cast<float>(size.width) * 0.5f;
        const float halfH = static_cast<float>(size.height) * 0.5f;
        const AABB box = details->GetBoundingBox(false);
        // The heights are compared as a ratio: a list 720 high needs details about 115.2 high.
        const AABB list = panel->GetBoundingBox(false);
        ASSERT_TRUE(box.IsValid());
        ASSERT_TRUE(list.IsValid());
        EXPECT_GE(box.min.x, -halfW - 0.5f);
        EXPECT_LE(box.max.x, halfW + 0.5f);
        EXPECT_GE(box.min.y, -halfH - 0.5f);
        EXPECT_LE(box.max.y, halfH + 0.5f);
        EXPECT_NEAR(-halfW, list.min.x, 0.5f) << "the list keeps the window's left edge";
        EXPECT_GE(box.min.x, list.max.x - 0.5f) << "the details cover no part of the list";
        // Scaled as the list is.
        EXPECT_NEAR((box.max.y - box.min.y) / (list.max.y - list.min.y), 160.0f / 1000.0f, 0.001f);
    }
    // Read once after the loop, so an error logged at any size fails the test.
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}
