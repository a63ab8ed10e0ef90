#pragma once
// The page that tells the player about a failure in plain words
// ("../Data/UI/Pages/FriendlyErrorPage.lua", elements "PageContentContainer",
// "BackgroundColor" and the label "FriendlyErrorDetails"; "Done" or Escape closes it). A
// game in play is paused while the page shows and resumed when it goes, unless it was
// paused before. Paths in the message are shown with "/". An error that left the player
// without a page to use (a page or area file missing) says where closing it leads: back a
// page, or to the main menu; the game's flow tells it, once it shows, through a play-page
// entry's "errorClose".

#include "Game/UI/PlayPage.h"

#include <string>

class UIElement;
class UIImage;

class FriendlyErrorPage : public PlayPage
{
public:
    // The size the page's content is designed for.
    static constexpr float DesignWidth = 1500.0f;
    static constexpr float DesignHeight = 1000.0f;

    enum CloseAction : int32_t
    {
        Close_Only = 0,
        // Back to the page the player came from: the main menu's buttons, or the screen of
        // play before; with the main menu itself missing there is none, and the game ends.
        Close_BackAPage = 1,
        // Out of play to the main menu.
        Close_ToMainMenu = 2,
    };

    explicit FriendlyErrorPage(ScriptTableAccessor& table);
    ~FriendlyErrorPage() override {}

    bool HandleAction(const std::string& action, const Vector<std::string>& params) override;
    void SetVisible(bool visible) override;
    void OnShow(int32_t width, int32_t height) override;

    void Update(float dt) override;
    void SetMessage(const std::wstring& text);
    // Until the page closes; missingPath is the page file that could not be shown, if any.
    void SetCloseAction(CloseAction action, const std::string& missingPath = std::string());
    // Takes the entry's close action, when it has one.
    void EnterPlayPage(const PlayPageEntry& entry) override;
    CloseAction GetCloseAction() const { return m_closeAction; }
    // Hides the page, then goes where the close action says.
    void Close();
    const std::wstring& GetMessage() const { return m_message; }
    bool IsPausedByPage() const { return m_pausedByPage; }

private:
    void GoBack(CloseAction action, const std::string& missingPath);

    std::wstring m_message;
    CloseAction m_closeAction = Close_Only;
    std::string m_missingPath;
    bool m_pausedByPage = false;
};

// Where closing the error page leads, handed over in a play-page entry.
struct FriendlyErrorClose
{
    FriendlyErrorPage::CloseAction action = FriendlyErrorPage::Close_Only;
    // The page file that could not be shown, if any.
    std::string missingPath;
};
