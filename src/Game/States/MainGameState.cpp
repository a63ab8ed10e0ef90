#include "Game/States/MainGameState.h"

#include "Box2D/Box2DDebugRenderTask.h"
#include "Box2D/Box2DManager.h"
#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Engine/Window/Window.h"
#include "Game/AI/GameDirector/GameDirector.h"
#include "Game/Audio/AudioManager.h"
#include "Game/Camera/CharacterShipCameraController.h"
#include "Game/Camera/FixedPositionCameraController.h"
#include "Game/Camera/ParallaxCameraController.h"
#include "Game/Camera/ScrollingCameraController.h"
#include "Game/Dock/DockManager.h"
#include "Game/UI/DockMenu/DockMenuPage.h"
#include "Game/Events/ScriptedEvent.h"
#include "Game/GameEffects/GameEffectManager.h"
#include "Game/GameManager.h"
#include "Game/Debug/FrameRateMonitor.h"
#include "Game/Metrics/MetricsManager.h"
#include "Game/Metrics/MetricsProfile.h"
#include "Game/StatsTracker.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Island/Render/AreaRenderObject.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/PhysicalObject.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/GameObject/Spawnpoint.h"
#include "Game/GameObject/Character/NonPlayerCharacter.h"
#include "Game/Generation/ContentWorldSetup.h"
#include "Game/World/PlayerMessages.h"
#include "Game/Input/GameInput.h"
#include "Game/Picking/PickingManager.h"
#include "Game/Quest/NarrativeSection.h"
#include "Game/Quest/QuestManager.h"
#include "Game/Store/Store.h"
#include "Game/UI/Clothing/ClothingPage.h"
#include "Game/UI/Crafting/CraftingPage.h"
#include "Game/UI/PlayerStashPage/PlayerStashPage.h"
#include "Game/UI/Store/StorePage.h"
#include "Game/UI/Conversation/ConversationPage.h"
#include "Game/UI/Hud/HUDPage.h"
#include "Game/UI/Hud/HurtEffectPage.h"
#include "Game/UI/MissingFileReporter.h"
#include "Game/UI/ScreenFadePage.h"
#include "Game/UI/ScreenFadeSetupInfo.h"
#include "Game/UI/TipSelector.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameView.h"
#include "Game/World/GameWorld.h"
#include "Game/World/SaveManager.h"
#include "Game/World/WorldMap.h"
#include "Lua/GlobalScriptSpace.h"
#include "Render/Camera.h"
#include "Render/OrthoCamera.h"
#include "Render/RenderTarget/BackBufferRenderTarget.h"
#include "Render/Renderer/Renderer.h"
#include "Render/SceneRenderTask.h"
#include "Render/TransparentSortRenderQueue.h"
#include "UI/UIManager.h"

#include <new>

MainGameState* MainGameState::s_underConstruction = nullptr;

namespace
{
// The window size the cameras start with when there is no window.
const int32_t DefaultWidth = 1366;
const int32_t DefaultHeight = 768;
// The free camera's scrolling speed (pixels per second) and zoom speed.
const float ScrollSpeed = 1500.0f;
const float ScrollZoomSpeed = 0.1f;
// How long the journeys' texts show, and their fades.
const float TransitionTextSeconds = 2.0f;
const float TransitionHoldTime = 0.5f;
const float TransitionFadeOutTime = 2.0f;
const float TransitionFadeInTime = 2.0f;
// The narrative sections whose radio call brings the player back to the ship.
const int32_t RescueRadioAction = 2;
// Where the sound listener sits above the player.
const float ListenerHeight = 120.0f;

// The statistics names of the director's four situations, by scenario slot.
const wchar_t* const ScenarioTimeNames[GameDirector::Slot_Count] = {
    L"on_foot_exterior_time", L"on_foot_cave_time", L"on_foot_ruin_time", L"flying_ship_time"};

// Adds the frame to the time spent in the situation whose scenario is active: in the
// statistics profile "exploration" and in the frame-rate record.
void RecordScenarioTime(const GameDirector& director, float dt)
{
    const int32_t slot = director.GetActiveScenarioSlot();
    if (slot < 0 || slot >= GameDirector::Slot_Count || !(dt > 0.0f))
        return;
    GameManager* game = GameManager::Find();
    if (!game || !game->IsInGame())
        return;
    if (StatsTracker* stats = StatsTracker::Find())
    {
        Metrics::MetricsManager& metrics = stats->GetMetricsManager();
        if (metrics.IsInitialized() && metrics.IsLoggedIn())
        {
            Metrics::MetricsProfile* profile = metrics.GetProfile(L"exploration");
            if (!profile)
                profile = metrics.CreateProfile(L"exploration");
            if (profile)
                profile->IncrementMetricValue(ScenarioTimeNames[slot], dt);
        }
    }
    if (FrameRateMonitor* monitor = FrameRateMonitor::Find())
        monitor->AddScenarioTime(static_cast<FrameRateScenario>(slot), dt);
}
} // namespace

