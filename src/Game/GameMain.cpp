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
#include "Game/ConfigManager.h"
#include "Game/Debug/FrameRateMonitor.h"
#include "Game/Debug/TweakManager.h"
#include "Game/GameManager.h"
#include "Game/Quest/QuestManager.h"
#include "Game/World/AreaCacheManager.h"
#include "Game/World/FactionManager.h"
#include "Game/World/SaveManager.h"
#include "Game/GameEffects/GameEffectManager.h"
#include "Game/StatsTracker.h"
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
const wchar_t* const MetricsConfigPath = L"./Metrics.json";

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
        EngineTimer* timer = EngineTimer::Find();
        if (timer)
            timer->Update();
        engine->Update();
        if (MemoryAllocator* allocator = GetMemoryManager().GetCurrentAllocator())
            allocator->EndFrame();
        const float dt = timer ? timer->GetDeltaTime() : 0.0f;
        GameManager* game = GameManager::Find();
        FrameRateMonitor* monitor = FrameRateMonitor::Find();
        if (game && game->IsInGame() && dt > 0.0f && monitor)
            monitor->RecordFrame(1.0 / static_cast<double>(dt));
    }
    return window->GetExitCode();
}

namespace
{
template <typename T>
Component* ComponentOf()
{
    return T::Find();
}

// The program's fixed orders, one table per phase. A manager not built yet is absent;
// adding one is one row in each table it appears in.

const ProgramStep<void (*)()> CreationOrder[] = {
    {"StatsTracker", &StatsTracker::Create},
    {"FrameRateMonitor", &FrameRateMonitor::Create},
    {"GameFileSystem", &GameFileSystem::Create},
    {"GlobalScriptSpace",
     [] {
         GlobalScriptSpace::Create();
         if (GlobalScriptSpace* space = GlobalScriptSpace::Find())
             RegisterAchievementScriptFunctions(*space);
     }},
    {"EngineTimer", &EngineTimer::Create},
    {"WindowMessenger", &WindowMessenger::Create},
    {"CursorManager", &CursorManager::Create},
    {"Renderer", &Renderer::Create},
    {"TextureManager", &TextureManager::Create},
    {"MaterialManager", &MaterialManager::Create},
    {"AnimationManager", &AnimationManager::Create},
    {"FontManager", &FontManager::Create},
    {"Box2DManager", &Box2DManager::Create},
    {"AudioManager", &AudioManager::Create},
    {"UIManager", &UIManager::Create},
    {"AreaCacheManager", &AreaCacheManager::Create},
    {"GameManager", &GameManager::Create},
    {"TweakManager", &TweakManager::Create},
    {"QuestManager", &QuestManager::Create},
    {"FactionManager", &FactionManager::Create},
    {"GameEffectManager", &GameEffectManager::Create},
    {"SaveManager", &SaveManager::Create},
    {"AchievementManager", &AchievementManager::Create},
    {"ConfigManager", &ConfigManager::Create},
    {"SteamManager", &SteamManager::Create},
};

// Also the order of every frame's updates.
const ProgramStep<Component* (*)()> ComponentOrder[] = {
    {"WindowMessenger", &ComponentOf<WindowMessenger>},
    {"Box2DManager", &ComponentOf<Box2DManager>},
    {"GameManager", &ComponentOf<GameManager>},
    {"UIManager", &ComponentOf<UIManager>},
    {"Renderer", &ComponentOf<Renderer>},
    {"AudioManager", &ComponentOf<AudioManager>},
    {"SteamManager", &ComponentOf<SteamManager>},
};

const ProgramStep<void (*)(GameProgram&)> InitOrder[] = {
    {"WindowMessenger",
     [](GameProgram&) {
         if (WindowMessenger* messenger = WindowMessenger::Find())
             messenger->Init();
     }},
    {"Renderer",
     [](GameProgram&) {
         if (Renderer* renderer = Renderer::Find())
             renderer->Init();
     }},
    {"MaterialManager",
     [](GameProgram&) {
         if (MaterialManager* materials = MaterialManager::Find())
             materials->RegisterTypes();
     }},
    {"AnimationManager",
     [](GameProgram&) {
         if (AnimationManager* animations = AnimationManager::Find())
             animations->LoadAll();
     }},
    {"FontManager",
     [](GameProgram&) {
         if (FontManager* fonts = FontManager::Find())
             fonts->Init();
     }},
    {"Box2DManager",
     [](GameProgram& program) {
         if (Box2DManager* physics = Box2DManager::Find())
         {
             physics->Init();
             if (HasCommandLineSwitch(program.GetArguments(), PhysicsDebugSwitch))
                 physics->SetDebugDrawVisible(true);
         }
     }},
    {"AudioManager",
     [](GameProgram&) {
         if (AudioManager* audio = AudioManager::Find())
             audio->Init();
     }},
    {"UIManager",
     [](GameProgram&) {
         if (UIManager* ui = UIManager::Find())
             ui->Init();
     }},
    {"AreaCacheManager",
     [](GameProgram&) {
         if (AreaCacheManager* cache = AreaCacheManager::Find())
             cache->Init();
     }},
    {"TweakManager",
     [](GameProgram&) {
         if (TweakManager* tweaks = TweakManager::Find())
             tweaks->RegisterScriptFunctions();
     }},
    {"QuestManager",
     [](GameProgram&) {
         if (QuestManager* quests = QuestManager::Find())
             quests->RegisterQuestTypes();
     }},
    {"GameManager",
     [](GameProgram&) {
         if (GameManager* game = GameManager::Find())
             game->Init();
     }},
    {"SaveManager",
     [](GameProgram&) {
         if (SaveManager* saves = SaveManager::Find())
             saves->Init();
     }},
    {"AchievementManager",
     [](GameProgram&) {
         if (AchievementManager* achievements = AchievementManager::Find())
             achievements->SetEntries(g_achievementTable, AchievementCount);
     }},
    {"SteamManager",
     [](GameProgram&) {
         if (SteamManager* steam = SteamManager::Find())
             steam->Init();
     }},
    {"ResizeListener",
     [](GameProgram& program) {
         if (program.GetWindow())
             program.GetWindow()->AddResizeListener(Renderer::Find());
     }},
};

const ProgramStep<void (*)(GameProgram&)> ShutdownOrder[] = {
    {"SteamManager",
     [](GameProgram&) {
         if (SteamManager* steam = SteamManager::Find())
             steam->Shutdown();
     }},
    {"ConfigManager",
     [](GameProgram&) {
         if (ConfigManager* config = ConfigManager::Find())
         {
             config->Save();
             config->Shutdown();
         }
     }},
    {"SaveManager",
     [](GameProgram&) {
         if (SaveManager* saves = SaveManager::Find())
             saves->Shutdown();
     }},
    {"QuestManager",
     [](GameProgram&) {
         if (QuestManager* quests = QuestManager::Find())
             quests->DeleteAllQuests();
     }},
    {"GameManager",
     [](GameProgram&) {
         if (GameManager* game = GameManager::Find())
             game->Shutdown();
     }},
    {"AreaCacheManager",
     [](GameProgram&) {
         if (AreaCacheManager* cache = AreaCacheManager::Find())
             cache->Shutdown();
     }},
    {"UIManager",
     [](GameProgram&) {
         if (UIManager* ui = UIManager::Find())
             ui->Shutdown();
     }},
    {"AudioManager",
     [](GameProgram&) {
         if (AudioManager* audio = AudioManager::Find())
             audio->Shutdown();
     }},
    {"Box2DManager",
     [](GameProgram&) {
         if (Box2DManager* physics = Box2DManager::Find())
             physics->Shutdown();
     }},
    {"FontManager",
     [](GameProgram&) {
         if (FontManager* fonts = FontManager::Find())
             fonts->Shutdown();
     }},
    {"AnimationManager",
     [](GameProgram&) {
         if (AnimationManager* animations = AnimationManager::Find())
             animations->ReleaseAll();
     }},
    {"MaterialManager",
     [](GameProgram&) {
         if (MaterialManager* materials = MaterialManager::Find())
             materials->Shutdown();
     }},
    {"TextureManager",
     [](GameProgram&) {
         if (TextureManager* textures = TextureManager::Find())
             textures->Shutdown();
     }},
    {"Renderer",
     [](GameProgram&) {
         if (Renderer* renderer = Renderer::Find())
             renderer->Shutdown();
     }},
    {"WindowMessenger",
     [](GameProgram&) {
         if (WindowMessenger* messenger = WindowMessenger::Find())
             messenger->Shutdown();
     }},
    {"Telemetry",
     [](GameProgram&) {
         StatsTracker* stats = StatsTracker::Find();
         if (!stats)
             return;
         Metrics::MetricsManager& metrics = stats->GetMetricsManager();
         if (metrics.IsLoggedIn())
         {
             stats->RecordSessionDuration();
             stats->SetSessionStartTime(0);
             // What was sent need not be kept for the next run.
             if (metrics.Commit())
                 metrics.ForceDeleteSavedProfiles();
             metrics.Logout();
         }
         metrics.Uninit();
     }},
};

// Removal moves the last entry into the removed one's place.
const ProgramStep<Component* (*)()> ComponentRemovalOrder[] = {
    {"SteamManager", &ComponentOf<SteamManager>},
    {"AudioManager", &ComponentOf<AudioManager>},
    {"UIManager", &ComponentOf<UIManager>},
    {"GameManager", &ComponentOf<GameManager>},
    {"Box2DManager", &ComponentOf<Box2DManager>},
    {"Renderer", &ComponentOf<Renderer>},
    {"WindowMessenger", &ComponentOf<WindowMessenger>},
};

// Not the reverse of creation: the statistics go first, the file system last.
const ProgramStep<void (*)()> DestructionOrder[] = {
    {"StatsTracker", &StatsTracker::Destroy},
    {"FrameRateMonitor", &FrameRateMonitor::Destroy},
    {"SteamManager", &SteamManager::Destroy},
    {"ConfigManager", &ConfigManager::Destroy},
    {"AchievementManager", &AchievementManager::Destroy},
    {"SaveManager", &SaveManager::Destroy},
    {"GameEffectManager", &GameEffectManager::Destroy},
    {"FactionManager", &FactionManager::Destroy},
    {"QuestManager", &QuestManager::Destroy},
    {"GameManager", &GameManager::Destroy},
    {"TweakManager", &TweakManager::Destroy},
    {"AreaCacheManager", &AreaCacheManager::Destroy},
    {"UIManager", &UIManager::Destroy},
    {"AudioManager", &AudioManager::Destroy},
    {"Box2DManager", &Box2DManager::Destroy},
    {"FontManager", &FontManager::Destroy},
    {"AnimationManager", &AnimationManager::Destroy},
    {"MaterialManager", &MaterialManager::Destroy},
    {"TextureManager", &TextureManager::Destroy},
    {"Renderer", &Renderer::Destroy},
    {"CursorManager", &CursorManager::Destroy},
    {"WindowMessenger", &WindowMessenger::Destroy},
    {"EngineTimer", &EngineTimer::Destroy},
    {"GlobalScriptSpace", &GlobalScriptSpace::Destroy},
    {"GlobalScriptConfig", &GlobalScriptConfig::Destroy},
    {"GameFileSystem", &GameFileSystem::Destroy},
};
} // namespace

