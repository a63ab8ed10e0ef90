// The program's start-up, frame loop and shutdown.

#include "TestSupport.h"

#include "Core/Singleton/SingletonManager.h"
#include "Box2D/Box2DDebugRenderTask.h"
#include "Box2D/Box2DManager.h"
#include "Box2D/b2RasterShape.h"
#include "Engine/Component.h"
#include "Engine/Cursor/CursorManager.h"
#include "Engine/Engine.h"
#include "Engine/Steam/SteamManager.h"
#include "Render/RenderTestHooks.h"
#include "Render/OrthoCamera.h"
#include "Render/RenderTask.h"
#include "Render/Renderer/Renderer.h"
#include "UI/UIManager.h"
#include "Engine/Timer/EngineTimer.h"
#include "Engine/Window/Window.h"
#include "Engine/Window/WindowMessenger.h"
#include "Game/Audio/AudioManager.h"
#include "Platform/AudioDevice.h"
#include "Game/GameMain.h"
#include "Game/GameManager.h"
#include "Game/GameObject/Creatures/CreatureEffectManager.h"
#include "Game/Quest/NarrativeSection.h"
#include "Game/Quest/QuestManager.h"
#include "Game/Picking/PickingManager.h"
#include "Game/States/MainGameState.h"
#include "Game/States/MenuState.h"
#include "UI/UIPage.h"
#include "Game/StatsTracker.h"
#include "Game/ConfigManager.h"
#include "Game/UI/FriendlyErrorPage.h"
#include "Core/IO/FileUtilities.h"
#include "Game/Debug/FrameRateMonitor.h"
#include "Game/Input/GameInput.h"
#include "Game/Input/GameInputDeviceManager.h"
#include "Engine/Input/Keyboard/WindowsKeyboard.h"
#include "Core/WideFormat.h"
#include "Platform/FileSystem.h"
#include "Platform/PlatformWindow.h"
#include "Lua/GlobalScriptConfig.h"
#include "Platform/PlatformTestHooks.h"
#include "FrameCapture.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
// The program opens the sound output at start-up; in these tests it mixes into a loopback
// device, so that start-up runs the same with and without sound hardware. Only while each
// test runs: the other tests of the game run without sound.
template <typename Base>
class LoopbackAudioTest : public Base
{
protected:
    void SetUp() override
    {
        Platform::Test::SetAudioOutput(Platform::Test::AudioOutput::Loopback);
        Base::SetUp();
    }
    void TearDown() override
    {
        Base::TearDown();
        Platform::Test::SetAudioOutput(Platform::Test::AudioOutput::Default);
    }
};
using GameMainTest = LoopbackAudioTest<SingletonTest>;
} // namespace

namespace
{
// Records each frame's time; sleeps in one frame and asks the desktop to close the
// program in another.
struct FrameProbe : Component
{
    void Update(float dt) override
    {
        deltas.push_back(dt);
        if (static_cast<int>(deltas.size()) == slowFrame)
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
        if (static_cast<int>(deltas.size()) == quitFrame)
            Platform::Test::PushQuit();
    }
    std::vector<float> deltas;
    int slowFrame = -1;
    int quitFrame = -1;
};

// A pass of the frame that either clears the colour buffer to black or reads pixels back
// before the buffers are swapped.
struct PixelProbeTask : RenderTask
{
    PixelProbeTask() : RenderTask(false) {}
    void BuildQueue() override {}
    void Render() override
    {
        if (points.empty())
        {
            RenderGL::Test::Clear(0.0f, 0.0f, 0.0f, 1.0f);
            return;
        }
        pixels.clear();
        for (const std::pair<int, int>& point : points)
            pixels.push_back(TestSupport::ReadPixel(point.first, point.second));
    }
    std::vector<std::pair<int, int>> points;
    std::vector<std::vector<int>> pixels;
};

// Draws nothing; counts the frames the renderer draws.
struct DrawCounterTask : RenderTask
{
    DrawCounterTask() : RenderTask(false) {}
    void BuildQueue() override {}
    void Render() override { ++draws; }
    int draws = 0;
};

// Runs a list of steps, one after each frame, and records what each frame showed.
struct FrameScript : Component
{
    void Update(float dt) override
    {
        deltas.push_back(dt);
        swaps.push_back(Platform::Test::GetSwapCount(window));
        draws.push_back(counter->draws);
        waits.push_back(Platform::Test::GetEventWaitCount());
        size_t frame = deltas.size() - 1;
        if (frame < steps.size() && steps[frame])
            steps[frame](window);
    }
    Platform::WindowHandle window = 0;
    DrawCounterTask* counter = nullptr;
    std::vector<void (*)(Platform::WindowHandle)> steps;
    std::vector<float> deltas;
    std::vector<uint32_t> swaps;
    std::vector<int> draws;
    std::vector<uint32_t> waits;
};

// The game itself (bin/Torvellan, the tests run in bin/) in a child process, with the
// test's application-data folder.
class ProgramRun
{
public:
    // environment: "NAME=value" to set, "NAME" to remove.
    bool Start(const std::vector<std::string>& arguments, const std::vector<std::string>& environment)
    {
        std::vector<std::string> variables;
        for (char** entry = environ; *entry; ++entry)
        {
            std::string variable(*entry);
            bool replaced = false;
            for (const std::string& change : environment)
            {
                std::string name = change.substr(0, change.find('='));
                replaced = replaced || variable.compare(0, name.size() + 1, name + "=") == 0;
            }
            if (!replaced)
                variables.push_back(variable);
        }
        for (const std::string& change : environment)
            if (change.find('=') != std::string::npos)
                variables.push_back(change);
        std::vector<std::string> argv{"./Torvellan"};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        std::vector<char*> argPointers, envPointers;
        for (std::string& argument : argv)
            argPointers.push_back(&argument[0]);
        argPointers.push_back(nullptr);
        for (std::string& variable : variables)
            envPointers.push_back(&variable[0]);
        envPointers.push_back(nullptr);

        int pipeFds[2];
        if (pipe(pipeFds) != 0)
            return false;
        m_pid = fork();
        if (m_pid == 0)
        {
            int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(pipeFds[1], 2);
            close(pipeFds[0]);
            execve(argPointers[0], argPointers.data(), envPointers.data());
            _exit(127);
        }
        close(pipeFds[1]);
        m_stderr = pipeFds[0];
        return m_pid > 0;
    }

