#pragma once
// Drops nothing: a pair of the loot table that stops the search for a source (later pairs
// for the same source are not looked at), or an entry of a random choice that means "no
// loot this time".
//
//   { objectType = "NullLootSpawner" }

#include "Game/Items/Loot/LootSpawner.h"

class NullLootSpawner : public LootSpawner
{
public:
    explicit NullLootSpawner(ScriptTableAccessor& /*table*/) {}
    ~NullLootSpawner() override {}

    void Load(ScriptTableAccessor& /*table*/, LootSpawnerRegistry& /*registry*/, ItemFactory* /*items*/) override {}
    void Spawn(const Vector3& /*position*/) override {}
};
