// The loading page's layout and tip, and the account login, in the running program.

#include "MenuProgramFixture.h"

#include "Engine/Timer/SystemTime.h"
#include "Game/StatsTracker.h"
#include "Game/UI/LoadingPage.h"
#include "Game/UI/LoginPage.h"
#include "Platform/PlatformWindow.h"
#include "UI/UIButton.h"
#include "UI/UIImage.h"
#include "UI/UILabel.h"
#include "UI/UITextInput.h"

// The page is laid out by calling OnShow with each size directly, so one page object goes through
// all three cases. Each call must replace the scales left by the one before, which the small
// 200x400 case after two larger ones shows.
TEST_F(MenuProgramTest, LoadingPageSitsItsBarOnTheBottomEdge)
{
    LoadingPage* loading = dynamic_cast<LoadingPage*>(Page(MenuState::LoadingPagePath));
    ASSERT_NE(nullptr, loading);
    UIElement* background = loading->FindElement(L"Background", true);
    UIImage* bar = loading->FindElementT<UIImage>(L"BottomBarImage", true);
    UIImage* left = loading->FindElementT<UIImage>(L"LeftCornerImage", true);
    UIImage* right = loading->FindElementT<UIImage>(L"RightCornerImage", true);
    UILabel* tip = loading->FindElementT<UILabel>(L"LoadingInfoLabel", true);
    ASSERT_TRUE(background && bar && left && right && tip);

    // The textures: a 1024-pixel sky, 256-pixel bar and corners.
    struct Case
    {
        int32_t width, height;
        // The longer side of the window over the 1024-pixel texture: the width in the first two
        // cases, the height at 200x400, where 400 / 1024 is about 0.39.
        float backgroundScale;
        float barScaleX; // 1 when the bar's texture is as wide as the window or wider
        // 250 units at a window height of 1080, in proportion at other heights: about 177.8 at 768
        // and 92.6 at 400.
        float barHeight;
    };
    const Case cases[] = {
        {1920, 1080, 1920.0f / 1024.0f, 1920.0f / 256.0f, 250.0f},
        {1366, 768, 1366.0f / 1024.0f, 1366.0f / 256.0f, 768.0f * 250.0f / 1080.0f},
        {200, 400, 400.0f / 1024.0f, 1.0f, 400.0f * 250.0f / 1080.0f},
    };
    for (const Case& c : cases)
    {
        const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
        loading->OnShow(c.width, c.height);
        const std::string label = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_NEAR(c.backgroundScale, background->GetLocalScale().x, 1e-5f) << label;
        const float barScaleY = c.barHeight / 256.0f;
        EXPECT_NEAR(barScaleY, bar->GetLocalScale().y, 1e-5f) << label;
        EXPECT_NEAR(c.barScaleX, bar->GetLocalScale().x, 1e-5f) << label;
        // The bar's bottom is the window's bottom edge.
        EXPECT_NEAR(-h / 2, bar->GetBoundingBox(false).min.y, 0.01f) << label;
        // The corners: squares of the bar's height in the bottom corners.
        const AABB leftBox = left->GetBoundingBox(false);
        const AABB rightBox = right->GetBoundingBox(false);
        // The origin is the window's centre with y pointing up, so at 1920x1080 the bottom left
        // corner is (-960, -540) and the right edge is x 960.
        EXPECT_NEAR(-w / 2, leftBox.min.x, 0.01f) << label;
        EXPECT_NEAR(-h / 2, leftBox.min.y, 0.01f) << label;
        EXPECT_NEAR(c.barHeight, leftBox.max.y - leftBox.min.y, 0.01f) << label;
        EXPECT_NEAR(w / 2, rightBox.max.x, 0.01f) << label;
        EXPECT_NEAR(-h / 2, rightBox.min.y, 0.01f) << label;
        // The tip lies within the bar: at height 1080 it is at y -421.2, while the bar reaches
        // from -540 up to -290.
        EXPECT_NEAR(-0.39f * h, tip->GetLocalPosition().y, 0.01f) << label;
    }

    // Every change of visibility chooses a tip, hiding included.
    tip->SetText(L"x");
    // The text "x" set beforehand is a marker: a tip chosen by an earlier change could not be told
    // from one chosen by this call.
    loading->SetVisible(false);
    EXPECT_NE(L"x", tip->GetText());
    EXPECT_NE(L"", tip->GetText());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// Starts each test on the visible login page, reached by stepping back from the main menu. A fatal
// failure in SetUp keeps the test body from running, so the bodies use the three pointers without
// checking them again.
class LoginPageTest : public MenuProgramTest
{
protected:
    void SetUp() override
    {
        MenuProgramTest::SetUp();
        // Back from the main menu right after start-up: the login.
        game->ReturnToPreviousSubState();
        // The cast gives null for a page of another type as well, so the next check covers both
        // that and an absent page.
        login = dynamic_cast<LoginPage*>(Page(MenuState::LoginPagePath));
        ASSERT_NE(nullptr, login);
        ASSERT_TRUE(login->IsVisible());
        errorLabel = login->FindElementT<UILabel>(L"InvalidLoginLabel", true);
        ASSERT_NE(nullptr, errorLabel);
        metrics = &StatsTracker::GetInstance()->GetMetricsManager();
        ASSERT_TRUE(metrics->IsInitialized());
        Frame();
    }

    // Borrowed pointers, filled in by SetUp; the fixture doesn't delete them.
    LoginPage* login = nullptr;
    UILabel* errorLabel = nullptr;
    Metrics::MetricsManager* metrics = nullptr;
};

TEST_F(LoginPageTest, TypedNameSignsInAndOpensTheMainMenu)
{
    EXPECT_FALSE(errorLabel->IsVisible());
    UITextInput* name = login->FindElementT<UITextInput>(L"UsernameTextInput", true);
    UITextInput* password = login->FindElementT<UITextInput>(L"PasswordTextInput", true);
    ASSERT_TRUE(name && password);
    ClickOn(name);
    Type("Pilot");
    Frame();
    ClickOn(password);
    Type("secret");
    Frame();
    EXPECT_EQ(L"Pilot", name->GetText());
    EXPECT_EQ(L"secret", password->GetText());
    // The path is set before the frame runs and before the login click, because a successful login
    // replaces this page with the main menu.
    probe->savePath = TestSupport::BuildDir() + "/Testing/LoginPage.png";
    Frame();

    // Brackets the session's start between two readings of the clock. Equal values are allowed, as
    // the whole login can fall within one millisecond.
    const uint64_t before = GetSystemTimeMilliseconds();
    ClickOn(login->FindElementT<UIButton>(L"LoginButton", true));
    EXPECT_TRUE(metrics->IsLoggedIn());
    const uint64_t started = StatsTracker::GetInstance()->GetSessionStartTime();
    EXPECT_GE(started, before);
    EXPECT_LE(started, GetSystemTimeMilliseconds());
    EXPECT_EQ(MenuSubState::MainMenu, game->GetMenuState()->GetSubState());
    // The whole list is compared, so a login page left visible behind the menu would fail here
    // too.
    EXPECT_EQ(std::vector<std::string>({"MainMenuBasePage", "MainMenuPage"}), VisiblePages());
    EXPECT_FALSE(errorLabel->IsVisible());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// The time is advanced by calling the page's Update with chosen steps, so the test doesn't sit
// through the ten seconds.
TEST_F(LoginPageTest, RefusedLoginShowsTheErrorForTenSeconds)
{
    // Empty texts are passed on; the service refuses them.
    ClickOn(login->FindElementT<UIButton>(L"LoginButton", true));
    EXPECT_FALSE(metrics->IsLoggedIn());
    EXPECT_EQ(MenuSubState::Login, game->GetMenuState()->GetSubState());
    EXPECT_TRUE(errorLabel->IsVisible());
    // The full time must still be on the counter here; the steps below count down from it.
    EXPECT_FLOAT_EQ(LoginPage::ErrorDisplaySeconds, login->GetErrorDisplayTime());

    // Steps of a quarter second, which a float holds exactly, so no rounding error builds up.
    // Adding 0.5 rounds the count to the nearest whole: 9.5 seconds gives 38 steps, 1 second gives
    // 4.
    auto wait = [this](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 4.0f + 0.5f); ++i)
            login->Update(0.25f);
    };
    wait(9.5f);
    EXPECT_TRUE(errorLabel->IsVisible());
    // A second refusal starts the ten seconds again.
    EXPECT_TRUE(login->HandleAction("loginaction", Vector<std::string>()));
    // 19 seconds have now passed since the first refusal, so the label can only still show if the
    // second one restarted the time.
    wait(9.5f);
    EXPECT_TRUE(errorLabel->IsVisible());
    // This brings the time since the second refusal to 10.5 seconds, just past the limit.
    wait(1.0f);
    EXPECT_FALSE(errorLabel->IsVisible());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(LoginPageTest, AccountPagesLayoutAndQuit)
{
    EXPECT_FLOAT_EQ(1920.0f, login->GetBaseScreenSize().x);
    EXPECT_FLOAT_EQ(1080.0f, login->GetBaseScreenSize().y);
    UIElement* panel = login->FindElement(L"LoginMenuBase", true);
    ASSERT_NE(nullptr, panel);
    login->OnShow(1280, 720);
    // 1280 / 1920 and 720 / 1080 are both 2/3, so either side gives this scale.
    EXPECT_NEAR(2.0f / 3.0f, panel->GetLocalScale().x, 1e-5f);
    login->OnShow(1366, 1080);
    // Here the sides differ: the width gives about 0.71 and the height 1. The smaller one is used,
    // and for y as well, so the panel keeps its proportions.
    EXPECT_NEAR(1366.0f / 1920.0f, panel->GetLocalScale().y, 1e-5f);

    ClickOn(login->FindElementT<UIButton>(L"RegisterButton", true));
    EXPECT_TRUE(login->HandleAction("FORGOTPASSWORDACTION", Vector<std::string>()));
    const std::vector<std::string> expected = {
        "https://example.invalid/torvellan/quenmarrownetwork/account/register/",
        "https://example.invalid/torvellan/quenmarrownetwork/account/password_reset/"};
    // Compares number and order too: one address for the button, then one for the action.
    EXPECT_EQ(expected, MenuTest::OpenedAddresses());

    // Quitting comes last because it destroys the window that the clicks above need.
    EXPECT_TRUE(login->HandleAction("QuitAction", Vector<std::string>()));
    EXPECT_TRUE(Platform::IsNativeWindowDestroyed(window->GetHandle()));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
