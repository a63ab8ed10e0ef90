#include "Game/GameManager.h"

#include "Box2D/Box2DContactListener.h"
#include "Box2D/Box2DDebugRenderTask.h"
#include "Box2D/Box2DManager.h"
#include "Core/Assert.h"
#include "Core/IO/FileUtilities.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/WideFormat.h"
#include "Engine/Cursor/CursorManager.h"
#include "Engine/Window/Window.h"
#include "Game/AI/Characters/CharacterAIClasses.h"
#include "Game/AI/SimpleAIController.h"
#include "Game/Audio/AudioManager.h"
#include "Game/ConfigManager.h"
#include "Game/GameObject/Character/CharacterController.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameEffects/PlayerPosParameter.h"
#include "Game/Controllers/ShipController.h"
#include "Game/Input/GameInput.h"
#include "Game/Input/GameInputDeviceManager.h"
#include "Game/Input/UserCharacterController.h"
#include "Game/Debug/FrameRateMonitor.h"
#include "Game/GameObject/Island/BlockGridCollisionEventGenerator.h"
#include "Game/GameObject/Pickups/PickupContactModifier.h"
#include "Game/GameObject/Creatures/CreatureCollisionEventGenerator.h"
#include "Game/GameObject/Creatures/CreatureContactModifier.h"
#include "Game/GameObject/Projectile/ProjectileModifierRegistry.h"
#include "Game/Generation/Dungeon/Strategies/DungeonStrategyClasses.h"
#include "Game/Generation/Descriptors/DungeonStrategyRegistry.h"
#include "Game/Items/EquipColours.h"
#include "Game/Quest/QuestManager.h"
#include "Game/ScriptFunctions/GameScriptFunctions.h"
#include "Game/States/MainGameState.h"
#include "Game/States/MenuState.h"
#include "Game/World/AreaCacheManager.h"
#include "Game/Dock/DockManager.h"
#include "Game/World/SaveManager.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldMap.h"
#include "Game/StatsTracker.h"
#include "Game/UI/FriendlyErrorPage.h"
#include "Game/UI/PlayPage.h"
#include "Game/UI/GameUIClasses.h"
#include "Lua/GlobalScriptSpace.h"
// Creature weapons, firing patterns and the on-ground creature AIs.
#include "Game/AI/CreatureBehaviourClasses.h"
#include "Game/GameObject/Creatures/Weapons/CreatureShieldContactModifier.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"
#include "Platform/PlatformCursor.h"
#include "Platform/PlatformWindow.h"
#include "Render/Material/MaterialManager.h"
#include "Render/OrthoCamera.h"
#include "Render/Renderer/Renderer.h"
#include "Render/Texture/TextureManager.h"
#include "UI/UIManager.h"

#include <cstring>

GameManager::GameManager()
{
    PlayerMessages::Register(&m_playerMessages);
    PlayControl::Register(this);
    GamePageHost::Register(&m_pageLink);
}

GameManager::~GameManager()
{
    if (PlayerMessages::Get() == &m_playerMessages)
        PlayerMessages::Register(nullptr);
    if (PlayControl::Get() == this)
        PlayControl::Register(nullptr);
    if (GamePageHost::Get() == &m_pageLink)
        GamePageHost::Register(nullptr);
    CreatureBehaviourClasses::Install(nullptr, nullptr, nullptr);
    CreatureBehaviourClasses::InstallSquidAIs(nullptr);
    m_controllerClasses.clear();
    m_aiClasses.clear();
    m_onGroundCreatureAIClasses.clear();
    m_creatureWeaponClasses.clear();
    m_squidAIClasses.clear();
    m_firingPatternClasses.clear();
    if (ProjectileModifierRegistry::GetBehaviourClasses() == &m_behaviourModifierClasses)
        ProjectileModifierRegistry::Register(nullptr, nullptr);
    DungeonStrategyRegistry::Register(DungeonStrategyRegistry::Builders(), nullptr);
    m_behaviourModifierClasses.clear();
    m_collisionModifierClasses.clear();
    m_regionRemoverClasses.clear();
    m_connectionPlacerClasses.clear();
    m_connectionAdjusterClasses.clear();
    m_entranceSelectorClasses.clear();
    // Shutdown normally went first; a manager destroyed without it still lets go.
    Shutdown();
}