MainGameState::MainGameState()
{
    MainGameState* outer = s_underConstruction;
    s_underConstruction = this;
    CreateWorld();
    s_underConstruction = outer;
    GameManager* manager = GameManager::Find();
    m_window = manager ? manager->GetWindow() : nullptr;
    if (m_window)
        m_window->AddReference();
    CreateRenderTasks();
    CreateCameras();
    CreateCameraControllers();
    m_gameDirector = ENGINE_NEW GameDirector(m_world);
    m_lootManager.Load(m_world ? m_world->GetItemFactory() : nullptr);
    WorldLoot::Register(this);
    if (m_sceneTask)
        m_sceneTask->SetCamera(m_camera);
    if (m_backgroundTask)
        m_backgroundTask->SetCamera(m_backgroundCamera);
}

MainGameState::~MainGameState()
{
    if (WorldLoot::Get() == this)
        WorldLoot::Register(nullptr);
    GameView::ClearOffsetTarget(this);
    m_currentController = nullptr;
    delete m_gameDirector;
    m_gameDirector = nullptr;
    delete m_characterShipController;
    m_characterShipController = nullptr;
    delete m_parallaxController;
    m_parallaxController = nullptr;
    delete m_scrollingController;
    m_scrollingController = nullptr;
    delete m_fixedController;
    m_fixedController = nullptr;
    DestroyCameras();
    ReleaseOpenStore();
    ClearDelayedEvents();
    DestroyRenderTasks();
    if (m_window)
        m_window->RemoveReference();
    m_window = nullptr;
    m_playerSpawnPointId = InvalidGameObjectId;
    DeleteWorld();
}

void MainGameState::SpawnLoot(const wchar_t* sourceName, const Vector3& position)
{
    m_lootManager.SpawnLoot(sourceName, position);
}

void MainGameState::CreateWorld()
{
    // The pointer is set before the world's constructor runs: the objects the world
    // builds while it is constructed take their world from here.
    void* memory = operator new(sizeof(GameWorld), 0u, 0u);
    if (!memory)
        return;
    m_world = static_cast<GameWorld*>(memory);
    ActiveWorld::SetMain(m_world);
    new (memory) GameWorld();
    m_world->RegisterObjectTypes();
    ContentWorldSetup::RegisterWith(*m_world);
    TipSelector* tips = ENGINE_NEW TipSelector();
    if (tips)
        tips->Load();
    m_world->SetLoadingTips(tips);
    m_world->SetAreaLoadListener(this);
}

void MainGameState::DeleteWorld()
{
    if (!m_world)
        return;
    m_world->SetAreaLoadListener(nullptr);
    m_world->Clear();
    ActiveWorld::ClearMain(m_world);
    delete m_world;
    m_world = nullptr;
}

void MainGameState::CreateCameras()
{
    const float width = static_cast<float>(m_window ? m_window->GetWidth() : DefaultWidth);
    const float height = static_cast<float>(m_window ? m_window->GetHeight() : DefaultHeight);
    m_camera = ENGINE_NEW OrthoCamera(width, height);
    if (m_camera)
        GameView::SetMainCamera(m_camera);
    m_backgroundCamera = ENGINE_NEW PerspectiveCamera(width, height);
    if (m_window)
    {
        if (m_camera)
            m_window->AddResizeListener(m_camera);
        if (m_backgroundCamera)
            m_window->AddResizeListener(m_backgroundCamera);
    }
}

