#include "Game/GameManager.h"

#include "Box2D/Box2DDebugRenderTask.h"
#include "Box2D/Box2DManager.h"
#include "Core/Assert.h"
#include "Core/IO/FileUtilities.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/WideFormat.h"
#include "Engine/Cursor/CursorManager.h"
#include "Engine/Window/Window.h"
#include "Game/Audio/AudioManager.h"
#include "Game/ConfigManager.h"
#include "Game/Input/GameInput.h"
#include "Game/Input/GameInputDeviceManager.h"
#include "Game/MainGameState.h"
#include "Game/UI/FriendlyErrorPage.h"
#include "Game/UI/GameUIClasses.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"
#include "Platform/PlatformCursor.h"
#include "Platform/PlatformWindow.h"
#include "Render/Texture/TextureManager.h"
#include "UI/UIManager.h"

#include <cstring>

namespace
{
// Narrow paths handed to the script space are limited to this many bytes.
constexpr size_t MaxNarrowPathBytes = 256;

// The narrow form of a data path; false (logged) for a path that does not fit, which must
// not be cut short into another file's name.
bool ToNarrowPath(const wchar_t* path, std::string& out)
{
    out = WideToUtf8(path ? path : L"");
    if (out.size() >= MaxNarrowPathBytes)
    {
        LogError(L"Path is too long to open: %s", std::wstring(path));
        return false;
    }
    return true;
}

// Runs the file in a fresh script space and builds the object its globals name.
template <typename Base>
Base* CreateFromFile(const BlueprintMap<Base>& classes, const wchar_t* path)
{
    ScriptSpace space;
    ScriptTableAccessor globals;
    globals.InitFromGlobals(space);
    if (!globals.IsInitialized())
        LogError(L"Could not access environment");
    std::string narrowPath;
    if (!ToNarrowPath(path, narrowPath) || !space.RunFile(narrowPath))
        return nullptr;
    return CreateFromBlueprint(classes, globals);
}
} // namespace

GameManager::~GameManager()
{
    m_controllerClasses.clear();
    m_aiClasses.clear();
    m_onGroundCreatureAIClasses.clear();
    m_creatureWeaponClasses.clear();
    m_squidAIClasses.clear();
    m_firingPatternClasses.clear();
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
    RegisterClasses();
    if (m_window)
        CreateInput();
    InitAudio();
    if (TextureManager* textures = TextureManager::Find())
        textures->PreloadTextures();
    m_mainGameState = ENGINE_NEW MainGameState();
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
    // The game registries stay empty until their behaviour classes exist.
    if (UIManager* ui = UIManager::Find())
        RegisterGameUIClasses(ui);
}

void GameManager::CreateInput()
{
    m_inputDevices = ENGINE_NEW GameInputDeviceManager(m_window);
    if (!m_inputDevices)
        return;
    m_inputDevices->Initialise();
    m_gameInput = ENGINE_NEW GameInput(m_inputDevices);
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
    std::string narrowPath;
    if (ToNarrowPath(audioConfigPath, narrowPath) && space.RunFile(narrowPath))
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

void GameManager::UpdateAimCursor()
{
    // The cursor follows the menu and the game; while neither is current it stays as it is.
}

CharacterController* GameManager::CreateControllerFromFile(const wchar_t* path, Character* character)
{
    // The controller takes its character when the controller classes are registered.
    (void)character;
    return CreateFromFile(m_controllerClasses, path);
}

BaseAI* GameManager::CreateAIFromFile(const wchar_t* path, Character* owner)
{
    (void)owner;
    return CreateFromFile(m_aiClasses, path);
}

void GameManager::Shutdown()
{
    m_currentState = nullptr;
    delete m_mainGameState;
    m_mainGameState = nullptr;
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
