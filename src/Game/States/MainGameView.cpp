/*
 * Builds, drives and tears down what shows the game world: two cameras, four controllers and two
 * render tasks. The tasks start without a camera and the controllers are handed camera pointers
 * when built, so cameras come before controllers, and AttachCameras waits until cameras and tasks
 * both exist. Each frame Update runs the current controller on the world camera and then the
 * parallax controller for the background. Most steps accept a null member, so a view without a
 * window or renderer still runs.
 */
#include "Game/States/MainGameView.h"

#include "Box2D/Box2DDebugRenderTask.h"
#include "Box2D/Box2DManager.h"
#include "Core/Memory/MemoryManager.h"
#include "Engine/Window/Window.h"
#include "Game/Camera/CharacterShipCameraController.h"
#include "Game/Camera/FixedPositionCameraController.h"
#include "Game/Camera/ParallaxCameraController.h"
#include "Game/Camera/ScrollingCameraController.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Island/Render/AreaRenderObject.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/Input/GameInput.h"
#include "Game/Picking/PickingManager.h"
#include "Game/World/GameView.h"
#include "Game/World/GameWorld.h"
#include "Render/Camera.h"
#include "Render/OrthoCamera.h"
#include "Render/RenderTarget/BackBufferRenderTarget.h"
#include "Render/Renderer/Renderer.h"
#include "Render/SceneRenderTask.h"
#include "Render/TransparentSortRenderQueue.h"

namespace
{
// The window size the cameras start with when there is no window.
const int32_t DefaultWidth = 1366;
const int32_t DefaultHeight = 768;
// The free camera's scrolling speed (pixels per second) and zoom speed.
const float ScrollSpeed = 1500.0f;
const float ScrollZoomSpeed = 0.1f;
} // namespace

// The controllers go first because they were built with pointers to the cameras. The pointers are
// nulled as things are released, so it does no harm if the owner has already called these three
// itself. The window is not owned and must still exist here if there was one.
MainGameView::~MainGameView()
{
    DestroyControllers();
    DestroyCameras();
    DestroyRenderTasks();
}

void MainGameView::CreateCameras(Window* window)
{
    m_window = window;
    const float width = static_cast<float>(m_window ? m_window->GetWidth() : DefaultWidth);
    const float height = static_cast<float>(m_window ? m_window->GetHeight() : DefaultHeight);
    m_camera = ENGINE_NEW OrthoCamera(width, height);
    if (m_camera)
        GameView::SetMainCamera(m_camera);
    m_backgroundCamera = ENGINE_NEW PerspectiveCamera(width, height);
    // The window is given plain pointers to the cameras, so each one added here has to be removed
    // in DestroyCameras before it is deleted.
    if (m_window)
    {
        if (m_camera)
            m_window->AddResizeListener(m_camera);
        if (m_backgroundCamera)
            m_window->AddResizeListener(m_backgroundCamera);
    }
}

// The camera pointers are passed as they stand now: called before CreateCameras, this would hand
// null to all four controllers.
void MainGameView::CreateControllers(GameInput* input)
{
    m_scrollingController = ENGINE_NEW ScrollingCameraController(input, m_camera, ScrollSpeed, ScrollZoomSpeed);
    m_characterShipController = ENGINE_NEW CharacterShipCameraController(input, m_camera);
    m_parallaxController = ENGINE_NEW ParallaxCameraController(m_backgroundCamera, m_camera);
    m_fixedController = ENGINE_NEW FixedPositionCameraController(m_camera, Vector3(0.0f, 0.0f, 0.0f));
    m_currentController = m_characterShipController;
}

void MainGameView::DestroyControllers()
{
    // This only points at one of the controllers deleted below and owns nothing, so it is cleared
    // rather than deleted.
    m_currentController = nullptr;
    delete m_characterShipController;
    m_characterShipController = nullptr;
    delete m_parallaxController;
    m_parallaxController = nullptr;
    delete m_scrollingController;
    m_scrollingController = nullptr;
    delete m_fixedController;
    m_fixedController = nullptr;
}

