/*
 * Keeps one process-wide pointer to the loot implementation and passes drops on to it, without
 * owning it.
 */
#include "Game/World/WorldLoot.h"

namespace
{
WorldLoot* g_loot = nullptr;
} // namespace

WorldLoot* WorldLoot::Get()
{
    return g_loot;
}

void WorldLoot::Register(WorldLoot* loot)
{
    g_loot = loot;
}

void SpawnLoot(const wchar_t* sourceName, const Vector3& position)
{
    if (g_loot && sourceName)
        g_loot->SpawnLoot(sourceName, position);
}
