#include "Game/GameMain.h"

#include "Box2D/Box2DManager.h"
#include "Core/Assert.h"
#include "Core/Crash/CrashHandler.h"
#include "Core/IO/GameFileSystem.h"
#include "Core/Math/Random.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/Singleton/SingletonManager.h"
#include "Core/String/StringUtilities.h"
#include "Core/WideFormat.h"
#include "Engine/Cursor/CursorManager.h"
#include "Engine/Engine.h"
#include "Game/Audio/AudioManager.h"
#include "Game/UI/GameUIClasses.h"
#include "Engine/Steam/AchievementManager.h"
#include "Engine/Steam/AchievementScriptFunctions.h"
#include "Engine/Steam/SteamManager.h"
#include "Engine/Timer/EngineTimer.h"
#include "Engine/Window/Window.h"
#include "Engine/Window/WindowMessenger.h"
#include "Lua/GlobalScriptConfig.h"
#include "Lua/GlobalScriptSpace.h"
#include "Platform/FileSystem.h"
#include "Render/Animation/AnimationManager.h"
#include "Render/Font/FontManager.h"
#include "Render/Material/MaterialManager.h"
#include "Render/Renderer/Renderer.h"
#include "Render/Texture/TextureManager.h"
#include "UI/UIManager.h"
#include "Platform/PlatformClock.h"
#include "Platform/PlatformWindow.h"

#include <clocale>
#include <cstdio>

namespace
{
const wchar_t* const WindowTitle = L"Torvellan";

// The folders every Lua state searches for modules, in this order.
const char* const ScriptFolders[] = {
    "../Data/Materials/Templates/",
    "../Data/Animations/",
    "../Data/Render/",
    "../Data/EventScripts/",
    "../Data/Scripts/",
    "../Data/Text/Font/",
    "../Data/UI/",
    "../Data/UI/Pages/",
    "../Data/UI/Elements/",
    "../Data/Objects/Placeable/",
    "../Data/Objects/Characters/",
    "../Data/Objects/",
    "../Data/GameEffects/",
    "../Data/Areas/",
};
} // namespace

bool HasCommandLineSwitch(const Vector<std::wstring>& arguments, const wchar_t* name)
{
    const std::wstring wanted(name);
    for (const std::wstring& argument : arguments)
        if (CaseInsensitiveEqual(argument, wanted))
            return true;
    return false;
}

DisplaySwitches ScanDisplaySwitches(const Vector<std::wstring>& arguments)
{
    DisplaySwitches switches;
    switches.fullScreen = HasCommandLineSwitch(arguments, L"-fullscreen");
    switches.windowed = HasCommandLineSwitch(arguments, L"-windowed");
    return switches;
}

bool DecideFullScreen(const DisplaySwitches& switches, const bool* fullscreenSetting)
{
    if (switches.windowed)
        return false;
    if (switches.fullScreen)
        return true;
    return fullscreenSetting ? *fullscreenSetting : true;
}

void SetWorkingDirectoryToModulePath()
{
    std::wstring folder = Platform::GetExecutableFolder();
    if (!folder.empty())
        Platform::SetWorkingDirectory(folder);
}

int32_t RunMainLoop(Engine* engine, Window* window)
{
    if (!CHECK(engine && window, L"The main loop needs an engine and a window"))
        return 1;
    while (!window->ShouldQuit())
    {
        if (EngineTimer* timer = EngineTimer::GetInstance())
            timer->Update();
        engine->Update();
        if (MemoryAllocator* allocator = GetMemoryManager().GetCurrentAllocator())
            allocator->EndFrame();
        // The frame-rate sample of a game in progress follows here, once the game
        // manager and the frame-rate monitor exist.
    }
    return window->GetExitCode();
}

GameProgram::~GameProgram()
{
    DestroyEngine();
}

