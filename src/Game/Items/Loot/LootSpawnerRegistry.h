#pragma once
// The spawner kinds of a loot table by name, and the creation of a spawner from its table:
// the kind its "objectType" names is built from the table and loaded from it. Spawners
// that hold others create them here too, so the kinds nest; a Lua table may hold itself,
// so a table already being loaded further up the same chain is refused, and so is a chain
// deeper than MaxNestingDepth, each with a report.
//
//   LootSpawnerRegistry registry;
//   registry.Register("SingleLootSpawner", &CreateBlueprint<LootSpawner, SingleLootSpawner>);
//   LootSpawner* spawner = registry.CreateSpawner(table, items);   // owned by the caller

#include "Core/STL/STLTypes.h"
#include "Lua/BlueprintMap.h"

#include <cstdint>

class ItemFactory;
class LootSpawner;

class LootSpawnerRegistry
{
public:
    // Spawners inside spawners, counted from the table's own spawner (depth 1).
    static constexpr int32_t MaxNestingDepth = 16;

    LootSpawnerRegistry() {}

    void Register(const char* kindName, BlueprintCreator<LootSpawner> creator);
    // The spawner of the table's kind, loaded; null when the kind is unknown (the
    // blueprint map reports it), when the table is already being loaded further up the
    // chain ("Loot spawner table contains itself: the nested copy is skipped") or when the
    // chain is too deep ("Loot spawners nested deeper than %d levels: the deeper ones are
    // skipped").
    LootSpawner* CreateSpawner(ScriptTableAccessor& table, ItemFactory* items);

    const BlueprintMap<LootSpawner>& GetKinds() const { return m_kinds; }

private:
    LootSpawnerRegistry(const LootSpawnerRegistry&) = delete;
    LootSpawnerRegistry& operator=(const LootSpawnerRegistry&) = delete;

    BlueprintMap<LootSpawner> m_kinds;
    // The tables being loaded, outermost first.
    Vector<const void*> m_loading;
};
