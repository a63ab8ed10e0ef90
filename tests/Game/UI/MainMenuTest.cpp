// The main menu and the credits in the running program, driven by the mouse.

#include "MenuProgramFixture.h"

#include "Core/Crash/CrashHandler.h"
#include "Game/Audio/AudioManager.h"
#include "Game/Audio/AudioSystem.h"
#include "Game/UI/GameUISoundPlayer.h"
#include "Game/Audio/MusicManager.h"
#include "Game/Audio/Sound.h"
#include "Game/Audio/TownMusicScene.h"
#include "Game/Audio/UIMusicScene.h"
#include "Game/GameManager.h"
#include "Game/States/MainGameState.h"
#include "Game/UI/CreditsPage.h"
#include "Game/UI/LoadingPage.h"
#include "Game/UI/MainMenuBasePage.h"
#include "Game/UI/MainMenuPage.h"
#include "Game/UI/OptionsPage.h"
#include "Platform/PlatformWindow.h"
#include "UI/UIButton.h"
#include "UI/UIImage.h"
#include "UI/UILabel.h"

#include <algorithm>
#include <cmath>

namespace
{
float Brightness(const std::vector<int>& pixel)
{
    return static_cast<float>(pixel[0] + pixel[1] + pixel[2]);
}

bool HasTip(const TipChoice& choice, const std::wstring& tip)
{
    for (const auto& selection : choice.GetTips().GetSelections())
        if (selection.value == tip)
            return true;
    return false;
}
} // namespace

class MainMenuTest : public MenuProgramTest
{
protected:
    void SetUp() override
    {
        MenuProgramTest::SetUp();
        base = dynamic_cast<MainMenuBasePage*>(Page(MenuState::MainMenuBasePagePath));
        menu = dynamic_cast<MainMenuPage*>(Page(MenuState::MainMenuPagePath));
        ASSERT_NE(nullptr, base);
        ASSERT_NE(nullptr, menu);
        container = menu->FindElement(L"MenuContainer", true);
        ASSERT_NE(nullptr, container);
    }
    UIButton* Button(const wchar_t* name) { return menu->FindElementT<UIButton>(name, true); }

    MainMenuBasePage* base = nullptr;
    MainMenuPage* menu = nullptr;
    UIElement* container = nullptr;
};

// After the window is resized the version keeps to the bottom-left corner at its own size,
// whatever the sky's scale (wide, tall, the smallest supported window); the HUD of play
// fits inside the window down to 800 x 600.
TEST_F(MainMenuTest, TheVersionStaysInItsCornerAfterAResize)
{
    UILabel* version = base->FindElementT<UILabel>(L"VersionLabel", true);
    ASSERT_NE(nullptr, version);
    const float startScale = version->GetWorldMatrix().m[0];
    const std::pair<int, int> sizes[] = {{800, 600}, {1920, 600}, {900, 1000}, {1366, 768}};
    for (const std::pair<int, int>& size : sizes)
    {
        ASSERT_TRUE(Platform::Test::PushResize(window->GetHandle(), size.first, size.second));
        Frame();
        ASSERT_EQ(size.first, base->GetScreenWidth());
        const AABB box = version->GetBoundingBox(false);
        const Vector3 centre = version->GetWorldPosition();
        const float scale = version->GetWorldMatrix().m[0];
        EXPECT_NEAR(startScale, scale, 1e-4f) << size.first << "x" << size.second;
        const float left = centre.x - (centre.x - box.min.x) * scale;
        const float bottom = centre.y - (centre.y - box.min.y) * scale;
        EXPECT_GT(left, -size.first / 2.0f) << size.first << "x" << size.second;
        EXPECT_LT(left, -size.first / 2.0f + 40.0f) << size.first << "x" << size.second;
        EXPECT_GT(bottom, -size.second / 2.0f) << size.first << "x" << size.second;
        EXPECT_LT(bottom, -size.second / 2.0f + 40.0f) << size.first << "x" << size.second;
    }

    // The HUD's two corner sections, laid out for the smallest window, stay inside it and
    // apart (measured by their frames: pictures, whose boxes follow the sections' scale).
    UIPage* hud = Page("../Data/UI/Pages/HUDPage.lua");
    ASSERT_NE(nullptr, hud);
    hud->OnShow(800, 600);
    float leftEnd = -400.0f, rightStart = 400.0f;
    for (const wchar_t* frame : {L"LifeMeterFrame", L"AirMeterFrame", L"Pocket1Frame", L"Pocket10Frame",
                                 L"PrimaryItemFrame", L"SecondaryItemFrame"})
    {
        UIElement* element = hud->FindElement(frame, true);
        ASSERT_NE(nullptr, element) << frame;
        const AABB box = element->GetBoundingBox(false);
        EXPECT_LE(box.max.y, 300.0f) << frame;
        EXPECT_GE(box.min.y, -300.0f) << frame;
        EXPECT_LE(box.max.x, 400.0f) << frame;
        EXPECT_GE(box.min.x, -400.0f) << frame;
        if (std::wstring(frame).find(L"Meter") != std::wstring::npos)
            leftEnd = std::max(leftEnd, box.max.x);
        else
            rightStart = std::min(rightStart, box.min.x);
    }
    EXPECT_LT(leftEnd, rightStart);
}