void MainGameView::DestroyCameras()
{
    // The debug view is shared, so its camera is cleared only if it is this one; a camera set by
    // someone else stays.
    if (Box2DManager* physics = Box2DManager::Find())
    {
        Box2DDebugRenderTask* debugView = physics->GetDebugRenderTask();
        if (debugView && m_camera && debugView->GetCamera() == m_camera)
            debugView->SetCamera(nullptr);
    }
    if (m_window)
    {
        if (m_camera)
            m_window->RemoveResizeListener(m_camera);
        if (m_backgroundCamera)
            m_window->RemoveResizeListener(m_backgroundCamera);
    }
    // The tasks outlive the cameras by a little: they must not draw through them.
    if (m_sceneTask)
        m_sceneTask->SetCamera(nullptr);
    if (m_backgroundTask)
        m_backgroundTask->SetCamera(nullptr);
    GameView::ClearMainCamera(m_camera);
    delete m_camera;
    m_camera = nullptr;
    delete m_backgroundCamera;
    m_backgroundCamera = nullptr;
}

void MainGameView::CreateRenderTasks(Window* window, GameWorld* world)
{
    m_window = window;
    Renderer* renderer = Renderer::Find();
    // Returning here leaves both tasks null, which the other methods check for before using them.
    if (!renderer || !renderer->HasContext())
        return;
    const int32_t width = m_window ? m_window->GetWidth() : DefaultWidth;
    const int32_t height = m_window ? m_window->GetHeight() : DefaultHeight;
    BackBufferRenderTarget* target = ENGINE_NEW BackBufferRenderTarget(width, height);
    if (!target)
        return;
    m_sceneQueue = ENGINE_NEW TransparentSortRenderQueue();
    TransparentSortRenderQueue* backgroundQueue = ENGINE_NEW TransparentSortRenderQueue();
    if (m_sceneQueue && backgroundQueue)
    {
        // The objects' pass draws over the background without clearing. The task keeps a
        // reference of its own on the queue; the view keeps the creator's.
        m_sceneQueue->AddReference();
        m_sceneTask = ENGINE_NEW SceneRenderTask(target, 0, true, m_sceneQueue, nullptr,
                                                 world ? &world->GetObjectScene() : nullptr);
        // The scene queue's references go from the creator's one to two for the task; without a
        // task the second is given back, and the view's own waits for DestroyRenderTasks.
        if (!m_sceneTask)
            m_sceneQueue->RemoveReference();
        m_backgroundTask =
            ENGINE_NEW SceneRenderTask(target,
                                       SceneRenderTask::Clear_Color | SceneRenderTask::Clear_Depth |
                                           SceneRenderTask::Clear_Stencil,
                                       true, backgroundQueue, nullptr, world ? &world->GetSceneryScene() : nullptr);
        // The view keeps no pointer to the background queue: its single reference passes to the
        // task, or is dropped here if the task was not created.
        if (m_backgroundTask)
            m_backgroundTask->SetClearColor(0.7f, 1.0f, 1.0f, 1.0f);
        else
            backgroundQueue->RemoveReference();
    }
    else
    {
        // If either queue is missing neither task is made, so the one that was created is released
        // too.
        if (m_sceneQueue)
            m_sceneQueue->RemoveReference();
        m_sceneQueue = nullptr;
        if (backgroundQueue)
            backgroundQueue->RemoveReference();
    }
    // Gives up the creator's reference; from here the target lives only as long as the tasks that
    // share it.
    target->RemoveReference();
    // The picking pass looks under the cursor among what the scene queued.
    if (m_sceneTask)
        if (PickingManager* picking = PickingManager::Find())
            picking->CreatePickingRenderTask(m_sceneQueue);
    // The objects' task is added first but has to draw second: the priorities, -1 for the
    // background and 0 for the objects, settle the order.
    if (m_sceneTask)
        renderer->AddRenderTask(m_sceneTask, SceneTaskPriority);
    if (m_backgroundTask)
        renderer->AddRenderTask(m_backgroundTask, BackgroundTaskPriority);
}

