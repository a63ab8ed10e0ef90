#pragma once
// The Lua starters of block processors. Each works on the current world area of the main
// game state's world (nothing without one): it builds the processor from its arguments and
// makes it the area's processor, deleting the one there before.

#include "Lua/ScriptSpace.h"

class BlockProcessor;

// StartBlockHealBlockProcessor(healChance = 0.05)
int ScriptStartBlockHealBlockProcessor(lua_State* state);

// Gives the processor to the current world area, replacing its processor; without an area
// the processor is deleted. True when it was installed.
bool InstallBlockProcessorInWorldArea(BlockProcessor* processor);