void MainGameState::CreateCameraControllers()
{
    GameManager* manager = GameManager::Find();
    GameInput* input = manager ? manager->GetGameInput() : nullptr;
    m_scrollingController = ENGINE_NEW ScrollingCameraController(input, m_camera, ScrollSpeed, ScrollZoomSpeed);
    m_characterShipController = ENGINE_NEW CharacterShipCameraController(input, m_camera);
    m_parallaxController = ENGINE_NEW ParallaxCameraController(m_backgroundCamera, m_camera);
    m_fixedController = ENGINE_NEW FixedPositionCameraController(m_camera, Vector3(0.0f, 0.0f, 0.0f));
    m_currentController = m_characterShipController;
    GameView::SetOffsetTarget(this);
}

void MainGameState::AddCameraOffset(const Vector3& offset)
{
    if (m_currentController)
        m_currentController->AddOffset(offset);
}

void MainGameState::DestroyCameras()
{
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

void MainGameState::CreateRenderTasks()
{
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
        m_sceneTask = ENGINE_NEW SceneRenderTask(target, 0, true, m_sceneQueue, nullptr,
                                                 m_world ? &m_world->GetObjectScene() : nullptr);
        if (!m_sceneTask)
            m_sceneQueue->RemoveReference();
        m_backgroundTask =
            ENGINE_NEW SceneRenderTask(target,
                                       SceneRenderTask::Clear_Color | SceneRenderTask::Clear_Depth |
                                           SceneRenderTask::Clear_Stencil,
                                       true, backgroundQueue, nullptr,
                                       m_world ? &m_world->GetSceneryScene() : nullptr);
        if (m_backgroundTask)
            m_backgroundTask->SetClearColor(0.7f, 1.0f, 1.0f, 1.0f);
        else
            backgroundQueue->RemoveReference();
    }
    else
    {
        if (m_sceneQueue)
            m_sceneQueue->RemoveReference();
        m_sceneQueue = nullptr;
        if (backgroundQueue)
            backgroundQueue->RemoveReference();
    }
    target->RemoveReference();
    // The picking pass looks under the cursor among what the scene queued.
    if (m_sceneTask)
        if (PickingManager* picking = PickingManager::Find())
            picking->CreatePickingRenderTask(m_sceneQueue);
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
        if (renderer)
            renderer->RemoveRenderTask(*task);
        (*task)->RemoveReference();
        *task = nullptr;
    }
    if (m_sceneQueue)
        m_sceneQueue->RemoveReference();
    m_sceneQueue = nullptr;
}

Spawnpoint* MainGameState::FindPlayerSpawnPoint()
{
    return m_world ? m_world->FindPlayerSpawnPoint() : nullptr;
}

Spawnpoint* MainGameState::GetPlayerSpawnPoint() const
{
    return m_world ? m_world->GetObjectAs<Spawnpoint>(m_playerSpawnPointId, true) : nullptr;
}

void MainGameState::OnAreaLoading()
{
    if (m_gameDirector)
        m_gameDirector->ClearRegistrations();
}

void MainGameState::OnAreaLoaded()
{
    Spawnpoint* spawnPoint = FindPlayerSpawnPoint();
    m_playerSpawnPointId = spawnPoint ? spawnPoint->GetId() : InvalidGameObjectId;
    WorldArea* area = m_world ? m_world->GetCurrentArea() : nullptr;
    if (AreaRenderObject* rendering = area ? area->GetAreaRenderObject() : nullptr)
        rendering->SetCamera(m_camera);
}

PlayerCharacter* MainGameState::GetPlayerCharacter() const
{
    if (!m_world || m_playerIndex < 0)
        return nullptr;
    const Vector<WorldPlayer*>& players = m_world->GetPlayers();
    if (static_cast<size_t>(m_playerIndex) >= players.size())
        return nullptr;
    return PlayerCharacter::From(players[static_cast<size_t>(m_playerIndex)]);
}

