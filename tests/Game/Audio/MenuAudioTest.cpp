// The menu's sounds end to end, without a window: a page whose button names the menu's
// event names plays them through the game's sound player and the audio manager, and a
// page music scene takes over from the menu's music while its page is shown.

#include "AudioTestSupport.h"

#include "Game/Audio/MusicManager.h"
#include "Game/Audio/Sound.h"
#include "Game/Audio/TownMusicScene.h"
#include "Game/Audio/UIMusicScene.h"
#include "Game/UI/GameUIClasses.h"
#include "UI/UIButton.h"
#include "UI/UIManager.h"
#include "UI/UIPage.h"

#include <string>

using namespace AudioTestSupport;

namespace
{
const char* const MenuPage = "objectType = 'UIPage'\n"
                             "name = 'AudioTestMenu'\n"
                             "elements = {\n"
                             "  { objectType = 'UIButton', name = 'Play',\n"
                             "    mouseOverSound = 'AUDIO_EVENT_SOUND_UI_MOUSEOVER',\n"
                             "    pressSound = 'AUDIO_EVENT_SOUND_UI_CLICK',\n"
                             "    buttonType = { idleElement = { objectType = 'UIElement' } } },\n"
                             "}\n";
} // namespace

class MenuAudioTest : public AudioTest
{
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        audio->LoadBank("../Data/Audio/Master Bank.bank", true);
        audio->LoadBank("../Data/Audio/Streaming.bank", false);
        audio->WaitForBanksLoaded();
        UIManager::Create();
        ui = UIManager::GetInstance();
        ui->Init();
        RegisterGameUIClasses(ui);
        pagePath = Write("AudioTestMenu.lua", MenuPage);
    }
    void TearDown() override
    {
        music.LoadConfig(L"");
        ui->Shutdown();
        UIManager::Destroy();
        AudioTest::TearDown();
    }

    UIManager* ui = nullptr;
    std::string pagePath;
    MusicManager music;
};

TEST_F(MenuAudioTest, AMenuButtonSoundsThroughTheAudioManager)
{
    UIPage* page = ui->GetPage(pagePath);
    ASSERT_NE(nullptr, page);
    UIButton* button = page->FindElementT<UIButton>(L"Play", true);
    ASSERT_NE(nullptr, button);
    EXPECT_LT(Frame(0.05f).Mean(), 1.0);
    button->OnMouseEnter(Vector3());
    EXPECT_EQ(1, audio->GetSystem().GetLiveInstanceCount());
    EXPECT_GT(Frame(0.05f).Mean(), 100.0);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(MenuAudioTest, APageSceneTakesOverFromTheMenuMusicWhileItsPageIsShown)
{
    const std::string config = "musicScenes = {\n"
                               "  { objectType = 'townMusicScene', townName = '', priority = 1,\n"
                               "    musicName = 'AUDIO_EVENT_MUSIC_TITLE_SCREEN', fadeInTime = 0.2, fadeOutTime = 0.2 },\n"
                               "  { objectType = 'uiMusicScene', pageName = '" +
                               pagePath +
                               "', priority = 10,\n"
                               "    musicName = 'AUDIO_EVENT_MUSIC_ENDING_THEME', fadeInTime = 0.2, fadeOutTime = 0.2 },\n"
                               "}\n";
    music.LoadConfig(NarrowToWide(Write("Music.lua", config)).c_str());
    ASSERT_EQ(2u, music.GetMusicScenes().size());
    TownMusicScene* menu = dynamic_cast<TownMusicScene*>(music.GetMusicScenes()[0]);
    UIMusicScene* pageScene = dynamic_cast<UIMusicScene*>(music.GetMusicScenes()[1]);
    ASSERT_TRUE(menu && pageScene);
    auto step = [&] {
        music.UpdateMusic(0.1f);
        music.UpdateAmbience(0.1f);
        return Frame(0.1f);
    };
    // The page is not loaded: looking for it does not load it.
    for (int i = 0; i < 4; ++i)
        step();
    EXPECT_EQ(menu, music.GetCurrentMusicScene());
    EXPECT_TRUE(ui->GetPageMap().empty());
    EXPECT_FALSE(pageScene->IsActive());
    // Loaded but hidden: still the menu's.
    ASSERT_NE(nullptr, ui->GetPage(pagePath));
    step();
    EXPECT_EQ(menu, music.GetCurrentMusicScene());
    // Shown: the page's music cross-fades in, and is heard.
    ui->ShowPage(pagePath);
    step();
    step();
    EXPECT_EQ(pageScene, music.GetCurrentMusicScene());
    for (int i = 0; i < 3; ++i)
        EXPECT_GT(step().Mean(), 100.0) << i;
    EXPECT_FALSE(menu->GetSceneSound().GetSound()->IsPlaying());
    EXPECT_TRUE(pageScene->GetSceneSound().GetSound()->IsPlaying());
    // Hidden again: back to the menu's music.
    ui->HidePage(pagePath);
    step();
    step();
    EXPECT_EQ(menu, music.GetCurrentMusicScene());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
