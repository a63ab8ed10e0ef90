#pragma once
// The game layer of the frame loop: sets up what is game-specific once (cursors, class
// registries, input, audio settings, the two game states), then each frame shows a pending
// file error, updates the input devices, honours the quit action, runs the current game
// state, picks the cursor and runs the music.
//
// The game is always in the menu state or the main game state. Pages switch between them
// and between their screens through the operations below: the main menu asks for a new
// game (SetStartType, ShowLoadingPage), the loading page starts it (StartGame), the pause
// menu goes back to the menu (ReturnToMenu) or into play (ReturnToGame).
//
// The entry function hands over the window (SetWindow) before Init and calls Shutdown
// before the singleton is destroyed. Behaviours named by data ("objectType") are built
// through the registries:
//
//   BaseAI* ai = CreateFromBlueprint(GameManager::GetInstance()->GetAIClasses(), table);

#include "Core/Singleton/Singleton.h"
#include "Engine/Component.h"
#include "Game/GameObject/Character/CharacterControllerSource.h"
#include "Game/Audio/MusicManager.h"
#include "Game/States/MainGameNpcLink.h"
#include "Game/States/MainGameQuestLink.h"
#include "Game/States/GamePageLink.h"
#include "Game/States/MainGameShipLink.h"
#include "Game/UI/GamePlayerMessages.h"
#include "Game/World/PlayControl.h"
#include "Lua/BlueprintMap.h"

#include <string>

class BaseAI;
class SimpleAIController;
class Character;
class CharacterController;
class ConnectionAdjuster;
class ConnectionPlacer;
class CreatureWeapon;
class EntranceSelector;
class FiringPattern;
class GameInput;
class GameInputDeviceManager;
class GameState;
class MainGameState;
class MenuState;
class OnGroundCreatureAI;
class PerimeterRegionRemover;
class ProjectileBehaviourModifier;
class ProjectileCollisionModifier;
class SquidAI;
class Window;

