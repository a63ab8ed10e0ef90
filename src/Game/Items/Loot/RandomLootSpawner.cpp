/*
 * Fills a weighted selector with child spawners at Load and lets it pick one for each drop. The
 * selector holds plain pointers, so this class deletes the children itself.
 */
#include "Game/Items/Loot/RandomLootSpawner.h"

#include "Core/Assert.h"
#include "Game/Items/Loot/LootSpawnerRegistry.h"
#include "Lua/ScriptTableAccessor.h"

RandomLootSpawner::~RandomLootSpawner()
{
    for (const RandomSelector<LootSpawner*>::Selection& selection : m_selector.GetSelections())
        delete selection.value;
}

void RandomLootSpawner::Load(ScriptTableAccessor& table, LootSpawnerRegistry& registry, ItemFactory* items)
{
    ScriptTableAccessor selections;
    if (!table.GetTable("selections", selections))
    {
        LogError(L"RandomLootSpawner selections table not found");
        return;
    }
    selections.ForEachTableEntry(
        [&](ScriptTableAccessor& entry) {
            const float weight = entry.GetFloat("weight", 1.0f, true);
            // The weight sits in the same table as the child's own keys. An entry whose spawner
            // cannot be made adds no weight: if the second of weights 3 and 1 fails, the first is
            // left as the sole choice.
            if (LootSpawner* spawner = registry.CreateSpawner(entry, items))
                m_selector.AddSelection(spawner, weight);
        },
        [] {});
    // Must follow the last AddSelection, so that the probabilities cover the whole set.
    m_selector.UpdateProbabilities();
}

void RandomLootSpawner::Spawn(const Vector3& position)
{
    if (m_selector.GetNumSelections() == 0)
        return;
    if (LootSpawner* spawner = m_selector.Select())
        spawner->Spawn(position);
}
