/*
 * Drives MetricsManager through its whole life in a temporary folder and judges it by its return
 * values, the files it leaves and the error log. Init reads the settings and any pending copy of
 * an earlier run, and Login must follow before profiles can be made. Profiles gather in memory;
 * Sync writes them all to Pending.jsonl, while Commit appends them to Profiles.jsonl and empties
 * the list. ForceDeleteSavedProfiles then drops the pending copy. Game sessions limit which
 * profiles a lookup can find, but a commit writes those of every session.
 */
#include "Game/Metrics/MetricsManager.h"
#include "Platform/FileSystem.h"

#include "ProfileLines.h"
#include "TempFolderFixture.h"

#include <cmath>
#include <limits>
#include <sys/stat.h>
#include <type_traits>
#include <unistd.h>

using Metrics::MetricsManager;
using Metrics::MetricsProfile;
using Metrics::MetricValue;

// Unless a test calls WriteSettings there is no settings file, so the manager runs on its
// defaults: enabled, with its files in the Metrics folder.
class MetricsManagerTest : public TempFolderTest
{
protected:
    // The manager is closed before the base tears its part down. As a member it would otherwise be
    // destroyed only after TearDown had finished.
    void TearDown() override
    {
        m_manager.Uninit();
        TempFolderTest::TearDown();
    }

    std::wstring SettingsPath() const { return ToWide(m_folder + "/Metrics.json"); }
    void WriteSettings(const std::string& json) { TestSupport::WriteFileBytes(m_folder + "/Metrics.json", json); }

    // Brings the manager to the state in which profiles can be created. The ASSERT macros return
    // from this helper only, so a test goes on after a failure here.
    void Start(const char* user = "pilot")
    {
        ASSERT_TRUE(m_manager.Init(SettingsPath().c_str()));
        ASSERT_TRUE(m_manager.Login(NarrowToWide(user).c_str(), L"secret"));
    }

    std::string Folder() const { return AppFolder() + "Metrics/"; }
    std::string ProfilesFile() const { return Folder() + "Profiles.jsonl"; }
    std::string PendingFile() const { return Folder() + "Pending.jsonl"; }
    // Asks only whether something has this name, so a directory counts as well as a file.
    static bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }


    MetricsManager m_manager;
};

// The manager owns its profiles: a copy would delete them a second time.
TEST(MetricsManagerOwnershipTest, AManagerCannotBeCopied)
{
    EXPECT_FALSE(std::is_copy_constructible<MetricsManager>::value);
    EXPECT_FALSE(std::is_copy_assignable<MetricsManager>::value);
}

TEST_F(MetricsManagerTest, SettingsDecideWhetherAndWhereProfilesAreKept)
{
    // A disabled service makes Init return false, and each later call must refuse by its return
    // value instead of needing the caller to check first.
    WriteSettings("{\"enabled\": false}");
    EXPECT_FALSE(m_manager.Init(SettingsPath().c_str()));
    EXPECT_FALSE(m_manager.IsInitialized());
    EXPECT_FALSE(m_manager.Login(L"pilot", L""));
    EXPECT_EQ(m_manager.CreateProfile(L"p"), nullptr);
    EXPECT_FALSE(m_manager.Sync());
    EXPECT_FALSE(m_manager.Commit());
    EXPECT_FALSE(m_manager.ForceDeleteSavedProfiles());

    // The same manager can be started after a refused Init. The folder named in the settings is
    // made under the application folder, and the default one must not appear beside it.
    WriteSettings("{\"folder\": \"Stats\"}");
    Start();
    ASSERT_NE(m_manager.CreateProfile(L"p"), nullptr);
    ASSERT_TRUE(m_manager.Commit());
    EXPECT_EQ(ReadProfileLines(AppFolder() + "Stats/Profiles.jsonl").size(), 1u);
    EXPECT_FALSE(Exists(Folder()));
    // Closed here so that the next Start runs Init afresh on the changed settings file.
    m_manager.Uninit();

    // A damaged settings file is logged; the service runs on the defaults.
    WriteSettings("{\"enabled\": false,");
    // The cut-off text does say that enabled is false, but nothing is taken from a file that fails
    // to parse. Start would fail if that value were used.
    Start();
    EXPECT_EQ(ErrorLogCountStartingWith("Metrics settings "), 1) << ReadErrorLog();
    ASSERT_NE(m_manager.CreateProfile(L"p"), nullptr);
    ASSERT_TRUE(m_manager.Commit());
    EXPECT_EQ(ReadProfileLines(ProfilesFile()).size(), 1u);
}

