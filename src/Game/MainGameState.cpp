/*
 * Builds, runs and tears down the state in which the game is played: a world, two cameras and the
 * two scene tasks that draw it. The constructor goes in order of dependence, as the cameras take
 * their size from the window and the tasks take pointers to the cameras and to the world's scenes;
 * the destructor goes back the other way. Enter connects the cameras and fills an empty world, and
 * Update then advances the world, the effects and the requested sub-state. World, window, cameras
 * and tasks may each be null, so the methods test them before use.
 */
#include "Game/MainGameState.h"

#include "Box2D/Box2DDebugRenderTask.h"
#include "Box2D/Box2DManager.h"
#include "Core/Memory/MemoryManager.h"
#include "Engine/Window/Window.h"
#include "Game/GameEffects/GameEffectManager.h"
#include "Game/GameManager.h"
#include "Game/GameObject/PhysicalObject.h"
#include "Game/World/GameWorld.h"
#include "Render/Camera.h"
#include "Render/OrthoCamera.h"
#include "Render/RenderTarget/BackBufferRenderTarget.h"
#include "Render/Renderer/Renderer.h"
#include "Render/SceneRenderTask.h"
#include "Render/TransparentSortRenderQueue.h"

#include <new>

MainGameState* MainGameState::s_underConstruction = nullptr;

namespace
{
// The window size the cameras start with when there is no window.
const int32_t DefaultWidth = 1366;
const int32_t DefaultHeight = 768;
} // namespace

MainGameState::MainGameState()
{
    // The earlier value is put back after CreateWorld, so a nested construction would not wipe out
    // the outer state's entry.
    MainGameState* outer = s_underConstruction;
    s_underConstruction = this;
    CreateWorld();
    s_underConstruction = outer;
    GameManager* manager = GameManager::Find();
    m_window = manager ? manager->GetWindow() : nullptr;
    // This reference lasts until the destructor, because DestroyCameras still needs the window to
    // unregister its resize listeners.
    if (m_window)
        m_window->AddReference();
    CreateCameras();
    CreateRenderTasks();
}

MainGameState::~MainGameState()
{
    // The tasks hold pointers to the cameras and to the world's scenes, so they go before both.
    DestroyRenderTasks();
    DestroyCameras();
    if (m_window)
        m_window->RemoveReference();
    m_window = nullptr;
    DeleteWorld();
}

// Allocation and construction are split so that m_world can be set between them. If the allocation
// fails, m_world stays null and the state carries on without a world.
void MainGameState::CreateWorld()
{
    // The pointer is set before the world's constructor runs: the objects the world
    // builds while it is constructed take their world from here.
    void* memory = operator new(sizeof(GameWorld), 0u, 0u);
    if (!memory)
        return;
    m_world = static_cast<GameWorld*>(memory);
    new (memory) GameWorld();
    m_world->RegisterObjectTypes();
}

void MainGameState::DeleteWorld()
{
    if (!m_world)
        return;
    // m_world stays set during Clear and the destructor, so objects being torn down can still
    // reach their world through GetWorld.
    m_world->Clear();
    delete m_world;
    m_world = nullptr;
}

void MainGameState::CreateCameras()
{
    const float width = static_cast<float>(m_window ? m_window->GetWidth() : DefaultWidth);
    const float height = static_cast<float>(m_window ? m_window->GetHeight() : DefaultHeight);
    m_camera = ENGINE_NEW OrthoCamera(width, height);
    m_backgroundCamera = ENGINE_NEW PerspectiveCamera(width, height);
    if (m_window)
    {
        // The window now holds plain pointers to the cameras, which DestroyCameras must take back
        // before deleting them.
        if (m_camera)
            m_window->AddResizeListener(m_camera);
        if (m_backgroundCamera)
            m_window->AddResizeListener(m_backgroundCamera);
    }
}

