#pragma once
// The game's native functions for its Lua scripts (event, quest, conversation and page
// scripts). GameManager::Init registers them once as globals of the global script space,
// where scripted events run; each reads its arguments by stack position with the typed
// getters (a missing required argument is reported and its default used) and asks the
// owning subsystem to act.

class ScriptSpace;
class WorldArea;

// Stores every game function as a global of the space's state under its name.
void RegisterGameScriptFunctions(ScriptSpace& space);

// The current area of the main game state's world (GetGameWorld), or null without a
// world or an area.
WorldArea* GetScriptWorldArea();
