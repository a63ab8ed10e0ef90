/*
 * Brings the game's managers up and takes them down from one constant table that gives a row's
 * place in six phase orders and the functions that carry them out. A phase method sorts the rows
 * taking part with OrderOf, skips those that its set or the entry bit masks rule out, records the
 * step in the trace and calls the row's function. Create fills the masks that Init and Shutdown
 * read, and Destroy clears them so that the same entries can be created again. The window travels
 * separately: OpenWindow and Create both pass it on through HandOverWindow.
 */
#include "Game/GameBringUp.h"

#include "Box2D/Box2DManager.h"
#include "Core/Assert.h"
#include "Core/IO/GameFileSystem.h"
#include "Core/Memory/MemoryManager.h"
#include "Engine/Cursor/CursorManager.h"
#include "Engine/Engine.h"
#include "Engine/Steam/AchievementManager.h"
#include "Engine/Steam/AchievementScriptFunctions.h"
#include "Engine/Steam/SteamManager.h"
#include "Engine/Timer/EngineTimer.h"
#include "Engine/Window/Window.h"
#include "Engine/Window/WindowMessenger.h"
#include "Game/Audio/AudioManager.h"
#include "Game/ConfigManager.h"
#include "Game/Conversation/ConversationManager.h"
#include "Game/Debug/FrameRateMonitor.h"
#include "Game/Debug/TweakManager.h"
#include "Game/GameAchievements.h"
#include "Game/GameEffects/GameEffectManager.h"
#include "Game/GameMain.h"
#include "Game/GameManager.h"
#include "Game/GameObject/Creatures/CreatureEffectManager.h"
#include "Game/GameMusicReadings.h"
#include "Game/GameQueries.h"
#include "Game/Picking/PickingManager.h"
#include "Game/Quest/QuestManager.h"
#include "Game/StatsTracker.h"
#include "Game/World/AreaCacheManager.h"
#include "Game/Dock/DockManager.h"
#include "Game/World/FactionManager.h"
#include "Game/World/GameplayQueries.h"
#include "Game/World/SaveManager.h"
#include "Lua/GlobalScriptConfig.h"
#include "Lua/GlobalScriptSpace.h"
#include "Platform/PlatformWindow.h"
#include "Render/Animation/AnimationManager.h"
#include "Render/Font/FontManager.h"
#include "Render/Material/MaterialManager.h"
#include "Render/Renderer/Renderer.h"
#include "Render/Texture/TextureManager.h"
#include "UI/UIManager.h"

#include <algorithm>