    // Whether the crash writer's handlers are in place (the first thing the program does).
    bool WaitForSignalHandlers()
    {
        for (int i = 0; i < 1000; ++i)
        {
            std::ifstream status("/proc/" + std::to_string(m_pid) + "/status");
            std::string line;
            while (std::getline(status, line))
            {
                if (line.compare(0, 7, "SigCgt:") == 0 &&
                    (std::stoull(line.substr(7), nullptr, 16) >> (SIGTERM - 1) & 1) != 0)
                    return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    void Signal(int signal) { kill(m_pid, signal); }

    // The wait status; the program is killed when it has not ended within a minute.
    int Wait()
    {
        int status = -1;
        for (int i = 0; i < 600; ++i)
        {
            if (waitpid(m_pid, &status, WNOHANG) == m_pid)
                return status;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        kill(m_pid, SIGKILL);
        waitpid(m_pid, &status, 0);
        return -1;
    }

    std::string ReadStandardError()
    {
        std::string text;
        char buffer[4096];
        ssize_t n;
        while ((n = read(m_stderr, buffer, sizeof(buffer))) > 0)
            text.append(buffer, static_cast<size_t>(n));
        close(m_stderr);
        m_stderr = -1;
        return text;
    }

private:
    pid_t m_pid = -1;
    int m_stderr = -1;
};

Vector<std::wstring> Arguments(std::initializer_list<const wchar_t*> list)
{
    Vector<std::wstring> arguments;
    for (const wchar_t* argument : list)
        arguments.push_back(argument);
    return arguments;
}
} // namespace

TEST(DisplaySwitchTest, SwitchesDecideTheDisplayMode)
{
    struct Case
    {
        std::initializer_list<const wchar_t*> arguments;
        bool fullScreen;
    };
    const Case cases[] = {
        {{L"Torvellan"}, true}, // no switch, no settings: full screen
        {{L"Torvellan", L"-windowed"}, false},
        {{L"Torvellan", L"-WINDOWED"}, false},
        {{L"Torvellan", L"-FULLSCREEN"}, true},
        {{L"Torvellan", L"-fullscreen", L"-windowed"}, false},
        {{L"Torvellan", L"-windowed", L"-FullScreen"}, false},
        {{L"-windowed"}, false}, // the program path counts too
        {{L"Torvellan", L"windowed", L"-windowedx"}, true},
    };
    for (const Case& c : cases)
    {
        DisplaySwitches switches = ScanDisplaySwitches(Arguments(c.arguments));
        EXPECT_EQ(c.fullScreen, DecideFullScreen(switches, nullptr)) << *(c.arguments.begin() + (c.arguments.size() - 1));
    }
    const bool windowedSetting = false;
    EXPECT_FALSE(DecideFullScreen(ScanDisplaySwitches(Arguments({L"Torvellan"})), &windowedSetting));
    EXPECT_TRUE(DecideFullScreen(ScanDisplaySwitches(Arguments({L"Torvellan", L"-fullscreen"})), &windowedSetting));
}

TEST_F(GameMainTest, WindowedRunCapsTheFrameTimeAndShutsDownCleanly)
{
    FrameProbe probe;
    probe.slowFrame = 2;
    probe.quitFrame = 4;
    int32_t exitCode = -1;
    {
        GameProgram program;
        program.StartUp(Arguments({L"Torvellan", L"-fullscreen", L"-windowed"}));
        Window* window = program.GetWindow();
        ASSERT_NE(nullptr, window);
        EXPECT_FALSE(window->IsFullScreen());
        EXPECT_EQ(1366, window->GetWidth());
        EXPECT_EQ(768, window->GetHeight());
        EXPECT_FLOAT_EQ(0.1f, EngineTimer::GetInstance()->GetMaxDelta());
        EXPECT_EQ(14u, GlobalScriptConfig::GetInstance()->GetScriptFolders().size());
        // The update list, in order (the managers that exist so far).
        std::vector<Component*> expected{WindowMessenger::GetInstance(), Box2DManager::GetInstance(),
                                         GameManager::GetInstance(),     UIManager::GetInstance(),
                                         Renderer::GetInstance(),        AudioManager::GetInstance(),
                                         SteamManager::GetInstance()};
        const auto& components = program.GetEngine()->GetComponents();
        EXPECT_EQ(expected, std::vector<Component*>(components.begin(), components.end()));

        program.GetEngine()->AddComponent(&probe);
        exitCode = program.Run();
        program.GetEngine()->RemoveComponent(&probe);
        program.ShutDown();
        EXPECT_TRUE(program.GetEngine()->GetComponents().empty());
        EXPECT_EQ(nullptr, program.GetWindow());
    }
    EXPECT_EQ(0, exitCode);
    // The quit request pumped in frame 5 ends the loop after that frame.
    ASSERT_EQ(5u, probe.deltas.size());
    EXPECT_FLOAT_EQ(0.1f, probe.deltas[2]); // the frame after the 150 ms one
    for (float dt : probe.deltas)
    {
        EXPECT_GE(dt, 0.0f);
        EXPECT_LE(dt, 0.1f);
    }
    EXPECT_EQ(nullptr, SingletonManager::Find(typeid(WindowMessenger).name()));
    EXPECT_EQ(nullptr, SingletonManager::Find(typeid(CursorManager).name()));
    EXPECT_EQ(nullptr, SingletonManager::Find(typeid(EngineTimer).name()));
    EXPECT_TRUE(ErrorLogMessages().empty());
}

TEST_F(GameMainTest, WithoutSwitchesTheGameStartsFullScreenAtTheScreenSize)
{
    GameProgram program;
    program.StartUp(Arguments({L"Torvellan"}));
    int32_t screenWidth = 0, screenHeight = 0;
    ASSERT_TRUE(Platform::GetPrimaryScreenSize(screenWidth, screenHeight));
    Window* window = program.GetWindow();
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(window->IsFullScreen());
    EXPECT_EQ(screenWidth, window->GetWidth());
    EXPECT_EQ(screenHeight, window->GetHeight());

    // A window closed during start-up: the loop returns after the frame that sees it.
    Platform::Test::PushWindowClose(window->GetHandle());
    EXPECT_EQ(0, program.Run());
    program.ShutDown();
    EXPECT_TRUE(ErrorLogMessages().empty());
}

TEST_F(GameMainTest, MainLoopNeedsAnEngineAndAWindow)
{
    EXPECT_EQ(1, RunMainLoop(nullptr, nullptr));
    EXPECT_EQ(1u, ErrorLogMessages().size());
}

TEST_F(GameMainTest, PhysicsDebugSwitchPutsTheOverlayInTheRunningGame)
{
    {
        GameProgram program;
        program.StartUp(Arguments({L"Torvellan", L"-windowed"}));
        EXPECT_FALSE(Box2DManager::GetInstance()->IsDebugDrawVisible());
        program.ShutDown();
    }

    GameProgram program;
    program.StartUp(Arguments({L"Torvellan", L"-windowed", L"-PhysicsDebug"}));
    Box2DManager* physics = Box2DManager::GetInstance();
    Renderer* renderer = Renderer::GetInstance();
    ASSERT_NE(nullptr, program.GetWindow());
    ASSERT_TRUE(physics->IsDebugDrawVisible());
    Box2DDebugRenderTask* overlay = physics->GetDebugRenderTask();
    // Above the game's passes (the main game state's background and scene, then the picking
    // under the cursor), below the UI (10).
    const auto& tasks = renderer->GetRenderTasks();
    ASSERT_EQ(5u, tasks.size());
    EXPECT_EQ(MainGameState::BackgroundTaskPriority, tasks[0].priority);
    EXPECT_EQ(MainGameState::SceneTaskPriority, tasks[1].priority);
    EXPECT_EQ(PickingManager::PickingTaskPriority, tasks[2].priority);
    EXPECT_EQ(overlay, tasks[3].task);
    EXPECT_EQ(Box2DManager::DebugDrawPriority, tasks[3].priority);
    EXPECT_EQ(10, tasks[4].priority);

    // A block grid of three 2-unit cells around the origin: solid, furniture, background.
    b2BodyDef gridDef;
    b2Body* grid = physics->GetWorld()->CreateBody(&gridDef);
    b2RasterShape raster;
    raster.Set(b2Vec2(0.0f, 0.0f), b2Vec2(3.0f, 1.0f), 2.0f, 3, 1);
    raster.SetCell(0, 0, RasterCellSolid);
    raster.SetCell(1, 0, RasterCellFurnitureOrLadder);
    raster.SetCell(2, 0, RasterCellBackground);
    grid->CreateFixture(&raster, 0.0f);

    // The camera the main game state hands over: 20 pixels a unit, centred on the window.
    OrthoCamera camera(1366.0f, 768.0f);
    camera.SetScale(Vector2(0.05f, 0.05f));
    overlay->SetCamera(&camera);
    PixelProbeTask* clear = ENGINE_NEW PixelProbeTask();
    PixelProbeTask* probe = ENGINE_NEW PixelProbeTask();
    auto pixelOf = [](float x, float y) { return std::make_pair(683 + static_cast<int>(x * 20.0f), 384 + static_cast<int>(y * 20.0f)); };
    probe->points = {pixelOf(-2.0f, 0.5f), pixelOf(0.5f, 0.5f), pixelOf(2.0f, 0.5f), pixelOf(0.0f, 5.0f)};
    renderer->AddRenderTask(clear, 5);
    renderer->AddRenderTask(probe, 7);

    FrameProbe frames;
    frames.quitFrame = 2;
    program.GetEngine()->AddComponent(&frames);
    EXPECT_EQ(0, program.Run());
    program.GetEngine()->RemoveComponent(&frames);

    // Half-transparent cells over black: the static body's colour, red furniture, blue
    // background; outside the grid nothing.
    ASSERT_EQ(4u, probe->pixels.size());
    const int expected[4][3] = {{64, 115, 64}, {127, 0, 0}, {0, 0, 127}, {0, 0, 0}};
    for (int i = 0; i < 4; ++i)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(expected[i][c], probe->pixels[i][c], 3) << "probe " << i << ", channel " << c;

    renderer->RemoveRenderTask(clear);
    renderer->RemoveRenderTask(probe);
    clear->RemoveReference();
    probe->RemoveReference();
    overlay->SetCamera(nullptr);
    program.ShutDown();
    EXPECT_TRUE(ErrorLogMessages().empty());
}

namespace
{
using NameList = std::vector<std::string>;

// The program's orders in full, managers not built yet included.
const NameList FullCreationOrder = {
    "GlobalScriptConfig", "StatsTracker", "FrameRateMonitor", "GameFileSystem", "GlobalScriptSpace", "EngineTimer",
    "WindowMessenger", "CursorManager", "Renderer", "TextureManager", "MaterialManager",
    "AnimationManager", "FontManager", "Box2DManager", "AudioManager", "UIManager",
    "AreaCacheManager", "DockManager", "GameManager", "TweakManager", "PickingManager",
    "QuestManager", "ConversationManager", "FactionManager", "CreatureEffectManager",
    "GameEffectManager", "SaveManager", "AchievementManager", "ConfigManager", "SteamManager"};
const NameList FullComponentOrder = {"WindowMessenger", "Box2DManager", "GameManager", "UIManager",
                                     "Renderer", "AudioManager", "SteamManager"};
const NameList FullInitOrder = {
    "Telemetry", "GameFileSystem", "EngineTimer", "ConversationManager", "WindowMessenger", "Renderer", "AnimationManager",
    "FontManager", "Box2DManager", "AudioManager", "UIManager", "AreaCacheManager", "DockManager",
    "TweakManager", "QuestManager", "GameManager", "CreatureEffectManager", "SaveManager",
    "AchievementManager", "SteamManager", "ResizeListener"};
const NameList FullShutdownOrder = {
    "SteamManager", "ConfigManager", "SaveManager", "CreatureEffectManager", "QuestManager",
    "PickingManager", "GameManager", "DockManager", "AreaCacheManager", "UIManager", "AudioManager",
    "Box2DManager", "FontManager", "AnimationManager", "MaterialManager", "TextureManager", "Renderer",
    "WindowMessenger", "ConversationManager", "Telemetry"};
const NameList FullRemovalOrder = {"SteamManager", "AudioManager", "UIManager", "GameManager",
                                   "Box2DManager", "Renderer", "WindowMessenger"};
const NameList FullDestructionOrder = {
    "StatsTracker", "FrameRateMonitor", "SteamManager", "ConfigManager", "AchievementManager",
    "SaveManager", "GameEffectManager", "CreatureEffectManager", "FactionManager",
    "ConversationManager", "QuestManager", "GameManager", "PickingManager", "TweakManager",
    "DockManager", "AreaCacheManager", "UIManager", "AudioManager", "Box2DManager", "FontManager",
    "AnimationManager", "MaterialManager", "TextureManager", "Renderer", "CursorManager",
    "WindowMessenger", "EngineTimer", "GlobalScriptSpace", "GlobalScriptConfig", "GameFileSystem",
    "CrashHandler"};

NameList TraceOf(const GameProgram& program, ProgramPhase phase)
{
    NameList names;
    for (const ProgramTraceEntry& entry : program.GetTrace())
        if (entry.phase == phase)
            names.push_back(entry.name);
    return names;
}

// The full order without the steps of managers that are not built.
NameList Built(const NameList& full, const NameList& built)
{
    NameList names;
    for (const std::string& name : full)
        if (std::find(built.begin(), built.end(), name) != built.end())
            names.push_back(name);
    return names;
}

void WriteSettings(const std::string& appFolder, const std::string& text)
{
    ASSERT_TRUE(Platform::CreateDirectoryRecursive(NarrowToWide(appFolder + "Config/")));
    TestSupport::WriteFileBytes(appFolder + "Config/config.txt", text);
}
} // namespace

TEST_F(GameMainTest, StartUpAndShutdownFollowTheProgramsOrders)
{
    GameProgram program;
    program.StartUp(Arguments({L"Torvellan", L"-windowed"}));
    // Every step of every phase is recorded as it is taken.
    const NameList created = TraceOf(program, ProgramPhase::Create);
    // The managers built so far; each must be in every phase it takes part in.
    const NameList expectedBuilt = {
        "StatsTracker", "FrameRateMonitor", "GameFileSystem", "GlobalScriptSpace", "EngineTimer", "WindowMessenger",
        "CursorManager", "Renderer", "TextureManager", "MaterialManager", "AnimationManager",
        "FontManager", "Box2DManager", "AudioManager", "UIManager", "GameManager", "TweakManager",
        "PickingManager", "QuestManager", "CreatureEffectManager", "AchievementManager", "ConfigManager", "SteamManager"};
    for (const std::string& name : expectedBuilt)
        EXPECT_NE(created.end(), std::find(created.begin(), created.end(), name)) << name;
    EXPECT_EQ(Built(FullCreationOrder, created), created);

    NameList built = created;
    built.push_back("ResizeListener");
    built.push_back("Telemetry");
    EXPECT_EQ(Built(FullComponentOrder, built), TraceOf(program, ProgramPhase::AddComponent));
    EXPECT_EQ(FullComponentOrder.size(), TraceOf(program, ProgramPhase::AddComponent).size());
    const NameList inits = TraceOf(program, ProgramPhase::Init);
    EXPECT_EQ(Built(FullInitOrder, built), inits);
    for (const char* name : {"GameManager", "TweakManager", "AudioManager", "UIManager"})
        EXPECT_NE(inits.end(), std::find(inits.begin(), inits.end(), name)) << name;

    // What the orders did: the engine updates in the frame order, the managers are set up.
    std::vector<Component*> expected{WindowMessenger::GetInstance(), Box2DManager::GetInstance(),
                                     GameManager::GetInstance(),     UIManager::GetInstance(),
                                     Renderer::GetInstance(),        AudioManager::GetInstance(),
                                     SteamManager::GetInstance()};
    const auto& components = program.GetEngine()->GetComponents();
    EXPECT_EQ(expected, std::vector<Component*>(components.begin(), components.end()));
    EXPECT_EQ(program.GetWindow(), GameManager::GetInstance()->GetWindow());
    EXPECT_NE(nullptr, GameManager::GetInstance()->GetGameInput());
    EXPECT_TRUE(AudioManager::GetInstance()->IsInitialised());
    EXPECT_TRUE(StatsTracker::GetInstance()->GetMetricsManager().IsInitialized());
    EXPECT_NE(nullptr, CursorManager::GetInstance()->FindCursor(0));
    EXPECT_NE(nullptr, CursorManager::GetInstance()->FindCursor(7));
    for (int32_t type = 0; type < MaxEffects; ++type)
        EXPECT_NE(nullptr, CreatureEffectManager::GetInstance()->GetPrototype(type)) << "creature effect " << type;
    // The game manager built both game states and entered the menu, which shows the main
    // menu; the story starts at its first section.
    ASSERT_NE(nullptr, GameManager::GetInstance()->GetMenuState());
    EXPECT_NE(nullptr, GameManager::GetInstance()->GetMainGameState());
    EXPECT_EQ(GameManager::GetInstance()->GetMenuState(), GameManager::GetInstance()->GetCurrentState());
    UIPage* mainMenu = UIManager::GetInstance()->GetPage(MenuState::MainMenuPagePath);
    ASSERT_NE(nullptr, mainMenu);
    EXPECT_TRUE(mainMenu->IsVisible());
    ASSERT_NE(nullptr, QuestManager::GetInstance()->GetCurrentNarrativeSection());
    EXPECT_EQ(L"Default", QuestManager::GetInstance()->GetCurrentNarrativeSection()->GetName());

    program.ShutDown();
    EXPECT_EQ(Built(FullShutdownOrder, built), TraceOf(program, ProgramPhase::Shutdown));
    EXPECT_EQ(Built(FullRemovalOrder, built), TraceOf(program, ProgramPhase::RemoveComponent));
    EXPECT_EQ(FullRemovalOrder.size(), TraceOf(program, ProgramPhase::RemoveComponent).size());
    // Destruction covers every created singleton (the crash handler goes with the registry).
    NameList destroyable = built;
    destroyable.erase(std::find(destroyable.begin(), destroyable.end(), "ResizeListener"));
    destroyable.erase(std::find(destroyable.begin(), destroyable.end(), "Telemetry"));
    const NameList destroyed = TraceOf(program, ProgramPhase::Destroy);
    EXPECT_EQ(Built(FullDestructionOrder, destroyable), destroyed);
    EXPECT_EQ(destroyable.size(), destroyed.size());
    EXPECT_EQ(nullptr, GameManager::Find());
    EXPECT_EQ(nullptr, ConfigManager::Find());
    EXPECT_EQ(nullptr, FrameRateMonitor::Find());
    EXPECT_EQ(nullptr, StatsTracker::Find());
    EXPECT_TRUE(ErrorLogMessages().empty());
}

TEST_F(GameMainTest, DisplayModeFollowsSwitchesThenSettings)
{
    int32_t screenWidth = 0, screenHeight = 0;
    ASSERT_TRUE(Platform::GetPrimaryScreenSize(screenWidth, screenHeight));
    struct Case
    {
        std::initializer_list<const wchar_t*> arguments;
        const char* settings; // null: no settings file
        bool fullScreen;
        int32_t width;  // 0: the screen's
        int32_t height; // 0: the screen's
    };
    const Case cases[] = {
        {{L"Torvellan"}, nullptr, true, 0, 0},
        {{L"Torvellan", L"-windowed"}, nullptr, false, 1366, 768},
        {{L"Torvellan", L"-windowed"}, "WindowWidth = 1024\n", false, 1024, 768},
        {{L"Torvellan"}, "Fullscreen = false\n", false, 1366, 768},
        {{L"Torvellan"}, "Fullscreen = False\n", true, 0, 0}, // only the exact "false"
        {{L"Torvellan", L"-FULLSCREEN"}, "Fullscreen = false\n", true, 0, 0},
        {{L"Torvellan", L"-fullscreen", L"-windowed"}, "Fullscreen = true\n", false, 1366, 768},
        {{L"Torvellan", L"-windowed"}, "WindowWidth = 800\nWindowHeight = 600\n", false, 800, 600},
        {{L"Torvellan", L"-windowed"}, "WindowWidth = wide\nWindowHeight = 0\n", false, 1366, 768},
    };
    for (const Case& c : cases)
    {
        const std::string config = AppFolder() + "Config/config.txt";
        std::remove(config.c_str());
        if (c.settings)
            WriteSettings(AppFolder(), c.settings);
        GameProgram program;
        program.StartUp(Arguments(c.arguments));
        Window* window = program.GetWindow();
        ASSERT_NE(nullptr, window);
        const std::string label = c.settings ? c.settings : "(no settings)";
        EXPECT_EQ(c.fullScreen, window->IsFullScreen()) << label;
        EXPECT_EQ(c.width ? c.width : screenWidth, window->GetWidth()) << label;
        EXPECT_EQ(c.height ? c.height : screenHeight, window->GetHeight()) << label;
        program.ShutDown();
        // The shutdown writes the settings back.
        std::FILE* written = std::fopen(config.c_str(), "rb");
        EXPECT_NE(nullptr, written) << label;
        if (written)
            std::fclose(written);
    }
    // Only the unreadable width is reported (by the settings file's reader).
    EXPECT_EQ(std::vector<std::string>{"Config value WindowWidth = 'wide' is not usable; the default is kept."},
              ErrorLogMessages());
}

TEST_F(GameMainTest, FrameRateIsRecordedOnlyWhileInGame)
{
    struct InGameProbe : Component
    {
        void Update(float) override
        {
            ++frames;
            if (frames == 3)
                GameManager::GetInstance()->SetInGame(true);
            if (frames == 6)
                Platform::Test::PushQuit();
        }
        int frames = 0;
    } probe;
    // Two seconds pass between recorded frames, so the monitor's settling second is over
    // after the first one.
    static int clockCalls;
    clockCalls = 0;
    struct Clock
    {
        static uint64_t Now() { return 1000000u + 2000u * static_cast<uint64_t>(clockCalls++); }
    };
    GameProgram program;
    program.StartUp(Arguments({L"Torvellan", L"-windowed"}));
    FrameRateMonitor::GetInstance()->SetClock(&Clock::Now);
    program.GetEngine()->AddComponent(&probe);
    EXPECT_EQ(0, program.Run());
    program.GetEngine()->RemoveComponent(&probe);
    FrameRateMonitor::GetInstance()->SetClock(nullptr);
    // Frames 3 to 7 ran in game (the quit pumped in frame 7 ends the loop after it).
    const FrameRateStatistics& statistics = FrameRateMonitor::GetInstance()->GetOverallStatistics();
    EXPECT_EQ(7, probe.frames);
    EXPECT_EQ(5, clockCalls);
    EXPECT_EQ(4, statistics.count);
    const float dt = EngineTimer::GetInstance()->GetDeltaTime();
    ASSERT_GT(dt, 0.0f);
    EXPECT_DOUBLE_EQ(1.0 / static_cast<double>(dt), FrameRateMonitor::GetInstance()->GetLastFrameRate());
    program.ShutDown();
    EXPECT_TRUE(ErrorLogMessages().empty());
}

TEST_F(GameMainTest, QuitActionDestroysTheWindowAndEndsTheLoopAfterThatFrame)
{
    struct KeyProbe : Component
    {
        void Update(float) override
        {
            ++frames;
            if (frames == 2)
                Platform::Test::PushKey(handle, "Escape", true);
            quitSeen = quitSeen || (window && window->ShouldQuit());
        }
        Platform::WindowHandle handle = 0;
        Window* window = nullptr;
        int frames = 0;
        bool quitSeen = false;
    } probe;
    GameProgram program;
    program.StartUp(Arguments({L"Torvellan", L"-windowed"}));
    GameInput* input = GameManager::GetInstance()->GetGameInput();
    ASSERT_NE(nullptr, input);
    WindowsKeyboard* keyboard = GameManager::GetInstance()->GetInputDevices()->GetKeyboard();
    ASSERT_NE(nullptr, keyboard);
    // Nothing binds the quit action; bind it here to drive it.
    input->AddInputEvent(GameAction_Quit, keyboard->CreateKeyPressedCondition(Key_Escape));
    probe.handle = program.GetWindow()->GetHandle();
    probe.window = program.GetWindow();
    program.GetEngine()->AddComponent(&probe);
    EXPECT_EQ(0, program.Run());
    program.GetEngine()->RemoveComponent(&probe);
    // The key pumped in frame 3 fires the action in the game manager's update of frame 3.
    EXPECT_EQ(3, probe.frames);
    EXPECT_TRUE(probe.quitSeen);
    EXPECT_TRUE(Platform::IsNativeWindowDestroyed(program.GetWindow()->GetHandle()));
    program.ShutDown();
    EXPECT_TRUE(ErrorLogMessages().empty());
}

TEST_F(GameMainTest, PendingFileErrorIsShownOnTheFriendlyErrorPage)
{
    FrameProbe probe;
    probe.quitFrame = 1;
    GameProgram program;
    program.StartUp(Arguments({L"Torvellan", L"-windowed"}));
    LastFileError = ENOENT;
    program.GetEngine()->AddComponent(&probe);
    EXPECT_EQ(0, program.Run());
    program.GetEngine()->RemoveComponent(&probe);
    EXPECT_EQ(0, LastFileError);
    FriendlyErrorPage* page = UIManager::GetInstance()->FindPageT<FriendlyErrorPage>(GameManager::FriendlyErrorPagePath);
    ASSERT_NE(nullptr, page);
    EXPECT_TRUE(page->IsVisible());
    EXPECT_EQ(NarrowToWide(std::strerror(ENOENT)), page->GetMessage());
    program.ShutDown();
    EXPECT_TRUE(ErrorLogMessages().empty());
}

// Minimised and hidden frames neither draw nor swap; the frames go on, each beginning
// with a wait for events.
TEST_F(GameMainTest, HiddenOrMinimisedGameDrawsNoFrames)
{
    GameProgram program;
    program.StartUp(Arguments({L"Torvellan", L"-windowed"}));
    ASSERT_NE(nullptr, program.GetWindow());
    const Platform::WindowHandle h = program.GetWindow()->GetHandle();
    ASSERT_NE(0u, h) << program.GetWindow()->GetCreationError();
    DrawCounterTask* counter = ENGINE_NEW DrawCounterTask();
    Renderer::GetInstance()->AddRenderTask(counter, 5);

    // Each step runs after its frame and is seen by the next frame's message pump.
    FrameScript script;
    script.window = h;
    script.counter = counter;
    auto minimise = [](Platform::WindowHandle w) { Platform::Test::PushWindowMinimized(w, true); };
    auto restore = [](Platform::WindowHandle w) { Platform::Test::PushWindowMinimized(w, false); };
    auto hide = [](Platform::WindowHandle w) { Platform::Test::SetWindowShown(w, false); };
    auto show = [](Platform::WindowHandle w) { Platform::Test::SetWindowShown(w, true); };
    auto quit = [](Platform::WindowHandle) { Platform::Test::PushQuit(); };
    script.steps = {nullptr, minimise, nullptr, nullptr, restore, hide, nullptr, nullptr, show, quit};
    program.GetEngine()->AddComponent(&script);
    EXPECT_EQ(0, program.Run());
    program.GetEngine()->RemoveComponent(&script);

    // Frames 0-1 shown, 2-4 minimised, 5 shown, 6-8 hidden, 9 shown; frame 10 sees the
    // quit request and draws nothing either. A frame's pump decides on waiting before it
    // reads the frame's events: frames 3-8 begin with a wait (the wait of frames 5 and 6
    // ends at once with the event that shows or hides the window).
    const int shown[] = {1, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0};
    const int waited[] = {0, 0, 0, 1, 1, 1, 1, 1, 1, 0, 0};
    ASSERT_EQ(11u, script.swaps.size());
    for (size_t frame = 1; frame < script.swaps.size(); ++frame)
    {
        EXPECT_EQ(shown[frame], static_cast<int>(script.swaps[frame] - script.swaps[frame - 1])) << "frame " << frame;
        EXPECT_EQ(shown[frame], script.draws[frame] - script.draws[frame - 1]) << "frame " << frame;
        EXPECT_EQ(waited[frame], static_cast<int>(script.waits[frame] - script.waits[frame - 1])) << "frame " << frame;
    }
    EXPECT_EQ(1u, script.swaps[0]);
    EXPECT_EQ(1, script.draws[0]);

    Renderer::GetInstance()->RemoveRenderTask(counter);
    counter->RemoveReference();
    program.ShutDown();
    EXPECT_TRUE(ErrorLogMessages().empty());
}

using GameMainProcessTest = LoopbackAudioTest<AppDataTest>;

// Ctrl-C, a logout or a kill: the program shuts down in its normal order (the error log
// stays empty, which it would not with components, singletons or references left) and
// ends with exit code 0, without a crash log. One signal comes during start-up, the other
// once the game runs.
TEST_F(GameMainProcessTest, QuitSignalsEndTheProgramNormally)
{
    struct Case
    {
        int signal;
        int delayMilliseconds;
    };
    const Case cases[] = {{SIGTERM, 0}, {SIGINT, 1500}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(strsignal(c.signal));
        ClearErrorLog();
        ProgramRun run;
        // The sound library's silent output stands in for sound hardware the machine may
        // lack, so that no "Sound is off" line reaches the log.
        ASSERT_TRUE(run.Start({"-windowed"}, {"ALSOFT_DRIVERS=null"}));
        ASSERT_TRUE(run.WaitForSignalHandlers());
        std::this_thread::sleep_for(std::chrono::milliseconds(c.delayMilliseconds));
        run.Signal(c.signal);
        int status = run.Wait();
        std::string errors = run.ReadStandardError();
        ASSERT_TRUE(WIFEXITED(status)) << "status " << status << "\n" << errors;
        EXPECT_EQ(0, WEXITSTATUS(status)) << errors;
        EXPECT_EQ("", TestSupport::ReadFileBytes(AppFolder() + "CrashLog.txt"));
        EXPECT_EQ("", ReadErrorLog());
    }
}

// Without a display the program ends at once with exit code 1, and both the error log and
// the terminal give the windowing library's reason.
TEST_F(GameMainProcessTest, WithoutADisplayTheCauseIsLoggedAndPrinted)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> environment;
        const char* cause;
    };
    const Case cases[] = {
        {"no display", {"DISPLAY", "WAYLAND_DISPLAY"}, "(neither DISPLAY nor WAYLAND_DISPLAY is set)"},
        {"unknown driver", {"SDL_VIDEODRIVER=no-such-driver"}, "no-such-driver not available"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ClearErrorLog();
        ProgramRun run;
        ASSERT_TRUE(run.Start({"-windowed"}, c.environment));
        int status = run.Wait();
        std::string errors = run.ReadStandardError();
        ASSERT_TRUE(WIFEXITED(status)) << "status " << status << "\n" << errors;
        EXPECT_EQ(1, WEXITSTATUS(status)) << errors;

        std::vector<std::string> messages = ErrorLogMessages();
        ASSERT_GE(messages.size(), 2u) << ReadErrorLog();
        EXPECT_EQ("Could not register window class structure", messages[0]);
        const std::string& logged = messages[1];
        EXPECT_EQ(0u, logged.rfind("Window system error: ", 0)) << logged;
        EXPECT_NE(std::string::npos, logged.find(c.cause)) << logged;
        const std::string printed = "Torvellan could not start: its window could not be opened: " +
                                    logged.substr(std::strlen("Window system error: ")) + "\n";
        EXPECT_NE(std::string::npos, errors.find(printed)) << errors;
    }
}
