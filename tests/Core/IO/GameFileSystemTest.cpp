/*
 * Covers the pack index from two sides: some tests feed index text or bytes straight to a local
 * GameFileSystem, the others put a BIG.FILE into the temporary folder and call LoadPack on the
 * singleton. A pack is a 4-byte length, a UTF-16LE index of that many bytes, and the data area. An
 * index line holds size, offset and path, and the normalised path is the key for lookups. Another
 * LoadPack replaces the index, which lets one test go through several packs.
 */
#include "DataFolderFixture.h"

#include "Core/IO/GameFileSystem.h"

#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
// Passes the length along with the pointer, so a NUL inside the text reaches the parser instead of
// ending the input.
void Parse(GameFileSystem& files, const std::wstring& text)
{
    files.ParseIndex(text.data(), static_cast<uint32_t>(text.size()));
}
} // namespace

TEST(GameFileSystemTest, NormalizePathLowersAsciiAndUnifiesSeparators)
{
    struct Case
    {
        const wchar_t* path;
        const wchar_t* key;
    };
    // A run of separators collapses into one "/": the three backslashes of the third row become a
    // single slash. Leading "." and ".." parts are kept, not resolved.
    const Case cases[] = {
        {L"..\\Data//Fonts\\Big.TXT", L"../data/fonts/big.txt"},
        {L"../data/fonts/big.txt", L"../data/fonts/big.txt"},
        {L"./A\\\\\\B", L"./a/b"},
        {L"\u00C4bc", L"\u00C4bc"}, // only A-Z change
        {L"", L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.key, GameFileSystem::NormalizePath(c.path)) << WideToUtf8(c.path);
    EXPECT_EQ(L"../data/x.lua", GameFileSystem::NormalizePath("..\\DATA\\X.lua"));
    EXPECT_EQ(L"", GameFileSystem::NormalizePath(static_cast<const char*>(nullptr)));
}

TEST(GameFileSystemTest, IndexLineGivesEntryFoundUnderAnySpelling)
{
    GameFileSystem files;
    // The first number is the size and the second the offset, so this line describes 12 bytes at
    // offset 56.
    Parse(files, L"12 56 ../Data/Config/Colors.lua\n");
    ASSERT_EQ(1u, files.GetEntryCount());
    EXPECT_TRUE(files.Contains(L"../data/config/colors.lua"));
    EXPECT_TRUE(files.Contains(L"..\\DATA\\Config\\\\Colors.LUA"));
    EXPECT_TRUE(files.Contains("..\\DATA\\Config\\\\Colors.LUA"));
    EXPECT_FALSE(files.Contains(L"../Data/Config/Colors.lu"));
    PackEntry entry = files.GetEntry(L"..\\DATA\\Config\\\\Colors.LUA");
    EXPECT_EQ(56u, entry.offset);
    EXPECT_EQ(12u, entry.size);
    EXPECT_EQ(0u, entry.flag);
    // An unknown path gives zeros instead of an error. An empty file at the start of the data area
    // has the same size and offset, so Contains is what tells the two apart.
    PackEntry missing = files.GetEntry(L"../Data/None.lua");
    EXPECT_EQ(0u, missing.offset);
    EXPECT_EQ(0u, missing.size);
}

TEST(GameFileSystemTest, MalformedLinesAreSkippedAndLaterLinesStillCount)
{
    const std::wstring longPath = L"../Data/" + std::wstring(1100, L'x');
    struct Case
    {
        const char* what;
        std::wstring line;
    };
    // Some rows sit just past a limit: 4294967296 is 2^32, one more than a uint32_t holds, and 16
    // + 2147483640 = 2147483656 exceeds 2147483647. The over-long line has 1112 characters where
    // 1023 are accepted. The NUL row states its length of 23, because the literal would otherwise
    // end at the NUL.
    const Case cases[] = {
        {"empty line", L"\n"},
        {"no numbers", L"../Data/A.lua\n"},
        {"one number", L"12 ../Data/A.lua\n"},
        {"no dot", L"12 34 Data/A\n"},
        {"negative number", L"-1 34 ../Data/A.lua\n"},
        {"number beyond 32 bits", L"4294967296 0 ../Data/A.lua\n"},
        {"over-long line", L"1 2 " + longPath + L"\n"},
        {"beyond 2 GB", L"16 2147483640 ../Data/A.lua\n"},
        {"letters", L"x y ../Data/A.lua\n"},
        {"NUL inside the path", std::wstring(L"1 2 ../Data/A.lua\0.txt\n", 23)},
    };
    for (const Case& c : cases)
    {
        GameFileSystem files;
        // The sound line after each bad one shows that parsing resumes at the next line, and the
        // count of 1 shows that the bad line left no entry under some other key.
        Parse(files, c.line + L"3 4 ../Data/Good.lua\n");
        EXPECT_EQ(1u, files.GetEntryCount()) << c.what;
        EXPECT_TRUE(files.Contains(L"../Data/Good.lua")) << c.what;
        EXPECT_FALSE(files.Contains(L"../Data/A.lua")) << c.what;
    }
}

TEST(GameFileSystemTest, LineLimitAndDuplicatesAndUnterminatedTail)
{
    GameFileSystem files;
    // A line of exactly 1023 characters is accepted; the path is what follows the first ".".
    std::wstring head = L"1 2 ../";
    // The head has 7 characters, so 1016 letters fill the line to the limit; the line feed is not
    // counted.
    std::wstring longest = head + std::wstring(1023 - head.size(), L'z');
    ASSERT_EQ(1023u, longest.size());
    Parse(files, longest + L"\n"
                           L"5 6 ../Data/Twice.lua\n"
                           L"7 8 ../DATA/twice.lua\n"
                           L"9 9 ../Data/Unterminated.lua");
    // Dropping the first 4 characters, "1 2 ", leaves the path.
    EXPECT_TRUE(files.Contains(longest.substr(4).c_str()));
    // Both spellings of the path normalise to one key, and the later line replaces the earlier
    // one: size 7 and offset 8 instead of 5 and 6.
    EXPECT_EQ(7u, files.GetEntry(L"../Data/Twice.lua").size);
    EXPECT_EQ(8u, files.GetEntry(L"../Data/Twice.lua").offset);
    EXPECT_FALSE(files.Contains(L"../Data/Unterminated.lua"));
    // The longest line and the shared key make two; the last line has no line feed and is dropped.
    EXPECT_EQ(2u, files.GetEntryCount());
}

TEST(GameFileSystemTest, IndexBytesAreUtf16WithSurrogatePairs)
{
    // "1 0 ./\U0001F600.lua\n" in UTF-16LE, followed by a stray odd byte.
    const unsigned char bytes[] = {'1', 0, ' ', 0, '0', 0, ' ', 0, '.', 0, '/', 0, 0x3D, 0xD8, 0x00, 0xDE,
                                   '.', 0, 'l', 0, 'u', 0, 'a', 0, '\n', 0, 'x'};
    // The units D83D and DE00 combine to 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The array has
    // 27 bytes: 13 whole units and one byte that must be ignored.
    GameFileSystem files;
    files.ParseIndexBytes(bytes, sizeof(bytes));
    EXPECT_TRUE(files.Contains(L"./\U0001F600.lua"));
    EXPECT_EQ(1u, files.GetEntryCount());
}

TEST(GameFileSystemTest, PackListingKeepsAnimationXmlInKeyOrder)
{
    GameFileSystem files;
    Parse(files, L"1 0 ../Data/Animations/Walk.xml\n"
                 L"1 0 ../Data/Animations/Sub/Arm.XML\n"
                 L"1 0 ../Data/Animations/Notes.txt\n"
                 L"1 0 ../Data/Other/Run.xml\n"
                 L"1 0 ..\\Data\\Animations\\Idle.xml\n");
    std::vector<std::wstring> out{L"kept"};
    files.GetFilesInDirectory(out);
    // The listing returns normalised keys, not the spelling of the index, which is also why
    // "Arm.XML" passes the extension test. Existing contents of out stay in front.
    const std::vector<std::wstring> expected{L"kept", L"../data/animations/idle.xml", L"../data/animations/sub/arm.xml",
                                             L"../data/animations/walk.xml"};
    EXPECT_EQ(expected, out);
}

// ---------------------------------------------------------------------------
// Loading the pack from disk.

TEST_F(DataFolderTest, NoPackLeavesIndexEmptyWithoutMessage)
{
    // Having no pack is a normal state, so it must not log anything.
    Files()->LoadPack();
    EXPECT_FALSE(Files()->IsPackFound());
    EXPECT_EQ(0u, Files()->GetEntryCount());
    EXPECT_EQ(0u, Files()->GetIndexLength());
    EXPECT_TRUE(ErrorLogMessages().empty());
    EXPECT_EQ(1, Files()->GetFileMode());
    EXPECT_EQ(L"../Data", Files()->GetDataFolder());
}

TEST_F(DataFolderTest, PackIsTakenFromProgramFolderFirstThenDataFolder)
{
    WriteRawPack("Data/BIG.FILE", "1 0 ../Data/FromData.lua\n", "d");
    Files()->LoadPack();
    EXPECT_TRUE(Files()->IsPackFound());
    EXPECT_TRUE(Files()->Contains(L"../Data/FromData.lua"));

    // The pack in Data is still there, so only the search order can explain that its entry is gone
    // after the second load.
    WriteRawPack("bin/BIG.FILE", "1 0 ../Data/FromBin.lua\n", "b");
    Files()->LoadPack();
    EXPECT_TRUE(Files()->Contains(L"../Data/FromBin.lua"));
    EXPECT_FALSE(Files()->Contains(L"../Data/FromData.lua"));
    // The length is in bytes and leaves out the 4-byte field itself: 24 characters make 48.
    EXPECT_EQ(Utf16("1 0 ../Data/FromBin.lua\n").size(), Files()->GetIndexLength());
}

// The pack tool writes an index of length 0 for an empty folder: a sound pack that holds
// nothing, which must not ask the memory manager for a block of size 0.
TEST_F(DataFolderTest, EmptyPackHoldsNothingWithoutAZeroSizeAllocation)
{
    WriteRootFile("bin/BIG.FILE", LengthBytes(0));
    Files()->LoadPack();
    EXPECT_TRUE(Files()->IsPackFound());
    EXPECT_EQ(0u, Files()->GetEntryCount());
    EXPECT_FALSE(ErrorLogHas("Trying to allocate a block of size 0."));
    EXPECT_EQ(0, ErrorLogCount("READ ERROR"));

    // Stage is created with no file in it, so the tool's output must equal the hand-made pack
    // above.
    ASSERT_EQ(0, mkdir((Root() + "/Stage").c_str(), 0755));
    ASSERT_TRUE(RunPackTool("Stage", "bin/BIG.FILE"));
    EXPECT_EQ(LengthBytes(0), TestSupport::ReadFileBytes(Root() + "/bin/BIG.FILE"));
    Files()->LoadPack();
    EXPECT_TRUE(Files()->IsPackFound());
    EXPECT_EQ(0u, Files()->GetEntryCount());
    EXPECT_TRUE(ErrorLogEntries().empty());
}

TEST_F(DataFolderTest, TruncatedPacksLogReadErrorAndEnterOnlyCompleteLines)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        size_t entries;
    };
    // The first two lines take 72 bytes and the third 36, so the first case promises 108 bytes but
    // supplies 82. The 10 bytes of the third line are "3 3 ." without a line feed, so it gives no
    // entry.
    const std::string two = Utf16("1 0 ../Data/A.lua\n2 1 ../Data/B.lua\n");
    const std::string third = Utf16("3 3 ../Data/C.lua\n");
    const Case cases[] = {
        // The length promises three lines, the file ends inside the third.
        {"cut inside the index", LengthBytes(static_cast<uint32_t>(two.size() + third.size())) + two + third.substr(0, 10), 2},
        // A length far beyond the file is not trusted for the allocation; its entries would
        // lie beyond 2 GB and are dropped.
        {"absurd length", LengthBytes(0xFFFFFFF0u) + two, 0},
        {"shorter than the length field", std::string("\x10\x00", 2), 0},
        {"length field only", LengthBytes(64), 0},
    };
    for (const Case& c : cases)
    {
        // Emptying the log first makes the READ ERROR count below belong to this case alone.
        ClearErrorLog();
        WriteRootFile("bin/BIG.FILE", c.bytes);
        Files()->LoadPack();
        // A damaged pack still counts as found; only the entry count and the log show the damage.
        EXPECT_TRUE(Files()->IsPackFound()) << c.what;
        EXPECT_EQ(c.entries, Files()->GetEntryCount()) << c.what;
        EXPECT_FALSE(Files()->Contains(L"../Data/C.lua")) << c.what;
        EXPECT_EQ(1, ErrorLogCount("READ ERROR")) << c.what;
    }
}

