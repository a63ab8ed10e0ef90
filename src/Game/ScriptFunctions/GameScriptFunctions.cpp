/*
 * Holds the table of Lua functions the game offers, registers it in a script space, and provides
 * the lookups and the file name check that script functions share. One table row drives both steps
 * of registration: the function becomes a global and, if the row says so, is opened to saved text.
 * The getters by index read the same rows, so they agree with what was registered. When a script
 * calls in, the GetScript helpers find the world, area, state or player afresh and give null when
 * there is none, which the caller must test for.
 */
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
#include "Core/Assert.h"

namespace
{
// One row of the table below. A new function needs only a new row, but its savedText value must be
// chosen with care, since it decides whether text stored in a save can reach the function.
struct GameScriptFunction
{
    // The global's name as scripts write it; it may differ from the C++ name, so renaming it
    // breaks the scripts that use it.
    const char* name;
    ScriptSpace::ScriptFunction function;
    // Whether saved text (Lua text a save holds) may call it: only what is safe with any
    // argument. Left off: what opens a page the player did not ask for, takes the game
    // elsewhere (an area, the menu, play), saves or loads, or changes what outlives the
    // game (settings, achievements).
    bool savedText;
};

// In the order the functions are registered; names are case-sensitive.
const GameScriptFunction GameScriptFunctions[] = {
    {"PlayCutscene", &ScriptPlayCutscene, false},
    {"ShowInformationText", &ScriptShowInformationText, true},
    {"HideInformationText", &ScriptHideInformationText, true},
    {"SetScreenFade", &ScriptSetScreenFade, false},
    {"ReturnToGame", &ScriptReturnToGame, false},
    {"GiveItem", &ScriptGiveItem, true},
    {"RemoveItem", &ScriptRemoveItem, true},
    {"HasItem", &ScriptHasItem, true},
    {"AddMoney", &ScriptAddMoney, true},
    {"SetMoney", &ScriptSetMoney, true},
    {"UnlockRecipe", &ScriptUnlockRecipe, true},
    {"SetActiveQuest", &ScriptSetActiveQuest, true},
    {"SetEnableHud", &ScriptSetEnableHud, true},
    {"SetPlayerInAir", &ScriptSetPlayerInAir, true},
    {"StartConversation", &ScriptStartConversation, false},
    {"StartPlayerStash", &ScriptStartPlayerStash, false},
    {"IsPlayerWearingPants", &ScriptIsPlayerWearingPants, true},
    {"IsPlayerWearingShoes", &ScriptIsPlayerWearingShoes, true},
    {"TeleportToLandmark", &ScriptTeleportToLandmark, false},
    {"CreateObjectAtSpawnPoint", &ScriptCreateObjectAtSpawnPoint, true},
    {"CreateObjectAtPosition", &ScriptCreateObjectAtPosition, true},
    {"CreatePickupAtPosition", &ScriptCreatePickupAtPosition, true},
    {"DeleteObjectByName", &ScriptDeleteObjectByName, true},
    {"GetPlaceableCoords", &ScriptGetPlaceableCoords, true},
    {"PlacePlaceableObject", &ScriptPlacePlaceableObject, true},
    {"DamagePlaceables", &ScriptDamagePlaceables, true},
    {"SetPlaceableInvulnerable", &ScriptSetPlaceableInvulnerable, true},
    {"MoveObjectToSpawnPoint", &ScriptMoveObjectToSpawnPoint, true},
    {"ApplyImpulseToObject", &ScriptApplyImpulseToObject, true},
    {"AddDelayedEvent", &ScriptAddDelayedEvent, true},
    {"SetPlayerInvunerable", &ScriptSetPlayerInvunerable, true},
    {"StartCameraShake", &ScriptStartCameraShake, true},
    {"SetCrashMode", &ScriptSetCrashMode, true},
    {"KillCharacter", &ScriptKillCharacter, true},
    {"SetAnchorShip", &ScriptSetAnchorShip, true},
    {"SetWorldAreaBlock", &ScriptSetWorldAreaBlock, true},
    {"StartRuinToBlockProcessing", &ScriptStartRuinToBlockProcessing, true},
    {"StartRuinToFloorSpikesBlockProcessing", &ScriptStartRuinToFloorSpikesBlockProcessing, true},
    {"StartGrowBlocksBlockProcessing", &ScriptStartGrowBlocksBlockProcessing, true},
    {"StartMeatRingBlockProcessing", &ScriptStartMeatRingBlockProcessing, true},
    {"StartMeatToDirtBlockProcessing", &ScriptStartMeatToDirtBlockProcessing, true},
    {"StartExplodingBlockProcessing", &ScriptStartExplodingBlockProcessing, true},
    {"StartDeformAroundPlayerBlockProcessor", &ScriptStartDeformAroundPlayerBlockProcessor, true},
    {"StartRandomBlockMoveBlockProcessor", &ScriptStartRandomBlockMoveBlockProcessor, true},
    {"StartBlockHealBlockProcessor", &ScriptStartBlockHealBlockProcessor, true},
    {"StartTeleportFlowerBlockProcessor", &ScriptStartTeleportFlowerBlockProcessor, true},
    {"GetPlayerPos", &ScriptGetPlayerPos, true},
    {"GetObjectPos", &ScriptGetObjectPos, true},
    {"SetSkyTint", &ScriptSetSkyTint, true},
    {"ActivateGas", &ScriptActivateGas, true},
    {"AdvanceMaxGasDepth", &ScriptAdvanceMaxGasDepth, true},
    {"Autosave", &ScriptAutosave, false},
    {"LoadActiveShipFromDock", &ScriptLoadActiveShipFromDock, false},
    {"StartDockRegisterShip", &ScriptStartDockRegisterShip, false},
    {"StartDockManageShips", &ScriptStartDockManageShips, false},
    {"GetNumUnregisteredShipsAtDock", &ScriptGetNumUnregisteredShipsAtDock, true},
    {"GetNumShipsAtDock", &ScriptGetNumShipsAtDock, true},
    {"GetNumShipsInStorage", &ScriptGetNumShipsInStorage, true},
    {"CanAcceptMoreShips", &ScriptCanAcceptMoreShips, true},
    {"AddQuest", &ScriptAddQuest, true},
    {"GetScriptPercentProgress", &ScriptGetScriptPercentProgress, true},
    {"CompleteQuest", &ScriptCompleteQuest, true},
    {"StartNarrativeSection", &ScriptStartNarrativeSection, true},
    {"GetCurrentNarrativeSection", &ScriptGetCurrentNarrativeSection, true},
    {"SetLandmarkIsQuestDestination", &ScriptSetLandmarkIsQuestDestination, true},
    {"SetLandmarkIsVisited", &ScriptSetLandmarkIsVisited, true},
    {"RemoveWorldAreaTownStatus", &ScriptRemoveWorldAreaTownStatus, true},
    {"IsCurrentNarrativeSectionInRange", &ScriptIsCurrentNarrativeSectionInRange, true},
    {"DisplayPage", &ScriptDisplayPage, false},
    {"HidePage", &ScriptHidePage, false},
    {"AddEffectToPlayer", &ScriptAddEffectToPlayer, true},
    {"RestorePlayerHealth", &ScriptRestorePlayerHealth, true},
    {"SetMasterVolume", &ScriptSetMasterVolume, false},
    {"SetMusicVolume", &ScriptSetMusicVolume, false},
    {"SetSoundEffectsVolume", &ScriptSetSoundEffectsVolume, false},
    {"SetEnableMusic", &ScriptSetEnableMusic, false},
    {"SetPlayerBaseTraits", &ScriptSetPlayerBaseTraits, true},
    {"LoadInventoryFromLua", &ScriptLoadInventoryFromLua, true},
    {"FriendlyError", &ScriptFriendlyError, false},
    {"ShowCredits", &ScriptShowCredits, false},
    {"UnlockAchievement", &ScriptUnlockAchievement, false},
    {"ClearPlayerBlocksInRegion", &ScriptClearPlayerBlocksInRegion, true},
    {"RepairBlocksInRegion", &ScriptRepairBlocksInRegion, true},
};
} // namespace

