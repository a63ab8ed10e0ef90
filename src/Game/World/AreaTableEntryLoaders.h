#pragma once
// The lists of objects an area written as Lua text puts into the world: "SceneryObjects",
// "SpawnPoints" and "TriggerRegions" (object entries), "Creatures" (creature entries) and
// "Pickups" (pickup entries). The walker visits the entries of one list; each loader turns
// one entry into a live object of the world it is given as the user pointer.
//
//   ScriptTableAccessor area;
//   area.InitFromGlobals(space);
//   ForEachTableEntry(area, world, "SceneryObjects", &LoadAreaObjectEntry);
//   ForEachTableEntry(area, world, "Creatures", &LoadAreaCreatureEntry);
//   ForEachTableEntry(area, world, "Pickups", &LoadAreaPickupEntry);
//
// Object and creature entries: { file = "../Data/Objects/...", position = {x, y, z},
// rotation = r, name = "optional name" }. Pickup entries: { itemName = "Name" or "Money",
// position = {x, y, z}, count = n }. A missing required key is reported by the table's
// getter and its default is used; an entry that makes no object leaves nothing behind.

class ScriptTableAccessor;

// Called with the walker's user pointer and one entry of the list.
typedef void (*AreaTableEntryCallback)(void* user, ScriptTableAccessor& entry);

// When the table holds a table under listName, calls callback for each of its elements
// that is a table: the list elements 1..n first to last, then any other keyed elements in
// Lua's iteration order. Other elements are skipped silently; a missing or non-table list
// does nothing.
void ForEachTableEntry(ScriptTableAccessor& table, void* user, const char* listName, AreaTableEntryCallback callback);

// user is the GameWorld. Creates the entry's object from its file with the world's next id,
// names it when the entry gives a name, and adds it to the world.
void LoadAreaObjectEntry(void* user, ScriptTableAccessor& entry);
// As LoadAreaObjectEntry for an object that must be a creature (WorldCreature); it is marked as
// placed by the area.
void LoadAreaCreatureEntry(void* user, ScriptTableAccessor& entry);
// A money pickup ("Money" in any case) or a pickup of the named item, count items at the
// position, at rest (item pickups through the world's registered items; none without).
void LoadAreaPickupEntry(void* user, ScriptTableAccessor& entry);
