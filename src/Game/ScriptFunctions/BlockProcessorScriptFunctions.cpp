#include "Game/ScriptFunctions/BlockProcessorScriptFunctions.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Island/BlockHealBlockProcessor.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/ScriptFunctions/GameScriptFunctions.h"

bool InstallBlockProcessorInWorldArea(BlockProcessor* processor)
{
    WorldArea* area = GetScriptWorldArea();
    if (!area)
    {
        delete processor;
        return false;
    }
    if (!processor)
        return false;
    area->SetBlockProcessor(processor);
    return true;
}

int ScriptStartBlockHealBlockProcessor(lua_State* state)
{
    float healChance = BlockHealBlockProcessor::DefaultHealChance;
    {
        ScriptSpace space(state);
        healChance = space.GetFloat(1, BlockHealBlockProcessor::DefaultHealChance, true);
    }
    if (!GetScriptWorldArea())
        return 0;
    InstallBlockProcessorInWorldArea(ENGINE_NEW BlockHealBlockProcessor(healChance));
    return 0;
}