void RegisterGameScriptFunctions(ScriptSpace& space)
{
    // Rows marked false are registered as well: data scripts can call them, and only saved text is
    // kept from them. GiveItem is registered and then allowed, while PlayCutscene is registered
    // and goes no further.
    for (const GameScriptFunction& entry : GameScriptFunctions)
    {
        space.RegisterFunction(entry.name, entry.function);
        // The permission is given for the name together with its function, both from the same row,
        // so the two cannot drift apart.
        if (entry.savedText)
            space.AllowInSavedText(entry.name, entry.function);
    }
}

bool IsGameScriptFunctionForSavedText(size_t index)
{
    // The range test must stay on the left: it stops the evaluation before a row past the end is
    // read. An index past the end is answered with false, the stricter value.
    return index < GetGameScriptFunctionCount() && GameScriptFunctions[index].savedText;
}

bool AcceptScriptFile(const std::wstring& path, SavedFileKind kind, const char* function)
{
    std::wstring reason;
    // Accepts gives false both for a name it refuses and for an allowed name whose file is absent;
    // this flag tells the two apart. It starts as false so that a plain refusal is not taken for
    // an absent file. A true result here is therefore no promise that the file exists, and the
    // caller's loader must still cope with finding nothing.
    bool missing = false;
    // A name of the right folder and kind that the data lacks runs nothing: the function's
    // own loader reports it in its words.
    if (SavedFilePath::Accepts(path, kind, reason, &missing) || missing)
        return true;
    // The function name is narrow text and takes %S in this wide format; the path and the reason
    // are wide and take %s. Swapping them would garble the message.
    LogError(L"%S refused the file '%s': %s.", function, path, reason);
    return false;
}

