// Which files and folders the file functions flush, and in which order. This program
// defines fsync itself, so that every flush of the program's own code passes here first and
// is then done by the kernel (or, when a test asks, fails as a full disk would).

#include "Core/Archive/CompressedFileOutputArchive.h"
#include "Core/Compression/CompressionUtilities.h"
#include "Platform/FileSystem.h"

#include "TempFolderFixture.h"

#include <cerrno>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
struct SyncEvent
{
    dev_t device;
    ino_t inode;
    bool isFolder;
    // What the watched path held when the flush was asked for.
    std::string watchedContent;
};

std::vector<SyncEvent> g_syncs;
bool g_recording = false;
// The path whose content each flush notes (the file being replaced).
std::string g_watched;
// Non-zero: the next flush of a file fails with this error number.
int g_failFileSync = 0;
} // namespace

extern "C" int fsync(int fd)
{
    if (g_recording)
    {
        struct stat st;
        if (::fstat(fd, &st) == 0)
        {
            const bool isFolder = S_ISDIR(st.st_mode);
            g_syncs.push_back({st.st_dev, st.st_ino, isFolder,
                               g_watched.empty() ? std::string() : TestSupport::ReadFileBytes(g_watched)});
            if (!isFolder && g_failFileSync != 0)
            {
                errno = g_failFileSync;
                g_failFileSync = 0;
                return -1;
            }
        }
    }
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

class FolderSyncTest : public TempFolderTest
{
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        g_syncs.clear();
        g_watched.clear();
        g_failFileSync = 0;
        g_recording = true;
    }

    void TearDown() override
    {
        g_recording = false;
        g_syncs.clear();
        g_watched.clear();
        g_failFileSync = 0;
        TempFolderTest::TearDown();
    }

    bool IsTheFolder(const SyncEvent& event) const
    {
        struct stat st;
        return ::stat(m_folder.c_str(), &st) == 0 && event.isFolder && event.device == st.st_dev &&
               event.inode == st.st_ino;
    }

    bool FolderWasSynced() const
    {
        for (const SyncEvent& event : g_syncs)
            if (IsTheFolder(event))
                return true;
        return false;
    }

    std::string Path(const char* name) const { return m_folder + "/" + name; }
};

namespace
{
// The writers of every file the player would miss: a save or cached area (compressed), and
// the settings, achievements and statistics (plain bytes). Each replaces path with content.
struct Writer
{
    const char* name;
    std::function<bool(const std::wstring& path, const std::string& content)> write;
};

const Writer Writers[] = {
    {"plain", [](const std::wstring& path, const std::string& content)
     { return Platform::ReplaceFileAtomically(path, content.data(), content.size()) == Platform::FileReplaceResult::Replaced; }},
    {"compressed", [](const std::wstring& path, const std::string& content)
     { return CompressBufferToFile(path.c_str(), content.data(), static_cast<int32_t>(content.size())); }},
    {"compressed archive",
     [](const std::wstring& path, const std::string& content)
     {
         CompressedFileOutputArchive archive(path.c_str());
         archive.Write(content.data(), static_cast<int32_t>(content.size()));
         return archive.Close();
     }},
};
} // namespace

// The new file is on the disk before the rename makes it the file (so a power cut cannot
// leave an empty or cut file behind the name), and the folder after it (so the rename stays).
TEST_F(FolderSyncTest, ReplacingAFileSyncsItBeforeTheRenameAndItsFolderAfter)
{
    for (const Writer& writer : Writers)
    {
        SCOPED_TRACE(writer.name);
        const std::string path = Path("save.bin");
        TestSupport::WriteFileBytes(path, "old");
        const std::string old = TestSupport::ReadFileBytes(path);
        g_syncs.clear();
        g_watched = path;
        ASSERT_TRUE(writer.write(ToWide(path), "new content"));
        const std::string written = TestSupport::ReadFileBytes(path);
        EXPECT_NE(written, old);
        struct stat st;
        ASSERT_EQ(::stat(path.c_str(), &st), 0);

        ASSERT_EQ(g_syncs.size(), 2u);
        // First the new file itself, while the name still holds the old content.
        EXPECT_FALSE(g_syncs[0].isFolder);
        EXPECT_EQ(g_syncs[0].inode, st.st_ino);
        EXPECT_EQ(g_syncs[0].watchedContent, old);
        // Then the folder, once the name holds the new content.
        EXPECT_TRUE(IsTheFolder(g_syncs[1]));
        EXPECT_EQ(g_syncs[1].watchedContent, written);
        EXPECT_FALSE((::access((path + ".tmp").c_str(), F_OK) == 0));
    }
}

// A save interrupted where the disk refuses to flush it is reported, and the old file stays
// whole under its name with no temporary left behind.
TEST_F(FolderSyncTest, AFailedFlushLeavesTheOldFile)
{
    for (const Writer& writer : Writers)
    {
        SCOPED_TRACE(writer.name);
        const std::string path = Path("save.bin");
        TestSupport::WriteFileBytes(path, "old");
        LastFileError = 0;
        g_failFileSync = ENOSPC;
        EXPECT_FALSE(writer.write(ToWide(path), "new content"));
        EXPECT_EQ(TestSupport::ReadFileBytes(path), "old");
        EXPECT_FALSE((::access((path + ".tmp").c_str(), F_OK) == 0));
        if (std::string(writer.name) != "plain")
        {
            EXPECT_EQ(LastFileError, ENOSPC);
        }
    }
}

TEST_F(FolderSyncTest, AnAppendThatMakesTheFileFlushesItsFolder)
{
    ASSERT_TRUE(Platform::AppendToFileDurably(ToWide(Path("log.jsonl")), "one\n", 4));
    EXPECT_TRUE(FolderWasSynced());
    EXPECT_EQ(TestSupport::ReadFileBytes(Path("log.jsonl")), "one\n");
}
