#pragma once
// Covers the window with one coloured quad ("FullScreenQuad") whose opacity follows a fade
// timeline: fade-out (the colour covers the scene), hold, fade-in (the scene reappears).
// At the end the page sends itself "FadeCompleted", which hides it and runs the
// completion script once. "ClosePage" ends a fade early without the script.
// ("../Data/UI/Pages/ScreenFadePage.lua")

#include "Game/Events/ScriptedEvent.h"
#include "Game/UI/PlayPage.h"
#include "Game/UI/ScreenFadeSetupInfo.h"
#include "UI/UIPage.h"

class UIImage;

class ScreenFadePage : public PlayPage
{
public:
    explicit ScreenFadePage(ScriptTableAccessor& table);
    ~ScreenFadePage() override {}

    void SetScriptSpace(ScriptSpace* space) override;
    void Update(float dt) override;
    bool HandleAction(const std::string& action, const Vector<std::string>& params) override;
    void OnShow(int32_t width, int32_t height) override;

    // Restarts the timeline with a copy of the setup.
    void StartFade(const ScreenFadeSetupInfo& setup);
    // Starts the entry's fade (nothing without one).
    void EnterPlayPage(const PlayPageEntry& entry) override;
    // While the timeline still runs.
    bool HasSomethingToShow() const override { return GetRemainingFadeTime() > 0.0f; }

    // The seconds of the timeline still to run (0 once it has ended).
    float GetRemainingFadeTime() const;
    bool IsCompleted() const { return m_completed; }
    // The quad's opacity of the last update.
    float GetAlpha() const { return m_alpha; }
    const ScreenFadeSetupInfo& GetSetup() const { return m_setup; }

private:
    void SetQuadAlpha(float alpha);

    UIImage* m_quad = nullptr;
    ScreenFadeSetupInfo m_setup;
    float m_fadeInLeft = 0.0f;
    float m_holdLeft = 0.0f;
    float m_fadeOutLeft = 0.0f;
    float m_alpha = 0.0f;
    bool m_completed = false;
    ScriptedEvent m_completionEvent;
};
