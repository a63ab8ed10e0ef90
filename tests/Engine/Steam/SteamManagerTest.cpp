/*
 * Drives the achievement manager and the Steam manager through their singletons and judges them by
 * three things: the rows of a private achievement table, the store file in the application-data
 * folder and the error log. Start creates both managers, hands over the table and initialises the
 * Steam side; a Frame then delivers the statistics, and until that has happened unlocks are
 * refused. An accepted unlock writes the store file at once, while the table row changes at the
 * next Frame. The script fixture adds a script space on top, so that the same path can be entered
 * from a script call.
 */
#include "Engine/Steam/AchievementManager.h"
#include "Engine/Steam/AchievementScriptFunctions.h"
#include "Engine/Steam/SteamClient.h"
#include "Engine/Steam/SteamManager.h"
#include "Core/IO/GameFileSystem.h"
#include "Lua/GlobalScriptConfig.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"
#include "Core/WideFormat.h"
#include "TestSupport.h"

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// The start-up and shutdown of the two managers, each test with its own copy of the
// program's table and its own application-data folder.
class SteamTest : public SingletonTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first and the base tear-down last, so the managers start and stop
        // inside the environment that the base fixture provides.
        SingletonTest::SetUp();
        Start();
    }

    void TearDown() override
    {
        Stop();
        // This setting does not belong to the managers and outlives them. A test that switched the
        // client off would otherwise leave it off for the tests that follow.
        SteamClient::SetSteamClientAvailable(true);
        SingletonTest::TearDown();
    }

    void Start()
    {
        // Reports write into m_table, so the program's own table keeps its locked rows. Copying
        // again at each start also means that a row unlocked after a restart can only have come
        // from the store file.
        std::memcpy(m_table, g_achievementTable, sizeof(m_table));
        AchievementManager::Create();
        SteamManager::Create();
        // The manager works on this array itself, which is how the tests see its changes in
        // m_table. The array therefore has to stay alive until Stop has destroyed the manager.
        AchievementManager::GetInstance()->SetEntries(m_table, AchievementCount);
        SteamManager::GetInstance()->Init();
        m_running = true;
    }

    void Stop()
    {
        // Lets a test call Stop itself without TearDown destroying the managers a second time.
        if (!m_running)
            return;
        SteamManager::GetInstance()->Shutdown();
        SteamManager::Destroy();
        AchievementManager::Destroy();
        m_running = false;
    }

    // Stands for leaving and reopening the program: the managers and the table rows are new, and
    // the store file is what carries over.
    void Restart()
    {
        Stop();
        Start();
    }

    // One frame of the component loop.
    void Frame() { SteamManager::GetInstance()->Update(0.016f); }

    std::string StoreFile() const { return AppFolder() + "Achievements.txt"; }
    bool StoreFileExists() const { return access(StoreFile().c_str(), F_OK) == 0; }
    // Splits the file at line feeds and skips empty lines; a last line without a line feed still
    // counts. "A\n\nB" gives A from 0 to 1, nothing at 2, and B from 3 to the end. A carriage
    // return would stay in the name, so exact comparisons also show that none was written. The set
    // hides order and duplicates.
    std::set<std::string> StoredNames() const
    {
        std::set<std::string> names;
        std::string content = TestSupport::ReadFileBytes(StoreFile());
        size_t start = 0;
        while (start < content.size())
        {
            size_t end = content.find('\n', start);
            if (end == std::string::npos)
                end = content.size();
            if (end > start)
                names.insert(content.substr(start, end - start));
            // After an unterminated last line this is one past the size, which ends the loop.
            start = end + 1;
        }
        return names;
    }

    AchievementEntry m_table[AchievementCount];
    bool m_running = false;
};