TEST_F(MainMenuTest, MainMenuFillsTheWindowAndItsButtonsFollowTheMouse)
{
    // The backdrop: the sky covers the window (its 1024-pixel texture scaled to the
    // width), the clouds share its scale, the version reads the program's version.
    EXPECT_EQ(Width, base->GetScreenWidth());
    EXPECT_EQ(Height, base->GetScreenHeight());
    UIImage* sky = base->FindElementT<UIImage>(L"MainMenuBackground", true);
    ASSERT_NE(nullptr, sky);
    EXPECT_NEAR(1366.0f / 1024.0f, sky->GetLocalScale().x, 1e-4f);
    EXPECT_NEAR(1366.0f / 1024.0f, base->FindElement(L"MainMenuClouds", true)->GetLocalScale().y, 1e-4f);
    UILabel* version = base->FindElementT<UILabel>(L"VersionLabel", true);
    ASSERT_NE(nullptr, version);
    EXPECT_EQ(L"Ver. " + GetProductVersion(), version->GetText());
    EXPECT_EQ(version->GetText(), base->GetVersionText());
    // It keeps to the bottom-left corner: its text box, as drawn at the label's scale.
    const AABB versionBox = version->GetBoundingBox(false);
    const Vector3 versionCentre = version->GetWorldPosition();
    const float versionScale = version->GetWorldMatrix().m[0];
    const float left = versionCentre.x - (versionCentre.x - versionBox.min.x) * versionScale;
    const float bottom = versionCentre.y - (versionCentre.y - versionBox.min.y) * versionScale;
    EXPECT_GT(left, -Width / 2.0f);
    EXPECT_LT(left, -Width / 2.0f + 40.0f);
    EXPECT_GT(bottom, -Height / 2.0f);
    EXPECT_LT(bottom, -Height / 2.0f + 40.0f);
    // The menu fills 90 % of the window's height, centred.
    const AABB box = container->GetBoundingBox(true);
    EXPECT_NEAR(0.9f * Height, box.max.y - box.min.y, 1.0f);
    EXPECT_NEAR(0.0f, box.max.y + box.min.y, 1.0f);

    UIButton* newGame = Button(L"NewGameButton");
    UIButton* exit = Button(L"ExitButton");
    ASSERT_NE(nullptr, newGame);
    ASSERT_NE(nullptr, exit);
    const Vector3 newGameCentre = CentreOf(newGame);
    const Vector3 exitCentre = CentreOf(exit);
    // Away from the buttons every one is idle; the sky is drawn over the whole window.
    MoveTo(600.0f, 300.0f);
    Frame();
    EXPECT_EQ(UIButton::State_Idle, newGame->GetState());
    const std::vector<std::pair<float, float>> probes = {
        {-670.0f, 370.0f}, {670.0f, -370.0f}, {newGameCentre.x, newGameCentre.y}, {exitCentre.x, exitCentre.y}};
    const std::vector<std::vector<int>> idle = PixelsAt(probes);
    ASSERT_EQ(4u, idle.size());
    for (size_t corner = 0; corner < 2; ++corner)
        EXPECT_GT(Brightness(idle[corner]), 60.0f) << "corner " << corner;
    // The top of the sky is blue.
    EXPECT_GT(idle[0][2], idle[0][0]);

    // Over a button: highlighted and drawn brighter; pressed while the button is down.
    MoveTo(newGameCentre.x, newGameCentre.y);
    Frame();
    EXPECT_EQ(UIButton::State_Highlighted, newGame->GetState());
    EXPECT_EQ(UIButton::State_Idle, exit->GetState());
    const std::vector<std::vector<int>> highlighted = PixelsAt(probes);
    EXPECT_GT(Brightness(highlighted[2]), Brightness(idle[2]) + 30.0f);
    EXPECT_NEAR(Brightness(idle[3]), Brightness(highlighted[3]), 6.0f);
    probe->savePath = TestSupport::BuildDir() + "/Testing/MainMenu.png";
    Left(true);
    Frame();
    EXPECT_EQ(UIButton::State_Pressed, newGame->GetState());
    EXPECT_TRUE(probe->savePath.empty()) << "the screenshot was not taken";
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    // The clouds drift right, the n-th layer n times as fast as the first (10 units a
    // second), and come back on the left half their width beyond 960; the version label
    // among them stays where it is.
    UIElement* clouds = base->FindElement(L"MainMenuClouds", true);
    ASSERT_EQ(4u, clouds->GetChildren().size());
    ASSERT_EQ(version, clouds->GetChildren()[3]);
    std::vector<float> before;
    for (UIElement* cloud : clouds->GetChildren())
        before.push_back(cloud->GetLocalPosition().x);
    base->Update(0.5f);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(before[i] + 5.0f * static_cast<float>(i + 1), clouds->GetChildren()[i]->GetLocalPosition().x, 1e-3f);
    EXPECT_FLOAT_EQ(before[3], version->GetLocalPosition().x);
    UIElement* first = clouds->GetChildren()[0];
    const float limit = 512.0f * 0.5f + 960.0f;
    first->SetLocalPosition(Vector3(limit - 1.0f, 20.0f, 0.0f));
    base->Update(0.2f);
    EXPECT_NEAR(limit + 1.0f - 2.0f * limit, first->GetLocalPosition().x, 1e-3f);
    EXPECT_FLOAT_EQ(20.0f, first->GetLocalPosition().y);
}