TEST_F(MetricsManagerTest, AnyNonEmptyUserLogsInAndThePasswordIsNeverWritten)
{
    EXPECT_FALSE(m_manager.Login(L"pilot", L"secret")); // not initialised
    ASSERT_TRUE(m_manager.Init(SettingsPath().c_str()));
    EXPECT_FALSE(m_manager.Login(nullptr, L"secret"));
    EXPECT_FALSE(m_manager.Login(L"", L"secret"));
    EXPECT_FALSE(m_manager.IsLoggedIn());
    EXPECT_EQ(m_manager.CreateProfile(L"p"), nullptr);

    // The quote, backslash and line feed all need escaping. A raw line feed in the user name would
    // split the profile over two lines of the file.
    const std::wstring odd = L"Q\"uote \\ \x00e9\n";
    ASSERT_TRUE(m_manager.Login(odd.c_str(), L"secret-password"));
    EXPECT_TRUE(m_manager.IsLoggedIn());
    ASSERT_NE(m_manager.FindOrCreateProfile(L"p", L"k", L"v"), nullptr);
    ASSERT_TRUE(m_manager.Sync());
    // Read before the commit so that both files can be searched. The search for "secret" covers
    // both passwords used in this test, as each begins with that word.
    const std::string pending = TestSupport::ReadFileBytes(PendingFile());
    ASSERT_TRUE(m_manager.Commit());
    const std::vector<ProfileLine> lines = ReadProfileLines(ProfilesFile());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(NarrowToWide(lines[0].top.at("user").stringValue), odd);
    EXPECT_EQ(pending.find("secret"), std::string::npos);
    EXPECT_EQ(lines[0].text.find("secret"), std::string::npos);

    // A null password is no worse than any other.
    EXPECT_TRUE(m_manager.Login(L"second", nullptr));
    m_manager.Logout();
    EXPECT_FALSE(m_manager.IsLoggedIn());
    EXPECT_EQ(m_manager.GetProfile(L"p"), nullptr);
}

