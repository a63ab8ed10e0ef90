#include "Core/Assert.h"
#include "Core/ErrorLogFrame.h"
#include "Core/IO/IOUtilities.h"
#include "Core/WideFormat.h"
#include "Platform/FileSystem.h"
#include "Platform/PlatformClock.h"
#include "TestSupport.h"

#include <cstdlib>
#include <algorithm>
#include <regex>
#include <sstream>

using AssertTest = AppDataTest;

namespace
{
int g_evaluations = 0;
int CountedArgument()
{
    ++g_evaluations;
    return 7;
}
} // namespace

TEST_F(AssertTest, TrueConditionWritesNothingAndEvaluatesNoArgument)
{
    g_evaluations = 0;
    ASSERT(1 + 1 == 2, L"%d %s %S", CountedArgument(), static_cast<const wchar_t*>(nullptr), "x");
    EXPECT_EQ(g_evaluations, 0);
    EXPECT_TRUE(ReadErrorLog().empty());
    EXPECT_TRUE(CHECK(2 > 1, L"checked %d", CountedArgument()));
    EXPECT_EQ(g_evaluations, 0);
    EXPECT_TRUE(ReadErrorLog().empty());
    EXPECT_FALSE(CHECK(false, L"checked %d", CountedArgument()));
    EXPECT_EQ(g_evaluations, 1);
    // The condition itself is evaluated once either way.
    int conditions = 0;
    EXPECT_TRUE(CHECK(++conditions == 1, L"never"));
    EXPECT_FALSE(CHECK(++conditions == 1, L"counted twice"));
    EXPECT_EQ(conditions, 2);
}

TEST_F(AssertTest, EntriesAreTimeStampedLinesInOrder)
{
    int line = __LINE__ + 1;
    ASSERT(false, L"Singleton %S instance has not been created.", std::string("Renderer"));
    LogError(L"already ends in a newline\n");
    LogError(L"value %d of %s", 3, std::wstring(L"wide"));
    std::string log = ReadErrorLog();
    std::regex entry(R"(\d{4}-\d{2}-\d{2} \d{2}-\d{2}-\d{2} [^\n]*\n)");
    auto begin = std::sregex_iterator(log.begin(), log.end(), entry);
    EXPECT_EQ(std::distance(begin, std::sregex_iterator()), 3) << log;
    std::vector<std::string> expected{
        "Core/AssertTest.cpp(" + std::to_string(line) + "): Singleton Renderer instance has not been created.",
        "already ends in a newline",
        "value 3 of wide",
    };
    // The test's own path is under tests/, so it keeps its full name; match the tail.
    std::vector<std::string> entries = ErrorLogEntries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_NE(entries[0].find(expected[0]), std::string::npos) << entries[0];
    EXPECT_EQ(entries[1], expected[1]);
    EXPECT_EQ(entries[2], expected[2]);
}

TEST_F(AssertTest, PercentSignsInTheMessageAreWrittenUnchanged)
{
    std::wstring luaError = L"bad argument %d to 'format' (100% sure)";
    ASSERT(false, L"%s", luaError);
    LogError(L"%s", L"%s %S %n");
    std::vector<std::string> messages = ErrorLogMessages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "bad argument %d to 'format' (100% sure)");
    EXPECT_EQ(messages[1], "%s %S %n");
}

TEST_F(AssertTest, FailedInvariantIsReportedAndTheProgramGoesOn)
{
    g_evaluations = 0;
    ASSERT_INVARIANT(true, L"never %d", CountedArgument());
    EXPECT_EQ(g_evaluations, 0);
    int line = __LINE__ + 1;
    ASSERT_INVARIANT(1 + 1 == 3, L"Trying to allocate a block of size %d.", 0);
    std::vector<std::string> entries = ErrorLogEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_NE(entries[0].find("Core/AssertTest.cpp(" + std::to_string(line) + "): Trying to allocate a block of size 0."),
              std::string::npos)
        << entries[0];
}

using AssertDeathTest = AppDataTest;

