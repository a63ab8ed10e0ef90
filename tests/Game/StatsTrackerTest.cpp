/*
 * Sends gameplay reports through the StatsTracker singleton and checks both the profiles its
 * metrics manager holds in memory and the JSON lines it writes to disk. The fixture creates the
 * tracker and initialises the manager before each test, and takes them down in reverse order. A
 * test logs in first, because without a login a report returns false and leaves no profile.
 * Results are then read back from memory by profile name and value name, or from the two files
 * under Metrics after a Sync or Commit.
 */
#include "Game/StatsTracker.h"

#include "Engine/Timer/SystemTime.h"

#include "GameFolderFixture.h"
#include "Metrics/ProfileLines.h"

#include <functional>
#include <limits>
#include <unistd.h>

namespace
{
uint64_t NowMs()
{
    return GetSystemTimeMilliseconds();
}

// The two values probe different refusals. NaN is turned away with the other bad arguments before
// a profile is made, while infinity passes those checks and is refused only when the value is
// stored.
const float Infinity = std::numeric_limits<float>::infinity();
const float NaN = std::numeric_limits<float>::quiet_NaN();

// Pairs one report call with a label, so a single loop can run many reports. The label goes into
// the failure message, since every case in a loop shares the same EXPECT line.
struct ReportCase
{
    const char* what;
    // Gives back the report's own result: true when it was recorded, false when it was dropped.
    // The tracker is passed in at call time, so the same case can run before and after a login.
    std::function<bool(StatsTracker&)> report;
};

// One valid call of every report; heal and session length need their profiles to exist.
std::vector<ReportCase> ValidReports()
{
    // Zero is valid for danger level, creature count and kill time, so the death and kill cases
    // sit on that lower bound. Pickup and craft counts, heal amounts and quest times must be above
    // zero.
    return {
        {"block mined", [](StatsTracker& t) { return t.RecordBlockMined(L"Dirt"); }},
        {"item pickup", [](StatsTracker& t) { return t.RecordItemPickup(L"Rope", 1); }},
        {"craft", [](StatsTracker& t) { return t.RecordCraft(L"Plank", 1); }},
        {"player heal", [](StatsTracker& t) { return t.RecordPlayerHeal(5.0f); }},
        {"quest time", [](StatsTracker& t) { return t.RecordQuestTime(L"Q.lua", L"Q", 1.0f); }},
        {"quest complete", [](StatsTracker& t) { return t.RecordQuestComplete(L"Q.lua", L"Q"); }},
        {"player death", [](StatsTracker& t) { return t.RecordPlayerDeath(L"Melee", L"Ghoul", 0.0f, 0); }},
        {"enemy kill", [](StatsTracker& t) { return t.RecordEnemyKill(L"Ghoul", L"Melee", L"Player", 0.0f, 0.0f, 0); }},
        {"session length", [](StatsTracker& t) { return t.RecordSessionDuration(); }},
    };
}
} // namespace

class StatsTrackerTest : public GameFolderTest
{
protected:
    // The tracker must exist before Init, because Manager() reaches the metrics manager through
    // the singleton. A failed ASSERT here makes the test framework skip the test body.
    void SetUp() override
    {
        GameFolderTest::SetUp();
        StatsTracker::Create();
        // No "./Metrics.json" in the program folder: the defaults.
        ASSERT_TRUE(Manager().Init(L"./Metrics.json"));
    }

    void TearDown() override
    {
        // Uninit has to come before Destroy, as the manager is reached through the tracker. It may
        // be the second Uninit in a row, since a test can already have shut the service down
        // itself.
        Manager().Uninit();
        StatsTracker::Destroy();
        GameFolderTest::TearDown();
    }

    // Dereferences the singleton without a check, so it is usable only between Create in SetUp and
    // Destroy in TearDown.
    StatsTracker& Tracker() { return *StatsTracker::GetInstance(); }
    Metrics::MetricsManager& Manager() { return Tracker().GetMetricsManager(); }

    // Sets the session start on every login, replacing one set earlier; a test that needs a
    // session of a certain age must set its own start after this call. A failed ASSERT leaves only
    // this helper, not the test that called it.
    void LogIn()
    {
        ASSERT_TRUE(Manager().Login(L"pilot", L"secret"));
        Tracker().SetSessionStartTime(NowMs());
    }

