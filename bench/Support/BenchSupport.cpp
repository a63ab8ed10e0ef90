/*
 * Runs a benchmark program from start to exit code and builds the game stages it measures.
 * RunWithStage fixes the heap, swaps in the system allocator, creates the singletons and a
 * GameBringUp, then calls the program's start, the registered benchmarks and its stop. The stages
 * reach that GameBringUp through BringUp(), so they work only between those points. They build on
 * one another: a world with a grid, then ground with camera, director and player, then the
 * creatures' behaviour registries, each closed in roughly the reverse order. Errors set on a
 * benchmark's state are noted by the reporter and become exit code 1.
 */
#include "BenchSupport.h"

#include "ScriptedController.h"

#include "Box2D/Box2DManager.h"
#include "Core/IO/TextFile.h"
#include "Core/Math/Matrix44.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/Singleton/SingletonManager.h"
#include "Engine/Window/Window.h"
#include "Engine/Window/WindowMessenger.h"
#include "Game/AI/BaseAI.h"
#include "Game/AI/CreatureBehaviourClasses.h"
#include "Game/AI/SimpleAIController.h"
#include "Game/AI/GameDirector/GameDirector.h"
#include "Game/Generation/ContentWorldSetup.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/BlockInstance.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/SharedBlockInfo.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/Generation/Descriptors/AreaDescriptor.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameView.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"
#include "Platform/FileSystem.h"
#include "Platform/PlatformWindow.h"
#include "Render/GLAvailability.h"
#include "Render/OrthoCamera.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <malloc.h>
#include <sstream>
#include <string>
#include <vector>

namespace BenchSupport
{
namespace
{
// Points at the local GameBringUp of RunWithStage, and is null before and after it.
GameBringUp* s_bringUp = nullptr;

// Above every block a benchmark frees between iterations, below the heap's own limit for
// the mapping threshold.
constexpr int TrimThreshold = 512 * 1024 * 1024;
// Blocks smaller than this come from the heap instead of a mapping of their own, so a benchmark
// that allocates and frees one in its loop does not time the kernel mapping it.
constexpr int MapThreshold = 32 * 1024 * 1024;

// The running script's turn and jump periods, in frames of 1/60 s.
constexpr int RunFrames = 180;
// In time, 180 frames are 3 s in each direction and 72 frames are 1.2 s between jumps.
constexpr int JumpFrames = 72;

// The stage's player, and the frames it is given to land on the ground.
const wchar_t* const PlayerFile = L"../Data/Objects/Characters/Player.lua";
constexpr int SettleFrames = 60;
// With 60 frames this gives the player one simulated second to land.
constexpr float SettleFrameTime = 1.0f / 60.0f;
} // namespace

// From here until the scope ends, the memory manager's current allocator is the system one.
SystemAllocatorScope::SystemAllocatorScope()
{
    MemoryManager& memory = GetMemoryManager();
    m_allocator = memory.AcquireSystemAllocator();
    memory.SetCurrentAllocator(m_allocator);
}

// The current allocator is unset before it is released, so the manager never points at a released
// one. It goes back to null and not to an earlier allocator, so these scopes are not for nesting.
SystemAllocatorScope::~SystemAllocatorScope()
{
    MemoryManager& memory = GetMemoryManager();
    memory.SetCurrentAllocator(nullptr);
    memory.ReleaseSystemAllocator(m_allocator);
}

// A refused setting only prints a warning and the run goes on. The second threshold is tried only
// if the first was accepted.
void FixHeapThresholds()
{
    // Setting either threshold also ends the heap's adjusting of both.
    if (mallopt(M_TRIM_THRESHOLD, TrimThreshold) != 1 || mallopt(M_MMAP_THRESHOLD, MapThreshold) != 1)
        std::fprintf(stderr, "The heap's thresholds could not be fixed; figures may vary between runs.\n");
}

namespace
{
// What the benchmark library says of itself when built without NDEBUG.
const char* const DebugBuildWarning = "Library was built as DEBUG";

// The display reporter the command line asks for, noting whether any run ended in an error.
class FailureNotingReporter final : public benchmark::BenchmarkReporter
{
public:
    // Takes ownership of the inner reporter, which the destructor deletes.
    explicit FailureNotingReporter(benchmark::BenchmarkReporter* inner) : m_inner(inner) {}
    ~FailureNotingReporter() override { delete m_inner; }

