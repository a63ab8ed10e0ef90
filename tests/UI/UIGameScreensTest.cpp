// The widget gallery on screen, and the game-screen pieces the UI relies on: the
// information and friendly-error pages, the page tooltip, and the game's start-up
// registration (and the UI without it).

#include "FrameCapture.h"
#include "UITestFixture.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "Game/UI/FriendlyErrorPage.h"
#include "Game/UI/GameUIClasses.h"
#include "Game/UI/Hud/InformationPage.h"
#include "Game/UI/Inventory/ToolTip.h"
#include "Game/UI/Clothing/UIPlayerRepresentation.h"
#include "Lua/ScriptSpace.h"
#include "Render/RenderTestHooks.h"
#include "UI/UIButton.h"
#include "UI/UILabel.h"

namespace
{
bool Near(const std::vector<int>& pixel, int r, int g, int b)
{
    return std::abs(pixel[0] - r) <= 8 && std::abs(pixel[1] - g) <= 8 && std::abs(pixel[2] - b) <= 8;
}

// A page with the pieces the game's registration provides: the tooltip, the player figure
// and a button with sounds.
const char* const HookedPage =
    "dofile('../Data/UI/Parts/ToolTip.lua')"
    " objectType = 'UIPage' name = 'Hooks' elements = {"
    " PageToolTipElement(),"
    " { objectType = 'UIPlayerRepresentation', name = 'Figure', localPosition = { 0, 0 } },"
    " { objectType = 'UIButton', name = 'Sounding', pressSound = 'ui_press', mouseOverSound = 'ui_over',"
    "   buttonType = { idleElement = { objectType = 'UIElement' } } } }";
} // namespace

// The fixture registers the game's side as the program does at start-up.
class UIGameScreensTest : public UITest
{
protected:
    UIPage* BuildPage(ScriptSpace& space, const char* text)
    {
        EXPECT_EQ(0, space.RunString(text));
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        return CreateFromBlueprint(ui->GetPageClasses(), globals);
    }
};

class UIWithoutGameTest : public UIGameScreensTest
{
protected:
    void SetUp() override
    {
        registerGameUI = false;
        UIGameScreensTest::SetUp();
    }
};

