/*
 * Passes the action on to the page host, ignoring its parameters.
 */
#include "Game/UI/ReturnToGameAction.h"

#include "Game/UI/GamePageHost.h"

void ReturnToGameAction::Execute(const Vector<std::string>& params)
{
    (void)params;
    if (GamePageHost* host = GamePageHost::Get())
        host->ReturnToPlay();
}
