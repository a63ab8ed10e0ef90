#pragma once
// The state of play. It owns the game world and everything that looks at it (the world
// and background cameras, their controllers, the two scene render tasks: MainGameView),
// the game director, the loot manager, the player's spawn point, the script events waiting
// for their time (MainGameDelayedEvents), and the screen the player is in: one of 25
// numbered sub-states, whose pages, pause rules, cameras, HUD, keys and what their pages
// need stand in the table of MainGameSubStates. The screens' pages (MainGamePages), the
// journeys (MainGameJourneys) and the keys (MainGameKeys) are its collaborators; pages
// reach it only through the page host (GamePageHost).
//
// Pages, script functions and game objects ask for a screen by writing its number into
// the requested sub-state; the switch happens once, at the end of the next update:
//
//   state->SetRequestedSubState(MainGameSubState::PauseMenu);
//
// The state lives from start-up to shutdown and is entered for every game; leaving it
// keeps the current sub-state and the world for the next game.

#include "Core/STL/STLTypes.h"
#include "Game/Items/Loot/LootManager.h"
#include "Game/States/GameState.h"
#include "Game/States/MainGameDelayedEvents.h"
#include "Game/States/MainGameJourneys.h"
#include "Game/States/MainGamePages.h"
#include "Game/States/MainGameSubStates.h"
#include "Game/States/MainGameView.h"
#include "Game/World/AreaLoadListener.h"
#include "Game/World/GameObjectId.h"
#include "Game/World/GameView.h"
#include "Game/World/WorldLoot.h"

#include <cstdint>
#include <string>

class CameraController;
class Conversation;
class CharacterShipCameraController;
class FixedPositionCameraController;
class GameDirector;
class GameWorld;
class NonPlayerCharacter;
class OrthoCamera;
class ParallaxCameraController;
class PerspectiveCamera;
class PlayerCharacter;
class SceneRenderTask;
class ScreenFadeSetupInfo;
class ScriptedEvent;
class ScrollingCameraController;
class Spawnpoint;
class Store;
class TransparentSortRenderQueue;
class UIPage;
class Window;

class MainGameState : public GameState, public AreaLoadListener, public GameView::OffsetTarget, public WorldLoot
{
public:
    // The object the player is spawned from.
    static constexpr const wchar_t* PlayerSpawnPointName = L"PlayerSpawnPoint";
    // The object file of the player's spawn point.
    static constexpr const wchar_t* SpawnPointFile = L"../Data/Objects/Spawnpoint.lua";
    // Render-task priorities of the background and of the world's objects.
    static constexpr int32_t BackgroundTaskPriority = MainGameView::BackgroundTaskPriority;
    static constexpr int32_t SceneTaskPriority = MainGameView::SceneTaskPriority;

    MainGameState();
    ~MainGameState() override;

    void Enter() override;
    void Exit() override;
    void Update(float dt) override;

    // Leaves the current sub-state and enters n (10 and 11 are kept as 9); n again changes
    // nothing. A number outside 1 to 25 is reported and kept all the same.
    void SetSubState(MainGameSubState subState);
    // Remembers the current sub-state as the previous one and does its leaving work.
    void LeaveSubState();
    // The page that wants to enter a sub-state itself (the player customisation) stores it.
    void SetCurrentSubState(MainGameSubState subState) { m_subState = subState; }

    // The world's player spawn point (GameWorld::FindPlayerSpawnPoint); null without a
    // world or a spawn point.
    Spawnpoint* FindPlayerSpawnPoint();
    // The world's player character at the player index; null without one.
    PlayerCharacter* GetPlayerCharacter() const;

    // Shows the screen-fade page sized to the window and starts its fade.
    void StartScreenFade(const ScreenFadeSetupInfo& setup);
    // The script runs once its delay has passed, at the earliest in the next update.
    // fromSavedText: the script was asked for by saved text, and runs as saved text.
    void AddDelayedEvent(const char* script, float delay, bool fromSavedText = false);
    void ClearDelayedEvents();
    size_t GetDelayedEventCount() const { return m_delayedEvents.GetCount(); }
    // Show (when the HUD is enabled) or hide the page; a shown page is bound to the player.
    void ShowHud(bool show);
    void ShowHurtEffect(bool show);
    // The game-over page's continue: back to the nearest town when the current narrative
    // section says so (or there is none), otherwise a new game.
    void ContinueAfterGameOver();

    // Shows the store page for the store: the state takes a reference on it (before it
    // lets go of the store it held) and requests the store sub-state. Leaving the store or
    // stash sub-state, and the state's end, release it.
    void OpenStore(Store* store);
    // Null while no store is open.
    Store* GetOpenStore() const { return m_openStore; }

    // Null while no world exists. Set before the world's constructor runs.
    GameWorld* GetWorld() const { return m_world; }
    // The main game state whose constructor is running, else null. The game manager knows
    // its main game state only once the constructor has returned, while what the world
    // builds meanwhile already takes its world from the main game state.
    static MainGameState* GetStateUnderConstruction() { return s_underConstruction; }

