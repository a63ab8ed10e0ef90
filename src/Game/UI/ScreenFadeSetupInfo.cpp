/*
 * Fills a fade record from a Lua table, offering each field's present value as its fallback, so a
 * second table can be layered over the first.
 */
#include "Game/UI/ScreenFadeSetupInfo.h"

#include "Lua/ScriptTableAccessor.h"

void ScreenFadeSetupInfo::Load(ScriptTableAccessor& table)
{
    fadeInTime = table.GetFloat("fadeInTime", fadeInTime, false);
    holdTime = table.GetFloat("holdTime", holdTime, false);
    fadeOutTime = table.GetFloat("fadeOutTime", fadeOutTime, false);
    fadeColour = table.GetVector4("fadeColour", fadeColour, false);
    completionScript = table.GetString("completionScript", completionScript, false);
}
