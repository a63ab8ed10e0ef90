#include "Game/World/AreaTableEntryLoaders.h"

#include "Core/Assert.h"
#include "Core/String/StringUtilities.h"
#include "Game/World/GameWorld.h"
#include "Game/World/PlayerMessages.h"
#include "Game/World/WorldCreature.h"
#include "Game/World/WorldItems.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <string>

namespace
{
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

// The player is told of an object the area lists that could not be made (the creation
// has logged why), as of a missing picture or page.
void ReportMissingObject(const ObjectEntry& keys)
{
    PlayerMessages::ShowFriendlyError(L"An object of the area could not be made: its file %s is missing or damaged.",
                                      keys.file);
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
    // The list part first to last, so that the objects of a list get their ids in list
    // order; then whatever else the table holds under other keys.
    ScriptTableIterator element(list, ScriptTableIterator::ListElementsFirst);
    while (element.Next())
    {
        ScriptTableAccessor entry;
        if (element.GetTable(entry))
            callback(user, entry);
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
    {
        ReportMissingObject(keys);
        return;
    }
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
    {
        ReportMissingObject(keys);
        return;
    }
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