void GameProgram::StartUp(const Vector<std::wstring>& arguments)
{
    RandomSeed(Platform::GetMilliseconds());

    m_engine = ENGINE_NEW Engine();

    GlobalScriptConfig::Create();
    if (GlobalScriptConfig* config = GlobalScriptConfig::GetInstance())
    {
        for (const char* folder : ScriptFolders)
            config->AddScriptFolder(folder);
    }

    // The managers, in creation order: StatsTracker, FrameRateMonitor, GameFileSystem,
    // GlobalScriptSpace, EngineTimer, WindowMessenger, CursorManager, Renderer,
    // TextureManager, MaterialManager, AnimationManager, FontManager, Box2DManager,
    // AudioManager, UIManager, AreaCacheManager, DockManager, GameManager, TweakManager,
    // PickingManager, QuestManager, ConversationManager, FactionManager,
    // CreatureEffectManager, GameEffectManager, SaveManager, AchievementManager,
    // ConfigManager, SteamManager.
    GameFileSystem::Create();
    GlobalScriptSpace::Create();
    if (GlobalScriptSpace* space = GlobalScriptSpace::GetInstance())
        RegisterAchievementScriptFunctions(*space);
    EngineTimer::Create();
    WindowMessenger::Create();
    CursorManager::Create();
    Renderer::Create();
    TextureManager::Create();
    MaterialManager::Create();
    AnimationManager::Create();
    FontManager::Create();
    Box2DManager::Create();
    AudioManager::Create();
    UIManager::Create();
    AchievementManager::Create();
    SteamManager::Create();

    // The display: the switches, then the settings file (read by the configuration
    // manager's initialisation; without one every setting is missing).
    DisplaySwitches switches = ScanDisplaySwitches(arguments);
    bool fullScreen = DecideFullScreen(switches, nullptr);
    int32_t width = DefaultWindowWidth;
    int32_t height = DefaultWindowHeight;
    if (fullScreen)
    {
        int32_t screenWidth = 0, screenHeight = 0;
        if (Platform::GetPrimaryScreenSize(screenWidth, screenHeight) && screenWidth > 0 && screenHeight > 0)
        {
            width = screenWidth;
            height = screenHeight;
        }
    }
    m_window = ENGINE_NEW Window(WindowTitle, width, height, fullScreen);
    // The renderer and the game manager take their references on the window here.
    if (Renderer* renderer = Renderer::GetInstance())
    {
        renderer->SetWindow(m_window);
        if (m_window)
            renderer->OnResize(m_window->GetWidth(), m_window->GetHeight());
    }

    // The frame's update order: WindowMessenger, Box2DManager, GameManager, UIManager,
    // Renderer, AudioManager, SteamManager.
    if (m_engine)
    {
        m_engine->AddComponent(WindowMessenger::GetInstance());
        m_engine->AddComponent(Box2DManager::GetInstance());
        m_engine->AddComponent(UIManager::GetInstance());
        m_engine->AddComponent(Renderer::GetInstance());
        m_engine->AddComponent(SteamManager::GetInstance());
    }

    if (GameFileSystem* files = GameFileSystem::GetInstance())
        files->LoadPack();
    if (EngineTimer* timer = EngineTimer::GetInstance())
        timer->SetMaxDelta(MaxFrameTime);

    // Initialisation, in order: conversations, WindowMessenger, Renderer, materials,
    // animations, fonts, physics, audio, UI, area cache, docks, tweaks, quest kinds,
    // GameManager; then the character effects, save slots, achievements and Steam; then
    // the renderer joins the window's resize listeners.
    if (WindowMessenger* messenger = WindowMessenger::GetInstance())
        messenger->Init();
    if (Renderer* renderer = Renderer::GetInstance())
        renderer->Init();
    if (AnimationManager* animations = AnimationManager::GetInstance())
        animations->LoadAll();
    if (FontManager* fonts = FontManager::GetInstance())
        fonts->Init();
    if (Box2DManager* physics = Box2DManager::GetInstance())
    {
        physics->Init();
        if (HasCommandLineSwitch(arguments, PhysicsDebugSwitch))
            physics->SetDebugDrawVisible(true);
    }
    // The game manager later hands the UI its input system and registers the UI events.
    if (UIManager* ui = UIManager::GetInstance())
    {
        ui->Init();
        RegisterGameUIClasses(ui);
    }
    if (AchievementManager* achievements = AchievementManager::GetInstance())
        achievements->SetEntries(g_achievementTable, AchievementCount);
    if (SteamManager* steam = SteamManager::GetInstance())
        steam->Init();
    if (m_window)
        m_window->AddResizeListener(Renderer::GetInstance());
    // Until the game manager exists, the texture preload runs here.
    if (TextureManager* textures = TextureManager::GetInstance())
        textures->PreloadTextures();
}

int32_t GameProgram::Run()
{
    if (!m_window)
        return 1;
    // The run ends before it began: tell a person at a terminal too, not only the log.
    if (m_window->GetHandle() == 0)
        std::fprintf(stderr, "Torvellan could not start: its window could not be opened: %s\n",
                     m_window->GetCreationError().c_str());
    return RunMainLoop(m_engine, m_window);
}

