/*
 * Hands information texts and friendly errors to the registered screens through one global
 * pointer, testing it before each message.
 */
#include "Game/World/PlayerMessages.h"

namespace
{
PlayerMessages* g_messages = nullptr;
} // namespace

PlayerMessages* PlayerMessages::Get()
{
    return g_messages;
}

void PlayerMessages::Register(PlayerMessages* messages)
{
    g_messages = messages;
}

void PlayerMessages::ShowInformation(const std::wstring& text, float seconds)
{
    if (g_messages)
        g_messages->DoShowInformation(text, seconds);
}

void PlayerMessages::HideInformation()
{
    if (g_messages)
        g_messages->DoHideInformation();
}

void PlayerMessages::ShowFriendlyErrorText(const std::wstring& text)
{
    // A text of exactly 8192 characters passes whole; one of 9000 keeps its first 8192.
    if (g_messages)
        g_messages->DoShowFriendlyError(text.size() > FriendlyErrorMaxLength ? text.substr(0, FriendlyErrorMaxLength)
                                                                              : text);
}