void MainGameState::SpawnPlayer()
{
    Spawnpoint* spawnPoint = GetPlayerSpawnPoint();
    if (!m_world || !spawnPoint)
        return;
    if (static_cast<int32_t>(m_world->GetPlayers().size()) >= m_wantedPlayers)
        return;
    GameObject* spawned = spawnPoint->SpawnObject();
    if (!spawned)
        return;
    if (!dynamic_cast<PlayerCharacter*>(spawned))
    {
        LogError(L"Spawnpoint is not spawning Players.");
        GameWorld::DiscardObject(spawned);
        return;
    }
    if (!m_world->AddObject(spawned))
        GameWorld::DiscardObject(spawned);
}

void MainGameState::Enter()
{
    // A start whose area could not be read leaves nothing to play in: the player is told
    // which file it was and goes back to the main menu from the message.
    GameManager* manager = GameManager::Find();
    const bool startsAnArea = manager && (manager->GetStartType() == GameManager::StartType_NewGame ||
                                          manager->GetStartType() == GameManager::StartType_Load);
    if (startsAnArea && m_world && !m_world->GetCurrentArea())
    {
        WorldMap* worldMap = m_world->GetWorldMap();
        const AreaInfo* info = worldMap ? worldMap->GetCurrentAreaInfo() : nullptr;
        MissingFileReporter::Instance().ReportMissingArea(info ? info->areaFile : std::wstring());
    }
    OnAreaLoaded();
    if (m_sceneTask)
        m_sceneTask->SetCamera(m_camera);
    if (Box2DManager* physics = Box2DManager::Find())
        if (Box2DDebugRenderTask* debugView = physics->GetDebugRenderTask())
            debugView->SetCamera(m_camera);

    if (!GetPlayerCharacter())
        SpawnPlayer();

    PlayerCharacter* player = GetPlayerCharacter();
    if (m_characterShipController)
    {
        if (player)
            m_characterShipController->SetTarget(player->GetId(), player->GetCenterSegmentPosition());
        else
            m_characterShipController->SetTarget(InvalidGameObjectId, Vector3());
    }
    m_currentController = m_characterShipController;
    if (WorldArea* area = m_world ? m_world->GetCurrentArea() : nullptr)
        area->GetStartupScript().Run();

    ShowHud(true);
    ShowHurtEffect(true);
}

void MainGameState::Exit()
{
    AudioManager* audio = AudioManager::Find();
    if (audio && audio->IsInitialised())
        audio->SetListenerAttributes(Matrix44(), Vector3());
    if (m_characterShipController)
        m_characterShipController->SetTarget(InvalidGameObjectId, Vector3());
    m_currentController = m_scrollingController;
    ClearDelayedEvents();
    // An autosave not written by now belongs to the game being left.
    m_autosaveRequested = false;
    if (m_gameDirector)
        m_gameDirector->ClearRegistrations();
    HidePage(HudPagePath);
    HidePage(HurtEffectPagePath);
    if (m_subState == MainGameSubState::PauseMenu)
        HidePage(PausePagePath);
    // The game's event scripts (area start-up scripts, triggers) ran in the shared state;
    // what they left behind goes with the game.
    if (GlobalScriptSpace* space = GlobalScriptSpace::Find())
        space->CollectGarbage();
}

