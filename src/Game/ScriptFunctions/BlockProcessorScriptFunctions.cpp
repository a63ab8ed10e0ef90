/*
 * Lets scripts start block processors in the script's world area. Each start function gathers its
 * arguments, makes one processor and hands it to InstallBlockProcessorInWorldArea, which gives it
 * to the area's crumbling. The area is checked before a processor is made, so without one nothing
 * is allocated. The functions return 0 to Lua whether or not a processor was started, so a script
 * cannot tell from the call.
 */
#include "Game/ScriptFunctions/BlockProcessorScriptFunctions.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Island/Processors/BlockHealBlockProcessor.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/Processors/DeformAroundCircleBlockProcessor.h"
#include "Game/GameObject/Island/Processors/ExplodingBlockProcessor.h"
#include "Game/GameObject/Island/Processors/GenerateMeatRingBlockProcessor.h"
#include "Game/GameObject/Island/Processors/GrowBlocksBlockProcessor.h"
#include "Game/GameObject/Island/Processors/MeatToDirtBlockProcessor.h"
#include "Game/GameObject/Island/Processors/RandomBlockMoveBlockProcessor.h"
#include "Game/GameObject/Island/Processors/RuinToDirtBlockProcessor.h"
#include "Game/GameObject/Island/Processors/RuinToFloorSpikesBlockProcessor.h"
#include "Game/GameObject/Island/Processors/TeleportFlowerBlockProcessor.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/ScriptFunctions/GameScriptFunctions.h"
#include "Lua/LuaApi.h"
#include "Lua/ScriptTableAccessor.h"

// Takes charge of the processor whatever the outcome, so a caller must not use or delete its
// pointer afterwards. Without an area the processor is deleted here; with one it goes to the
// crumbling. Returns true only when a processor was handed over.
bool InstallBlockProcessorInWorldArea(BlockProcessor* processor)
{
    WorldArea* area = GetScriptWorldArea();
    if (!area)
    {
        delete processor;
        return false;
    }
    // A null processor stops here, so the one the area already has is not replaced by nothing.
    if (!processor)
        return false;
    area->GetCrumbling().SetBlockProcessor(processor);
    return true;
}

int ScriptStartMeatRingBlockProcessing(lua_State* state)
{
    IntVector2 centre;
    {
        ScriptSpace space(state);
        centre = space.GetIntVector2(1, IntVector2(), true);
    }
    // The area is fetched here, not just tested, because the processor's constructor needs it.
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
    // The same default serves as the starting value and as the fallback for the script's argument,
    // so a call without arguments heals at the processor's own default chance.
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

namespace
{
// A block type argument by its name; an unknown name is reported by the conversion and
// gives the empty type.
uint8_t BlockTypeArgument(ScriptSpace& space, int index)
{
    // A missing name becomes an empty string and goes through the same conversion as a given one.
    const std::string name = space.GetString(index, std::string(), true);
    return StringToBlockType(name.c_str());
}
} // namespace

// Script arguments in order: the type to grow, its partner type, the isolated chance and the
// spread chance. The chances default to 0 and are passed on without a range check.
int ScriptStartRuinToBlockProcessing(lua_State* state)
{
    uint8_t growType = ForegroundEmptyType, partnerType = ForegroundEmptyType;
    float isolatedChance = 0.0f, spreadChance = 0.0f;
    {
        ScriptSpace space(state);
        growType = BlockTypeArgument(space, 1);
        partnerType = BlockTypeArgument(space, 2);
        isolatedChance = space.GetFloat(3, 0.0f, true);
        spreadChance = space.GetFloat(4, 0.0f, true);
    }
    if (!GetScriptWorldArea())
        return 0;
    InstallBlockProcessorInWorldArea(
        ENGINE_NEW RuinToDirtBlockProcessor(growType, partnerType, isolatedChance, spreadChance));
    return 0;
}

// Takes the same first four arguments as ScriptStartRuinToBlockProcessing, followed by a spike
// chance that also defaults to 0.
int ScriptStartRuinToFloorSpikesBlockProcessing(lua_State* state)
{
    uint8_t growType = ForegroundEmptyType, partnerType = ForegroundEmptyType;
    float isolatedChance = 0.0f, spreadChance = 0.0f, spikeChance = 0.0f;
    {
        ScriptSpace space(state);
        growType = BlockTypeArgument(space, 1);
        partnerType = BlockTypeArgument(space, 2);
        isolatedChance = space.GetFloat(3, 0.0f, true);
        spreadChance = space.GetFloat(4, 0.0f, true);
        spikeChance = space.GetFloat(5, 0.0f, true);
    }
    if (!GetScriptWorldArea())
        return 0;
    InstallBlockProcessorInWorldArea(ENGINE_NEW RuinToFloorSpikesBlockProcessor(growType, partnerType, isolatedChance,
                                                                               spreadChance, spikeChance));
    return 0;
}

// Here the third argument is an object file, so the two chances move to places 4 and 5, unlike in
// the ruin functions above.
int ScriptStartGrowBlocksBlockProcessing(lua_State* state)
{
    uint8_t growType = ForegroundEmptyType, partnerType = ForegroundEmptyType;
    std::wstring objectFile;
    float convertChance = 0.0f, spawnChance = 0.0f;
    {
        ScriptSpace space(state);
        growType = BlockTypeArgument(space, 1);
        partnerType = BlockTypeArgument(space, 2);
        objectFile = space.GetWString(3, std::wstring(), true);
        convertChance = space.GetFloat(4, 0.0f, true);
        spawnChance = space.GetFloat(5, 0.0f, true);
    }
    if (!GetScriptWorldArea())
        return 0;
    // An empty name means no object file and skips the check. A name that is refused ends the call
    // before a processor is made, so the area keeps the one it has.
    if (!objectFile.empty() && !AcceptScriptFile(objectFile, SavedFileKind::ObjectFile, "StartGrowBlocksBlockProcessing"))
        return 0;
    InstallBlockProcessorInWorldArea(
        ENGINE_NEW GrowBlocksBlockProcessor(growType, partnerType, objectFile, convertChance, spawnChance));
    return 0;
}

int ScriptStartTeleportFlowerBlockProcessor(lua_State* state)
{
    WorldArea* area = GetScriptWorldArea();
    if (!area)
        return 0;
    // This space stays open to the end of the function, since the description table is still read
    // from the Lua stack after the position.
    ScriptSpace space(state);
    const Vector3 position = space.GetVector3(1, Vector3(0.0f, 0.0f, 0.0f), true);
    // The description is required: anything but a table as the second argument is logged and
    // nothing is installed.
    if (!lua_istable(state, 2))
    {
        LogError(L"Couldn't get description table for TeleportFlowerBlockProcessor");
        return 0;
    }
    TeleportFlowerBlockProcessor* processor = nullptr;
    {
        // A copy of the table is pushed because the accessor is set up from the top of the stack
        // (-1). If that fails, the copy is popped again, which leaves the stack as it was.
        lua_pushvalue(state, 2);
        ScriptTableAccessor description;
        if (description.InitFromStack(-1, space))
            processor = ENGINE_NEW TeleportFlowerBlockProcessor(*area, position, description);
        else
            lua_pop(state, 1);
    }
    // The processor is still null when the description could not be opened; the install then
    // returns false and changes nothing.
    InstallBlockProcessorInWorldArea(processor);
    return 0;
}
