/*
 * Turns Lua calls into requests to the parts of the game that run its flow: the main game state,
 * the world, the conversation, save and UI managers. The functions share a shape: copy the
 * arguments out of the Lua stack, find the owner through the GetScript helpers or a manager's
 * Find, check what was asked for, then hand it over. Functions that open a screen only set a
 * requested sub-state, and those bound to play go through PlayingStateOrReport first. A missing
 * owner ends the call without effect, and no function here returns a value to Lua.
 */
#include "Game/ScriptFunctions/FlowScriptFunctions.h"

#include "Core/Assert.h"
#include "Game/Camera/CameraController.h"
#include "Game/Conversation/ConversationManager.h"
#include "Game/GameManager.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/ScriptFunctions/GameScriptFunctions.h"
#include "Game/Events/ScriptedEvent.h"
#include "Game/States/MainGameState.h"
#include "Game/UI/Cutscene/CutscenePage.h"
#include "Game/States/MenuState.h"
#include "Game/UI/ScreenFadeSetupInfo.h"
#include "Game/World/AreaTransitionRequest.h"
#include "Game/World/GameWorld.h"
#include "Game/World/PlayerMessages.h"
#include "Game/World/SaveManager.h"
#include "Game/World/WorldMap.h"
#include "Lua/LuaApi.h"
#include "Lua/ScriptTableAccessor.h"
#include "UI/UIManager.h"

#include <string>

namespace
{
// The main game state when it is the current state; otherwise the message is logged and
// the result is null.
MainGameState* PlayingStateOrReport(const wchar_t* message)
{
    // Callers need one null test for both cases: another state being current, which is logged
    // here, and no main game state at all.
    if (IsMainGameStateCurrent())
        return GetScriptMainGameState();
    LogError(message);
    return nullptr;
}
} // namespace

int ScriptPlayCutscene(lua_State* state)
{
    std::string file;
    {
        ScriptSpace space(state);
        // Index -1 is the last argument, so a call with two names takes the second. The string is
        // declared outside the block because it is used after the ScriptSpace is gone.
        file = space.GetString(-1, std::string(), true);
    }
    MainGameState* play = PlayingStateOrReport(L"Current state must be the main game state to start a cutscene");
    if (!play)
        return 0;
    // The check runs on the resolved path, while the state is given the name as the script wrote
    // it.
    if (!AcceptScriptFile(CutscenePage::ResolvePath(file), SavedFileKind::Cutscene, "PlayCutscene"))
        return 0;
    // The name is set before the sub-state is requested, so the cutscene screen cannot be asked
    // for while an earlier name still stands.
    play->SetCutsceneName(file);
    play->SetRequestedSubState(MainGameSubState::Cutscene);
    return 0;
}

int ScriptSetScreenFade(lua_State* state)
{
    MainGameState* play =
        PlayingStateOrReport(L"Current state must be the main game state to initiate screen fade.");
    if (!play)
        return 0;
    // Tested before the accessor is built, so a call with no argument or with a plain value is
    // logged and starts no fade.
    if (!lua_istable(state, 1))
    {
        LogError(L"Could not get fade settings table");
        return 0;
    }
    ScreenFadeSetupInfo setup;
    {
        ScriptSpace space(state);
        // The accessor is set up from the top of the stack, so the table is copied there first.
        // With a call of (settings, 5), index -1 would otherwise be the 5 and not the table.
        lua_pushvalue(state, 1);
        ScriptTableAccessor table;
        if (!table.InitFromStack(-1, space))
        {
            lua_pop(state, 1);
            return 0;
        }
        setup.Load(table);
    }
    play->StartScreenFade(setup);
    return 0;
}

int ScriptReturnToGame(lua_State* state)
{
    (void)state;
    if (GameManager* manager = GameManager::Find())
        manager->ReturnToGame();
    return 0;
}

int ScriptStartConversation(lua_State* state)
{
    std::wstring npcName, conversationName;
    {
        ScriptSpace space(state);
        npcName = space.GetWString(1, std::wstring(), true);
        conversationName = space.GetWString(2, std::wstring(), true);
    }
    GameWorld* world = GetScriptWorld();
    MainGameState* play = GetScriptMainGameState();
    if (!world || !play)
        return 0;
    // The NPC is looked up before the conversation, so when both names are wrong it is the missing
    // NPC that the player is told about.
    GameObject* npc = world->FindAnyObjectByName(npcName);
    if (!npc)
        npc = world->FindObjectByName(npcName);
    if (!npc)
    {
        PlayerMessages::ShowFriendlyError(L"Can't start conversation: NPC %s was not found.", npcName);
        LogError(L"The desired NPC for conversation was not found: %s", npcName);
        return 0;
    }
    ConversationManager* conversations = ConversationManager::Find();
    Conversation* conversation = conversations ? conversations->FindConversation(conversationName) : nullptr;
    // An unknown conversation is reported by the manager; there is nothing to talk about.
    if (!conversation)
        return 0;
    Character* player = GetScriptPlayer();
    // A missing player does not stop the conversation: InvalidGameObjectId is passed in the
    // player's place. The speakers are handed over as ids, the conversation as a pointer.
    play->StartConversation(player ? player->GetId() : InvalidGameObjectId, npc->GetId(), conversation);
    return 0;
}