    // Only the session's own profiles are looked at.
    Metrics::MetricsProfile* Find(const wchar_t* name, size_t index = 0)
    {
        size_t seen = 0;
        // The index counts only profiles of the wanted name, because seen++ runs only after the
        // name has matched. With Dirt and Stone both under mine_block, index 1 fails on Dirt (0 ==
        // 1), raises seen to 1 and returns Stone. An index past the last match gives null.
        for (Metrics::MetricsProfile* profile : Manager().GetProfiles())
            if (profile->GetName() == name && seen++ == index)
                return profile;
        return nullptr;
    }

    // Returns -1 for a null profile, a missing value or a value that is not a number. The tracker
    // refuses negative amounts, so -1 cannot be mistaken for a recorded one, and Find's result can
    // be passed in unchecked.
    static double Number(const Metrics::MetricsProfile* profile, const wchar_t* value)
    {
        const Metrics::MetricValue* found = profile ? profile->FindValue(value) : nullptr;
        return found && found->kind == Metrics::MetricValue::Kind::Number ? found->number : -1.0;
    }

    // Commit writes the first of these files and Sync the second, so a test can tell a finished
    // session from its pending copy.
    std::string ProfilesFile() const { return AppFolder() + "Metrics/Profiles.jsonl"; }
    std::string PendingFile() const { return AppFolder() + "Metrics/Pending.jsonl"; }
    static bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }
};

