/*
 * Checks the path and file-name helpers against tables of inputs and results, then runs the
 * animation listing and TextFile on real files. The disk tests use DataFolderTest, whose SetUp
 * creates a new GameFileSystem and zeroes LastFileError; a test writes its files under the root
 * and then reaches them through "../Data/". LoadPack is not called here, so the listing comes from
 * the disk.
 */
#include "DataFolderFixture.h"

#include "Core/IO/FileUtilities.h"
#include "Core/IO/TextFile.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

TEST(FileUtilitiesTest, GetFileNameTakesTextAfterLastSeparator)
{
    struct Case
    {
        const wchar_t* path;
        const wchar_t* name;
    };
    const Case cases[] = {
        {L"a/b\\c.txt", L"b\\c.txt"}, // "/" wins over a later "\"
        {L"a\\b\\c.txt", L"c.txt"},
        {L"../Data/x.lua", L"x.lua"},
        {L"c.txt", L"c.txt"},
        {L"dir/", L""},
        {L"dir\\", L""},
        {L"", L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.name, GetFileName(c.path)) << WideToUtf8(c.path);
    EXPECT_EQ(L"", GetFileName(nullptr));
}

TEST(FileUtilitiesTest, ValidateFileNameReportsFirstOffenceOrReservedName)
{
    struct Case
    {
        const wchar_t* name;
        const wchar_t* result;
    };
    // The result is the first offending character in name order, so "a?b*c" gives "?" and not "*".
    // Reserved names match in any letter case but only as the whole name, and come back in upper
    // case: "nUl" gives "NUL", while "Nul.sav" and "COM10" pass. An empty result means the name is
    // accepted.
    const Case cases[] = {
        {L"my:save", L":"},  {L"a?b*c", L"?"},   {L"x<y", L"<"},       {L"q\"", L"\""},   {L"a/b\\c", L"/"},
        {L"p|", L"|"},       {L"*>", L"*"},      {L"lpt9", L"LPT9"},   {L"Com1", L"COM1"}, {L"nUl", L"NUL"},
        {L"Nul.sav", L""},   {L"COM10", L"" },   {L"LPT0", L""},       {L"My Save 1", L""}, {L"", L""},
        {L"con", L"CON"},    {L"aux", L"AUX"},   {L"prn", L"PRN"},
    };
    for (const Case& c : cases)
    {
        // The old text shows that an accepted name clears out instead of leaving it as it was.
        std::wstring out = L"stale";
        ValidateFileName(out, c.name);
        EXPECT_EQ(c.result, out) << WideToUtf8(c.name);
    }
}

TEST(FileUtilitiesTest, ErrnoStringIsTheRuntimeTextCappedAt49)
{
    std::wstring text;
    GetErrnoString(text, ENOENT);
    EXPECT_EQ(L"No such file or directory", text);
    // The range goes past the error numbers Linux defines, so an unknown number must give some
    // text as well.
    for (int error = 0; error < 200; ++error)
    {
        GetErrnoString(text, error);
        EXPECT_LE(text.size(), 49u) << error;
        EXPECT_FALSE(text.empty()) << error;
    }
}

TEST_F(DataFolderTest, DiskAnimationListingWalksSubFolders)
{
    WriteRootFile("Data/Animations/Walk.xml", "w");
    WriteRootFile("Data/Animations/Notes.txt", "n");
    WriteRootFile("Data/Animations/Arms/Wave.xml", "a");
    WriteRootFile("Data/Animations/Arms/Deep/Point.xml", "p");
    WriteRootFile("Data/Other/Run.xml", "r");
    // The old entry must vanish: this function replaces the contents of out, while
    // GameFileSystem::GetFilesInDirectory appends to them.
    std::vector<std::wstring> out{L"stale"};
    EXPECT_TRUE(GetFilesInDirectory(out));
    // The order in which a directory yields its files is not fixed, so the result is sorted before
    // the comparison.
    std::sort(out.begin(), out.end());
    const std::vector<std::wstring> expected{L"../Data/Animations/Arms/Deep/Point.xml", L"../Data/Animations/Arms/Wave.xml",
                                             L"../Data/Animations/Walk.xml"};
    EXPECT_EQ(expected, out);
}

TEST_F(DataFolderTest, DiskAnimationListingWithoutFolderIsEmpty)
{
    std::vector<std::wstring> out{L"stale"};
    // A missing folder counts as success with no files, and the old entry is still removed.
    EXPECT_TRUE(GetFilesInDirectory(out));
    EXPECT_TRUE(out.empty());
}

// ---------------------------------------------------------------------------
// TextFile

TEST_F(DataFolderTest, TextFileWritesAndReadsLines)
{
    {
        TextFile file(L"../Data/Notes.txt");
        ASSERT_TRUE(file.Open(L"w"));
        EXPECT_TRUE(file.WriteLine(L"first"));
        EXPECT_TRUE(file.Write(L"sec"));
        // In these formats %s takes a wide string and %S a narrow one.
        EXPECT_TRUE(file.WriteFormattedLine(L"%s=%d %S", L"ond", 42, "narrow"));
        EXPECT_TRUE(file.WriteFormatted(L"caf\u00E9 %c", L'\u00FC'));
        EXPECT_FALSE(file.Write(nullptr));
        EXPECT_FALSE(file.WriteFormatted(nullptr));
        // Longer than the formatting limit: nothing is written.
        EXPECT_FALSE(file.WriteFormatted(L"%s", std::wstring(9000, L'x')));
    }
    // The writer's block has ended, so its destructor has run before the bytes are read back. Each
    // accented letter is one wide character but two bytes of UTF-8.
    EXPECT_EQ("first\nsecond=42 narrow\ncaf\xC3\xA9 \xC3\xBC", TestSupport::ReadFileBytes(Root() + "/Data/Notes.txt"));

    TextFile file(L"..\\Data\\Notes.txt");
    ASSERT_TRUE(file.Open(L"r"));
    std::vector<std::wstring> lines;
    std::wstring line;
    while (file.ReadLine(line))
        lines.push_back(line);
    const std::vector<std::wstring> expected{L"first\n", L"second=42 narrow\n", L"caf\u00E9 \u00FC"};
    EXPECT_EQ(expected, lines);
    EXPECT_FALSE(file.Write(L"read-only stream"));
    EXPECT_TRUE(ErrorLogMessages().empty());
}

TEST_F(DataFolderTest, TextFileLongLineComesBackInPieces)
{
    // 4094 ASCII characters and then a two-byte character that a 4095-byte piece would cut.
    std::string text = std::string(4094, 'a') + "\xC3\xA9" + std::string(10, 'b') + "\n";
    WriteRootFile("Data/Long.txt", text);
    TextFile file(L"../Data/Long.txt");
    ASSERT_TRUE(file.Open(L"r"));
    std::wstring first, second, third;
    ASSERT_TRUE(file.ReadLine(first));
    ASSERT_TRUE(file.ReadLine(second));
    EXPECT_FALSE(file.ReadLine(third));
    // The first piece stops after 4094 bytes, so the two-byte character moves whole into the
    // second piece, which holds 2 + 10 + 1 bytes.
    EXPECT_EQ(std::wstring(4094, L'a'), first);
    EXPECT_EQ(L"\u00E9" + std::wstring(10, L'b') + L"\n", second);
}

TEST_F(DataFolderTest, TextFileOpenFailureIsLoggedAndKept)
{
    TextFile file(L"../Data/NoFolder/Notes.txt");
    EXPECT_FALSE(file.Open(L"r"));
    EXPECT_EQ(ENOENT, LastFileError);
    EXPECT_TRUE(ErrorLogHas("Error opening file: ../Data/NoFolder/Notes.txt"));
    // After a failed Open the object can still be called: reads and writes just return false.
    std::wstring line;
    EXPECT_FALSE(file.ReadLine(line));
    EXPECT_FALSE(file.WriteLine(L"x"));
    EXPECT_FALSE(file.IsOpen());
}
