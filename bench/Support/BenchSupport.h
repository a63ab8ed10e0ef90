#pragma once

// Set-up shared by the benchmark programs: the system allocator, the heap's fixed
// thresholds, the run of the registered benchmarks, the program's managers brought up
// through the game's bring-up, and the window, renderer and resource managers of the
// drawing benchmarks.

#include "Game/AI/Creatures/OnGroundCreatureAI.h"
#include "Game/AI/Firing/FiringPattern.h"
#include "Game/GameBringUp.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Creatures/Weapons/CreatureWeapon.h"
#include "Game/World/WorldPlayer.h"
#include "Lua/BlueprintMap.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

class BaseAI;
class BlockGridObject;
class GameDirector;
class GameWorld;
class MemoryAllocator;
class OrthoCamera;
class PlayerCharacter;
class ScriptedController;
class Window;
class WorldArea;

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

// Fixes the heap's trim and mapping thresholds for the run, so that memory freed between
// iterations stays with the process: otherwise the heap's adaptive thresholds hand large
// blocks back to the system and take them again at moments that differ from run to run,
// and that cost swamps what is measured.
void FixHeapThresholds();

// Initialises Google Benchmark from the command line and runs the registered benchmarks;
// false when any of them ended in an error (the program then exits with 1).
bool RunRegisteredBenchmarks(int argc, char** argv);

// The check at the end of a benchmark: when measured is false (its counter shows that it
// did nothing of what it names), the benchmark ends in an error with `what`, so it prints
// no figure and the program fails. Returns measured.
bool RequireMeasured(benchmark::State& state, bool measured, const char* what);

// Whether TORVELLAN_BENCH_SMOKE is set: Steady and SteadyLong then run each benchmark
// briefly and once, to check that a program runs to its end; the figures mean little.
bool IsSmokeRun();

// For BENCHMARK(...)->Apply(BenchSupport::Steady): a warm-up of half a second, then five
// repetitions of at least half a second each; the console shows the aggregates (the median
// is the figure to read), the JSON output every repetition.
void Steady(benchmark::internal::Benchmark* benchmark);
// The same with repetitions of at least two seconds, for benchmarks whose iteration takes
// tens of milliseconds or more.
void SteadyLong(benchmark::internal::Benchmark* benchmark);

// Steady and SteadyLong timed by the wall clock, for what draws through GL: the software
// renderer draws on threads of its own, which the main thread's processor time leaves out.
// The CPU column then still shows the main thread alone; the Time column is the figure.
void SteadyWall(benchmark::internal::Benchmark* benchmark);
void SteadyLongWall(benchmark::internal::Benchmark* benchmark);

// The processor time of the calling thread in seconds: the clock of Google Benchmark's CPU
// column.
double ThreadSeconds();
// The wall clock in seconds (monotonic): for what is timed by the wall clock.
double WallSeconds();
// The time one item took in `unit` seconds (1e-6 for microseconds), from the thread's
// processor time over the benchmark's loop (ThreadSeconds() after it less before it) and
// the items one iteration handles: a plain number, for counters whose name gives the unit
// (Google Benchmark's inverted rates hold, and print as, seconds).
double TimePerItem(const benchmark::State& state, double loopSeconds, double itemsPerIteration, double unit);

// The whole life of a benchmark program: the heap's thresholds are fixed, the system
// allocator and the singleton registry are set up, `start` prepares the benchmarks' stage
// (bringing up what it needs through BringUp()), the benchmarks run when it succeeded
// (else `failure` goes to stderr and the result is 1), `stop` takes the stage down
// (whether or not `start` succeeded), whatever is still brought up goes, then the
// registry and the allocator. Returns the program's exit code.
int RunWithStage(int argc, char** argv, const std::function<bool()>& start, const std::function<void()>& stop,
                 const char* failure);

// RunWithStage for a program whose benchmarks need no stage.
int RunWithoutStage(int argc, char** argv);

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

// Writes the narrow text to the path through the engine's text file (the Lua files a
// benchmark makes for itself); false when it could not.
bool WriteTextFile(const std::string& path, const std::string& text);

// Gives the controller the benchmarks' running script: run one way for three seconds (at
// 60 frames a second) and then the other, jump every 1.2 seconds holding the jump for a
// third of a second; index sets the character's own phase so that they do not move alike.
void RunAndJump(ScriptedController& controller, int index);

// The program's managers, brought up in the program's orders, during RunWithStage.
GameBringUp& BringUp();
// Ends a stage whose world is the main world over the bring-up's managers: the world stops
// being the main world and is deleted (world is null after), then the managers go down.
void EndMainWorld(GameWorld*& world);

// A full save timed: the world saves itself to the path in every iteration ("Save failed"
// ends the run when it cannot).
void TimeWorldSaves(benchmark::State& state, GameWorld* world, const std::wstring& path);
// A full load timed: in every iteration a new world of newWorld loads the path ("Load
// failed" ends the run when it cannot); making, clearing and deleting it are not timed.
void TimeWorldLoads(benchmark::State& state, GameWorld* (*newWorld)(), const std::wstring& path);

// A program folder of the benchmark's own under /tmp: "bin" (the working folder while it
// is entered) beside "Data/Objects", where a save may name its object files, with the
// bring-up's files started. Leave goes back to the folder before and removes it all.
class ScratchProgramFolder
{
public:
    // name: a prefix of the folder's name.
    bool Enter(const char* name);
    void Leave();
    // The folder's path; empty until entered.
    const std::string& GetPath() const { return m_path; }

private:
    std::string m_path;
    std::wstring m_previousDirectory;
};

