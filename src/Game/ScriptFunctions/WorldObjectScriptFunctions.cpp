/*
 * Lua bindings that create, delete, move, damage and query named objects in the script's world.
 * Small readers take the common argument shapes from the Lua stack, then the binding finds its
 * target by name and acts on it. Two lookups are in use: FindAnyObjectByName for general game
 * objects, and FindObjectByName with a cast where a placeable is wanted. Commands whose target is
 * not found change nothing, while the position queries always push a flag that tells whether the
 * object was found.
 */
#include "Game/ScriptFunctions/WorldObjectScriptFunctions.h"

#include "Box2D/PhysicsController.h"
#include "Core/Assert.h"
#include "Game/Controllers/FakeMovementShipController.h"
#include "Game/DamageModelling/DamageDesc.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/PhysicalObject.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/GameObject/Ship/ConnectedComponentCluster.h"
#include "Game/Generation/GenerationUtilities.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/ItemFactory.h"
#include "Game/Items/ItemPickupFactory.h"
#include "Game/ScriptFunctions/GameScriptFunctions.h"
#include "Game/World/GameWorld.h"
#include "Lua/LuaApi.h"

#include <string>

namespace
{
// Reads (name, name) of the functions that take two names.
void ReadTwoNames(lua_State* state, std::wstring& first, std::wstring& second)
{
    ScriptSpace space(state);
    first = space.GetWString(1, std::wstring(), true);
    second = space.GetWString(2, std::wstring(), true);
}

// Reads (name) of the functions that take one name.
std::wstring ReadName(lua_State* state)
{
    ScriptSpace space(state);
    return space.GetWString(1, std::wstring(), true);
}

// Reads (name, vector) of the functions that take a name and a position or an impulse.
void ReadNameAndVector(lua_State* state, std::wstring& name, Vector3& vector)
{
    ScriptSpace space(state);
    name = space.GetWString(1, std::wstring(), true);
    vector = space.GetVector3(2, Vector3(0.0f, 0.0f, 0.0f), true);
}

// Reads (name, flag) of the functions that take a name and a switch.
void ReadNameAndFlag(lua_State* state, std::wstring& name, bool& flag)
{
    ScriptSpace space(state);
    name = space.GetWString(1, std::wstring(), true);
    flag = space.GetBool(2, false, true);
}

// Adds the object made from the file at the position to the world; an object the world
// refuses is taken apart again. The added object, or null.
GameObject* CreateAndAddObject(GameWorld& world, const std::wstring& file, const Vector3& position,
                               const char* function)
{
    // Checked first, so nothing is created from a file that is not accepted.
    if (!AcceptScriptFile(file, SavedFileKind::ObjectFile, function))
        return nullptr;
    GameObject* object = world.CreateObject(file, &position, 0.0f);
    if (!object)
        return nullptr;
    // Until AddObject succeeds the object belongs to this function, which therefore has to discard
    // it on refusal. Callers receive either an object the world holds or null, and never clean up
    // themselves.
    if (!world.AddObject(object))
    {
        GameWorld::DiscardObject(object);
        return nullptr;
    }
    return object;
}

// The named world object as a block grid (a failed conversion is reported); null when the
// name finds nothing.
BlockGridObject* FindGrid(GameWorld& world, const std::wstring& name)
{
    return world.FindObjectByNameAs<BlockGridObject>(name.c_str());
}
} // namespace

int ScriptCreateObjectAtSpawnPoint(lua_State* state)
{
    std::wstring file, spawnPointName;
    ReadTwoNames(state, file, spawnPointName);
    GameWorld* world = GetScriptWorld();
    GameObject* spawnPoint = world ? world->FindAnyObjectByName(spawnPointName) : nullptr;
    // A spawn point can only have been found through a world, so world is not null here. Only the
    // spawn point's position is used.
    if (spawnPoint)
        CreateAndAddObject(*world, file, spawnPoint->GetPosition(), "CreateObjectAtSpawnPoint");
    return 0;
}

int ScriptCreateObjectAtPosition(lua_State* state)
{
    std::wstring file;
    Vector3 position(0.0f, 0.0f, 0.0f);
    ReadNameAndVector(state, file, position);
    GameWorld* world = GetScriptWorld();
    if (!world)
        return 0;
    // Activate runs only on an object the world has accepted; a refused one has already been
    // discarded and comes back as null.
    if (GameObject* object = CreateAndAddObject(*world, file, position, "CreateObjectAtPosition"))
        object->Activate();
    return 0;
}