TEST_F(DataFolderTest, PackToolIndexRoundTrips)
{
    WriteRootFile("Stage/Config/Colors.lua", std::string(12, 'c'));
    WriteRootFile("Stage/UI/Pages/Main.lua", "main");
    WriteRootFile("Stage/Empty.txt", "");
    ASSERT_TRUE(RunPackTool("Stage", "bin/BIG.FILE"));
    Files()->LoadPack();
    ASSERT_EQ(3u, Files()->GetEntryCount());
    EXPECT_TRUE(ErrorLogMessages().empty());

    // Entries lie one after another in path order, and the data area follows the index.
    const std::string pack = TestSupport::ReadFileBytes(Root() + "/bin/BIG.FILE");
    // Entry offsets count from the start of the data area, so the length field and the index have
    // to be added to get a position in the pack.
    const uint32_t dataStart = 4 + Files()->GetIndexLength();
    const char* paths[] = {"../Data/Config/Colors.lua", "../Data/UI/Pages/Main.lua", "../Data/Empty.txt"};
    const char* contents[] = {"cccccccccccc", "main", ""};
    for (int i = 0; i < 3; ++i)
    {
        PackEntry entry = Files()->GetEntry(NarrowToWide(paths[i]));
        EXPECT_EQ(std::string(contents[i]), pack.substr(dataStart + entry.offset, entry.size)) << paths[i];
    }
    // The contents take 12 + 4 + 0 bytes, so the total shows that there is no padding between or
    // after them.
    EXPECT_EQ(pack.size(), dataStart + 16u);
}

// The parser takes a line's path from its first ".", so with the prefix "Data" the line "1 0
// Data/A.lua" would yield the path ".lua". The tool therefore has to reject such a prefix.
TEST_F(DataFolderTest, PackToolRefusesPrefixWithoutLeadingDot)
{
    WriteRootFile("Stage/A.lua", "a");
    EXPECT_FALSE(RunPackTool("Stage", "bin/BIG.FILE", "Data"));
    EXPECT_TRUE(RunPackTool("Stage", "bin/BIG.FILE", "./Data"));
}