    // The world camera (orthographic, 0.04 world units per pixel).
    OrthoCamera* GetCamera() const { return m_view.GetCamera(); }
    PerspectiveCamera* GetBackgroundCamera() const { return m_view.GetBackgroundCamera(); }
    CameraController* GetCurrentCameraController() const { return m_view.GetCurrentController(); }
    // The world's camera shakes: the offset goes to the current camera controller (none:
    // nothing happens).
    void AddCameraOffset(const Vector3& offset) override;
    CharacterShipCameraController* GetCharacterShipController() const { return m_view.GetCharacterShipController(); }
    ScrollingCameraController* GetScrollingController() const { return m_view.GetScrollingController(); }
    FixedPositionCameraController* GetFixedPositionController() const { return m_view.GetFixedPositionController(); }
    GameDirector* GetGameDirector() const { return m_gameDirector; }
    // Loaded from the loot file when the state is built, with the world's catalogue; the
    // world's SpawnLoot forwarder comes here while the state lives.
    LootManager& GetLootManager() { return m_lootManager; }
    void SpawnLoot(const wchar_t* sourceName, const Vector3& position) override;
    // Null when there is no renderer with a GL context.
    SceneRenderTask* GetSceneTask() const { return m_view.GetSceneTask(); }
    SceneRenderTask* GetBackgroundTask() const { return m_view.GetBackgroundTask(); }
    // Looked up by id: emptying the world (a new game, a load) deletes the object.
    Spawnpoint* GetPlayerSpawnPoint() const;
    // Unloading an area deletes the spawn point: it is forgotten then.
    void ForgetPlayerSpawnPoint() { m_playerSpawnPointId = InvalidGameObjectId; }
    // What the state does when its world changes area: the old spawn point is forgotten,
    // the director drops its registrations, and after the load the area's spawn point is
    // looked up and the area's rendering gets the world camera.
    void OnAreaUnloaded() override { ForgetPlayerSpawnPoint(); }
    void OnAreaLoading() override;
    void OnAreaLoaded() override;

    MainGameSubState GetRequestedSubState() const { return m_requestedSubState; }
    void SetRequestedSubState(MainGameSubState subState) { m_requestedSubState = subState; }
    MainGameSubState GetSubState() const { return m_subState; }
    MainGameSubState GetPreviousSubState() const { return m_previousSubState; }
    const std::string& GetCutsceneName() const { return m_cutsceneName; }
    void SetCutsceneName(const std::string& name) { m_cutsceneName = name; }
    const std::string& GetSubStatePagePath() const { return m_pages.GetHeldPath(); }
    // Keeps who talks (the player's object id, -1 without a player, and the NPC's) and the
    // conversation for the conversation page, and requests its sub-state.
    void StartConversation(GameObjectId playerId, GameObjectId npcId, Conversation* conversation);
    // The conversation screen with a non-player character: unless the character is dying,
    // dead or fading out, the conversation page (when there is one) starts the
    // conversation with the player, and the conversation sub-state is requested.
    void StartConversationWith(NonPlayerCharacter* character);
    GameObjectId GetConversationPlayerId() const { return m_conversationPlayerId; }
    GameObjectId GetConversationNpcId() const { return m_conversationNpcId; }
    Conversation* GetConversation() const { return m_conversation; }
    void SetSubStatePagePath(const std::string& path) { m_pages.SetHeldPath(path); }
    bool IsHudEnabled() const { return m_pages.IsHudEnabled(); }
    void SetHudEnabled(bool enabled) { m_pages.SetHudEnabled(enabled); }
    // The world is saved to the autosave file at the end of this frame's update (of the
    // next frame's when asked after it), once however often it is asked.
    void RequestAutosave() { m_autosaveRequested = true; }
    bool IsAutosaveRequested() const { return m_autosaveRequested; }

private:
    MainGameState(const MainGameState&) = delete;
    MainGameState& operator=(const MainGameState&) = delete;

    // Builds the world in place with m_world already pointing at it.
    void CreateWorld();
    void DeleteWorld();
    // Spawns the player from the spawn point when the world lacks one.
    void SpawnPlayer();
    void HandleGameActions();
    // Whether play may be saved now (quick and automatic saves): in play, the player alive.
    bool IsSavable() const;
    // The work of the table's row on entering and on leaving.
    void EnterSubState(const MainGameSubStates::Row& row);
    void LeaveSubStateWork(MainGameSubState subState);
    // Steps 1 and 2 of returning to the game: the cursor and the three paused flags.
    void Resume();
    void Pause();
    void ReleaseOpenStore();

    static MainGameState* s_underConstruction;

    GameWorld* m_world = nullptr;
    Window* m_window = nullptr;
    MainGameView m_view;
    MainGamePages m_pages;
    MainGameJourneys m_journeys{m_pages};
    int32_t m_wantedPlayers = 1;
    int32_t m_playerIndex = 0;
    GameObjectId m_playerSpawnPointId = InvalidGameObjectId;
    MainGameSubState m_requestedSubState = MainGameSubState::None;
    MainGameSubState m_subState = MainGameSubState::Play;
    MainGameSubState m_previousSubState = MainGameSubState::Play;
    std::string m_cutsceneName;
    GameObjectId m_conversationPlayerId = InvalidGameObjectId;
    GameObjectId m_conversationNpcId = InvalidGameObjectId;
    Conversation* m_conversation = nullptr;
    bool m_autosaveRequested = false;
    MainGameDelayedEvents m_delayedEvents;
    GameDirector* m_gameDirector = nullptr;
    LootManager m_lootManager;
    // A counted reference while the store page shows it.
    Store* m_openStore = nullptr;
};
