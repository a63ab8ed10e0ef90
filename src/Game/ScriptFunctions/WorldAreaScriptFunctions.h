#pragma once
// Lua game functions that act on the current world area itself (not on its block
// processor). Each does nothing without a world or an area.

#include "Lua/ScriptSpace.h"

// SetSkyTint({r, g, b, a}, enabled): the colour of the area's sky tint and whether it is
// drawn (WorldArea::SetSkyTint); nothing changes before the area has its tint material.
int ScriptSetSkyTint(lua_State* state);
