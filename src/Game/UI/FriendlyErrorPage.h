#pragma once
// The page that tells the player about a failure in plain words
// ("../Data/UI/Pages/FriendlyErrorPage.lua", label "ErrorMessage").

#include "UI/UIPage.h"

class FriendlyErrorPage : public UIPage
{
public:
    explicit FriendlyErrorPage(ScriptTableAccessor& table);
    ~FriendlyErrorPage() override {}

    void SetMessage(const std::wstring& text);
    const std::wstring& GetMessage() const { return m_message; }

private:
    std::wstring m_message;
};
