/*
 * Builds a spawner in two steps, construction by kind and then Load, and guards the recursion that
 * arises when a Load calls back into CreateSpawner for nested spawners; m_loading is the stack
 * those calls share.
 */
#include "Game/Items/Loot/LootSpawnerRegistry.h"

#include "Core/Assert.h"
#include "Game/Items/Loot/LootSpawner.h"

#include <algorithm>

void LootSpawnerRegistry::Register(const char* kindName, BlueprintCreator<LootSpawner> creator)
{
    RegisterBlueprint(m_kinds, kindName, creator);
}

LootSpawner* LootSpawnerRegistry::CreateSpawner(ScriptTableAccessor& table, ItemFactory* items)
{
    const void* identity = table.GetTableIdentity();
    if (identity && std::find(m_loading.begin(), m_loading.end(), identity) != m_loading.end())
    {
        LogError(L"Loot spawner table contains itself: the nested copy is skipped");
        return nullptr;
    }
    // The size is the number of enclosing spawners: level 16 sees 15 and passes, level 17 sees 16
    // and is refused.
    if (static_cast<int32_t>(m_loading.size()) >= MaxNestingDepth)
    {
        LogError(L"Loot spawners nested deeper than %d levels: the deeper ones are skipped", MaxNestingDepth);
        return nullptr;
    }
    LootSpawner* spawner = CreateFromBlueprint(m_kinds, table);
    if (!spawner)
        return nullptr;
    // The table is on the stack only while its Load runs, so siblings may share one table but a
    // table nested in itself is caught. A null identity is pushed as well, to keep the depth
    // right.
    m_loading.push_back(identity);
    spawner->Load(table, *this, items);
    m_loading.pop_back();
    return spawner;
}