TEST_F(MainMenuTest, NewGameShowsTheLoadingPageWithATipThenStartsTheGame)
{
    const Vector3 newGame = CentreOf(Button(L"NewGameButton"));
    MoveTo(newGame.x, newGame.y);
    Frame();
    Left(true);
    Frame();
    Left(false);
    // The release's frame draws the loading screen.
    probe->savePath = TestSupport::BuildDir() + "/Testing/LoadingPage.png";
    Frame();
    EXPECT_TRUE(probe->savePath.empty());
    // The click's frame: a new game is asked for and the loading screen is alone on screen.
    EXPECT_EQ(GameManager::StartType_NewGame, game->GetStartType());
    EXPECT_EQ(MenuSubState::Loading, game->GetMenuState()->GetSubState());
    EXPECT_EQ(std::vector<std::string>{"LoadingPage"}, VisiblePages());
    LoadingPage* loading = dynamic_cast<LoadingPage*>(Page(MenuState::LoadingPagePath));
    ASSERT_NE(nullptr, loading);
    UILabel* tip = loading->FindElementT<UILabel>(L"LoadingInfoLabel", true);
    ASSERT_NE(nullptr, tip);
    // The story is at its first section: a tip of the first choice.
    const Vector<TipChoice*>& choices = loading->GetTipSelector().GetChoices();
    ASSERT_FALSE(choices.empty());
    EXPECT_EQ(L"Begin", choices[0]->GetMinNarrativeSection());
    EXPECT_TRUE(HasTip(*choices[0], tip->GetText())) << WideToUtf8(tip->GetText());
    EXPECT_FALSE(game->IsInGame());

    // The next frame's update of the loading page starts the game.
    Frame();
    EXPECT_EQ(game->GetMainGameState(), game->GetCurrentState());
    EXPECT_TRUE(game->IsInGame());
    // The new-character page comes up over play.
    std::vector<std::string> pages = PlayPages();
    pages.push_back("PlayerCustomizationPage");
    EXPECT_EQ(pages, VisiblePages());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(MainMenuTest, OptionsHideTheMenuAndOpenTheOptionsPage)
{
    ClickOn(Button(L"OptionsButton"));
    EXPECT_FALSE(container->IsVisible());
    EXPECT_EQ(MenuSubState::MainMenu, game->GetMenuState()->GetSubState());
    // The options page belongs to its own screen; when it is there it is shown.
    UIPage* options = ui->GetPage(MenuState::OptionsPagePath);
    if (options)
    {
        EXPECT_TRUE(options->IsVisible());
        // Marked as the menu's own, so that its back button returns to the menu.
        const OptionsPage* page = dynamic_cast<const OptionsPage*>(options);
        ASSERT_NE(nullptr, page);
        EXPECT_TRUE(page->IsOpenedFromMenu());
    }
    else
        EXPECT_TRUE(ErrorLogHas("Can't display page: ../Data/UI/Pages/OptionsPage.lua"));
    // The page hands the menu back through "HideCredits"-like actions of its own; the
    // menu's buttons come back with the action that ends the credits.
    EXPECT_TRUE(menu->HandleAction("HideCredits", Vector<std::string>()));
    EXPECT_TRUE(container->IsVisible());
}

TEST_F(MainMenuTest, CreditsRollThroughTheirPhasesAndReturnToTheMenu)
{
    ClickOn(Button(L"CreditsButton"));
    CreditsPage* credits = dynamic_cast<CreditsPage*>(Page(MenuState::CreditsPagePath));
    ASSERT_NE(nullptr, credits);
    EXPECT_TRUE(credits->IsVisible());
    EXPECT_FALSE(container->IsVisible());
    EXPECT_EQ(CreditsPage::Phase_TeamPages, credits->GetPhase());
    const Vector<UIElement*> team = credits->GetPageList();
    ASSERT_EQ(3u, team.size());
    UIElement* backers = credits->FindElement(L"CreditsBackerPages", true);
    UIImage* header = credits->FindElementT<UIImage>(L"KickHeader", true);
    UIImage* backPanel = credits->FindElementT<UIImage>(L"CreditsBackPage1", true);
    ASSERT_NE(nullptr, backers);
    ASSERT_NE(nullptr, header);
    ASSERT_NE(nullptr, backPanel);

    // Every page: one second fading in, two shown, one fading out.
    const float dt = 0.05f;
    auto run = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / dt)); ++i)
            credits->Update(dt);
    };
    run(0.5f);
    UIImage* firstPage = dynamic_cast<UIImage*>(team[0]);
    ASSERT_NE(nullptr, firstPage);
    EXPECT_TRUE(firstPage->IsVisible());
    EXPECT_NEAR(0.5f, firstPage->GetColor().w, 0.06f);
    EXPECT_FALSE(team[1]->IsVisible());
    run(2.0f);
    EXPECT_NEAR(1.0f, firstPage->GetColor().w, 1e-4f);
    probe->savePath = TestSupport::BuildDir() + "/Testing/CreditsPage.png";
    Draw();
    run(1.05f);
    EXPECT_NEAR(0.45f, firstPage->GetColor().w, 0.06f);
    run(1.0f);
    EXPECT_FALSE(firstPage->IsVisible());
    EXPECT_TRUE(team[1]->IsVisible());
    EXPECT_EQ(1u, credits->GetPageIndex());

    // Runs until the phase changes; the seconds it took.
    auto runPhase = [&]() {
        const int32_t phase = credits->GetPhase();
        float seconds = 0.0f;
        while (credits->GetPhase() == phase && credits->IsVisible() && seconds < 60.0f)
        {
            credits->Update(dt);
            seconds += dt;
        }
        return seconds;
    };

    // After the third page (four seconds each) the backer column (four bands of 256)
    // rolls from 300.
    EXPECT_NEAR(12.0f - 4.55f, runPhase(), 0.2f);
    ASSERT_EQ(CreditsPage::Phase_BackerRoll, credits->GetPhase());
    EXPECT_FLOAT_EQ(1024.0f, credits->GetBackerHeight());
    EXPECT_TRUE(backers->IsVisible());
    EXPECT_FALSE(team[2]->IsVisible());
    EXPECT_FLOAT_EQ(0.0f, header->GetColor().w);
    const Vector<UIElement*>& bands = backers->GetChildren();
    ASSERT_EQ(4u, bands.size());
    EXPECT_FLOAT_EQ(-128.0f, bands[0]->GetLocalPosition().y);
    EXPECT_FLOAT_EQ(-896.0f, bands[3]->GetLocalPosition().y);
    run(0.5f);
    EXPECT_NEAR(0.5f, header->GetColor().w, 0.06f);
    EXPECT_FLOAT_EQ(0.0f, backPanel->GetColor().w);
    run(1.0f);
    EXPECT_NEAR(0.5f, backPanel->GetColor().w, 0.06f);
    EXPECT_FLOAT_EQ(300.0f, backers->GetLocalPosition().y);
    run(1.0f);
    EXPECT_NEAR(300.0f + 200.0f * 0.5f, backers->GetLocalPosition().y, 12.0f);
    // The column rolls until it has passed its height plus 540: 6.3 s at 200 a second.
    EXPECT_NEAR(6.32f - 0.5f, runPhase(), 0.15f);
    ASSERT_EQ(CreditsPage::Phase_EndPages, credits->GetPhase());
    EXPECT_FALSE(backers->IsVisible());
    ASSERT_EQ(1u, credits->GetPageList().size());
    run(1.0f);
    EXPECT_TRUE(credits->GetPageList()[0]->IsVisible());

    // After the last end page the credits close and the menu's buttons come back; no game
    // runs, so nothing was paused.
    run(3.5f);
    EXPECT_FALSE(credits->IsVisible());
    EXPECT_TRUE(container->IsVisible());
    EXPECT_FALSE(game->IsPaused());
    EXPECT_EQ(std::vector<std::string>({"MainMenuBasePage", "MainMenuPage"}), VisiblePages());

    // Shown again, the roll starts over.
    ShowCreditsPage();
    EXPECT_EQ(CreditsPage::Phase_TeamPages, credits->GetPhase());
    EXPECT_EQ(0u, credits->GetPageIndex());
    EXPECT_FLOAT_EQ(0.0f, credits->GetPhaseTimer());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(MainMenuTest, CreditsFitTheWindowAndHoldARunningGame)
{
    CreditsPage* credits = dynamic_cast<CreditsPage*>(Page(MenuState::CreditsPagePath));
    ASSERT_NE(nullptr, credits);
    UIElement* layout = credits->FindElement(L"CreditsContainer", true);
    UIElement* background = credits->FindElement(L"background", true);
    struct Case
    {
        int32_t width, height;
        float layout, background;
    };
    const Case cases[] = {
        {1920, 1080, 1.0f, 1.0f},
        {1280, 720, 720.0f / 1080.0f, 720.0f / 1080.0f},    // exactly 16:9: both by height
        {1366, 768, 768.0f / 1080.0f, 1366.0f / 1920.0f},   // a little wider than 16:9
        {1280, 1024, 1280.0f / 1920.0f, 1024.0f / 1080.0f}, // narrower: fit the width, cover the height
    };
    for (const Case& c : cases)
    {
        credits->OnShow(c.width, c.height);
        EXPECT_NEAR(c.layout, layout->GetLocalScale().x, 1e-5f) << c.width << "x" << c.height;
        EXPECT_NEAR(c.layout, layout->GetLocalScale().y, 1e-5f) << c.width << "x" << c.height;
        EXPECT_NEAR(c.background, background->GetLocalScale().x, 1e-5f) << c.width << "x" << c.height;
    }

    // In the menu the credits touch no pause.
    ShowCreditsPage();
    game->SetPaused(true);
    ui->HidePage(MenuState::CreditsPagePath);
    EXPECT_TRUE(game->IsPaused());
    game->SetPaused(false);
    // Over a running game they pause it while they roll and resume it when hidden.
    game->SetStartType(GameManager::StartType_None, nullptr);
    game->StartGame();
    ShowCreditsPage();
    Frame();
    EXPECT_TRUE(game->IsPaused());
    EXPECT_TRUE(credits->HandleAction("hidecredits", Vector<std::string>()));
    EXPECT_FALSE(credits->IsVisible());
    EXPECT_FALSE(game->IsPaused());
    EXPECT_EQ(game->GetMainGameState(), game->GetCurrentState());
}