namespace
{
using Entry = GameBringUp::Entry;

// A relative path, so the working directory of the process decides which file is opened.
const wchar_t* const MetricsConfigPath = L"./Metrics.json";

// The folders every Lua state searches for modules, in this order.
const char* const ScriptFolders[] = {
    "../Data/Materials/Templates/",
    "../Data/Animations/",
    "../Data/Render/",
    "../Data/EventScripts/",
    "../Data/Scripts/",
    "../Data/Text/Font/",
    "../Data/UI/",
    "../Data/UI/Pages/",
    "../Data/UI/Elements/",
    "../Data/Objects/Placeable/",
    "../Data/Objects/Characters/",
    "../Data/Objects/",
    "../Data/GameEffects/",
    "../Data/Areas/",
};

// Not part of a phase.
constexpr int8_t No = -1;

// One row of the table. Positions count from 0 within their phase: creation, the
// engine's update list (component), its emptying at shutdown (removal), initialisation,
// shutdown and destruction.
struct Row
{
    Entry entry;
    const char* name;
    // No here marks a step, which has no singleton of its own; Create, UpTo and Destroy tell steps
    // from managers by this field.
    int8_t create;
    int8_t component;
    int8_t removal;
    int8_t init;
    int8_t shutdown;
    int8_t destroy;
    // The manager a step acts on (a manager's own row names itself).
    Entry needs;
    // A function may be null only where the row has No for the matching phase, because the phase
    // methods call it without a null check. A new position therefore needs its function in the
    // same edit.
    void (*createManager)();
    void (*destroyManager)();
    bool (*isRegistered)();
    Component* (*componentOf)();
    void (*initialise)(GameBringUp& bringUp);
    void (*shutDown)();
};

// Asks the singleton itself and not a bring-up's masks, so a manager created by other means counts
// as well.
template <typename T>
bool Registered()
{
    return T::Find() != nullptr;
}

// Turns the concrete pointer into a Component pointer, which compiles only for managers deriving
// from Component. The lookup happens at the call, so the table can hold this function before the
// manager exists.
template <typename T>
Component* ComponentOf()
{
    return T::Find();
}

// A manager's start-up or shutdown step through its instance, skipped without one.
template <typename T, auto Step>
void Call()
{
    if (T* manager = T::Find())
        (manager->*Step)();
}

// Drops the bring-up argument so that a plain member call fits the table's initialise signature.
// Any result the member function returns is ignored, so a start-up that reports failure this way
// is still marked initialised.
template <typename T, auto Step>
void CallInit(GameBringUp&)
{
    Call<T, Step>();
}

// Creation, start-up and shutdown steps that do more than one call.

void CreateScriptConfig()
{
    // The folders are added as part of creation because this row has no initialisation step, and
    // it comes first in creation order, ahead of the script space at position 4.
    GlobalScriptConfig::Create();
    if (GlobalScriptConfig* config = GlobalScriptConfig::Find())
        for (const char* folder : ScriptFolders)
            config->AddScriptFolder(folder);
}

// The script functions are registered at creation position 4, long before the achievement manager
// is made at 27, so registering them must not rely on that manager being there.
void CreateScriptSpace()
{
    GlobalScriptSpace::Create();
    if (GlobalScriptSpace* space = GlobalScriptSpace::Find())
        RegisterAchievementScriptFunctions(*space);
}

// Telemetry works or not; the game runs either way.
void OpenTelemetry(GameBringUp&)
{
    if (StatsTracker* stats = StatsTracker::Find())
        stats->GetMetricsManager().Init(MetricsConfigPath);
}

// Runs last in the shutdown order, at 19, so the other managers have shut down before the session
// ends. It has to be a shutdown step: the statistics tracker is the first manager destroyed.
void CloseTelemetry()
{
    StatsTracker* stats = StatsTracker::Find();
    if (!stats)
        return;
    Metrics::MetricsManager& metrics = stats->GetMetricsManager();
    if (metrics.IsLoggedIn())
    {
        // The duration is recorded before Commit so that it can go out with this session's data,
        // and before the start time it is measured from is reset to 0.
        stats->RecordSessionDuration();
        stats->SetSessionStartTime(0);
        // What was sent need not be kept for the next run.
        if (metrics.Commit())
            metrics.ForceDeleteSavedProfiles();
        metrics.Logout();
    }
    // Reached with or without a login; only the commit and logout above depend on one.
    metrics.Uninit();
}

// Initialised at position 2, so the cap is in place before the managers that start later and
// before the first frame.
void CapFrameTime(GameBringUp&)
{
    if (EngineTimer* timer = EngineTimer::Find())
        timer->SetMaxDelta(MaxFrameTime);
}

// Reads the command line through the bring-up, which is why Init stores its arguments before it
// runs any row.
void InitPhysics(GameBringUp& bringUp)
{
    if (Box2DManager* physics = Box2DManager::Find())
    {
        physics->Init();
        if (HasCommandLineSwitch(bringUp.GetArguments(), PhysicsDebugSwitch))
            physics->SetDebugDrawVisible(true);
    }
}

// Runs at initialisation position 18, directly before the Steam manager's start-up at 19, so the
// entries are set by the time Steam starts.
void SetAchievementEntries(GameBringUp&)
{
    if (AchievementManager* achievements = AchievementManager::Find())
        achievements->SetEntries(g_achievementTable, AchievementCount);
}

// The achievement rules listen to the game's events while the achievement manager lives.
void CreateAchievements()
{
    AchievementManager::Create();
    GameAchievements::Start();
}

// The reverse of creation: the rules unlock through the manager, so they stop listening before it
// goes.
void DestroyAchievements()
{
    GameAchievements::Stop();
    AchievementManager::Destroy();
}

// The world's questions are answered by the game from the quests' start-up on. The
// answers hold nothing and ask the managers as they are: once these are gone they are
// those of a world without quests, so they stay registered.
void StartQuests(GameBringUp&)
{
    // Quests start at position 14 and the game manager at 15, so both sets of answers are
    // registered before the game manager's Init runs.
    GameplayQueries::Register(&GameQueries::Instance());
    MusicGameReadings::Register(&GameMusicReadings::Instance());
    if (QuestManager* quests = QuestManager::Find())
        quests->RegisterQuestTypes();
}

// The last initialisation step, at 20. With no window at that moment nothing is added, yet the
// step counts as done and a later Init passes over it, so the window has to be opened before Init.
void ListenToResizes(GameBringUp& bringUp)
{
    if (bringUp.GetWindow() && Renderer::Find())
        bringUp.GetWindow()->AddResizeListener(Renderer::Find());
}

void SaveAndCloseConfig()
{
    if (ConfigManager* config = ConfigManager::Find())
    {
        // Saving comes before Shutdown, while the manager still holds its settings. The row shuts
        // down at position 1, after Steam alone, so changes other managers make to the settings in
        // their own shutdown come too late to be saved.
        config->Save();
        config->Shutdown();
    }
}

// Fills a row's first two fields from one word, so the name in the trace and the messages cannot
// drift from the enumerator.
#define MANAGER(T) Entry::T, #T
// Fills the create, destroy and registered fields. Rows whose creation does more than Create write
// the three out by hand.
#define SINGLETON(T) &T::Create, &T::Destroy, &Registered<T>

// The table, in creation order. Removal from the update list is not quite the reverse of
// adding (the renderer leaves after physics), nor destruction the reverse of creation: the
// statistics go first, the script configuration just before the file system, and the
// game manager before the tweaks that were created after it.
const Row Table[] = {
    //                             create comp remove init shut destroy, the manager it acts on
    {MANAGER(GlobalScriptConfig),        0,  No,  No,  No,  No, 28, Entry::GlobalScriptConfig,
     &CreateScriptConfig, &GlobalScriptConfig::Destroy, &Registered<GlobalScriptConfig>, nullptr, nullptr, nullptr},
    {MANAGER(StatsTracker),              1,  No,  No,  No,  No,  0, Entry::StatsTracker,
     SINGLETON(StatsTracker), nullptr, nullptr, nullptr},
    {MANAGER(FrameRateMonitor),          2,  No,  No,  No,  No,  1, Entry::FrameRateMonitor,
     SINGLETON(FrameRateMonitor), nullptr, nullptr, nullptr},
    {MANAGER(GameFileSystem),            3,  No,  No,   1,  No, 29, Entry::GameFileSystem,
     SINGLETON(GameFileSystem), nullptr, &CallInit<GameFileSystem, &GameFileSystem::LoadPack>, nullptr},
    {MANAGER(GlobalScriptSpace),         4,  No,  No,  No,  No, 27, Entry::GlobalScriptSpace,
     &CreateScriptSpace, &GlobalScriptSpace::Destroy, &Registered<GlobalScriptSpace>, nullptr, nullptr, nullptr},
    {MANAGER(EngineTimer),               5,  No,  No,   2,  No, 26, Entry::EngineTimer,
     SINGLETON(EngineTimer), nullptr, &CapFrameTime, nullptr},
    {MANAGER(WindowMessenger),           6,   0,   6,   4,  17, 25, Entry::WindowMessenger,
     SINGLETON(WindowMessenger), &ComponentOf<WindowMessenger>, &CallInit<WindowMessenger, &WindowMessenger::Init>,
     &Call<WindowMessenger, &WindowMessenger::Shutdown>},
    {MANAGER(CursorManager),             7,  No,  No,  No,  No, 24, Entry::CursorManager,
     SINGLETON(CursorManager), nullptr, nullptr, nullptr},
    {MANAGER(Renderer),                  8,   4,   5,   5,  16, 23, Entry::Renderer,
     SINGLETON(Renderer), &ComponentOf<Renderer>, &CallInit<Renderer, &Renderer::Init>, &Call<Renderer, &Renderer::Shutdown>},
    {MANAGER(TextureManager),            9,  No,  No,  No,  15, 22, Entry::TextureManager,
     SINGLETON(TextureManager), nullptr, nullptr, &Call<TextureManager, &TextureManager::Shutdown>},
    // Its types are registered as it is made.
    {MANAGER(MaterialManager),          10,  No,  No,  No,  14, 21, Entry::MaterialManager,
     SINGLETON(MaterialManager), nullptr, nullptr, &Call<MaterialManager, &MaterialManager::Shutdown>},
    {MANAGER(AnimationManager),         11,  No,  No,   6,  13, 20, Entry::AnimationManager,
     SINGLETON(AnimationManager), nullptr, &CallInit<AnimationManager, &AnimationManager::LoadAll>,
     &Call<AnimationManager, &AnimationManager::ReleaseAll>},
    {MANAGER(FontManager),              12,  No,  No,   7,  12, 19, Entry::FontManager,
     SINGLETON(FontManager), nullptr, &CallInit<FontManager, &FontManager::Init>, &Call<FontManager, &FontManager::Shutdown>},
    {MANAGER(Box2DManager),             13,   1,   4,   8,  11, 18, Entry::Box2DManager,
     SINGLETON(Box2DManager), &ComponentOf<Box2DManager>, &InitPhysics, &Call<Box2DManager, &Box2DManager::Shutdown>},
    {MANAGER(AudioManager),             14,   5,   1,   9,  10, 17, Entry::AudioManager,
     SINGLETON(AudioManager), &ComponentOf<AudioManager>, &CallInit<AudioManager, &AudioManager::Init>,
     &Call<AudioManager, &AudioManager::Shutdown>},
    {MANAGER(UIManager),                15,   3,   2,  10,   9, 16, Entry::UIManager,
     SINGLETON(UIManager), &ComponentOf<UIManager>, &CallInit<UIManager, &UIManager::Init>, &Call<UIManager, &UIManager::Shutdown>},
    {MANAGER(AreaCacheManager),         16,  No,  No,  11,   8, 15, Entry::AreaCacheManager,
     SINGLETON(AreaCacheManager), nullptr, &CallInit<AreaCacheManager, &AreaCacheManager::Init>,
     &Call<AreaCacheManager, &AreaCacheManager::Shutdown>},
    {MANAGER(DockManager),              17,  No,  No,  12,   7, 14, Entry::DockManager,
     SINGLETON(DockManager), nullptr, &CallInit<DockManager, &DockManager::Init>,
     &Call<DockManager, &DockManager::Shutdown>},
    {MANAGER(GameManager),              18,   2,   3,  15,   6, 11, Entry::GameManager,
     SINGLETON(GameManager), &ComponentOf<GameManager>, &CallInit<GameManager, &GameManager::Init>,
     &Call<GameManager, &GameManager::Shutdown>},
    {MANAGER(TweakManager),             19,  No,  No,  13,  No, 13, Entry::TweakManager,
     SINGLETON(TweakManager), nullptr, &CallInit<TweakManager, &TweakManager::RegisterScriptFunctions>, nullptr},
    // Its only start-up is the main game state's: the picking pass over the scene queue.
    {MANAGER(PickingManager),           20,  No,  No,  No,   5, 12, Entry::PickingManager,
     SINGLETON(PickingManager), nullptr, nullptr, &Call<PickingManager, &PickingManager::Shutdown>},
    {MANAGER(QuestManager),             21,  No,  No,  14,   4, 10, Entry::QuestManager,
     SINGLETON(QuestManager), nullptr, &StartQuests, &Call<QuestManager, &QuestManager::DeleteAllQuests>},
    // Its conversations are loaded before the other managers start and deleted once the
    // window messenger has shut down.
    {MANAGER(ConversationManager),      22,  No,  No,   3,  18,  9, Entry::ConversationManager,
     SINGLETON(ConversationManager), nullptr, &CallInit<ConversationManager, &ConversationManager::LoadAllConversations>,
     &Call<ConversationManager, &ConversationManager::DeleteAllConversations>},
    {MANAGER(FactionManager),           23,  No,  No,  No,  No,  8, Entry::FactionManager,
     SINGLETON(FactionManager), nullptr, nullptr, nullptr},
    {MANAGER(CreatureEffectManager),    24,  No,  No,  16,   3,  7, Entry::CreatureEffectManager,
     SINGLETON(CreatureEffectManager), nullptr, &CallInit<CreatureEffectManager, &CreatureEffectManager::LoadEffects>,
     &Call<CreatureEffectManager, &CreatureEffectManager::DeleteEffects>},
    {MANAGER(GameEffectManager),        25,  No,  No,  No,  No,  6, Entry::GameEffectManager,
     SINGLETON(GameEffectManager), nullptr, nullptr, nullptr},
    {MANAGER(SaveManager),              26,  No,  No,  17,   2,  5, Entry::SaveManager,
     SINGLETON(SaveManager), nullptr, &CallInit<SaveManager, &SaveManager::Init>, &Call<SaveManager, &SaveManager::Shutdown>},
    {MANAGER(AchievementManager),       27,  No,  No,  18,  No,  4, Entry::AchievementManager,
     &CreateAchievements, &DestroyAchievements, &Registered<AchievementManager>, nullptr, &SetAchievementEntries, nullptr},
    // Read while the window is settled, before the update list is filled.
    {MANAGER(ConfigManager),            28,  No,  No,  No,   1,  3, Entry::ConfigManager,
     SINGLETON(ConfigManager), nullptr, nullptr, &SaveAndCloseConfig},
    {MANAGER(SteamManager),             29,   6,   0,  19,   0,  2, Entry::SteamManager,
     SINGLETON(SteamManager), &ComponentOf<SteamManager>, &CallInit<SteamManager, &SteamManager::Init>,
     &Call<SteamManager, &SteamManager::Shutdown>},
    {MANAGER(Telemetry),                No,  No,  No,   0,  19, No, Entry::StatsTracker,
     nullptr, nullptr, nullptr, nullptr, &OpenTelemetry, &CloseTelemetry},
    {MANAGER(ResizeListener),           No,  No,  No,  20,  No, No, Entry::Renderer,
     nullptr, nullptr, nullptr, nullptr, &ListenToResizes, nullptr},
};

#undef SINGLETON
#undef MANAGER

// Checks the number of rows and not their order. Rows must also stand in the order of the Entry
// enumerators, since RowOf uses the enumerator's value as the index: swapping two rows would still
// compile and hand out the wrong manager.
static_assert(sizeof(Table) / sizeof(Table[0]) == static_cast<size_t>(GameBringUp::EntryCount),
              "one row per entry");

// Entry::Count is not a valid argument, as it would index one past the last row.
const Row& RowOf(Entry entry)
{
    return Table[static_cast<int>(entry)];
}

// Maps a phase to its column. A new phase needs a case here, otherwise it ends at the final No and
// no row takes part in it.
int8_t Position(const Row& row, ProgramPhase phase)
{
    switch (phase)
    {
    case ProgramPhase::Create:
        return row.create;
    case ProgramPhase::AddComponent:
        return row.component;
    case ProgramPhase::Init:
        return row.init;
    case ProgramPhase::Shutdown:
        return row.shutdown;
    case ProgramPhase::RemoveComponent:
        return row.removal;
    case ProgramPhase::Destroy:
        return row.destroy;
    }
    return No;
}

// The rows that take part in the phase, in its order.
struct PhaseOrder
{
    // Room for the whole table; only the first count pointers are set.
    const Row* rows[GameBringUp::EntryCount];
    int count = 0;
};

PhaseOrder OrderOf(ProgramPhase phase)
{
    PhaseOrder order;
    for (const Row& row : Table)
        if (Position(row, phase) != No)
            order.rows[order.count++] = &row;
    // std::sort does not keep equal elements in order, so positions must be unique within a phase.
    // Gaps would do no harm, since positions are compared and never used as indexes. For
    // AddComponent the result is window messenger 0, physics 1, game manager 2, UI 3, renderer 4,
    // audio 5, Steam 6.
    std::sort(order.rows, order.rows + order.count,
              [phase](const Row* a, const Row* b) { return Position(*a, phase) < Position(*b, phase); });
    return order;
}
} // namespace