TEST(AchievementTableTest, RowsAreNumberedAndNamedByThePattern)
{
    // Two rows with the same name would leave the set smaller than the row count checked after the
    // loop.
    std::set<std::wstring> names;
    for (int i = 0; i < AchievementCount; ++i)
    {
        const AchievementEntry& entry = g_achievementTable[i];
        EXPECT_EQ(entry.index, i);
        // Has to stop the test on failure, because the next lines read through the pointer.
        ASSERT_NE(entry.apiName, nullptr);
        // The prefix is 12 characters long, so the comparison ends before the part that differs
        // from row to row.
        EXPECT_EQ(std::wcsncmp(entry.apiName, L"ACHIEVEMENT_", 12), 0) << WideToUtf8(entry.apiName);
        EXPECT_FALSE(entry.unlocked);
        names.insert(entry.apiName);
    }
    EXPECT_EQ(names.size(), static_cast<size_t>(AchievementCount));
    EXPECT_EQ(AchievementCount, 25);
    EXPECT_STREQ(g_achievementTable[AchievementTutorial].apiName, L"ACHIEVEMENT_TUTORIAL");
    EXPECT_STREQ(g_achievementTable[AchievementOpusKey].apiName, L"ACHIEVEMENT_OPUSKEY");
    EXPECT_STREQ(g_achievementTable[AchievementWhaleFriend].apiName, L"ACHIEVEMENT_WHALEFRIEND");
    for (int row : {AchievementFirstQuestLine, AchievementSecondQuestLine})
    {
        std::wstring name = g_achievementTable[row].apiName;
        // "QUESTS" has 6 characters. The prefix checked above makes a name at least 12 long, so
        // the subtraction cannot wrap.
        EXPECT_EQ(name.substr(name.size() - 6), L"QUESTS");
    }
}

TEST_F(SteamTest, FindAchievementMatchesTheExactName)
{
    AchievementManager* achievements = AchievementManager::GetInstance();
    AchievementEntry* tutorial = achievements->FindAchievement(L"ACHIEVEMENT_TUTORIAL");
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->index, AchievementTutorial);
    // Case and trailing spaces count: neither near miss may find the row that the exact name
    // finds. A null name is answered with null as well.
    EXPECT_EQ(achievements->FindAchievement(L"achievement_tutorial"), nullptr);
    EXPECT_EQ(achievements->FindAchievement(L"ACHIEVEMENT_TUTORIAL "), nullptr);
    EXPECT_EQ(achievements->FindAchievement(L"ACHIEVEMENT_NOSUCHTHING"), nullptr);
    EXPECT_EQ(achievements->FindAchievement(nullptr), nullptr);
    // A count of 0 makes the table empty although the pointer still leads to filled rows, so the
    // search has to respect the count.
    achievements->SetEntries(m_table, 0);
    EXPECT_EQ(achievements->FindAchievement(L"ACHIEVEMENT_TUTORIAL"), nullptr);
}

