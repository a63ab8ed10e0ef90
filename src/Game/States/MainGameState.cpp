#include "Game/States/MainGameState.h"

#include "Box2D/Box2DManager.h"
#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Engine/Window/Window.h"
#include "Game/AI/GameDirector/GameDirector.h"
#include "Game/Audio/AudioManager.h"
#include "Game/GameEffects/GameEffectManager.h"
#include "Game/GameManager.h"
#include "Game/GameObject/Character/NonPlayerCharacter.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Spawnpoint.h"
#include "Game/Generation/ContentWorldSetup.h"
#include "Game/Input/GameInput.h"
#include "Game/Quest/NarrativeSection.h"
#include "Game/Quest/QuestManager.h"
#include "Game/States/MainGameKeys.h"
#include "Game/States/ScenarioTimeRecorder.h"
#include "Game/Store/Store.h"
#include "Game/UI/Conversation/ConversationPage.h"
#include "Game/UI/MissingFileReporter.h"
#include "Game/UI/PlayPage.h"
#include "Game/UI/TipSelector.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameView.h"
#include "Game/World/GameWorld.h"
#include "Game/World/PlayerMessages.h"
#include "Game/World/SaveManager.h"
#include "Game/World/WorldMap.h"
#include "Lua/GlobalScriptSpace.h"
#include "UI/UIManager.h"

#include <new>

MainGameState* MainGameState::s_underConstruction = nullptr;

namespace
{
// The narrative sections whose radio call brings the player back to the ship.
const int32_t RescueRadioAction = 2;
// Where the sound listener sits above the player.
const float ListenerHeight = 120.0f;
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
    m_view.CreateRenderTasks(m_window, m_world);
    m_view.CreateCameras(m_window);
    m_view.CreateControllers(manager ? manager->GetGameInput() : nullptr);
    GameView::SetOffsetTarget(this);
    m_gameDirector = ENGINE_NEW GameDirector(m_world);
    m_lootManager.Load(m_world ? m_world->GetItemFactory() : nullptr);
    WorldLoot::Register(this);
    m_view.AttachCameras();
}

