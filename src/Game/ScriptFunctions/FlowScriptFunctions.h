#pragma once
// Lua game functions of the game's flow: screens of play, fades, pages, conversations,
// delayed events, the camera, saving and moving the player to a landmark.

#include "Lua/ScriptSpace.h"

// PlayCutscene(file): in play only, the cutscene to play, and its sub-state. Reads one
// argument, from the top.
int ScriptPlayCutscene(lua_State* state);
// SetScreenFade(settings): in play only, starts a screen fade set up from the table.
int ScriptSetScreenFade(lua_State* state);
// ReturnToGame(): back to play from any screen of play.
int ScriptReturnToGame(lua_State* state);
// StartConversation(npc, conversation): the NPC by name (the whole world, then the
// current area) and the conversation screen; a missing NPC is shown to the player and
// logged, an unknown conversation (reported by the conversation manager) opens nothing.
int ScriptStartConversation(lua_State* state);
// StartPlayerStash(): in play only, the stash screen.
int ScriptStartPlayerStash(lua_State* state);
// TeleportToLandmark(landmark): moves the player to the landmark's area.
int ScriptTeleportToLandmark(lua_State* state);
// AddDelayedEvent(script, seconds): runs the script (a file or Lua source) that much later.
int ScriptAddDelayedEvent(lua_State* state);
// StartCameraShake(magnitude, seconds): shakes the current camera.
int ScriptStartCameraShake(lua_State* state);
// Autosave(): writes the autosave now and restarts its timer.
int ScriptAutosave(lua_State* state);
// DisplayPage(file), HidePage(file): shows or hides a UI page. Each reads one argument,
// from the top.
int ScriptDisplayPage(lua_State* state);
int ScriptHidePage(lua_State* state);
// FriendlyError(text): the text, as it is, on the friendly error page.
int ScriptFriendlyError(lua_State* state);
// ShowCredits(): the credits roll.
int ScriptShowCredits(lua_State* state);