    // The context goes out as the inner reporter writes it, less one line: the benchmark
    // library of the distribution is an optimised build that keeps its own internal checks
    // (NDEBUG not defined), and the library reads that as a debug build and says timings may
    // be affected. Those checks run in the library's calls between timed stretches (pausing,
    // resuming, ending a run), never in the code measured, so the line misleads.
    bool ReportContext(const Context& context) override
    {
        std::ostringstream written;
        std::ostream& errors = m_inner->GetErrorStream();
        // The inner reporter writes into a string for the length of one call. Its own stream is
        // put back before the string goes out of scope, and the kept lines are then copied to that
        // stream.
        m_inner->SetErrorStream(&written);
        const bool result = m_inner->ReportContext(context);
        m_inner->SetErrorStream(&errors);
        std::istringstream lines(written.str());
        std::string line;
        while (std::getline(lines, line))
            if (line.find(DebugBuildWarning) == std::string::npos)
                errors << line << '\n';
        errors.flush();
        return result;
    }
    // The flag is only ever set, so one failed run among many is enough to fail the whole program.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
        {
            if (run.error_occurred)
                m_failed = true;
        }
        m_inner->ReportRuns(runs);
    }
    void Finalize() override { m_inner->Finalize(); }

    bool HasFailed() const { return m_failed; }

private:
    benchmark::BenchmarkReporter* m_inner;
    bool m_failed = false;
};
} // namespace

bool RunRegisteredBenchmarks(int argc, char** argv)
{
    ::benchmark::Initialize(&argc, argv);
    // Made after Initialize, because the choice of reporter depends on the command line flags
    // parsed there.
    FailureNotingReporter reporter(::benchmark::CreateDefaultDisplayReporter());
    ::benchmark::RunSpecifiedBenchmarks(&reporter);
    ::benchmark::Shutdown();
    if (reporter.HasFailed())
        std::fprintf(stderr, "A benchmark failed or measured nothing: its figures are not to be read.\n");
    return !reporter.HasFailed();
}

// Turns a benchmark whose work did not happen into an error, which the reporter notes and the exit
// code shows. An error already set keeps its own message.
bool RequireMeasured(benchmark::State& state, bool measured, const char* what)
{
    if (!measured && !state.error_occurred())
        state.SkipWithError(what);
    return measured;
}

// With TORVELLAN_BENCH_SMOKE set, each benchmark runs a twentieth of a second once, without
// warm-up or repetitions: a quick run of every program to its end, its counter checks
// included. Its figures mean little.
bool IsSmokeRun()
{
    // Apply calls the Steady functions while benchmarks are being registered, before main runs. A
    // static local is set on first use, so the order in which files are initialised does not
    // matter.
    static const bool smoke = std::getenv("TORVELLAN_BENCH_SMOKE") != nullptr;
    return smoke;
}

// Half a second of warm-up and five repetitions of at least half a second make about 3 s per
// benchmark; only the aggregates (median and the like) are displayed.
void Steady(benchmark::internal::Benchmark* benchmark)
{
    if (IsSmokeRun())
        benchmark->MinWarmUpTime(0.0)->MinTime(0.05)->Repetitions(1);
    else
        benchmark->MinWarmUpTime(0.5)->MinTime(0.5)->Repetitions(5)->DisplayAggregatesOnly(true);
}

// For work whose figures need longer to settle: 1 s of warm-up and five times 2 s, about 11 s per
// benchmark.
void SteadyLong(benchmark::internal::Benchmark* benchmark)
{
    if (IsSmokeRun())
        benchmark->MinWarmUpTime(0.0)->MinTime(0.05)->Repetitions(1);
    else
        benchmark->MinWarmUpTime(1.0)->MinTime(2.0)->Repetitions(5)->DisplayAggregatesOnly(true);
}

// Steady's lengths, but judged by wall time, for work that other threads do and the benchmark
// thread's processor time would miss.
void SteadyWall(benchmark::internal::Benchmark* benchmark)
{
    Steady(benchmark);
    benchmark->UseRealTime();
}