void GameProgram::ShutDown()
{
    // Shutdown calls, in order: Steam, settings written, save slots, character effects,
    // quests, picking, GameManager, docks, area cache, UI, audio, physics, fonts,
    // animations, materials, textures, Renderer, then WindowMessenger; conversations and
    // telemetry follow.
    if (SteamManager* steam = SteamManager::GetInstance())
        steam->Shutdown();
    if (UIManager* ui = UIManager::GetInstance())
        ui->Shutdown();
    if (Box2DManager* physics = Box2DManager::GetInstance())
        physics->Shutdown();
    if (FontManager* fonts = FontManager::GetInstance())
        fonts->Shutdown();
    if (AnimationManager* animations = AnimationManager::GetInstance())
        animations->ReleaseAll();
    if (MaterialManager* materials = MaterialManager::GetInstance())
        materials->Shutdown();
    if (TextureManager* textures = TextureManager::GetInstance())
        textures->Shutdown();
    if (Renderer* renderer = Renderer::GetInstance())
        renderer->Shutdown();
    if (WindowMessenger* messenger = WindowMessenger::GetInstance())
        messenger->Shutdown();

    // The components leave the engine: SteamManager, AudioManager, UIManager, GameManager,
    // Box2DManager, Renderer, WindowMessenger.
    if (m_engine)
    {
        m_engine->RemoveComponent(SteamManager::GetInstance());
        m_engine->RemoveComponent(UIManager::GetInstance());
        m_engine->RemoveComponent(Box2DManager::GetInstance());
        m_engine->RemoveComponent(Renderer::GetInstance());
        m_engine->RemoveComponent(WindowMessenger::GetInstance());
    }

    if (m_window)
    {
        m_window->RemoveReference();
        m_window = nullptr;
    }

    // Destruction order: StatsTracker, FrameRateMonitor, SteamManager, ConfigManager,
    // AchievementManager, SaveManager, GameEffectManager, CreatureEffectManager,
    // FactionManager, ConversationManager, QuestManager, GameManager, PickingManager,
    // TweakManager, DockManager, AreaCacheManager, UIManager, AudioManager, Box2DManager,
    // FontManager, AnimationManager, MaterialManager, TextureManager, Renderer,
    // CursorManager, WindowMessenger, EngineTimer, GlobalScriptSpace, GlobalScriptConfig,
    // GameFileSystem, CrashHandler.
    SteamManager::Destroy();
    AchievementManager::Destroy();
    UIManager::Destroy();
    AudioManager::Destroy();
    Box2DManager::Destroy();
    FontManager::Destroy();
    AnimationManager::Destroy();
    MaterialManager::Destroy();
    TextureManager::Destroy();
    Renderer::Destroy();
    CursorManager::Destroy();
    WindowMessenger::Destroy();
    EngineTimer::Destroy();
    GlobalScriptSpace::Destroy();
    GlobalScriptConfig::Destroy();
    GameFileSystem::Destroy();
}

void GameProgram::DestroyEngine()
{
    delete m_engine;
    m_engine = nullptr;
}

int GameMain(int argc, char** argv)
{
    // Character classification follows the user's locale; number formatting stays "C".
    std::setlocale(LC_CTYPE, "");

    MemoryManager& memory = GetMemoryManager();
    MemoryAllocator* systemAllocator = memory.AcquireSystemAllocator();
    memory.SetCurrentAllocator(systemAllocator);
    SingletonManager::Create();
    CrashHandler::Create();
    if (CrashHandler* crashHandler = CrashHandler::GetInstance())
    {
        crashHandler->InstallHandlers();
        crashHandler->InstallMainThreadHandlers();
    }

    SetWorkingDirectoryToModulePath();

    int32_t exitCode = 0;
    {
        Vector<std::wstring> arguments;
        for (int i = 0; i < argc; ++i)
            arguments.push_back(NarrowToWide(argv[i] ? argv[i] : ""));

        GameProgram program;
        program.StartUp(arguments);
        exitCode = program.Run();
        program.ShutDown();
        CrashHandler::Destroy();
        SingletonManager::Destroy();
        program.DestroyEngine();
    }
    Platform::ShutdownVideo();

    memory.SetCurrentAllocator(nullptr);
    memory.ReleaseSystemAllocator(systemAllocator);
    return exitCode;
}
