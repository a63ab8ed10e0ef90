#pragma once
// The page that tells the player about a failure in plain words
// ("../Data/UI/Pages/FriendlyErrorPage.lua", elements "PageContentContainer",
// "BackgroundColor" and the label "FriendlyErrorDetails"; "Done" closes it). A game in
// play is paused while the page shows and resumed when it goes, unless it was paused
// before.

#include "UI/UIPage.h"

class UIElement;
class UIImage;

class FriendlyErrorPage : public UIPage
{
public:
    // The size the page's content is designed for.
    static constexpr float DesignWidth = 1500.0f;
    static constexpr float DesignHeight = 1000.0f;

    explicit FriendlyErrorPage(ScriptTableAccessor& table);
    ~FriendlyErrorPage() override {}

    bool HandleAction(const std::string& action, const Vector<std::string>& params) override;
    void SetVisible(bool visible) override;
    void OnShow(int32_t width, int32_t height) override;

    void SetMessage(const std::wstring& text);
    const std::wstring& GetMessage() const { return m_message; }
    bool IsPausedByPage() const { return m_pausedByPage; }

private:
    std::wstring m_message;
    bool m_pausedByPage = false;
};
