#include "Game/ScriptFunctions/GameScriptFunctions.h"

#include "Engine/Steam/AchievementScriptFunctions.h"
#include "Game/GameManager.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/ScriptFunctions/AudioScriptFunctions.h"
#include "Game/ScriptFunctions/BlockProcessorScriptFunctions.h"
#include "Game/ScriptFunctions/DockScriptFunctions.h"
#include "Game/ScriptFunctions/FlowScriptFunctions.h"
#include "Game/ScriptFunctions/HudScriptFunctions.h"
#include "Game/ScriptFunctions/ItemScriptFunctions.h"
#include "Game/ScriptFunctions/PlayerScriptFunctions.h"
#include "Game/ScriptFunctions/QuestScriptFunctions.h"
#include "Game/ScriptFunctions/WorldAreaScriptFunctions.h"
#include "Game/ScriptFunctions/WorldMapScriptFunctions.h"
#include "Game/ScriptFunctions/WorldObjectScriptFunctions.h"
#include "Game/States/MainGameState.h"
#include "Game/World/ActiveWorld.h"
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
    {"PlayCutscene", &ScriptPlayCutscene},
    {"ShowInformationText", &ScriptShowInformationText},
    {"HideInformationText", &ScriptHideInformationText},
    {"SetScreenFade", &ScriptSetScreenFade},
    {"ReturnToGame", &ScriptReturnToGame},
    {"GiveItem", &ScriptGiveItem},
    {"RemoveItem", &ScriptRemoveItem},
    {"HasItem", &ScriptHasItem},
    {"AddMoney", &ScriptAddMoney},
    {"SetMoney", &ScriptSetMoney},
    {"UnlockRecipe", &ScriptUnlockRecipe},
    {"SetActiveQuest", &ScriptSetActiveQuest},
    {"SetEnableHud", &ScriptSetEnableHud},
    {"SetPlayerInAir", &ScriptSetPlayerInAir},
    {"StartConversation", &ScriptStartConversation},
    {"StartPlayerStash", &ScriptStartPlayerStash},
    {"IsPlayerWearingPants", &ScriptIsPlayerWearingPants},
    {"IsPlayerWearingShoes", &ScriptIsPlayerWearingShoes},
    {"TeleportToLandmark", &ScriptTeleportToLandmark},
    {"CreateObjectAtSpawnPoint", &ScriptCreateObjectAtSpawnPoint},
    {"CreateObjectAtPosition", &ScriptCreateObjectAtPosition},
    {"CreatePickupAtPosition", &ScriptCreatePickupAtPosition},
    {"DeleteObjectByName", &ScriptDeleteObjectByName},
    {"GetPlaceableCoords", &ScriptGetPlaceableCoords},
    {"PlacePlaceableObject", &ScriptPlacePlaceableObject},
    {"DamagePlaceables", &ScriptDamagePlaceables},
    {"SetPlaceableInvulnerable", &ScriptSetPlaceableInvulnerable},
    {"MoveObjectToSpawnPoint", &ScriptMoveObjectToSpawnPoint},
    {"ApplyImpulseToObject", &ScriptApplyImpulseToObject},
    {"AddDelayedEvent", &ScriptAddDelayedEvent},
    {"SetPlayerInvunerable", &ScriptSetPlayerInvunerable},
    {"StartCameraShake", &ScriptStartCameraShake},
    {"SetCrashMode", &ScriptSetCrashMode},
    {"KillCharacter", &ScriptKillCharacter},
    {"SetAnchorShip", &ScriptSetAnchorShip},
    {"SetWorldAreaBlock", &ScriptSetWorldAreaBlock},
    {"StartRuinToBlockProcessing", &ScriptStartRuinToBlockProcessing},
    {"StartRuinToFloorSpikesBlockProcessing", &ScriptStartRuinToFloorSpikesBlockProcessing},
    {"StartGrowBlocksBlockProcessing", &ScriptStartGrowBlocksBlockProcessing},
    {"StartMeatRingBlockProcessing", &ScriptStartMeatRingBlockProcessing},
    {"StartMeatToDirtBlockProcessing", &ScriptStartMeatToDirtBlockProcessing},
    {"StartExplodingBlockProcessing", &ScriptStartExplodingBlockProcessing},
    {"StartDeformAroundPlayerBlockProcessor", &ScriptStartDeformAroundPlayerBlockProcessor},
    {"StartRandomBlockMoveBlockProcessor", &ScriptStartRandomBlockMoveBlockProcessor},
    {"StartBlockHealBlockProcessor", &ScriptStartBlockHealBlockProcessor},
    {"StartTeleportFlowerBlockProcessor", &ScriptStartTeleportFlowerBlockProcessor},
    {"GetPlayerPos", &ScriptGetPlayerPos},
    {"GetObjectPos", &ScriptGetObjectPos},
    {"SetSkyTint", &ScriptSetSkyTint},
    {"ActivateGas", &ScriptActivateGas},
    {"AdvanceMaxGasDepth", &ScriptAdvanceMaxGasDepth},
    {"Autosave", &ScriptAutosave},
    {"LoadActiveShipFromDock", &ScriptLoadActiveShipFromDock},
    {"StartDockRegisterShip", &ScriptStartDockRegisterShip},
    {"StartDockManageShips", &ScriptStartDockManageShips},
    {"GetNumUnregisteredShipsAtDock", &ScriptGetNumUnregisteredShipsAtDock},
    {"GetNumShipsAtDock", &ScriptGetNumShipsAtDock},
    {"GetNumShipsInStorage", &ScriptGetNumShipsInStorage},
    {"CanAcceptMoreShips", &ScriptCanAcceptMoreShips},
    {"AddQuest", &ScriptAddQuest},
    {"GetScriptPercentProgress", &ScriptGetScriptPercentProgress},
    {"CompleteQuest", &ScriptCompleteQuest},
    {"StartNarrativeSection", &ScriptStartNarrativeSection},
    {"GetCurrentNarrativeSection", &ScriptGetCurrentNarrativeSection},
    {"SetLandmarkIsQuestDestination", &ScriptSetLandmarkIsQuestDestination},
    {"SetLandmarkIsVisited", &ScriptSetLandmarkIsVisited},
    {"RemoveWorldAreaTownStatus", &ScriptRemoveWorldAreaTownStatus},
    {"IsCurrentNarrativeSectionInRange", &ScriptIsCurrentNarrativeSectionInRange},
    {"DisplayPage", &ScriptDisplayPage},
    {"HidePage", &ScriptHidePage},
    {"AddEffectToPlayer", &ScriptAddEffectToPlayer},
    {"RestorePlayerHealth", &ScriptRestorePlayerHealth},
    {"SetMasterVolume", &ScriptSetMasterVolume},
    {"SetMusicVolume", &ScriptSetMusicVolume},
    {"SetSoundEffectsVolume", &ScriptSetSoundEffectsVolume},
    {"SetEnableMusic", &ScriptSetEnableMusic},
    {"SetPlayerBaseTraits", &ScriptSetPlayerBaseTraits},
    {"LoadInventoryFromLua", &ScriptLoadInventoryFromLua},
    {"FriendlyError", &ScriptFriendlyError},
    {"ShowCredits", &ScriptShowCredits},
    {"UnlockAchievement", &ScriptUnlockAchievement},
    {"ClearPlayerBlocksInRegion", &ScriptClearPlayerBlocksInRegion},
    {"RepairBlocksInRegion", &ScriptRepairBlocksInRegion},
};
} // namespace

