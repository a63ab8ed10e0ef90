// The options page driven as the player drives it: pushed mouse events on its buttons and
// sliders, the volumes reaching the mixer strips, the display mode reaching the window,
// the settings surviving a restart, and what the page draws.

#include "../../UI/UITestFixture.h"
#include "FrameCapture.h"

#include "Core/WideFormat.h"
#include "Game/ConfigManager.h"
#include "Game/GameManager.h"
#include "Game/UI/OptionsPage.h"
#include "Platform/FileSystem.h"
#include "Render/RenderTestHooks.h"
#include "UI/UIButton.h"
#include "UI/UIHorizontalSlider.h"
#include "UI/UILabel.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace
{
typedef std::vector<std::pair<int32_t, int32_t>> Sizes;

Sizes SizesOf(const Vector<DisplayModeEntry>& list)
{
    Sizes sizes;
    for (const DisplayModeEntry& entry : list)
    {
        EXPECT_EQ(1, entry.valid);
        sizes.push_back(std::make_pair(entry.width, entry.height));
    }
    return sizes;
}

bool Near(const std::vector<int>& pixel, int r, int g, int b, int tolerance)
{
    return std::abs(pixel[0] - r) <= tolerance && std::abs(pixel[1] - g) <= tolerance &&
           std::abs(pixel[2] - b) <= tolerance;
}
} // namespace

TEST(OptionsResolutionList, KeepsOneEntryPerUsableSizeInTheDriversOrder)
{
    typedef Platform::DisplayModeInfo M;
    struct Case
    {
        const char* what;
        std::vector<M> modes;
        int32_t width, height; // the window
        Sizes expected;
        uint32_t selected;
        bool repeated;
    };
    const Case cases[] = {
        {"rates: unknown (0) and above 30 Hz pass, 30 Hz and below do not",
         {{1280, 1024, 0}, {1280, 800, 30}, {1152, 864, 29}, {1024, 768, 60}, {800, 600, 31}},
         1024, 768, {{1280, 1024}, {1024, 768}, {800, 600}}, 1, false},
        {"sizes below 800 x 600 in either direction are dropped",
         {{800, 600, 60}, {799, 600, 60}, {800, 599, 60}, {640, 480, 60}, {1920, 480, 60}},
         640, 480, {{800, 600}}, 0, false},
        {"one entry per size, in the driver's order, the first rate wins",
         {{1920, 1080, 60}, {1920, 1080, 75}, {1024, 768, 75}, {1280, 720, 60}, {1024, 768, 60}, {1920, 1080, 50}},
         1280, 720, {{1920, 1080}, {1024, 768}, {1280, 720}}, 2, true},
        {"a size first offered at an unusable rate is listed at its usable one, not as a repeat",
         {{1024, 768, 30}, {1024, 768, 60}}, 1366, 768, {{1024, 768}}, 0, false},
        {"a window size the display does not offer selects the first entry",
         {{1600, 1000, 0}, {1280, 720, 60}}, 1366, 768, {{1600, 1000}, {1280, 720}}, 0, false},
        {"no modes", {}, 1366, 768, {}, 0, false},
    };
    for (const Case& c : cases)
    {
        Vector<DisplayModeEntry> list;
        uint32_t selected = 99;
        const bool repeated = OptionsPage::BuildResolutionList(c.modes, c.width, c.height, list, selected);
        EXPECT_EQ(c.expected, SizesOf(list)) << c.what;
        EXPECT_EQ(c.selected, selected) << c.what;
        EXPECT_EQ(c.repeated, repeated) << c.what;
    }
}

// The UI at the smaller of the two sizes the game must be readable at, with the settings
// manager of the running game.
class OptionsPageTest : public UITest
{
protected:
    static constexpr int32_t ScreenWidth = 1366;
    static constexpr int32_t ScreenHeight = 768;

    void SetUp() override
    {
        UITest::SetUp();
        if (HasFatalFailure())
            return;
        window->SetDisplayMode(ScreenWidth, ScreenHeight, false);
        Frames(3);
        ASSERT_EQ(ScreenWidth, window->GetWidth());
        ASSERT_EQ(ScreenHeight, window->GetHeight());
        renderer->OnResize(ScreenWidth, ScreenHeight);
        ConfigManager::Create();
        ConfigManager::GetInstance()->Init();
        ClearErrorLog();
    }

