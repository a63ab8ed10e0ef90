#pragma once
// The achievement functions offered to the scripts:
//
//   UnlockAchievement("ACHIEVEMENT_OPUSKEY")
//
// Only the achievement of the opus key may be unlocked from a script; any other name,
// known or not, unlocks nothing.

class ScriptSpace;

void RegisterAchievementScriptFunctions(ScriptSpace& space);
