#pragma once
// Lua game functions of the sound: the three mixer volumes and the music.

#include "Lua/ScriptSpace.h"

// SetMasterVolume(level = 1), SetMusicVolume(level = 1), SetSoundEffectsVolume(level = 1):
// the strip's fader (0 silent, 1 unchanged). The settings file keeps its own values.
int ScriptSetMasterVolume(lua_State* state);
int ScriptSetMusicVolume(lua_State* state);
int ScriptSetSoundEffectsVolume(lua_State* state);
// SetEnableMusic(enable = true): false stops the music and the ambience (fading) and keeps
// them off; true lets the music manager choose them again.
int ScriptSetEnableMusic(lua_State* state);