void MainGameState::Update(float dt)
{
    if (SaveManager* saves = SaveManager::Find())
        saves->UpdateAutosave(dt, m_world, m_subState == MainGameSubState::Play);
    if (m_world)
        m_world->Update(dt);
    if (m_currentController)
        m_currentController->Update(dt);
    if (m_parallaxController)
        m_parallaxController->Update(dt);

    PlayerCharacter* player = GetPlayerCharacter();
    AudioManager* audio = AudioManager::Find();
    if (player && audio)
    {
        // The listener looks into the screen from above the player, right-handed.
        Matrix44 frame;
        frame.m[0] = -1.0f; frame.m[1] = 0.0f; frame.m[2] = 0.0f;
        frame.m[4] = 0.0f; frame.m[5] = 1.0f; frame.m[6] = 0.0f;
        frame.m[8] = 0.0f; frame.m[9] = 0.0f; frame.m[10] = -1.0f;
        const Vector3 position = player->GetPosition();
        frame.m[12] = position.x;
        frame.m[13] = position.y;
        frame.m[14] = position.z + ListenerHeight;
        audio->SetListenerAttributes(frame, player->GetVelocity());
    }

    UIManager* ui = UIManager::Find();
    if (!ui || !ui->AreEventsBlocked())
    {
        HandleGameActions();
        RunDelayedEvents(dt);
    }

    if (QuestManager* quests = QuestManager::Find())
        quests->Update(dt);

    if (const MainGameSubStates::Row* row = MainGameSubStates::FindCurrent(m_subState))
    {
        if (row->world == MainGameSubStates::World::Running && m_gameDirector)
        {
            m_gameDirector->Update(dt);
            RecordScenarioTime(*m_gameDirector, dt);
        }
        else if (row->world == MainGameSubStates::World::HeldPaused)
            Pause();
        if (row->work == MainGameSubStates::Work::TowToTown && !IsScreenFading())
        {
            MoveToNearestTown();
            m_requestedSubState = MainGameSubState::Play;
        }
        else if (row->work == MainGameSubStates::Work::BackToShip)
            ReturnToActiveShip();
    }

    if (GameEffectManager* effects = GameEffectManager::Find())
        effects->Update(dt);

    if (m_requestedSubState != MainGameSubState::None)
    {
        const MainGameSubState requested = m_requestedSubState;
        m_requestedSubState = MainGameSubState::None;
        SetSubState(requested);
    }

    // Asked for by a quest completed or a section started during the frame: written now
    // that nothing of the frame is under way.
    if (m_autosaveRequested)
    {
        m_autosaveRequested = false;
        if (SaveManager* saves = SaveManager::Find())
            saves->WriteAutosave(m_world);
    }
}

void MainGameState::HandleGameActions()
{
    GameManager* manager = GameManager::Find();
    GameInput* input = manager ? manager->GetGameInput() : nullptr;
    if (!input)
        return;
    const MainGameSubStates::Row* row = MainGameSubStates::Find(m_subState);
    if (input->FindActiveEvent(GameAction_ToggleCharacterPages))
    {
        const MainGameSubState request = MainGameSubStates::ToggleCharacterPagesRule(m_subState);
        ASSERT(request != MainGameSubStates::Request_Unhandled,
               L"Substate case is not handled in Toggle Character Pages");
        if (MainGameSubStates::Find(request))
            m_requestedSubState = request;
    }
    if (input->FindActiveEvent(GameAction_Pause))
        m_requestedSubState = MainGameSubStates::PauseRule(m_subState);
    const bool questKeys = row && row->questKeys;
    if (questKeys && input->FindActiveEvent(GameAction_OpenQuestLog))
        m_requestedSubState = MainGameSubState::QuestLogMainQuests;
    if (questKeys && input->FindActiveEvent(GameAction_OpenWorldMap))
        m_requestedSubState = MainGameSubState::QuestLogWorldMap;
    if (input->FindActiveEvent(GameAction_Escape))
    {
        const MainGameSubState request = MainGameSubStates::EscapeRule(m_subState);
        if (request == MainGameSubStates::Request_Unhandled)
            LogError(L"Escape press not handled for event: %d", static_cast<int32_t>(m_subState));
        else if (request == MainGameSubStates::Request_Previous)
            m_requestedSubState = m_previousSubState;
        else if (MainGameSubStates::Find(request))
            m_requestedSubState = request;
    }
    if (input->FindActiveEvent(GameAction_QuickSave))
        if (SaveManager* saves = SaveManager::Find())
            saves->QuickSave(m_world, m_subState == MainGameSubState::Play);
}

void MainGameState::RunDelayedEvents(float dt)
{
    // By index: a script may add events (they wait for the next update, whatever their
    // delay) and must never see its own entry moved under it.
    const size_t due = m_delayedEvents.size();
    size_t end = due;
    size_t i = 0;
    while (i < end)
    {
        m_delayedEvents[i].remaining -= dt;
        if (m_delayedEvents[i].remaining > 0.0f)
        {
            ++i;
            continue;
        }
        ScriptedEvent* event = m_delayedEvents[i].event;
        // Taken out before it runs: the script may clear or add events.
        m_delayedEvents[i] = m_delayedEvents[end - 1];
        m_delayedEvents.erase(m_delayedEvents.begin() + static_cast<std::ptrdiff_t>(end - 1));
        --end;
        if (event)
            event->Run();
        delete event;
        // A script that cleared the list leaves nothing of this walk to examine.
        if (end > m_delayedEvents.size())
            end = m_delayedEvents.size();
    }
}