GameProgram::~GameProgram()
{
    DestroyEngine();
}

void GameProgram::Record(ProgramPhase phase, const char* name)
{
    m_trace.push_back(ProgramTraceEntry{phase, name});
}

void GameProgram::StartUp(const Vector<std::wstring>& arguments)
{
    m_arguments = arguments;
    RandomSeed(Platform::GetMilliseconds());

    m_engine = ENGINE_NEW Engine();

    GlobalScriptConfig::Create();
    if (GlobalScriptConfig* config = GlobalScriptConfig::GetInstance())
    {
        for (const char* folder : ScriptFolders)
            config->AddScriptFolder(folder);
    }

    for (const auto& step : CreationOrder)
    {
        Record(ProgramPhase::Create, step.name);
        step.action();
    }

    CreateWindow();

    for (const auto& step : ComponentOrder)
    {
        Record(ProgramPhase::AddComponent, step.name);
        if (m_engine)
            m_engine->AddComponent(step.action());
    }

    // Telemetry works or not; the game runs either way.
    if (StatsTracker* stats = StatsTracker::Find())
        stats->GetMetricsManager().Init(MetricsConfigPath);
    if (GameFileSystem* files = GameFileSystem::Find())
        files->LoadPack();
    if (EngineTimer* timer = EngineTimer::Find())
        timer->SetMaxDelta(MaxFrameTime);

    for (const auto& step : InitOrder)
    {
        Record(ProgramPhase::Init, step.name);
        step.action(*this);
    }
}