int ScriptStartPlayerStash(lua_State* state)
{
    (void)state;
    if (MainGameState* play =
            PlayingStateOrReport(L"Current state must be the main game state to StartPlayerStash."))
        play->SetRequestedSubState(MainGameSubState::PlayerStash);
    return 0;
}

int ScriptTeleportToLandmark(lua_State* state)
{
    std::wstring landmark;
    {
        ScriptSpace space(state);
        landmark = space.GetWString(1, std::wstring(), true);
    }
    GameWorld* world = GetScriptWorld();
    WorldMap* map = world ? world->GetWorldMap() : nullptr;
    // This is the player at the main game state's index, not simply the first in the world's list
    // as in ScriptStartConversation.
    PlayerCharacter* player = GetScriptIndexedPlayer();
    if (!map || !player)
        return 0;
    const AreaCoords coords = map->GetLandmarkCoords(landmark);
    // InvalidAreaCoords is how the map answers for a name it has no place for. It has to be caught
    // here, or the transition below would start towards those coordinates.
    if (coords == InvalidAreaCoords)
    {
        LogError(L"Could not teleport to landmark %s. Could not find a mapping to world map coordinates.",
                 landmark);
        return 0;
    }
    world->StartAreaTransition(player, AreaTransition_Teleport, false, coords.x,
                               coords.y);
    return 0;
}

int ScriptAddDelayedEvent(lua_State* state)
{
    std::string script;
    float delay = 0.0f;
    {
        ScriptSpace space(state);
        script = space.GetString(1, std::string(), true);
        delay = space.GetFloat(2, 0.0f, true);
    }
    // A script file must be one of the data's scripts; text asked for by saved text is
    // saved text still when it runs.
    ScriptedEvent event(script.c_str());
    // The event is built only to tell the two kinds of text apart. Lua source names no file, so it
    // skips the check; anything else must pass as a script file before it is queued.
    if (!event.IsChunk() && !AcceptScriptFile(script, SavedFileKind::Script, "AddDelayedEvent"))
        return 0;
    // Whether saved text is running is read now and stored with the event, because this call has
    // long ended when the delay is over. Without it, saved text could shed its limits by delaying
    // its own script.
    if (MainGameState* play = GetScriptMainGameState())
        play->AddDelayedEvent(script.c_str(), delay, ScriptSpace::IsRunningSavedText());
    return 0;
}

int ScriptStartCameraShake(lua_State* state)
{
    float magnitude = 0.0f, duration = 0.0f;
    {
        ScriptSpace space(state);
        magnitude = space.GetFloat(1, 0.0f, true);
        duration = space.GetFloat(2, 0.0f, true);
    }
    MainGameState* play = GetScriptMainGameState();
    // The camera is asked for at the moment of the call, so the shake goes to whichever controller
    // is current then; without a state or a camera nothing shakes.
    if (CameraController* camera = play ? play->GetCurrentCameraController() : nullptr)
        camera->Shake(magnitude, duration);
    return 0;
}

int ScriptAutosave(lua_State* state)
{
    (void)state;
    GameWorld* world = GetScriptWorld();
    SaveManager* saves = SaveManager::Find();
    if (world && saves)
        saves->WriteAutosave(world);
    return 0;
}

int ScriptDisplayPage(lua_State* state)
{
    std::string file;
    {
        ScriptSpace space(state);
        file = space.GetString(-1, std::string(), true);
    }
    // The name is checked before the UI manager is looked up, so a refused file is logged even
    // when there is no UI to show it.
    if (!AcceptScriptFile(file, SavedFileKind::Page, "DisplayPage"))
        return 0;
    if (UIManager* ui = UIManager::Find())
        ui->ShowPage(file);
    return 0;
}

int ScriptHidePage(lua_State* state)
{
    std::string file;
    {
        ScriptSpace space(state);
        file = space.GetString(-1, std::string(), true);
    }
    if (UIManager* ui = UIManager::Find())
        ui->HidePage(file);
    return 0;
}

int ScriptFriendlyError(lua_State* state)
{
    std::wstring text;
    {
        ScriptSpace space(state);
        text = space.GetWString(1, std::wstring(), true);
    }
    // The script's text does not go through ShowFriendlyError, which takes a format string as in
    // ScriptStartConversation: a percent sign in the text would be read there as a placeholder.
    PlayerMessages::ShowFriendlyErrorText(text);
    return 0;
}

int ScriptShowCredits(lua_State* state)
{
    (void)state;
    ShowCreditsPage();
    return 0;
}