void MainGameState::StartConversation(GameObjectId playerId, GameObjectId npcId, Conversation* conversation)
{
    m_conversationPlayerId = playerId;
    m_conversationNpcId = npcId;
    m_conversation = conversation;
    SetRequestedSubState(MainGameSubState::Conversation);
}

void MainGameState::StartConversationWith(NonPlayerCharacter* character)
{
    if (!character)
        return;
    const int32_t state = character->GetMovementState();
    if (state >= CharacterState_Dying && state <= CharacterState_FadingOut)
        return;
    UIManager* ui = UIManager::Find();
    if (ConversationPage* page = ui ? ui->FindPageT<ConversationPage>(ConversationPagePath) : nullptr)
        page->StartConversationWith(character, GetPlayerCharacter());
    SetRequestedSubState(MainGameSubState::Conversation);
}

void MainGameState::AddDelayedEvent(const char* script, float delay)
{
    ScriptedEvent* event = ENGINE_NEW ScriptedEvent(script);
    if (!event)
        return;
    m_delayedEvents.push_back(DelayedEvent{event, delay});
}

void MainGameState::ClearDelayedEvents()
{
    // Emptied before the events are deleted, so that nothing walks a half-deleted list.
    Vector<DelayedEvent> events;
    events.swap(m_delayedEvents);
    for (DelayedEvent& entry : events)
        delete entry.event;
}

void MainGameState::SetSubState(MainGameSubState subState)
{
    if (subState == m_subState)
        return;
    LeaveSubState();
    const MainGameSubStates::Row* row = MainGameSubStates::Find(subState);
    if (row)
        EnterSubState(*row);
    else
        LogError(L"Invalid State: %d", static_cast<int32_t>(subState));
    m_subState = row ? row->storedAs : subState;
}

void MainGameState::LeaveSubState()
{
    m_previousSubState = m_subState;
    LeaveSubStateWork(m_subState);
}

void MainGameState::EnterSubState(const MainGameSubStates::Row& row)
{
    using Table = MainGameSubStates;
    if (row.world == Table::World::Running)
        Resume();
    else if (row.world == Table::World::Paused)
        Pause();

    if (row.camera == Table::Camera::CharacterShip)
        m_currentController = m_characterShipController;
    else if (row.camera == Table::Camera::FixedPosition)
        m_currentController = m_fixedController;

    if (row.work == Table::Work::Cutscene)
        PlayerMessages::HideInformation();
    else if (row.work == Table::Work::TowToTown)
        StartTransitionFade(L"A tow ship brings you back to town.");
    else if (row.work == Table::Work::BackToShip)
    {
        // A section that rescues the player names the rescuer; it has no name yet.
        QuestManager* quests = QuestManager::Find();
        NarrativeSection* section = quests ? quests->GetCurrentNarrativeSection() : nullptr;
        const bool rescue = section && section->GetRadioAction() == RescueRadioAction;
        StartTransitionFade(rescue ? L"You are carried back to your ship." : L"You return to your ship.");
    }

    if (row.pageUse == Table::Page::Own)
        ShowPage(row.page);
    else if (row.pageUse == Table::Page::HeldPath && !m_subStatePagePath.empty())
        ShowPage(m_subStatePagePath.c_str());

    if (row.hudOnEntering != Table::Hud::Unchanged)
        ShowHud(row.hudOnEntering == Table::Hud::Shown);

    // The dock screen opens on its register or its manage panel.
    if (row.subState == MainGameSubState::DockRegister || row.subState == MainGameSubState::DockManage)
        if (DockMenuPage* page = dynamic_cast<DockMenuPage*>(FindShownPage(row.page)))
            page->SetMenuPanel(row.subState == MainGameSubState::DockRegister ? DockMenuPage::Panel_Register
                                                                               : DockMenuPage::Panel_Manage);

    // The inventory screen shows the player's items and frames the player.
    if (row.subState == MainGameSubState::Clothing)
        if (ClothingPage* page = dynamic_cast<ClothingPage*>(FindShownPage(row.page)))
            page->SetCharacter(GetPlayerCharacter());

    // The crafting, store and stash screens work on the player; the store screen on the
    // store being visited as well.
    if (row.subState == MainGameSubState::Crafting)
        if (CraftingPage* page = dynamic_cast<CraftingPage*>(FindShownPage(row.page)))
            page->SetCharacter(GetPlayerCharacter());
    if (row.subState == MainGameSubState::Store)
        if (StorePage* page = dynamic_cast<StorePage*>(FindShownPage(row.page)))
        {
            page->SetCharacter(GetPlayerCharacter());
            page->SetStore(m_openStore);
        }
    if (row.subState == MainGameSubState::PlayerStash)
        if (PlayerStashPage* page = dynamic_cast<PlayerStashPage*>(FindShownPage(row.page)))
            page->SetCharacter(GetPlayerCharacter());
}