// Also clears the skip bit, so of With and CreatedOnly for the same entry the later call wins.
// Like the other Set operations it returns a changed copy, and ignoring the result changes
// nothing.
GameBringUp::Set GameBringUp::Set::With(Entry entry) const
{
    Set set = *this;
    set.m_entries |= Bit(entry);
    set.m_skipInit &= ~Bit(entry);
    return set;
}

GameBringUp::Set GameBringUp::Set::With(const Set& other) const
{
    Set set;
    // An entry is skipped if one part skips it and the other lacks it, or if both skip it. Take
    // UI(), which only creates the audio manager: joined with RunningGame(), which has no audio,
    // it stays skipped; joined with a set that has With(AudioManager), it is initialised.
    set.m_entries = m_entries | other.m_entries;
    // Skipped only where no part asks for the start-up.
    set.m_skipInit = (m_skipInit & ~other.m_entries) | (other.m_skipInit & ~m_entries) | (m_skipInit & other.m_skipInit);
    return set;
}

GameBringUp::Set GameBringUp::Set::CreatedOnly(Entry entry) const
{
    Set set = *this;
    set.m_entries |= Bit(entry);
    set.m_skipInit |= Bit(entry);
    return set;
}

// Clears both bits. A skip bit left behind would make two sets with the same entries compare
// unequal.
GameBringUp::Set GameBringUp::Set::Without(Entry entry) const
{
    Set set = *this;
    set.m_entries &= ~Bit(entry);
    set.m_skipInit &= ~Bit(entry);
    return set;
}