MainGameState::~MainGameState()
{
    if (WorldLoot::Get() == this)
        WorldLoot::Register(nullptr);
    GameView::ClearOffsetTarget(this);
    delete m_gameDirector;
    m_gameDirector = nullptr;
    m_view.DestroyControllers();
    m_view.DestroyCameras();
    ReleaseOpenStore();
    ClearDelayedEvents();
    m_view.DestroyRenderTasks();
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

void MainGameState::AddCameraOffset(const Vector3& offset)
{
    m_view.AddOffset(offset);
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
    m_view.ShowArea(m_world ? m_world->GetCurrentArea() : nullptr);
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
    if (!GetPlayerCharacter())
        SpawnPlayer();
    m_view.Enter(GetPlayerCharacter());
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
    m_view.Exit();
    ClearDelayedEvents();
    // An autosave not written by now belongs to the game being left.
    m_autosaveRequested = false;
    if (m_gameDirector)
        m_gameDirector->ClearRegistrations();
    m_pages.Hide(MainGameSubStates::HudPagePath);
    m_pages.Hide(MainGameSubStates::HurtEffectPagePath);
    if (m_subState == MainGameSubState::PauseMenu)
        m_pages.Hide(MainGameSubStates::PausePagePath);
    // The game's event scripts (area start-up scripts, triggers) ran in the shared state;
    // what they left behind goes with the game.
    if (GlobalScriptSpace* space = GlobalScriptSpace::Find())
        space->CollectGarbage();
}

void MainGameState::Update(float dt)
{
    if (SaveManager* saves = SaveManager::Find())
        saves->UpdateAutosave(dt, m_world, IsSavable());
    if (m_world)
        m_world->Update(dt);
    // A page or a conversation over play holds the view where it was.
    const MainGameSubStates::Row* row = MainGameSubStates::FindCurrent(m_subState);
    m_view.Update(dt, row && row->pageUse != MainGameSubStates::Page::None);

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
        m_delayedEvents.Run(dt);
    }

    if (QuestManager* quests = QuestManager::Find())
        quests->Update(dt);

    if (const MainGameSubStates::Row* row = MainGameSubStates::FindCurrent(m_subState))
    {
        if (row->world == MainGameSubStates::World::Running && m_gameDirector)
        {
            m_gameDirector->Update(dt);
            ScenarioTimeRecorder::Record(*m_gameDirector, dt);
        }
        else if (row->world == MainGameSubStates::World::HeldPaused)
            Pause();
        if (m_journeys.Update(row->work, m_world, GetPlayerCharacter()))
            m_requestedSubState = MainGameSubState::Play;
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
    // that nothing of the frame is under way. A move to another area asked for with it
    // (a story's teleport) is waited for: the save must hold the player where the story
    // put him, in the new area, not where he stood when he was sent off.
    const bool moving = m_world && m_world->GetTransitionRequest().IsPending();
    if (m_autosaveRequested && !moving)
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
    const MainGameKeys::Result keys = MainGameKeys::Read(*input, m_subState, m_previousSubState);
    if (keys.request != MainGameSubState::None)
        m_requestedSubState = keys.request;
    if (keys.quickSave)
        if (SaveManager* saves = SaveManager::Find())
            saves->QuickSave(m_world, IsSavable());
}

bool MainGameState::IsSavable() const
{
    // A save of a dying player would only lead back to the game over page, and would
    // overwrite the save the player could still go back to.
    const PlayerCharacter* player = GetPlayerCharacter();
    return m_subState == MainGameSubState::Play && !(player && player->IsDyingOrDead());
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
    if (ConversationPage* page = ui ? ui->FindPageT<ConversationPage>(MainGameSubStates::ConversationPagePath) : nullptr)
        page->StartConversationWith(character, GetPlayerCharacter());
    SetRequestedSubState(MainGameSubState::Conversation);
}

void MainGameState::AddDelayedEvent(const char* script, float delay, bool fromSavedText)
{
    m_delayedEvents.Add(script, delay, fromSavedText);
}

void MainGameState::ClearDelayedEvents()
{
    m_delayedEvents.Clear();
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

    m_view.UseController(row.camera);

    if (row.work == Table::Work::Cutscene)
        PlayerMessages::HideInformation();
    else if (row.work == Table::Work::BackToShip)
    {
        // A section that rescues the player names the rescuer; it has no name yet.
        QuestManager* quests = QuestManager::Find();
        NarrativeSection* section = quests ? quests->GetCurrentNarrativeSection() : nullptr;
        m_journeys.Begin(row.work, section && section->GetRadioAction() == RescueRadioAction);
    }
    else
        m_journeys.Begin(row.work, false);

    // The page is shown, then handed what the table says it needs.
    PlayPageEntry entry;
    entry.subState = row.subState;
    entry.player = GetPlayerCharacter();
    if (row.needs == Table::Needs::PlayerAndStore)
        entry.store = m_openStore;
    if (row.needs == Table::Needs::Cutscene)
        entry.cutscene = m_cutsceneName;
    // A page with nothing to show (a cutscene that cannot play) would leave an empty screen
    // that nothing ends, so play goes on instead.
    if (!m_pages.Enter(row, entry) && row.needs == Table::Needs::Cutscene)
        SetRequestedSubState(MainGameSubState::Play);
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

    m_pages.Leave(*row, GetPlayerCharacter());

    if (row->work == Table::Work::Cutscene)
        m_cutsceneName.clear();
    else
        m_journeys.End(row->work);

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

void MainGameState::ShowHud(bool show)
{
    m_pages.ShowHud(show, GetPlayerCharacter());
}

void MainGameState::ShowHurtEffect(bool show)
{
    m_pages.ShowHurtEffect(show, GetPlayerCharacter());
}

void MainGameState::StartScreenFade(const ScreenFadeSetupInfo& setup)
{
    m_pages.StartScreenFade(setup);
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
        MainGameJourneys::MoveToNearestTown(m_world, GetPlayerCharacter());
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
