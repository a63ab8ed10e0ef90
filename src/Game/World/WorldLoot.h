#pragma once
// Where the world's objects have their loot dropped: island stamps at their loot spots,
// destroyed placeables, explosions that drop loot. What a source drops is the game's
// content (its loot table), above the world; the main game state registers its loot
// manager here while it lives, and without one nothing drops.
//
//   SpawnLoot(GetNameString().c_str(), centre + Vector3(0.0f, 2.0f, 0.0f));

#include "Core/Math/Vector3.h"

class WorldLoot
{
public:
    virtual ~WorldLoot() = default;

    // The registered implementation, or null. Registering replaces the one before; the
    // owner registers null before it goes.
    static WorldLoot* Get();
    static void Register(WorldLoot* loot);

    // Drops the loot the table gives the source's name at the position; nothing when no
    // entry matches.
    virtual void SpawnLoot(const wchar_t* sourceName, const Vector3& position) = 0;
};

// Forwards to the registered loot (the main game state's loot manager); nothing without
// one or without a name.
void SpawnLoot(const wchar_t* sourceName, const Vector3& position);
