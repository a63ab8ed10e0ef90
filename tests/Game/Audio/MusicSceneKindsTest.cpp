// The rules of the music scene kinds against a fake of what they read of the game (the
// director's dangers and scenarios, the narrative, the quests, the cutscene on show) and a
// world whose current area and map coordinates the test moves; then the manager's choice
// with the game's own configuration for a table of situations.

#include "GameObjectTestSupport.h"
#include "MusicSceneSounds.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/Audio/AudioGUIDs.h"
#include "Game/Audio/BattleMusicScene.h"
#include "Game/Audio/CaveExploreMusicScene.h"
#include "Game/Audio/CurrentNarrativeSectionMusicScene.h"
#include "Game/Audio/CurrentQuestMusicScene.h"
#include "Game/Audio/CutsceneMusicScene.h"
#include "Game/Audio/FlyingMusicScene.h"
#include "Game/Audio/MusicGameReadings.h"
#include "Game/Audio/MusicManager.h"
#include "Game/Audio/RuinExploreMusicScene.h"
#include "Game/Audio/SettingOutMusicScene.h"
#include "Game/Audio/ShipBattleMusicScene.h"
#include "Game/Audio/Sound.h"
#include "Game/Audio/TownMusicScene.h"
#include "Game/Audio/UIMusicScene.h"
#include "Game/Audio/WildernessMusicScene.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/Generation/Descriptors/AreaDescriptor.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldMap.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace
{
// What the scenes read, as the test sets it.
class FakeReadings : public MusicGameReadings
{
public:
    // The three dangers are written even when there is no director; only the return value says so.
    // A scene that ignored the result would go on reacting to the numbers, which the test with
    // hasDirector off would show.
    bool GetDangers(float& t, float& c, float& s) const override
    {
        t = threat;
        c = creatureThreat;
        s = shipThreat;
        return hasDirector;
    }
    // Tests only whether the key is there, not the bool stored with it, so an entry set to false
    // would still count as active. A test ends a scenario by clearing the map.
    bool IsScenarioActive(Scenario scenario) const override { return scenarios.count(scenario) != 0; }
    // An empty name stands for no section and gives null. Otherwise the pointer leads to the
    // member itself, so it sees the next assignment and is good only as long as this object lives.
    const std::wstring* GetNarrativeSectionName() const override { return section.empty() ? nullptr : &section; }
    // A quest counts only when it is listed and true. One listed as false is known but not
    // running, and an unknown one gives the same answer without being added.
    bool IsQuestInProgress(const std::wstring& quest) const override
    {
        auto found = quests.find(quest);
        return found != quests.end() && found->second;
    }
    // Null when nothing is on show, by the same convention as the narrative section.
    const std::wstring* GetShownCutsceneName() const override { return cutscene.empty() ? nullptr : &cutscene; }

    // The defaults describe a quiet game: a director, no danger, nothing active. Assigning a fresh
    // FakeReadings therefore resets everything while the registered address stays the same.
    bool hasDirector = true;
    float threat = 0.0f;
    float creatureThreat = 0.0f;
    float shipThreat = 0.0f;
    std::map<Scenario, bool> scenarios;
    std::wstring section;
    std::map<std::wstring, bool> quests;
    std::wstring cutscene;
};

// Where each of the shipped map's areas of the wild row lies.
const std::map<std::wstring, AreaCoords> Coordinates = {
    {L"ProvingGround", AreaCoords(0, 1)}, {L"StartIsland", AreaCoords(1, 1)}, {L"EastIsland", AreaCoords(2, 1)},
    {L"WildArea", AreaCoords(3, 1)},      {L"Harbour", AreaCoords(4, 1)},
};
} // namespace