void GameManager::SetWindow(Window* window)
{
    if (window)
        window->AddReference();
    if (m_window)
        m_window->RemoveReference();
    m_window = window;
}

void GameManager::Init()
{
    CreateCursors();
    CharacterControllerSource::Register(this);
    NonPlayerCharacterLink::Register(&m_npcLink);
    AirshipDockLink::Register(&m_shipLink);
    if (GlobalScriptSpace* space = GlobalScriptSpace::Find())
        RegisterGameScriptFunctions(*space);
    RegisterClasses();
    LoadEquipColourDefinitions();
    if (m_window)
        CreateInput();
    InitAudio();
    if (TextureManager* textures = TextureManager::Find())
        textures->PreloadTextures();

    m_menuState = ENGINE_NEW MenuState();
    // The menu's pages are laid out by the UI camera, which follows the window's size.
    Renderer* renderer = Renderer::Find();
    UIManager* ui = UIManager::Find();
    if (renderer && renderer->GetWindow() && ui && ui->GetCamera())
        renderer->GetWindow()->AddResizeListener(ui->GetCamera());
    m_mainGameState = ENGINE_NEW MainGameState();
    // Contact hooks of the game's objects; the physics manager's contact listener owns them.
    if (Box2DManager* physics = Box2DManager::Find())
        if (Box2DContactListener* contacts = physics->GetContactListener())
        {
            contacts->AddContactModifier(ENGINE_NEW PickupContactModifier());
            contacts->AddContactModifier(ENGINE_NEW CreatureContactModifier());
            // Creature shields never push their owners, nor anyone while lowered.
            contacts->AddContactModifier(ENGINE_NEW CreatureShieldContactModifier());
        }

    // Grids that strike each other or other objects take impact damage; creatures that bump
    // into each other are told of it.
    if (Box2DManager* physics = Box2DManager::Find())
        if (Box2DContactListener* contacts = physics->GetContactListener())
        {
            contacts->AddCollisionEventGenerator(ENGINE_NEW BlockGridCollisionEventGenerator());
            contacts->AddCollisionEventGenerator(ENGINE_NEW CreatureCollisionEventGenerator());
        }

    // The character controllers once more, as the first registration made them.
    RegisterControllerClasses();
    SwitchState(m_menuState);

    // The quests ask whether the game is in play and have autosaves written.
    if (QuestManager* quests = QuestManager::Find())
        quests->SetGameLink(&m_questLink);
}

void GameManager::CreateCursors()
{
    CursorManager* cursors = CursorManager::Find();
    if (!cursors)
        return;
    struct CursorResource
    {
        int32_t id;
        int32_t resource;
    };
    static const CursorResource resources[] = {
        {Cursor_ShipControl, 113}, {Cursor_Aim, 114}, {Cursor_ModeOne, 118},
        {Cursor_ModeTwo, 117},     {Cursor_ModeThree, 115}, {Cursor_Tool, 116},
    };
    cursors->CreateSystemCursor(Cursor_Arrow, CursorManager::SystemArrow);
    for (const CursorResource& cursor : resources)
        cursors->CreateCursor(cursor.id, cursor.resource);
}

void GameManager::RegisterClasses()
{
    // The other game registries stay empty until their behaviour classes exist.
    RegisterControllerClasses();
    // Projectile modifiers: projectiles build theirs through the registry.
    ProjectileModifierRegistry::FillClasses(m_behaviourModifierClasses, m_collisionModifierClasses);
    ProjectileModifierRegistry::Register(&m_behaviourModifierClasses, &m_collisionModifierClasses);
    DungeonStrategyClasses::FillClasses(m_regionRemoverClasses, m_connectionPlacerClasses, m_connectionAdjusterClasses,
                                        m_entranceSelectorClasses);
    DungeonStrategyClasses::Register(&m_regionRemoverClasses, &m_connectionPlacerClasses, &m_connectionAdjusterClasses,
                                     &m_entranceSelectorClasses);
    if (UIManager* ui = UIManager::Find())
        RegisterGameUIClasses(ui);
    // Material parameters whose value comes from the game.
    if (MaterialManager* materials = MaterialManager::Find())
        PlayerPosParameter::Register(*materials);
    // The creatures' weapons, firing patterns and AIs, for the creatures built from data.
    CreatureBehaviourClasses::RegisterClasses(m_creatureWeaponClasses, m_firingPatternClasses,
                                              m_onGroundCreatureAIClasses);
    CreatureBehaviourClasses::Install(&m_creatureWeaponClasses, &m_firingPatternClasses,
                                      &m_onGroundCreatureAIClasses);
    CreatureBehaviourClasses::RegisterSquidClasses(m_squidAIClasses);
    CreatureBehaviourClasses::InstallSquidAIs(&m_squidAIClasses);
    // The behaviours of people, built from the controllers' AI files.
    CharacterAIClasses::RegisterClasses(m_aiClasses);
}

