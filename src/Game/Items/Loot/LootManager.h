#pragma once
// Decides what a loot source drops: destroyed placeables, island stamps' loot spots,
// explosions with "dropLoot" and the like ask by their object name. The table of
// "../Data/Quests/LootSpawnConfig.lua" is an ordered list of (criteria, spawner) pairs;
// the first pair whose criteria match the source's name, the current narrative section
// and the current area makes its spawner drop the loot at the source's position.
//
//   LootSpawnTable = {
//       { criteria = { sourceObject = "StorageCrate" },
//         spawner = { objectType = "SingleLootSpawner", itemName = "Money", minCount = 5 } },
//   }
//
// The main game state holds one, loaded when the state is built; the world's objects reach
// it through the SpawnLoot forwarder (Game/World/WorldLoot.h).

#include "Core/Math/Vector3.h"
#include "Core/STL/STLTypes.h"
#include "Game/Items/Loot/LootSpawnCriteria.h"
#include "Game/Items/Loot/LootSpawnerRegistry.h"

class ItemFactory;
class LootSpawner;

class LootManager
{
public:
    static constexpr const wchar_t* LootSpawnConfigPath = L"../Data/Quests/LootSpawnConfig.lua";

    struct Pair
    {
        LootSpawnCriteria* criteria;
        LootSpawner* spawner;
    };

    // Registers the five spawner kinds; the table is empty until Load.
    LootManager();
    // Deletes every pair's criteria and spawner.
    virtual ~LootManager();

    // Reads the table from the loot file; items is the catalogue the spawners pick from.
    void Load(ItemFactory* items) { Load(items, LootSpawnConfigPath); }
    // A file that does not run logs "Error running loot file: '%s'" and leaves the table as
    // it was; without a "LootSpawnTable" nothing is added. Elements that are not tables
    // ("Error getting criteria spawner pair table."), lack "criteria" ("Error getting
    // criteria table.") or "spawner" ("Error getting spawner table."), or whose spawner
    // cannot be made, are skipped.
    void Load(ItemFactory* items, const wchar_t* path);
    // Deletes the table.
    void Clear();

    // The first pair that matches drops its loot at the position; nothing when none does.
    void SpawnLoot(const wchar_t* sourceName, const Vector3& position);

    const Vector<Pair>& GetTable() const { return m_table; }
    const LootSpawnerRegistry& GetRegistry() const { return m_registry; }

private:
    LootManager(const LootManager&) = delete;
    LootManager& operator=(const LootManager&) = delete;

    // One element of the table: appended when both halves were made.
    void LoadPair(ScriptTableAccessor& element, ItemFactory* items);

    LootSpawnerRegistry m_registry;
    Vector<Pair> m_table;
};