TEST_F(SteamTest, UnlockIsRefusedUntilTheStatisticsArrive)
{
    SteamManager* steam = SteamManager::GetInstance();
    ASSERT_TRUE(steam->IsInitialised());
    EXPECT_FALSE(steam->HasReceivedStats());
    EXPECT_FALSE(steam->UnlockAchievement(L"ACHIEVEMENT_TUTORIAL"));
    // Unlocking by index is given no result to check here, so the missing store file is the
    // evidence that it was refused too.
    AchievementManager::GetInstance()->UnlockAchievement(AchievementTutorial);
    EXPECT_FALSE(StoreFileExists());

    // The statistics arrive on the first callback pass.
    Frame();
    ASSERT_TRUE(steam->HasReceivedStats());
    // The first report also fills in the texts: the display name equals the API name and the
    // description is empty, not null.
    EXPECT_STREQ(m_table[AchievementTutorial].displayName, L"ACHIEVEMENT_TUTORIAL");
    EXPECT_STREQ(m_table[AchievementTutorial].description, L"");

    EXPECT_TRUE(steam->UnlockAchievement(L"ACHIEVEMENT_TUTORIAL"));
    // No Frame has run since the unlock, so the file was written inside the call itself.
    EXPECT_EQ(StoredNames(), std::set<std::string>{"ACHIEVEMENT_TUTORIAL"});
    // The table learns of it only from the next statistics report.
    EXPECT_FALSE(m_table[AchievementTutorial].unlocked);
    Frame();
    EXPECT_TRUE(m_table[AchievementTutorial].unlocked);
    EXPECT_FALSE(m_table[AchievementOpusKey].unlocked);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(SteamTest, UnlockByIndexSendsOnlyWhatIsNotYetUnlocked)
{
    AchievementManager* achievements = AchievementManager::GetInstance();
    Frame();
    achievements->UnlockAchievement(AchievementKillKraken);
    EXPECT_EQ(StoredNames(), std::set<std::string>{"ACHIEVEMENT_KILLKRAKEN"});

    // A second unlock before the next report is sent again.
    std::remove(StoreFile().c_str());
    // The file was removed just before, so its return proves a second send. The row is still
    // locked at this point because no Frame has run in between.
    achievements->UnlockAchievement(AchievementKillKraken);
    EXPECT_TRUE(StoreFileExists());

    // Once the report marks it unlocked, nothing is sent.
    Frame();
    ASSERT_TRUE(m_table[AchievementKillKraken].unlocked);
    std::remove(StoreFile().c_str());
    // Same method, opposite result: the row is now unlocked, so the file stays away.
    achievements->UnlockAchievement(AchievementKillKraken);
    EXPECT_FALSE(StoreFileExists());
}

TEST_F(SteamTest, UnlockedAchievementsSurviveARestart)
{
    Frame();
    AchievementManager::GetInstance()->UnlockAchievement(AchievementWhaleFriend);
    AchievementManager::GetInstance()->UnlockAchievement(AchievementBeatTheGame);
    Restart();
    // The restart copied a fresh table, so the row is locked until the first Frame reports what
    // the store file held.
    EXPECT_FALSE(m_table[AchievementWhaleFriend].unlocked);
    Frame();
    for (int i = 0; i < AchievementCount; ++i)
        EXPECT_EQ(m_table[i].unlocked, i == AchievementWhaleFriend || i == AchievementBeatTheGame) << i;
    // Storing goes through a temporary file that is renamed to the final name, so none may be left
    // after a successful store.
    EXPECT_NE(access((StoreFile() + ".tmp").c_str(), F_OK), 0);
}

TEST_F(SteamTest, IndexOutsideTheTableIsReportedAndSendsNothing)
{
    Frame();
    // Covers one below the first row, the first index past the end (25, as the last row is 24) and
    // one far outside.
    for (int index : {-1, static_cast<int>(AchievementCount), 1000})
        AchievementManager::GetInstance()->UnlockAchievement(index);
    EXPECT_EQ(ErrorLogCount("Achievement index -1 is outside the table of 25 entries."), 1) << ReadErrorLog();
    EXPECT_EQ(ErrorLogCount("Achievement index 25 is outside the table of 25 entries."), 1);
    EXPECT_EQ(ErrorLogCount("Achievement index 1000 is outside the table of 25 entries."), 1);
    EXPECT_FALSE(StoreFileExists());
}

TEST_F(SteamTest, StatisticsOfAnotherApplicationOrWithAnErrorAreIgnored)
{
    SteamManager* steam = SteamManager::GetInstance();
    const uint64_t app = steam->GetAppId();
    // 0 is the id reported without a client, so the cases below would mean nothing with it.
    ASSERT_NE(app, 0u);
    struct Case
    {
        uint64_t gameId;
        int32_t result;
    };
    // One report has a neighbouring id. One has the right low 32 bits but bit 32 set, so a
    // comparison cut to 32 bits would wrongly accept it. One has the right id with a failed
    // result.
    const Case ignored[] = {
        {app + 1, SteamClient::SteamResultOK},
        {app | (uint64_t(1) << 32), SteamClient::SteamResultOK},
        {app, SteamClient::SteamResultFail},
    };
    for (const Case& c : ignored)
    {
        // The reports are handed in directly and no Frame runs in this test, so no report from the
        // callback pass can mix with them.
        steam->OnUserStatsReceived(SteamClient::SteamUserStatsReceived{c.gameId, c.result});
        EXPECT_FALSE(steam->HasReceivedStats()) << c.gameId << " " << c.result;
        EXPECT_FALSE(steam->UnlockAchievement(L"ACHIEVEMENT_SAUSAGE"));
    }
    EXPECT_FALSE(StoreFileExists());
    steam->OnUserStatsReceived(SteamClient::SteamUserStatsReceived{app, SteamClient::SteamResultOK});
    EXPECT_TRUE(steam->HasReceivedStats());
    EXPECT_TRUE(steam->UnlockAchievement(L"ACHIEVEMENT_SAUSAGE"));
}

TEST_F(SteamTest, WithoutTheClientNothingIsReported)
{
    Stop();
    // SetUp has already started the managers with a client, so they are stopped first and the
    // setting is changed before Start initialises them again.
    SteamClient::SetSteamClientAvailable(false);
    Start();
    SteamManager* steam = SteamManager::GetInstance();
    EXPECT_FALSE(steam->IsInitialised());
    EXPECT_EQ(steam->GetAppId(), 0u);
    for (int frame = 0; frame < 3; ++frame)
        Frame();
    EXPECT_FALSE(steam->HasReceivedStats());
    EXPECT_FALSE(steam->UnlockAchievement(L"ACHIEVEMENT_TUTORIAL"));
    AchievementManager::GetInstance()->UnlockAchievement(AchievementTutorial);
    EXPECT_FALSE(StoreFileExists());
    // A missing client is an ordinary state here: unlocks are refused quietly and nothing is
    // logged.
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(SteamTest, DamagedStoreFileKeepsItsReadableNamesWithOneLog)
{
    Stop();
    // This line ends in a carriage return and a line feed; the name must still be recognised, and
    // the later rewrite must drop the carriage return.
    std::string bytes = "ACHIEVEMENT_SAUSAGE\r\n";
    // The length of 13 is given because the text holds a zero byte. Without it the string would
    // end after the 7 characters in front of that byte.
    bytes += std::string("\x01\x02 junk\0bytes", 13) + "\n";
    // A line of 300 characters is rejected as a name. The empty line after it is not counted,
    // which leaves this line and the binary one as the 2 in the message.
    bytes += std::string(300, 'A') + "\n\n";
    // The last name has no line feed and must still be read.
    bytes += "ACHIEVEMENT_WISDOM";
    TestSupport::WriteFileBytes(StoreFile(), bytes);
    Start();
    Frame();
    EXPECT_TRUE(m_table[AchievementSausage].unlocked);
    EXPECT_TRUE(m_table[AchievementWisdom].unlocked);
    EXPECT_FALSE(m_table[AchievementTutorial].unlocked);
    ASSERT_EQ(ErrorLogMessages().size(), 1u) << ReadErrorLog();
    EXPECT_NE(ErrorLogMessages()[0].find("holds 2 unreadable lines; they are ignored."), std::string::npos);

    // The next store rewrites the file with the readable names only.
    AchievementManager::GetInstance()->UnlockAchievement(AchievementTutorial);
    EXPECT_EQ(StoredNames(),
              (std::set<std::string>{"ACHIEVEMENT_SAUSAGE", "ACHIEVEMENT_TUTORIAL", "ACHIEVEMENT_WISDOM"}));
}

TEST_F(SteamTest, FailedStoreIsLoggedWithTheFileThatFailed)
{
    SteamManager* steam = SteamManager::GetInstance();
    Frame();
    ASSERT_TRUE(steam->UnlockAchievement(L"ACHIEVEMENT_SAUSAGE"));

    // A folder where the temporary should be: the old file stays as it was.
    const std::string temporary = StoreFile() + ".tmp";
    // A folder of that name cannot be opened for writing, so the store fails before the real file
    // is touched.
    ASSERT_EQ(mkdir(temporary.c_str(), 0755), 0);
    EXPECT_FALSE(steam->UnlockAchievement(L"ACHIEVEMENT_TUTORIAL"));
    ASSERT_EQ(ErrorLogMessages().size(), 1u) << ReadErrorLog();
    EXPECT_NE(ErrorLogMessages()[0].find("Achievements.txt.tmp could not be written."), std::string::npos);
    EXPECT_EQ(StoredNames(), std::set<std::string>{"ACHIEVEMENT_SAUSAGE"});
    ASSERT_EQ(rmdir(temporary.c_str()), 0);

    // A folder where the file should be: the rename fails and the temporary goes.
    ClearErrorLog();
    ASSERT_EQ(std::remove(StoreFile().c_str()), 0);
    // A file cannot be renamed over a folder, so this time the temporary is written and the last
    // step fails.
    ASSERT_EQ(mkdir(StoreFile().c_str(), 0755), 0);
    EXPECT_FALSE(steam->UnlockAchievement(L"ACHIEVEMENT_TUTORIAL"));
    ASSERT_EQ(ErrorLogMessages().size(), 1u) << ReadErrorLog();
    EXPECT_NE(ErrorLogMessages()[0].find("Achievements.txt could not be written."), std::string::npos);
    EXPECT_NE(access(temporary.c_str(), F_OK), 0);
    ASSERT_EQ(rmdir(StoreFile().c_str()), 0);

    EXPECT_TRUE(steam->UnlockAchievement(L"ACHIEVEMENT_TUTORIAL"));
    // The store file was deleted above, yet ACHIEVEMENT_SAUSAGE is back: a store writes the names
    // held in memory, not just the new one.
    EXPECT_EQ(StoredNames(), (std::set<std::string>{"ACHIEVEMENT_SAUSAGE", "ACHIEVEMENT_TUTORIAL"}));
}

// The script function, in a script space of its own.
class AchievementScriptTest : public SteamTest
{
protected:
    void SetUp() override
    {
        SteamTest::SetUp();
        GlobalScriptConfig::Create();
        GameFileSystem::Create();
        m_space = new ScriptSpace();
        RegisterAchievementScriptFunctions(*m_space);
    }

    void TearDown() override
    {
        // Torn down in the reverse order of SetUp: the script space goes before the file system
        // and the script configuration that were there when it was created.
        delete m_space;
        GameFileSystem::Destroy();
        GlobalScriptConfig::Destroy();
        SteamTest::TearDown();
    }

    // RunString gives 0 when the script ran through, so a refused unlock must not surface as a
    // script error.
    void Run(const char* text) { EXPECT_EQ(m_space->RunString(text), 0) << text; }

    ScriptSpace* m_space = nullptr;
};

TEST_F(AchievementScriptTest, OnlyTheOpusKeyCanBeUnlockedByName)
{
    // Refused before the statistics arrive, like every unlock.
    Run("UnlockAchievement('ACHIEVEMENT_OPUSKEY')");
    EXPECT_FALSE(StoreFileExists());
    Frame();

    // The first name is a real achievement that scripts may not unlock, the second differs only in
    // case and the third is unknown. The script function ignores them without a log entry.
    Run("UnlockAchievement('ACHIEVEMENT_TUTORIAL')");
    Run("UnlockAchievement('achievement_opuskey')");
    Run("UnlockAchievement('NOT_AN_ACHIEVEMENT')");
    EXPECT_FALSE(StoreFileExists());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    Run("UnlockAchievement('ACHIEVEMENT_OPUSKEY')");
    EXPECT_EQ(StoredNames(), std::set<std::string>{"ACHIEVEMENT_OPUSKEY"});

    // Once the table marks it unlocked, the script's unlock sends nothing.
    Frame();
    ASSERT_TRUE(m_table[AchievementOpusKey].unlocked);
    std::remove(StoreFile().c_str());
    Run("UnlockAchievement('ACHIEVEMENT_OPUSKEY')");
    EXPECT_FALSE(StoreFileExists());
}

TEST_F(AchievementScriptTest, CallWithoutANameIsReportedAndTheScriptGoesOn)
{
    Frame();
    // The calls and the assignment are one script, so the global is set only if both faulty calls
    // return instead of raising an error.
    Run("UnlockAchievement() UnlockAchievement({}) reached = true");
    {
        // The block ends the accessor's life before TearDown deletes the script space it reads
        // from.
        ScriptTableAccessor globals;
        globals.InitFromGlobals(*m_space);
        EXPECT_TRUE(globals.GetBool("reached", false, false));
    }
    // One message comes from the call without an argument and one from the call with a table.
    EXPECT_EQ(ErrorLogCount("Error getting string"), 2) << ReadErrorLog();
    EXPECT_FALSE(StoreFileExists());
}