void MainGameState::DestroyCameras()
{
    if (Box2DManager* physics = Box2DManager::Find())
    {
        Box2DDebugRenderTask* debugView = physics->GetDebugRenderTask();
        // The debug view is shared through the physics manager, so its camera is reset only if it
        // is still this state's; a camera set by someone else stays.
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
    delete m_camera;
    m_camera = nullptr;
    delete m_backgroundCamera;
    m_backgroundCamera = nullptr;
}

void MainGameState::CreateRenderTasks()
{
    // Without a renderer that has a context both tasks stay null, which Enter and
    // DestroyRenderTasks allow for.
    Renderer* renderer = Renderer::Find();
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
        // reference of its own on the queue; the state keeps the creator's.
        m_sceneQueue->AddReference();
        m_sceneTask = ENGINE_NEW SceneRenderTask(target, 0, true, m_sceneQueue, m_camera,
                                                 m_world ? &m_world->GetObjectScene() : nullptr);
        // No task took over the extra reference, so it is given back here; the creator's stays
        // with m_sceneQueue until DestroyRenderTasks.
        if (!m_sceneTask)
            m_sceneQueue->RemoveReference();
        m_backgroundTask =
            ENGINE_NEW SceneRenderTask(target,
                                       SceneRenderTask::Clear_Color | SceneRenderTask::Clear_Depth |
                                           SceneRenderTask::Clear_Stencil,
                                       true, backgroundQueue, m_backgroundCamera,
                                       m_world ? &m_world->GetSceneryScene() : nullptr);
        if (m_backgroundTask)
            m_backgroundTask->SetClearColor(0.7f, 1.0f, 1.0f, 1.0f);
        else
            backgroundQueue->RemoveReference();
    }
    else if (backgroundQueue)
    {
        backgroundQueue->RemoveReference();
    }
    // The creator's reference is dropped only now, since both task constructors are given the
    // target.
    target->RemoveReference();
    if (m_sceneTask)
        renderer->AddRenderTask(m_sceneTask, SceneTaskPriority);
    if (m_backgroundTask)
        renderer->AddRenderTask(m_backgroundTask, BackgroundTaskPriority);
}

void MainGameState::DestroyRenderTasks()
{
    Renderer* renderer = Renderer::Find();
    for (SceneRenderTask** task : {&m_sceneTask, &m_backgroundTask})
    {
        if (!*task)
            continue;
        // The task leaves the renderer while the state's own reference still keeps it alive. With
        // no renderer, that reference is released all the same.
        if (renderer)
            renderer->RemoveRenderTask(*task);
        (*task)->RemoveReference();
        *task = nullptr;
    }
    if (m_sceneQueue)
        m_sceneQueue->RemoveReference();
    m_sceneQueue = nullptr;
}

void MainGameState::Enter()
{
    if (m_sceneTask)
        m_sceneTask->SetCamera(m_camera);
    if (Box2DManager* physics = Box2DManager::Find())
        if (Box2DDebugRenderTask* debugView = physics->GetDebugRenderTask())
            debugView->SetCamera(m_camera);
    // Only an empty world is filled, so entering again with objects present does not add a second
    // floor and more crates.
    if (m_world && m_world->GetObjects().empty())
        BuildStartScene();
}

void MainGameState::BuildStartScene()
{
    const Vector3 floorPosition(0.0f, -8.0f, 0.0f);
    GameObject* floor = m_world->CreateObject(WorldAreaFile, &floorPosition, 0.0f);
    // An object the world did not accept still belongs to this method, which has to uninitialize
    // and delete it.
    if (floor && !m_world->AddObject(floor))
    {
        floor->Uninitialize();
        delete floor;
    }
    const int crateCount = 5;
    for (int i = 0; i < crateCount; ++i)
    {
        // Crates stand 4 units apart at alternating heights: i = 0 gives (-8, 2), i = 1 gives (-4,
        // 5) and i = 4 gives (8, 2).
        const Vector3 position(-8.0f + 4.0f * static_cast<float>(i), 2.0f + 3.0f * static_cast<float>(i % 2), 0.0f);
        GameObject* crate = m_world->CreateObject(CrateFile, &position, 0.0f);
        if (!crate)
            continue;
        if (PhysicalObject* physical = dynamic_cast<PhysicalObject*>(crate))
            physical->SetApplyGravity(true);
        if (!m_world->AddObject(crate))
        {
            crate->Uninitialize();
            delete crate;
        }
    }
}

// Nothing is torn down on leaving; world, cameras and tasks live until the destructor, so the
// state can be entered again as it was.
void MainGameState::Exit()
{
}

void MainGameState::Update(float dt)
{
    if (m_world)
        m_world->Update(dt);
    if (GameEffectManager* effects = GameEffectManager::Find())
        effects->Update(dt);
    // Handled last, so a request made during the world's or the effects' update takes effect in
    // the same call. With sub-state 1 and a request for 3, previous becomes 1, current 3 and the
    // request 0. Of several requests only the last written counts.
    if (m_requestedSubState != 0)
    {
        m_previousSubState = m_subState;
        m_subState = m_requestedSubState;
        m_requestedSubState = 0;
    }
}