GameBringUp::Set GameBringUp::Everything()
{
    Set set;
    for (const Row& row : Table)
        set = set.With(row.entry);
    return set;
}

// Goes by creation position, then adds the steps whose manager got in. UpTo(Entry::StatsTracker)
// gives the script configuration at 0, the tracker at 1 and the Telemetry step; ResizeListener
// joins only once the renderer, at 8, is included.
GameBringUp::Set GameBringUp::UpTo(Entry last)
{
    const int8_t end = RowOf(last).create;
    ASSERT(end != No, L"%S is a step, not a manager", RowOf(last).name);
    Set set;
    for (const Row& row : Table)
        if (row.create != No && row.create <= end)
            set = set.With(row.entry);
    // A second pass, because a step can be judged only when the managers are complete.
    for (const Row& row : Table)
        if (row.create == No && set.Has(row.needs))
            set = set.With(row.entry);
    return set;
}

GameBringUp::Set GameBringUp::Files()
{
    return Set().With(Entry::GlobalScriptConfig).With(Entry::GameFileSystem);
}

GameBringUp::Set GameBringUp::Physics()
{
    return Files().With(Entry::Box2DManager);
}

// Holds no steps: without ResizeListener the renderer gets the window's first size from
// HandOverWindow but is not added as a listener for later ones.
GameBringUp::Set GameBringUp::Rendering()
{
    return Files()
        .With(Entry::WindowMessenger)
        .With(Entry::Renderer)
        .With(Entry::TextureManager)
        .With(Entry::MaterialManager);
}