// Fuzz targets ask to stop there, so that an input reaching an invariant is a finding;
// reports on outside data still only report.
TEST_F(AssertDeathTest, FailedInvariantStopsOnlyWhenAskedTo)
{
    EXPECT_DEATH(
        {
            SetStopOnInvariantFailure(true);
            ASSERT(false, L"Incorrect type string %S in object physics table.", "x");
            CHECK(false, L"Invalid circle radius");
            LogError(L"READ ERROR");
            ASSERT_INVARIANT(false, L"Trying to reallocate a block of size %d.", 0);
            SetStopOnInvariantFailure(false);
            std::exit(0);
        },
        "Invariant failed: .*AssertTest.cpp\\([0-9]+\\): Trying to reallocate a block of size 0\\.");
    // The child's entries reached the log before it stopped; this process goes on.
    EXPECT_EQ(ErrorLogMessages(), (std::vector<std::string>{"Incorrect type string x in object physics table.",
                                                            "Invalid circle radius", "READ ERROR",
                                                            "Trying to reallocate a block of size 0."}));
    ASSERT_INVARIANT(false, L"still going");
    EXPECT_TRUE(ErrorLogHas("still going"));
}

TEST_F(AssertTest, NoApplicationDataFolderLosesTheEntryWithoutRecursion)
{
    unsetenv("XDG_DATA_HOME");
    unsetenv("HOME");
    std::wstring path;
    EXPECT_FALSE(GetAppDataPath(path, L"Torvellan\\"));
    LogError(L"lost");
    ASSERT(false, L"also lost");
    SUCCEED();
}

