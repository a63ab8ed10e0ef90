/*
 * Exercises reading through GameFile, GameTextFile and the free file functions. The TEST_P tests
 * run once with loose files and once with a pack; they add their files before LoadData, because
 * that call builds the pack and loads its index. The TEST_F tests set pack and disk against each
 * other: by default a pack entry is preferred and the disk serves the rest, while writing and
 * disk-only mode go to the disk. Failures are checked through return values, LastFileError and the
 * error log.
 */
#include "DataFolderFixture.h"

#include "Core/IO/FileUtilities.h"
#include "Core/IO/GameFile.h"
#include "Core/IO/GameTextFile.h"

#include <cerrno>
#include <string>
#include <vector>

namespace
{
// Fills byte i with (i * 7 + seed) mod 256, so seed 1 starts 1, 8, 15. As 7 is odd, the values
// repeat only after 256 bytes, and a read that is shifted or taken from the other file shows up.
std::string Pattern(size_t size, int seed)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + static_cast<size_t>(seed)) & 0xFF);
    return bytes;
}
} // namespace

// ---------------------------------------------------------------------------
// The same behaviour with loose files and with a pack.

INSTANTIATE_TEST_SUITE_P(Files, BothWaysTest, ::testing::Values(false, true), BothWaysName);

TEST_P(BothWaysTest, ReadsStopAtTheFilesEnd)
{
    // In the pack, B.bin's bytes follow A.bin's at once.
    const std::string a = Pattern(500, 1);
    AddDataFile("A.bin", a);
    AddDataFile("B.bin", Pattern(300, 2));
    LoadData();

    GameFile file;
    file.Open(L"../Data/A.bin", L"rb");
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EQ(500, file.GetSize());

    std::vector<char> buffer(900, 'z');
    // Asking for 900 bytes would run through B.bin in the pack; the read has to stop after the 500
    // bytes of A.bin.
    EXPECT_EQ(500, file.Read(buffer.data(), 1, 900));
    EXPECT_EQ(a, std::string(buffer.data(), 500));
    // The first byte of B.bin is 2, so an unchanged 'z' shows that nothing past the end was
    // copied.
    EXPECT_EQ('z', buffer[500]);
    EXPECT_EQ(-1, file.ReadByte());
    EXPECT_EQ(0, file.Read(buffer.data(), 1, 1));

    // A target before the file is clamped to its start and still reports success. In a pack, the
    // start is a position inside BIG.FILE, so going further back would land in other data.
    EXPECT_EQ(0, file.Seek(-1000));
    EXPECT_EQ(file.GetStart(), file.GetCurrent());
    EXPECT_EQ(static_cast<int32_t>(static_cast<signed char>(a[0])), file.ReadByte());

    // The other end is clamped too: the position stops at start + 500, where the next read reports
    // the end.
    EXPECT_EQ(0, file.Seek(5000));
    EXPECT_EQ(file.GetStart() + 500, file.GetCurrent());
    EXPECT_EQ(-1, file.ReadByte());
    file.Close();
    EXPECT_FALSE(file.IsOpen());
}

TEST_P(BothWaysTest, ShortReadCountsWholeElementsOnly)
{
    AddDataFile("A.bin", Pattern(10, 3));
    LoadData();
    GameFile file;
    file.Open("../Data/A.bin");
    ASSERT_TRUE(file.IsOpen());
    int32_t values[8] = {};
    // Two 4-byte elements use 8 of the 10 bytes, which leaves half an element.
    EXPECT_EQ(2, file.Read(values, 4, 2));
    // Asked for 8 ints with 2 bytes left: no whole element was read (never 2 "elements").
    EXPECT_EQ(0, file.Read(values, 4, 8));
    // The failed read still used up the last 2 bytes, so the position is now at the end.
    EXPECT_EQ(-1, file.ReadByte());
    file.Close();
}

// ReadByte returns a signed value, so 0x80 gives -128. The byte 0xFF gives -1, the same value as
// the end of the file, so -1 alone does not prove that the end was reached.
TEST_P(BothWaysTest, ReadByteSignExtends)
{
    AddDataFile("B.bin", std::string("\x7F\x80\xFF", 3));
    LoadData();
    GameFile file;
    file.Open("../Data/B.bin");
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EQ(127, file.ReadByte());
    EXPECT_EQ(-128, file.ReadByte());
    EXPECT_EQ(-1, file.ReadByte()); // the byte 0xFF
    EXPECT_EQ(-1, file.ReadByte()); // the end
    file.Close();
}