// Puts a world, its map and the fake readings where the scene kinds look for the game. A test
// changes the readings or calls Enter, updates a scene built by Make and reads its priority, where
// 0 means that it does not ask to be played.
class MusicSceneKindsTest : public GameWorldTest
{
protected:
    void SetUp() override
    {
        // A fatal failure inside the base set-up only returns from that function, so it has to be
        // asked for here. The same holds for MakeWorld below; going on without a world would
        // dereference null.
        GameWorldTest::SetUp();
        if (HasFatalFailure())
            return;
        ParseAudioGUIDs();
        MakeWorld();
        if (HasFatalFailure())
            return;
        const std::wstring map = SavedDirectory() + L"/../Data/Areas/WorldMap.lua";
        world->GetWorldMap()->Generate(map.c_str());
        // The scenes are given no world or readings of their own; they reach both through these
        // two global registrations, which TearDown must take back.
        ActiveWorld::SetOverride(world);
        MusicGameReadings::Register(&readings);
        // Whatever the set-up logged is dropped, so that the tests' checks for an empty log or
        // exactly one message cover only their own work.
        ClearErrorLog();
    }
    // Runs even after a failed SetUp, hence the check for a world. The globals are withdrawn
    // first, because readings is a member and dies with the fixture.
    void TearDown() override
    {
        MusicGameReadings::Register(nullptr);
        ActiveWorld::SetOverride(nullptr);
        // The world must let go of its current area before areas.clear() deletes it, or the base
        // tear-down would work on a world that points to a deleted object.
        if (world)
            world->SetCurrentArea(nullptr);
        areas.clear();
        GameWorldTest::TearDown();
    }

    // Makes the named area current, at its place on the map.
    void Enter(const std::wstring& name)
    {
        // The reference is to the map's own slot, which is empty on the first visit and filled
        // below. Later visits find the same object, so going back to an area really is a return to
        // it.
        std::unique_ptr<WorldArea>& area = areas[name];
        if (!area)
        {
            // The hand-made islands' descriptor under the area's own name.
            AreaDescriptor descriptor(SavedDirectory() + L"/../Data/Areas/Descriptors/HandMadeIsland.lua");
            descriptor.m_areaName = name;
            area.reset(ENGINE_NEW WorldArea(L"WorldArea"));
            area->InitFromDescriptor(descriptor);
        }
        // The area object and the map's coordinates are moved together, as a scene may ask either
        // for the place. A name that is not in Coordinates makes at() throw.
        world->SetCurrentArea(area.get());
        world->GetWorldMap()->SetCurrentArea(Coordinates.at(name));
    }

    // Builds a scene of that kind from the table's text.
    template <typename T>
    std::unique_ptr<T> Make(const std::string& table)
    {
        // The script space and the accessors end with this function, so a scene has to take all it
        // needs from the table in its constructor. The space is declared first and thus outlives
        // the accessors that read from it.
        ScriptSpace space;
        // The fade times are supplied here since no test looks at them; the caller's text gives
        // the remaining keys, separated by commas. Leaving one out is how a test provokes a
        // reading error.
        EXPECT_EQ(0, space.RunString(("t = { fadeInTime = 0, fadeOutTime = 0, " + table + "}").c_str()));
        ScriptTableAccessor globals, scene;
        globals.InitFromGlobals(space);
        EXPECT_TRUE(globals.GetTable("t", scene));
        return std::unique_ptr<T>(ENGINE_NEW T(scene));
    }

    // Registered by address in SetUp, so tests assign to it and never replace it by another
    // object.
    FakeReadings readings;
    // Owns the areas by name until TearDown; the world only gets plain pointers.
    std::map<std::wstring, std::unique_ptr<WorldArea>> areas;
};