int ScriptCreatePickupAtPosition(lua_State* state)
{
    std::wstring name;
    Vector3 position(0.0f, 0.0f, 0.0f);
    ReadNameAndVector(state, name, position);
    GameWorld* world = GetScriptWorld();
    ItemFactory* factory = world ? world->GetItemFactory() : nullptr;
    // A missing world, a missing factory and a name that yields no item all end in a null item,
    // which the next test catches.
    InventoryItem* item = factory ? factory->CreateItem(name.c_str(), 1) : nullptr;
    if (!item)
        return 0;
    item->SetCount(1);
    // Both vectors have the same type, so the compiler would not notice a swap: the position comes
    // last.
    ItemPickupFactory::CreateItemPickup(world, item, Vector3(0.0f, 0.0f, 0.0f), position);
    return 0;
}

int ScriptDeleteObjectByName(lua_State* state)
{
    const std::wstring name = ReadName(state);
    GameWorld* world = GetScriptWorld();
    if (!world)
        return 0;
    // General objects are tried first and destroyed through the world. Only when none has the name
    // is a placeable looked for, so one call removes at most one object even if both kinds share
    // the name.
    if (GameObject* object = world->FindAnyObjectByName(name))
    {
        world->DestroyObject(object);
        return 0;
    }
    // Placeables are taken away by their own Break, not by DestroyObject. The cast gives null for
    // an object of another kind, which is then left alone.
    if (PlaceableObject* placeable = dynamic_cast<PlaceableObject*>(world->FindObjectByName(name)))
        placeable->Break(PlaceableObject::BreakRemove);
    return 0;
}

int ScriptGetPlaceableCoords(lua_State* state)
{
    const std::wstring name = ReadName(state);
    GameWorld* world = GetScriptWorld();
    const PlaceableObject* placeable =
        world ? dynamic_cast<const PlaceableObject*>(world->FindObjectByName(name)) : nullptr;
    ScriptSpace space(state);
    lua_pushboolean(state, placeable != nullptr);
    // Two results are pushed in every case, even without a world; (-1, -1) goes with false when
    // there is no such placeable.
    space.PushIntVector2(placeable ? placeable->GetBottomLeftCoords() : IntVector2(-1, -1));
    return 2;
}

int ScriptPlacePlaceableObject(lua_State* state)
{
    std::wstring itemName;
    IntVector2 cell;
    Vector2 normal(0.0f, 1.0f);
    {
        ScriptSpace space(state);
        itemName = space.GetWString(1, std::wstring(), true);
        cell = space.GetIntVector2(2, IntVector2(), true);
        // A script may leave the normal out, which gives (0, 1).
        normal = space.GetVector2(3, Vector2(0.0f, 1.0f), false);
    }
    GameWorld* world = GetScriptWorld();
    WorldArea* area = GetScriptWorldArea();
    // Placing needs the world and the area together; with either missing the call does nothing.
    if (world && area)
        PlaceObjectAtCell(world, area, itemName, cell, normal);
    return 0;
}

int ScriptDamagePlaceables(lua_State* state)
{
    std::wstring gridName, placeableName;
    float damage = 0.0f;
    {
        ScriptSpace space(state);
        gridName = space.GetWString(1, std::wstring(), true);
        placeableName = space.GetWString(2, std::wstring(), true);
        damage = space.GetFloat(3, 0.0f, true);
    }
    GameWorld* world = GetScriptWorld();
    BlockGridObject* grid = world ? FindGrid(*world, gridName) : nullptr;
    if (!grid)
        return 0;
    // The damage is purely physical and of the explosion type; the script chooses only its amount.
    DamageDesc attack;
    attack.attackType = AttackType_Explosion;
    attack.physicalDamage = damage;
    const HitInfo hit;
    // Damage can break a placeable, which leaves the grid's list: walk a copy.
    const Vector<PlaceableObject*> placeables = grid->GetPlaceableSlots().GetSlots();
    // Slots can be null, and a name need not be unique: each placeable on the grid with this name
    // takes the full damage, not a share of it.
    for (PlaceableObject* placeable : placeables)
        if (placeable && placeable->GetNameString() == placeableName)
            placeable->ApplyDamage(attack, hit);
    return 0;
}

int ScriptSetPlaceableInvulnerable(lua_State* state)
{
    std::wstring gridName, placeableName;
    bool invulnerable = false;
    {
        ScriptSpace space(state);
        gridName = space.GetWString(1, std::wstring(), true);
        placeableName = space.GetWString(2, std::wstring(), true);
        invulnerable = space.GetBool(3, false, true);
    }
    GameWorld* world = GetScriptWorld();
    BlockGridObject* grid = world ? FindGrid(*world, gridName) : nullptr;
    if (!grid)
        return 0;
    // Walks the grid's own list, not a copy as ScriptDamagePlaceables does, so SetInvulnerable
    // must not add or remove placeables.
    for (PlaceableObject* placeable : grid->GetPlaceableSlots().GetSlots())
        if (placeable && placeable->GetNameString() == placeableName)
            placeable->SetInvulnerable(invulnerable);
    return 0;
}