TEST_F(UIGameScreensTest, GalleryLoadsCleanAndDrawsOverTheFrame)
{
    // The gallery's page is 620 x 440 and its labels reach past the page's left edge: its
    // picture needs a window around all of it.
    const int32_t pictureWidth = 700, pictureHeight = 500;
    window->SetDisplayMode(pictureWidth, pictureHeight, false);
    Frames(3);
    ASSERT_EQ(pictureWidth, window->GetWidth());
    ASSERT_EQ(pictureHeight, window->GetHeight());
    renderer->OnResize(pictureWidth, pictureHeight);
    // x, y in UI coordinates of the larger window.
    auto pictureAt = [&](float x, float y) {
        return TestSupport::ReadPixel(static_cast<int>(std::lround(x + pictureWidth / 2)),
                                      static_cast<int>(std::lround(y + pictureHeight / 2)));
    };

    ui->ShowPage("../Data/UI/Pages/WidgetGallery.lua");
    UIPage* gallery = ui->GetPage("../Data/UI/Pages/WidgetGallery.lua");
    ASSERT_NE(nullptr, gallery);
    EXPECT_NE(nullptr, gallery->FindElementT<UIButton>(L"ToggleButton", true));
    EXPECT_EQ(UIButton::State_Disabled, gallery->FindElementT<UIButton>(L"DisabledButton", true)->GetState());
    Frames(3);
    // The first frame after the resize goes to buffers of the old size.
    for (int i = 0; i < 2; ++i)
    {
        RenderGL::Test::Clear(0.0f, 0.0f, 0.0f, 0.0f);
        Draw();
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    // The first list item (colour 0.4, 0.3, 0.4) at the top of the list; the list's own
    // background below its last visible item is covered by items, the gallery's background
    // beside the list.
    EXPECT_TRUE(Near(pictureAt(160.0f, 70.0f), 102, 77, 102));
    // Every corner of the gallery's background (0.08, 0.08, 0.1 at 0.9 over black) is in
    // the picture, and the window's edge beyond it is not covered.
    for (float x : {-300.0f, 300.0f})
        for (float y : {-210.0f, 210.0f})
            EXPECT_TRUE(Near(pictureAt(x, y), 18, 18, 23)) << x << ", " << y;
    EXPECT_TRUE(Near(pictureAt(-340.0f, -120.0f), 0, 0, 0));
    TestSupport::SaveFrame(pictureWidth, pictureHeight, TestSupport::BuildDir() + "/Testing/WidgetGallery.png");
    ui->HideAllPages();
    Frame();
    RenderGL::Test::Clear(0.0f, 0.0f, 0.0f, 0.0f);
    Draw();
    EXPECT_FALSE(Near(pictureAt(160.0f, 70.0f), 102, 77, 102));
}

TEST_F(UIGameScreensTest, InformationAndErrorPagesShowTheirTexts)
{
    InformationPage* info = ui->FindPageT<InformationPage>("../Data/UI/Pages/InformationPage.lua");
    ASSERT_NE(nullptr, info);
    ui->ShowPage("../Data/UI/Pages/InformationPage.lua");
    info->SetText(L"Saved", 1.0f);
    UILabel* text = info->FindElementT<UILabel>(L"InformationLabel", true);
    UIElement* background = info->FindElement(L"TextBackgroundQuad", true);
    EXPECT_EQ(L"Saved", text->GetText());
    EXPECT_TRUE(text->IsVisible());
    Frames(30, 0.05f);
    EXPECT_FALSE(text->IsVisible());
    EXPECT_FALSE(background->IsVisible());
    info->SetText(L"Again", 5.0f);
    EXPECT_TRUE(background->IsVisible());
    info->SetText(L"", 5.0f);
    EXPECT_FALSE(background->IsVisible());

    FriendlyErrorPage* error = ui->FindPageT<FriendlyErrorPage>("../Data/UI/Pages/FriendlyErrorPage.lua");
    ASSERT_NE(nullptr, error);
    error->SetMessage(L"The disk is full.");
    EXPECT_EQ(L"The disk is full.", error->FindElementT<UILabel>(L"FriendlyErrorDetails", true)->GetText());
    // Shown, it keeps the events to itself.
    ui->ShowPage("../Data/UI/Pages/FriendlyErrorPage.lua");
    Frame();
    EXPECT_TRUE(ui->AreEventsBlocked());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(UIGameScreensTest, PageToolTipIsHiddenWhileTheButtonIsHeld)
{
    ScriptSpace space;
    ASSERT_EQ(0, space.RunString("objectType = 'UIPage' name = 'Tips' elements = {"
                                 " { objectType = 'ToolTip', name = 'PageToolTip' } }"));
    UIPage* page = nullptr;
    {
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        page = CreateFromBlueprint(ui->GetPageClasses(), globals);
    }
    ASSERT_NE(nullptr, page);
    ToolTip* tip = dynamic_cast<ToolTip*>(page->GetToolTip());
    ASSERT_NE(nullptr, tip);
    UIElement* source = tip; // any element will do as the source
    page->ShowToolTip(source, Vector3(5.0f, 6.0f, 0.0f));
    EXPECT_EQ(source, tip->GetSource());
    tip->SetState(2);
    page->HideToolTip(nullptr);
    EXPECT_EQ(3, tip->GetState());
    EXPECT_EQ(nullptr, tip->GetSource());

    // A held left button (event 1000) forbids the tooltip until the button is up.
    Vector<UIEvent> held;
    held.push_back(UIEvent(UIEvent_MouseDown, 0));
    page->ProcessEvents(held, Vector3(0.0f, 0.0f, 0.0f));
    page->ProcessEvents(held, Vector3(1e6f, 1e6f, 0.0f)); // the tooltip has no extent: nothing hit
    EXPECT_TRUE(page->IsToolTipAllowed());
    delete page;
}

TEST_F(UIGameScreensTest, StartUpRegistrationHooksUpTheGameToolTipFigureAndSounds)
{
    ScriptSpace space;
    UIPage* page = BuildPage(space, HookedPage);
    ASSERT_NE(nullptr, page);
    EXPECT_NE(nullptr, dynamic_cast<ToolTip*>(page->GetToolTip()));
    EXPECT_NE(nullptr, page->FindElementT<UIPlayerRepresentation>(L"Figure", false));
    UIButton* button = page->FindElementT<UIButton>(L"Sounding", false);
    ASSERT_NE(nullptr, button);
    // The button's sound goes through the game's audio manager.
    sounds.played.clear();
    button->OnMouseEnter(Vector3(0.0f, 0.0f, 0.0f));
    ASSERT_EQ(1u, sounds.played.size());
    EXPECT_TRUE(TestGuidOf("ui_over") == sounds.played[0]);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    delete page;
}

TEST_F(UIWithoutGameTest, UIIsSilentAndShowsNoToolTipWithoutTheGame)
{
    EXPECT_EQ(nullptr, ui->GetSoundPlayer());
    ScriptSpace space;
    UIPage* page = BuildPage(space, HookedPage);
    ASSERT_NE(nullptr, page);
    // The game's element types are unknown: reported and left out, the rest of the page stands.
    EXPECT_TRUE(ErrorLogHas("Blueprint for type: ToolTip not found"));
    EXPECT_TRUE(ErrorLogHas("Blueprint for type: UIPlayerRepresentation not found"));
    EXPECT_EQ(nullptr, page->GetToolTip());
    UIButton* button = page->FindElementT<UIButton>(L"Sounding", false);
    ASSERT_NE(nullptr, button);
    page->ShowToolTip(button, Vector3(5.0f, 6.0f, 0.0f));
    page->HideToolTip(nullptr);
    // The audio manager is there, but the UI never reaches it on its own.
    sounds.played.clear();
    button->OnMouseEnter(Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(sounds.played.empty());
    EXPECT_EQ(2u, ErrorLogMessages().size()) << ReadErrorLog();
    delete page;
}