    void TearDown() override
    {
        Platform::Test::OverrideDisplayModes(nullptr);
        if (ConfigManager::Find())
            ConfigManager::Destroy();
        if (window && window->IsFullScreen())
            window->SetDisplayMode(ScreenWidth, ScreenHeight, false);
        UITest::TearDown();
    }

    // As the main menu opens it.
    OptionsPage* OpenFromMenu()
    {
        ui->ShowPage(OptionsPage::PagePath);
        OptionsPage* page = dynamic_cast<OptionsPage*>(ui->GetPage(OptionsPage::PagePath));
        if (page)
            page->SetOpenedFromMenu(true);
        Frame();
        return page;
    }

    int32_t ScreenX(float x) const { return static_cast<int32_t>(std::lround(x + window->GetWidth() / 2)); }
    int32_t ScreenY(float y) const { return static_cast<int32_t>(std::lround(window->GetHeight() / 2 - y)); }

    void Point(float x, float y)
    {
        m_x = x;
        m_y = y;
        ASSERT_TRUE(Platform::Test::PushMouseMotion(Handle(), ScreenX(x), ScreenY(y)));
    }
    void Button(bool down)
    {
        ASSERT_TRUE(Platform::Test::PushMouseButton(Handle(), 1, down, ScreenX(m_x), ScreenY(m_y)));
    }
    // Moves onto the element's centre, presses and releases, a frame each.
    void Click(UIElement* element)
    {
        ASSERT_NE(nullptr, element);
        const Vector3 at = element->GetWorldPosition();
        Point(at.x, at.y);
        Frame();
        Button(true);
        Frame();
        Button(false);
        Frame();
    }
    void Click(OptionsPage* page, const wchar_t* name, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            Click(page->FindElement(name, true));
    }

    std::wstring Text(OptionsPage* page, const wchar_t* name)
    {
        UILabel* label = page->FindElementT<UILabel>(name, true);
        return label ? label->GetText() : L"(missing)";
    }
    static float Strip(MixerStrip strip) { return AudioManager::GetInstance()->GetMixerStripVolume(strip); }

    // Whether any pixel within the element's box has the colour (text strokes are drawn
    // at full colour in their middle).
    bool ShowsColour(UIElement* element, int r, int g, int b)
    {
        const AABB box = element->GetBoundingBox(false);
        const int32_t left = ScreenX(box.min.x), right = ScreenX(box.max.x);
        const int32_t bottom = window->GetHeight() - ScreenY(box.min.y), top = window->GetHeight() - ScreenY(box.max.y);
        const int32_t w = right - left, h = top - bottom;
        if (w <= 0 || h <= 0)
            return false;
        std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
        RenderGL::Test::ReadPixels(left, bottom, w, h, TextureFormat::RGBA, pixels.data());
        for (size_t i = 0; i < pixels.size(); i += 4)
            if (Near({pixels[i], pixels[i + 1], pixels[i + 2]}, r, g, b, 12))
                return true;
        return false;
    }
    void DrawFrame()
    {
        for (int i = 0; i < 2; ++i)
        {
            RenderGL::Test::Clear(0.0f, 0.0f, 0.0f, 1.0f);
            Draw();
        }
    }
};

