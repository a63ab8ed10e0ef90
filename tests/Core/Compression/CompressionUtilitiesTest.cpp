// The zlib helpers behind the compressed archives.

#include "Core/Archive/MemoryOutputArchive.h"
#include "Core/Compression/CompressionUtilities.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/IO/FileUtilities.h"
#include "HeldBytesAllocator.h"
#include "TempFolderFixture.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <zlib.h>

namespace
{
class CompressionUtilitiesTest : public TempFolderTest
{
};

// The content as one stream of stock zlib at the given level.
std::string StockCompress(const std::string& content, int level)
{
    std::string compressed(compressBound(static_cast<uLong>(content.size())), '\0');
    uLongf length = static_cast<uLongf>(compressed.size());
    const int result = compress2(reinterpret_cast<Bytef*>(&compressed[0]), &length,
                                 reinterpret_cast<const Bytef*>(content.data()), static_cast<uLong>(content.size()), level);
    EXPECT_EQ(Z_OK, result);
    compressed.resize(result == Z_OK ? length : 0);
    return compressed;
}
} // namespace

TEST_F(CompressionUtilitiesTest, AStreamMadeByStockZlibInflatesInChunksAcrossGrowth)
{
    // Larger than one 16384-byte chunk and than the archive's initial capacity.
    std::string content;
    for (int i = 0; i < 20000; ++i)
        content += std::to_string(i * 7919) + ",";
    const std::string compressed = StockCompress(content, 9);
    ASSERT_FALSE(compressed.empty());
    // Bytes after the end of the stream are not part of it.
    const std::string path = m_folder + "/stock.bin";
    TestSupport::WriteFileBytes(path, compressed + "trailing");

    MemoryOutputArchive out(100);
    EXPECT_TRUE(DecompressFileToArchive(ToWide(path).c_str(), out));
    ASSERT_EQ(out.Size(), static_cast<int32_t>(content.size()));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(out.GetBuffer()), content.size()), content);
}

TEST_F(CompressionUtilitiesTest, CompressBufferToFileWritesABareZlibStream)
{
    const std::string path = m_folder + "/out.bin";
    const std::string content(100000, 'q');
    ASSERT_TRUE(CompressBufferToFile(ToWide(path).c_str(), content.data(), static_cast<int32_t>(content.size())));
    const std::string compressed = TestSupport::ReadFileBytes(path);
    std::string back(content.size(), '\0');
    uLongf length = static_cast<uLongf>(back.size());
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(&back[0]), &length,
                         reinterpret_cast<const Bytef*>(compressed.data()), static_cast<uLong>(compressed.size())),
              Z_OK);
    EXPECT_EQ(back, content);

    EXPECT_FALSE(CompressBufferToFile(ToWide(path).c_str(), nullptr, 10));
    EXPECT_NE(LastFileError, 0);
    EXPECT_EQ(TestSupport::ReadFileBytes(path), compressed);
}

TEST_F(CompressionUtilitiesTest, AZeroByteFileInflatesNothingWithoutAZeroSizeAllocation)
{
    const std::string path = m_folder + "/zero.bin";
    TestSupport::WriteFileBytes(path, "");
    MemoryOutputArchive out(16);
    EXPECT_FALSE(DecompressFileToArchive(ToWide(path).c_str(), out));
    EXPECT_EQ(out.Size(), 0);
    EXPECT_EQ(LastFileError, 0);
    EXPECT_TRUE(ErrorLogEntries().empty());
}