TEST(WideFormatTest, ConversionsFollowTheEngineConvention)
{
    struct Case
    {
        std::wstring got;
        std::wstring expected;
    };
    Case cases[] = {
        {FormatWide(L"%s|%S", L"wide", "narrow"), L"wide|narrow"},
        {FormatWide(L"%ls|%hs", L"wide", "narrow"), L"wide|narrow"},
        {FormatWide(L"%c%C", L'\u00e9', 'x'), L"\u00e9x"},
        {FormatWide(L"%d %i %u %x %X", -5, 7, 4000000000u, 255, 255), L"-5 7 4000000000 ff FF"},
        {FormatWide(L"0x%08x", 0xbeefu), L"0x0000beef"},
        {FormatWide(L"%.2f|%5.1f|%g", 3.14159, 2.0f, 0.5), L"3.14|  2.0|0.5"},
        {FormatWide(L"%-5s|%5s|%.2s", L"ab", L"ab", L"abc"), L"ab   |   ab|ab"},
        {FormatWide(L"%lld %llu", -9000000000LL, 18000000000ULL), L"-9000000000 18000000000"},
        {FormatWide(L"100%%"), L"100%"},
        {FormatWide(L"%s", static_cast<const wchar_t*>(nullptr)), L"(null)"},
        {FormatWide(L"tail %"), L"tail %"},
        {FormatWide(L"%S", "caf\xc3\xa9"), L"caf\u00e9"},
        {FormatWide(L"%S", "\xff\xfe"), L"\u00ff\u00fe"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected);
    EXPECT_EQ(WideToUtf8(L"caf\u00e9 \U0001F600"), "caf\xc3\xa9 \xf0\x9f\x98\x80");
}

using LogFileTest = AppDataTest;

TEST_F(LogFileTest, WriteHonoursTheTimestampFlagAndTheOpenState)
{
    LogFile log;
    EXPECT_FALSE(log.Write(L"not open"));
    std::wstring path = NarrowToWide(AppFolder()) + L"plain.txt";
    std::wstring folder;
    ASSERT_TRUE(GetAppDataPath(folder, L"Torvellan\\"));
    ASSERT_TRUE(log.Open(path, "w"));
    EXPECT_TRUE(log.Write(L"a%d", 1));
    EXPECT_TRUE(log.Write(L"b\n"));
    log.SetTimestamp(true);
    EXPECT_TRUE(log.Write(L"c\n"));
    EXPECT_TRUE(log.Write(L"d"));
    log.Close();
    std::string text = TestSupport::ReadFileBytes(AppFolder() + "plain.txt");
    EXPECT_TRUE(std::regex_match(text, std::regex(R"(a1b\n\d{4}-\d\d-\d\d \d\d-\d\d-\d\d c\n\d{4}-\d\d-\d\d \d\d-\d\d-\d\d d\n)")))
        << text;
    EXPECT_TRUE(std::regex_match(WideToUtf8(GetTimestampString()), std::regex(R"(\d{4}-\d\d-\d\d \d\d-\d\d-\d\d)")));
}

TEST_F(LogFileTest, AppDataPathIsCreatedOnceAndThenFound)
{
    std::wstring path;
    ASSERT_TRUE(GetAppDataPath(path, L"Torvellan\\"));
    EXPECT_EQ(WideToUtf8(path), TempRoot() + "\\Torvellan\\");
    EXPECT_EQ(Platform::ToOsPath(path), TempRoot() + "/Torvellan/");
    std::wstring again;
    EXPECT_TRUE(GetAppDataPath(again, L"Torvellan\\"));
    EXPECT_EQ(again, path);
    unsetenv("XDG_DATA_HOME");
    ASSERT_TRUE(GetAppDataPath(path, L"Torvellan\\"));
    EXPECT_EQ(Platform::ToOsPath(path), TempRoot() + "/.local/share/Torvellan/") << "falls back to HOME";
}

// A test with no data folder of its own logs into the scratch folder its program made, never
// into the player's own error log.
TEST(TestProgramDataFolderTest, AnEntryLoggedWithoutAFolderOfItsOwnStaysOutOfThePlayers)
{
    const char* scratch = std::getenv("XDG_DATA_HOME");
    ASSERT_NE(nullptr, scratch);
    std::wstring path;
    ASSERT_TRUE(GetAppDataPath(path, L"Torvellan\\"));
    const std::string folder = Platform::ToOsPath(path);
    EXPECT_EQ(0u, folder.rfind(std::string(scratch) + "/", 0)) << folder;
    if (const char* home = std::getenv("HOME"))
    {
        EXPECT_EQ(std::string::npos, folder.find(std::string(home) + "/.local/share")) << folder;
    }
    LogError(L"a scratch entry");
    EXPECT_NE(std::string::npos, TestSupport::ReadFileBytes(folder + "ErrorLog.txt").find("a scratch entry"));
}

namespace
{
uint32_t g_assertTestNow = 0;
uint32_t AssertTestClock()
{
    return g_assertTestNow;
}

class ErrorLogRepeatTest : public AppDataTest
{
protected:
    void SetUp() override
    {
        AppDataTest::SetUp();
        g_assertTestNow = 1000;
        Platform::Test::SetMillisecondsOverride(&AssertTestClock);
    }
    void TearDown() override
    {
        Platform::Test::SetMillisecondsOverride(nullptr);
        SetErrorLogSizeLimit(0);
        AppDataTest::TearDown();
    }
    // The log's lines without their time stamps, as the file holds them.
    std::vector<std::string> RawLines() const
    {
        std::vector<std::string> lines;
        std::istringstream text(TestSupport::ReadFileBytes(AppFolder() + "ErrorLog.txt"));
        for (std::string line; std::getline(text, line);)
            lines.push_back(line.size() >= 20 ? line.substr(20) : line);
        return lines;
    }
};
} // namespace

// A check that fails every frame for a minute at 60 frames a second is one line and a count
// every half minute, not 3,600 lines; a text that comes back after a quiet spell is written
// again, two texts repeated every frame are held back each on its own, and within one frame
// nothing is held back.
TEST_F(ErrorLogRepeatTest, AMessageRepeatedEveryFrameIsWrittenOnceWithItsCount)
{
    for (int frame = 0; frame < 3600; ++frame)
    {
        NoteErrorLogFrame();
        LogError(L"Could not find param:  uCharacterCenter");
        LogError(L"frame stamp");
        g_assertTestNow += 16;
    }
    // 3600 frames of 16 ms: a count at 30 s, the rest pending.
    EXPECT_EQ(RawLines(), (std::vector<std::string>{"Could not find param:  uCharacterCenter", "frame stamp",
                                                    "Could not find param:  uCharacterCenter (repeated 1875 times)",
                                                    "frame stamp (repeated 1875 times)"}));
    FlushErrorLogRepeats();
    std::vector<std::string> lines = RawLines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[4], "Could not find param:  uCharacterCenter (repeated 1724 times)");
    EXPECT_EQ(lines[5], "frame stamp (repeated 1724 times)");
    // Nothing pending: a second flush writes nothing.
    FlushErrorLogRepeats();
    EXPECT_EQ(RawLines().size(), 6u);

    // After six quiet seconds the text is news again; a single repeat is counted once.
    g_assertTestNow += 6000;
    NoteErrorLogFrame();
    LogError(L"frame stamp");
    NoteErrorLogFrame();
    LogError(L"frame stamp");
    g_assertTestNow += 6000;
    NoteErrorLogFrame();
    LogError(L"frame stamp");
    // Within one frame every entry is written in its place (a table read with several
    // keys missing reports each in reading order).
    LogError(L"frame stamp");
    LogError(L"other");
    LogError(L"frame stamp");
    lines = RawLines();
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[6], "frame stamp");
    EXPECT_EQ(lines[7], "frame stamp (repeated 1 time)");
    EXPECT_EQ(lines[8], "frame stamp");
    EXPECT_EQ(lines[9], "frame stamp");
    EXPECT_EQ(lines[10], "other");
    EXPECT_EQ(lines[11], "frame stamp");
    // Every occurrence is still counted by the readers of the log.
    EXPECT_EQ(ErrorLogCount("frame stamp"), 3605);
}

