/*
 * Passes the typed name and password to the metrics manager, then either moves the page host on or
 * shows an error label for a limited time. The constructor looks the elements up once, and the
 * methods test the pointers they use, so a page without one of them still runs. HandleAction is
 * the way in from the buttons; LogIn starts the error time that Update counts down.
 */
#include "Game/UI/LoginPage.h"

#include "Core/String/StringUtilities.h"
#include "Engine/Timer/SystemTime.h"
#include "Engine/Window/Window.h"
#include "Game/StatsTracker.h"
#include "Game/UI/GamePageHost.h"
#include "Lua/ScriptTableAccessor.h"
#include "Platform/PlatformShell.h"
#include "Platform/PlatformWindow.h"
#include "Render/Renderer/Renderer.h"
#include "UI/UIButton.h"
#include "UI/UILabel.h"
#include "UI/UITextInput.h"

#include <algorithm>

LoginPage::LoginPage(ScriptTableAccessor& table) : UIPage(table)
{
    m_background = FindElement(L"LoginMenuBackground", true);
    m_base = FindElement(L"LoginMenuBase", true);
    m_userName = FindElementT<UITextInput>(L"UsernameTextInput", true);
    m_password = FindElementT<UITextInput>(L"PasswordTextInput", true);
    m_loginButton = FindElementT<UIButton>(L"LoginButton", true);
    m_registerButton = FindElementT<UIButton>(L"RegisterButton", true);
    m_invalidLoginLabel = FindElementT<UILabel>(L"InvalidLoginLabel", true);
    // Hidden whatever the page table says, as only a failed login is meant to show it.
    if (m_invalidLoginLabel)
        m_invalidLoginLabel->SetVisible(false);
    m_baseScreenSize = table.GetVector2("baseScreenSize", Vector2(1.0f, 1.0f), true);
    m_loginBaseSize = table.GetVector2("loginBaseSize", Vector2(1.0f, 1.0f), true);
    m_accountServiceAddress = table.GetString("accountServiceAddress", std::string(), false);
}

void LoginPage::Update(float dt)
{
    UIPage::Update(dt);
    // The label goes on the first update that finds the time already used up, which is the one
    // after the count reaches zero or less.
    if (m_errorDisplayTime > 0.0f)
        m_errorDisplayTime -= dt;
    else if (m_invalidLoginLabel)
        m_invalidLoginLabel->SetVisible(false);
}

void LoginPage::OnShow(int32_t width, int32_t height)
{
    // A base size of zero or less cannot be divided by, so the panel then keeps the scale it had.
    if (!m_base || m_baseScreenSize.x <= 0.0f || m_baseScreenSize.y <= 0.0f)
        return;
    // The smaller ratio keeps the whole panel inside the window: with a base of 1920 x 1080, a
    // window of 960 x 1080 gives min(1, 0.5) = 0.5.
    const float scale = std::min(static_cast<float>(height) / m_baseScreenSize.y,
                                 static_cast<float>(width) / m_baseScreenSize.x);
    m_base->SetLocalScale(Vector2(scale, scale));
}

bool LoginPage::HandleAction(const std::string& action, const Vector<std::string>& params)
{
    if (CaseInsensitiveEqual(action, "LoginAction"))
    {
        LogIn();
        return true;
    }
    if (CaseInsensitiveEqual(action, "RegisterAction"))
    {
        Platform::OpenWebPage(m_accountServiceAddress + RegisterPath);
        return true;
    }
    if (CaseInsensitiveEqual(action, "ForgotPasswordAction"))
    {
        Platform::OpenWebPage(m_accountServiceAddress + PasswordResetPath);
        return true;
    }
    if (CaseInsensitiveEqual(action, "QuitAction"))
    {
        // Quitting means destroying the native window. Without a renderer or a window nothing
        // happens, but the action still counts as handled.
        Renderer* renderer = Renderer::Find();
        if (renderer && renderer->GetWindow())
            Platform::DestroyNativeWindow(renderer->GetWindow()->GetHandle());
        return true;
    }
    return UIPage::HandleAction(action, params);
}

void LoginPage::LogIn()
{
    const std::wstring userName = m_userName ? m_userName->GetText() : std::wstring();
    const std::wstring password = m_password ? m_password->GetText() : std::wstring();
    StatsTracker* stats = StatsTracker::Find();
    // Without a statistics tracker the login counts as failed, so the error shows and the host is
    // not told.
    if (stats && stats->GetMetricsManager().Login(userName.c_str(), password.c_str()))
    {
        stats->SetSessionStartTime(GetSystemTimeMilliseconds());
        stats->GetMetricsManager().Sync();
        if (GamePageHost* host = GamePageHost::Get())
            host->Login();
        return;
    }
    // Each failure starts the full time again, even while the label is still showing.
    m_errorDisplayTime = ErrorDisplaySeconds;
    if (m_invalidLoginLabel)
        m_invalidLoginLabel->SetVisible(true);
}
