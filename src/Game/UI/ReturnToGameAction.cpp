#include "Game/UI/ReturnToGameAction.h"

#include "Game/GameManager.h"

void ReturnToGameAction::Execute(const Vector<std::string>& params)
{
    (void)params;
    if (GameManager* game = GameManager::Find())
        game->ReturnToGame();
}
