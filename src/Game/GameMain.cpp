/*
 * Carries the program from process entry to exit code. GameMain sets up the allocator, singleton
 * registry and crash handler, then drives one GameProgram through StartUp, Run and ShutDown.
 * StartUp settles the display mode and size from the command line and settings before the managers
 * are initialised, and Run hands the engine and window to the frame loop. Teardown order matters:
 * the engine outlives the registry, and the allocator stays current until the program object and
 * its arguments are gone.
 */
#include "Game/GameMain.h"

#include "Core/Assert.h"
#include "Core/Crash/CrashHandler.h"
#include "Core/Math/Random.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/Singleton/SingletonManager.h"
#include "Core/String/StringUtilities.h"
#include "Core/WideFormat.h"
#include "Engine/Engine.h"
#include "Engine/Timer/EngineTimer.h"
#include "Engine/Window/Window.h"
#include "Game/ConfigManager.h"
#include "Game/Debug/FrameRateMonitor.h"
#include "Game/GameManager.h"
#include "Platform/FileSystem.h"
#include "Platform/PlatformClock.h"
#include "Platform/PlatformWindow.h"

#include <clocale>
#include <cstdio>

namespace
{
const wchar_t* const WindowTitle = L"Torvellan";
} // namespace

// The whole argument has to match: "-Windowed" counts as "-windowed", but "-windowed=1" does not.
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
    // An empty folder leaves the working directory as it was. Data paths such as
    // "../Data/Audio/Master Bank.bank" are relative, so they resolve from the directory set here.
    if (!folder.empty())
        Platform::SetWorkingDirectory(folder);
}

int32_t RunMainLoop(Engine* engine, Window* window)
{
    if (!CHECK(engine && window, L"The main loop needs an engine and a window"))
        return 1;
    while (!window->ShouldQuit())
    {
        // The singletons are looked up again each frame and may be absent; without a timer dt is 0
        // and no frame rate is recorded.
        EngineTimer* timer = EngineTimer::Find();
        if (timer)
            timer->Update();
        engine->Update();
        if (MemoryAllocator* allocator = GetMemoryManager().GetCurrentAllocator())
            allocator->EndFrame();
        const float dt = timer ? timer->GetDeltaTime() : 0.0f;
        GameManager* game = GameManager::Find();
        FrameRateMonitor* monitor = FrameRateMonitor::Find();
        // The dt test also guards the division: a dt of 0.02 records 50 frames per second, a dt of
        // 0 records nothing.
        if (game && game->IsInGame() && dt > 0.0f && monitor)
            monitor->RecordFrame(1.0 / static_cast<double>(dt));
    }
    return window->GetExitCode();
}

GameProgram::~GameProgram()
{
    DestroyEngine();
}

void GameProgram::StartUp(const Vector<std::wstring>& arguments)
{
    m_arguments = arguments;
    RandomSeed(Platform::GetMilliseconds());

    m_engine = ENGINE_NEW Engine();

    // The singletons come before the window because CreateWindow reads the ConfigManager, and the
    // window comes before Init because GameManager::Init creates the input only when it has a
    // window.
    m_bringUp.Create(GameBringUp::Everything());
    CreateWindow();
    m_bringUp.AddComponents(m_engine);
    m_bringUp.Init(m_arguments);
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
        // If the screen size can't be read, full screen keeps the default 1366 by 768.
        if (Platform::GetPrimaryScreenSize(screenWidth, screenHeight) && screenWidth > 0 && screenHeight > 0)
        {
            width = screenWidth;
            height = screenHeight;
        }
    }
    // Each setting replaces its own side, in full screen too: on a 1920 by 1080 screen, a
    // WindowWidth of 1280 with no WindowHeight gives 1280 by 1080.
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

    m_bringUp.OpenWindow(WindowTitle, width, height, fullScreen);
}

int32_t GameProgram::Run()
{
    Window* window = GetWindow();
    if (!window)
        return 1;
    // The run ends before it began: tell a person at a terminal too, not only the log.
    if (window->GetHandle() == 0)
        std::fprintf(stderr, "Torvellan could not start: its window could not be opened: %s\n",
                     window->GetCreationError().c_str());
    return RunMainLoop(m_engine, window);
}

void GameProgram::ShutDown()
{
    // The managers shut down while the engine's components and the window still exist; the
    // singletons are destroyed last.
    m_bringUp.Shutdown();
    m_bringUp.RemoveComponents(m_engine);
    m_bringUp.CloseWindow();
    m_bringUp.Destroy();
}

void GameProgram::DestroyEngine()
{
    delete m_engine;
    // Clearing the pointer makes a second call harmless: GameMain calls this explicitly and the
    // destructor calls it again.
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
        // This scope destroys the arguments and the program before the allocator is released
        // below.
        Vector<std::wstring> arguments;
        // A null argument becomes an empty string, so positions still match argv.
        for (int i = 0; i < argc; ++i)
            arguments.push_back(NarrowToWide(argv[i] ? argv[i] : ""));

        GameProgram program;
        program.StartUp(arguments);
        exitCode = program.Run();
        program.ShutDown();
        CrashHandler::Destroy();
        SingletonManager::Destroy();
        program.DestroyEngine();
        // Counts of repeated error-log entries still held back go to the log.
        FlushErrorLogRepeats();
    }

    memory.SetCurrentAllocator(nullptr);
    memory.ReleaseSystemAllocator(systemAllocator);
    return exitCode;
}