TEST_F(MetricsManagerTest, CommitAppendsAndForceDeleteRemovesOnlyThePendingCopy)
{
    Start();
    // Nothing to save: no file is made.
    EXPECT_TRUE(m_manager.Sync());
    EXPECT_TRUE(m_manager.Commit());
    EXPECT_FALSE(Exists(PendingFile()));
    EXPECT_FALSE(Exists(ProfilesFile()));

    // The name and the one parameter together identify the profile. Incrementing a value that does
    // not exist yet creates it with the amount given, here 1.
    MetricsProfile* mined = m_manager.FindOrCreateProfile(L"mine_block", L"block_type", L"Dirt");
    ASSERT_NE(mined, nullptr);
    ASSERT_TRUE(mined->IncrementMetricValue(L"block_mine_count", 1.0));
    ASSERT_TRUE(m_manager.Sync());
    // The size is asserted first because the next line indexes the result.
    ASSERT_EQ(ReadProfileLines(PendingFile()).size(), 1u);
    EXPECT_EQ(ReadProfileLines(PendingFile())[0].Number("block_mine_count"), 1.0);
    // The next Sync replaces the copy whole.
    ASSERT_TRUE(mined->IncrementMetricValue(L"block_mine_count", 1.0));
    // With a second profile added, the copy must hold two lines and a count of 2. Appending
    // instead of replacing would give three lines, with the old count of 1 still first.
    ASSERT_NE(m_manager.CreateProfile(L"kill_enemy"), nullptr);
    ASSERT_TRUE(m_manager.Sync());
    ASSERT_EQ(ReadProfileLines(PendingFile()).size(), 2u);
    EXPECT_EQ(ReadProfileLines(PendingFile())[0].Number("block_mine_count"), 2.0);

    ASSERT_TRUE(m_manager.Commit());
    // A successful commit empties the list, so profile pointers obtained before it, such as mined,
    // must not be used afterwards.
    EXPECT_TRUE(m_manager.GetProfiles().empty());
    const std::string committed = TestSupport::ReadFileBytes(ProfilesFile());
    EXPECT_EQ(ReadProfileLines(ProfilesFile()).size(), 2u);
    // Commit leaves the pending copy in place; removing it is a separate step for the caller. That
    // step must not touch the committed file, and it also succeeds when there is no copy to
    // remove.
    EXPECT_TRUE(Exists(PendingFile()));
    EXPECT_TRUE(m_manager.ForceDeleteSavedProfiles());
    EXPECT_FALSE(Exists(PendingFile()));
    EXPECT_EQ(TestSupport::ReadFileBytes(ProfilesFile()), committed);
    EXPECT_TRUE(m_manager.ForceDeleteSavedProfiles());

    // A second commit appends; nothing committed is committed again.
    ASSERT_NE(m_manager.FindOrCreateProfile(L"mine_block", L"block_type", L"Dirt"), nullptr);
    // The same name and parameter make a new profile here, since the earlier one left the list
    // with its commit.
    EXPECT_EQ(m_manager.GetProfiles().size(), 1u);
    ASSERT_TRUE(m_manager.Commit());
    // This commit has nothing to write and still succeeds. The file ends with 2 + 1 = 3 lines, and
    // its first bytes are those of the first commit.
    EXPECT_TRUE(m_manager.Commit());
    const std::string both = TestSupport::ReadFileBytes(ProfilesFile());
    EXPECT_EQ(both.compare(0, committed.size(), committed), 0);
    EXPECT_EQ(ReadProfileLines(ProfilesFile()).size(), 3u);

    // After a commit the next Sync leaves no stale copy to be committed twice.
    ASSERT_TRUE(m_manager.Sync());
    EXPECT_FALSE(Exists(PendingFile()));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(MetricsManagerTest, AFailedCommitOrSyncIsReportedAndLosesNothing)
{
    Start();
    ASSERT_NE(m_manager.CreateProfile(L"kill_enemy"), nullptr);
    ASSERT_NE(m_manager.CreateProfile(L"player_death"), nullptr);
    ASSERT_TRUE(m_manager.Sync());
    const std::string pending = TestSupport::ReadFileBytes(PendingFile());

    // A directory under the file's name makes opening it for writing fail whatever the user's
    // rights, which a permission bit would not do for root.
    ASSERT_EQ(mkdir(ProfilesFile().c_str(), 0755), 0);
    EXPECT_FALSE(m_manager.Commit());
    EXPECT_EQ(ErrorLogCountStartingWith("Metrics profiles could not be committed to "), 1) << ReadErrorLog();
    // Profiles leave memory only once they are written, so both are still there for another try.
    EXPECT_EQ(m_manager.GetProfiles().size(), 2u);

    // The pending copy is kept whole when its replacement cannot be written.
    ASSERT_NE(m_manager.CreateProfile(L"quest"), nullptr);
    // Sync writes the new copy under the .tmp name before it takes the place of the old one.
    // Blocking that name must therefore leave the old copy byte for byte, without the third
    // profile.
    ASSERT_EQ(mkdir((PendingFile() + ".tmp").c_str(), 0755), 0);
    EXPECT_FALSE(m_manager.Sync());
    EXPECT_EQ(ErrorLogCountStartingWith("Metrics profiles could not be saved to "), 1) << ReadErrorLog();
    EXPECT_EQ(TestSupport::ReadFileBytes(PendingFile()), pending);
    // rmdir removes only an empty directory, so this also shows that nothing was left inside it.
    ASSERT_EQ(rmdir((PendingFile() + ".tmp").c_str()), 0);

    ASSERT_EQ(rmdir(ProfilesFile().c_str()), 0);
    // With the way clear, one commit writes the two profiles that failed before and the one added
    // since, in the order they were created.
    ASSERT_TRUE(m_manager.Commit());
    const std::vector<ProfileLine> lines = ReadProfileLines(ProfilesFile());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].Profile(), "kill_enemy");
    EXPECT_EQ(lines[2].Profile(), "quest");
}

