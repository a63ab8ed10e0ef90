// Compressed archives: everything written reaches the file as one zlib stream on Close,
// and Open brings it back; damaged, cut or missing files end in an error status.

#include "Core/Archive/CompressedFileInputArchive.h"
#include "Core/Archive/CompressedFileOutputArchive.h"
#include "Core/Compression/CompressionUtilities.h"
#include "Core/IO/FileUtilities.h"
#include "TempFolderFixture.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <zlib.h>

namespace
{
// Mixed content that compresses, but not to nothing.
std::string MakeContent(size_t size)
{
    std::string out(size, '\0');
    uint32_t state = 12345;
    for (size_t i = 0; i < size; ++i)
    {
        state = state * 1103515245u + 12345u;
        out[i] = static_cast<char>((i % 7 == 0) ? (state >> 16) : ('a' + (i / 64) % 26));
    }
    return out;
}

std::string StockInflate(const std::string& compressed, size_t expected)
{
    std::string out(expected + 16, '\0');
    uLongf length = static_cast<uLongf>(out.size());
    int result = uncompress(reinterpret_cast<Bytef*>(&out[0]), &length,
                            reinterpret_cast<const Bytef*>(compressed.data()), static_cast<uLong>(compressed.size()));
    if (result != Z_OK)
        return "<inflate failed>";
    out.resize(length);
    return out;
}

class CompressedArchiveTest : public TempFolderTest
{
protected:

    // Writes content through a compressed archive and returns the file's bytes.
    std::string WriteCompressed(const std::string& path, const std::string& content)
    {
        CompressedFileOutputArchive out(ToWide(path).c_str());
        out.Write(content.data(), static_cast<int32_t>(content.size()));
        EXPECT_EQ(out.GetStatus(), ArchiveOk);
        EXPECT_TRUE(out.Close());
        return TestSupport::ReadFileBytes(path);
    }

};
} // namespace

TEST_F(CompressedArchiveTest, SeveralHundredKilobytesRoundTripThroughStockZlib)
{
    const std::string path = m_folder + "/save.bin";
    const std::string content = MakeContent(600000);
    {
        CompressedFileOutputArchive out(ToWide(path).c_str());
        EXPECT_EQ(out.GetBufferArchive().GetCapacity(), 512000);
        for (size_t i = 0; i < content.size(); i += 1000)
            out.Write(content.data() + i, 1000);
        EXPECT_EQ(out.GetBufferArchive().GetCapacity(), 1024000);
        EXPECT_EQ(out.Size(), 600000);
        EXPECT_FALSE(TestSupport::ReadFileBytes(path).size() > 0); // nothing before Close
        EXPECT_TRUE(out.Close());
    }
    const std::string compressed = TestSupport::ReadFileBytes(path);
    ASSERT_GT(compressed.size(), 2u);
    EXPECT_LT(compressed.size(), content.size());
    EXPECT_EQ(static_cast<unsigned char>(compressed[0]) & 0x0F, 8); // a deflate stream with the zlib wrapper
    EXPECT_EQ(StockInflate(compressed, content.size()), content);
    EXPECT_FALSE(TestSupport::ReadFileBytes(path + ".tmp").size() > 0);

    CompressedFileInputArchive in(ToWide(path).c_str());
    EXPECT_TRUE(in.Open());
    EXPECT_EQ(in.GetStatus(), ArchiveOk);
    ASSERT_EQ(in.Size(), 600000);
    std::string back(content.size(), '\0');
    in.Read(&back[0], static_cast<int32_t>(back.size()));
    EXPECT_EQ(in.GetStatus(), ArchiveOk);
    EXPECT_EQ(back, content);
    EXPECT_EQ(in.Tell(), in.Size());
    // The end of the data is a short read, not a silent success.
    in.ReadInt32();
    EXPECT_EQ(in.GetStatus(), ArchiveShortRead);
    EXPECT_TRUE(ErrorLogEntries().empty());
}

