#pragma once
// Where the world's objects have loot put: island stamps at their loot spots. Which object
// a source drops is the game's content (its loot tables), above the world; the loot
// manager implements this and registers itself while it lives, and without it nothing
// drops.

#include "Core/Math/Vector3.h"

class GameObject;

class LootSpawner
{
public:
    virtual ~LootSpawner() = default;

    // The registered spawner, or null. Registering replaces the one before; the owner
    // registers null before it goes.
    static LootSpawner* Get();
    static void Register(LootSpawner* spawner);

    // The loot of the source's name, made at the position and added to the world; null
    // when the source drops nothing.
    virtual GameObject* SpawnLoot(const wchar_t* sourceName, const Vector3& position) = 0;
};