// Runs the same table for both values of humanBattleType. The threshold of 5 matters only for
// starting: once active, a danger of 0.5 is enough to hold the scene, but after the cool-down even
// 3 does not bring it back.
TEST_F(MusicSceneKindsTest, BattleMusicStartsAtTheThresholdHoldsWhileDangerRemainsThenCoolsDown)
{
    for (bool human : {false, true})
    {
        SCOPED_TRACE(human ? "people" : "creatures");
        auto scene = Make<BattleMusicScene>(std::string("musicName = 'AUDIO_EVENT_MUSIC_BATTLE_CREATURES', "
                                                        "areaName = '', priority = 30, coolDownTime = 2, "
                                                        "aggressionThreshold = 5, humanBattleType = ") +
                                            (human ? "true" : "false"));
        // The other kind's danger is high all along and never counts.
        struct Step
        {
            // One row is one update of a second: the danger during it and the priority expected
            // after it. The rows depend on each other, as the scene carries its state from one to
            // the next.
            float danger;
            float expected;
        } steps[] = {
            {4.9f, 0.0f},  // under the threshold
            {5.0f, 30.0f}, // reaches it
            {0.5f, 30.0f}, // held while any danger remains
            {0.0f, 30.0f}, // gone: the cool-down runs (2 s at 1 s a frame)
            {0.0f, 0.0f},  // over
            {3.0f, 0.0f},  // the full threshold again
        };
        for (const Step& step : steps)
        {
            // The danger that should not count is set to 100, twenty times the threshold. A scene
            // reading the wrong one would already give 30 in the first row, where 0 is expected.
            readings.threat = human ? step.danger : 100.0f;
            readings.creatureThreat = human ? 100.0f : step.danger;
            // With a second per update the cool-down of 2 covers two updates without danger: the
            // first still gives 30, the second reaches the limit and gives 0.
            scene->Update(1.0f);
            EXPECT_FLOAT_EQ(step.expected, scene->GetPriority()) << "danger " << step.danger;
        }
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// Two rules in one test: danger counts only in the area the scene names, and a table without
// humanBattleType is reported but still gives a working scene.
TEST_F(MusicSceneKindsTest, BattleMusicOfAnotherAreaNeverPlaysAndAMissingBattleTypeIsReported)
{
    auto scene = Make<BattleMusicScene>("musicName = '', areaName = 'EastIsland', priority = 30, "
                                        "coolDownTime = 5, humanBattleType = false, aggressionThreshold = 1");
    readings.creatureThreat = 50.0f;
    // The danger of 50 is far over the threshold of 1, so the 0 here can only come from the area,
    // and entering EastIsland with the same danger gives 30.
    Enter(L"StartIsland");
    scene->Update(0.1f);
    EXPECT_FLOAT_EQ(0.0f, scene->GetPriority());
    Enter(L"EastIsland");
    scene->Update(0.1f);
    EXPECT_FLOAT_EQ(30.0f, scene->GetPriority());
    // Without a director nothing is aggressive.
    readings.hasDirector = false;
    Enter(L"StartIsland");
    // Sixty updates of 0.1 s make 6 s, enough to outlast the cool-down of 5 s. The creature danger
    // is still 50 in the fake.
    for (int i = 0; i < 60; ++i)
        scene->Update(0.1f);
    EXPECT_FLOAT_EQ(0.0f, scene->GetPriority());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    // humanBattleType is left out on purpose. The log was empty just before, so the single message
    // must come from building this scene.
    auto untyped = Make<BattleMusicScene>("musicName = '', priority = 30, aggressionThreshold = 1, areaName = '', "
                                          "coolDownTime = 0");
    ASSERT_EQ(1u, ErrorLogMessages().size()) << ReadErrorLog();
    EXPECT_NE(std::string::npos, ErrorLogMessages()[0].find("Error getting bool")) << ReadErrorLog();
    // Read as a creature battle.
    readings.hasDirector = true;
    // With no danger from people and 2 from creatures against a threshold of 1, the scene plays
    // only if the missing value was taken as false.
    readings.threat = 0.0f;
    readings.creatureThreat = 2.0f;
    untyped->Update(0.1f);
    EXPECT_FLOAT_EQ(30.0f, untyped->GetPriority());
}

// Unlike the battle scene, a danger just under the threshold does not hold this one: 2.9 against 3
// already starts the cool-down. At 1 s an update, 1.5 s keeps the priority at 40 for one update
// and ends it in the second.
TEST_F(MusicSceneKindsTest, ShipBattleMusicFollowsTheShipDangerWithoutHoldingAndCoolsDown)
{
    auto scene = Make<ShipBattleMusicScene>("musicName = '', priority = 40, coolDownTime = 1.5, "
                                            "aggressionThreshold = 3");
    struct Step
    {
        float danger;
        float expected;
    } steps[] = {{2.0f, 0.0f}, {3.0f, 40.0f}, {2.9f, 40.0f}, {2.9f, 0.0f}, {3.5f, 40.0f}, {0.0f, 40.0f}, {0.0f, 0.0f}};
    // The dangers on foot are high throughout; if they counted, the first row would give 40
    // instead of 0.
    readings.threat = 100.0f;
    readings.creatureThreat = 100.0f;
    for (const Step& step : steps)
    {
        readings.shipThreat = step.danger;
        scene->Update(1.0f);
        EXPECT_FLOAT_EQ(step.expected, scene->GetPriority()) << "danger " << step.danger;
    }
}

// The numbers fit a delay that starts with the update noticing the change and must be exceeded,
// not just reached. With a start delay of 3 the fifth flying update is the first to give 4; with a
// stop delay of 2 the fourth update after landing is the first to give 0.
TEST_F(MusicSceneKindsTest, ExploringScenesWaitOutTheirDelaysBothWays)
{
    auto flying = Make<FlyingMusicScene>("musicName = '', priority = 4, startDelayTime = 3, stopDelayTime = 2");
    // One step a second: the scenario's state in that second, and the priority after it.
    struct Step
    {
        // Whether the ship flies during this second; the two short flying rows at the start show
        // that an interrupted delay is not carried over to the next flight.
        bool flying;
        float expected;
    } steps[] = {
        {true, 0.0f},  {true, 0.0f},                 // two seconds of flying...
        {false, 0.0f}, {false, 0.0f},                // ...and landing: nothing
        {true, 0.0f},  {true, 0.0f},  {true, 0.0f}, // the delay starts again
        {true, 0.0f},  {true, 4.0f},                // more than three seconds: active
        {false, 4.0f}, {false, 4.0f}, {false, 4.0f}, // landed: the stop delay
        {false, 0.0f},
    };
    int second = 0;
    for (const Step& step : steps)
    {
        // The fake looks only for the key, so landing means removing it, not storing false.
        readings.scenarios.clear();
        if (step.flying)
            readings.scenarios[MusicGameReadings::Scenario_FlyingShip] = true;
        flying->Update(1.0f);
        EXPECT_FLOAT_EQ(step.expected, flying->GetPriority()) << "second " << second;
        ++second;
    }

    // Each kind reads its own scenario; with no delay it follows after one more update.
    auto cave = Make<CaveExploreMusicScene>("musicName = '', priority = 5, startDelayTime = 0, stopDelayTime = 0");
    auto ruin = Make<RuinExploreMusicScene>("musicName = '', priority = 6, startDelayTime = 0, stopDelayTime = 0");
    // Only the ruin's scenario is on, so the cave scene must stay at 0. The ruin scene notices the
    // change in the first update and passes its delay of 0 in the second, hence 0 and then 6.
    readings.scenarios = {{MusicGameReadings::Scenario_OnFootRuin, true}};
    for (int i = 0; i < 2; ++i)
    {
        cave->Update(0.1f);
        ruin->Update(0.1f);
        EXPECT_FLOAT_EQ(0.0f, cave->GetPriority()) << i;
        EXPECT_FLOAT_EQ(i == 0 ? 0.0f : 6.0f, ruin->GetPriority()) << i;
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// The table gives no priority and nothing is logged for it, so the 2 expected below is the scene's
// own default. What counts is the step from the town to another area, not merely being outside.
TEST_F(MusicSceneKindsTest, SettingOutPlaysAfterLeavingTheTownUntilReplaced)
{
    auto scene = Make<SettingOutMusicScene>("musicName = '', townName = 'Harbour'");
    struct Step
    {
        // The area entered before the update, or null for no world being played.
        const wchar_t* area;
        // Stops the scene after the move and before the update, as when another scene takes over;
        // the update must not wake it again.
        bool stop;
        float expected;
    } steps[] = {
        {L"Harbour", false, 0.0f},     // arriving in the town
        {L"Harbour", false, 0.0f},     // staying
        {L"WildArea", false, 2.0f},    // the first area after it
        {L"WildArea", false, 2.0f},    // held while there
        {L"EastIsland", false, 0.0f},  // a second change, not from the town
        {L"WildArea", false, 0.0f},    //
        {L"Harbour", false, 0.0f},     // back in town
        {L"WildArea", false, 2.0f},    // out again
        {L"WildArea", true, 0.0f},     // replaced by another scene: silent
        {L"WildArea", false, 0.0f},    // and stays so
        {L"Harbour", false, 0.0f},     //
        {L"WildArea", false, 2.0f},    // until the next departure
        {nullptr, false, 0.0f},        // the menus: nobody sets out
        {L"WildArea", false, 0.0f},    // nor does a new game that starts outside the town
    };
    for (const Step& step : steps)
    {
        // Set anew for each row, because a null row takes the world away and the next one has to
        // bring it back.
        ActiveWorld::SetOverride(step.area ? world : nullptr);
        if (step.area)
            Enter(step.area);
        if (step.stop)
            scene->Stop(true);
        scene->Update(0.1f);
        // The index of the row is the distance of the reference from the start of the array, which
        // works only because the loop takes its elements by reference.
        EXPECT_FLOAT_EQ(step.expected, scene->GetPriority()) << &step - steps;
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// Updates six scenes of different kinds under the same readings, so each case shows both the scene
// that should answer and that the others keep quiet. Names must match in full and in case.
TEST_F(MusicSceneKindsTest, NamedScenesAreActiveOnlyOnTheirExactName)
{
    auto quest = Make<CurrentQuestMusicScene>("musicName = '', questName = 'Chapter5Quest1', priority = 10");
    auto section = Make<CurrentNarrativeSectionMusicScene>(
        "musicName = '', narrativeSectionName = 'Chapter2JustCrashed', priority = 10");
    auto cutscene = Make<CutsceneMusicScene>("musicName = '', cutsceneName = 'Intro', priority = 100");
    // No such page is ever opened in this test, so this scene is expected at 0 in all the cases.
    auto page = Make<UIMusicScene>("musicName = '', pageName = '../Data/UI/Pages/NotLoadedPage.lua', priority = 10");
    auto wild = Make<WildernessMusicScene>("musicName = '', areaName = 'StartIsland', priority = 1.5");
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    // A town scene without a priority is reported and takes the town's default, above all.
    auto town = Make<TownMusicScene>("musicName = '', townName = 'Harbour'");
    // The log was checked to be empty just above, so this one message belongs to the town scene.
    // It is cleared afterwards to leave the final check for what the updates report.
    ASSERT_EQ(1u, ErrorLogMessages().size()) << ReadErrorLog();
    EXPECT_NE(std::string::npos, ErrorLogMessages()[0].find("Error getting float")) << ReadErrorLog();
    ClearErrorLog();

    struct Case
    {
        const char* what;
        std::function<void()> set;
        // The priorities expected after the update, in the order of the numbers that end each row.
        float quest, section, cutscene, wild, town;
    } cases[] = {
        {"nothing", [] {}, 0, 0, 0, 0, 0},
        {"quest not started", [&] { readings.quests[L"Chapter5Quest1"] = false; }, 0, 0, 0, 0, 0},
        {"quest in progress", [&] { readings.quests[L"Chapter5Quest1"] = true; }, 10, 0, 0, 0, 0},
        {"another quest", [&] { readings.quests[L"Chapter5Quest2"] = true; }, 0, 0, 0, 0, 0},
        {"the section", [&] { readings.section = L"Chapter2JustCrashed"; }, 0, 10, 0, 0, 0},
        {"a longer name", [&] { readings.section = L"Chapter2JustCrashedAgain"; }, 0, 0, 0, 0, 0},
        {"another case", [&] { readings.section = L"chapter2justcrashed"; }, 0, 0, 0, 0, 0},
        {"the intro shown", [&] { readings.cutscene = L"Intro"; }, 0, 0, 100, 0, 0},
        {"another cutscene", [&] { readings.cutscene = L"Ending"; }, 0, 0, 0, 0, 0},
        {"the start island", [&] { Enter(L"StartIsland"); }, 0, 0, 0, 1.5f, 0},
        {"the harbour, at the town's default", [&] { Enter(L"Harbour"); }, 0, 0, 0, 0, 999999.0f},
    };
    for (const Case& c : cases)
    {
        // Resets the readings but not the current area, so the cases that enter one stand last.
        // Were the start island first, its 1.5 would show up in the cases after it.
        readings = FakeReadings();
        c.set();
        // The casts give the list one element type; without them the compiler could not deduce it
        // from pointers to six different classes.
        for (MusicScene* scene : {static_cast<MusicScene*>(quest.get()), static_cast<MusicScene*>(section.get()),
                                  static_cast<MusicScene*>(cutscene.get()), static_cast<MusicScene*>(page.get()),
                                  static_cast<MusicScene*>(wild.get()), static_cast<MusicScene*>(town.get())})
            scene->Update(0.1f);
        EXPECT_FLOAT_EQ(c.quest, quest->GetPriority()) << c.what;
        EXPECT_FLOAT_EQ(c.section, section->GetPriority()) << c.what;
        EXPECT_FLOAT_EQ(c.cutscene, cutscene->GetPriority()) << c.what;
        EXPECT_FLOAT_EQ(0.0f, page->GetPriority()) << c.what;
        EXPECT_FLOAT_EQ(c.wild, wild->GetPriority()) << c.what;
        EXPECT_FLOAT_EQ(c.town, town->GetPriority()) << c.what;
    }
    // Without a played world no area has a name.
    ActiveWorld::SetOverride(nullptr);
    wild->Update(0.1f);
    town->Update(0.1f);
    EXPECT_FLOAT_EQ(0.0f, wild->GetPriority());
    EXPECT_FLOAT_EQ(0.0f, town->GetPriority());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// The game's configuration chooses the music and the ambience of each situation.
TEST_F(MusicSceneKindsTest, TheGamesConfigurationChoosesTheSituationsMusicAndAmbience)
{
    // A single manager goes through all the situations, so scenes keep their state from one to the
    // next, just as in play.
    MusicManager music;
    const std::wstring config = SavedDirectory() + L"/../Data/Audio/MusicManagerConfig.lua";
    music.LoadConfig(config.c_str());
    ASSERT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    ASSERT_FALSE(music.GetMusicScenes().empty());

    // Turns a scene into the name of the event it plays, which makes failures readable. No scene,
    // a scene without a Sound and an event that is in no row give three different answers.
    auto playing = [](MusicScene* scene) -> std::wstring {
        if (!scene)
            return L"";
        const Sound* sound = GetSceneSound(scene);
        if (!sound)
            return L"?";
        const AudioGUIDRow* rows = GetAudioGUIDRows();
        // Rows are compared by the value of the identifier. The table is searched from the start
        // each time, which is fine for a test.
        for (int32_t i = 0; i < AudioGUIDRowCount; ++i)
            if (*rows[i].id == sound->GetEvent())
                return rows[i].name;
        return L"none";
    };

    struct Situation
    {
        // The order of the rows matters: setting out is expected in WildArea only because the row
        // before it was the harbour.
        const char* what;
        const wchar_t* area;
        std::function<void()> set;
        const wchar_t* music;
        const wchar_t* ambience;
    } situations[] = {
        {"the start island", L"StartIsland", [] {}, L"AUDIO_EVENT_MUSIC_JUNGLE_AMBIENT",
         L"AUDIO_EVENT_SOUND_AMBIENT_OPEN_SKY_AMBIENCE"},
        {"the harbour", L"Harbour", [] {}, L"AUDIO_EVENT_MUSIC_WALSTROME", L"AUDIO_EVENT_SOUND_AMBIENT_TOWN_AMBIENCE"},
        {"setting out from it", L"WildArea", [] {}, L"AUDIO_EVENT_MUSIC_JUNGLE_SETTING_OUT",
         L"AUDIO_EVENT_SOUND_AMBIENT_OPEN_SKY_AMBIENCE"},
        {"basilisks raging", L"WildArea", [&] { readings.creatureThreat = 4.0f; },
         L"AUDIO_EVENT_MUSIC_BATTLE_CREATURES", L"AUDIO_EVENT_SOUND_AMBIENT_OPEN_SKY_AMBIENCE"},
        {"raiders' ships", L"WildArea", [&] { readings.shipThreat = 3.0f; }, L"AUDIO_EVENT_MUSIC_BATTLE_AIRSHIPS",
         L"AUDIO_EVENT_SOUND_AMBIENT_OPEN_SKY_AMBIENCE"},
        {"in a ruin", L"EastIsland", [&] { readings.scenarios[MusicGameReadings::Scenario_OnFootRuin] = true; },
         L"AUDIO_EVENT_MUSIC_RUINS", L"AUDIO_EVENT_SOUND_AMBIENT_DUNGEON_AMBIENCE"},
        {"in a cave", L"ProvingGround", [&] { readings.scenarios[MusicGameReadings::Scenario_OnFootCave] = true; },
         L"AUDIO_EVENT_MUSIC_UPPER_ATMOSPHERE_AMBIENT", L"AUDIO_EVENT_SOUND_AMBIENT_CAVE_AMBIENCE"},
        {"flying", L"WildArea", [&] { readings.scenarios[MusicGameReadings::Scenario_FlyingShip] = true; },
         L"AUDIO_EVENT_MUSIC_GAS_LAYER_AMBIENT", L"AUDIO_EVENT_SOUND_AMBIENT_FLYING_AMBIENCE"},
        {"stranded", L"WildArea", [&] { readings.section = L"Chapter2JustCrashed"; }, L"AUDIO_EVENT_MUSIC_WURSTEIN",
         L"AUDIO_EVENT_SOUND_AMBIENT_OPEN_SKY_AMBIENCE"},
        {"holding the harbour", L"Harbour",
         [&] {
             // The ship danger of 3 brings the airship battle music in WildArea. Here it is set
             // together with the quest, and the boss music has to win over both it and the town's
             // own.
             readings.quests[L"Chapter5Quest1"] = true;
             readings.shipThreat = 3.0f;
         },
         L"AUDIO_EVENT_MUSIC_BOSS_BATTLES", L"AUDIO_EVENT_SOUND_AMBIENT_TOWN_AMBIENCE"},
        // The intro keeps the ambience off.
        {"the intro", L"StartIsland", [&] { readings.cutscene = L"Intro"; }, L"AUDIO_EVENT_MUSIC_INTROCUTSCENE", L""},
    };
    for (const Situation& s : situations)
    {
        // Whatever came before cools down and its delays run out first (the last situation
        // sets out from the harbour, under the intro).
        readings = FakeReadings();
        // The area is entered on fresh readings and only then is the situation set, so nothing
        // from the last row is left in the fake.
        Enter(s.area);
        s.set();
        // Two hundred updates of 0.1 s are 20 s of play, so the check sees the settled choice and
        // not a scene on its way out.
        for (int i = 0; i < 200; ++i)
        {
            music.UpdateMusic(0.1f);
            music.UpdateAmbience(0.1f);
        }
        EXPECT_EQ(std::wstring(s.music), playing(music.GetCurrentMusicScene())) << s.what;
        // For the intro the expected name is empty, which the lambda gives only for a null scene:
        // no ambience scene at all may be current.
        EXPECT_EQ(std::wstring(s.ambience), playing(music.GetCurrentAmbienceScene())) << s.what;
    }
    // The menus: no world is played.
    readings = FakeReadings();
    ActiveWorld::SetOverride(nullptr);
    for (int i = 0; i < 2; ++i) // the scenes look at the game, then the title's wins
    {
        music.UpdateMusic(0.1f);
        music.UpdateAmbience(0.1f);
    }
    EXPECT_EQ(L"AUDIO_EVENT_MUSIC_TITLE_SCREEN", playing(music.GetCurrentMusicScene()));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
