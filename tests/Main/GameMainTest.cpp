// The program's start-up, frame loop and shutdown.

#include "TestSupport.h"

#include "Core/Singleton/SingletonManager.h"
#include "Box2D/Box2DManager.h"
#include "Engine/Component.h"
#include "Engine/Cursor/CursorManager.h"
#include "Engine/Engine.h"
#include "Engine/Steam/SteamManager.h"
#include "Render/Renderer/Renderer.h"
#include "UI/UIManager.h"
#include "Engine/Timer/EngineTimer.h"
#include "Engine/Window/Window.h"
#include "Engine/Window/WindowMessenger.h"
#include "Game/GameMain.h"
#include "Lua/GlobalScriptConfig.h"
#include "Platform/PlatformTestHooks.h"

#include <chrono>
#include <thread>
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
