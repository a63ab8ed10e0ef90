#include "Game/ScriptFunctions/WorldAreaScriptFunctions.h"

#include "Game/GameObject/Island/WorldArea.h"
#include "Game/ScriptFunctions/GameScriptFunctions.h"

int ScriptSetSkyTint(lua_State* state)
{
    Vector4 colour;
    bool enabled = false;
    {
        ScriptSpace space(state);
        colour = space.GetVector4(1, Vector4(), true);
        enabled = space.GetBool(2, false, true);
    }
    if (WorldArea* area = GetScriptWorldArea())
        area->SetSkyTint(colour, enabled);
    return 0;
}
