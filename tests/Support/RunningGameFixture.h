#pragma once
// The whole game brought up in a throw-away program folder holding a copy of the game's
// data (loose files, or only "../Data/BIG.FILE" when Packed()): a window, the renderer,
// textures, materials, physics and the game manager (the bring-up's RunningGame part),
// started and taken down in the program's orders, with the main game state and its world
// at hand. Needs a GL display.

#include "GameFolderFixture.h"
#include "TestSupport.h"

#include "Box2D/Box2DManager.h"
#include "Core/IO/GameFileSystem.h"
#include "Core/Memory/MemoryManager.h"
#include "Engine/Window/Window.h"
#include "Engine/Window/WindowMessenger.h"
#include "Game/GameManager.h"
#include "Game/States/MainGameState.h"
#include "Game/World/GameWorld.h"
#include "Lua/GlobalScriptConfig.h"
#include "Platform/PlatformWindow.h"
#include "Render/AnimatedUVEffect.h"
#include "Render/GLAvailability.h"
#include "Render/Material/MaterialManager.h"
#include "Render/Renderer/Renderer.h"
#include "Render/Texture/TextureManager.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

class RunningGameTest : public GameFolderTest
{
protected:
    static constexpr int32_t Width = 480;
    static constexpr int32_t Height = 360;
    static constexpr float Dt = 1.0f / 60.0f;

    // The window's title.
    virtual const wchar_t* WindowTitle() const = 0;
    // True to read the data from a pack built by the pack tool, with no loose file beside it.
    virtual bool Packed() const { return false; }

    // A shell command copying the game's data folder into target. The scratch folders that
    // tests running beside this one make and remove inside it ("TestFiles-...") are left
    // out: one could vanish halfway through the copy.
    static std::string CopyGameData(const std::string& data, const std::string& target)
    {
        return "cd '" + data + "' && for entry in *; do case \"$entry\" in TestFiles-*) continue ;; esac; " +
               "cp -r \"$entry\" '" + target + "/' || exit 1; done";
    }

    void SetUp() override
    {
        // The repository is found from the working directory, which the folder changes.
        const std::string data = TestSupport::RepoRoot() + "/Data";
        GameFolderTest::SetUp();
        if (HasFatalFailure())
            return;
        if (Packed())
        {
            const std::string tool = TestSupport::BuildDir() + "/tools/packtool/packtool";
            const std::string command = "mkdir -p '" + Root() + "/PackSource' && " +
                                        CopyGameData(data, Root() + "/PackSource") + " && '" + tool + "' '" + Root() +
                                        "/PackSource' '" + Root() + "/Data/BIG.FILE' '../Data' > /dev/null";
            ASSERT_EQ(std::system(command.c_str()), 0) << command;
        }
        else
        {
            const std::string command = CopyGameData(data, Root() + "/Data");
            ASSERT_EQ(std::system(command.c_str()), 0) << command;
        }
        // The file system opens the pack, when there is one, as it starts.
        bringUp.Create(GameBringUp::RunningGame());
        window = bringUp.OpenWindow(WindowTitle(), Width, Height);
        ASSERT_NE(window, nullptr);
        ASSERT_NE(window->GetHandle(), 0u);
        bringUp.Init();
        renderer = Renderer::GetInstance();
        ASSERT_TRUE(RenderGL::IsGLAvailable());
        physics = Box2DManager::GetInstance();
        game = GameManager::GetInstance();
        state = game->GetMainGameState();
        ASSERT_NE(state, nullptr);
        ASSERT_NE(state->GetWorld(), nullptr);
    }

    void TearDown() override
    {
        bringUp.TakeDown();
        GameFolderTest::TearDown();
    }

    // One frame in the order of the program's components: physics, game, drawing.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            physics->Update(Dt);
            state->Update(Dt);
            renderer->Update(Dt);
        }
    }

    // The window pixel under a world point (the camera sits at the origin, 0.04 units a
    // pixel).
    static int PixelX(float x) { return static_cast<int>(std::lround(x / 0.04f + Width / 2.0f)); }
    static int PixelY(float y) { return static_cast<int>(std::lround(y / 0.04f + Height / 2.0f)); }
    static std::vector<int> PixelAt(float x, float y) { return TestSupport::ReadPixel(PixelX(x), PixelY(y)); }

    Window* window = nullptr;
    Renderer* renderer = nullptr;
    Box2DManager* physics = nullptr;
    GameManager* game = nullptr;
    MainGameState* state = nullptr;
};
