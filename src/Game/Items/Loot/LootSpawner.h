#pragma once
// One way of making loot: a spawner of the loot table (LootManager.h) creates item or
// money pickups at the position its source gives. The kinds are built by name from the
// spawner's table ("objectType") through the loot manager's registry, then loaded from the
// same table; the kinds that hold other spawners create theirs through that registry, so
// the kinds nest:
//
//   spawner = { objectType = "RandomLootSpawner", selections = {
//       { objectType = "SingleLootSpawner", weight = 3, itemName = "Money", minCount = 5 },
//       { objectType = "NullLootSpawner", weight = 1 } } }

#include "Core/Math/Vector3.h"

class ItemFactory;
class LootSpawnerRegistry;
class ScriptTableAccessor;

class LootSpawner
{
public:
    virtual ~LootSpawner() {}

    // Reads what the kind keeps beyond the keys its constructor read; nested spawners are
    // created through the registry. items is the catalogue the loot is drawn from (may be
    // null: nothing is picked from it then).
    virtual void Load(ScriptTableAccessor& table, LootSpawnerRegistry& registry, ItemFactory* items) = 0;
    // Makes this spawner's loot at the position in the played world (ActiveWorld).
    virtual void Spawn(const Vector3& position) = 0;
};
