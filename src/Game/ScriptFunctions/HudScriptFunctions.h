#pragma once
// Lua game functions of the information bar and the HUD.

#include "Lua/ScriptSpace.h"

// ShowInformationText(text, seconds): shows the text on the information bar for that many
// seconds (0: until replaced or hidden). Reads exactly two arguments, from the top.
int ScriptShowInformationText(lua_State* state);
// HideInformationText(): empties and hides the information bar.
int ScriptHideInformationText(lua_State* state);
// SetEnableHud(enable): whether play shows the HUD (true when not a boolean, which is
// reported); in play it is shown or hidden at once.
int ScriptSetEnableHud(lua_State* state);
