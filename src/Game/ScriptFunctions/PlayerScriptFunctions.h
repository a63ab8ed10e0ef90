#pragma once
// Lua game functions that act on the player character (the first character of the game's
// world). Each does nothing without one.

#include "Lua/ScriptSpace.h"

// SetPlayerInAir(): the player starts falling (Character::EnterFallingState); a freshly
// spawned player hangs free-flying until an area's start-up script drops it.
int ScriptSetPlayerInAir(lua_State* state);