// The audio manager is created but not initialised, yet its Shutdown still runs at take-down,
// because Shutdown goes by what was created.
GameBringUp::Set GameBringUp::UI()
{
    return Rendering().With(Entry::FontManager).CreatedOnly(Entry::AudioManager).With(Entry::UIManager);
}

// Leaves out the quest manager, so StartQuests does not run and this set registers neither the
// gameplay queries nor the music readings.
GameBringUp::Set GameBringUp::RunningGame()
{
    return Rendering().With(Entry::Box2DManager).With(Entry::GameManager).With(Entry::PickingManager);
}

// Called before the step itself, so if a step fails hard the last trace entry names it. The name
// pointer is kept as it is, which works because the names are string literals in the table.
void GameBringUp::Record(ProgramPhase phase, const char* name)
{
    m_trace.push_back(ProgramTraceEntry{phase, name});
}

void GameBringUp::Create(const Set& set)
{
    // The highest creation position reached by earlier calls, or -1 when there are none, which
    // lets position 0 pass the check below. It need not move during the loop, since the loop
    // already runs in ascending order.
    int8_t last = No;
    for (const Row& row : Table)
        if (row.create != No && (m_created & Bit(row.entry)) != 0)
            last = std::max(last, row.create);

    const PhaseOrder order = OrderOf(ProgramPhase::Create);
    for (int i = 0; i < order.count; ++i)
    {
        const Row& row = *order.rows[i];
        // An existing manager is passed over completely, including its wish to be initialised: one
        // made with CreatedOnly is not started by a later Start with With, and its start-up
        // remains the caller's.
        if (!set.Has(row.entry) || (m_created & Bit(row.entry)) != 0)
            continue;
        // With the renderer (8) already there, adding the texture manager (9) is in order, while
        // adding the window messenger (6) is reported.
        ASSERT(row.create > last, L"%S is created after a manager that follows it in the program's order", row.name);
        Record(ProgramPhase::Create, row.name);
        row.createManager();
        m_created |= Bit(row.entry);
        m_shutDown &= ~Bit(row.entry);
        if (set.Initialises(row.entry))
            m_initWanted |= Bit(row.entry);
    }
    // A window opened before them goes to the renderer and the game manager made now.
    HandOverWindow();
    // The steps: taken with their manager.
    for (const Row& row : Table)
    {
        // A step is marked as taken even when its manager is absent; Init and Shutdown check needs
        // before running it. The step can thus be asked for first and its manager created by a
        // later call.
        if (row.create != No || !set.Has(row.entry))
            continue;
        m_created |= Bit(row.entry);
        m_shutDown &= ~Bit(row.entry);
        if (set.Initialises(row.entry))
            m_initWanted |= Bit(row.entry);
    }
}

