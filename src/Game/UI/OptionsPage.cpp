/*
 * Edits the sound volumes and the display mode: volumes go to the audio mixer at each change, the
 * display mode only on VideoApplyAction. Showing the page reads the current values into members,
 * HandleAction changes those members, and the Refresh methods copy them to the controls. The
 * members m_width and m_height hold either the window's size or the selected list entry's, and
 * m_showWindowSize tells which of the two counts while windowed.
 */
#include "Game/UI/OptionsPage.h"

#include "Core/Assert.h"
#include "Core/Math/MathUtils.h"
#include "Core/Math/Vector2.h"
#include "Core/String/StringUtilities.h"
#include "Core/WideFormat.h"
#include "Engine/Window/Window.h"
#include "Game/Audio/AudioManager.h"
#include "Game/ConfigManager.h"
#include "Game/UI/GamePageHost.h"
#include "Render/Renderer/Renderer.h"
#include "UI/UIButton.h"
#include "UI/UIHorizontalSlider.h"
#include "UI/UILabel.h"
#include "UI/UIManager.h"

#include <algorithm>
#include <cmath>

namespace
{
// Modes at this rate or below flicker too much to offer; 0 is a display that does not say.
const int32_t MinimumRefreshRate = 30;
const int32_t MinimumWidth = 800;
const int32_t MinimumHeight = 600;
const float VolumeStep = 0.1f;

bool Is(const std::string& action, const char* name)
{
    return CaseInsensitiveEqual(action, std::string(name));
}

// Tenths, within 0..1: the steps the player can tell apart.
float RoundVolume(float volume)
{
    // Adding a half before floor rounds to the nearest tenth: 0.34 gives floor(3.9) = 3, so 0.3.
    // It also removes the error that repeated steps of 0.1 would pile up.
    const float rounded = std::floor(volume * 10.0f + 0.5f) / 10.0f;
    return Clamp(rounded, 0.0f, 1.0f);
}

Window* GameWindow()
{
    // Null without a renderer, so callers test the result.
    Renderer* renderer = Renderer::Find();
    return renderer ? renderer->GetWindow() : nullptr;
}

// One volume's picker: the label that shows the number and the slider that moves it.
struct VolumeControl
{
    const wchar_t* label;
    const wchar_t* slider;
    float* volume;
};
} // namespace

OptionsPage::OptionsPage(ScriptTableAccessor& table) : PlayPage(table) {}

OptionsPage::~OptionsPage() {}

// Reduces the display's modes to one entry per size, in the order given, and finds the entry of
// width x height. Returns whether a size came up again after it was listed, as happens when a
// display offers it at several refresh rates. Without a match selectedIndex stays 0, which is a
// valid index only if the list is not empty.
bool OptionsPage::BuildResolutionList(const std::vector<Platform::DisplayModeInfo>& modes, int32_t width,
                                      int32_t height, Vector<DisplayModeEntry>& list, uint32_t& selectedIndex)
{
    list.clear();
    selectedIndex = 0;
    bool repeated = false;
    for (const Platform::DisplayModeInfo& mode : modes)
    {
        // Only sizes already in the list count as repeats. A size refused for its rate is not
        // listed, so 1920 x 1080 at 24 Hz followed by the same size at 60 Hz still gets its entry
        // from the second.
        const bool listed = std::any_of(list.begin(), list.end(), [&mode](const DisplayModeEntry& entry) {
            return entry.width == mode.width && entry.height == mode.height;
        });
        if (listed)
        {
            repeated = true;
            continue;
        }
        if (mode.refreshRate != 0 && mode.refreshRate <= MinimumRefreshRate)
            continue;
        if (mode.width < MinimumWidth || mode.height < MinimumHeight)
            continue;
        // The list's size before the push is the index the new entry is about to take.
        if (mode.width == width && mode.height == height)
            selectedIndex = static_cast<uint32_t>(list.size());
        DisplayModeEntry entry;
        entry.width = mode.width;
        entry.height = mode.height;
        list.push_back(entry);
    }
    return repeated;
}

void OptionsPage::ReadDisplayState()
{
    if (Window* window = GameWindow())
    {
        m_width = window->GetWidth();
        m_height = window->GetHeight();
        m_windowed = !window->IsFullScreen();
    }
    m_showWindowSize = true;

    std::vector<Platform::DisplayModeInfo> modes;
    // A failure is only logged, and the list is built from whatever was returned. With an empty
    // list the size read from the window stays, since RefreshVideoLabels checks the index first.
    if (!Platform::GetDisplayModes(modes))
        LogError(L"The display modes could not be read: %S", Platform::GetWindowSystemError());
    if (BuildResolutionList(modes, m_width, m_height, m_resolutions, m_selectedIndex))
        m_showWindowSize = false;
}