void MainGameView::DestroyRenderTasks()
{
    Renderer* renderer = Renderer::Find();
    // The loop goes over the addresses of the members, so that it can null them as well as release
    // the tasks. A missing renderer skips only the removal; the reference is still dropped.
    for (SceneRenderTask** task : {&m_sceneTask, &m_backgroundTask})
    {
        if (!*task)
            continue;
        if (renderer)
            renderer->RemoveRenderTask(*task);
        (*task)->RemoveReference();
        *task = nullptr;
    }
    // The creator's reference, kept since CreateRenderTasks, goes after the task that draws from
    // the queue.
    if (m_sceneQueue)
        m_sceneQueue->RemoveReference();
    m_sceneQueue = nullptr;
}

// Within this class, this is the only place the background task gets a camera; Enter sets the
// scene task's alone.
void MainGameView::AttachCameras()
{
    if (m_sceneTask)
        m_sceneTask->SetCamera(m_camera);
    if (m_backgroundTask)
        m_backgroundTask->SetCamera(m_backgroundCamera);
}

void MainGameView::Enter(PlayerCharacter* player)
{
    if (m_sceneTask)
        m_sceneTask->SetCamera(m_camera);
    if (Box2DManager* physics = Box2DManager::Find())
        if (Box2DDebugRenderTask* debugView = physics->GetDebugRenderTask())
            debugView->SetCamera(m_camera);
    if (m_characterShipController)
    {
        // The controller gets an id and a starting position instead of a pointer to the player.
        if (player)
            m_characterShipController->SetTarget(player->GetId(), player->GetCenterSegmentPosition());
        else
            m_characterShipController->SetTarget(InvalidGameObjectId, Vector3());
    }
    m_currentController = m_characterShipController;
}

// The cameras stay attached to the tasks and the debug view; only the followed target and the
// current controller change.
void MainGameView::Exit()
{
    if (m_characterShipController)
        m_characterShipController->SetTarget(InvalidGameObjectId, Vector3());
    m_currentController = m_scrollingController;
}

void MainGameView::Update(float dt, bool holdFollowCamera)
{
    // The hold applies only when the follow controller is the current one: with the fixed
    // controller current, a held frame still updates it. The null test keeps a missing current
    // controller from matching a missing follow controller.
    const bool held = holdFollowCamera && m_currentController &&
                      m_currentController == static_cast<CameraController*>(m_characterShipController);
    if (m_currentController && !held)
        m_currentController->Update(dt);
    // Runs second and even during a hold, so it finds the world camera as the current controller
    // has just left it.
    if (m_parallaxController)
        m_parallaxController->Update(dt);
}

// No target is set here: the character-and-ship controller goes on with the one it was last given.
// Unchanged matches neither test.
void MainGameView::UseController(MainGameSubStates::Camera camera)
{
    if (camera == MainGameSubStates::Camera::CharacterShip)
        m_currentController = m_characterShipController;
    else if (camera == MainGameSubStates::Camera::FixedPosition)
        m_currentController = m_fixedController;
}

// Only Update looks at the hold, so an offset reaches the follow controller even while it is held.
void MainGameView::AddOffset(const Vector3& offset)
{
    if (m_currentController)
        m_currentController->AddOffset(offset);
}

// A null area, or one without a rendering object, is passed over. The camera is handed on as it
// is, so CreateCameras has to come first.
void MainGameView::ShowArea(WorldArea* area)
{
    if (AreaRenderObject* rendering = area ? area->GetAreaRenderObject() : nullptr)
        rendering->SetCamera(m_camera);
}