void GameProgram::CreateWindow()
{
    // The switches first, then the settings file; the settings decide only without switches.
    DisplaySwitches switches = ScanDisplaySwitches(m_arguments);
    ConfigManager* config = ConfigManager::Find();
    if (config)
        config->Init();
    const bool fullscreenSetting = config ? config->GetBool(L"Fullscreen", true) : true;
    const bool fullScreen = DecideFullScreen(switches, &fullscreenSetting);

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
    if (config)
    {
        // A zero size cannot make a window: it counts as unreadable.
        if (uint32_t settingWidth = config->GetInt(L"WindowWidth", 0))
            width = static_cast<int32_t>(settingWidth);
        if (uint32_t settingHeight = config->GetInt(L"WindowHeight", 0))
            height = static_cast<int32_t>(settingHeight);
    }
    // A window, with the frame the desktop puts around it, fits in the usable desktop.
    int32_t usableWidth = 0, usableHeight = 0;
    if (!fullScreen && Platform::GetUsableScreenSize(usableWidth, usableHeight))
        Platform::FitWindowInsideUsableArea(width, height, usableWidth, usableHeight);

    m_window = ENGINE_NEW Window(WindowTitle, width, height, fullScreen);
    if (Renderer* renderer = Renderer::Find())
    {
        renderer->SetWindow(m_window);
        if (m_window)
            renderer->OnResize(m_window->GetWidth(), m_window->GetHeight());
    }
    if (GameManager* game = GameManager::Find())
        game->SetWindow(m_window);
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
    for (const auto& step : ShutdownOrder)
    {
        Record(ProgramPhase::Shutdown, step.name);
        step.action(*this);
    }

    for (const auto& step : ComponentRemovalOrder)
    {
        Record(ProgramPhase::RemoveComponent, step.name);
        if (m_engine)
            m_engine->RemoveComponent(step.action());
    }

    if (m_window)
    {
        m_window->RemoveReference();
        m_window = nullptr;
    }

    for (const auto& step : DestructionOrder)
    {
        Record(ProgramPhase::Destroy, step.name);
        step.action();
    }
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