void SteadyLongWall(benchmark::internal::Benchmark* benchmark)
{
    SteadyLong(benchmark);
    benchmark->UseRealTime();
}

// Processor time of the calling thread alone: waiting and the work of other threads do not count.
// Only the difference of two readings on the same thread means anything.
double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The monotonic clock does not jump when the system's time is set, so differences between readings
// hold.
double WallSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The unit is given in seconds. For example, 0.5 s over 1000 iterations of 50 items with unit 1e-6
// is 0.5 / 50000 / 1e-6 = 10 microseconds per item. No items gives 0 instead of a division by
// zero.
double TimePerItem(const benchmark::State& state, double loopSeconds, double itemsPerIteration, double unit)
{
    const double items = static_cast<double>(state.iterations()) * itemsPerIteration;
    return items > 0.0 ? loopSeconds / items / unit : 0.0;
}

// Returns 0 only if start succeeded and no benchmark failed. The stop function is called even
// after a failed start, so it must cope with a stage that is only partly built.
int RunWithStage(int argc, char** argv, const std::function<bool()>& start, const std::function<void()>& stop,
                 const char* failure)
{
    FixHeapThresholds();
    // Declared outside the inner block, so it outlives both the GameBringUp and the singletons,
    // which are destroyed while the system allocator is still current.
    SystemAllocatorScope allocator;
    SingletonManager::Create();
    int result = 0;
    {
        GameBringUp bringUp;
        s_bringUp = &bringUp;
        if (start())
        {
            if (!RunRegisteredBenchmarks(argc, argv))
                result = 1;
        }
        else
        {
            std::fprintf(stderr, "%s\n", failure);
            result = 1;
        }
        stop();
        // Called after stop, once the stage has let go of its own objects, and before the pointer
        // behind BringUp() is cleared.
        bringUp.TakeDown();
        s_bringUp = nullptr;
    }
    SingletonManager::Destroy();
    return result;
}

int RunWithoutStage(int argc, char** argv)
{
    return RunWithStage(
        argc, argv, [] { return true; }, [] {}, "");
}

// Each byte becomes one wide character, so path and text must be plain ASCII.
bool WriteTextFile(const std::string& path, const std::string& text)
{
    const std::wstring wide(path.begin(), path.end());
    TextFile file(wide.c_str());
    return file.Open(L"w") && file.Write(std::wstring(text.begin(), text.end()).c_str());
}

// Gives each controller its own point in the cycle, so that a crowd does not turn and jump in
// step. Index 1 starts at frame 37, index 5 at 185 % 180 = 5; since 37 and 180 share no factor,
// the first 180 indices all differ.
void RunAndJump(ScriptedController& controller, int index)
{
    const int phase = (index * 37) % RunFrames;
    // The phase is captured by value because the script runs long after this call has returned.
    controller.script = [phase](ScriptedController& c, int frame) {
        const int t = frame + phase;
        c.SetMoveInput(Vector2((t / RunFrames) % 2 ? -1.0f : 1.0f, 0.0f));
        c.SetJumpPressed(t % JumpFrames == 0);
        // The jump is held for 20 frames from its press: pressed at t = 72, held through t = 91.
        c.SetJumpHeld(t % JumpFrames < 20);
    };
}

// Must only be called from within RunWithStage's start, benchmarks or stop; outside them the
// pointer is null.
GameBringUp& BringUp()
{
    return *s_bringUp;
}

// The world stops being the main one before it is deleted, so ActiveWorld is not left naming a
// deleted world. The caller's pointer is nulled, and the managers are taken down even when there
// was no world.
void EndMainWorld(GameWorld*& world)
{
    if (world)
    {
        ActiveWorld::ClearMain(world);
        delete world;
        world = nullptr;
    }
    BringUp().TakeDown();
}

void TimeWorldSaves(benchmark::State& state, GameWorld* world, const std::wstring& path)
{
    for (auto _ : state)
        if (!world->Save(path, true))
            state.SkipWithError("Save failed");
}