class GameManager : public Component,
                    public Singleton<GameManager>,
                    public PlayControl,
                    public CharacterControllerSource
{
public:
    // The cursor ids the game shows.
    enum CursorId : int32_t
    {
        Cursor_Arrow = 0,        // menus, pauses, no player
        Cursor_ShipControl = 1,  // at an airship's control panel, or aiming mode 3
        Cursor_Aim = 2,          // aiming modes 0 to 2
        Cursor_ModeOne = 3,      // the player character's cursor modes 1 to 3
        Cursor_ModeTwo = 4,
        Cursor_ModeThree = 5,
        Cursor_Tool = 7,         // a repair or dismantle item in hand
    };

    // What the next StartGame does.
    enum StartType : int32_t
    {
        StartType_None = 1,    // nothing is loaded or reset
        StartType_NewGame = 2, // a new world
        StartType_Load = 3,    // the save of the stored name, or the default save
    };

    static constexpr const wchar_t* AudioConfigPath = L"../Data/Config/AudioConfig.lua";
    static constexpr const char* FriendlyErrorPagePath = GamePageHost::FriendlyErrorPagePath;

    GameManager();
    ~GameManager() override;

    // Takes a reference on the window (null: no window, hence no input).
    void SetWindow(Window* window);

    void Init() override;
    void Update(float dt) override;
    void Shutdown() override;

    void CreateCursors();
    // Banks, then the volumes of the audio configuration file (the settings file's volumes
    // win), then the music configuration. A file that does not run applies no volume.
    void InitAudio() { InitAudio(AudioConfigPath); }
    void InitAudio(const wchar_t* audioConfigPath);
    // The cursor for what the player does: the arrow in the menu, while paused and without
    // a player; in play by the player's cursor mode, then by its controller's aiming mode.
    void UpdateAimCursor();
    // The first character of the main game state's world (the player), or null.
    Character* GetFirstCharacter() const;

    // Build a behaviour from a Lua file whose "objectType" names its class; null when the
    // file does not run or the class is unknown. A controller built for a character becomes
    // that character's (the character owns it); otherwise the caller owns the result. The
    // game manager is the characters' controller source from Init to Shutdown.
    CharacterController* CreateControllerFromFile(const wchar_t* path, Character* character) override;
    BaseAI* CreateAIFromFile(const wchar_t* path, SimpleAIController* owner) override;

    // A null save name empties the stored one.
    void SetStartType(int32_t startType, const wchar_t* saveName);
    // Prepares what the start type asks for, then enters play: the loading page is shown,
    // play is requested, the main game state becomes current, the in-game flag is set and
    // the telemetry opens a game session.
    void StartGame();
    // Leaves play for the main menu, and lets the game that was played go: nothing of it is
    // drawn or updated behind the menu.
    void ReturnToMenu();
    // Resumes play from a page or screen: un-paused, cursor confined, play requested.
    void ReturnToGame();
    // The first two steps of ReturnToGame (cursor, then the three paused flags), without
    // the request for play: what the sub-states of play do when they resume.
    void ResumePlay();
    // Pausing (or any state but play) frees the cursor; resuming play confines it.
    void SetPaused(bool paused);

    // The page and screen operations of the pages; each reports a call from a state that
    // does not have the screen and changes nothing then.
    void ReturnToPreviousSubState();
    void ShowLoadPage();
    void ShowOptions();
    // After a successful account login on the login page: on to the main menu.
    void Login();
    // Leaves a running game for the menu's loading screen, which starts the game.
    void ShowLoadingPage();

    Window* GetWindow() const { return m_window; }
    GameInput* GetGameInput() const { return m_gameInput; }
    GameInputDeviceManager* GetInputDevices() const { return m_inputDevices; }
    MusicManager& GetMusicManager() { return m_musicManager; }
    // The state of play (null before Init and after Shutdown); every game object takes its
    // world from it when it is built.
    MainGameState* GetMainGameState() const { return m_mainGameState; }
    MenuState* GetMenuState() const { return m_menuState; }
    GameState* GetCurrentState() const { return m_currentState; }
    int32_t GetStartType() const { return m_startType; }
    const std::wstring& GetSaveName() const { return m_saveName; }
    bool IsPaused() const { return m_paused; }
    // Set while a game is played; the frame loop samples the frame rate only then.
    bool IsInGame() const { return m_inGame; }
    // The game-flow operations (starting a game, returning to the menu) switch it.
    void SetInGame(bool inGame) { m_inGame = inGame; }

    BlueprintMap<CharacterController>& GetControllerClasses() { return m_controllerClasses; }
    BlueprintMap<BaseAI>& GetAIClasses() { return m_aiClasses; }
    BlueprintMap<OnGroundCreatureAI>& GetOnGroundCreatureAIClasses() { return m_onGroundCreatureAIClasses; }
    BlueprintMap<CreatureWeapon>& GetCreatureWeaponClasses() { return m_creatureWeaponClasses; }
    BlueprintMap<SquidAI>& GetSquidAIClasses() { return m_squidAIClasses; }
    BlueprintMap<FiringPattern>& GetFiringPatternClasses() { return m_firingPatternClasses; }
    BlueprintMap<ProjectileBehaviourModifier>& GetBehaviourModifierClasses() { return m_behaviourModifierClasses; }
    BlueprintMap<ProjectileCollisionModifier>& GetCollisionModifierClasses() { return m_collisionModifierClasses; }
    BlueprintMap<PerimeterRegionRemover>& GetRegionRemoverClasses() { return m_regionRemoverClasses; }
    BlueprintMap<ConnectionPlacer>& GetConnectionPlacerClasses() { return m_connectionPlacerClasses; }
    BlueprintMap<ConnectionAdjuster>& GetConnectionAdjusterClasses() { return m_connectionAdjusterClasses; }
    BlueprintMap<EntranceSelector>& GetEntranceSelectorClasses() { return m_entranceSelectorClasses; }

protected:
    // The world's questions, registered while the manager lives: the pause above, and the
    // crafting screen, which only the main game state shows.
    bool DoIsPlayPaused() const override { return m_paused; }
    bool DoOpenCraftingScreen() override;
    bool DoRequestGameOver() override;
    bool DoRequestCallForHelp() override;
    // Outside the main game state nothing opens; otherwise the examine page, when loaded,
    // keeps the placeable and the examine screen is requested.
    bool DoRequestExamine(PlaceableObject* placeable) override;

private:
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    // The twelve game registries, then the UI's pages and elements. Only classes that
    // exist are registered; data naming any other class is reported on lookup.
    void RegisterClasses();
    // The two character controllers of the controller registry.
    void RegisterControllerClasses();
    void CreateInput();
    void ShowPendingFileError();
    // The current state exits, the next one becomes current and enters.
    void SwitchState(GameState* next);
    // Frees the cursor and forgets any wish to confine it.
    void ReleaseCursor();
    // The menu state becomes current, out of play (cursor, in-game flag, frame-rate sampling,
    // game session); the world is left as it is.
    void LeaveForMenu();
    bool InMenu() const;
    bool InPlay() const;

    Window* m_window = nullptr;
    GameInputDeviceManager* m_inputDevices = nullptr;
    GameInput* m_gameInput = nullptr;

    BlueprintMap<CharacterController> m_controllerClasses;
    BlueprintMap<BaseAI> m_aiClasses;
    BlueprintMap<OnGroundCreatureAI> m_onGroundCreatureAIClasses;
    BlueprintMap<CreatureWeapon> m_creatureWeaponClasses;
    BlueprintMap<SquidAI> m_squidAIClasses;
    BlueprintMap<FiringPattern> m_firingPatternClasses;
    BlueprintMap<ProjectileBehaviourModifier> m_behaviourModifierClasses;
    BlueprintMap<ProjectileCollisionModifier> m_collisionModifierClasses;
    BlueprintMap<PerimeterRegionRemover> m_regionRemoverClasses;
    BlueprintMap<ConnectionPlacer> m_connectionPlacerClasses;
    BlueprintMap<ConnectionAdjuster> m_connectionAdjusterClasses;
    BlueprintMap<EntranceSelector> m_entranceSelectorClasses;

    MusicManager m_musicManager;
    // Registered for the world's messages to the player while the manager lives.
    GamePlayerMessages m_playerMessages;
    // Handed to the quest manager from Init to Shutdown.
    MainGameQuestLink m_questLink;
    MainGameNpcLink m_npcLink;
    MainGameShipLink m_shipLink;
    // Registered for the pages while the manager lives.
    GamePageLink m_pageLink{*this};

    GameState* m_currentState = nullptr;
    MainGameState* m_mainGameState = nullptr;
    MenuState* m_menuState = nullptr;

    int32_t m_startType = 0;
    std::wstring m_saveName;

    bool m_paused = false;
    bool m_inGame = false;
};