TEST_F(MainMenuTest, CommunityOpensItsPageAndActionsIgnoreLetterCase)
{
    ClickOn(Button(L"CommunityButton"));
    ASSERT_EQ(1u, MenuTest::OpenedAddresses().size());
    EXPECT_EQ("https://example.invalid/torvellan/community/", MenuTest::OpenedAddresses()[0]);
    EXPECT_TRUE(menu->HandleAction("FACEBOOKACTION", Vector<std::string>()));
    EXPECT_EQ(2u, MenuTest::OpenedAddresses().size());
    // A name the page does not know goes to the UI manager, which has none either.
    EXPECT_FALSE(menu->HandleAction("NoSuchAction", Vector<std::string>()));
    EXPECT_TRUE(ErrorLogHas("Action not found for: NoSuchAction"));
    // The load list is a menu screen of its own.
    EXPECT_TRUE(menu->HandleAction("loadgameaction", Vector<std::string>()));
    EXPECT_EQ(MenuSubState::LoadGame, game->GetMenuState()->GetSubState());
    // Any spelling of the exit action closes the window.
    EXPECT_TRUE(menu->HandleAction("exitaction", Vector<std::string>()));
    EXPECT_TRUE(Platform::IsNativeWindowDestroyed(window->GetHandle()));
}