// Each iteration loads into a new world, which this function then owns and deletes. Only Load is
// timed: making, clearing and deleting the world happen with the timer paused.
void TimeWorldLoads(benchmark::State& state, GameWorld* (*newWorld)(), const std::wstring& path)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        GameWorld* world = newWorld();
        state.ResumeTiming();
        if (!world || !world->Load(path))
            state.SkipWithError("Load failed");
        state.PauseTiming();
        if (world)
        {
            world->Clear();
            delete world;
        }
        state.ResumeTiming();
    }
}

bool ScratchProgramFolder::Enter(const char* name)
{
    // mkdtemp replaces the six X characters in place with a unique ending and creates the folder,
    // so runs side by side do not share one.
    std::string pattern = std::string("/tmp/") + name + "-XXXXXX";
    const char* made = mkdtemp(&pattern[0]);
    if (!made)
        return false;
    // Kept before the steps that can still fail, so that Leave can remove a half-made folder.
    m_path = made;
    if (!Platform::CreateDirectoryRecursive(NarrowToWide(m_path + "/bin")) ||
        !Platform::CreateDirectoryRecursive(NarrowToWide(m_path + "/Data/Objects")))
        return false;
    m_previousDirectory = Platform::GetWorkingDirectory();
    // The programs name their data as "../Data/", so working from the scratch bin folder leads
    // them to the scratch Data folder.
    if (!Platform::SetWorkingDirectory(NarrowToWide(m_path + "/bin")))
        return false;
    BringUp().Start(GameBringUp::Files());
    return true;
}

// Can follow an Enter that failed partway: a step that was not reached left its string empty and
// is skipped. The working directory is restored first, so the process is not standing in the
// folder being removed.
void ScratchProgramFolder::Leave()
{
    BringUp().TakeDown();
    if (!m_previousDirectory.empty())
        Platform::SetWorkingDirectory(m_previousDirectory);
    m_previousDirectory.clear();
    if (!m_path.empty())
        std::system(("rm -rf '" + m_path + "'").c_str());
    m_path.clear();
}

// False means that nothing can be drawn, not that starting failed: the texture and animation
// managers are created either way, and without a usable window the renderer is only asked for
// through CreatedOnly.
bool StartAnimations(const wchar_t* title)
{
    using Entry = GameBringUp::Entry;
    GameBringUp& bringUp = BringUp();
    bringUp.Create(GameBringUp::Files());
    Window* window = nullptr;
    if (std::getenv("DISPLAY"))
    {
        bringUp.Create(GameBringUp::Set().With(Entry::WindowMessenger));
        window = bringUp.OpenWindow(title, 64, 64);
    }
    const bool drawable = window && window->GetHandle() != 0;
    const GameBringUp::Set managers = GameBringUp::Set().With(Entry::TextureManager).With(Entry::AnimationManager);
    bringUp.Create(drawable ? managers.With(Entry::Renderer).With(Entry::MaterialManager)
                            : managers.CreatedOnly(Entry::Renderer));
    // Init comes once, after all managers and the window have been created.
    bringUp.Init();
    return drawable && RenderGL::IsGLAvailable();
}

// Creates the managers and the window but leaves Init to StartRenderer. The set is remembered and
// the stage marked open first, so Close takes down the same managers even when no window could be
// made.
bool GLStage::OpenWindow(const wchar_t* title, int width, int height, const GameBringUp::Set& managers)
{
    // A frame's cost is what is measured, not the display's refresh.
    Platform::SetFramePacing(false);
    m_managers = managers;
    m_opened = true;
    BringUp().Create(managers);
    m_window = BringUp().OpenWindow(title, width, height);
    return m_window && m_window->GetHandle();
}

bool GLStage::StartRenderer()
{
    BringUp().Init();
    return RenderGL::IsGLAvailable();
}

bool GLStage::Open(const wchar_t* title, int width, int height, const GameBringUp::Set& managers)
{
    OpenWindow(title, width, height, managers);
    return StartRenderer();
}

// Does nothing on a stage that was never opened or is already closed. The window pointer is
// dropped, not deleted.
void GLStage::Close()
{
    if (!m_opened)
        return;
    BringUp().TakeDown(m_managers);
    m_window = nullptr;
    m_opened = false;
}

