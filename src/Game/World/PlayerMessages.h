#pragma once
// How the world tells the player something: the timed information text and the friendly
// error page. The pages belong to the game's screens, above the world; the screens
// register an implementation at start-up, and until one is registered (or after it is
// gone) the messages go nowhere.

#include "Core/WideFormat.h"

#include <cstddef>
#include <string>

class PlayerMessages
{
public:
    // At most this many characters of a friendly error message are shown.
    static constexpr size_t FriendlyErrorMaxLength = 8192;

    virtual ~PlayerMessages() = default;

    // The registered implementation, or null. Registering replaces the one before; the
    // owner registers null before it goes.
    static PlayerMessages* Get();
    static void Register(PlayerMessages* messages);

    // Shows the information page with the text for that many seconds.
    static void ShowInformation(const std::wstring& text, float seconds);
    // Empties the information page's text and hides it.
    static void HideInformation();
    // Shows the friendly error page with the text as it is (cut to FriendlyErrorMaxLength).
    static void ShowFriendlyErrorText(const std::wstring& text);
    // Formats the message and shows it. Text that comes from outside (file paths, the C
    // library's messages, data) goes in as an argument, never as the format:
    //   PlayerMessages::ShowFriendlyError(L"Could not save %s: %S", path, reason);
    template <typename... Args>
    static void ShowFriendlyError(const wchar_t* format, const Args&... args)
    {
        ShowFriendlyErrorText(FormatWide(format, args...));
    }

protected:
    virtual void DoShowInformation(const std::wstring& text, float seconds) = 0;
    virtual void DoHideInformation() = 0;
    // The text arrives already cut to FriendlyErrorMaxLength.
    virtual void DoShowFriendlyError(const std::wstring& text) = 0;
};