Window* GameBringUp::OpenWindow(const wchar_t* title, int32_t width, int32_t height, bool fullScreen)
{
    if (!CHECK(m_window == nullptr, L"The bring-up has a window already"))
        return m_window;
    if (!CHECK(IsCreated(Entry::WindowMessenger), L"A window needs the window messenger"))
        return nullptr;
    // Kept apart from m_window because CloseWindow clears that pointer before Destroy runs, and
    // Destroy still has to know that the display was opened.
    m_windowOpened = true;
    m_window = ENGINE_NEW Window(title, width, height, fullScreen);
    HandOverWindow();
    return m_window;
}

// Can be called repeatedly: a manager that already has this window is left alone, so a second
// Create does not send the renderer another resize. It looks at the created mask before Find, so
// managers made outside this bring-up are not given the window.
void GameBringUp::HandOverWindow()
{
    if (!m_window)
        return;
    Renderer* renderer = IsCreated(Entry::Renderer) ? Renderer::Find() : nullptr;
    if (renderer && renderer->GetWindow() != m_window)
    {
        renderer->SetWindow(m_window);
        // The renderer is not yet a resize listener at this point, so it is told the starting size
        // directly.
        renderer->OnResize(m_window->GetWidth(), m_window->GetHeight());
    }
    GameManager* game = IsCreated(Entry::GameManager) ? GameManager::Find() : nullptr;
    if (game && game->GetWindow() != m_window)
        game->SetWindow(m_window);
}

