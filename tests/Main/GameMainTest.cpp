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
#include "Render/OpenGL.h"
#include "Render/OrthoCamera.h"
#include "Render/RenderTask.h"
#include "Render/Renderer/Renderer.h"
#include "UI/UIManager.h"
#include "Engine/Timer/EngineTimer.h"
#include "Engine/Window/Window.h"
#include "Engine/Window/WindowMessenger.h"
#include "Game/GameMain.h"
#include "Lua/GlobalScriptConfig.h"
#include "Platform/PlatformTestHooks.h"
#include "FrameCapture.h"

#include <box2d/box2d.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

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
            glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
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

TEST_F(SingletonTest, WindowedRunCapsTheFrameTimeAndShutsDownCleanly)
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
                                         UIManager::GetInstance(), Renderer::GetInstance(),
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

TEST_F(SingletonTest, WithoutSwitchesTheGameStartsFullScreenAtTheScreenSize)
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

TEST_F(SingletonTest, MainLoopNeedsAnEngineAndAWindow)
{
    EXPECT_EQ(1, RunMainLoop(nullptr, nullptr));
    EXPECT_EQ(1u, ErrorLogMessages().size());
}

TEST_F(SingletonTest, PhysicsDebugSwitchPutsTheOverlayInTheRunningGame)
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
    // Above the game's passes (5), below the UI (10).
    const auto& tasks = renderer->GetRenderTasks();
    ASSERT_EQ(2u, tasks.size());
    EXPECT_EQ(overlay, tasks[0].task);
    EXPECT_EQ(Box2DManager::DebugDrawPriority, tasks[0].priority);
    EXPECT_EQ(10, tasks[1].priority);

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

// Minimised and hidden frames neither draw nor swap; the frames go on, each beginning
// with a wait for events.
TEST_F(SingletonTest, HiddenOrMinimisedGameDrawsNoFrames)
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

using GameMainProcessTest = AppDataTest;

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
        ASSERT_TRUE(run.Start({"-windowed"}, {}));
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