void GameManager::RegisterControllerClasses()
{
    RegisterBlueprint(m_controllerClasses, "UserCharacterController",
                      &CreateBlueprint<CharacterController, UserCharacterController>);
    RegisterBlueprint(m_controllerClasses, "SimpleAIController", &CreateBlueprint<CharacterController, SimpleAIController>);
}

void GameManager::CreateInput()
{
    m_inputDevices = ENGINE_NEW GameInputDeviceManager(m_window);
    if (!m_inputDevices)
        return;
    m_inputDevices->Initialise();
    m_gameInput = ENGINE_NEW GameInput(m_inputDevices);
    // The ship controllers steer from the game's actions.
    ShipController::SetInput(m_gameInput);
    if (UIManager* ui = UIManager::Find())
    {
        ui->SetInputSystem(m_gameInput);
        if (m_gameInput)
            ui->RegisterInputEvents();
    }
}

void GameManager::InitAudio(const wchar_t* audioConfigPath)
{
    ParseAudioGUIDs();
    AudioManager* audio = AudioManager::Find();
    if (audio)
    {
        // Audio names of data files (button sounds among them) become identifiers through
        // the table, unless a conversion was installed before.
        if (!audio->GetGuidConversionFunction())
            audio->SetGuidConversionFunction(&GetAudioGUID);
        audio->LoadBank("../Data/Audio/Master Bank.bank", true);
        audio->LoadBank("../Data/Audio/Master Bank.bank.strings", false);
        audio->LoadBank("../Data/Audio/Streaming.bank", false);
        audio->WaitForBanksLoaded();
    }

    ScriptSpace space;
    if (space.RunFile(audioConfigPath))
    {
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        float master = globals.GetFloat("masterVolume", 1.0f, true);
        float music = globals.GetFloat("musicVolume", 1.0f, true);
        float effects = globals.GetFloat("soundEffectsVolume", 1.0f, true);
        if (ConfigManager* config = ConfigManager::Find())
        {
            master = config->GetVolume(L"MasterVolume", master);
            music = config->GetVolume(L"MusicVolume", music);
            effects = config->GetVolume(L"EffectsVolume", effects);
        }
        if (audio)
        {
            audio->SetMixerStripVolume(master, MixerStrip::Master);
            audio->SetMixerStripVolume(music, MixerStrip::Music);
            audio->SetMixerStripVolume(effects, MixerStrip::SoundEffects);
        }
    }
    m_musicManager.LoadConfig();
}

void GameManager::Update(float dt)
{
    ShowPendingFileError();
    if (m_inputDevices)
        m_inputDevices->Update();
    if (m_gameInput && m_gameInput->FindActiveEvent(GameAction_Quit) && m_window)
        Platform::DestroyNativeWindow(m_window->GetHandle());
    if (m_currentState)
        m_currentState->Update(dt);
    UpdateAimCursor();
    if (m_musicManager.IsEnabled())
    {
        m_musicManager.UpdateMusic(dt);
        m_musicManager.UpdateAmbience(dt);
    }
}

void GameManager::ShowPendingFileError()
{
    if (LastFileError == 0)
        return;
    const std::wstring text = NarrowToWide(std::strerror(LastFileError));
    LastFileError = 0;
    UIManager* ui = UIManager::Find();
    FriendlyErrorPage* page = ui ? ui->FindPageT<FriendlyErrorPage>(FriendlyErrorPagePath) : nullptr;
    if (!page)
        return;
    page->SetMessage(text);
    ui->ShowPage(FriendlyErrorPagePath);
}