// Must come before OpenArea, which needs the world and its registered object types. The stage
// counts as open before the world is made, so Close takes the managers down after a failure too.
bool GridWorldStage::OpenWorld(bool withFiles)
{
    m_managers = withFiles ? GameBringUp::Physics() : GameBringUp::Set().With(GameBringUp::Entry::Box2DManager);
    m_opened = true;
    BringUp().Start(m_managers);
    world = ENGINE_NEW GameWorld();
    if (!world)
        return false;
    world->RegisterObjectTypes();
    ContentWorldSetup::RegisterWith(*world);
    return true;
}

// With one cell per tile, a side of 640 gives 640 x 640 cells. The area is not in the world yet:
// grid holds it, so Close deletes it unless the caller adds it to the world.
WorldArea* GridWorldStage::OpenArea(int side)
{
    if (!world)
        return nullptr;
    const Vector3 origin(0.0f, 0.0f, 0.0f);
    WorldArea* area = world->CreateObjectOfType<WorldArea>(WorldArea::ObjectFile, &origin, 0.0f);
    if (!area)
        return nullptr;
    grid = area;
    AreaDescriptor descriptor;
    descriptor.m_cellsPerTile = 1;
    descriptor.m_worldMaxTilesX = side;
    descriptor.m_worldMaxTilesY = side;
    area->InitFromDescriptor(descriptor);
    return area;
}

// Makes a bare grid that belongs to the stage; it needs no world and Close deletes it.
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

// Grid, world and managers go in that order, since the objects may still use the managers while
// being taken down. Each part is checked and then reset, so a partly opened stage or a second call
// is fine.
void GridWorldStage::Close()
{
    // A grid the world holds is the world's to take down: deleting it here as well would
    // leave the world listing a deleted object for its Clear.
    if (grid && world && world->FindObjectById(grid->GetId()) == grid)
        grid = nullptr;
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
        BringUp().TakeDown(m_managers);
        m_opened = false;
    }
}

// Constructor and destructor are defined here because deleting the held camera and director needs
// their complete types, which are included above.
DirectorStage::DirectorStage() = default;

DirectorStage::~DirectorStage() = default;

// Takes over the object: if the world refuses it, it is discarded and the caller's pointer is
// dead. The id is used up either way; with next id 7 the object gets 7 and the counter moves to 8.
bool DirectorStage::AddObject(GameObject* object, const Vector3& at, float rotation)
{
    if (!object)
        return false;
    object->Initialize(world->GetNextId(), world, &at, rotation);
    world->SetNextId(world->GetNextId() + 1);
    if (!world->AddObject(object))
    {
        GameWorld::DiscardObject(object);
        return false;
    }
    return true;
}

// Fills rows 0 to groundRows - 1 across the whole width with copies of one rock cell, so row
// groundRows is the first one above the ground.
bool DirectorStage::LayGround(int groundRows)
{
    const SharedBlockInfo* rock = BlockInstance::LookUpInfo(IslandRock1Type, false);
    if (!rock || !area)
        return false;
    BlockInstance cell = rock->MakeBlockInstance(false);
    cell.SetIsland(true);
    cell.SetRevealed(false);
    for (int y = 0; y < groundRows; ++y)
        for (int x = 0; x < area->GetWidth(); ++x)
            area->SetBlockInstance(IntVector2(x, y), cell, false);
    return true;
}

// One definition serves OpenGround and CloseGround, so what is started is also what is taken down.
GameBringUp::Set DirectorStage::PeopleManagers()
{
    // The people's models and sides.
    return GameBringUp::Set()
        .With(GameBringUp::Entry::TextureManager)
        .CreatedOnly(GameBringUp::Entry::AnimationManager)
        .With(GameBringUp::Entry::FactionManager);
}

