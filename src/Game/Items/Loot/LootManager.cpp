/*
 * Turns a Lua loot file into a list of criteria and spawner pairs and answers drop requests from
 * it. Load runs the file and walks its table, LoadPair builds both halves of an element with the
 * registry the constructor filled, and SpawnLoot scans the list in order. The list owns its pairs
 * through raw pointers, which Clear frees. Load only appends: loading again without Clear puts new
 * pairs behind the old ones, where a matching old pair still wins.
 */
#include "Game/Items/Loot/LootManager.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Items/Loot/LootSpawner.h"
#include "Game/Items/Loot/MultiLootSpawner.h"
#include "Game/Items/Loot/NullLootSpawner.h"
#include "Game/Items/Loot/RandomLootSpawner.h"
#include "Game/Items/Loot/SingleLootSpawner.h"
#include "Game/Items/Loot/TypeBasedSelectSpawner.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

LootManager::LootManager()
{
    m_registry.Register("SingleLootSpawner", &CreateBlueprint<LootSpawner, SingleLootSpawner>);
    m_registry.Register("RandomLootSpawner", &CreateBlueprint<LootSpawner, RandomLootSpawner>);
    m_registry.Register("MultiLootSpawner", &CreateBlueprint<LootSpawner, MultiLootSpawner>);
    m_registry.Register("NullLootSpawner", &CreateBlueprint<LootSpawner, NullLootSpawner>);
    m_registry.Register("TypeBasedSelectSpawner", &CreateBlueprint<LootSpawner, TypeBasedSelectSpawner>);
}

LootManager::~LootManager()
{
    Clear();
}

void LootManager::Clear()
{
    for (Pair& pair : m_table)
    {
        delete pair.criteria;
        delete pair.spawner;
    }
    // The destructor runs Clear too, so pointers left in the list here would be deleted twice.
    m_table.clear();
}

void LootManager::Load(ItemFactory* items, const wchar_t* path)
{
    // The script space lasts only for this call, so criteria and spawners must copy out whatever
    // they need later.
    ScriptSpace space;
    if (!path || !space.RunFile(path))
    {
        LogError(L"Error running loot file: '%s'", path ? path : L"");
        return;
    }
    ScriptTableAccessor globals;
    globals.InitFromGlobals(space);
    ScriptTableAccessor table;
    if (!globals.GetTable("LootSpawnTable", table))
        return;
    ScriptTableIterator element(table, ScriptTableIterator::ListElementsFirst);
    while (element.Next())
    {
        ScriptTableAccessor pair;
        if (!element.GetTable(pair))
        {
            LogError(L"Error getting criteria spawner pair table.");
            continue;
        }
        LoadPair(pair, items);
    }
}

void LootManager::LoadPair(ScriptTableAccessor& element, ItemFactory* items)
{
    LootSpawnCriteria* criteria = nullptr;
    {
        ScriptTableAccessor criteriaTable;
        if (element.GetTable("criteria", criteriaTable))
            criteria = ENGINE_NEW LootSpawnCriteria(criteriaTable);
        else
            LogError(L"Error getting criteria table.");
    }
    LootSpawner* spawner = nullptr;
    {
        ScriptTableAccessor spawnerTable;
        if (element.GetTable("spawner", spawnerTable))
            spawner = m_registry.CreateSpawner(spawnerTable, items);
        else
            LogError(L"Error getting spawner table.");
    }
    // Both halves are tried first, so an element lacking both logs both errors. Half a pair is
    // never stored, which lets SpawnLoot use both pointers unchecked; deleting a null half does
    // nothing.
    if (!criteria || !spawner)
    {
        delete criteria;
        delete spawner;
        return;
    }
    m_table.push_back(Pair{criteria, spawner});
}

void LootManager::SpawnLoot(const wchar_t* sourceName, const Vector3& position)
{
    if (!sourceName)
        return;
    for (const Pair& pair : m_table)
    {
        if (pair.criteria->Matches(sourceName))
        {
            pair.spawner->Spawn(position);
            // The search ends here even if the spawner drops nothing, so narrow criteria must
            // stand ahead of broad ones for the same source.
            return;
        }
    }
}