TEST_P(BothWaysTest, PackLookupIgnoresCaseAndSeparatorsDiskDoesNot)
{
    AddDataFile("Config/Colors.lua", "colors = 1");
    LoadData();
    GameFile file;
    // The pack is searched by normalised key, so this spelling finds the entry. On disk, only the
    // separators are adapted and the upper-case letters do not match; InPack() is therefore the
    // expected result.
    file.Open(L"..\\DATA\\Config\\\\Colors.LUA", L"rb");
    EXPECT_EQ(InPack(), file.IsOpen());
    file.Close();
    EXPECT_EQ(InPack(), FileExists(L"..\\DATA\\Config\\Colors.LUA"));

    // The exact spelling, with either separator, is found both ways.
    file.Open(L"..\\Data\\Config\\Colors.lua", L"rb");
    EXPECT_TRUE(file.IsOpen());
    file.Close();
    EXPECT_TRUE(FileExists(L"../Data/Config/Colors.lua"));
    EXPECT_EQ(10, GetFileSize(L"../Data/Config/Colors.lua"));
}

TEST_P(BothWaysTest, MissingFileLogsAndStaysClosed)
{
    AddDataFile("Present.lua", "x");
    LoadData();
    GameFile file;
    file.Open(L"../Data/Missing.lua", L"rb");
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(nullptr, file.GetStream());
    // A path that the pack lacks is looked for on disk next, so both runs end with the same error
    // from the disk.
    EXPECT_EQ(ENOENT, LastFileError);
    EXPECT_TRUE(ErrorLogHas("Could not open ../Data/Missing.lua"));
    // A handle that failed to open can still be read from: ReadByte gives -1 and Read gives 0.
    EXPECT_EQ(-1, file.ReadByte());
    char byte = 0;
    EXPECT_EQ(0, file.Read(&byte, 1, 1));
    EXPECT_FALSE(FileExists(L"../Data/Missing.lua"));
    // A missing file has size 0, just like an empty one, so FileExists is needed to tell them
    // apart.
    EXPECT_EQ(0, GetFileSize(L"../Data/Missing.lua"));
}

TEST_P(BothWaysTest, LoadFileToBufferNeedsRoomForTheTerminator)
{
    const std::string bytes = Pattern(100, 4);
    AddDataFile("Hundred.bin", bytes);
    AddDataFile("Next.bin", "NEXT");
    LoadData();

    // The file has 100 bytes and the terminator needs one more, so 101 is the smallest size that
    // works.
    std::vector<char> buffer(101, 'q');
    EXPECT_FALSE(LoadFileToBuffer("../Data/Hundred.bin", buffer.data(), 100));
    EXPECT_TRUE(ErrorLogHas("Buffer size is too small to load file:  ../Data/Hundred.bin, bufferSize: 100, fileSize 100"));
    // On failure only the first byte is set, which leaves an empty string; the 'q' behind it shows
    // that no file data was copied.
    EXPECT_EQ('\0', buffer[0]);
    EXPECT_EQ('q', buffer[1]);

    EXPECT_TRUE(LoadFileToBuffer("../Data/Hundred.bin", buffer.data(), 101));
    EXPECT_EQ(bytes, std::string(buffer.data(), 100));
    EXPECT_EQ('\0', buffer[100]);

    EXPECT_FALSE(LoadFileToBuffer("../Data/Gone.bin", buffer.data(), 101));
    EXPECT_TRUE(ErrorLogHas("Error loading file:  ../Data/Gone.bin"));
    // The buffer still held the previous file, so the failed load must empty it again.
    EXPECT_EQ('\0', buffer[0]);

    EXPECT_FALSE(LoadFileToBuffer(nullptr, buffer.data(), 101));
}

TEST_P(BothWaysTest, TextLinesEndAtTheFilesEnd)
{
    // The last line has no line feed; in the pack the next file's text follows at once.
    AddDataFile("Text/First.txt", "alpha\r\nbeta\n\ngamma");
    AddDataFile("Text/Second.txt", "NOT PART OF THE FIRST\n");
    LoadData();

    GameTextFile text(L"../Data/Text/First.txt");
    ASSERT_TRUE(text.Open());
    std::vector<std::wstring> lines;
    std::wstring line;
    while (text.ReadLine(line))
        lines.push_back(line);
    // A carriage return before the line feed is dropped, and a blank line comes back as "\n", so
    // an empty result is not mistaken for a line.
    const std::vector<std::wstring> expected{L"alpha\n", L"beta\n", L"\n", L"gamma"};
    EXPECT_EQ(expected, lines);
    EXPECT_FALSE(text.ReadLine(line));
    EXPECT_TRUE(ErrorLogMessages().empty());
}

TEST_P(BothWaysTest, TextFileThatIsMissingLogsBothMessages)
{
    AddDataFile("Other.txt", "o");
    LoadData();
    GameTextFile text(L"../Data/Absent.txt");
    EXPECT_FALSE(text.Open());
    // The old text shows that a failed ReadLine clears the line as well as returning false.
    std::wstring line = L"old";
    EXPECT_FALSE(text.ReadLine(line));
    EXPECT_TRUE(line.empty());
    EXPECT_TRUE(ErrorLogHas("Could not open ../Data/Absent.txt"));
    EXPECT_TRUE(ErrorLogHas("Error opening file: ../Data/Absent.txt"));
}