TEST_F(OptionsPageTest, VolumeButtonsAndSlidersSetTheMixerStripsInTenths)
{
    AudioManager* audio = AudioManager::GetInstance();
    audio->SetMixerStripVolume(1.0f, MixerStrip::Master);
    audio->SetMixerStripVolume(0.5f, MixerStrip::Music);
    audio->SetMixerStripVolume(0.0f, MixerStrip::SoundEffects);
    OptionsPage* page = OpenFromMenu();
    ASSERT_NE(nullptr, page);
    // The first opening shows the video tab.
    EXPECT_EQ(OptionsPage::VideoTab, page->GetTab());
    EXPECT_FALSE(page->FindElement(L"SoundPage", true)->IsVisible());
    Click(page, L"SoundTabButton");
    ASSERT_EQ(OptionsPage::SoundTab, page->GetTab());
    EXPECT_TRUE(page->FindElement(L"SoundPage", true)->IsVisible());
    EXPECT_FALSE(page->FindElement(L"VideoPage", true)->IsVisible());
    // The strips' levels as the page found them.
    EXPECT_EQ(L"1", Text(page, L"MasterVolumePickerLabel"));
    EXPECT_EQ(L"0.5", Text(page, L"MusicVolumePickerLabel"));
    EXPECT_EQ(L"0", Text(page, L"EffectsVolumePickerLabel"));

    // At the ends the steps stay within 0..1.
    Click(page, L"MasterVolumeUpButton");
    Click(page, L"EffectsVolumeDownButton");
    EXPECT_FLOAT_EQ(1.0f, Strip(MixerStrip::Master));
    EXPECT_FLOAT_EQ(0.0f, Strip(MixerStrip::SoundEffects));
    EXPECT_EQ(L"1", Text(page, L"MasterVolumePickerLabel"));
    EXPECT_EQ(L"0", Text(page, L"EffectsVolumePickerLabel"));

    Click(page, L"MasterVolumeDownButton", 3);
    Click(page, L"MusicVolumeUpButton", 2);
    Click(page, L"EffectsVolumeUpButton", 12);
    EXPECT_FLOAT_EQ(0.7f, Strip(MixerStrip::Master));
    EXPECT_FLOAT_EQ(0.7f, Strip(MixerStrip::Music));
    EXPECT_FLOAT_EQ(1.0f, Strip(MixerStrip::SoundEffects));
    EXPECT_EQ(L"0.7", Text(page, L"MasterVolumePickerLabel"));
    EXPECT_EQ(L"0.7", Text(page, L"MusicVolumePickerLabel"));
    EXPECT_EQ(L"1", Text(page, L"EffectsVolumePickerLabel"));
    UIHorizontalSlider* master = page->FindElementT<UIHorizontalSlider>(L"MasterVolumePicker", true);
    ASSERT_NE(nullptr, master);
    EXPECT_FLOAT_EQ(0.7f, master->GetValue());

    // Dragging the music slider's knob to 0.34 of its travel sets 0.3 and puts the knob there.
    UIHorizontalSlider* music = page->FindElementT<UIHorizontalSlider>(L"MusicVolumePicker", true);
    ASSERT_NE(nullptr, music);
    const AABB bar = music->FindElement(L"sliderbar")->GetBoundingBox(false);
    const AABB control = music->FindElement(L"LeftControl")->GetBoundingBox(false);
    const float knob = control.max.x - control.min.x;
    const float y = 0.5f * (bar.min.y + bar.max.y);
    Point(bar.min.x + knob * 0.5f + 0.9f * (bar.max.x - bar.min.x - knob), y);
    Frame();
    Button(true);
    Frame();
    // Screen pixels are whole: land as near 0.34 as they allow.
    const float target = bar.min.x + knob * 0.5f + 0.34f * (bar.max.x - bar.min.x - knob);
    Point(target, y);
    Frame();
    Button(false);
    Frame();
    EXPECT_FLOAT_EQ(0.3f, Strip(MixerStrip::Music));
    EXPECT_FLOAT_EQ(0.3f, music->GetValue());
    EXPECT_EQ(L"0.3", Text(page, L"MusicVolumePickerLabel"));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(OptionsPageTest, ResolutionPickerWrapsAndShowsTheWindowSizeUntilUsed)
{
    const std::vector<Platform::DisplayModeInfo> modes = {
        {1920, 1080, 60}, {1920, 1080, 50}, {1600, 1000, 60}, {1280, 720, 60}, {1024, 768, 60}, {640, 480, 60}};
    Platform::Test::OverrideDisplayModes(&modes);
    OptionsPage* page = OpenFromMenu();
    ASSERT_NE(nullptr, page);
    ASSERT_EQ(4u, page->GetResolutionList().size());
    // Windowed at 1366 x 768, which the display does not list: that size is shown.
    EXPECT_EQ(L"Windowed", Text(page, L"WindowedPickerLabel"));
    EXPECT_EQ(L"1366x768", Text(page, L"ResolutionPickerLabel"));
    EXPECT_TRUE(page->IsShowingWindowSize());

    struct Step
    {
        const wchar_t* button;
        const wchar_t* shown;
    };
    const Step steps[] = {
        {L"ResolutionDownButton", L"1024x768"},  // from the first entry to the last
        {L"ResolutionDownButton", L"1280x720"},
        {L"ResolutionUpButton", L"1024x768"},
        {L"ResolutionUpButton", L"1920x1080"},   // from the last back to the first
        {L"ResolutionUpButton", L"1600x1000"},
    };
    for (const Step& step : steps)
    {
        Click(page, step.button);
        EXPECT_EQ(step.shown, Text(page, L"ResolutionPickerLabel")) << step.button;
    }
    EXPECT_EQ(1600, page->GetChosenWidth());
    EXPECT_EQ(1000, page->GetChosenHeight());

    // The check box switches the mode; full screen always names a listed size.
    UIButton* checkBox = page->FindElementT<UIButton>(L"WindowedCheckBox", true);
    ASSERT_NE(nullptr, checkBox);
    EXPECT_EQ(UIButton::State_Pressed, checkBox->GetState());
    Click(checkBox);
    EXPECT_FALSE(page->IsWindowed());
    EXPECT_EQ(L"Fullscreen", Text(page, L"WindowedPickerLabel"));
    EXPECT_NE(UIButton::State_Pressed, checkBox->GetState());
    EXPECT_TRUE(page->HandleAction("WINDOWEDDOWN", Vector<std::string>()));
    EXPECT_EQ(L"Windowed", Text(page, L"WindowedPickerLabel"));
    EXPECT_EQ(UIButton::State_Pressed, checkBox->GetState());

    // Hidden, the page forgets the list and whose it was; the tab stays.
    Click(page, L"SoundTabButton");
    page->SetVisible(false);
    EXPECT_TRUE(page->GetResolutionList().empty());
    EXPECT_FALSE(page->IsOpenedFromMenu());
    ui->ShowPage(OptionsPage::PagePath);
    EXPECT_EQ(OptionsPage::SoundTab, page->GetTab());
    EXPECT_EQ(4u, page->GetResolutionList().size());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    // An action the page does not know goes on to the manager's.
    EXPECT_FALSE(page->HandleAction("NoSuchAction", Vector<std::string>()));
    EXPECT_EQ(1, ErrorLogCount("Action not found for: NoSuchAction"));
}

TEST_F(OptionsPageTest, AppliedChoicesReachTheWindowAndSurviveARestart)
{
    // Opened outside the menu, with no game running to return to.
    ui->ShowPage(OptionsPage::PagePath);
    OptionsPage* page = dynamic_cast<OptionsPage*>(ui->GetPage(OptionsPage::PagePath));
    ASSERT_NE(nullptr, page);
    Frame();
    // The display's own list: on a virtual display its one mode has no known rate.
    ASSERT_FALSE(page->GetResolutionList().empty());
    int32_t screenWidth = 0, screenHeight = 0;
    ASSERT_TRUE(Platform::GetPrimaryScreenSize(screenWidth, screenHeight));

    Click(page, L"SoundTabButton");
    Click(page, L"MasterVolumeDownButton", 2);
    Click(page, L"MusicVolumeDownButton", 5);
    Click(page, L"EffectsVolumeDownButton", 10);
    Click(page, L"VideoTabButton");
    Click(page, L"WindowedCheckBox");
    ASSERT_EQ(L"Fullscreen", Text(page, L"WindowedPickerLabel"));
    // Nothing changes before the choice is applied.
    EXPECT_FALSE(window->IsFullScreen());
    for (const DisplayModeEntry& entry : page->GetResolutionList())
    {
        if (entry.width == screenWidth && entry.height == screenHeight)
            break;
        Click(page, L"ResolutionUpButton");
    }
    ASSERT_EQ(FormatWide(L"%dx%d", screenWidth, screenHeight), Text(page, L"ResolutionPickerLabel"));
    Click(page, L"VideoApplyButton");
    EXPECT_TRUE(window->IsFullScreen());
    Frames(3);
    EXPECT_EQ(screenWidth, window->GetWidth());
    EXPECT_EQ(screenHeight, window->GetHeight());

    // The settings are written when the page is left.
    const std::string settings = AppFolder() + "Config/config.txt";
    EXPECT_EQ("", TestSupport::ReadFileBytes(settings));
    Click(page, L"BackButton");
    EXPECT_FALSE(page->IsVisible());
    EXPECT_EQ(1, ErrorLogCount("Current state must be the main game state or menu state to return to previous substate."));
    ClearErrorLog();
    const std::string written = TestSupport::ReadFileBytes(settings);
    EXPECT_NE(std::string::npos, written.find("Fullscreen = true\n")) << written;

    // A restart: a new settings manager reads the file, and the audio start-up and the
    // window settle from it.
    ConfigManager::Destroy();
    ConfigManager::Create();
    ConfigManager* config = ConfigManager::GetInstance();
    config->Init();
    EXPECT_FLOAT_EQ(0.8f, config->GetVolume(L"MasterVolume", 1.0f));
    EXPECT_FLOAT_EQ(0.5f, config->GetVolume(L"MusicVolume", 1.0f));
    EXPECT_FLOAT_EQ(0.0f, config->GetVolume(L"EffectsVolume", 1.0f));
    EXPECT_EQ(static_cast<uint32_t>(screenWidth), config->GetInt(L"WindowWidth", 0));
    EXPECT_EQ(static_cast<uint32_t>(screenHeight), config->GetInt(L"WindowHeight", 0));
    EXPECT_TRUE(config->GetBool(L"Fullscreen", false));
    AudioManager* audio = AudioManager::GetInstance();
    for (MixerStrip strip : {MixerStrip::Master, MixerStrip::Music, MixerStrip::SoundEffects})
        audio->SetMixerStripVolume(1.0f, strip);
    GameManager::Create();
    GameManager::GetInstance()->InitAudio();
    GameManager::Destroy();
    EXPECT_FLOAT_EQ(0.8f, Strip(MixerStrip::Master));
    EXPECT_FLOAT_EQ(0.5f, Strip(MixerStrip::Music));
    EXPECT_FLOAT_EQ(0.0f, Strip(MixerStrip::SoundEffects));

    // Back to a window through the page.
    ui->ShowPage(OptionsPage::PagePath);
    EXPECT_FALSE(page->IsWindowed());
    Click(page, L"WindowedCheckBox");
    Click(page, L"VideoApplyButton");
    EXPECT_FALSE(window->IsFullScreen());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(OptionsPageTest, BackFromTheMenuBringsTheMenuButtonsBack)
{
    UIPage* menu = ui->GetPage(OptionsPage::MainMenuPagePath);
    ASSERT_NE(nullptr, menu);
    UIElement* buttons = menu->FindElement(L"MenuContainer", true);
    ASSERT_NE(nullptr, buttons);
    buttons->SetVisible(false);
    OptionsPage* page = OpenFromMenu();
    ASSERT_NE(nullptr, page);
    EXPECT_TRUE(page->HandleAction("backaction", Vector<std::string>()));
    EXPECT_TRUE(buttons->IsVisible());
    EXPECT_FALSE(page->IsVisible());
    EXPECT_FALSE(page->IsOpenedFromMenu());
    EXPECT_NE("", TestSupport::ReadFileBytes(AppFolder() + "Config/config.txt"));
}

TEST_F(OptionsPageTest, DrawsTheChosenTabReadablyAndSavesAPicture)
{
    OptionsPage* page = OpenFromMenu();
    ASSERT_NE(nullptr, page);
    // Laid out for 1920 x 1080 and scaled to the window.
    UIElement* content = page->FindElement(L"PageContentContainer", true);
    ASSERT_NE(nullptr, content);
    EXPECT_FLOAT_EQ(768.0f / 1080.0f, content->GetLocalScale().x);
    EXPECT_FLOAT_EQ(768.0f / 1080.0f, content->GetLocalScale().y);

    // The numbers are drawn in their own colour: the resolution on the video tab, the
    // volumes on the sound tab, never both.
    const int r = 255, g = 217, b = 115;
    UILabel* resolution = page->FindElementT<UILabel>(L"ResolutionPickerLabel", true);
    UILabel* master = page->FindElementT<UILabel>(L"MasterVolumePickerLabel", true);
    ASSERT_NE(nullptr, resolution);
    ASSERT_NE(nullptr, master);
    DrawFrame();
    EXPECT_TRUE(ShowsColour(resolution, r, g, b));
    EXPECT_FALSE(ShowsColour(master, r, g, b));
    // Text at the smallest size the game runs at is still of a readable height.
    EXPECT_GE(resolution->GetFontLineHeight() * content->GetLocalScale().y, 18.0f);
    TestSupport::SaveFrame(window->GetWidth(), window->GetHeight(), TestSupport::BuildDir() + "/Testing/OptionsPage.png");

    Click(page, L"SoundTabButton");
    DrawFrame();
    EXPECT_FALSE(ShowsColour(resolution, r, g, b));
    EXPECT_TRUE(ShowsColour(master, r, g, b));
    TestSupport::SaveFrame(window->GetWidth(), window->GetHeight(),
                           TestSupport::BuildDir() + "/Testing/OptionsPageSound.png");

    // Hidden, nothing of it is drawn.
    page->SetVisible(false);
    DrawFrame();
    EXPECT_FALSE(ShowsColour(master, r, g, b));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