// Needs the world from OpenWorld. A false return leaves what was built so far for CloseGround to
// clear away.
bool DirectorStage::OpenGround(int side, int groundRows)
{
    // The player's model and side (an AI stage has them already).
    BringUp().Start(PeopleManagers());
    area = OpenArea(side);
    if (!area)
    {
        std::fprintf(stderr, "no area\n");
        return false;
    }
    if (!LayGround(groundRows))
    {
        std::fprintf(stderr, "no island rock for the ground\n");
        return false;
    }
    // If the world refuses the area, grid still holds it and Close deletes it.
    if (!world->AddObject(area))
        return false;
    // The world owns the area now: closing the stage clears it with the world.
    grid = nullptr;
    world->SetCurrentArea(area);
    // The centre of the cell just above the ground in the middle column: for side 100 and 4 rows,
    // cell (50, 4).
    ground = area->GetCellCentre(IntVector2(side / 2, groundRows)) + area->GetCollisionOffset();

    camera.reset(ENGINE_NEW OrthoCamera(800.0f, 600.0f));
    Matrix44 placement;
    placement.m[12] = ground.x;
    placement.m[13] = ground.y + 8.0f;
    camera->SetTransform(placement);
    // The view is handed a plain pointer while the stage keeps the camera, so the override has to
    // be cleared before the camera goes.
    GameView::SetCameraOverride(camera.get());

    director.reset(ENGINE_NEW GameDirector(world));

    // The player's feet on the ground's top, half a unit below the cell centre.
    const Vector3 feet = ground - Vector3(0.0f, 0.5f, 0.0f);
    player = world->CreateObjectOfType<PlayerCharacter>(PlayerFile, &feet, 0.0f);
    if (!player || !world->AddObject(player))
    {
        std::fprintf(stderr, "no player of %ls\n", PlayerFile);
        if (player)
            GameWorld::DiscardObject(player);
        player = nullptr;
        return false;
    }
    player->SetInvulnerable(true);
    if (!SettlePlayer())
    {
        std::fprintf(stderr, "the player does not stand on the ground\n");
        return false;
    }
    return true;
}

// Steps physics and then the world, up to 60 times, and stops at the first frame in which both the
// movement state and the ground check say the player stands.
bool DirectorStage::SettlePlayer()
{
    // A new player hangs where it was put until its area's start drops it.
    player->EnterFallingState();
    Box2DManager* physics = Box2DManager::Find();
    for (int frame = 0; frame < SettleFrames; ++frame)
    {
        if (physics)
            physics->Update(SettleFrameTime);
        world->Update(SettleFrameTime);
        if (player->GetMovementState() == CharacterState_OnGround && player->IsGrounded())
            return true;
    }
    return false;
}

// The director goes while its world still exists, and the camera only after the view has let go of
// it. The player is merely forgotten here, as the world it was added to clears it in Close. The
// people's managers are taken down last.
void DirectorStage::CloseGround()
{
    player = nullptr;
    director.reset();
    GameView::SetCameraOverride(nullptr);
    camera.reset();
    if (world)
        world->SetCurrentArea(nullptr);
    Close();
    BringUp().TakeDown(PeopleManagers());
}

bool AIStage::OpenAIStage(int side, int groundRows)
{
    // The game's registries of the behaviour classes, as its game manager fills them.
    CreatureBehaviourClasses::RegisterClasses(m_weapons, m_patterns, m_ais);
    // Only the addresses of the stage's own registries are handed over, so these must stay filled
    // until CloseAIStage has uninstalled them.
    CreatureBehaviourClasses::Install(&m_weapons, &m_patterns, &m_ais);
    if (!OpenWorld())
    {
        std::fprintf(stderr, "no world\n");
        return false;
    }
    if (!OpenGround(side, groundRows))
    {
        std::fprintf(stderr, "no ground\n");
        return false;
    }
    ActiveWorld::SetMain(world);
    return true;
}

// The world goes first, then the registries are uninstalled, and only then emptied, so no creature
// is left alive while its behaviour classes disappear.
void AIStage::CloseAIStage()
{
    ActiveWorld::SetMain(nullptr);
    CloseGround();
    CreatureBehaviourClasses::Install(nullptr, nullptr, nullptr);
    m_weapons.clear();
    m_patterns.clear();
    m_ais.clear();
}

// Gives null for a null character, for one without a controller and for one whose controller is
// not a SimpleAIController.
BaseAI* AIStage::AIOf(const Character* character)
{
    auto* controller = character ? dynamic_cast<SimpleAIController*>(character->GetController()) : nullptr;
    return controller ? controller->GetAI() : nullptr;
}
} // namespace BenchSupport