TEST_F(CompressionUtilitiesTest, InflatingStraightIntoMemoryGivesTheBytesAndResultOfThePiecewiseInflate)
{
    // Many chunks at a high ratio, over pieces of every size (they double up to a cap, which
    // several take); then the same stream damaged past its first chunks and cut short.
    std::string content;
    for (int i = 0; i < 1000000; ++i)
        content += static_cast<char>('a' + (i / 1000) % 26);
    const std::string compressed = StockCompress(content, 6);
    ASSERT_FALSE(compressed.empty());
    std::string damaged = compressed;
    damaged[damaged.size() / 2] ^= 0x5A;
    const std::string cases[] = {compressed, damaged, compressed.substr(0, compressed.size() / 2)};
    for (const std::string& bytes : cases)
    {
        const std::string path = m_folder + "/stream.bin";
        TestSupport::WriteFileBytes(path, bytes);
        MemoryOutputArchive piecewise(16);
        MemoryOutputArchive direct(16);
        const bool piecewiseOk = DecompressFileToArchive(ToWide(path).c_str(), piecewise);
        const int64_t inflatedBefore = InflatedByteCount();
        EXPECT_EQ(DecompressFileToMemory(ToWide(path).c_str(), direct), piecewiseOk);
        // Each byte is inflated once (a damaged step's bytes are inflated, not kept).
        const int64_t inflated = InflatedByteCount() - inflatedBefore;
        EXPECT_GE(inflated, direct.Size());
        EXPECT_LE(inflated, direct.Size() + 16384);
        ASSERT_EQ(direct.Size(), piecewise.Size());
        EXPECT_EQ(std::memcmp(direct.GetBuffer(), piecewise.GetBuffer(), static_cast<size_t>(direct.Size())), 0);
        if (&bytes == &cases[0])
        {
            // One block of the exact size: no doubling.
            EXPECT_EQ(direct.GetCapacity(), direct.Size());
            EXPECT_EQ(inflated, static_cast<int64_t>(content.size()));
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(direct.GetBuffer()), content.size()), content);
        }
    }
}

// A small file of zeros that inflates past the limit is refused at the limit, with its
// message and EFBIG, and nothing near the size of the limit is ever allocated: the bytes are
// counted before the buffer is taken, and no more than a fraction of them is held at once.
TEST_F(CompressionUtilitiesTest, AStreamPastTheInflationLimitIsRefusedWithoutAllocatingItsSize)
{
    const std::string path = m_folder + "/bomb.bin";
    TestSupport::WriteZeroStream(path, static_cast<uint64_t>(MaxInflatedSize) + (1u << 20));
    ASSERT_LT(TestSupport::ReadFileBytes(path).size(), 1u << 20);

    MemoryOutputArchive out(16);
    HeldBytesAllocator recorder;
    MemoryAllocator* previous = GetMemoryManager().GetCurrentAllocator();
    GetMemoryManager().SetCurrentAllocator(&recorder);
    const int64_t inflatedBefore = InflatedByteCount();
    const bool inflated = DecompressFileToMemory(ToWide(path).c_str(), out);
    const int64_t inflatedBytes = InflatedByteCount() - inflatedBefore;
    GetMemoryManager().SetCurrentAllocator(previous);

    EXPECT_FALSE(inflated);
    // One pass that stops at the limit: a counting pass before the real one would inflate
    // the limit twice.
    EXPECT_GT(inflatedBytes, static_cast<int64_t>(MaxInflatedSize));
    EXPECT_LE(inflatedBytes, static_cast<int64_t>(MaxInflatedSize) + (1 << 20));
    EXPECT_EQ(LastFileError, EFBIG);
    EXPECT_EQ(out.Size(), 0);
    EXPECT_LT(out.GetCapacity(), 1 << 20);
    EXPECT_LT(recorder.largest, 1u << 20);
    EXPECT_LT(recorder.mostHeld, 48u << 20);
    EXPECT_TRUE(ErrorLogHas("The file " + path + " inflates to more than 268435456 bytes and is refused."));
}

// A stream too large to keep while it is counted (tens of megabytes) is inflated a second
// time into one block of its exact size: whole, it gives its bytes; cut short, the bytes
// and result the piecewise inflate gives.
TEST_F(CompressionUtilitiesTest, AStreamLargerThanThePiecesKeptComesWholeInOneBlock)
{
    const uint64_t size = 64u << 20;
    const std::string path = m_folder + "/large.bin";
    TestSupport::WriteZeroStream(path, size);
    const std::string whole = TestSupport::ReadFileBytes(path);
    const std::string cases[] = {whole, whole.substr(0, whole.size() * 3 / 4)};
    for (const std::string& bytes : cases)
    {
        SCOPED_TRACE(bytes.size());
        TestSupport::WriteFileBytes(path, bytes);
        MemoryOutputArchive piecewise(16);
        MemoryOutputArchive direct(16);
        const bool piecewiseOk = DecompressFileToArchive(ToWide(path).c_str(), piecewise);
        EXPECT_EQ(&bytes == &cases[0], piecewiseOk);
        EXPECT_EQ(piecewiseOk, DecompressFileToMemory(ToWide(path).c_str(), direct));
        ASSERT_EQ(piecewise.Size(), direct.Size());
        EXPECT_EQ(direct.GetCapacity(), direct.Size());
        EXPECT_EQ(0, std::memcmp(direct.GetBuffer(), piecewise.GetBuffer(), static_cast<size_t>(direct.Size())));
        if (&bytes == &cases[0])
            EXPECT_EQ(static_cast<int32_t>(size), direct.Size());
        else
            EXPECT_GT(direct.Size(), 0);
    }
}

