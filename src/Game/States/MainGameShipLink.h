#pragma once
// A docked ship's view of the game's flow: the unanchor question, a confirmation page
// shown through the main game state's page-by-path screen. The game manager owns one and
// registers it while it lives.

#include "Game/GameObject/Ship/AirshipDockLink.h"

class MainGameState;

class MainGameShipLink : public AirshipDockLink
{
public:
    MainGameShipLink() {}
    ~MainGameShipLink() override {}

    // Through the UI manager's typed lookup, which reports a missing page or one of
    // another class.
    bool IsUnanchorQuestionShowing(int32_t& answer) override;
    void AskUnanchorQuestion() override;

private:
    MainGameShipLink(const MainGameShipLink&) = delete;
    MainGameShipLink& operator=(const MainGameShipLink&) = delete;
};