void OptionsPage::SetVisible(bool visible)
{
    UIPage::SetVisible(visible);
    if (visible)
    {
        // The values have to be read before SelectTab, which copies them into the controls of the
        // tab last used. Without an audio manager the volumes keep their earlier values.
        ReadDisplayState();
        if (AudioManager* audio = AudioManager::Find())
        {
            m_masterVolume = audio->GetMixerStripVolume(MixerStrip::Master);
            m_musicVolume = audio->GetMixerStripVolume(MixerStrip::Music);
            m_effectsVolume = audio->GetMixerStripVolume(MixerStrip::SoundEffects);
        }
        SelectTab(m_tab);
    }
    else
    {
        m_resolutions.clear();
        // Reset at each hiding, so the flag has to be set anew for every opening from the main
        // menu.
        m_openedFromMenu = false;
    }
}

void OptionsPage::OnShow(int32_t width, int32_t height)
{
    // A minimised window reports no area: keep the layout it had.
    if (width <= 0 || height <= 0)
        return;
    if (UIElement* content = FindElement(L"PageContentContainer", true))
    {
        content->SetLocalScale(Vector2(1.0f, 1.0f));
        // The smaller ratio keeps the whole content inside the window and leaves spare room along
        // the other axis.
        const float scale = std::min(width / DesignWidth, height / DesignHeight);
        content->SetLocalScale(Vector2(scale, scale));
    }
    if (m_tab == VideoTab)
    {
        // While windowed, the window's new size replaces a choice not yet applied. In full screen
        // RefreshVideoLabels puts the selected entry's size back.
        m_width = width;
        m_height = height;
        m_showWindowSize = true;
        RefreshVideoLabels();
    }
}

void OptionsPage::SelectTab(int32_t tab)
{
    UIElement* soundPage = FindElement(L"SoundPage", true);
    UIElement* videoPage = FindElement(L"VideoPage", true);
    // With either page missing nothing changes, the remembered tab included.
    if (!soundPage || !videoPage)
        return;
    // Both are hidden first, so a value that is neither tab leaves both hidden.
    soundPage->SetVisible(false);
    videoPage->SetVisible(false);
    if (tab == SoundTab)
    {
        soundPage->SetVisible(true);
        RefreshSoundControls();
    }
    else if (tab == VideoTab)
    {
        videoPage->SetVisible(true);
        RefreshVideoLabels();
    }
    m_tab = tab;
}

void OptionsPage::RefreshVideoLabels()
{
    // The window's own size stands only while windowed and wanted; full screen takes a size from
    // the display's list. A 1000 x 700 window shows 1000x700, and switching to full screen
    // replaces that with the selected entry, which ApplyDisplayMode then uses. The index test
    // covers an empty list.
    if ((!m_showWindowSize || !m_windowed) && m_selectedIndex < m_resolutions.size())
    {
        m_width = m_resolutions[m_selectedIndex].width;
        m_height = m_resolutions[m_selectedIndex].height;
    }
    UILabel* windowedLabel = FindElementT<UILabel>(L"WindowedPickerLabel", true);
    UILabel* resolutionLabel = FindElementT<UILabel>(L"ResolutionPickerLabel", true);
    if (!windowedLabel || !resolutionLabel)
        return;
    windowedLabel->SetText(m_windowed ? L"Windowed" : L"Fullscreen");
    resolutionLabel->SetText(FormatWide(L"%dx%d", m_width, m_height));
    // The page file may show the mode as a check box as well.
    if (UIButton* checkBox = FindElementT<UIButton>(L"WindowedCheckBox", false))
    {
        // A disabled check box is left alone, as another state would replace the disabled one.
        if (checkBox->IsToggle() && checkBox->GetState() != UIButton::State_Disabled)
            checkBox->SetState(m_windowed ? UIButton::State_Pressed : UIButton::State_Idle);
    }
}

void OptionsPage::RefreshSoundControls()
{
    const VolumeControl controls[] = {
        {L"MasterVolumePickerLabel", L"MasterVolumePicker", &m_masterVolume},
        {L"MusicVolumePickerLabel", L"MusicVolumePicker", &m_musicVolume},
        {L"EffectsVolumePickerLabel", L"EffectsVolumePicker", &m_effectsVolume},
    };
    for (const VolumeControl& control : controls)
    {
        UILabel* label = FindElementT<UILabel>(control.label, true);
        UIHorizontalSlider* slider = FindElementT<UIHorizontalSlider>(control.slider, true);
        // A missing control skips this volume only; the others are still refreshed.
        if (!label || !slider)
            continue;
        // The six significant digits of %g hide the float's error: 0.3 still prints as 0.3 after
        // widening, and 1.0 prints as 1.
        label->SetText(FormatWide(L"%g", static_cast<double>(*control.volume)));
        slider->SetValue(*control.volume);
    }
}

void OptionsPage::ApplyVolumes()
{
    // The members themselves are rounded, not just the values sent, so the labels, the sliders and
    // the next step all start from the same tenths.
    m_masterVolume = RoundVolume(m_masterVolume);
    m_musicVolume = RoundVolume(m_musicVolume);
    m_effectsVolume = RoundVolume(m_effectsVolume);
    if (AudioManager* audio = AudioManager::Find())
    {
        audio->SetMixerStripVolume(m_masterVolume, MixerStrip::Master);
        audio->SetMixerStripVolume(m_musicVolume, MixerStrip::Music);
        audio->SetMixerStripVolume(m_effectsVolume, MixerStrip::SoundEffects);
    }
}

