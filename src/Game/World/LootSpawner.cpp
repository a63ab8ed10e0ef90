/*
 * Keeps one unowned pointer to the current spawner, null until registration.
 */
#include "Game/World/LootSpawner.h"

namespace
{
LootSpawner* g_spawner = nullptr;
} // namespace

LootSpawner* LootSpawner::Get()
{
    return g_spawner;
}

void LootSpawner::Register(LootSpawner* spawner)
{
    g_spawner = spawner;
}