bool AcceptScriptFile(const std::string& path, SavedFileKind kind, const char* function)
{
    // Narrow names from scripts are bytes: one character each.
    std::wstring wide;
    wide.reserve(path.size());
    // The step through unsigned char matters where char is signed: the byte 0xE9 is then -23 and
    // would widen to 0xFFE9 in a 16-bit wchar_t, while this way it becomes 0x00E9. Bytes are not
    // decoded, so a character of two UTF-8 bytes turns into two wide characters.
    for (char c : path)
        wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    // The wide overload makes the decision and writes the log, so both kinds of name follow the
    // same rules.
    return AcceptScriptFile(wide, kind, function);
}

size_t GetGameScriptFunctionCount()
{
    // Worked out from the array itself, so the count follows when rows are added or removed.
    return sizeof(GameScriptFunctions) / sizeof(GameScriptFunctions[0]);
}

const char* GetGameScriptFunctionName(size_t index)
{
    // The pointer is to a string literal in the table: it stays valid for the whole run and the
    // caller must not free it.
    return index < GetGameScriptFunctionCount() ? GameScriptFunctions[index].name : nullptr;
}

WorldArea* GetScriptWorldArea()
{
    // Asked anew at each call and not kept, because the world and its current area change during
    // play.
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
    // The state is returned whether or not it is the current one. Code that may act only during
    // play must also ask IsMainGameStateCurrent.
    return manager ? manager->GetMainGameState() : nullptr;
}

bool IsMainGameStateCurrent()
{
    GameManager* manager = GameManager::Find();
    // The main game state is tested for null before the comparison; otherwise a manager with
    // neither a current nor a main state would compare null with null and report play. The cast
    // brings both sides to the same base pointer type.
    return manager && manager->GetMainGameState() &&
           manager->GetCurrentState() == static_cast<GameState*>(manager->GetMainGameState());
}

Character* GetScriptPlayer()
{
    GameWorld* world = GetScriptWorld();
    // The empty list has to be ruled out first, since front() on an empty container is undefined.
    if (!world || world->GetPlayers().empty())
        return nullptr;
    return PlayerCharacter::From(world->GetPlayers().front());
}

PlayerCharacter* GetScriptIndexedPlayer()
{
    MainGameState* play = GetScriptMainGameState();
    // The indexed player is used only if the main game state's world is the one scripts act on.
    // Otherwise a function could change a player of one world while its other lookups work on
    // another.
    if (play && play->GetWorld() == GetScriptWorld())
        return play->GetPlayerCharacter();
    // A world a test installed in place of the game's: its first player.
    return dynamic_cast<PlayerCharacter*>(GetScriptPlayer());
}