void RegisterGameScriptFunctions(ScriptSpace& space)
{
    for (const GameScriptFunction& entry : GameScriptFunctions)
        space.RegisterFunction(entry.name, entry.function);
}

size_t GetGameScriptFunctionCount()
{
    return sizeof(GameScriptFunctions) / sizeof(GameScriptFunctions[0]);
}

const char* GetGameScriptFunctionName(size_t index)
{
    return index < GetGameScriptFunctionCount() ? GameScriptFunctions[index].name : nullptr;
}

WorldArea* GetScriptWorldArea()
{
    GameWorld* world = ActiveWorld::Get();
    return world ? world->GetCurrentArea() : nullptr;
}

GameWorld* GetScriptWorld()
{
    return ActiveWorld::Get();
}

MainGameState* GetScriptMainGameState()
{
    GameManager* manager = GameManager::Find();
    return manager ? manager->GetMainGameState() : nullptr;
}

bool IsMainGameStateCurrent()
{
    GameManager* manager = GameManager::Find();
    return manager && manager->GetMainGameState() &&
           manager->GetCurrentState() == static_cast<GameState*>(manager->GetMainGameState());
}

Character* GetScriptPlayer()
{
    GameWorld* world = GetScriptWorld();
    if (!world || world->GetPlayers().empty())
        return nullptr;
    return PlayerCharacter::From(world->GetPlayers().front());
}

PlayerCharacter* GetScriptIndexedPlayer()
{
    MainGameState* play = GetScriptMainGameState();
    if (play && play->GetWorld() == GetScriptWorld())
        return play->GetPlayerCharacter();
    // A world a test installed in place of the game's: its first player.
    return dynamic_cast<PlayerCharacter*>(GetScriptPlayer());
}
