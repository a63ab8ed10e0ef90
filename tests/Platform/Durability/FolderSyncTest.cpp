// Which folders the file functions flush. This program defines fsync itself, so that every
// flush of the program's own code passes here first and is then done by the kernel.

#include "Platform/FileSystem.h"

#include "TempFolderFixture.h"

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <utility>
#include <vector>

namespace
{
// Device and inode of every folder flushed since the last Clear.
std::vector<std::pair<dev_t, ino_t>> g_syncedFolders;
bool g_recording = false;
} // namespace

extern "C" int fsync(int fd)
{
    if (g_recording)
    {
        struct stat st;
        if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode))
            g_syncedFolders.emplace_back(st.st_dev, st.st_ino);
    }
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

class FolderSyncTest : public TempFolderTest
{
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        g_syncedFolders.clear();
        g_recording = true;
    }

    void TearDown() override
    {
        g_recording = false;
        g_syncedFolders.clear();
        TempFolderTest::TearDown();
    }

    bool FolderWasSynced() const
    {
        struct stat st;
        if (::stat(m_folder.c_str(), &st) != 0)
            return false;
        for (const auto& folder : g_syncedFolders)
            if (folder.first == st.st_dev && folder.second == st.st_ino)
                return true;
        return false;
    }

    std::string Path(const char* name) const { return m_folder + "/" + name; }
};

// The rename is an entry of the folder: without flushing the folder, a power cut may bring
// back the old file (or none) although the replacement was reported.
TEST_F(FolderSyncTest, ReplacingAFileFlushesItsFolder)
{
    TestSupport::WriteFileBytes(Path("settings.xml"), "old");
    g_syncedFolders.clear();
    ASSERT_EQ(Platform::ReplaceFileAtomically(ToWide(Path("settings.xml")), "new", 3),
              Platform::FileReplaceResult::Replaced);
    EXPECT_TRUE(FolderWasSynced());
    EXPECT_EQ(TestSupport::ReadFileBytes(Path("settings.xml")), "new");
}

TEST_F(FolderSyncTest, AnAppendThatMakesTheFileFlushesItsFolder)
{
    ASSERT_TRUE(Platform::AppendToFileDurably(ToWide(Path("log.jsonl")), "one\n", 4));
    EXPECT_TRUE(FolderWasSynced());
    EXPECT_EQ(TestSupport::ReadFileBytes(Path("log.jsonl")), "one\n");
}
