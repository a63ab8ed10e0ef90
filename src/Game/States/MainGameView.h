#pragma once
// What looks at the main game state's world: the world camera (orthographic) and the
// background camera (perspective), both resized with the window; the four camera
// controllers, one of them current; and the two scene render tasks (the background's,
// which clears, and the objects' over it). The main game state owns one for its life:
//
//   view.CreateRenderTasks(window, world);
//   view.CreateCameras(window);
//   view.CreateControllers(input);
//   ...
//   view.DestroyControllers(); view.DestroyCameras(); view.DestroyRenderTasks();

#include "Core/Math/Vector3.h"
#include "Game/States/MainGameSubStates.h"

#include <cstdint>

class CameraController;
class CharacterShipCameraController;
class FixedPositionCameraController;
class GameInput;
class GameWorld;
class OrthoCamera;
class ParallaxCameraController;
class PerspectiveCamera;
class PlayerCharacter;
class SceneRenderTask;
class ScrollingCameraController;
class TransparentSortRenderQueue;
class Window;
class WorldArea;

class MainGameView
{
public:
    // Render-task priorities of the background and of the world's objects.
    static constexpr int32_t BackgroundTaskPriority = -1;
    static constexpr int32_t SceneTaskPriority = 0;

    MainGameView() {}
    ~MainGameView();

    // The window may be null (its size is then a default one). Without a renderer with a
    // GL context there are no render tasks.
    void CreateRenderTasks(Window* window, GameWorld* world);
    void CreateCameras(Window* window);
    // The character-and-ship controller becomes current.
    void CreateControllers(GameInput* input);
    void DestroyControllers();
    // Takes the cameras off the debug view, the window and the tasks before deleting them.
    void DestroyCameras();
    void DestroyRenderTasks();
    // The scene tasks draw through the cameras.
    void AttachCameras();

    // Entering play: the debug view draws through the world camera, the character-and-ship
    // controller follows the player (or nothing) and becomes current.
    void Enter(PlayerCharacter* player);
    // Leaving play: nothing is followed, the free camera becomes current.
    void Exit();
    // The current controller, then the background's. While holdFollowCamera is set (a page
    // or a conversation is open over play) the controller that follows the player and
    // leans towards the cursor is not updated: the view stays still, and what the page
    // placed by the view (a conversation's panel by its speaker) stays under the cursor.
    void Update(float dt, bool holdFollowCamera = false);
    // The controller a sub-state makes current on entering (Unchanged: none changes).
    void UseController(MainGameSubStates::Camera camera);
    // The offset goes to the current controller (none: nothing happens).
    void AddOffset(const Vector3& offset);
    // The area's rendering draws through the world camera.
    void ShowArea(WorldArea* area);

    OrthoCamera* GetCamera() const { return m_camera; }
    PerspectiveCamera* GetBackgroundCamera() const { return m_backgroundCamera; }
    CameraController* GetCurrentController() const { return m_currentController; }
    CharacterShipCameraController* GetCharacterShipController() const { return m_characterShipController; }
    ScrollingCameraController* GetScrollingController() const { return m_scrollingController; }
    FixedPositionCameraController* GetFixedPositionController() const { return m_fixedController; }
    SceneRenderTask* GetSceneTask() const { return m_sceneTask; }
    SceneRenderTask* GetBackgroundTask() const { return m_backgroundTask; }

private:
    MainGameView(const MainGameView&) = delete;
    MainGameView& operator=(const MainGameView&) = delete;

    Window* m_window = nullptr;
    OrthoCamera* m_camera = nullptr;
    PerspectiveCamera* m_backgroundCamera = nullptr;
    CameraController* m_currentController = nullptr;
    CharacterShipCameraController* m_characterShipController = nullptr;
    ParallaxCameraController* m_parallaxController = nullptr;
    ScrollingCameraController* m_scrollingController = nullptr;
    FixedPositionCameraController* m_fixedController = nullptr;
    TransparentSortRenderQueue* m_sceneQueue = nullptr;
    SceneRenderTask* m_sceneTask = nullptr;
    SceneRenderTask* m_backgroundTask = nullptr;
};
