#include "Game/ScriptFunctions/GameScriptFunctions.h"

#include "Game/World/ActiveWorld.h"
#include "Game/ScriptFunctions/BlockProcessorScriptFunctions.h"
#include "Game/ScriptFunctions/HudScriptFunctions.h"
#include "Game/ScriptFunctions/PlayerScriptFunctions.h"
#include "Game/ScriptFunctions/QuestScriptFunctions.h"
#include "Game/ScriptFunctions/WorldAreaScriptFunctions.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptSpace.h"

namespace
{
struct GameScriptFunction
{
    const char* name;
    ScriptSpace::ScriptFunction function;
};

// In the order the functions are registered; names are case-sensitive.
const GameScriptFunction GameScriptFunctions[] = {
    {"ShowInformationText", &ScriptShowInformationText},
    {"HideInformationText", &ScriptHideInformationText},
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
    {"SetEnableHud", &ScriptSetEnableHud},
    {"SetPlayerInAir", &ScriptSetPlayerInAir},
    // Quests and the story.
    {"SetActiveQuest", &ScriptSetActiveQuest},
    {"AddQuest", &ScriptAddQuest},
    {"GetScriptPercentProgress", &ScriptGetScriptPercentProgress},
    {"CompleteQuest", &ScriptCompleteQuest},
    {"StartNarrativeSection", &ScriptStartNarrativeSection},
    {"GetCurrentNarrativeSection", &ScriptGetCurrentNarrativeSection},
    {"IsCurrentNarrativeSectionInRange", &ScriptIsCurrentNarrativeSectionInRange},
};
} // namespace

void RegisterGameScriptFunctions(ScriptSpace& space)
{
    for (const GameScriptFunction& entry : GameScriptFunctions)
        space.RegisterFunction(entry.name, entry.function);
}

WorldArea* GetScriptWorldArea()
{
    GameWorld* world = ActiveWorld::Get();
    return world ? world->GetCurrentArea() : nullptr;
}