bool GameManager::InMenu() const
{
    return m_currentState && m_currentState == m_menuState;
}

bool GameManager::InPlay() const
{
    return m_currentState && m_currentState == m_mainGameState;
}

Character* GameManager::GetFirstCharacter() const
{
    GameWorld* world = m_mainGameState ? m_mainGameState->GetWorld() : nullptr;
    if (!world || world->GetPlayers().empty())
        return nullptr;
    return PlayerCharacter::From(world->GetPlayers().front());
}

void GameManager::UpdateAimCursor()
{
    // Only the menu and play choose a cursor; between them it stays as it is.
    if (!InMenu() && !InPlay())
        return;
    CursorManager* cursors = CursorManager::Find();
    if (!cursors)
        return;
    Character* character = InPlay() && !m_paused ? GetFirstCharacter() : nullptr;
    if (!character)
    {
        cursors->ActivateCursor(Cursor_Arrow);
        return;
    }
    switch (character->GetCursorMode())
    {
    case 1: cursors->ActivateCursor(Cursor_ModeOne); return;
    case 2: cursors->ActivateCursor(Cursor_ModeTwo); return;
    case 3: cursors->ActivateCursor(Cursor_ModeThree); return;
    default: break;
    }
    // A character without a controller aims at nothing: the cursor stays.
    CharacterController* controller = character->GetController();
    if (!controller)
        return;
    const int32_t mode = controller->GetAimingMode();
    switch (mode)
    {
    case AimPlaceable:
    case AimBackground:
    case AimPlatform: cursors->ActivateCursor(Cursor_Aim); break;
    case AimSolid: cursors->ActivateCursor(Cursor_ShipControl); break;
    default: LogError(L"Invalid aiming mode: %d", mode); break;
    }
}

void GameManager::SwitchState(GameState* next)
{
    if (m_currentState)
        m_currentState->Exit();
    m_currentState = next;
    if (m_currentState)
        m_currentState->Enter();
}

void GameManager::ReleaseCursor()
{
    Platform::ReleaseCursorClip();
    if (m_window)
    {
        m_window->SetCursorClipped(false);
        m_window->SetClipWanted(false);
    }
}

void GameManager::SetStartType(int32_t startType, const wchar_t* saveName)
{
    m_startType = startType;
    m_saveName = saveName ? saveName : L"";
}

void GameManager::StartGame()
{
    GameWorld* world = m_mainGameState ? m_mainGameState->GetWorld() : nullptr;
    if (m_startType == StartType_NewGame || m_startType == StartType_Load)
    {
        // The game before goes first, its active ship with it (which the docks write as it
        // goes); only then is the ship cache emptied for this game, so that nothing of the
        // game before lands in this game's files (dock ids start again in every game).
        if (world)
            world->UnloadArea(nullptr);
        if (DockManager* docks = DockManager::Find())
            docks->StartNewGame();
    }
    switch (m_startType)
    {
    case StartType_None: break;
    case StartType_NewGame:
        // Nothing of an earlier game carries over: its cached areas, ships, quests, map
        // and objects.
        if (AreaCacheManager* cache = AreaCacheManager::Find())
            cache->ClearCache();
        if (QuestManager* quests = QuestManager::Find())
        {
            quests->DeleteAllQuests();
            quests->StartNarrativeSection(QuestManager::FirstNarrativeSection);
        }
        if (world && world->GetWorldMap())
            world->GetWorldMap()->Generate();
        // The new map's start area, through the world's area loading.
        if (world)
            world->LoadCurrentArea();
        break;
    case StartType_Load:
        if (world)
        {
            SaveManager* saves = SaveManager::Find();
            const std::wstring path = !m_saveName.empty() ? m_saveName
                                                          : (saves ? saves->GetSavePath() : std::wstring());
            // A save that cannot be read has been reported (the world it would have replaced
            // is gone by then); the player starts in the map's current area rather than in an
            // empty world.
            if (path.empty() || !world->LoadArea(AreaFileKind::Archive, path, nullptr, InvalidAreaCoords))
                world->LoadCurrentArea();
        }
        break;
    default: LogError(L"Unknown StartType when attempting to call StartGame()"); break;
    }

    if (UIManager* loadingUI = UIManager::Find())
        loadingUI->ShowPage(MenuState::LoadingPagePath);
    if (m_mainGameState)
        m_mainGameState->SetRequestedSubState(MainGameSubState::Play);
    // Leaving the menu hides its pages, the loading page among them; an error the start
    // reported (a save that cannot be read) must stay in front of the player.
    UIManager* ui = UIManager::Find();
    UIPage* errorPage = ui && ui->GetPageMap().count(FriendlyErrorPagePath) ? ui->GetPage(FriendlyErrorPagePath) : nullptr;
    const bool errorShown = errorPage && errorPage->IsVisible();
    SwitchState(m_mainGameState);
    m_inGame = true;
    if (errorShown)
        ui->ShowPage(FriendlyErrorPagePath);

    // The session carries the seed of the world map (0 without a world).
    const int32_t seed = world && world->GetWorldMap() ? world->GetWorldMap()->GetWorldSeed() : 0;
    if (StatsTracker* stats = StatsTracker::Find())
    {
        Metrics::MetricsManager& metrics = stats->GetMetricsManager();
        if (metrics.StartNewGameSession(seed))
            metrics.Sync();
    }
}