// ---------------------------------------------------------------------------
// Pack and disk together.

TEST_F(DataFolderTest, DiskServesWhatThePackLacks)
{
    WriteRootFile("Stage/Packed.lua", "packed");
    ASSERT_TRUE(RunPackTool("Stage", "bin/BIG.FILE"));
    WriteRootFile("Data/Packed.lua", "loose version");
    WriteRootFile("Data/Loose.lua", "loose only");
    Files()->LoadPack();

    char buffer[64];
    // Packed.lua exists in both places with different contents, so the text read tells which one
    // was used.
    ASSERT_TRUE(LoadFileToBuffer("../Data/Packed.lua", buffer, sizeof(buffer)));
    EXPECT_STREQ("packed", buffer);
    ASSERT_TRUE(LoadFileToBuffer("../Data/Loose.lua", buffer, sizeof(buffer)));
    EXPECT_STREQ("loose only", buffer);

    // Disk only: the pack is ignored.
    Files()->SetFileMode(GameFileSystem::DiskOnly);
    ASSERT_TRUE(LoadFileToBuffer("../Data/Packed.lua", buffer, sizeof(buffer)));
    EXPECT_STREQ("loose version", buffer);
    EXPECT_EQ(13, GetFileSize(L"../Data/Packed.lua"));
    // Taking Loose.lua from the disk was no error: a miss in the pack is not logged when the disk
    // has the file.
    EXPECT_TRUE(ErrorLogMessages().empty());
}

TEST_F(DataFolderTest, PackThatVanishedFallsBackToDisk)
{
    WriteRootFile("Stage/Packed.lua", "packed");
    ASSERT_TRUE(RunPackTool("Stage", "bin/BIG.FILE"));
    Files()->LoadPack();
    // The index stays in memory after the pack is deleted, so the lookup still finds an entry
    // whose data can no longer be opened.
    ASSERT_TRUE(Platform::RemoveFile(NarrowToWide(Root() + "/bin/BIG.FILE")));
    WriteRootFile("Data/Packed.lua", "on disk");

    GameFile file;
    file.Open(L"../Data/Packed.lua", L"rb");
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EQ(0, file.GetStart());
    // The text on disk has 7 bytes and the packed one 6, so a size left over from the index would
    // show.
    EXPECT_EQ(7, file.GetSize()); // the disk file's size, not the pack entry's
    file.Close();
}

TEST_F(DataFolderTest, WritingModeNeverTouchesThePack)
{
    WriteRootFile("Stage/Save.txt", "packed");
    ASSERT_TRUE(RunPackTool("Stage", "bin/BIG.FILE"));
    Files()->LoadPack();
    const std::string before = TestSupport::ReadFileBytes(Root() + "/bin/BIG.FILE");

    GameFile file;
    // The pack holds an entry for this very path, but a writing mode must create the file on disk
    // and start at 0.
    file.Open(L"../Data/Save.txt", L"wb");
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EQ(0, file.GetStart());
    std::fputs("written", file.GetStream());
    // Closing flushes the stream's buffer; without it the check below could find the file still
    // empty.
    file.Close();

    EXPECT_EQ(before, TestSupport::ReadFileBytes(Root() + "/bin/BIG.FILE"));
    EXPECT_EQ("written", TestSupport::ReadFileBytes(Root() + "/Data/Save.txt"));
}

TEST_F(DataFolderTest, InvalidFileModeIsLoggedAndNothingOpens)
{
    WriteRootFile("Data/A.lua", "a");
    Files()->SetFileMode(7);
    GameFile file;
    file.Open(L"../Data/A.lua", L"rb");
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(FileExists(L"../Data/A.lua"));
    // One message comes from Open and one from FileExists; neither falls back to the disk,
    // although the file is there.
    EXPECT_EQ(2, ErrorLogCount("File Mode is Invalid"));
    // Sizes treat the invalid mode as disk mode.
    EXPECT_EQ(1, GetFileSize(L"../Data/A.lua"));
}

TEST_F(DataFolderTest, ReopeningAHandleKeepsOnlyTheNewFile)
{
    WriteRootFile("Data/One.txt", "1");
    WriteRootFile("Data/Two.txt", "22");
    GameFile file;
    file.Open(L"../Data/One.txt", L"rb");
    ASSERT_TRUE(file.IsOpen());
    // A failed Open also gives up the file that was open before, so the handle must not go on
    // serving One.txt.
    file.Open(L"../Data/Missing.txt", L"rb");
    EXPECT_FALSE(file.IsOpen());
    file.Open(L"../Data/Two.txt", L"rb");
    ASSERT_TRUE(file.IsOpen());
    // Size and first byte belong to Two.txt, so nothing of the earlier files remains in the
    // handle.
    EXPECT_EQ(2, file.GetSize());
    EXPECT_EQ('2', file.ReadByte());
    file.Close();
}
