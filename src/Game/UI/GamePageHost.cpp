/*
 * Holds the one registered host as a plain pointer it does not own, null until Register is called.
 */
#include "Game/UI/GamePageHost.h"

#include "Game/World/GameplayQueries.h"

namespace
{
GamePageHost* s_host = nullptr;
} // namespace

GamePageHost* GamePageHost::Get()
{
    return s_host;
}

void GamePageHost::Register(GamePageHost* host)
{
    s_host = host;
}

const GameplayQueries& GamePageHost::GetQueries() const
{
    return GameplayQueries::Get();
}