void GameBringUp::AddComponents(Engine* engine)
{
    const PhaseOrder order = OrderOf(ProgramPhase::AddComponent);
    for (int i = 0; i < order.count; ++i)
    {
        const Row& row = *order.rows[i];
        if (!IsCreated(row.entry))
            continue;
        // Recorded even when the engine is null, so the update order can be read from the trace
        // without an engine.
        Record(ProgramPhase::AddComponent, row.name);
        if (engine)
            engine->AddComponent(row.componentOf());
    }
}

void GameBringUp::Init(const Vector<std::wstring>& arguments)
{
    // Stored before the loop because the steps read the arguments back from the bring-up.
    m_arguments = arguments;
    const PhaseOrder order = OrderOf(ProgramPhase::Init);
    for (int i = 0; i < order.count; ++i)
    {
        const Row& row = *order.rows[i];
        const uint64_t bit = Bit(row.entry);
        // Runs a row once, however often Init is called: it must be created, wanted, not yet
        // initialised, and its manager must exist. For a manager's own row the last test repeats
        // the first; it matters for the two steps.
        if ((m_created & bit) == 0 || (m_initWanted & bit) == 0 || (m_initialised & bit) != 0 ||
            !IsCreated(row.needs))
            continue;
        Record(ProgramPhase::Init, row.name);
        row.initialise(*this);
        m_initialised |= bit;
    }
}

void GameBringUp::Start(const Set& set)
{
    Create(set);
    // Passes the stored arguments back in, because Init replaces them with its parameter and the
    // default would empty them. Managers started later then see the same command line.
    Init(m_arguments);
}

