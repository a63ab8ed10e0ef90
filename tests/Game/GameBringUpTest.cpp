// The table of the program's managers and the parts of it that fixtures and benchmarks
// bring up.

#include "TestSupport.h"

#include "Engine/Window/Window.h"
#include "Game/GameBringUp.h"
#include "Lua/BlueprintMap.h"
#include "Platform/AudioDevice.h"
#include "Render/Material/EffectParameters/ValueParameters.h"
#include "Render/Material/MaterialManager.h"
#include "Render/GLAvailability.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using Entry = GameBringUp::Entry;
using Names = std::vector<std::string>;

const ProgramPhase Phases[] = {ProgramPhase::Create,   ProgramPhase::AddComponent,    ProgramPhase::Init,
                               ProgramPhase::Shutdown, ProgramPhase::RemoveComponent, ProgramPhase::Destroy};

Entry EntryAt(int index)
{
    return static_cast<Entry>(index);
}

Names TraceOf(const GameBringUp& bringUp, ProgramPhase phase)
{
    Names names;
    for (const ProgramTraceEntry& entry : bringUp.GetTrace())
        if (entry.phase == phase)
            names.push_back(entry.name);
    return names;
}

// The entries of the set, in the phase's order of the table.
Names InOrder(const GameBringUp::Set& set, ProgramPhase phase, bool (GameBringUp::Set::*test)(Entry) const)
{
    std::vector<std::pair<int, std::string>> ordered;
    for (int i = 0; i < GameBringUp::EntryCount; ++i)
    {
        const int position = GameBringUp::PositionOf(EntryAt(i), phase);
        if (position >= 0 && (set.*test)(EntryAt(i)))
            ordered.emplace_back(position, GameBringUp::NameOf(EntryAt(i)));
    }
    std::sort(ordered.begin(), ordered.end());
    Names names;
    for (const auto& entry : ordered)
        names.push_back(entry.second);
    return names;
}

Names Registered()
{
    Names names;
    for (int i = 0; i < GameBringUp::EntryCount; ++i)
        if (GameBringUp::IsRegistered(EntryAt(i)))
            names.push_back(GameBringUp::NameOf(EntryAt(i)));
    return names;
}

// The program's sound output mixes into a loopback device here, so that start-up runs the
// same with and without sound hardware.
class GameBringUpTest : public SingletonTest
{
protected:
    void SetUp() override
    {
        SingletonTest::SetUp();
        Platform::Test::SetAudioOutput(Platform::Test::AudioOutput::Loopback);
    }
    void TearDown() override
    {
        SingletonTest::TearDown();
        Platform::Test::SetAudioOutput(Platform::Test::AudioOutput::Default);
    }

    // Brings the set up as a fixture does: created, a window when the set pumps one,
    // initialised.
    static void BringUp(GameBringUp& bringUp, const GameBringUp::Set& set)
    {
        bringUp.Create(set);
        if (set.Has(Entry::WindowMessenger))
        {
            Window* window = bringUp.OpenWindow(L"Bring-up test", 320, 240);
            ASSERT_NE(nullptr, window);
            ASSERT_NE(0u, window->GetHandle());
        }
        bringUp.Init();
    }
};
} // namespace

