#pragma once
// The program's life: start-up in one fixed order, the frame loop until the main window
// closes, shutdown in one fixed order. Main.cpp only calls GameMain.

#include "Core/STL/STLTypes.h"
#include "Game/GameBringUp.h"

#include <cstdint>
#include <string>

class Engine;
class Window;

// The default client size in a window.
constexpr int32_t DefaultWindowWidth = 1366;
constexpr int32_t DefaultWindowHeight = 768;
// The cap of one frame's time, in seconds.
constexpr float MaxFrameTime = 0.1f;

// Whether one of the arguments is the switch name, compared without regard to case (the
// program path is an argument like any other).
bool HasCommandLineSwitch(const Vector<std::wstring>& arguments, const wchar_t* name);

// Puts the physics debug overlay in the frame (above the game, below the UI). It draws
// once the main game state hands it the game camera.
constexpr const wchar_t* PhysicsDebugSwitch = L"-physicsdebug";

// The display switches of the command line. Every argument is compared without regard
// to case, the program path included.
struct DisplaySwitches
{
    bool fullScreen = false;
    bool windowed = false;
};
DisplaySwitches ScanDisplaySwitches(const Vector<std::wstring>& arguments);

// "-windowed" wins over "-fullscreen"; with neither, the "Fullscreen" setting decides,
// and a missing setting means full screen.
bool DecideFullScreen(const DisplaySwitches& switches, const bool* fullscreenSetting);

// Makes the program file's folder the working directory.
void SetWorkingDirectoryToModulePath();

// Runs frames until the window's quit flag is set (tested before the first frame too):
// the frame timer, every engine component, the allocator's end of frame. Returns the
// window's exit code.
int32_t RunMainLoop(Engine* engine, Window* window);

// Everything between the singleton registry's creation and its destruction.
class GameProgram
{
public:
    GameProgram() {}
    ~GameProgram();

    // Seeds the random generator, creates the engine, the singletons and the window, fills
    // the engine and initialises the managers. Nothing stops on a failed step.
    void StartUp(const Vector<std::wstring>& arguments);
    int32_t Run();
    // Shuts the managers down, empties the engine, releases the window and destroys the
    // singletons. The engine itself goes in DestroyEngine, after the registry.
    void ShutDown();
    void DestroyEngine();

    Engine* GetEngine() const { return m_engine; }
    Window* GetWindow() const { return m_bringUp.GetWindow(); }
    const Vector<std::wstring>& GetArguments() const { return m_arguments; }
    // Every step taken so far, by phase and manager, in the order taken.
    const Vector<ProgramTraceEntry>& GetTrace() const { return m_bringUp.GetTrace(); }

private:
    GameProgram(const GameProgram&) = delete;
    GameProgram& operator=(const GameProgram&) = delete;

    // Settles the display mode and size (switches, then settings) and makes the window.
    void CreateWindow();

    Engine* m_engine = nullptr;
    GameBringUp m_bringUp;
    Vector<std::wstring> m_arguments;
};

// The whole program: memory manager, singleton registry, working directory, command
// line, GameProgram, and the teardown after it. Returns the exit code.
int GameMain(int argc, char** argv);