void OptionsPage::ApplyDisplayMode()
{
    Window* window = GameWindow();
    if (!window || m_width <= 0 || m_height <= 0)
        return;
    // The window is asked for full screen while the page keeps the opposite, hence the negation.
    window->SetDisplayMode(m_width, m_height, !m_windowed);
    if (Renderer* renderer = Renderer::Find())
        renderer->OnResize(m_width, m_height);
}

void OptionsPage::StepResolution(int32_t step)
{
    // Only the sign of step counts, and steps wrap: with 5 entries, back from 0 gives 4 and
    // forward from 4 gives 0. Index 0 needs its own test because the index is unsigned, and one
    // beyond the list goes to 0 either way.
    const uint32_t count = static_cast<uint32_t>(m_resolutions.size());
    if (count == 0)
        m_selectedIndex = 0;
    else if (step < 0)
        m_selectedIndex = m_selectedIndex == 0 ? count - 1 : (m_selectedIndex >= count ? 0 : m_selectedIndex - 1);
    else
        m_selectedIndex = m_selectedIndex + 1 >= count ? 0 : m_selectedIndex + 1;
    // Set before the refresh, which reads it: from here on the chosen entry decides the size, even
    // while windowed.
    m_showWindowSize = false;
    RefreshVideoLabels();
}

bool OptionsPage::ReadSlider(const wchar_t* name, float& volume)
{
    UIHorizontalSlider* slider = FindElementT<UIHorizontalSlider>(name, true);
    // The volume stays untouched on failure, so the caller can stop without applying anything.
    if (!slider)
        return false;
    volume = slider->GetValue();
    return true;
}

bool OptionsPage::HandleAction(const std::string& action, const Vector<std::string>& params)
{
    struct VolumeAction
    {
        const char* down;
        const char* up;
        const char* slide;
        const wchar_t* slider;
        float* volume;
    };
    const VolumeAction volumes[] = {
        {"MasterVolumeDown", "MasterVolumeUp", "MasterVolumeSlide", L"MasterVolumePicker", &m_masterVolume},
        {"MusicVolumeDown", "MusicVolumeUp", "MusicVolumeSlide", L"MusicVolumePicker", &m_musicVolume},
        {"EffectsVolumeDown", "EffectsVolumeUp", "EffectsVolumeSlide", L"EffectsVolumePicker", &m_effectsVolume},
    };
    // Each row ties three action names to one volume, and the first row that matches ends the
    // method.
    for (const VolumeAction& volume : volumes)
    {
        const bool down = Is(action, volume.down);
        const bool up = Is(action, volume.up);
        const bool slide = Is(action, volume.slide);
        if (!down && !up && !slide)
            continue;
        if (slide && !ReadSlider(volume.slider, *volume.volume))
            return true;
        // The step may leave 0..1 for a moment: down from 0 gives -0.1, which ApplyVolumes clamps
        // to 0 before the controls are refreshed.
        if (down)
            *volume.volume -= VolumeStep;
        else if (up)
            *volume.volume += VolumeStep;
        ApplyVolumes();
        RefreshSoundControls();
        return true;
    }

    if (Is(action, "SoundTabAction"))
        SelectTab(SoundTab);
    else if (Is(action, "VideoTabAction"))
        SelectTab(VideoTab);
    else if (Is(action, "windowedDown") || Is(action, "windowedUp"))
    {
        // With two modes, down and up are the same switch. The window itself does not change until
        // the mode is applied.
        m_windowed = !m_windowed;
        RefreshVideoLabels();
    }
    else if (Is(action, "resolutionDown"))
        StepResolution(-1);
    else if (Is(action, "resolutionUp"))
        StepResolution(1);
    else if (Is(action, "VideoApplyAction"))
        ApplyDisplayMode();
    else if (Is(action, "BackAction"))
        Leave();
    else
        return UIPage::HandleAction(action, params);
    return true;
}

void OptionsPage::Leave()
{
    // Saved on every way out, before the page chooses where to go.
    if (ConfigManager* config = ConfigManager::Find())
        config->Save();
    if (m_openedFromMenu)
    {
        UIManager* ui = UIManager::Find();
        // The main menu hid its container when it opened the options, so it is shown again here.
        // If the manager, the page or the container is not found, this step is skipped.
        UIPage* menu = ui ? ui->GetPage(MainMenuPagePath) : nullptr;
        if (UIElement* buttons = menu ? menu->FindElement(L"MenuContainer", true) : nullptr)
            buttons->SetVisible(true);
    }
    else
    {
        ReturnToPreviousScreen();
    }
    // Hiding comes last because it clears m_openedFromMenu, which the branch above has to read
    // first.
    SetVisible(false);
}

void OptionsPage::ReturnToPreviousScreen()
{
    // In play the page is one of the main game state's screens: going back asks for the
    // screen it replaced.
    if (GamePageHost* host = GamePageHost::Get())
        host->ReturnToPreviousPage();
    else
        LogError(L"Current state must be the main game state or menu state to return to previous substate.");
}
