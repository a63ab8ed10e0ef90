#pragma once
// The one way a page of the game reaches the game: what a page may ask (the player, the
// world played and its queries, whether a game is played, paused or in play, the input and
// the world camera, the conversation being held) and what it may request (back to play,
// open a screen of play with what it needs, the previous screen, a pause, and the moves of
// the game's flow: a new game, a load, the menu, the options). Pages include this header,
// never the game manager or the main game state.
//
// The game's flow implements it and registers it while it lives; without it (a page built
// alone, in a test) the answers are those of no game and the requests do nothing.
//
//   if (GamePageHost* host = GamePageHost::Get())
//       host->OpenPage(PageRequest(MainGameSubState::Crafting));

#include "Game/States/MainGameSubStates.h"
#include "Game/World/GameObjectId.h"

#include <string>

class Character;
class Conversation;
class FixedPositionCameraController;
class GameInput;
class GameInputDeviceManager;
class GameWorld;
class GameplayQueries;
class OrthoCamera;
class PlayerCharacter;

// A screen of play to open, and what it opens with: the conversation screen takes who
// talks and the conversation.
struct PageRequest
{
    MainGameSubState page = MainGameSubState::None;
    GameObjectId playerId = InvalidGameObjectId;
    GameObjectId speakerId = InvalidGameObjectId;
    Conversation* conversation = nullptr;

    PageRequest() {}
    explicit PageRequest(MainGameSubState subState) : page(subState) {}
};

class GamePageHost
{
public:
    static constexpr const char* FriendlyErrorPagePath = "../Data/UI/Pages/FriendlyErrorPage.lua";

    virtual ~GamePageHost() = default;

    // The registered host, or null. Registering replaces the one before; the owner
    // registers null before it goes.
    static GamePageHost* Get();
    static void Register(GamePageHost* host);

    // What a page may ask.
    // The world's first character (the player); null without one.
    virtual Character* GetPlayer() const = 0;
    // The played world's player character; null without one.
    virtual PlayerCharacter* GetPlayerCharacter() const = 0;
    // The world played; null before the game's state exists.
    virtual GameWorld* GetWorld() const = 0;
    // What the world's objects may ask of the quests and the director.
    const GameplayQueries& GetQueries() const;
    virtual bool IsInGame() const = 0;
    virtual bool IsPaused() const = 0;
    // Whether the main game state is the current state (else the menu, or nothing).
    virtual bool IsInPlay() const = 0;
    virtual bool IsInMenu() const = 0;
    // The screen of play the player is in (Play outside a game).
    virtual MainGameSubState GetSubState() const = 0;
    virtual GameInput* GetGameInput() const = 0;
    virtual GameInputDeviceManager* GetInputDevices() const = 0;
    // The world camera and its fixed-position controller; null without a game state.
    virtual OrthoCamera* GetCamera() const = 0;
    virtual FixedPositionCameraController* GetFixedPositionController() const = 0;
    // The conversation kept for the conversation screen, and who speaks in it.
    virtual Conversation* GetConversation() const = 0;
    virtual GameObjectId GetConversationSpeakerId() const = 0;

    // What a page may request.
    // Resumes play from any screen (reported outside play).
    virtual void ReturnToPlay() = 0;
    // Asks for the screen of play; it opens at the end of the next update. False without a
    // game state.
    virtual bool OpenPage(const PageRequest& request) = 0;
    // The page that shows itself enters its screen at once: the screen before is left,
    // play paused and the HUD hidden.
    virtual void EnterOwnPage(MainGameSubState page) = 0;
    // Back to the screen before (of play, or of the menu).
    virtual void ReturnToPreviousPage() = 0;
    virtual void SetPaused(bool paused) = 0;
    // The game-over page's continue.
    virtual void ContinueAfterGameOver() = 0;
    // A new game, or the load of the save at the path, through the loading page.
    virtual void StartNewGame() = 0;
    virtual void LoadGame(const std::wstring& savePath) = 0;
    // The loading page starts the game it shows the loading of.
    virtual void StartGame() = 0;
    virtual void ReturnToMenu() = 0;
    virtual void ShowMainMenu() = 0;
    virtual void ShowLoadPage() = 0;
    virtual void ShowOptions() = 0;
    // After a successful account login.
    virtual void Login() = 0;
};
