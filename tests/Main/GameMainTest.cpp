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
#include "Game/Audio/AudioManager.h"
#include "Game/GameMain.h"
#include "Game/GameManager.h"
#include "Lua/GlobalScriptConfig.h"
#include "Platform/PlatformTestHooks.h"
#include "FrameCapture.h"

#include <box2d/box2d.h>

#include <chrono>
#include <thread>
#include <vector>

namespace
{
// Records each frame's time; sleeps in one frame and asks the desktop to close the
// program in another.
struct FrameProbe : Component
{
    // The time is stored before the checks, so the size of deltas is the number of the current
    // frame counted from 1. A quit asked for here is handled in the following frame, so the run
    // lasts one frame longer than quitFrame.
    void Update(float dt) override
    {
        deltas.push_back(dt);
        if (static_cast<int>(deltas.size()) == slowFrame)
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
        if (static_cast<int>(deltas.size()) == quitFrame)
            Platform::Test::PushQuit();
    }
    std::vector<float> deltas;
    // The default -1 equals no frame number, so a probe that sets neither field just records
    // times.
    int slowFrame = -1;
    int quitFrame = -1;
};

// A pass of the frame that either clears the colour buffer to black or reads pixels back
// before the buffers are swapped.
struct PixelProbeTask : RenderTask
{
    PixelProbeTask() : RenderTask(false) {}
    // Nothing to queue: Render talks to OpenGL directly.
    void BuildQueue() override {}
    void Render() override
    {
        // An empty points list selects the clearing role, so one class serves for both the pass
        // before the overlay and the one after it.
        if (points.empty())
        {
            glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            return;
        }
        // Emptied each frame, so after the run it holds the last frame's pixels, one entry per
        // point in the same order.
        pixels.clear();
        for (const std::pair<int, int>& point : points)
            pixels.push_back(TestSupport::ReadPixel(point.first, point.second));
    }
    std::vector<std::pair<int, int>> points;
    std::vector<std::vector<int>> pixels;
};

// Builds an argument list like the one the program receives, with the program name normally in
// first place.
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
    // The rules the rows pin down: case is ignored, the switch must match as a whole with its
    // dash, and -windowed beats -fullscreen in either order. So "windowed" and "-windowedx" change
    // nothing, and the default, full screen, remains.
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
    // A null pointer means that no setting exists, while a pointer to false asks for a window. A
    // switch on the command line overrides the setting, as the second check shows.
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
        // Passes both switches, so the window checks also cover the rule that -windowed wins
        // inside a real start-up.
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

        // Added after the order of the managers has been compared, as the probe would otherwise
        // appear in that list.
        program.GetEngine()->AddComponent(&probe);
        exitCode = program.Run();
        // The probe is a local of the test and not owned by the engine, so it is taken out before
        // ShutDown empties the component list.
        program.GetEngine()->RemoveComponent(&probe);
        program.ShutDown();
        EXPECT_TRUE(program.GetEngine()->GetComponents().empty());
        EXPECT_EQ(nullptr, program.GetWindow());
    }
    EXPECT_EQ(0, exitCode);
    // The quit request pumped in frame 5 ends the loop after that frame.
    ASSERT_EQ(5u, probe.deltas.size());
    // Frame 2 sleeps for 150 ms, so the time measured for frame 3, at index 2, is at least 0.15 s.
    // The limit of 0.1 s cuts it down.
    EXPECT_FLOAT_EQ(0.1f, probe.deltas[2]); // the frame after the 150 ms one
    for (float dt : probe.deltas)
    {
        EXPECT_GE(dt, 0.0f);
        EXPECT_LE(dt, 0.1f);
    }
    // Looked up by type name because GetInstance is not a way to ask whether a singleton is gone.
    // The three stand for different parts of the start-up.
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
    // The close request is queued before the loop starts, and it still counts as a normal end with
    // exit code 0.
    EXPECT_EQ(0, program.Run());
    program.ShutDown();
    EXPECT_TRUE(ErrorLogMessages().empty());
}

TEST_F(SingletonTest, MainLoopNeedsAnEngineAndAWindow)
{
    // Without an engine and a window the loop gives exit code 1 and logs one message instead of
    // running.
    EXPECT_EQ(1, RunMainLoop(nullptr, nullptr));
    EXPECT_EQ(1u, ErrorLogMessages().size());
}

TEST_F(SingletonTest, PhysicsDebugSwitchPutsTheOverlayInTheRunningGame)
{
    {
        // A full start and shutdown without the switch comes first, so the overlay seen later
        // comes from -PhysicsDebug and is not simply on by default.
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
    // Centre, half extents, cell size, then columns and rows. Three cells of 2 units span 6, twice
    // the half width 3, so the cells cover x from -3 to -1, -1 to 1 and 1 to 3.
    raster.Set(b2Vec2(0.0f, 0.0f), b2Vec2(3.0f, 1.0f), 2.0f, 3, 1);
    raster.SetCell(0, 0, RasterCellSolid);
    raster.SetCell(1, 0, RasterCellFurnitureOrLadder);
    raster.SetCell(2, 0, RasterCellBackground);
    // Comes after the cells are set because Box2D clones the shape here; the fixture works with
    // its own clone and not with this local object.
    grid->CreateFixture(&raster, 0.0f);

    // The camera the main game state hands over: 20 pixels a unit, centred on the window.
    OrthoCamera camera(1366.0f, 768.0f);
    // The scale is units per pixel: 1 / 20 = 0.05.
    camera.SetScale(Vector2(0.05f, 0.05f));
    overlay->SetCamera(&camera);
    PixelProbeTask* clear = ENGINE_NEW PixelProbeTask();
    PixelProbeTask* probe = ENGINE_NEW PixelProbeTask();
    // Maps world units to window pixels: the origin is at the centre, 1366 / 2 = 683 and 768 / 2 =
    // 384. For example (-2, 0.5) becomes (683 - 40, 384 + 10) = (643, 394).
    auto pixelOf = [](float x, float y) { return std::make_pair(683 + static_cast<int>(x * 20.0f), 384 + static_cast<int>(y * 20.0f)); };
    probe->points = {pixelOf(-2.0f, 0.5f), pixelOf(0.5f, 0.5f), pixelOf(2.0f, 0.5f), pixelOf(0.0f, 5.0f)};
    // The priorities set the order within a frame: clear at 5, then the overlay, then the read at
    // 7, before the UI at 10 can draw over the pixels.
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
    // Half of each colour over black: Box2D draws static bodies in (0.5, 0.9, 0.5), so 0.5 * 0.5 *
    // 255 is about 64 and 0.9 * 0.5 * 255 about 115. Full red or blue gives about 127. The
    // tolerance of 3 allows for rounding in the blending.
    const int expected[4][3] = {{64, 115, 64}, {127, 0, 0}, {0, 0, 127}, {0, 0, 0}};
    for (int i = 0; i < 4; ++i)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(expected[i][c], probe->pixels[i][c], 3) << "probe " << i << ", channel " << c;

    renderer->RemoveRenderTask(clear);
    renderer->RemoveRenderTask(probe);
    // Gives up the test's own reference from ENGINE_NEW, after the renderer has let go of the
    // task.
    clear->RemoveReference();
    probe->RemoveReference();
    // The camera is a local declared after program, so it is destroyed first; the overlay must not
    // keep pointing to it.
    overlay->SetCamera(nullptr);
    program.ShutDown();
    EXPECT_TRUE(ErrorLogMessages().empty());
}
