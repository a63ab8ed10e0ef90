#pragma once
// The program's managers in one table: for each, its place in the creation order, its
// place in the engine's update list (when it is a component), in the initialisation
// order, in the shutdown order and in the destruction order. The program brings up the
// whole table; tests and benchmarks bring up a named part of it (or everything up to one
// manager) through the same table, so that every start-up follows the program's orders.
//
// One bring-up runs the phases the program runs, each over what it was asked to create:
//
//   Create(set)         the singletons, in creation order (again later for more of them)
//   OpenWindow(...)     the window, handed to the renderer and the game manager
//   AddComponents(e)    the engine's update list
//   Init(arguments)     each manager's start-up, in initialisation order
//   ...                 frames
//   Shutdown()          each manager's shutdown, in shutdown order
//   RemoveComponents(e) the update list emptied
//   CloseWindow()       the bring-up's window reference released
//   Destroy()           the singletons, in destruction order
//
// Start(set) is Create then Init; TakeDown(set) is Shutdown, CloseWindow (when the set
// takes the window messenger) and Destroy. The singleton registry must exist throughout.

#include "Core/STL/STLTypes.h"

#include <cstdint>
#include <string>

class Engine;
class Window;

// The phases of the program's fixed orders.
enum class ProgramPhase
{
    Create,
    AddComponent,
    Init,
    Shutdown,
    RemoveComponent,
    Destroy,
};

struct ProgramTraceEntry
{
    ProgramPhase phase;
    const char* name;
};

class GameBringUp
{
public:
    // The rows of the table: the managers in creation order, then the steps that belong to
    // the program rather than to one manager's own start-up.
    enum class Entry : uint8_t
    {
        GlobalScriptConfig,
        StatsTracker,
        FrameRateMonitor,
        GameFileSystem,
        GlobalScriptSpace,
        EngineTimer,
        WindowMessenger,
        CursorManager,
        Renderer,
        TextureManager,
        MaterialManager,
        AnimationManager,
        FontManager,
        Box2DManager,
        AudioManager,
        UIManager,
        AreaCacheManager,
        DockManager,
        GameManager,
        TweakManager,
        PickingManager,
        QuestManager,
        ConversationManager,
        FactionManager,
        CreatureEffectManager,
        GameEffectManager,
        SaveManager,
        AchievementManager,
        ConfigManager,
        SteamManager,
        // The telemetry session of the statistics tracker: opened at start-up, closed last.
        Telemetry,
        // The renderer follows the window's size once everything else listens.
        ResizeListener,
        Count,
    };
    static constexpr int EntryCount = static_cast<int>(Entry::Count);

    // What to bring up: entries, each either started (created and initialised) or only
    // created, its start-up left to the caller. A step is taken when the manager it acts
    // on is brought up too.
    class Set
    {
    public:
        Set() {}
        Set With(Entry entry) const;
        Set With(const Set& other) const;
        // Created, and its initialisation skipped.
        Set CreatedOnly(Entry entry) const;
        Set Without(Entry entry) const;
        bool Has(Entry entry) const { return (m_entries & Bit(entry)) != 0; }
        bool Initialises(Entry entry) const { return Has(entry) && (m_skipInit & Bit(entry)) == 0; }
        bool operator==(const Set& other) const
        {
            return m_entries == other.m_entries && m_skipInit == other.m_skipInit;
        }
        bool operator!=(const Set& other) const { return !(*this == other); }

    private:
        static uint64_t Bit(Entry entry) { return uint64_t(1) << static_cast<int>(entry); }
        uint64_t m_entries = 0;
        uint64_t m_skipInit = 0;
    };

    // The whole program.
    static Set Everything();
    // Every manager created up to and including the one given, with the steps they need.
    static Set UpTo(Entry last);
    // The script configuration and the game file system: data files read as the game reads
    // them.
    static Set Files();
    // Files and the physics manager.
    static Set Physics();
    // Files, the window messenger, the renderer and the texture and material managers.
    static Set Rendering();
    // Rendering, fonts, sound (created, without an output) and the UI manager.
    static Set UI();
    // Rendering, physics and the game manager with its states and world, and the picking
    // under the cursor.
    static Set RunningGame();

    GameBringUp() {}
    // Takes nothing down: the registry may already be gone. TakeDown comes first.
    ~GameBringUp() {}

    // Creates, in the program's creation order, the entries of the set not created yet.
    // Creating a manager that comes before one already created is reported. A window opened
    // already goes to the renderer and the game manager made here.
    void Create(const Set& set);
    // Makes the window and hands it to the renderer (with its first size) and the game
    // manager, whichever exist. Needs the window messenger; null when it could not be made.
    // The bring-up holds the window until CloseWindow.
    Window* OpenWindow(const wchar_t* title, int32_t width, int32_t height, bool fullScreen = false);
    // Adds the created components to the engine, in the update order.
    void AddComponents(Engine* engine);
    // Initialises, in the program's order, every created entry that is to be initialised and
    // has not been yet. The arguments are the command line's.
    void Init(const Vector<std::wstring>& arguments = Vector<std::wstring>());
    // Create, then Init.
    void Start(const Set& set);

    // Shuts down, in the program's order, the created entries of the set not shut down yet.
    void Shutdown(const Set& set = Everything());
    // Removes the created components from the engine, in the reverse of the update order.
    void RemoveComponents(Engine* engine);
    // Releases the bring-up's reference on the window.
    void CloseWindow();
    // Destroys, in the program's order, the created managers of the set. The display
    // closes with the window messenger when the bring-up opened a window.
    void Destroy(const Set& set = Everything());
    // Shutdown, CloseWindow when the set takes the window messenger, Destroy.
    void TakeDown(const Set& set = Everything());

    bool IsCreated(Entry entry) const;
    bool IsInitialised(Entry entry) const;
    // Whether anything created is still there.
    bool IsEmpty() const;
    Window* GetWindow() const { return m_window; }
    const Vector<std::wstring>& GetArguments() const { return m_arguments; }
    // Every step taken so far, by phase and entry, in the order taken.
    const Vector<ProgramTraceEntry>& GetTrace() const { return m_trace; }

    // The table itself.
    static const char* NameOf(Entry entry);
    // The entry's position in the phase's order; -1 when it takes no part in that phase.
    static int PositionOf(Entry entry, ProgramPhase phase);
    // Whether the manager's singleton is registered now (false for the steps).
    static bool IsRegistered(Entry entry);

private:
    GameBringUp(const GameBringUp&) = delete;
    GameBringUp& operator=(const GameBringUp&) = delete;

    static uint64_t Bit(Entry entry) { return uint64_t(1) << static_cast<int>(entry); }
    void Record(ProgramPhase phase, const char* name);
    // Gives the window to the renderer and the game manager that exist and lack it.
    void HandOverWindow();

    // Entries created (steps: taken in), to be initialised, initialised and shut down.
    uint64_t m_created = 0;
    uint64_t m_initWanted = 0;
    uint64_t m_initialised = 0;
    uint64_t m_shutDown = 0;
    Window* m_window = nullptr;
    bool m_windowOpened = false;
    Vector<std::wstring> m_arguments;
    Vector<ProgramTraceEntry> m_trace;
};