// A run that ended before its commit left its pending copy: the next run commits it
// before its own profiles, and then the copy may go.
TEST_F(MetricsManagerTest, APendingCopyFromAnEarlierRunIsCommittedWithTheNext)
{
    const std::string earlier1 = "{\"user\":\"old\",\"profile\":\"quest\",\"params\":{},\"values\":{\"quest_time\":3}}";
    const std::string earlier2 = "{\"user\":\"old\",\"profile\":\"kill_enemy\",\"params\":{},\"values\":{}}";
    // No manager has run yet in this test, so the folder must be made by hand.
    ASSERT_TRUE(Platform::CreateDirectoryRecursive(ToWide(Folder())));
    // Two whole profiles stand among a blank line, a broken object, a line that is not JSON and a
    // last line cut off without a line end. One of the good lines ends in CR LF.
    TestSupport::WriteFileBytes(PendingFile(), earlier1 + "\n\n{\"user\":\"old\",\"profile\":\n" + earlier2 + "\r\n" +
                                                   "not json at all\n" + "{\"cut\":");
    const std::string pending = TestSupport::ReadFileBytes(PendingFile());

    // Initialising and leaving without a commit keeps the copy as it was.
    ASSERT_TRUE(m_manager.Init(SettingsPath().c_str()));
    // Only the two whole lines count as recovered. The damaged ones share a single log message
    // instead of one each.
    EXPECT_EQ(m_manager.GetRecoveredCount(), 2u);
    EXPECT_EQ(ErrorLogCountStartingWith("Saved metrics profiles "), 1) << ReadErrorLog();
    m_manager.Uninit();
    // Even the damaged lines are still in the file, because Init only reads it.
    EXPECT_EQ(TestSupport::ReadFileBytes(PendingFile()), pending);

    Start("new");
    ASSERT_NE(m_manager.CreateProfile(L"player_death"), nullptr);
    ASSERT_TRUE(m_manager.Sync());
    // The new copy holds the two recovered profiles and the one of this run, so a further crash
    // before the commit would lose neither.
    EXPECT_EQ(ReadProfileLines(PendingFile()).size(), 3u);
    ASSERT_TRUE(m_manager.Commit());
    ASSERT_TRUE(m_manager.ForceDeleteSavedProfiles());
    EXPECT_FALSE(Exists(PendingFile()));
    const std::vector<ProfileLine> lines = ReadProfileLines(ProfilesFile());
    ASSERT_EQ(lines.size(), 3u);
    // Recovered lines are committed as their original text, keeping the earlier user name; the CR
    // is not part of the second one.
    EXPECT_EQ(lines[0].text, earlier1);
    EXPECT_EQ(lines[1].text, earlier2);
    EXPECT_EQ(lines[2].Profile(), "player_death");
    EXPECT_EQ(lines[2].top.at("user").stringValue, "new");
    // The count returns to zero with the commit, so a later commit cannot write the recovered
    // lines again.
    EXPECT_EQ(m_manager.GetRecoveredCount(), 0u);
}

