#pragma once
// All of its spawners, in their order:
//
//   { objectType = "MultiLootSpawner", spawners = {
//       { objectType = "SingleLootSpawner", itemName = "Money", minCount = 5 },
//       { objectType = "SingleLootSpawner", itemName = "Wood" } } }

#include "Core/STL/STLTypes.h"
#include "Game/Items/Loot/LootSpawner.h"

class MultiLootSpawner : public LootSpawner
{
public:
    explicit MultiLootSpawner(ScriptTableAccessor& /*table*/) {}
    // Deletes its spawners.
    ~MultiLootSpawner() override;

    // Without "spawners": "MultiLootSpawner spawners table not found". Entries that are
    // not tables, and those whose spawner cannot be made, are skipped.
    void Load(ScriptTableAccessor& table, LootSpawnerRegistry& registry, ItemFactory* items) override;
    void Spawn(const Vector3& position) override;

    const Vector<LootSpawner*>& GetSpawners() const { return m_spawners; }

private:
    MultiLootSpawner(const MultiLootSpawner&) = delete;
    MultiLootSpawner& operator=(const MultiLootSpawner&) = delete;

    Vector<LootSpawner*> m_spawners;
};
