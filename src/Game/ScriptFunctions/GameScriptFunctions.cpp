#include "Game/ScriptFunctions/GameScriptFunctions.h"

#include "Game/World/ActiveWorld.h"
#include "Game/ScriptFunctions/BlockProcessorScriptFunctions.h"
#include "Game/ScriptFunctions/WorldAreaScriptFunctions.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptSpace.h"

namespace
{
struct GameScriptFunction
{
    const char* name;
    lua_CFunction function;
};

// In the order the functions are registered; names are case-sensitive.
const GameScriptFunction GameScriptFunctions[] = {
    {"StartMeatRingBlockProcessing", &ScriptStartMeatRingBlockProcessing},
    {"StartMeatToDirtBlockProcessing", &ScriptStartMeatToDirtBlockProcessing},
    {"StartExplodingBlockProcessing", &ScriptStartExplodingBlockProcessing},
    {"StartDeformAroundPlayerBlockProcessor", &ScriptStartDeformAroundPlayerBlockProcessor},
    {"StartRandomBlockMoveBlockProcessor", &ScriptStartRandomBlockMoveBlockProcessor},
    {"StartBlockHealBlockProcessor", &ScriptStartBlockHealBlockProcessor},
    {"StartGrowBlocksBlockProcessing", &ScriptStartGrowBlocksBlockProcessing},
    {"StartRuinToBlockProcessing", &ScriptStartRuinToBlockProcessing},
    {"StartRuinToFloorSpikesBlockProcessing", &ScriptStartRuinToFloorSpikesBlockProcessing},
    {"StartTeleportFlowerBlockProcessor", &ScriptStartTeleportFlowerBlockProcessor},
    {"SetSkyTint", &ScriptSetSkyTint},
};
} // namespace

void RegisterGameScriptFunctions(ScriptSpace& space)
{
    lua_State* state = space.GetState();
    if (!state)
        return;
    for (const GameScriptFunction& entry : GameScriptFunctions)
    {
        lua_pushcclosure(state, entry.function, 0);
        lua_setfield(state, LUA_GLOBALSINDEX, entry.name);
    }
}

WorldArea* GetScriptWorldArea()
{
    GameWorld* world = ActiveWorld::Get();
    return world ? world->GetCurrentArea() : nullptr;
}
