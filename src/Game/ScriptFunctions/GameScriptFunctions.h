#pragma once
// The game's native functions for its Lua scripts (event, quest, conversation and page
// scripts). GameManager::Init registers them once as globals of the global script space,
// where scripted events run; each reads its arguments by stack position with the typed
// getters (a missing required argument is reported and its default used) and asks the
// owning subsystem to act.

#include "Game/World/SavedFilePath.h"

#include <cstddef>
#include <string>

class Character;
class GameWorld;
class MainGameState;
class PlayerCharacter;
class ScriptSpace;
class WorldArea;

// Stores every game function as a global of the space's state under its name.
void RegisterGameScriptFunctions(ScriptSpace& space);
// The registered functions, in their order: how many, and the name at an index (null past
// the end).
size_t GetGameScriptFunctionCount();
const char* GetGameScriptFunctionName(size_t index);
// Whether saved text may call the function at the index (false past the end).
bool IsGameScriptFunctionForSavedText(size_t index);

// The one check of every file name a script function is handed, whoever calls it (a data
// file, saved text, the game): the loader's own (SavedFilePath, inside the data folder and
// in the folders of the kind). A name it refuses is logged ("<function> refused the file
// '<name>': <reason>.") and gives false; the function then does nothing. A name it takes
// but the data lacks gives true: the function's loader finds nothing and says so.
bool AcceptScriptFile(const std::wstring& path, SavedFileKind kind, const char* function);
bool AcceptScriptFile(const std::string& path, SavedFileKind kind, const char* function);

// The current area of the main game state's world (GetGameWorld), or null without a
// world or an area.
WorldArea* GetScriptWorldArea();

// The main game state's world (or a world a test installed, ActiveWorld::Get); null
// without one.
GameWorld* GetScriptWorld();

// The game manager's main game state; null without a game manager or before the state is
// built.
MainGameState* GetScriptMainGameState();

// Whether the game manager's current state is its main game state (the state of play).
bool IsMainGameStateCurrent();

// The player most functions act on: the first entry of the world's player list; null
// without a world or a player.
Character* GetScriptPlayer();

// The player at the main game state's player index (the money, landmark and clothing
// functions); null without one.
PlayerCharacter* GetScriptIndexedPlayer();
