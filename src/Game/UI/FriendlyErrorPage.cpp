#include "Game/UI/FriendlyErrorPage.h"

#include "Core/String/StringUtilities.h"
#include "Game/GameManager.h"
#include "UI/UIImage.h"
#include "UI/UILabel.h"

#include <algorithm>

FriendlyErrorPage::FriendlyErrorPage(ScriptTableAccessor& table) : UIPage(table) {}

void FriendlyErrorPage::SetMessage(const std::wstring& text)
{
    m_message = text;
    if (UILabel* label = FindElementT<UILabel>(L"FriendlyErrorDetails", false))
        label->SetText(text);
}

bool FriendlyErrorPage::HandleAction(const std::string& action, const Vector<std::string>& params)
{
    if (CaseInsensitiveEqual(action, "Done"))
    {
        SetVisible(false);
        return true;
    }
    return UIPage::HandleAction(action, params);
}

void FriendlyErrorPage::SetVisible(bool visible)
{
    const bool wasVisible = IsVisible();
    UIPage::SetVisible(visible);
    GameManager* game = GameManager::Find();
    if (visible)
    {
        // Shown again while up: the pause it took stays its own.
        if (wasVisible)
            return;
        m_pausedByPage = false;
        if (game && game->IsInGame() && !game->IsPaused())
        {
            game->SetPaused(true);
            m_pausedByPage = true;
        }
        return;
    }
    if (m_pausedByPage)
    {
        m_pausedByPage = false;
        if (game)
            game->SetPaused(false);
    }
}

void FriendlyErrorPage::OnShow(int32_t width, int32_t height)
{
    const float scale = std::min(static_cast<float>(width) / DesignWidth, static_cast<float>(height) / DesignHeight);
    if (UIElement* content = FindElement(L"PageContentContainer", false))
        content->SetLocalScale(Vector2(scale, scale));
    if (UIElement* background = FindElement(L"BackgroundColor", false))
        background->SetLocalScale(Vector2(static_cast<float>(width), static_cast<float>(height)));
}
