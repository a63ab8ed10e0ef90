#pragma once
// One of its spawners, chosen by weight each time:
//
//   { objectType = "RandomLootSpawner", selections = {
//       { objectType = "SingleLootSpawner", weight = 3, itemName = "Money", minCount = 5 },
//       { objectType = "SingleLootSpawner", weight = 1, itemName = "Wood" } } }
//
// "weight" is required (1 when missing); an entry of weight 0 or less is never chosen, and
// when no entry has a weight the last one always is.

#include "Core/Math/RandomSelector.h"
#include "Game/Items/Loot/LootSpawner.h"

class RandomLootSpawner : public LootSpawner
{
public:
    explicit RandomLootSpawner(ScriptTableAccessor& /*table*/) {}
    // Deletes its spawners.
    ~RandomLootSpawner() override;

    // Without "selections": "RandomLootSpawner selections table not found". Entries that
    // are not tables, and those whose spawner cannot be made, are skipped.
    void Load(ScriptTableAccessor& table, LootSpawnerRegistry& registry, ItemFactory* items) override;
    // Nothing when it has no spawners.
    void Spawn(const Vector3& position) override;

    const RandomSelector<LootSpawner*>& GetSelector() const { return m_selector; }

private:
    RandomLootSpawner(const RandomLootSpawner&) = delete;
    RandomLootSpawner& operator=(const RandomLootSpawner&) = delete;

    RandomSelector<LootSpawner*> m_selector;
};
