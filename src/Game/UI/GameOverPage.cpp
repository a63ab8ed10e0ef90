/*
 * Runs the veil's fade and turns the three choices into requests to the host. Showing the page
 * restarts the fade from clear and decides whether continuing is enabled; Update then raises the
 * opacity until it is full. Each choice calls the host first and hides the page afterwards, and it
 * hides even when no host is registered.
 */
#include "Game/UI/GameOverPage.h"

#include "Core/Math/MathUtils.h"
#include "Core/String/StringUtilities.h"
#include "Game/Quest/NarrativeSection.h"
#include "Game/Quest/QuestManager.h"
#include "Game/UI/GamePageHost.h"
#include "UI/UIButton.h"
#include "UI/UIImage.h"

#include <algorithm>

GameOverPage::GameOverPage(ScriptTableAccessor& table) : UIPage(table) {}

void GameOverPage::SetScriptSpace(ScriptSpace* space)
{
    UIPage::SetScriptSpace(space);
    m_container = FindElement(L"GameOverContainer", true);
    m_background = FindElementT<UIImage>(L"BackgroundColor", true);
    m_continueButton = FindElementT<UIButton>(L"GameOverContinueButton", true);
}

void GameOverPage::SetVisible(bool visible)
{
    UIPage::SetVisible(visible);
    if (!visible)
        return;
    m_fadeLevel = 0.0f;
    m_fadeSpeed = FadeSpeed;
    QuestManager* quests = QuestManager::Find();
    NarrativeSection* section = quests ? quests->GetCurrentNarrativeSection() : nullptr;
    // Without a quest manager or a current section the button is disabled too.
    if (m_continueButton)
        m_continueButton->SetEnabled(section && section->ShouldRestartToTown());
    if (m_background)
        m_background->SetColor(Vector4(0.0f, 0.0f, 0.0f, 0.0f));
}

void GameOverPage::Update(float dt)
{
    m_fadeLevel += dt * m_fadeSpeed;
    // Reaching an end clamps the level and stops the fade: 0.98 plus a step of 0.05 becomes 1.0,
    // and with speed 0 later updates leave it there.
    if (m_fadeLevel >= 1.0f || m_fadeLevel <= 0.0f)
    {
        m_fadeLevel = Clamp(m_fadeLevel, 0.0f, 1.0f);
        m_fadeSpeed = 0.0f;
    }
    if (m_background)
        m_background->SetColor(Vector4(0.0f, 0.0f, 0.0f, m_fadeLevel));
    UIPage::Update(dt);
}

bool GameOverPage::HandleAction(const std::string& action, const Vector<std::string>& params)
{
    GamePageHost* host = GamePageHost::Get();
    if (CaseInsensitiveEqual(action, "GameOverContinue"))
    {
        if (host)
            host->ContinueAfterGameOver();
        SetVisible(false);
        return true;
    }
    if (CaseInsensitiveEqual(action, "GameOverLoad"))
    {
        if (host)
            host->ShowLoadPage();
        SetVisible(false);
        return true;
    }
    if (CaseInsensitiveEqual(action, "GameOverExit"))
    {
        if (host)
            host->ReturnToMenu();
        SetVisible(false);
        return true;
    }
    return UIPage::HandleAction(action, params);
}

void GameOverPage::OnShow(int32_t width, int32_t height)
{
    // Only the height sets the scale, so a 1440-high window gives 1.33 whatever its width.
    const float scale = static_cast<float>(height) / DesignHeight;
    if (m_container)
        m_container->SetLocalScale(Vector2(scale, scale));
    if (m_background)
        m_background->SetLocalScale(Vector2(static_cast<float>(width), static_cast<float>(height)));
}
