#include "Game/ScriptFunctions/BlockProcessorScriptFunctions.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Island/BlockHealBlockProcessor.h"
#include "Game/GameObject/Island/DeformAroundCircleBlockProcessor.h"
#include "Game/GameObject/Island/ExplodingBlockProcessor.h"
#include "Game/GameObject/Island/GenerateMeatRingBlockProcessor.h"
#include "Game/GameObject/Island/MeatToDirtBlockProcessor.h"
#include "Game/GameObject/Island/RandomBlockMoveBlockProcessor.h"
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

int ScriptStartMeatRingBlockProcessing(lua_State* state)
{
    IntVector2 centre;
    {
        ScriptSpace space(state);
        centre = space.GetIntVector2(1, IntVector2(), true);
    }
    WorldArea* area = GetScriptWorldArea();
    if (!area)
        return 0;
    InstallBlockProcessorInWorldArea(ENGINE_NEW GenerateMeatRingBlockProcessor(centre, area));
    return 0;
}

int ScriptStartMeatToDirtBlockProcessing(lua_State*)
{
    if (GetScriptWorldArea())
        InstallBlockProcessorInWorldArea(ENGINE_NEW MeatToDirtBlockProcessor());
    return 0;
}

int ScriptStartExplodingBlockProcessing(lua_State*)
{
    if (GetScriptWorldArea())
        InstallBlockProcessorInWorldArea(ENGINE_NEW ExplodingBlockProcessor());
    return 0;
}

int ScriptStartDeformAroundPlayerBlockProcessor(lua_State*)
{
    if (GetScriptWorldArea())
        InstallBlockProcessorInWorldArea(ENGINE_NEW DeformAroundCircleBlockProcessor());
    return 0;
}

int ScriptStartRandomBlockMoveBlockProcessor(lua_State*)
{
    if (GetScriptWorldArea())
        InstallBlockProcessorInWorldArea(ENGINE_NEW RandomBlockMoveBlockProcessor());
    return 0;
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