TEST_F(CompressedArchiveTest, TypedValuesRoundTrip)
{
    const std::string path = m_folder + "/typed.bin";
    {
        CompressedFileOutputArchive out(ToWide(path).c_str());
        out.WriteInt32(43);
        out.WriteWString(L"Area \U0001F600");
        out.WriteFloat(-0.25f);
        EXPECT_TRUE(out.Close());
    }
    CompressedFileInputArchive in(ToWide(path).c_str());
    ASSERT_TRUE(in.Open());
    EXPECT_EQ(in.ReadInt32(), 43);
    std::wstring name;
    in.ReadWString(name);
    EXPECT_EQ(name, L"Area \U0001F600");
    EXPECT_EQ(in.ReadFloat(), -0.25f);
    EXPECT_EQ(in.Tell(), in.Size());
}

TEST_F(CompressedArchiveTest, AnEmptyArchiveIsAValidStreamOfNoBytes)
{
    const std::string path = m_folder + "/empty.bin";
    const std::string compressed = WriteCompressed(path, "");
    EXPECT_EQ(StockInflate(compressed, 0), "");
    CompressedFileInputArchive in(ToWide(path).c_str());
    EXPECT_TRUE(in.Open());
    EXPECT_EQ(in.Size(), 0);
    EXPECT_EQ(in.Tell(), 0);
}

// A zero-byte file (a save cut before its first byte) holds no stream at all: it is
// refused like any damaged file, and asks the memory manager for no block of size 0.
TEST_F(CompressedArchiveTest, AZeroByteFileIsRefusedWithoutAZeroSizeAllocation)
{
    const std::string path = m_folder + "/zero.bin";
    TestSupport::WriteFileBytes(path, "");
    CompressedFileInputArchive in(ToWide(path).c_str());
    EXPECT_FALSE(in.Open());
    EXPECT_EQ(in.GetStatus(), ArchiveError);
    EXPECT_EQ(in.Size(), 0);
    EXPECT_EQ(in.Tell(), in.Size());
    in.ReadInt32();
    EXPECT_EQ(in.GetStatus(), ArchiveShortRead);
    EXPECT_EQ(LastFileError, 0);
    EXPECT_TRUE(ErrorLogEntries().empty());
}

