#pragma once
// Lua game functions of the world's objects and the current area's placeables: making,
// removing, moving, pushing, finding and damaging them, and the ships and characters the
// scripts command by name. Each does nothing without the world (and, for placeables,
// without a current area); a name that finds nothing does nothing.

#include "Lua/ScriptSpace.h"

// CreateObjectAtSpawnPoint(file, spawnPoint): an object of the file at the named object's
// position, added to the world but not activated.
int ScriptCreateObjectAtSpawnPoint(lua_State* state);
// CreateObjectAtPosition(file, {x, y, z}): an object of the file there, added and
// activated.
int ScriptCreateObjectAtPosition(lua_State* state);
// CreatePickupAtPosition(item, {x, y, z}): a pickup of one of the item, at rest.
int ScriptCreatePickupAtPosition(lua_State* state);
// DeleteObjectByName(name): destroys the world object, else removes the current area's
// placeable of that name.
int ScriptDeleteObjectByName(lua_State* state);
// GetPlaceableCoords(name): found, {x, y} (the bottom-left cell); false, {-1, -1} when the
// current area has no placeable of that name.
int ScriptGetPlaceableCoords(lua_State* state);
// PlacePlaceableObject(item, {x, y}, normal = {0, 1}): places what the place-object item
// places at the cell of the current area.
int ScriptPlacePlaceableObject(lua_State* state);
// DamagePlaceables(grid, placeable, damage): an explosion's damage to every placeable of
// exactly that name on the named grid.
int ScriptDamagePlaceables(lua_State* state);
// SetPlaceableInvulnerable(grid, placeable, flag = false): the same placeables' flag.
int ScriptSetPlaceableInvulnerable(lua_State* state);
// MoveObjectToSpawnPoint(object, spawnPoint): puts the object at the named object's
// position; a character is dropped there from rest.
int ScriptMoveObjectToSpawnPoint(lua_State* state);
// ApplyImpulseToObject(object, {x, y, z}): a linear impulse on a physical object.
int ScriptApplyImpulseToObject(lua_State* state);
// GetObjectPos(name): {x, y, z}, found: a world object's position, else the centre of a
// placeable's box; the zero vector and false when neither has the name.
int ScriptGetObjectPos(lua_State* state);
// SetCrashMode(ship, crash = false): the crash flag of a ship's scripted steering; a ship
// steered otherwise is reported.
int ScriptSetCrashMode(lua_State* state);
// KillCharacter(name): the named character dies.
int ScriptKillCharacter(lua_State* state);
// SetAnchorShip(ship, anchored = false): anchors or frees the named airship.
int ScriptSetAnchorShip(lua_State* state);
