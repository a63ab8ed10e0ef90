#include "Game/World/AreaTableEntryLoaders.h"

#include "Core/Assert.h"
#include "Core/String/StringUtilities.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldCreature.h"
#include "Game/World/WorldItems.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <lua.hpp>

#include <cmath>
#include <string>

namespace
{
// Slots one step of the walk pushes: the key, the value and the entry's own copy, with
// room for the entry's getters.
const int WalkStackReserve = 8;

// Hands the element on top of the stack to the callback when it is a table, then pops it.
void VisitTopElement(lua_State* state, ScriptSpace& space, void* user, AreaTableEntryCallback callback)
{
    if (lua_istable(state, -1))
    {
        // The entry owns a copy of the element and pops it when it goes.
        lua_pushvalue(state, -1);
        ScriptTableAccessor entry;
        if (entry.InitFromStack(-1, space))
            callback(user, entry);
        else
            lua_pop(state, 1);
    }
    lua_pop(state, 1);
}

// True when the key at index is one of the list positions 1..count already visited.
bool IsListPosition(lua_State* state, int index, size_t count)
{
    if (lua_type(state, index) != LUA_TNUMBER)
        return false;
    const lua_Number key = lua_tonumber(state, index);
    return key >= 1.0 && key <= static_cast<lua_Number>(count) && std::floor(key) == key;
}

struct ObjectEntry
{
    std::wstring file;
    Vector3 position;
    float rotation;
    std::wstring name;
};

ObjectEntry ReadObjectEntry(ScriptTableAccessor& entry)
{
    ObjectEntry keys;
    keys.file = entry.GetWString("file", std::wstring(), true);
    keys.position = entry.GetVector3("position", Vector3(0.0f, 0.0f, 0.0f), true);
    keys.rotation = entry.GetFloat("rotation", 0.0f, true);
    keys.name = entry.GetWString("name", std::wstring(), false);
    return keys;
}

// Names the object and adds it to the world; an object the world refuses is discarded.
void NameAndAdd(GameWorld* world, GameObject* object, const ObjectEntry& keys)
{
    if (!keys.name.empty())
        object->SetName(keys.name);
    if (!world->AddObject(object))
        GameWorld::DiscardObject(object);
}
} // namespace

void ForEachTableEntry(ScriptTableAccessor& table, void* user, const char* listName, AreaTableEntryCallback callback)
{
    if (!callback || !listName)
        return;
    ScriptTableAccessor list;
    if (!table.GetTable(listName, list))
        return;
    lua_State* state = list.GetState();
    ScriptSpace* space = list.GetSpace();
    if (!state || !space)
        return;
    const int listIndex = list.GetTableIndex();

    // The list part first to last, so that the objects of a list get their ids in list order.
    const size_t count = lua_objlen(state, listIndex);
    for (size_t i = 1; i <= count; ++i)
    {
        if (!lua_checkstack(state, WalkStackReserve))
            return;
        lua_rawgeti(state, listIndex, static_cast<int>(i));
        VisitTopElement(state, *space, user, callback);
    }

    // Then whatever else the table holds under other keys.
    if (!lua_checkstack(state, WalkStackReserve))
        return;
    lua_pushnil(state);
    while (lua_next(state, listIndex) != 0)
    {
        if (IsListPosition(state, -2, count) || !lua_checkstack(state, WalkStackReserve))
        {
            lua_pop(state, 1);
            continue;
        }
        VisitTopElement(state, *space, user, callback);
    }
}

void LoadAreaObjectEntry(void* user, ScriptTableAccessor& entry)
{
    GameWorld* world = static_cast<GameWorld*>(user);
    if (!world)
        return;
    const ObjectEntry keys = ReadObjectEntry(entry);
    // The world's creation gives the object the next id, initialises it at the position
    // and records its file; a file that yields nothing ends the entry.
    GameObject* object = world->CreateObject(keys.file, &keys.position, keys.rotation);
    if (!object)
        return;
    NameAndAdd(world, object, keys);
}

void LoadAreaCreatureEntry(void* user, ScriptTableAccessor& entry)
{
    GameWorld* world = static_cast<GameWorld*>(user);
    if (!world)
        return;
    const ObjectEntry keys = ReadObjectEntry(entry);
    // Logs and discards an object of another class.
    WorldCreature* creature = world->CreateObjectOfType<WorldCreature>(keys.file, &keys.position, keys.rotation);
    if (!creature)
        return;
    creature->SetPlacedByArea(true);
    NameAndAdd(world, creature, keys);
}

void LoadAreaPickupEntry(void* user, ScriptTableAccessor& entry)
{
    GameWorld* world = static_cast<GameWorld*>(user);
    if (!world)
        return;
    const std::wstring itemName = entry.GetWString("itemName", std::wstring(), true);
    const Vector3 position = entry.GetVector3("position", Vector3(0.0f, 0.0f, 0.0f), true);
    const int count = entry.GetInt("count", 1, true);

    if (CaseInsensitiveEqual(itemName, std::wstring(L"Money")))
    {
        // A negative amount is held at 0 by the world's items.
        if (WorldItems* items = world->GetItems())
            items->MakeMoneyPickup(world, count, position);
        return;
    }
    // A stack of no items (or fewer) would hand out nothing, or take items away from
    // whoever collects it.
    if (count < 1)
    {
        LogError(L"Area pickup of %s has a count below 1: %d", itemName, count);
        return;
    }
    WorldItems* items = world->GetItems();
    if (!items)
        return;
    // An unknown name is logged by the factory and makes no pickup.
    items->MakeItemPickup(world, itemName, count, position);
}