// A small file is inflated into blocks of about its size: the pieces the bytes collect in
// start small rather than at their largest.
TEST_F(CompressionUtilitiesTest, ASmallFileInflatesWithoutALargeBlock)
{
    const std::string content(1000, 'q');
    const std::string compressed = StockCompress(content, 6);
    ASSERT_FALSE(compressed.empty());
    const std::string path = m_folder + "/small.bin";
    TestSupport::WriteFileBytes(path, compressed);

    MemoryOutputArchive out(16);
    HeldBytesAllocator recorder;
    MemoryAllocator* previous = GetMemoryManager().GetCurrentAllocator();
    GetMemoryManager().SetCurrentAllocator(&recorder);
    const bool inflated = DecompressFileToMemory(ToWide(path).c_str(), out);
    GetMemoryManager().SetCurrentAllocator(previous);

    ASSERT_TRUE(inflated);
    ASSERT_EQ(out.Size(), static_cast<int32_t>(content.size()));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(out.GetBuffer()), content.size()), content);
    EXPECT_LE(recorder.largest, 16384u);
}

// The piecewise form delivers nothing past the limit either.
TEST_F(CompressionUtilitiesTest, ThePiecewiseInflateStopsAtTheLimit)
{
    const std::string path = m_folder + "/bomb.bin";
    TestSupport::WriteZeroStream(path, static_cast<uint64_t>(MaxInflatedSize) + (1u << 20));
    // An archive that takes every piece and keeps nothing: the limit, not the archive, must
    // stop the inflate.
    struct CountingArchive final : public OutputArchive
    {
        void Write(const void*, int32_t size) override
        {
            m_status = ArchiveOk;
            m_written += size;
        }
        void Seek(int32_t) override {}
        int32_t Tell() override { return 0; }
        int32_t Size() override { return 0; }
        int64_t m_written = 0;
    } counter;
    EXPECT_FALSE(DecompressFileToArchive(ToWide(path).c_str(), counter));
    EXPECT_EQ(LastFileError, EFBIG);
    EXPECT_LE(counter.m_written, MaxInflatedSize);
    EXPECT_GT(counter.m_written, MaxInflatedSize - 16384 - 1);
}

// A file larger than any stream that inflates within the limit is refused by its size before
// any of it is read (a sparse file: its size costs no disk).
TEST_F(CompressionUtilitiesTest, AFileTooLargeForTheLimitIsRefusedByItsSizeUnread)
{
    const std::string path = m_folder + "/huge.bin";
    const uint64_t bound = compressBound(static_cast<uLong>(MaxInflatedSize));
    TestSupport::WriteFileBytes(path, "x");
    std::filesystem::resize_file(path, bound + 1);

    HeldBytesAllocator recorder;
    MemoryAllocator* previous = GetMemoryManager().GetCurrentAllocator();
    GetMemoryManager().SetCurrentAllocator(&recorder);
    MemoryOutputArchive direct(16);
    MemoryOutputArchive piecewise(16);
    const bool directOk = DecompressFileToMemory(ToWide(path).c_str(), direct);
    const int directError = LastFileError;
    const bool piecewiseOk = DecompressFileToArchive(ToWide(path).c_str(), piecewise);
    GetMemoryManager().SetCurrentAllocator(previous);

    EXPECT_FALSE(directOk);
    EXPECT_FALSE(piecewiseOk);
    EXPECT_EQ(directError, EFBIG);
    EXPECT_EQ(LastFileError, EFBIG);
    EXPECT_EQ(direct.Size(), 0);
    EXPECT_EQ(piecewise.Size(), 0);
    EXPECT_LT(recorder.largest, 1u << 20);
    EXPECT_TRUE(ErrorLogHas("The file " + path +
                            " is larger than any stream that inflates to at most 268435456 bytes and is refused."));
}
