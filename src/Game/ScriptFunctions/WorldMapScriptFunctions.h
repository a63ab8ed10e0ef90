#pragma once
// Lua game functions of the world map: landmarks, towns and the depth the gas reaches.

#include "Lua/ScriptSpace.h"

// SetLandmarkIsQuestDestination(landmark): marks the landmark's area as a quest's goal.
int ScriptSetLandmarkIsQuestDestination(lua_State* state);
// SetLandmarkIsVisited(landmark): marks the landmark's area visited; the last landmark
// visited earns the achievement of the whole world.
int ScriptSetLandmarkIsVisited(lua_State* state);
// AdvanceMaxGasDepth(): the gas reaches one area deeper.
int ScriptAdvanceMaxGasDepth(lua_State* state);
// RemoveWorldAreaTownStatus(): the current area stops being a town, on the map as well.
int ScriptRemoveWorldAreaTownStatus(lua_State* state);
