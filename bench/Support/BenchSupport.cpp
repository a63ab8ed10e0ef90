#include "BenchSupport.h"

#include "Box2D/Box2DManager.h"
#include "Core/IO/GameFileSystem.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/Singleton/SingletonManager.h"
#include "Engine/Window/Window.h"
#include "Engine/Window/WindowMessenger.h"
#include "Game/Generation/ContentWorldSetup.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/World/GameWorld.h"
#include "Lua/GlobalScriptConfig.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"
#include "Platform/PlatformWindow.h"
#include "Render/Material/MaterialManager.h"
#include "Render/OpenGL.h"
#include "Render/Renderer/Renderer.h"
#include "Render/Texture/TextureManager.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace BenchSupport
{
SystemAllocatorScope::SystemAllocatorScope()
{
    MemoryManager& memory = GetMemoryManager();
    m_allocator = memory.AcquireSystemAllocator();
    memory.SetCurrentAllocator(m_allocator);
}

SystemAllocatorScope::~SystemAllocatorScope()
{
    MemoryManager& memory = GetMemoryManager();
    memory.SetCurrentAllocator(nullptr);
    memory.ReleaseSystemAllocator(m_allocator);
}

void RunRegisteredBenchmarks(int argc, char** argv)
{
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
}

int RunWithStage(int argc, char** argv, const std::function<bool()>& start, const std::function<void()>& stop,
                 const char* failure)
{
    SystemAllocatorScope allocator;
    SingletonManager::Create();
    int result = 0;
    if (start())
    {
        RunRegisteredBenchmarks(argc, argv);
    }
    else
    {
        std::fprintf(stderr, "%s\n", failure);
        result = 1;
    }
    stop();
    SingletonManager::Destroy();
    return result;
}

bool GLStage::OpenWindow(const wchar_t* title, int width, int height)
{
    m_width = width;
    m_height = height;
    // A frame's cost is what is measured, not the display's refresh.
    Platform::SetFramePacing(false);
    GlobalScriptConfig::Create();
    GameFileSystem::Create();
    WindowMessenger::Create();
    m_windowOpened = true;
    m_window = ENGINE_NEW Window(title, width, height, false);
    return m_window && m_window->GetHandle();
}

bool GLStage::StartRenderer()
{
    Renderer::Create();
    m_rendererCreated = true;
    Renderer* renderer = Renderer::GetInstance();
    renderer->SetWindow(m_window);
    renderer->OnResize(m_width, m_height);
    renderer->Init();
    if (!RenderGL::IsGLAvailable())
        return false;
    TextureManager::Create();
    MaterialManager::Create();
    m_managersCreated = true;
    return true;
}

bool GLStage::Open(const wchar_t* title, int width, int height)
{
    OpenWindow(title, width, height);
    return StartRenderer();
}

void GLStage::Close()
{
    if (m_managersCreated)
    {
        MaterialManager::GetInstance()->Shutdown();
        MaterialManager::Destroy();
        TextureManager::GetInstance()->Shutdown();
        TextureManager::Destroy();
        m_managersCreated = false;
    }
    if (m_rendererCreated)
    {
        Renderer::GetInstance()->Shutdown();
        Renderer::Destroy();
        m_rendererCreated = false;
    }
    if (m_window)
    {
        m_window->RemoveReference();
        m_window = nullptr;
    }
    if (m_windowOpened)
    {
        WindowMessenger::Destroy();
        Platform::ShutdownVideo();
        GameFileSystem::Destroy();
        GlobalScriptConfig::Destroy();
        m_windowOpened = false;
    }
}

bool GridWorldStage::OpenWorld(bool withFiles)
{
    if (withFiles)
    {
        GlobalScriptConfig::Create();
        GameFileSystem::Create();
    }
    m_ownsFiles = withFiles;
    Box2DManager::Create();
    m_opened = true;
    Box2DManager::GetInstance()->Init();
    world = ENGINE_NEW GameWorld();
    if (!world)
        return false;
    world->RegisterObjectTypes();
    ContentWorldSetup::RegisterWith(*world);
    return true;
}

bool GridWorldStage::OpenGrid(int width, int height)
{
    ScriptSpace space;
    if (!space.RunFile("../Data/Objects/BlockGrid.lua"))
        return false;
    ScriptTableAccessor globals;
    globals.InitFromGlobals(space);
    grid = ENGINE_NEW BlockGridObject(globals);
    if (!grid)
        return false;
    grid->Resize(width, height);
    return true;
}

void GridWorldStage::Close()
{
    if (grid)
    {
        grid->Uninitialize();
        delete grid;
        grid = nullptr;
    }
    if (world)
    {
        world->Clear();
        delete world;
        world = nullptr;
    }
    if (m_opened)
    {
        Box2DManager::GetInstance()->Shutdown();
        Box2DManager::Destroy();
        if (m_ownsFiles)
        {
            GameFileSystem::Destroy();
            GlobalScriptConfig::Destroy();
        }
        m_opened = false;
        m_ownsFiles = false;
    }
}
} // namespace BenchSupport