TEST_F(MetricsManagerTest, ProfilesAreFoundByNameAndParametersWithinTheirGameSession)
{
    Start();
    // There is no session to close yet, which is reported as false.
    EXPECT_FALSE(m_manager.CloseGameSession());
    MetricsProfile* menu = m_manager.FindOrCreateProfile(L"quest", L"quest_name", L"A");
    ASSERT_NE(menu, nullptr);

    // The parameters ab and ba hold the same pairs added in opposite order. A repeated name is
    // refused and the first value stays; empty or null names and null values are refused too.
    Metrics::SearchParameters ab;
    ASSERT_TRUE(ab.AddParam(L"quest_name", L"A"));
    ASSERT_TRUE(ab.AddParam(L"quest_file_name", L"A.lua"));
    EXPECT_FALSE(ab.AddParam(L"quest_name", L"B"));
    EXPECT_FALSE(ab.AddParam(L"", L"x"));
    EXPECT_FALSE(ab.AddParam(nullptr, L"x"));
    EXPECT_FALSE(ab.AddParam(L"x", nullptr));
    Metrics::SearchParameters ba;
    ASSERT_TRUE(ba.AddParam(L"quest_file_name", L"A.lua"));
    ASSERT_TRUE(ba.AddParam(L"quest_name", L"A"));
    Metrics::SearchParameters otherValue;
    ASSERT_TRUE(otherValue.AddParam(L"quest_name", L"A"));
    ASSERT_TRUE(otherValue.AddParam(L"quest_file_name", L"B.lua"));

    MetricsProfile* both = m_manager.FindOrCreateProfile(L"quest", ab);
    ASSERT_NE(both, nullptr);
    EXPECT_NE(both, menu);
    // The order of the parameters does not matter, but a different value or a different profile
    // name gives another profile.
    EXPECT_EQ(m_manager.FindOrCreateProfile(L"quest", ba), both);
    EXPECT_NE(m_manager.FindOrCreateProfile(L"quest", otherValue), both);
    EXPECT_NE(m_manager.FindOrCreateProfile(L"pickup_item", ab), both);
    // The whole set of parameters must match. The profile in both also has quest_name A, but its
    // second parameter rules it out.
    EXPECT_EQ(m_manager.FindOrCreateProfile(L"quest", L"quest_name", L"A"), menu);
    EXPECT_EQ(m_manager.FindOrCreateProfile(L"quest", nullptr, L"A"), nullptr);
    EXPECT_EQ(m_manager.FindOrCreateProfile(nullptr, ab), nullptr);
    EXPECT_EQ(m_manager.FindOrCreateProfile(L"", ab), nullptr);
    EXPECT_EQ(m_manager.CreateProfile(nullptr), nullptr);
    // A lookup by name alone returns the first match created; three profiles called quest exist by
    // now. Unlike FindOrCreateProfile it creates nothing.
    EXPECT_EQ(m_manager.GetProfile(L"quest"), menu);
    EXPECT_EQ(m_manager.GetProfile(L"nothing"), nullptr);
    EXPECT_EQ(m_manager.GetProfile(nullptr), nullptr);

    // A game session starts afresh and stamps its profiles with the seed.
    ASSERT_TRUE(m_manager.StartNewGameSession(-12345));
    // The earlier quest profiles still exist but lie outside the session, so they are not found.
    EXPECT_EQ(m_manager.GetProfile(L"quest"), nullptr);
    MetricsProfile* inGame = m_manager.FindOrCreateProfile(L"quest", L"quest_name", L"A");
    ASSERT_NE(inGame, nullptr);
    EXPECT_NE(inGame, menu);
    EXPECT_EQ(m_manager.GetProfile(L"quest"), inGame);
    // A session may start while another is open. The new one does not see the old one's profiles,
    // and closing it leads back to those made outside any session, not to seed -12345.
    ASSERT_TRUE(m_manager.StartNewGameSession(7));
    EXPECT_NE(m_manager.FindOrCreateProfile(L"quest", L"quest_name", L"A"), inGame);
    EXPECT_TRUE(m_manager.CloseGameSession());
    EXPECT_EQ(m_manager.GetProfile(L"quest"), menu);

    ASSERT_TRUE(m_manager.Commit());
    const std::vector<ProfileLine> lines = ReadProfileLines(ProfilesFile());
    // Four profiles were made outside a session and one in each of the two sessions. They are
    // written in order of creation, so the seeds stand on the last two lines.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].top.count("game_seed"), 0u);
    EXPECT_EQ(lines[4].top.at("game_seed").numberValue, -12345.0);
    EXPECT_EQ(lines[5].top.at("game_seed").numberValue, 7.0);
}