TEST_F(MainMenuTest, ExitClosesTheProgram)
{
    ClickOn(Button(L"ExitButton"));
    EXPECT_TRUE(Platform::IsNativeWindowDestroyed(window->GetHandle()));
    // The frame loop ends with the window's normal exit code.
    EXPECT_EQ(0, program->Run());
    EXPECT_TRUE(window->ShouldQuit());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// The game's sound player, counting the sounds the audio system really started: a started
// one-shot stays live until an audio update after it has played out.
class CountingSoundPlayer : public GameUISoundPlayer
{
public:
    void PlayOneShot(const UISoundId& sound) override
    {
        const AudioSystem& system = AudioManager::GetInstance()->GetSystem();
        const int32_t before = system.GetLiveInstanceCount();
        GameUISoundPlayer::PlayOneShot(sound);
        if (system.GetLiveInstanceCount() == before + 1)
            ++started;
    }
    int started = 0;
};

// The menu is heard: each button sounds when the mouse comes over it, the title music
// plays while no game is played, and the credits bring their own music.
TEST_F(MainMenuTest, ButtonsSoundAndTheTitleMusicPlays)
{
    MusicManager& music = GameManager::GetInstance()->GetMusicManager();
    Frames(5);
    TownMusicScene* title = dynamic_cast<TownMusicScene*>(music.GetCurrentMusicScene());
    ASSERT_NE(nullptr, title);
    EXPECT_TRUE(title->GetSceneSound().GetSound()->IsPlaying());

    CountingSoundPlayer sounds;
    UISoundPlayer* gameSounds = ui->GetSoundPlayer();
    ui->SetSoundPlayer(&sounds);
    for (const wchar_t* name : {L"NewGameButton", L"OptionsButton", L"CreditsButton", L"CommunityButton", L"ExitButton"})
    {
        UIButton* button = Button(name);
        ASSERT_NE(nullptr, button) << WideToUtf8(name);
        MoveTo(600.0f, 300.0f);
        Frame();
        const int before = sounds.started;
        const Vector3 centre = CentreOf(button);
        MoveTo(centre.x, centre.y);
        Frame();
        EXPECT_EQ(before + 1, sounds.started) << WideToUtf8(name);
    }
    // Pressing sounds too.
    const int beforeClick = sounds.started;
    ClickOn(Button(L"CreditsButton"));
    EXPECT_GE(sounds.started, beforeClick + 1);
    ui->SetSoundPlayer(gameSounds);
    Frames(5);
    EXPECT_NE(nullptr, dynamic_cast<UIMusicScene*>(music.GetCurrentMusicScene()));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