void MainGameState::OpenStore(Store* store)
{
    // The new reference first, so that opening the store that is already open (held by
    // nobody else) never deletes it.
    if (store)
        store->AddReference();
    if (m_openStore)
        m_openStore->RemoveReference();
    m_openStore = store;
    SetRequestedSubState(MainGameSubState::Store);
}

void MainGameState::ReleaseOpenStore()
{
    if (!m_openStore)
        return;
    Store* store = m_openStore;
    m_openStore = nullptr;
    store->RemoveReference();
}

void MainGameState::LeaveSubStateWork(MainGameSubState subState)
{
    using Table = MainGameSubStates;
    const Table::Row* row = Table::FindCurrent(subState);
    if (!row)
    {
        LogError(L"Invalid State: %d", static_cast<int32_t>(subState));
        return;
    }

    if (row->hudOnLeaving != Table::Hud::Unchanged)
        ShowHud(row->hudOnLeaving == Table::Hud::Shown);

    if (row->pageUse == Table::Page::Own)
        HidePage(row->page);
    else if (row->pageUse == Table::Page::HeldPath && !m_subStatePagePath.empty())
        HidePage(m_subStatePagePath.c_str());
    else if (row->pageUse == Table::Page::ShownByItself)
    {
        HidePage(row->page);
        if (UIManager* ui = UIManager::Find())
            if (ui->GetPageMap().count(row->page) != 0)
                ui->UnloadPage(row->page);
    }

    if (row->work == Table::Work::Cutscene)
        m_cutsceneName.clear();
    else if (row->work == Table::Work::TowToTown || row->work == Table::Work::BackToShip)
    {
        ScreenFadeSetupInfo fade;
        fade.fadeInTime = TransitionFadeInTime;
        StartScreenFade(fade);
    }

    if (subState == MainGameSubState::Store || subState == MainGameSubState::PlayerStash)
        ReleaseOpenStore();

    if (row->resumesOnLeaving)
        Resume();
    // Leaving game over revives a dying or dead player.
    if (subState == MainGameSubState::GameOver)
        if (PlayerCharacter* player = GetPlayerCharacter())
            player->Revive();
}

void MainGameState::Resume()
{
    GameManager* manager = GameManager::Find();
    if (manager)
        manager->ResumePlay();
    else if (Box2DManager* physics = Box2DManager::Find())
        physics->SetPaused(false);
    if (m_world)
        m_world->SetPaused(false);
}

void MainGameState::Pause()
{
    if (GameManager* manager = GameManager::Find())
        manager->SetPaused(true);
    else if (m_world)
        m_world->SetPaused(true);
}

void MainGameState::ShowPage(const char* path)
{
    if (!path)
        return;
    if (UIManager* ui = UIManager::Find())
        ui->ShowPage(path);
}

void MainGameState::HidePage(const char* path)
{
    if (!path)
        return;
    if (UIManager* ui = UIManager::Find())
        ui->HidePage(path);
}

UIPage* MainGameState::FindShownPage(const char* path)
{
    // A page that could not be loaded has already been reported by the show.
    UIManager* ui = UIManager::Find();
    return ui && ui->GetPageMap().count(path) ? ui->GetPage(path) : nullptr;
}

