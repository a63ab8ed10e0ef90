#pragma once
// Lua game functions that act on the player character (the first character of the game's
// world). Each does nothing without one.

#include "Lua/ScriptSpace.h"

// SetPlayerInAir(): the player starts falling (Character::EnterFallingState); a freshly
// spawned player hangs free-flying until an area's start-up script drops it.
int ScriptSetPlayerInAir(lua_State* state);
// IsPlayerWearingPants(): whether clothing is worn at the legs; IsPlayerWearingShoes(): at
// the feet. No result without a player.
int ScriptIsPlayerWearingPants(lua_State* state);
int ScriptIsPlayerWearingShoes(lua_State* state);
// SetPlayerInvunerable(flag = false): while set, the player's health only rises.
int ScriptSetPlayerInvunerable(lua_State* state);
// GetPlayerPos(): the centre of the player's physics box {x, y, z}; no result without a
// player.
int ScriptGetPlayerPos(lua_State* state);
// AddEffectToPlayer(effect): a creature effect by its type name.
int ScriptAddEffectToPlayer(lua_State* state);
// RestorePlayerHealth(): the player's health to its maximum.
int ScriptRestorePlayerHealth(lua_State* state);
// SetPlayerBaseTraits(stats): the player's base stats replaced from a stats table (every
// stat missing from it at its starting value), then recalculated. Nothing for a non-table.
int ScriptSetPlayerBaseTraits(lua_State* state);