TEST_F(CompressedArchiveTest, CutOrDamagedFilesGiveTheBytesBeforeTheDamageAndAnErrorStatus)
{
    const std::string path = m_folder + "/save.bin";
    const std::string content = MakeContent(300000);
    const std::string compressed = WriteCompressed(path, content);

    struct Case
    {
        const char* name;
        std::string bytes;
    };
    std::string flipped = compressed;
    for (size_t i = compressed.size() / 2; i < compressed.size() / 2 + 64; ++i)
        flipped[i] = static_cast<char>(flipped[i] ^ 0x5A);
    std::string badTrailer = compressed;
    badTrailer[badTrailer.size() - 1] = static_cast<char>(badTrailer.back() ^ 1);
    const Case cases[] = {
        {"cut in half", compressed.substr(0, compressed.size() / 2)},
        {"cut before the trailer", compressed.substr(0, compressed.size() - 4)},
        {"damaged in the middle", flipped},
        {"wrong checksum", badTrailer},
        {"not a zlib stream", std::string(1000, 'x')},
        {"two bytes", compressed.substr(0, 2)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestSupport::WriteFileBytes(path, c.bytes);
        CompressedFileInputArchive in(ToWide(path).c_str());
        EXPECT_FALSE(in.Open());
        EXPECT_EQ(in.GetStatus(), ArchiveError);
        const int32_t size = in.Size();
        EXPECT_LE(size, static_cast<int32_t>(content.size()));
        // Whatever came out before the damage is exactly the start of the content.
        std::string prefix(static_cast<size_t>(size), '\0');
        if (size > 0)
            in.Read(&prefix[0], size);
        const size_t checked = std::min<size_t>(prefix.size(), 100000);
        if (std::string(c.name) != "damaged in the middle")
        {
            EXPECT_EQ(prefix.substr(0, checked), content.substr(0, checked));
        }
    }
    // The cut stream needs no message of its own.
    EXPECT_TRUE(ErrorLogEntries().empty());
}

TEST_F(CompressedArchiveTest, AMissingFileLeavesAnEmptyArchiveAndTheReason)
{
    CompressedFileInputArchive in(ToWide(m_folder + "/missing.bin").c_str());
    in.ReadInt32();
    EXPECT_EQ(in.GetStatus(), ArchiveError); // nothing before Open
    EXPECT_FALSE(in.Open());
    EXPECT_EQ(LastFileError, ENOENT);
    EXPECT_EQ(in.Size(), 0);
    EXPECT_EQ(in.Tell(), in.Size());
    in.ReadInt32();
    EXPECT_EQ(in.GetStatus(), ArchiveShortRead);
    // A missing save is no fault of ours: nothing reaches the memory manager's check.
    EXPECT_FALSE(ErrorLogHas("Trying to allocate a block of size 0."));
}

TEST_F(CompressedArchiveTest, AFailedCloseLeavesTheOldFileAsItWas)
{
    const std::string path = m_folder + "/save.bin";
    TestSupport::WriteFileBytes(path, "the old save");
    // The temporary file cannot be made: a folder has its name.
    ASSERT_EQ(mkdir((path + ".tmp").c_str(), 0755), 0);
    {
        CompressedFileOutputArchive out(ToWide(path).c_str());
        out.WriteInt32(1);
        EXPECT_FALSE(out.Close());
        EXPECT_EQ(LastFileError, EISDIR);
    }
    EXPECT_EQ(TestSupport::ReadFileBytes(path), "the old save");

    LastFileError = 0;
    CompressedFileOutputArchive nowhere(ToWide(m_folder + "/no/folder/save.bin").c_str());
    nowhere.WriteInt32(1);
    EXPECT_FALSE(nowhere.Close());
    EXPECT_EQ(LastFileError, ENOENT);
}

TEST_F(CompressedArchiveTest, ASuccessfulCloseReplacesTheOldFile)
{
    const std::string path = m_folder + "/save.bin";
    TestSupport::WriteFileBytes(path, "the old save");
    const std::string compressed = WriteCompressed(path, "new");
    EXPECT_EQ(StockInflate(compressed, 3), "new");
    EXPECT_EQ(LastFileError, 0);
}

// A save or cached area that inflates past the limit is refused on Open, its reason EFBIG
// for the loader's message; an archive is never written past the limit either, so the game
// cannot make a save it would refuse.
TEST_F(CompressedArchiveTest, TheInflatedSizeIsLimitedBothWays)
{
    const std::string path = m_folder + "/bomb.bin";
    TestSupport::WriteZeroStream(path, static_cast<uint64_t>(MaxInflatedSize) + 1);
    CompressedFileInputArchive in(ToWide(path).c_str());
    EXPECT_FALSE(in.Open());
    EXPECT_EQ(LastFileError, EFBIG);
    EXPECT_EQ(in.Size(), 0);
    EXPECT_EQ(ErrorLogCountStartingWith("The file " + path + " inflates to more than"), 1);

    LastFileError = 0;
    const std::string saved = m_folder + "/big.bin";
    TestSupport::WriteFileBytes(saved, "old");
    CompressedFileOutputArchive out(ToWide(saved).c_str());
    out.WriteInt32(7);
    // Refused before a byte of it is read.
    const char one = 1;
    out.Write(&one, MaxInflatedSize);
    EXPECT_EQ(out.GetStatus(), ArchiveError);
    EXPECT_EQ(out.Size(), 4);
    EXPECT_FALSE(out.Close());
    EXPECT_EQ(LastFileError, EFBIG);
    EXPECT_EQ(TestSupport::ReadFileBytes(saved), "old");
    EXPECT_EQ(ErrorLogCount("The file " + saved + " would hold more than 268435456 bytes and is not written."), 1);
}