// Each phase is one unbroken order over the entries that take part in it; managers are
// made and destroyed, steps (no creation) neither made, destroyed nor updated; the rows
// are listed in creation order.
TEST(GameBringUpTableTest, EachPhaseIsOneUnbrokenOrderOverItsEntries)
{
    for (ProgramPhase phase : Phases)
    {
        std::vector<int> positions;
        for (int i = 0; i < GameBringUp::EntryCount; ++i)
            if (GameBringUp::PositionOf(EntryAt(i), phase) >= 0)
                positions.push_back(GameBringUp::PositionOf(EntryAt(i), phase));
        std::sort(positions.begin(), positions.end());
        ASSERT_FALSE(positions.empty()) << static_cast<int>(phase);
        for (size_t i = 0; i < positions.size(); ++i)
            EXPECT_EQ(static_cast<int>(i), positions[i]) << "phase " << static_cast<int>(phase);
    }
    int lastCreated = -1;
    for (int i = 0; i < GameBringUp::EntryCount; ++i)
    {
        const Entry entry = EntryAt(i);
        const char* name = GameBringUp::NameOf(entry);
        const bool manager = GameBringUp::PositionOf(entry, ProgramPhase::Create) >= 0;
        EXPECT_EQ(manager, GameBringUp::PositionOf(entry, ProgramPhase::Destroy) >= 0) << name;
        EXPECT_EQ(GameBringUp::PositionOf(entry, ProgramPhase::AddComponent) >= 0,
                  GameBringUp::PositionOf(entry, ProgramPhase::RemoveComponent) >= 0)
            << name;
        if (!manager)
        {
            EXPECT_LT(GameBringUp::PositionOf(entry, ProgramPhase::AddComponent), 0) << name;
            continue;
        }
        EXPECT_EQ(lastCreated + 1, GameBringUp::PositionOf(entry, ProgramPhase::Create)) << name;
        lastCreated = GameBringUp::PositionOf(entry, ProgramPhase::Create);
    }
    EXPECT_EQ(GameBringUp::Everything(), GameBringUp::UpTo(Entry::SteamManager));
}

