/*
 * Shows cutscenes on a page: it owns the Cutscene being played, passes it the frame time and
 * carries out the image, subtitle and fade commands that come back. Entering the page turns the
 * entry's name into a path and hands it to PlayCutscene. The fade runs on its own clock here,
 * apart from the cutscene's event timer. Elements are looked up in SetScriptSpace, and the
 * commands skip those that were not found.
 */
#include "Game/UI/Cutscene/CutscenePage.h"

#include "Core/Assert.h"
#include "Core/Math/MathUtils.h"
#include "Core/Math/Vector4.h"
#include "Core/Memory/MemoryManager.h"
#include "Engine/Input/InputSystem.h"
#include "Game/Input/GameInput.h"
#include "Game/UI/Cutscene/Cutscene.h"
#include "Game/UI/GamePageHost.h"
#include "Game/UI/MenuLayout.h"
#include "Game/World/GameWorld.h"
#include "UI/UIImage.h"
#include "UI/UILabel.h"

CutscenePage::CutscenePage(ScriptTableAccessor& table) : PlayPage(table) {}

CutscenePage::~CutscenePage() {}

void CutscenePage::SetScriptSpace(ScriptSpace* space)
{
    UIPage::SetScriptSpace(space);
    m_container = FindElement(L"CutsceneContainer", true);
    m_subtitles = FindElementT<UILabel>(L"CutsceneSubtitles", false);
    m_image = FindElementT<UIImage>(L"CutsceneImage", true);
}

std::wstring CutscenePage::ResolvePath(const std::string& name)
{
    const std::wstring wide(name.begin(), name.end());
    // "Intro.lua" becomes "../Data/Cutscenes/Intro.lua", while a name with either kind of slash is
    // taken as a full path and returned unchanged.
    if (wide.find(L'/') != std::wstring::npos || wide.find(L'\\') != std::wstring::npos)
        return wide;
    return CutsceneFolder + wide;
}

void CutscenePage::EnterPlayPage(const PlayPageEntry& entry)
{
    m_entered = PlayCutscene(ResolvePath(entry.cutscene));
}

bool CutscenePage::PlayCutscene(const std::wstring& path)
{
    // The old cutscene goes before the new file is read, so after a failure m_cutscene is null and
    // Update has nothing to advance.
    m_cutscene.reset();
    std::unique_ptr<Cutscene> cutscene(ENGINE_NEW Cutscene(this));
    if (!cutscene)
        return false;
    // A file that fails or plays nothing would hold the screen with nothing to end it.
    if (!cutscene->Load(path) || !cutscene->HasEvents())
    {
        LogError(L"Cutscene could not be played: %s", path);
        return false;
    }
    m_fadeTimeLeft = 0.0f;
    // Stored before StartEvents, which runs the finishing script at once if all events have
    // duration 0. A cutscene played by that script then stays in m_cutscene instead of being
    // overwritten on return.
    m_cutscene = std::move(cutscene);
    m_cutscene->StartEvents(0);
    return true;
}

void CutscenePage::SetImage(const std::wstring& texture)
{
    if (m_image)
        m_image->SetTexture(texture);
}

void CutscenePage::SetSubtitle(const std::wstring& text)
{
    if (m_subtitles)
        m_subtitles->SetText(text);
}

void CutscenePage::StartImageFade(float from, float to, float duration)
{
    // A fade without length jumps to its target; the rate below would divide by zero.
    if (duration == 0.0f)
    {
        SetImageAlpha(to);
        m_fadeTimeLeft = 0.0f;
        return;
    }
    SetImageAlpha(from);
    m_fadeTimeLeft = duration;
    // Alpha change per second: from 1 to 0 over 2 seconds gives -0.5, so a frame of 0.1 seconds
    // lowers the alpha by 0.05.
    m_fadeRate = (to - from) / duration;
}

void CutscenePage::SetImageAlpha(float alpha)
{
    m_imageAlpha = Clamp(alpha, 0.0f, 1.0f);
    if (m_image)
        m_image->SetColor(Vector4(1.0f, 1.0f, 1.0f, m_imageAlpha));
}

bool CutscenePage::IsSkipRequested() const
{
    GamePageHost* host = GamePageHost::Get();
    GameInput* input = host ? host->GetGameInput() : nullptr;
    return input && input->FindActiveEvent(GameAction_Accept) != nullptr;
}

void CutscenePage::Update(float dt)
{
    UIPage::Update(dt);
    // The counter starts at 5 and is not set again, so this happens once for each page object. The
    // first Update brings it to 4 and unpauses the world, and the fourth brings it to 1 and pauses
    // it again. It counts down even while there is no world.
    if (m_startupCountdown > 0)
    {
        --m_startupCountdown;
        GamePageHost* host = GamePageHost::Get();
        GameWorld* world = host ? host->GetWorld() : nullptr;
        if (world && m_startupCountdown == 4)
            world->SetPaused(false);
        else if (world && m_startupCountdown == 1)
            world->SetPaused(true);
    }
    if (!m_cutscene)
        return;
    m_cutscene->Update(dt);
    // The finishing script may have played another cutscene over this one.
    if (!m_cutscene)
        return;
    // A skipped event does not stop its fade, which goes on until its time is over or another fade
    // starts. The last step may overshoot the target; SetImageAlpha clamps it to 0 to 1.
    if (m_fadeTimeLeft > 0.0f)
    {
        m_fadeTimeLeft -= dt;
        SetImageAlpha(m_imageAlpha + dt * m_fadeRate);
    }
    if (m_cutscene && IsSkipRequested())
        m_cutscene->Skip();
}

void CutscenePage::OnShow(int32_t width, int32_t height)
{
    UIImage* background = FindElementT<UIImage>(L"BackgroundColor", true);
    if (m_container)
        m_container->SetLocalScale(Vector2(1.0f, 1.0f));
    if (!background)
        return;
    background->SetLocalScale(Vector2(1.0f, 1.0f));
    const Vector2 size = ImageTextureSize(background);
    // A background without a texture has no size to keep: everything stays at scale 1.
    if (size.x <= 0.0f || size.y <= 0.0f)
    {
        LogError(L"BackgroundColor has no texture to take the cutscene's proportions from");
        return;
    }
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    if (m_container)
    {
        // The smaller of the two ratios, so the whole layout fits. For a 1920 x 1080 background in
        // a 1280 x 1024 window, 1.25 is below 1.78, so s = 1280 / 1920 = 0.67 and the layout is
        // 720 high.
        const float s = w / h < size.x / size.y ? w / size.x : h / size.y;
        m_container->SetLocalScale(Vector2(s, s));
    }
    // Each axis gets its own ratio here, so the background fills the window even where that
    // distorts it.
    background->SetLocalScale(Vector2(w / size.x, h / size.y));
}