TEST_F(MetricsManagerTest, ProfileValuesKeepTheirKindAndRefuseWhatCannotBeStored)
{
    Start();
    MetricsProfile* profile = m_manager.CreateProfile(L"p");
    ASSERT_NE(profile, nullptr);
    const double inf = std::numeric_limits<double>::infinity();
    const double big = std::numeric_limits<double>::max();

    // The type of the argument picks the overload and so the kind of the value. The increments
    // give count 1 + 2 = 3 and number 2.5 - 0.5 = 2.
    EXPECT_TRUE(profile->SetMetricValue(L"text", L"words"));
    EXPECT_TRUE(profile->SetMetricValue(L"flag", false));
    EXPECT_TRUE(profile->SetMetricValue(L"number", 2.5));
    EXPECT_TRUE(profile->IncrementMetricValue(L"count", 1.0));
    EXPECT_TRUE(profile->IncrementMetricValue(L"count", 2.0));
    EXPECT_TRUE(profile->IncrementMetricValue(L"number", -0.5));
    EXPECT_TRUE(profile->SetMetricValue(L"big", big));

    struct Refused
    {
        const char* what;
        bool result;
    };
    // The calls run in list order while the array is filled, and the results are checked
    // afterwards with their labels. Twice the largest double overflows to infinity, so that
    // increment is refused. The cast gives the null pointer the type of the text overload.
    const Refused refused[] = {
        {"increment text", profile->IncrementMetricValue(L"text", 1.0)},
        {"increment flag", profile->IncrementMetricValue(L"flag", 1.0)},
        {"increment to infinity", profile->IncrementMetricValue(L"big", big)},
        {"increment by NaN", profile->IncrementMetricValue(L"count", std::nan(""))},
        {"set infinity", profile->SetMetricValue(L"number", inf)},
        {"set NaN", profile->SetMetricValue(L"number", std::nan(""))},
        {"null text", profile->SetMetricValue(L"text", static_cast<const wchar_t*>(nullptr))},
        {"null name", profile->SetMetricValue(nullptr, 1.0)},
        {"empty name", profile->SetMetricValue(L"", true)},
        {"increment null name", profile->IncrementMetricValue(nullptr, 1.0)},
        {"new value by NaN", profile->IncrementMetricValue(L"fresh", std::nan(""))},
    };
    for (const Refused& r : refused)
        EXPECT_FALSE(r.result) << r.what;
    // A refused increment must not leave an empty value behind, and the five values set above must
    // be unchanged.
    EXPECT_EQ(profile->FindValue(L"fresh"), nullptr);
    EXPECT_EQ(profile->GetValues().size(), 5u);
    EXPECT_EQ(profile->FindValue(L"text")->text, L"words");
    EXPECT_EQ(profile->FindValue(L"count")->number, 3.0);
    EXPECT_EQ(profile->FindValue(L"number")->number, 2.0);
    EXPECT_EQ(profile->FindValue(L"big")->number, big);

    // Setting changes the kind; the value keeps its place.
    EXPECT_TRUE(profile->SetMetricValue(L"text", 4.0));
    // The value that was text is now a number, so it can be incremented, giving 5.
    EXPECT_TRUE(profile->IncrementMetricValue(L"text", 1.0));
    EXPECT_TRUE(profile->SetMetricValue(L"count", L"many"));
    ASSERT_TRUE(m_manager.Commit());
    const std::vector<ProfileLine> lines = ReadProfileLines(ProfilesFile());
    ASSERT_EQ(lines.size(), 1u);
    // Values appear in the order they were first set, even after a change of kind. Whole numbers
    // have no fraction, and there is no game_seed member outside a session.
    EXPECT_EQ(lines[0].text, "{\"user\":\"pilot\",\"profile\":\"p\",\"params\":{},\"values\":{\"text\":5,\"flag\":false,"
                             "\"number\":2,\"count\":\"many\",\"big\":1.7976931348623157e+308}}");
}