// The animation benchmarks' managers: the files, the textures and the animations (every
// animation of the data folder loaded), and with a display a small window, the renderer and
// the materials, so that segments get their sprites. True when they do (a GL context).
bool StartAnimations(const wchar_t* title);

// The window and the renderer of a drawing benchmark, with the global script config, the
// game file system, the texture manager and the material manager (the bring-up's
// Rendering part, or the part given).
class GLStage
{
public:
    // Creates the managers and a window of the given size; false when the window could not
    // be made.
    bool OpenWindow(const wchar_t* title, int width, int height,
                    const GameBringUp::Set& managers = GameBringUp::Rendering());
    // Starts the managers (the renderer's context on the window among them); false when
    // there is no GL context.
    bool StartRenderer();
    // OpenWindow, then StartRenderer.
    bool Open(const wchar_t* title, int width, int height, const GameBringUp::Set& managers = GameBringUp::Rendering());
    // Takes down what Open brought up, in the program's orders.
    void Close();

    Window* GetWindow() const { return m_window; }

private:
    Window* m_window = nullptr;
    GameBringUp::Set m_managers;
    bool m_opened = false;
};

// A headless world for the block grid benchmarks: the global script config, the game file
// system, an initialised physics manager (the bring-up's Physics part) and a world with its
// object types, then a block grid read from "../Data/Objects/BlockGrid.lua".
class GridWorldStage
{
public:
    // Brings up the physics (with the config and the file system unless a GLStage brought
    // them up already: then Close leaves them to it) and makes the world; false without a
    // world.
    bool OpenWorld(bool withFiles = true);
    // A grid of the grid object file, resized to width x height cells and not yet
    // initialised; false when the file or the grid could not be made.
    bool OpenGrid(int width, int height);
    // A square world area of side x side cells (a cell a tile) made from the area object file
    // and not yet in the world, held as the grid: Close uninitialises and deletes it until
    // the world holds it. Null when it could not be made.
    WorldArea* OpenArea(int side);
    // Uninitialises and deletes the grid, clears and deletes the world, then takes down
    // what OpenWorld brought up.
    void Close();

    GameWorld* world = nullptr;
    BlockGridObject* grid = nullptr;

private:
    GameBringUp::Set m_managers;
    bool m_opened = false;
};

// A world with the director over open ground, for the director's benchmarks.
class DirectorStage : public GridWorldStage
{
public:
    DirectorStage();
    ~DirectorStage();

    // After OpenWorld and the managers the caller needs: a square area of side x side cells
    // whose lowest groundRows rows are island rock (LayGround), in the world and current; a
    // camera of 800 x 600 pixels (32 x 24 units) looking at the middle of the ground, 8 units
    // above it; the director; and the player of the game's player file standing on the
    // middle of the ground. False (with a message) when any of them could not be made.
    bool OpenGround(int side, int groundRows);
    // Fills the area's lowest groundRows rows with the island rock the generated islands are
    // made of, as their stamps write it; false when the rock's block information is missing.
    bool LayGround(int groundRows);
    // The director and the camera go and the area is no longer current; then Close, and the
    // people's managers go.
    void CloseGround();

    // Initialises the object with the world's next id at the place and adds it to the world;
    // an object the world refuses is discarded (null then).
    template <typename T>
    T* Add(T* object, const Vector3& at, float rotation = 0.0f)
    {
        return AddObject(object, at, rotation) ? object : nullptr;
    }
    bool AddObject(GameObject* object, const Vector3& at, float rotation);

    std::unique_ptr<GameDirector> director;
    std::unique_ptr<OrthoCamera> camera;
    WorldArea* area = nullptr;
    // The world's player: a body of the game's player file standing on the ground (feet on
    // its top), without a controller, unhurtable so that a fight around it goes on. The
    // world owns it.
    PlayerCharacter* player = nullptr;
    // Half a unit above the middle of the ground's top (the centre of the cell there).
    Vector3 ground;

protected:
    // The people's models and sides: brought up by OpenGround, taken down by CloseGround.
    static GameBringUp::Set PeopleManagers();

private:
    // Drops the player as the game does once an area has started and plays frames until it
    // stands; false when it never does.
    bool SettlePlayer();
};

// The stage of the AI benchmarks: a director stage whose world is the main world, over
// ground of side x side cells whose lowest groundRows rows are island rock, with the
// creatures' behaviour classes (weapons, firing patterns, on-ground AIs) installed as the
// game installs them at start-up: the bandits' and the gunners' firing patterns are built
// through them.
class AIStage : public DirectorStage
{
public:
    // The behaviour classes installed, OpenWorld, OpenGround and the world made the main
    // world; false (with a message) when any of it could not be made.
    bool OpenAIStage(int side, int groundRows);
    // The world stops being the main world, then CloseGround, then the behaviour classes
    // are forgotten (whether or not OpenAIStage succeeded).
    void CloseAIStage();
    // The behaviour that drives the character through an AI controller; null without one.
    static BaseAI* AIOf(const Character* character);

private:
    BlueprintMap<CreatureWeapon> m_weapons;
    BlueprintMap<FiringPattern> m_patterns;
    BlueprintMap<OnGroundCreatureAI> m_ais;
};
} // namespace BenchSupport
