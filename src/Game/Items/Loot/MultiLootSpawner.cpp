/*
 * Builds a list of child spawners from a nested table, owns them, and passes each drop request on
 * to all of them at the same position.
 */
#include "Game/Items/Loot/MultiLootSpawner.h"

#include "Core/Assert.h"
#include "Core/Containers/ContainerUtils.h"
#include "Game/Items/Loot/LootSpawnerRegistry.h"
#include "Lua/ScriptTableAccessor.h"

MultiLootSpawner::~MultiLootSpawner()
{
    DeleteAllAndClear(m_spawners);
}

void MultiLootSpawner::Load(ScriptTableAccessor& table, LootSpawnerRegistry& registry, ItemFactory* items)
{
    ScriptTableAccessor spawners;
    if (!table.GetTable("spawners", spawners))
    {
        LogError(L"MultiLootSpawner spawners table not found");
        return;
    }
    spawners.ForEachTableEntry(
        [&](ScriptTableAccessor& entry) {
            // Null means the registry refused or did not know the entry. Leaving it out keeps the
            // list free of nulls, which Spawn relies on; the remaining entries still load.
            if (LootSpawner* spawner = registry.CreateSpawner(entry, items))
                m_spawners.push_back(spawner);
        },
        [] {});
}

void MultiLootSpawner::Spawn(const Vector3& position)
{
    for (LootSpawner* spawner : m_spawners)
        spawner->Spawn(position);
}