// Reports keep their place and their own line in the count, and more different texts than
// the log keeps track of each still reach it.
TEST_F(ErrorLogRepeatTest, ManyDifferentTextsAreAllWrittenAndTheirRepeatsCounted)
{
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < 100; ++i)
        {
            NoteErrorLogFrame();
            for (int twice = 0; twice < 2; ++twice)
            {
                ASSERT(false, L"text %d", i);
                NoteErrorLogFrame();
            }
            g_assertTestNow += 1;
        }
    int total = 0;
    for (int i = 0; i < 100; ++i)
    {
        EXPECT_EQ(ErrorLogCount("text " + std::to_string(i)), 6) << i;
        total += ErrorLogCount("text " + std::to_string(i));
    }
    EXPECT_EQ(total, 600);
    EXPECT_LE(RawLines().size(), 600u);
}

// However long the game runs, the log stays under twice its limit on the disk: past the
// limit it starts afresh, says so once in its first line and keeps the full one beside it.
TEST_F(ErrorLogRepeatTest, TheLogCannotGrowPastItsLimit)
{
    const int64_t limit = 4096;
    SetErrorLogSizeLimit(limit);
    EXPECT_EQ(GetErrorLogSizeLimit(), limit);
    for (int i = 0; i < 2000; ++i)
    {
        LogError(L"distinct entry number %d", i);
        const int64_t size = Platform::GetFileSize(NarrowToWide(AppFolder() + "ErrorLog.txt"));
        ASSERT_LE(size, limit) << "after entry " << i;
    }
    const std::string old = TestSupport::ReadFileBytes(AppFolder() + "ErrorLog.old.txt");
    EXPECT_GT(old.size(), 0u);
    EXPECT_LE(static_cast<int64_t>(old.size()), limit);
    std::vector<std::string> lines = RawLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.front(),
              "The error log reached its limit of 4096 bytes; the entries before this one are in ErrorLog.old.txt.");
    EXPECT_EQ(lines.back(), "distinct entry number 1999");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), lines.front()), 1);
    SetErrorLogSizeLimit(-1);
    EXPECT_EQ(GetErrorLogSizeLimit(), 16 * 1024 * 1024);
}