void GameBringUp::Shutdown(const Set& set)
{
    const PhaseOrder order = OrderOf(ProgramPhase::Shutdown);
    for (int i = 0; i < order.count; ++i)
    {
        const Row& row = *order.rows[i];
        const uint64_t bit = Bit(row.entry);
        // Being initialised is not required, so managers without a start-up, such as the texture
        // manager, and those only created are shut down too.
        if (!set.Has(row.entry) || (m_created & bit) == 0 || (m_shutDown & bit) != 0 || !IsCreated(row.needs))
            continue;
        Record(ProgramPhase::Shutdown, row.name);
        row.shutDown();
        m_shutDown |= bit;
        m_initialised &= ~bit;
    }
}

void GameBringUp::RemoveComponents(Engine* engine)
{
    const PhaseOrder order = OrderOf(ProgramPhase::RemoveComponent);
    for (int i = 0; i < order.count; ++i)
    {
        const Row& row = *order.rows[i];
        if (!IsCreated(row.entry))
            continue;
        Record(ProgramPhase::RemoveComponent, row.name);
        // The component is looked up through its singleton, so this has to run before Destroy.
        if (engine)
            engine->RemoveComponent(row.componentOf());
    }
}

void GameBringUp::CloseWindow()
{
    if (m_window)
    {
        // Gives up one reference and does not delete the window, which lives on while others hold
        // references to it.
        m_window->RemoveReference();
        m_window = nullptr;
    }
}

void GameBringUp::Destroy(const Set& set)
{
    // Worked out first, since the loop over the steps below clears the window messenger's bit.
    const bool closesDisplay = m_windowOpened && set.Has(Entry::WindowMessenger) && IsCreated(Entry::WindowMessenger);
    const PhaseOrder order = OrderOf(ProgramPhase::Destroy);
    for (int i = 0; i < order.count; ++i)
    {
        const Row& row = *order.rows[i];
        if (!set.Has(row.entry) || !IsCreated(row.entry))
            continue;
        Record(ProgramPhase::Destroy, row.name);
        row.destroyManager();
    }
    // The steps go with what they act on.
    for (const Row& row : Table)
    {
        // A step also goes when just its manager does: destroying only the statistics tracker
        // clears Telemetry as well. All four masks are cleared, so a later Create and Init start
        // these entries afresh.
        const bool gone = set.Has(row.entry) || (row.create == No && set.Has(row.needs));
        if (!gone)
            continue;
        const uint64_t bit = Bit(row.entry);
        m_created &= ~bit;
        m_initWanted &= ~bit;
        m_initialised &= ~bit;
        m_shutDown &= ~bit;
    }
    if (closesDisplay)
    {
        // Comes after the managers of the set are destroyed, the renderer and window messenger
        // included, so none of them is torn down without a display.
        Platform::ShutdownVideo();
        m_windowOpened = false;
    }
}

// Shutdown runs while the window is still held, and the window is released before the managers are
// destroyed. The engine's update list is not touched: whoever called AddComponents calls
// RemoveComponents first, as it passes over managers already destroyed.
void GameBringUp::TakeDown(const Set& set)
{
    Shutdown(set);
    if (set.Has(Entry::WindowMessenger))
        CloseWindow();
    Destroy(set);
}

bool GameBringUp::IsCreated(Entry entry) const
{
    return (m_created & Bit(entry)) != 0;
}

// False again after Shutdown, though the manager still exists until Destroy.
bool GameBringUp::IsInitialised(Entry entry) const
{
    return (m_initialised & Bit(entry)) != 0;
}

// Steps count too, so a set holding nothing but a step leaves the bring-up non-empty until that
// step or its manager is in a destroyed set.
bool GameBringUp::IsEmpty() const
{
    return m_created == 0;
}

const char* GameBringUp::NameOf(Entry entry)
{
    return RowOf(entry).name;
}

int GameBringUp::PositionOf(Entry entry, ProgramPhase phase)
{
    return Position(RowOf(entry), phase);
}

bool GameBringUp::IsRegistered(Entry entry)
{
    const Row& row = RowOf(entry);
    // Steps have a null function here, hence the test before the call.
    return row.isRegistered && row.isRegistered();
}
