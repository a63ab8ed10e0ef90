#pragma once
// Lua game functions of the quests and the story's narrative sections.

#include "Lua/ScriptSpace.h"

// SetActiveQuest(name): makes the quest the active one. Reads one argument, from the top.
int ScriptSetActiveQuest(lua_State* state);
// AddQuest(file, name): adds the quest of that table of the quest file.
int ScriptAddQuest(lua_State* state);
// GetScriptPercentProgress(name): the quest's progress (0 without the quest), whether it
// exists, whether it is completed.
int ScriptGetScriptPercentProgress(lua_State* state);
// CompleteQuest(name, force): completes the quest (a quest not ready only when forced);
// whether it is completed. An unknown name is logged and gives false.
int ScriptCompleteQuest(lua_State* state);
// StartNarrativeSection(name): makes the section current.
int ScriptStartNarrativeSection(lua_State* state);
// GetCurrentNarrativeSection(): the current section's name; nothing without one.
int ScriptGetCurrentNarrativeSection(lua_State* state);
// IsCurrentNarrativeSectionInRange(first, last): whether the current section lies between
// the two, both included; false when either is not in the timeline.
int ScriptIsCurrentNarrativeSectionInRange(lua_State* state);
