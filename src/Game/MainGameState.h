#pragma once
// The state of play. It owns the game world and everything that looks at it: the
// orthographic world camera, the perspective camera of the background, and the two scene
// render tasks that draw the world's objects and its scenery. Pages and script functions
// ask for a screen by writing its number into the requested sub-state, and the switch
// happens at the end of the next update.

#include "Game/GameState.h"

#include <cstdint>

class GameWorld;
class OrthoCamera;
class PerspectiveCamera;
class SceneRenderTask;
class TransparentSortRenderQueue;
class Window;

class MainGameState : public GameState
{
public:
    // The object files of the scene an empty world starts with.
    static constexpr const wchar_t* WorldAreaFile = L"../Data/Objects/WorldArea.lua";
    static constexpr const wchar_t* CrateFile = L"../Data/Objects/Crate.lua";
    // Render-task priorities of the background and of the world's objects.
    static constexpr int32_t BackgroundTaskPriority = -1;
    static constexpr int32_t SceneTaskPriority = 0;

    MainGameState();
    ~MainGameState() override;

    void Enter() override;
    void Exit() override;
    void Update(float dt) override;

    // Null while no world exists. Set before the world's constructor runs.
    GameWorld* GetWorld() const { return m_world; }
    // The main game state whose constructor is running, else null. The game manager knows
    // its main game state only once the constructor has returned, while what the world
    // builds meanwhile already takes its world from the main game state.
    static MainGameState* GetStateUnderConstruction() { return s_underConstruction; }

    // The world camera (orthographic, 0.04 world units per pixel, centred on the origin).
    OrthoCamera* GetCamera() const { return m_camera; }
    PerspectiveCamera* GetBackgroundCamera() const { return m_backgroundCamera; }
    // Null when there is no renderer with a GL context.
    SceneRenderTask* GetSceneTask() const { return m_sceneTask; }
    SceneRenderTask* GetBackgroundTask() const { return m_backgroundTask; }

    // 0 means no change is requested; 1 is play.
    int32_t GetRequestedSubState() const { return m_requestedSubState; }
    void SetRequestedSubState(int32_t subState) { m_requestedSubState = subState; }
    int32_t GetSubState() const { return m_subState; }
    int32_t GetPreviousSubState() const { return m_previousSubState; }

private:
    MainGameState(const MainGameState&) = delete;
    MainGameState& operator=(const MainGameState&) = delete;

    // Builds the world in place with m_world already pointing at it.
    void CreateWorld();
    void DeleteWorld();
    void CreateCameras();
    void CreateRenderTasks();
    void DestroyRenderTasks();
    void DestroyCameras();
    // A floor from the world-area file and a row of crates above it, cloned from the
    // crate's prototype; they fall under their own gravity.
    void BuildStartScene();

    static MainGameState* s_underConstruction;

    GameWorld* m_world = nullptr;
    Window* m_window = nullptr;
    OrthoCamera* m_camera = nullptr;
    PerspectiveCamera* m_backgroundCamera = nullptr;
    TransparentSortRenderQueue* m_sceneQueue = nullptr;
    SceneRenderTask* m_sceneTask = nullptr;
    SceneRenderTask* m_backgroundTask = nullptr;
    int32_t m_requestedSubState = 0;
    int32_t m_subState = 1;
    int32_t m_previousSubState = 1;
};
