#pragma once

// Set-up shared by the benchmark programs: the system allocator, the run of the
// registered benchmarks, and the window, renderer and resource managers of the drawing
// benchmarks.

#include <functional>

class BlockGridObject;
class GameWorld;
class MemoryAllocator;
class Window;

namespace BenchSupport
{
// Makes the memory manager's system allocator current for the scope's life.
class SystemAllocatorScope
{
public:
    SystemAllocatorScope();
    ~SystemAllocatorScope();
    SystemAllocatorScope(const SystemAllocatorScope&) = delete;
    SystemAllocatorScope& operator=(const SystemAllocatorScope&) = delete;

private:
    MemoryAllocator* m_allocator;
};

// Initialises Google Benchmark from the command line and runs the registered benchmarks.
void RunRegisteredBenchmarks(int argc, char** argv);

// The whole life of a benchmark program that needs the singleton registry: the system
// allocator and the registry are set up, `start` prepares the benchmarks' stage, the
// benchmarks run when it succeeded (else `failure` goes to stderr and the result is 1),
// `stop` takes the stage down (whether or not `start` succeeded), then the registry and
// the allocator go. Returns the program's exit code.
int RunWithStage(int argc, char** argv, const std::function<bool()>& start, const std::function<void()>& stop,
                 const char* failure);

// RunWithStage with a stage object (its Start and Stop) that lives for the program's run;
// `current` points at it meanwhile, for the benchmarks to reach.
template <typename Stage>
int RunStage(int argc, char** argv, Stage*& current, const char* failure)
{
    Stage stage;
    current = &stage;
    const int result = RunWithStage(
        argc, argv, [&] { return stage.Start(); }, [&] { stage.Stop(); }, failure);
    current = nullptr;
    return result;
}

// The window and the renderer of a drawing benchmark, with the global script config, the
// game file system, the texture manager and the material manager.
class GLStage
{
public:
    // Creates the script config, the file system, the window messenger and a window of
    // the given size; false when the window could not be made.
    bool OpenWindow(const wchar_t* title, int width, int height);
    // Creates the renderer on the window and initialises it; with a GL context, creates
    // the texture and material managers. False when there is no GL context.
    bool StartRenderer();
    // OpenWindow, then StartRenderer.
    bool Open(const wchar_t* title, int width, int height);
    // Shuts down and destroys whatever Open made, in reverse order.
    void Close();

    Window* GetWindow() const { return m_window; }

private:
    Window* m_window = nullptr;
    int m_width = 0;
    int m_height = 0;
    bool m_windowOpened = false;
    bool m_rendererCreated = false;
    bool m_managersCreated = false;
};

// A headless world for the block grid benchmarks: the global script config, the game file
// system, an initialised physics manager and a world with its object types, then a block
// grid read from "../Data/Objects/BlockGrid.lua".
class GridWorldStage
{
public:
    // Creates the config, the file system, physics and the world; false without a world.
    // Without files, the config and the file system are taken to exist already (a GLStage
    // made them) and are neither made here nor destroyed by Close.
    bool OpenWorld(bool withFiles = true);
    // A grid of the grid object file, resized to width x height cells and not yet
    // initialised; false when the file or the grid could not be made.
    bool OpenGrid(int width, int height);
    // Uninitialises and deletes the grid, clears and deletes the world, then shuts down
    // and destroys whatever OpenWorld made.
    void Close();

    GameWorld* world = nullptr;
    BlockGridObject* grid = nullptr;

private:
    bool m_opened = false;
    bool m_ownsFiles = false;
};
} // namespace BenchSupport
