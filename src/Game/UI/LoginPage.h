#pragma once
// The account login before the main menu ("../Data/UI/Pages/LoginPage.lua"): a user name
// ("UsernameTextInput") and a password ("PasswordTextInput") go to the metrics service; on
// success the statistics clock starts, the service synchronises and the menu moves on to
// the main menu; on failure "InvalidLoginLabel" shows for 10 seconds.
//
// Actions (any letter case): "LoginAction", "RegisterAction" and "ForgotPasswordAction"
// (the account service's pages, under the page-table key "accountServiceAddress"),
// "QuitAction". Page-table keys "baseScreenSize" and "loginBaseSize" ({x, y}): the panel
// "LoginMenuBase" is laid out for a screen of baseScreenSize.

#include "Core/Math/Vector2.h"
#include "UI/UIPage.h"

#include <cstdint>
#include <string>

class UIButton;
class UILabel;
class UITextInput;

class LoginPage : public UIPage
{
public:
    static constexpr float ErrorDisplaySeconds = 10.0f;
    static constexpr const char* RegisterPath = "/quenmarrownetwork/account/register/";
    static constexpr const char* PasswordResetPath = "/quenmarrownetwork/account/password_reset/";

    explicit LoginPage(ScriptTableAccessor& table);
    ~LoginPage() override {}

    void Update(float dt) override;
    bool HandleAction(const std::string& action, const Vector<std::string>& params) override;
    void OnShow(int32_t width, int32_t height) override;

    float GetErrorDisplayTime() const { return m_errorDisplayTime; }
    const Vector2& GetBaseScreenSize() const { return m_baseScreenSize; }
    const std::string& GetAccountServiceAddress() const { return m_accountServiceAddress; }

private:
    void LogIn();

    UIElement* m_background = nullptr;
    UIElement* m_base = nullptr;
    UITextInput* m_userName = nullptr;
    UITextInput* m_password = nullptr;
    UIButton* m_loginButton = nullptr;
    UIButton* m_registerButton = nullptr;
    UILabel* m_invalidLoginLabel = nullptr;
    Vector2 m_baseScreenSize = Vector2(1.0f, 1.0f);
    Vector2 m_loginBaseSize = Vector2(1.0f, 1.0f);
    std::string m_accountServiceAddress;
    float m_errorDisplayTime = 0.0f;
};
