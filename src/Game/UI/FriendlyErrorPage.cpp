/*
 * Shows a failure text and, on closing, carries out a stored close action once. The "Done" action
 * and the Escape key both end in Close, which hides the page and then lets GoBack ask the host for
 * the next screen. SetVisible takes the game's pause and gives it back, with m_pausedByPage
 * remembering whether there is one to return.
 */
#include "Game/UI/FriendlyErrorPage.h"

#include "Core/String/StringUtilities.h"
#include "Engine/Window/Window.h"
#include "Game/States/MenuState.h"
#include "Game/UI/GamePageHost.h"
#include "Platform/PlatformKeys.h"
#include "Platform/PlatformWindow.h"
#include "Render/Renderer/Renderer.h"
#include "UI/UIEvent.h"
#include "UI/UIImage.h"
#include "UI/UILabel.h"
#include "UI/UIManager.h"

#include <algorithm>

FriendlyErrorPage::FriendlyErrorPage(ScriptTableAccessor& table) : PlayPage(table) {}

void FriendlyErrorPage::SetMessage(const std::wstring& text)
{
    // The player sees one kind of path separator, whatever built the path.
    m_message = text;
    std::replace(m_message.begin(), m_message.end(), L'\\', L'/');
    if (UILabel* label = FindElementT<UILabel>(L"FriendlyErrorDetails", false))
        label->SetText(m_message);
}

bool FriendlyErrorPage::HandleAction(const std::string& action, const Vector<std::string>& params)
{
    if (CaseInsensitiveEqual(action, "Done"))
    {
        Close();
        return true;
    }
    return UIPage::HandleAction(action, params);
}

void FriendlyErrorPage::SetCloseAction(CloseAction action, const std::string& missingPath)
{
    m_closeAction = action;
    m_missingPath = missingPath;
}

void FriendlyErrorPage::EnterPlayPage(const PlayPageEntry& entry)
{
    if (entry.errorClose)
        SetCloseAction(entry.errorClose->action, entry.errorClose->missingPath);
}

void FriendlyErrorPage::Update(float dt)
{
    UIPage::Update(dt);
    if (!IsVisible())
        return;
    // The keys of the frame before reach the page's elements after this update: Escape
    // works as the OK button.
    UIManager* ui = UIManager::Find();
    if (!ui)
        return;
    for (const UIEvent& event : ui->GetLastEvents())
        if (event.GetCode() == UIEvent_KeyPressed && event.GetValue() == VirtualKey::Escape)
        {
            Close();
            // Leaves after the first Escape, so a second one in the same batch cannot run Close
            // again.
            return;
        }
}

void FriendlyErrorPage::Close()
{
    // Copied and reset before anything else runs, so the action cannot carry over to the next
    // error: a later close without a new SetCloseAction just hides the page.
    const CloseAction action = m_closeAction;
    const std::string missingPath = m_missingPath;
    m_closeAction = Close_Only;
    m_missingPath.clear();
    // Hiding comes before GoBack, so a pause this page took is released before the host is asked
    // to change screens.
    SetVisible(false);
    GoBack(action, missingPath);
}

void FriendlyErrorPage::GoBack(CloseAction action, const std::string& missingPath)
{
    if (action == Close_Only)
        return;
    GamePageHost* host = GamePageHost::Get();
    if (!host)
        return;
    // In play the missing path plays no part; it matters only in the menu branch below.
    if (host->IsInPlay())
    {
        if (action == Close_ToMainMenu)
            host->ReturnToMenu();
        else
            host->ReturnToPreviousPage();
        return;
    }
    if (!host->IsInMenu())
        return;
    if (missingPath == MenuState::MainMenuPagePath || missingPath == MenuState::MainMenuBasePagePath)
    {
        // Without the main menu there is no page to go back to: the game ends as the
        // menu's Exit button ends it.
        Renderer* renderer = Renderer::Find();
        if (renderer && renderer->GetWindow())
            Platform::DestroyNativeWindow(renderer->GetWindow()->GetHandle());
        return;
    }
    host->ShowMainMenu();
}

void FriendlyErrorPage::SetVisible(bool visible)
{
    // Read before the base call, which changes the visibility this is compared with.
    const bool wasVisible = IsVisible();
    UIPage::SetVisible(visible);
    GamePageHost* host = GamePageHost::Get();
    if (visible)
    {
        // Shown again while up: the pause it took stays its own.
        if (wasVisible)
            return;
        m_pausedByPage = false;
        // A game already paused is left alone and the flag stays false, so hiding the page does
        // not resume a game that something else had paused.
        if (host && host->IsInGame() && !host->IsPaused())
        {
            host->SetPaused(true);
            m_pausedByPage = true;
        }
        return;
    }
    if (m_pausedByPage)
    {
        m_pausedByPage = false;
        if (host)
            host->SetPaused(false);
    }
}

void FriendlyErrorPage::OnShow(int32_t width, int32_t height)
{
    // The content keeps its proportions: 1920 x 1080 gives min(1.28, 1.08), so 1.08. The
    // background is instead stretched to the window on both axes.
    const float scale = std::min(static_cast<float>(width) / DesignWidth, static_cast<float>(height) / DesignHeight);
    if (UIElement* content = FindElement(L"PageContentContainer", false))
        content->SetLocalScale(Vector2(scale, scale));
    if (UIElement* background = FindElement(L"BackgroundColor", false))
        background->SetLocalScale(Vector2(static_cast<float>(width), static_cast<float>(height)));
}