void MainGameState::ShowHud(bool show)
{
    if (!show || !m_hudEnabled)
    {
        HidePage(HudPagePath);
        return;
    }
    ShowPage(HudPagePath);
    if (HUDPage* hud = dynamic_cast<HUDPage*>(FindShownPage(HudPagePath)))
    {
        PlayerCharacter* player = GetPlayerCharacter();
        hud->SetBoundCharacter(player ? player->GetId() : InvalidGameObjectId, player);
    }
}

void MainGameState::ShowHurtEffect(bool show)
{
    if (!show)
    {
        HidePage(HurtEffectPagePath);
        return;
    }
    ShowPage(HurtEffectPagePath);
    if (HurtEffectPage* hurt = dynamic_cast<HurtEffectPage*>(FindShownPage(HurtEffectPagePath)))
    {
        PlayerCharacter* player = GetPlayerCharacter();
        hurt->SetBoundCharacter(player ? player->GetId() : InvalidGameObjectId, player);
    }
}

void MainGameState::StartScreenFade(const ScreenFadeSetupInfo& setup)
{
    UIManager* ui = UIManager::Find();
    if (!ui)
        return;
    ui->ShowPage(ScreenFadePagePath);
    UIPage* page = ui->GetPageMap().count(ScreenFadePagePath) ? ui->GetPage(ScreenFadePagePath) : nullptr;
    if (ScreenFadePage* fade = dynamic_cast<ScreenFadePage*>(page))
        fade->StartFade(setup);
}

void MainGameState::StartTransitionFade(const wchar_t* text)
{
    PlayerMessages::ShowInformation(text, TransitionTextSeconds);
    ScreenFadeSetupInfo fade;
    fade.fadeInTime = 0.0f;
    fade.holdTime = TransitionHoldTime;
    fade.fadeOutTime = TransitionFadeOutTime;
    fade.fadeColour = Vector4(0.0f, 0.0f, 0.0f, 1.0f);
    StartScreenFade(fade);
}

bool MainGameState::IsScreenFading() const
{
    UIManager* ui = UIManager::Find();
    if (!ui || ui->GetPageMap().count(ScreenFadePagePath) == 0)
        return false;
    ScreenFadePage* fade = dynamic_cast<ScreenFadePage*>(ui->GetPage(ScreenFadePagePath));
    return fade && fade->GetRemainingFadeTime() > 0.0f;
}

void MainGameState::MoveToNearestTown()
{
    WorldMap* map = m_world ? m_world->GetWorldMap() : nullptr;
    if (!map)
        return;
    const AreaCoords town = map->FindNearestTown();
    if (town == InvalidAreaCoords)
        return;
    if (PlayerCharacter* player = GetPlayerCharacter())
        m_world->StartAreaTransition(player, AreaTransition_ToCoords, false, town.x, town.y);
}

void MainGameState::ReturnToActiveShip()
{
    if (IsScreenFading())
        return;
    m_requestedSubState = MainGameSubState::Play;
    PlayerCharacter* player = GetPlayerCharacter();
    if (!player)
    {
        LogError(L"Missing player");
        return;
    }
    // The ship's last control panel, or the ship itself when it has none.
    DockManager* docks = DockManager::Find();
    Vector3 target;
    if (!docks || !docks->GetReturnPosition(target))
    {
        LogError(L"Player has no active ship.");
        return;
    }
    player->SetPosition(target);
}

void MainGameState::ContinueAfterGameOver()
{
    QuestManager* quests = QuestManager::Find();
    NarrativeSection* section = quests ? quests->GetCurrentNarrativeSection() : nullptr;
    if (!section || section->ShouldRestartToTown())
    {
        // Alive before the move: the player that arrives in town is the one carried over.
        if (PlayerCharacter* player = GetPlayerCharacter())
            player->Revive();
        MoveToNearestTown();
        m_requestedSubState = MainGameSubState::Play;
        return;
    }
    GameManager* manager = GameManager::Find();
    if (!manager)
        return;
    manager->SetStartType(GameManager::StartType_NewGame, nullptr);
    manager->ReturnToMenu();
    manager->StartGame();
}
