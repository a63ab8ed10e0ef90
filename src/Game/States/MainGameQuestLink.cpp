/*
 * Looks up the game manager and its main game state on each call; when either is missing, the
 * answer is not in play and an autosave request is dropped.
 */
#include "Game/States/MainGameQuestLink.h"

#include "Game/GameManager.h"
#include "Game/States/MainGameState.h"

bool MainGameQuestLink::IsInPlay() const
{
    GameManager* manager = GameManager::Find();
    MainGameState* play = manager ? manager->GetMainGameState() : nullptr;
    return play && manager->GetCurrentState() == play && play->GetSubState() == MainGameSubState::Play;
}

void MainGameQuestLink::RequestAutosave()
{
    GameManager* manager = GameManager::Find();
    if (MainGameState* play = manager ? manager->GetMainGameState() : nullptr)
        play->RequestAutosave();
}