void GameManager::ReturnToMenu()
{
    LeaveForMenu();
    // The game that was left goes: its area's objects, and with them their render tasks,
    // scene objects, bodies, emitters and sounds, would otherwise still be drawn and updated
    // behind the menu. A new game or a load builds the world again.
    if (GameWorld* world = m_mainGameState ? m_mainGameState->GetWorld() : nullptr)
        world->UnloadArea(nullptr);
}

void GameManager::LeaveForMenu()
{
    if (m_menuState)
        SwitchState(m_menuState);
    // The menu never holds the cursor (leaving for the loading page resumes play first,
    // which asks for the cursor to be confined).
    ReleaseCursor();
    m_inGame = false;
    if (FrameRateMonitor* monitor = FrameRateMonitor::Find())
        monitor->Reset();
    if (StatsTracker* stats = StatsTracker::Find())
        stats->GetMetricsManager().CloseGameSession();
}

void GameManager::ReturnToGame()
{
    ResumePlay();
    if (InPlay())
        m_mainGameState->SetRequestedSubState(MainGameSubState::Play);
    else
        LogError(L"Current state must be the main game state to ReturnToGame.");
}

void GameManager::ResumePlay()
{
    if (InPlay())
    {
        if (m_window)
            m_window->SetClipWanted(true);
    }
    else
        ReleaseCursor();
    m_paused = false;
    if (GameWorld* world = m_mainGameState ? m_mainGameState->GetWorld() : nullptr)
        world->SetPaused(false);
    if (Box2DManager* physics = Box2DManager::Find())
        physics->SetPaused(false);
}

void GameManager::SetPaused(bool paused)
{
    if (InPlay() && !paused)
    {
        if (m_window)
            m_window->SetClipWanted(true);
    }
    else
        ReleaseCursor();
    m_paused = paused;
    if (GameWorld* world = m_mainGameState ? m_mainGameState->GetWorld() : nullptr)
        world->SetPaused(paused);
    if (Box2DManager* physics = Box2DManager::Find())
        physics->SetPaused(paused);
}

bool GameManager::DoOpenCraftingScreen()
{
    if (!m_mainGameState || GetCurrentState() != m_mainGameState)
        return false;
    m_mainGameState->SetRequestedSubState(MainGameSubState::Crafting);
    return true;
}

bool GameManager::DoRequestGameOver()
{
    if (!m_mainGameState)
        return false;
    m_mainGameState->SetRequestedSubState(MainGameSubState::GameOver);
    return true;
}

bool GameManager::DoRequestCallForHelp()
{
    if (!m_mainGameState)
        return false;
    m_mainGameState->SetRequestedSubState(MainGameSubState::CallForHelp);
    return true;
}

