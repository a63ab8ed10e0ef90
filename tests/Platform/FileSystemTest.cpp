/*
 * Checks durable appends and bounded whole-file reads against real files in the fixture's
 * temporary folder. Appends are judged by reading the file back, after refused calls as well as
 * successful ones. Reads are judged by their result code and by what is left in the output string.
 */
#include "Platform/FileSystem.h"

#include "TempFolderFixture.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

class FileSystemTest : public TempFolderTest
{
protected:
    std::string Path(const char* name) const { return m_folder + "/" + name; }
};

TEST_F(FileSystemTest, AppendAddsToTheEndAndMakesTheFile)
{
    const std::wstring path = ToWide(Path("log.jsonl"));
    EXPECT_TRUE(Platform::AppendToFileDurably(path, "one\n", 4));
    EXPECT_TRUE(Platform::AppendToFileDurably(path, "two\n", 4));
    // Null data is accepted with a length of zero and adds nothing; with a length of 3 it is
    // refused below.
    EXPECT_TRUE(Platform::AppendToFileDurably(path, nullptr, 0));
    EXPECT_EQ(TestSupport::ReadFileBytes(Path("log.jsonl")), "one\ntwo\n");

    EXPECT_FALSE(Platform::AppendToFileDurably(path, nullptr, 3));
    EXPECT_FALSE(Platform::AppendToFileDurably(ToWide(Path("missing/log.jsonl")), "x", 1));
    EXPECT_FALSE(Platform::AppendToFileDurably(ToWide(m_folder), "x", 1));
    EXPECT_EQ(TestSupport::ReadFileBytes(Path("log.jsonl")), "one\ntwo\n");
}

// A write that stops half way must not leave what it wrote behind: the file size limit cuts
// the append short, and the file comes back to what it was.
TEST_F(FileSystemTest, AnAppendCutShortLeavesTheFileAsItWas)
{
    const std::wstring path = ToWide(Path("log.jsonl"));
    ASSERT_TRUE(Platform::AppendToFileDurably(path, "kept\n", 5));

    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Passing the size limit raises SIGXFSZ, which ends the process by default; ignored, it lets
    // the write fail with an error instead.
    void (*savedHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // With 5 bytes already there, only 11 of the 40 fit under 16.
    small.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string line(40, 'x');
    const bool appended = Platform::AppendToFileDurably(path, line.data(), line.size());
    // Put back before the checks, so a failure cannot leave the limit on later tests.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedHandler);

    EXPECT_FALSE(appended);
    EXPECT_EQ(TestSupport::ReadFileBytes(Path("log.jsonl")), "kept\n");
}

TEST_F(FileSystemTest, ReadWholeFileTellsMissingLargeAndUnreadableFilesFromEachOther)
{
    std::string out = "stale";
    EXPECT_EQ(Platform::ReadWholeFile(ToWide(Path("none")), 100, out), Platform::FileReadResult::Missing);
    EXPECT_TRUE(out.empty());

    // The literal is split because "\0567" would read as the octal escape \056; the explicit
    // length keeps the zero byte.
    TestSupport::WriteFileBytes(Path("ten"), std::string("0123\0" "5678\n", 10));
    EXPECT_EQ(Platform::ReadWholeFile(ToWide(Path("ten")), 10, out), Platform::FileReadResult::Read);
    EXPECT_EQ(out, std::string("0123\0" "5678\n", 10));
    // The limit is inclusive: ten bytes pass at 10 and fail at 9.
    EXPECT_EQ(Platform::ReadWholeFile(ToWide(Path("ten")), 9, out), Platform::FileReadResult::TooLarge);
    EXPECT_TRUE(out.empty());

    TestSupport::WriteFileBytes(Path("empty"), "");
    EXPECT_EQ(Platform::ReadWholeFile(ToWide(Path("empty")), 0, out), Platform::FileReadResult::Read);
    EXPECT_EQ(Platform::ReadWholeFile(ToWide(m_folder), 1 << 20, out), Platform::FileReadResult::Failed);
    EXPECT_TRUE(out.empty());
}
