// The world's messages reach whatever the screens registered, cut to the longest text an
// error page shows; with nothing registered they go nowhere.

#include "Game/World/PlayerMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Keeps each message that reaches it as one line of text, in order of arrival, so the test can
// compare wording and sequence while it registers a receiver and removes it again.
class RecordingMessages : public PlayerMessages
{
public:
    std::vector<std::wstring> said;

protected:
    void DoShowInformation(const std::wstring& text, float seconds) override
    {
        said.push_back(L"info " + text + L" " + std::to_wstring(static_cast<int>(seconds)));
    }
    void DoHideInformation() override { said.push_back(L"hide"); }
    void DoShowFriendlyError(const std::wstring& text) override { said.push_back(L"error " + text); }
};
} // namespace

TEST(PlayerMessagesTest, MessagesReachTheRegisteredScreensOnly)
{
    // Registration is static state, so a receiver left over from another test would spoil the
    // checks below.
    ASSERT_EQ(nullptr, PlayerMessages::Get());
    RecordingMessages unregistered;
    PlayerMessages::ShowFriendlyError(L"%s", L"lost");
    PlayerMessages::ShowInformation(L"lost", 1.0f);
    PlayerMessages::HideInformation();
    EXPECT_TRUE(unregistered.said.empty());

    RecordingMessages screens;
    PlayerMessages::Register(&screens);
    // Both arguments contain percent signs, which must come out as plain text and not be read as
    // formats again.
    PlayerMessages::ShowFriendlyError(L"Could not save %s: %S", L"100%s.bin", std::string("full %n"));
    PlayerMessages::ShowInformation(L"Saving Game...", 2.0f);
    PlayerMessages::HideInformation();
    PlayerMessages::ShowFriendlyErrorText(std::wstring(PlayerMessages::FriendlyErrorMaxLength + 5, L'x'));
    // Unregistering comes before the local receiver is destroyed, and the hide after it must not
    // add a fifth entry.
    PlayerMessages::Register(nullptr);
    PlayerMessages::HideInformation();

    ASSERT_EQ(screens.said.size(), 4u);
    EXPECT_EQ(screens.said[0], L"error Could not save 100%s.bin: full %n");
    EXPECT_EQ(screens.said[1], L"info Saving Game... 2");
    EXPECT_EQ(screens.said[2], L"hide");
    // Five characters over the limit are dropped; the recorder's own prefix adds six.
    EXPECT_EQ(screens.said[3].size(), std::wstring(L"error ").size() + PlayerMessages::FriendlyErrorMaxLength);
}