bool GameManager::DoRequestExamine(PlaceableObject* placeable)
{
    if (!m_mainGameState || GetCurrentState() != m_mainGameState)
        return false;
    UIManager* ui = UIManager::Find();
    const MainGameSubStates::Row* row = MainGameSubStates::Find(MainGameSubState::Examine);
    if (!ui || !row)
        return true;
    // The page is loaded on first use (a failure is reported by the UI manager).
    ui->GetPage(row->page);
    if (PlayPage* page = PlayPage::FindLoaded(row->page))
    {
        PlayPageEntry entry;
        entry.examined = placeable;
        page->EnterPlayPage(entry);
        m_mainGameState->SetRequestedSubState(MainGameSubState::Examine);
    }
    return true;
}

void GameManager::ReturnToPreviousSubState()
{
    if (InPlay())
        m_mainGameState->SetRequestedSubState(m_mainGameState->GetPreviousSubState());
    else if (InMenu())
        m_menuState->ReturnToPreviousSubState();
    else
        LogError(L"Current state must be the main game state or menu state to return to previous substate.");
}

void GameManager::ShowLoadPage()
{
    if (InPlay())
        m_mainGameState->SetRequestedSubState(MainGameSubState::Load);
    else if (InMenu())
        m_menuState->SetSubState(MenuSubState::LoadGame);
}

void GameManager::ShowOptions()
{
    if (InPlay())
        m_mainGameState->SetRequestedSubState(MainGameSubState::Options);
    else if (InMenu())
        m_menuState->ShowOptionsPage();
    else
        LogError(L"Current state must be the main game state or menu state to show options.");
}

void GameManager::Login()
{
    if (!InMenu())
    {
        LogError(L"Current state must be the Menu state to show the login.");
        return;
    }
    if (m_menuState->GetSubState() != MenuSubState::Login)
    {
        LogError(L"Current state must be the LoginMenu state to login.");
        return;
    }
    m_menuState->SetSubState(MenuSubState::MainMenu);
}

void GameManager::ShowLoadingPage()
{
    if (InPlay())
    {
        ReturnToGame();
        // The running game stays until the start replaces it.
        LeaveForMenu();
    }
    if (!InMenu())
        return;
    m_menuState->SetSubState(MenuSubState::Loading);
}

CharacterController* GameManager::CreateControllerFromFile(const wchar_t* path, Character* character)
{
    CharacterController* controller = CreateFromFile(m_controllerClasses, path);
    if (controller && character)
        character->SetController(controller);
    return controller;
}

BaseAI* GameManager::CreateAIFromFile(const wchar_t* path, SimpleAIController* owner)
{
    BaseAI* ai = CreateFromFile(m_aiClasses, path);
    if (ai && owner)
        owner->SetAI(ai);
    return ai;
}

void GameManager::Shutdown()
{
    if (QuestManager* quests = QuestManager::Find())
        if (quests->GetGameLink() == &m_questLink)
            quests->SetGameLink(nullptr);
    if (CharacterControllerSource::Get() == this)
        CharacterControllerSource::Register(nullptr);
    if (NonPlayerCharacterLink::Get() == &m_npcLink)
        NonPlayerCharacterLink::Register(nullptr);
    if (AirshipDockLink::Get() == &m_shipLink)
        AirshipDockLink::Register(nullptr);
    m_currentState = nullptr;
    delete m_menuState;
    m_menuState = nullptr;
    delete m_mainGameState;
    m_mainGameState = nullptr;
    if (ShipController::GetInput() == m_gameInput)
        ShipController::SetInput(nullptr);
    if (m_gameInput)
    {
        if (UIManager* ui = UIManager::Find())
            if (ui->GetInputSystem() == m_gameInput)
                ui->SetInputSystem(nullptr);
        m_gameInput->Shutdown();
        delete m_gameInput;
        m_gameInput = nullptr;
    }
    if (m_inputDevices)
    {
        m_inputDevices->Shutdown();
        delete m_inputDevices;
        m_inputDevices = nullptr;
    }
    SetWindow(nullptr);
    // The debug view must not keep a camera that the game states owned.
    if (Box2DManager* physics = Box2DManager::Find())
        if (Box2DDebugRenderTask* debugView = physics->GetDebugRenderTask())
            debugView->SetCamera(nullptr);
}
