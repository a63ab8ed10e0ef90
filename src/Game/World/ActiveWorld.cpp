/*
 * Holds two pointers, the main world and an override, and answers lookups with the override while
 * one is set. It owns neither world and deletes nothing.
 */
#include "Game/World/ActiveWorld.h"

#include "Game/World/GameWorld.h"

namespace
{
GameWorld* g_mainWorld = nullptr;
GameWorld* g_overrideWorld = nullptr;
} // namespace

GameWorld* ActiveWorld::Get()
{
    return g_overrideWorld ? g_overrideWorld : g_mainWorld;
}

GameWorld* ActiveWorld::GetMain()
{
    return g_mainWorld;
}

WorldPlayer* ActiveWorld::GetFirstPlayer()
{
    GameWorld* world = Get();
    if (!world || world->GetPlayers().empty())
        return nullptr;
    return world->GetPlayers().front();
}

void ActiveWorld::SetMain(GameWorld* world)
{
    g_mainWorld = world;
}

void ActiveWorld::ClearMain(const GameWorld* world)
{
    // The comparison keeps a late call by a former owner from dropping the world that has since
    // replaced its own.
    if (g_mainWorld == world)
        g_mainWorld = nullptr;
}

void ActiveWorld::SetOverride(GameWorld* world)
{
    g_overrideWorld = world;
}
