#pragma once
// The achievement functions offered to the scripts:
//
//   UnlockAchievement("ACHIEVEMENT_OPUSKEY")
//
// Only the achievement of the opus key may be unlocked from a script; any other name,
// known or not, unlocks nothing.

class ScriptSpace;
struct lua_State;

void RegisterAchievementScriptFunctions(ScriptSpace& space);

// UnlockAchievement(name): nothing is returned to the script. The game registers it with
// its own functions as well.
int ScriptUnlockAchievement(lua_State* state);
