#pragma once
// The options page ("../Data/UI/Pages/OptionsPage.lua"): the three volumes on the sound tab,
// the display mode (windowed or full screen, and the resolution) on the video tab.
// Volumes act on the audio mixer strips at once; the display mode changes only on
// "VideoApplyAction"; "BackAction" writes the settings file and gives the screen back to
// whoever opened the page (the main menu, or the game's previous screen).
//
// The main menu shows it and then marks it as its own through the play-page entry:
//   ui->ShowPage(OptionsPage::PagePath);
//   PlayPageEntry entry;
//   entry.openedFromMenu = true;
//   if (PlayPage* page = PlayPage::FindLoaded(OptionsPage::PagePath))
//       page->EnterPlayPage(entry);

#include "Core/STL/STLTypes.h"
#include "Game/UI/PlayPage.h"
#include "Platform/PlatformWindow.h"
#include "UI/UIPage.h"

#include <cstdint>
#include <string>
#include <vector>

// One size the video tab offers.
struct DisplayModeEntry
{
    uint8_t valid = 1;
    int32_t width = 0;
    int32_t height = 0;
};

class OptionsPage : public PlayPage
{
public:
    static constexpr const char* PagePath = "../Data/UI/Pages/OptionsPage.lua";
    static constexpr const char* MainMenuPagePath = "../Data/UI/Pages/MainMenuPage.lua";
    // The page is laid out for this size and scaled to the window.
    static constexpr float DesignWidth = 1920.0f;
    static constexpr float DesignHeight = 1080.0f;
    static constexpr int32_t SoundTab = 0;
    static constexpr int32_t VideoTab = 1;

    explicit OptionsPage(ScriptTableAccessor& table);
    ~OptionsPage() override;

    bool HandleAction(const std::string& action, const Vector<std::string>& params) override;
    void SetVisible(bool visible) override;
    void OnShow(int32_t width, int32_t height) override;

    // Takes the entry's mark of the main menu.
    void EnterPlayPage(const PlayPageEntry& entry) override { m_openedFromMenu = entry.openedFromMenu; }
    // Set by the main menu after showing the page; cleared when the page is hidden.
    void SetOpenedFromMenu(bool openedFromMenu) { m_openedFromMenu = openedFromMenu; }
    bool IsOpenedFromMenu() const { return m_openedFromMenu; }

    // The sizes worth offering among a display's modes, in the driver's order: one entry
    // per size, none at 30 Hz or less (an unknown rate of 0 passes), none below 800 x 600.
    // selectedIndex becomes the entry of width x height (0 when none is). True when the
    // driver listed some size more than once.
    static bool BuildResolutionList(const std::vector<Platform::DisplayModeInfo>& modes, int32_t width,
                                    int32_t height, Vector<DisplayModeEntry>& list, uint32_t& selectedIndex);

    int32_t GetTab() const { return m_tab; }
    bool IsWindowed() const { return m_windowed; }
    int32_t GetChosenWidth() const { return m_width; }
    int32_t GetChosenHeight() const { return m_height; }
    const Vector<DisplayModeEntry>& GetResolutionList() const { return m_resolutions; }
    uint32_t GetSelectedIndex() const { return m_selectedIndex; }
    bool IsShowingWindowSize() const { return m_showWindowSize; }
    float GetMasterVolume() const { return m_masterVolume; }
    float GetMusicVolume() const { return m_musicVolume; }
    float GetEffectsVolume() const { return m_effectsVolume; }

private:
    // The window's size and mode, and the display's sizes.
    void ReadDisplayState();
    void SelectTab(int32_t tab);
    void RefreshVideoLabels();
    void RefreshSoundControls();
    // Rounds the volumes to tenths within 0..1 and hands them to the mixer strips.
    void ApplyVolumes();
    void ApplyDisplayMode();
    void StepResolution(int32_t step);
    // The volume from a slider of the page; false when the slider is missing.
    bool ReadSlider(const wchar_t* name, float& volume);
    void Leave();
    void ReturnToPreviousScreen();

    bool m_openedFromMenu = false;
    int32_t m_tab = VideoTab;
    bool m_windowed = true;
    int32_t m_width = 1920;
    int32_t m_height = 1080;
    Vector<DisplayModeEntry> m_resolutions;
    uint32_t m_selectedIndex = 0;
    bool m_showWindowSize = false;
    float m_masterVolume = 1.0f;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
};
