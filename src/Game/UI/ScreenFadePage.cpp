/*
 * Runs a timed colour fade on a full-screen quad. StartFade loads three countdowns, and Update
 * spends them one phase at a time, turning the time left into the quad's alpha. When all have run
 * out, "FadeCompleted" hides the page and runs the completion script.
 */
#include "Game/UI/ScreenFadePage.h"

#include "Core/String/StringUtilities.h"
#include "UI/UIImage.h"

ScreenFadePage::ScreenFadePage(ScriptTableAccessor& table) : PlayPage(table), m_completionEvent(nullptr) {}

void ScreenFadePage::SetScriptSpace(ScriptSpace* space)
{
    UIPage::SetScriptSpace(space);
    m_quad = FindElementT<UIImage>(L"FullScreenQuad", true);
}

void ScreenFadePage::StartFade(const ScreenFadeSetupInfo& setup)
{
    m_setup = setup;
    m_fadeInLeft = setup.fadeInTime;
    m_holdLeft = setup.holdTime;
    m_fadeOutLeft = setup.fadeOutTime;
    // Cleared so that Update reports the end of this fade as well, even if an earlier one has
    // finished.
    m_completed = false;
    m_completionEvent.SetScript(setup.completionScript.c_str());
}

void ScreenFadePage::EnterPlayPage(const PlayPageEntry& entry)
{
    if (entry.fade)
        StartFade(*entry.fade);
}

float ScreenFadePage::GetRemainingFadeTime() const
{
    float remaining = 0.0f;
    // A countdown can end below zero after its last step; such a remainder must not reduce the
    // total.
    for (float left : {m_fadeInLeft, m_holdLeft, m_fadeOutLeft})
        if (left > 0.0f)
            remaining += left;
    return remaining;
}

void ScreenFadePage::SetQuadAlpha(float alpha)
{
    m_alpha = alpha;
    if (m_quad)
        m_quad->SetColor(Vector4(m_setup.fadeColour.x, m_setup.fadeColour.y, m_setup.fadeColour.z, alpha));
}

void ScreenFadePage::Update(float dt)
{
    UIPage::Update(dt);
    // The phase named "fade-out" runs first: the colour comes over the scene, holds, and
    // the "fade-in" lets the scene back in.
    if (m_fadeOutLeft > 0.0f)
    {
        m_fadeOutLeft -= dt;
        const float time = m_setup.fadeOutTime;
        // With a time of 2 seconds and 1.5 left, alpha is 1 - 1.5 / 2 = 0.25. The clamp stops an
        // overshooting last step from going past 1; the excess is not carried into the next phase.
        SetQuadAlpha(time > 0.0f ? 1.0f - std::max(m_fadeOutLeft, 0.0f) / time : 1.0f);
    }
    else if (m_holdLeft > 0.0f)
    {
        m_holdLeft -= dt;
        // The fade-in has not started yet, so this ratio is 1 and the quad is opaque even when
        // there was no fade-out phase.
        if (m_fadeInLeft > 0.0f && m_setup.fadeInTime > 0.0f)
            SetQuadAlpha(m_fadeInLeft / m_setup.fadeInTime);
    }
    else if (m_fadeInLeft > 0.0f)
    {
        m_fadeInLeft -= dt;
        const float time = m_setup.fadeInTime;
        SetQuadAlpha(time > 0.0f ? std::max(m_fadeInLeft, 0.0f) / time : 0.0f);
    }
    else if (!m_completed)
    {
        // Set before the action runs: the completion script may start another fade, and setting
        // the flag afterwards would mark that one as finished.
        m_completed = true;
        HandleAction("FadeCompleted", Vector<std::string>());
    }
}

bool ScreenFadePage::HandleAction(const std::string& action, const Vector<std::string>& params)
{
    if (CaseInsensitiveEqual(action, "ClosePage"))
    {
        // Closing only hides the page; the completion script is not run.
        SetVisible(false);
        return true;
    }
    if (CaseInsensitiveEqual(action, "FadeCompleted"))
    {
        // Hidden before the script runs, so a script that shows the page again is not undone.
        SetVisible(false);
        m_completionEvent.Run();
        return true;
    }
    return UIPage::HandleAction(action, params);
}

void ScreenFadePage::OnShow(int32_t width, int32_t height)
{
    if (m_quad)
        m_quad->SetLocalScale(Vector2(static_cast<float>(width), static_cast<float>(height)));
}
