/*
 * Passes the characters' requests to the main game state, but only while that is the current
 * state; otherwise each screen request returns false and changes nothing.
 */
#include "Game/States/MainGameNpcLink.h"

#include "Game/GameManager.h"
#include "Game/States/MainGameState.h"
#include "Game/UI/Trainer/TrainerPage.h"
#include "UI/UIManager.h"

MainGameState* MainGameNpcLink::CurrentMainGameState()
{
    GameManager* manager = GameManager::Find();
    MainGameState* play = manager ? manager->GetMainGameState() : nullptr;
    // A null manager leaves play null, so the first test ends the condition before manager is
    // used.
    if (!play || manager->GetCurrentState() != play)
        return nullptr;
    return play;
}

bool MainGameNpcLink::StartConversationWith(NonPlayerCharacter* character)
{
    MainGameState* play = CurrentMainGameState();
    if (!play)
        return false;
    play->StartConversationWith(character);
    return true;
}

bool MainGameNpcLink::OpenStore(Store* store)
{
    MainGameState* play = CurrentMainGameState();
    if (!play)
        return false;
    play->OpenStore(store);
    return true;
}

bool MainGameNpcLink::RequestTrainerScreen()
{
    MainGameState* play = CurrentMainGameState();
    if (!play)
        return false;
    play->SetRequestedSubState(MainGameSubState::Trainer);
    return true;
}

bool MainGameNpcLink::ShowTraining(const TrainingOptions& options)
{
    // Unlike the other requests, this one does not check the current state: it needs only the
    // trainer's page, and does not open the trainer screen itself.
    UIManager* ui = UIManager::Find();
    TrainerPage* page = ui ? ui->FindPageT<TrainerPage>(TrainerPagePath) : nullptr;
    if (!page)
        return false;
    page->SetTrainer(options);
    return true;
}