// Everything the program makes comes up (with a window, as the program runs it) and goes
// again: no manager stays registered, nothing is reported (left-over texture, shader or
// component references are), and the bring-up is empty.
TEST_F(GameBringUpTest, TheWholeTableComesUpAndGoesDownCleanly)
{
    BringUp(bringUp, GameBringUp::Everything());
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(InOrder(GameBringUp::Everything(), ProgramPhase::Create, &GameBringUp::Set::Has),
              TraceOf(bringUp, ProgramPhase::Create));
    EXPECT_EQ(InOrder(GameBringUp::Everything(), ProgramPhase::Init, &GameBringUp::Set::Initialises),
              TraceOf(bringUp, ProgramPhase::Init));
    EXPECT_EQ(TraceOf(bringUp, ProgramPhase::Create), Registered());
    for (int i = 0; i < GameBringUp::EntryCount; ++i)
        EXPECT_TRUE(bringUp.IsCreated(EntryAt(i))) << GameBringUp::NameOf(EntryAt(i));

    bringUp.TakeDown();
    EXPECT_EQ(InOrder(GameBringUp::Everything(), ProgramPhase::Shutdown, &GameBringUp::Set::Has),
              TraceOf(bringUp, ProgramPhase::Shutdown));
    EXPECT_EQ(InOrder(GameBringUp::Everything(), ProgramPhase::Destroy, &GameBringUp::Set::Has),
              TraceOf(bringUp, ProgramPhase::Destroy));
    EXPECT_TRUE(Registered().empty());
    EXPECT_TRUE(bringUp.IsEmpty());
    EXPECT_EQ(nullptr, bringUp.GetWindow());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// The parts the fixtures and benchmarks start: exactly their managers, in the program's
// orders, each started unless the part leaves it to the caller; each goes again cleanly.
TEST_F(GameBringUpTest, NamedPartsBringUpTheirManagersInTheProgramsOrders)
{
    struct Case
    {
        const char* name;
        GameBringUp::Set set;
        Names created;
        Names initialised;
    };
    const Names files = {"GlobalScriptConfig", "GameFileSystem"};
    const Names rendering = {"GlobalScriptConfig", "GameFileSystem", "WindowMessenger",
                             "Renderer",           "TextureManager", "MaterialManager"};
    const Names renderingInit = {"GameFileSystem", "WindowMessenger", "Renderer"};
    const Case cases[] = {
        {"Files", GameBringUp::Files(), files, {"GameFileSystem"}},
        {"Physics", GameBringUp::Physics(), {"GlobalScriptConfig", "GameFileSystem", "Box2DManager"},
         {"GameFileSystem", "Box2DManager"}},
        {"Rendering", GameBringUp::Rendering(), rendering, renderingInit},
        {"UI",
         GameBringUp::UI(),
         {"GlobalScriptConfig", "GameFileSystem", "WindowMessenger", "Renderer", "TextureManager", "MaterialManager",
          "FontManager", "AudioManager", "UIManager"},
         {"GameFileSystem", "WindowMessenger", "Renderer", "FontManager", "UIManager"}},
        {"RunningGame",
         GameBringUp::RunningGame(),
         {"GlobalScriptConfig", "GameFileSystem", "WindowMessenger", "Renderer", "TextureManager", "MaterialManager",
          "Box2DManager", "GameManager", "PickingManager"},
         {"GameFileSystem", "WindowMessenger", "Renderer", "Box2DManager", "GameManager"}},
        {"UpTo(GameFileSystem)",
         GameBringUp::UpTo(Entry::GameFileSystem),
         {"GlobalScriptConfig", "StatsTracker", "FrameRateMonitor", "GameFileSystem"},
         {"Telemetry", "GameFileSystem"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameBringUp fixture; // a trace of its own for each part
        BringUp(fixture, c.set);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(c.created, TraceOf(fixture, ProgramPhase::Create));
        EXPECT_EQ(c.initialised, TraceOf(fixture, ProgramPhase::Init));
        EXPECT_EQ(c.created, Registered());
        fixture.TakeDown();
        Names destroyed = TraceOf(fixture, ProgramPhase::Destroy);
        EXPECT_EQ(InOrder(c.set, ProgramPhase::Destroy, &GameBringUp::Set::Has), destroyed);
        std::sort(destroyed.begin(), destroyed.end());
        Names created = c.created;
        std::sort(created.begin(), created.end());
        EXPECT_EQ(created, destroyed);
        EXPECT_TRUE(Registered().empty());
        EXPECT_TRUE(fixture.IsEmpty());
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// A fixture's layers add managers as they go and a layer takes down only its own; what
// comes later in the program's order may join, what comes earlier is reported.
TEST_F(GameBringUpTest, PartsJoinInTheProgramsOrderAndGoOnTheirOwn)
{
    const GameBringUp::Set physics = GameBringUp::Set().With(Entry::Box2DManager);
    bringUp.Start(GameBringUp::Files());
    bringUp.Start(physics);
    EXPECT_TRUE(bringUp.IsInitialised(Entry::Box2DManager));
    bringUp.TakeDown(physics);
    EXPECT_EQ((Names{"GlobalScriptConfig", "GameFileSystem"}), Registered());
    EXPECT_EQ((Names{"Box2DManager"}), TraceOf(bringUp, ProgramPhase::Destroy));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    bringUp.Start(physics);
    bringUp.Start(GameBringUp::Set().With(Entry::GlobalScriptSpace));
    EXPECT_EQ(std::vector<std::string>{"GlobalScriptSpace is created after a manager that follows it in the "
                                       "program's order"},
              ErrorLogMessages());
    EXPECT_TRUE(bringUp.IsCreated(Entry::GlobalScriptSpace));
    ClearErrorLog();

    // A step comes and goes with the manager it acts on; a part taken down twice is gone once.
    bringUp.TakeDown();
    bringUp.TakeDown();
    EXPECT_TRUE(Registered().empty());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// The material manager registers its effect kinds and parameter types as it is made; the
// start-up does not register them again over a creator put in between.
TEST_F(GameBringUpTest, MaterialTypesAreRegisteredOnceAsTheManagerIsMade)
{
    struct Replacement
    {
        static EffectParameter* Create(ScriptTableAccessor& table) { return ENGINE_NEW FloatParameter(table); }
    };
    bringUp.Create(GameBringUp::UpTo(Entry::MaterialManager));
    MaterialManager* materials = MaterialManager::GetInstance();
    ASSERT_NE(nullptr, materials);
    EXPECT_EQ(15u, materials->GetParameterTypes().size());
    RegisterBlueprint(materials->GetParameterTypes(), "float", &Replacement::Create);
    ASSERT_NE(nullptr, bringUp.OpenWindow(L"Bring-up test", 320, 240));
    bringUp.Init();
    ASSERT_TRUE(RenderGL::IsGLAvailable());
    const Names inits = TraceOf(bringUp, ProgramPhase::Init);
    EXPECT_EQ(inits.end(), std::find(inits.begin(), inits.end(), "MaterialManager"));
    EXPECT_EQ(&Replacement::Create, materials->GetParameterTypes()["float"]);
    bringUp.TakeDown();
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
