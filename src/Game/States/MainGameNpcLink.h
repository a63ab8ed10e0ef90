#pragma once
// The non-player characters' view of the game's flow: the conversation, store and trainer
// screens of the main game state, and the trainer's page. The game manager owns one and
// registers it while it lives.

#include "Game/GameObject/Character/NonPlayerCharacterLink.h"

class MainGameState;

class MainGameNpcLink : public NonPlayerCharacterLink
{
public:
    static constexpr const char* TrainerPagePath = "../Data/UI/Pages/TrainerPage.lua";

    MainGameNpcLink() {}
    ~MainGameNpcLink() override {}

    bool StartConversationWith(NonPlayerCharacter* character) override;
    bool OpenStore(Store* store) override;
    bool RequestTrainerScreen() override;
    // Through the UI manager's typed lookup, which reports a missing page or one of
    // another class.
    bool ShowTraining(const TrainingOptions& options) override;

private:
    MainGameNpcLink(const MainGameNpcLink&) = delete;
    MainGameNpcLink& operator=(const MainGameNpcLink&) = delete;

    // The main game state when it is the current state, else null.
    static MainGameState* CurrentMainGameState();
};