int ScriptMoveObjectToSpawnPoint(lua_State* state)
{
    std::wstring objectName, spawnPointName;
    ReadTwoNames(state, objectName, spawnPointName);
    GameWorld* world = GetScriptWorld();
    if (!world)
        return 0;
    GameObject* object = world->FindAnyObjectByName(objectName);
    GameObject* spawnPoint = world->FindAnyObjectByName(spawnPointName);
    // Both names have to be found before the object is touched, so a wrong spawn point name does
    // not leave a character falling where it stood.
    if (!object || !spawnPoint)
        return 0;
    if (Character* character = dynamic_cast<Character*>(object))
    {
        character->EnterFallingState();
        // The speed is cleared before the impulse is applied: in the opposite order the impulse
        // would be wiped out, and without clearing, the character would carry its old speed to the
        // spawn point.
        character->SetVelocity(Vector3(0.0f, 0.0f, 0.0f));
        // The qualified call picks PhysicalObject's own GetController, even where Character has a
        // member of the same name.
        if (PhysicsController* body = character->PhysicalObject::GetController())
            body->ApplyLinearImpulse(Vector3(0.0f, -1.0f, 0.0f), body->GetPosition());
    }
    // Shared by characters and other objects; the latter are only moved, with no change to their
    // speed here.
    object->SetPosition(spawnPoint->GetPosition());
    return 0;
}

int ScriptApplyImpulseToObject(lua_State* state)
{
    std::wstring name;
    Vector3 impulse(0.0f, 0.0f, 0.0f);
    ReadNameAndVector(state, name, impulse);
    GameWorld* world = GetScriptWorld();
    PhysicalObject* object = world ? world->FindObjectByNameAs<PhysicalObject>(name.c_str()) : nullptr;
    // The body is null without a world, without the object or for an object with no physics
    // controller. The impulse acts at the body's own position, so the script has no say in the
    // point of contact.
    if (PhysicsController* body = object ? object->GetController() : nullptr)
        body->ApplyLinearImpulse(impulse, body->GetPosition());
    return 0;
}

int ScriptGetObjectPos(lua_State* state)
{
    const std::wstring name = ReadName(state);
    Vector3 position(0.0f, 0.0f, 0.0f);
    bool found = false;
    if (GameWorld* world = GetScriptWorld())
    {
        // General objects are searched first, then placeables. The first kind answers with its own
        // position, a placeable with the centre of its bounding box.
        if (GameObject* object = world->FindAnyObjectByName(name))
        {
            position = object->GetPosition();
            found = true;
        }
        else if (PlaceableObject* placeable = dynamic_cast<PlaceableObject*>(world->FindObjectByName(name)))
        {
            position = placeable->GetAABB().GetCentre();
            found = true;
        }
    }
    ScriptSpace space(state);
    space.PushVector3(position);
    // Needed to tell a missing object, which gives (0, 0, 0) and false, from one that really
    // stands at the origin.
    lua_pushboolean(state, found);
    return 2;
}

int ScriptSetCrashMode(lua_State* state)
{
    std::wstring name;
    bool crash = false;
    ReadNameAndFlag(state, name, crash);
    GameWorld* world = GetScriptWorld();
    if (!world)
        return 0;
    Airship* ship = dynamic_cast<Airship*>(world->FindAnyObjectByName(name));
    if (!ship)
    {
        LogError(L"Can't find specified ship:  %s", name);
        return 0;
    }
    ConnectedComponentCluster* cluster = ship->GetCluster();
    // A cast of null gives null, so a ship without a cluster, a cluster without a controller and a
    // controller of another type all end in the same logged error below.
    auto* steering =
        dynamic_cast<FakeMovementShipController*>(cluster ? cluster->GetShipController() : nullptr);
    if (!steering)
    {
        LogError(L"Can't set crash mode on a non FakeMovementShipController");
        return 0;
    }
    // The flag is passed on as given, so calling again with false takes the ship out of the
    // falling state.
    steering->SetFalling(crash);
    return 0;
}

int ScriptKillCharacter(lua_State* state)
{
    const std::wstring name = ReadName(state);
    GameWorld* world = GetScriptWorld();
    // The lookup is typed, so an object of that name that is no Character gives null and is not
    // affected.
    if (Character* character = world ? world->FindObjectByNameAs<Character>(name.c_str()) : nullptr)
        character->Die();
    return 0;
}

int ScriptSetAnchorShip(lua_State* state)
{
    std::wstring name;
    bool anchored = false;
    ReadNameAndFlag(state, name, anchored);
    GameWorld* world = GetScriptWorld();
    // Unlike ScriptSetCrashMode, this logs nothing of its own when no ship is found.
    if (Airship* ship = world ? world->FindObjectByNameAs<Airship>(name.c_str()) : nullptr)
        ship->SetAnchored(anchored);
    return 0;
}
