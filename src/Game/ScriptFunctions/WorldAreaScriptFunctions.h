#pragma once
// Lua game functions of the current world area of the main game state's world: its blocks,
// sky and gas. Each does nothing without an area.

#include "Lua/ScriptSpace.h"

// SetSkyTint({r, g, b, a}, enabled = false): the area's sky tint colour, and whether it is
// drawn.
int ScriptSetSkyTint(lua_State* state);
// SetWorldAreaBlock(foreground, background, {x, y}): the cell's block types by name.
int ScriptSetWorldAreaBlock(lua_State* state);
// ActivateGas(initialLevel, targetLevel, levelRate): turns the area's gas on.
int ScriptActivateGas(lua_State* state);
// ClearPlayerBlocksInRegion({minX, minY}, {maxX, maxY}): removes the blocks the player
// built in the rectangle (max exclusive, held to the area), with the placeables on them.
int ScriptClearPlayerBlocksInRegion(lua_State* state);
// RepairBlocksInRegion({minX, minY}, {maxX, maxY}): full hit points for the rectangle's
// blocks (held to the area), then the area's collision raster is rebuilt.
int ScriptRepairBlocksInRegion(lua_State* state);
