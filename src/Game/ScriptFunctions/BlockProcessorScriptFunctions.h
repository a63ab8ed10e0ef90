#pragma once
// The Lua starters of block processors. Each works on the current world area of the main
// game state's world (nothing without one): it builds the processor from its arguments and
// makes it the area's processor, deleting the one there before.

#include "Lua/ScriptSpace.h"

class BlockProcessor;

// StartMeatRingBlockProcessing({x, y}): a meat ring around that cell of the area.
int ScriptStartMeatRingBlockProcessing(lua_State* state);
// StartMeatToDirtBlockProcessing()
int ScriptStartMeatToDirtBlockProcessing(lua_State* state);
// StartExplodingBlockProcessing()
int ScriptStartExplodingBlockProcessing(lua_State* state);
// StartDeformAroundPlayerBlockProcessor(): a swirl around the player's cell.
int ScriptStartDeformAroundPlayerBlockProcessor(lua_State* state);
// StartRandomBlockMoveBlockProcessor()
int ScriptStartRandomBlockMoveBlockProcessor(lua_State* state);
// StartBlockHealBlockProcessor(healChance = 0.05)
int ScriptStartBlockHealBlockProcessor(lua_State* state);
// StartRuinToBlockProcessing(growType, partnerType, isolatedChance, spreadChance): block
// types by name; every argument required.
int ScriptStartRuinToBlockProcessing(lua_State* state);
// StartRuinToFloorSpikesBlockProcessing(growType, partnerType, isolatedChance,
// spreadChance, spikeChance)
int ScriptStartRuinToFloorSpikesBlockProcessing(lua_State* state);
// StartGrowBlocksBlockProcessing(growType, partnerType, objectFile, convertChance,
// spawnChance)
int ScriptStartGrowBlocksBlockProcessing(lua_State* state);
// StartTeleportFlowerBlockProcessor({x, y, z}, description): without a description table
// it reports "Couldn't get description table for TeleportFlowerBlockProcessor" and the
// area keeps its processor.
int ScriptStartTeleportFlowerBlockProcessor(lua_State* state);

// Gives the processor to the current world area, replacing its processor; without an area
// the processor is deleted. True when it was installed.
bool InstallBlockProcessorInWorldArea(BlockProcessor* processor);