TEST_F(StatsTrackerTest, EveryReportIsDroppedUntilTheAccountLogsIn)
{
    Manager().CreateProfile(L"player_heal"); // refused too: nobody is logged in
    // A start one second in the past gives the session length something valid to report, so the
    // start time is not what holds it back.
    Tracker().SetSessionStartTime(NowMs() - 1000);
    for (const ReportCase& c : ValidReports())
        EXPECT_FALSE(c.report(Tracker())) << c.what;
    EXPECT_TRUE(Manager().GetProfiles().empty());

    // The same calls go through once logged in...
    LogIn();
    // Heal and session length never create their profiles, so both must be made by hand before all
    // nine reports can succeed.
    ASSERT_NE(Manager().CreateProfile(L"player_heal"), nullptr);
    ASSERT_NE(Manager().CreateProfile(L"session_statistics"), nullptr);
    // LogIn has just moved the session start to the present, so this also shows that a session
    // length close to zero is accepted.
    for (const ReportCase& c : ValidReports())
        EXPECT_TRUE(c.report(Tracker())) << c.what;

    // ...and are dropped again after the logout, as they are when the service is down.
    Manager().Logout();
    for (const ReportCase& c : ValidReports())
        EXPECT_FALSE(c.report(Tracker())) << c.what;
    LogIn();
    // Shuts the service down while still logged in, so this round is refused without a Logout
    // having come first.
    Manager().Uninit();
    for (const ReportCase& c : ValidReports())
        EXPECT_FALSE(c.report(Tracker())) << c.what;
    EXPECT_TRUE(Manager().GetProfiles().empty());
    // Profiles were filled but never committed or synced; neither Logout nor Uninit may write them
    // out on its own.
    EXPECT_FALSE(Exists(ProfilesFile()));
    EXPECT_FALSE(Exists(PendingFile()));
    // Dropping a report for lack of a login is normal and must stay silent in the error log.
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(StatsTrackerTest, ArgumentsOutOfRangeRecordNothing)
{
    LogIn();
    // With the profile in place, a refused heal can only be due to its amount and not to a missing
    // profile.
    ASSERT_NE(Manager().CreateProfile(L"player_heal"), nullptr);
    // Each case has exactly one bad argument and is otherwise valid, so a failure points at the
    // check for that argument.
    const std::vector<ReportCase> refused = {
        {"null block type", [](StatsTracker& t) { return t.RecordBlockMined(nullptr); }},
        {"null item", [](StatsTracker& t) { return t.RecordItemPickup(nullptr, 1); }},
        {"no items", [](StatsTracker& t) { return t.RecordItemPickup(L"Rope", 0); }},
        {"negative items", [](StatsTracker& t) { return t.RecordItemPickup(L"Rope", -3); }},
        {"null craft", [](StatsTracker& t) { return t.RecordCraft(nullptr, 1); }},
        {"craft without a name", [](StatsTracker& t) { return t.RecordCraft(L"", 1); }},
        {"nothing crafted", [](StatsTracker& t) { return t.RecordCraft(L"Plank", 0); }},
        {"no heal", [](StatsTracker& t) { return t.RecordPlayerHeal(0.0f); }},
        {"negative heal", [](StatsTracker& t) { return t.RecordPlayerHeal(-2.0f); }},
        {"NaN heal", [](StatsTracker& t) { return t.RecordPlayerHeal(NaN); }},
        {"null quest file", [](StatsTracker& t) { return t.RecordQuestTime(nullptr, L"Q", 1.0f); }},
        {"null quest", [](StatsTracker& t) { return t.RecordQuestTime(L"Q.lua", nullptr, 1.0f); }},
        {"no quest time", [](StatsTracker& t) { return t.RecordQuestTime(L"Q.lua", L"Q", 0.0f); }},
        {"negative quest time", [](StatsTracker& t) { return t.RecordQuestTime(L"Q.lua", L"Q", -1.0f); }},
        {"NaN quest time", [](StatsTracker& t) { return t.RecordQuestTime(L"Q.lua", L"Q", NaN); }},
        {"complete, null file", [](StatsTracker& t) { return t.RecordQuestComplete(nullptr, L"Q"); }},
        {"complete, null quest", [](StatsTracker& t) { return t.RecordQuestComplete(L"Q.lua", nullptr); }},
        {"death, null type", [](StatsTracker& t) { return t.RecordPlayerDeath(nullptr, L"Ghoul", 1.0f, 1); }},
        {"death, null killer", [](StatsTracker& t) { return t.RecordPlayerDeath(L"Melee", nullptr, 1.0f, 1); }},
        {"death, negative danger", [](StatsTracker& t) { return t.RecordPlayerDeath(L"Melee", L"G", -0.5f, 1); }},
        {"death, NaN danger", [](StatsTracker& t) { return t.RecordPlayerDeath(L"Melee", L"G", NaN, 1); }},
        {"death, negative count", [](StatsTracker& t) { return t.RecordPlayerDeath(L"Melee", L"G", 1.0f, -1); }},
        {"kill, null name", [](StatsTracker& t) { return t.RecordEnemyKill(nullptr, L"M", L"P", 1, 1, 1); }},
        {"kill, null type", [](StatsTracker& t) { return t.RecordEnemyKill(L"G", nullptr, L"P", 1, 1, 1); }},
        {"kill, null killer", [](StatsTracker& t) { return t.RecordEnemyKill(L"G", L"M", nullptr, 1, 1, 1); }},
        {"kill, negative time", [](StatsTracker& t) { return t.RecordEnemyKill(L"G", L"M", L"P", -1, 1, 1); }},
        {"kill, NaN time", [](StatsTracker& t) { return t.RecordEnemyKill(L"G", L"M", L"P", NaN, 1, 1); }},
        {"kill, negative danger", [](StatsTracker& t) { return t.RecordEnemyKill(L"G", L"M", L"P", 1, -1, 1); }},
        {"kill, negative count", [](StatsTracker& t) { return t.RecordEnemyKill(L"G", L"M", L"P", 1, 1, -1); }},
    };
    for (const ReportCase& c : refused)
    {
        EXPECT_FALSE(c.report(Tracker())) << c.what;
        // Only the heal profile made above: a refused report makes none and changes none.
        ASSERT_EQ(Manager().GetProfiles().size(), 1u) << c.what;
        // The size assertion above makes index 0 valid. Empty values also show that the amount is
        // checked before heal_count is raised.
        EXPECT_TRUE(Manager().GetProfiles()[0]->GetValues().empty()) << c.what;
    }
}

TEST_F(StatsTrackerTest, ReportsFillTheirProfilesAsTheTableSays)
{
    LogIn();
    // Found or created by their parameter: one profile per block type and per item.
    EXPECT_TRUE(Tracker().RecordBlockMined(L"Dirt"));
    EXPECT_TRUE(Tracker().RecordBlockMined(L"Dirt"));
    EXPECT_TRUE(Tracker().RecordBlockMined(L"Stone"));
    EXPECT_TRUE(Tracker().RecordItemPickup(L"Rope", 3));
    EXPECT_TRUE(Tracker().RecordItemPickup(L"Rope", 2));
    EXPECT_TRUE(Tracker().RecordCraft(L"Plank", 4));
    EXPECT_TRUE(Tracker().RecordCraft(L"Plank", 2));
    // Quest time and completion share the profile of the quest.
    EXPECT_TRUE(Tracker().RecordQuestTime(L"Quests/Intro.lua", L"Intro", 1.5f));
    // Quest times add up: 1.5 + 2.0 gives the 3.5 expected below.
    EXPECT_TRUE(Tracker().RecordQuestTime(L"Quests/Intro.lua", L"Intro", 2.0f));
    EXPECT_TRUE(Tracker().RecordQuestComplete(L"Quests/Intro.lua", L"Intro"));
    // Same quest name but another script file: the profile is found by both parameters, so this
    // starts a second one.
    EXPECT_TRUE(Tracker().RecordQuestTime(L"Quests/Other.lua", L"Intro", 4.0f));
    // Deaths and kills make a new profile each time.
    EXPECT_TRUE(Tracker().RecordPlayerDeath(L"Melee", L"Ghoul", 2.5f, 7));
    EXPECT_TRUE(Tracker().RecordPlayerDeath(L"Fire", L"Unknown", 0.0f, 0));
    EXPECT_TRUE(Tracker().RecordEnemyKill(L"Ghoul", L"Ranged", L"Player", 12.25f, 1.5f, 3));

    // Profiles keep the order in which they were created, so index 0 is Dirt with two blocks and
    // index 1 is Stone with one.
    EXPECT_EQ(Number(Find(L"mine_block", 0), L"block_mine_count"), 2.0);
    EXPECT_EQ(Number(Find(L"mine_block", 1), L"block_mine_count"), 1.0);
    EXPECT_EQ(Find(L"mine_block", 2), nullptr);
    EXPECT_EQ(Number(Find(L"pickup_item"), L"item_count"), 5.0);
    EXPECT_EQ(Find(L"pickup_item", 1), nullptr);
    EXPECT_EQ(Number(Find(L"craft_item"), L"craft_count"), 6.0);
    EXPECT_EQ(Find(L"craft_item", 1), nullptr);
    // A match at index 1 and none at index 2 together prove that there are exactly two deaths.
    ASSERT_NE(Find(L"player_death", 1), nullptr);
    EXPECT_EQ(Find(L"player_death", 2), nullptr);

    ASSERT_TRUE(Manager().Commit());
    const std::vector<ProfileLine> lines = ReadProfileLines(ProfilesFile());
    // Two mined blocks, one pickup, one craft, two quests, two deaths and one kill make nine
    // lines, one per profile.
    ASSERT_EQ(lines.size(), 9u);

    const std::vector<ProfileLine> mined = LinesOf(lines, "mine_block");
    ASSERT_EQ(mined.size(), 2u);
    EXPECT_EQ(mined[0].params.at("block_type").stringValue, "Dirt");
    EXPECT_EQ(mined[0].Number("block_mine_count"), 2.0);
    EXPECT_EQ(mined[1].params.at("block_type").stringValue, "Stone");

    const std::vector<ProfileLine> pickups = LinesOf(lines, "pickup_item");
    ASSERT_EQ(pickups.size(), 1u);
    EXPECT_EQ(pickups[0].params.at("item_name").stringValue, "Rope");
    EXPECT_EQ(pickups[0].Number("item_count"), 5.0);
    const std::vector<ProfileLine> crafts = LinesOf(lines, "craft_item");
    ASSERT_EQ(crafts.size(), 1u);
    EXPECT_EQ(crafts[0].params.at("craft_name").stringValue, "Plank");

    const std::vector<ProfileLine> quests = LinesOf(lines, "quest");
    ASSERT_EQ(quests.size(), 2u);
    // Parameters in the order they are added: the quest's name first.
    EXPECT_NE(quests[0].text.find("\"params\":{\"quest_name\":\"Intro\",\"quest_file_name\":\"Quests/Intro.lua\"}"),
              std::string::npos)
        << quests[0].text;
    // The fractions used in this test are exact in binary, so comparing for equality is sound.
    EXPECT_EQ(quests[0].Number("quest_time"), 3.5);
    ASSERT_EQ(quests[0].values.count("quest_complete"), 1u);
    EXPECT_EQ(quests[0].values.at("quest_complete").type, Metrics::JsonType::Bool);
    EXPECT_TRUE(quests[0].values.at("quest_complete").boolValue);
    EXPECT_EQ(quests[1].params.at("quest_file_name").stringValue, "Quests/Other.lua");
    EXPECT_EQ(quests[1].Number("quest_time"), 4.0);
    // A quest that was not completed has no quest_complete value at all, rather than one set to
    // false.
    EXPECT_EQ(quests[1].values.count("quest_complete"), 0u);

    const std::vector<ProfileLine> deaths = LinesOf(lines, "player_death");
    ASSERT_EQ(deaths.size(), 2u);
    EXPECT_EQ(deaths[0].Text("death_type"), "Melee");
    EXPECT_EQ(deaths[0].Text("death_by"), "Ghoul");
    EXPECT_EQ(deaths[0].Number("death_danger_level"), 2.5);
    EXPECT_EQ(deaths[0].Number("death_num_creatures_alive"), 7.0);
    EXPECT_EQ(deaths[1].Text("death_type"), "Fire");
    EXPECT_EQ(deaths[1].Number("death_num_creatures_alive"), 0.0);

    const std::vector<ProfileLine> kills = LinesOf(lines, "kill_enemy");
    ASSERT_EQ(kills.size(), 1u);
    EXPECT_EQ(kills[0].Text("kill_name"), "Ghoul");
    EXPECT_EQ(kills[0].Text("kill_type"), "Ranged");
    EXPECT_EQ(kills[0].Text("kill_by"), "Player");
    EXPECT_EQ(kills[0].Number("kill_time"), 12.25);
    EXPECT_EQ(kills[0].Number("kill_danger_level"), 1.5);
    EXPECT_EQ(kills[0].Number("kill_num_creatures_alive"), 3.0);
    // A kill is never looked up again, so its details are all values and it carries no parameters.
    EXPECT_EQ(kills[0].params.size(), 0u);
    for (const ProfileLine& line : lines)
        EXPECT_EQ(line.top.at("user").stringValue, "pilot");
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(StatsTrackerTest, HealAndSessionLengthOnlyGoToProfilesThatExist)
{
    LogIn();
    EXPECT_FALSE(Tracker().RecordPlayerHeal(10.0f));
    EXPECT_FALSE(Tracker().RecordSessionDuration());
    EXPECT_TRUE(Manager().GetProfiles().empty());

    Metrics::MetricsProfile* heal = Manager().CreateProfile(L"player_heal");
    Metrics::MetricsProfile* session = Manager().CreateProfile(L"session_statistics");
    ASSERT_NE(heal, nullptr);
    ASSERT_NE(session, nullptr);
    EXPECT_TRUE(Tracker().RecordPlayerHeal(10.0f));
    EXPECT_TRUE(Tracker().RecordPlayerHeal(2.5f));
    // heal_count counts the calls while heal_amount sums them: 10 + 2.5 = 12.5.
    EXPECT_EQ(Number(heal, L"heal_count"), 2.0);
    EXPECT_EQ(Number(heal, L"heal_amount"), 12.5);

    // The seconds since the session start; none without a start, none when it lies ahead.
    Tracker().SetSessionStartTime(NowMs() - 5000);
    EXPECT_TRUE(Tracker().RecordSessionDuration());
    EXPECT_GE(Number(session, L"session_duration"), 5.0);
    // The upper bound leaves room for a slow machine while still catching a length given in
    // milliseconds, which would be 5000 or more.
    EXPECT_LT(Number(session, L"session_duration"), 30.0);
    // Kept so that the refused calls below can be shown to leave the last good length untouched.
    const double recorded = Number(session, L"session_duration");
    // Times are unsigned, so subtracting a start that lies ahead would wrap to a huge length; the
    // report must refuse instead.
    Tracker().SetSessionStartTime(NowMs() + 60 * 60 * 1000);
    EXPECT_FALSE(Tracker().RecordSessionDuration());
    Tracker().SetSessionStartTime(std::numeric_limits<uint64_t>::max());
    EXPECT_FALSE(Tracker().RecordSessionDuration());
    Tracker().SetSessionStartTime(0);
    EXPECT_FALSE(Tracker().RecordSessionDuration());
    EXPECT_EQ(Number(session, L"session_duration"), recorded);
}

TEST_F(StatsTrackerTest, AReportStopsAtTheFirstValueRefused)
{
    LogIn();
    // The service refuses numbers it cannot store; the values after it are not set.
    EXPECT_FALSE(Tracker().RecordEnemyKill(L"Ghoul", L"Melee", L"Player", Infinity, 1.0f, 2));
    Metrics::MetricsProfile* kill = Find(L"kill_enemy");
    // The profile is made before its values are set, and a refusal part way through does not
    // remove it.
    ASSERT_NE(kill, nullptr);
    EXPECT_NE(kill->FindValue(L"kill_by"), nullptr);
    EXPECT_EQ(kill->FindValue(L"kill_time"), nullptr);
    EXPECT_EQ(kill->FindValue(L"kill_danger_level"), nullptr);

    ASSERT_NE(Manager().CreateProfile(L"player_heal"), nullptr);
    EXPECT_FALSE(Tracker().RecordPlayerHeal(Infinity));
    // The count is raised before the amount is stored, so a refused amount still leaves a count of
    // 1.
    EXPECT_EQ(Number(Find(L"player_heal"), L"heal_count"), 1.0);
    EXPECT_EQ(Find(L"player_heal")->FindValue(L"heal_amount"), nullptr);
}

// The shutdown's telemetry step: session length, commit, and only after a good commit
// the pending copy goes; what the commit wrote stays.
TEST_F(StatsTrackerTest, ShutdownCommitsThenDeletesOnlyThePendingCopy)
{
    LogIn();
    Tracker().SetSessionStartTime(NowMs() - 2000);
    ASSERT_NE(Manager().CreateProfile(L"session_statistics"), nullptr);
    EXPECT_TRUE(Tracker().RecordBlockMined(L"Dirt"));
    ASSERT_TRUE(Manager().Sync());
    // One line for the mined block and one for the session profile, which is written although it
    // has no values yet.
    ASSERT_EQ(ReadProfileLines(PendingFile()).size(), 2u);
    // Sync leaves the profiles in memory, so this raises the same Dirt count to 2.
    EXPECT_TRUE(Tracker().RecordBlockMined(L"Dirt"));

    if (Manager().IsLoggedIn())
    {
        // Must run before the start is cleared, because a start of 0 makes the report refuse.
        Tracker().RecordSessionDuration();
        Tracker().SetSessionStartTime(0);
        if (Manager().Commit())
        {
            // Deleting only after a successful commit means a failed one still leaves the pending
            // copy on disk.
            EXPECT_TRUE(Manager().ForceDeleteSavedProfiles());
        }
        Manager().Logout();
    }
    Manager().Uninit();

    EXPECT_FALSE(Exists(PendingFile()));
    const std::vector<ProfileLine> lines = ReadProfileLines(ProfilesFile());
    ASSERT_EQ(lines.size(), 2u);
    // One block from before the Sync and one from after it end up in a single line, not two.
    EXPECT_EQ(LinesOf(lines, "mine_block").at(0).Number("block_mine_count"), 2.0);
    EXPECT_GE(LinesOf(lines, "session_statistics").at(0).Number("session_duration"), 2.0);
    EXPECT_EQ(Tracker().GetSessionStartTime(), 0u);

    // The next run appends to what the last one committed.
    ASSERT_TRUE(Manager().Init(L"./Metrics.json"));
    LogIn();
    EXPECT_TRUE(Tracker().RecordItemPickup(L"Rope", 1));
    ASSERT_TRUE(Manager().Commit());
    // The two earlier lines plus the new pickup; this session made no session_statistics profile,
    // so it adds just one.
    EXPECT_EQ(ReadProfileLines(ProfilesFile()).size(), 3u);
    EXPECT_EQ(ReadProfileLines(ProfilesFile()).at(0).text, lines.at(0).text);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
