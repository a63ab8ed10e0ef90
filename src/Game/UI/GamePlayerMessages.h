#pragma once
// The world's messages to the player shown on the game's pages: the information page for
// timed texts and the friendly error page for errors. Nothing is shown without a UI
// manager.

#include "Game/World/PlayerMessages.h"

class GamePlayerMessages : public PlayerMessages
{
protected:
    // "Can't display page: %S" comes from the UI manager when a page is missing.
    void DoShowInformation(const std::wstring& text, float seconds) override;
    void DoHideInformation() override;
    void DoShowFriendlyError(const std::wstring& text) override;
};
