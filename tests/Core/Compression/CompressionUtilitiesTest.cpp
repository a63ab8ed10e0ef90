// The zlib helpers behind the compressed archives.

#include "Core/Archive/MemoryOutputArchive.h"
#include "Core/Compression/CompressionUtilities.h"
#include "Core/IO/FileUtilities.h"
#include "TempFolderFixture.h"

#include <cstring>
#include <string>
#include <zlib.h>

namespace
{
class CompressionUtilitiesTest : public TempFolderTest
{
};
} // namespace

TEST_F(CompressionUtilitiesTest, AStreamMadeByStockZlibInflatesInChunksAcrossGrowth)
{
    // Larger than one 16384-byte chunk and than the archive's initial capacity.
    std::string content;
    for (int i = 0; i < 20000; ++i)
        content += std::to_string(i * 7919) + ",";
    std::string compressed(compressBound(static_cast<uLong>(content.size())), '\0');
    uLongf length = static_cast<uLongf>(compressed.size());
    ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(&compressed[0]), &length,
                        reinterpret_cast<const Bytef*>(content.data()), static_cast<uLong>(content.size()), 9),
              Z_OK);
    compressed.resize(length);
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
    // Many chunks at a high ratio, so the buffer grows several times; then the same stream
    // damaged past its first chunks and cut short.
    std::string content;
    for (int i = 0; i < 300000; ++i)
        content += static_cast<char>('a' + (i / 1000) % 26);
    std::string compressed(compressBound(static_cast<uLong>(content.size())), '\0');
    uLongf length = static_cast<uLongf>(compressed.size());
    ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(&compressed[0]), &length,
                        reinterpret_cast<const Bytef*>(content.data()), static_cast<uLong>(content.size()), 6),
              Z_OK);
    compressed.resize(length);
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
        EXPECT_EQ(DecompressFileToMemory(ToWide(path).c_str(), direct), piecewiseOk);
        ASSERT_EQ(direct.Size(), piecewise.Size());
        EXPECT_EQ(std::memcmp(direct.GetBuffer(), piecewise.GetBuffer(), static_cast<size_t>(direct.Size())), 0);
        if (&bytes == &cases[0])
        {
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(direct.GetBuffer()), content.size()), content);
        }
    }
}
