/*
 * Checks a PNG encoder by decoding what it wrote instead of comparing bytes. Decode walks the
 * chunks, checks each CRC, joins and inflates the image data and returns rows of RGB samples. The
 * test encodes a small grey picture at full and at half size and compares the decoded sizes and
 * samples. The reader handles only three 8-bit channels per pixel and rows with filter byte 0.
 */
#include "FrameCapture.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
// PNG numbers have their high byte first. The cast keeps bytes from 0x80 up from being
// sign-extended into the bits above.
uint32_t Big32(const std::string& bytes, size_t at)
{
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

// The size and the unfiltered rows (filter byte dropped) of a PNG the capture wrote.
struct Decoded
{
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<std::vector<int>> rows;
};

Decoded Decode(const std::string& png)
{
    Decoded decoded;
    EXPECT_EQ(std::string("\x89PNG\r\n\x1a\n", 8), png.substr(0, 8));
    std::string packed;
    // Length, type and CRC take 12 bytes around the data, so the walk ends when not even an empty
    // chunk fits.
    for (size_t at = 8; at + 12 <= png.size();)
    {
        const uint32_t length = Big32(png, at);
        const std::string type = png.substr(at + 4, 4);
        const std::string data = png.substr(at + 8, length);
        // The CRC covers type and data but not the length field, hence the start at + 4 and the
        // size length + 4.
        EXPECT_EQ(crc32(0L, reinterpret_cast<const Bytef*>(png.data() + at + 4), length + 4),
                  Big32(png, at + 8 + length))
            << type;
        if (type == "IHDR")
        {
            decoded.width = Big32(data, 0);
            decoded.height = Big32(data, 4);
        }
        else if (type == "IDAT")
            packed += data;
        at += 12 + length;
    }
    // Each row has one filter byte before its samples: a 4 x 2 picture needs 2 * (4 * 3 + 1) = 26
    // bytes.
    std::string raw(decoded.height * (decoded.width * 3 + 1), '\0');
    uLongf rawSize = raw.size();
    EXPECT_EQ(Z_OK, uncompress(reinterpret_cast<Bytef*>(&raw[0]), &rawSize,
                               reinterpret_cast<const Bytef*>(packed.data()), packed.size()));
    for (uint32_t y = 0; y < decoded.height; ++y)
    {
        const size_t start = y * (decoded.width * 3 + 1);
        EXPECT_EQ(0, raw[start]) << "row " << y << " is unfiltered";
        std::vector<int> row;
        for (uint32_t i = 0; i < decoded.width * 3; ++i)
            row.push_back(static_cast<uint8_t>(raw[start + 1 + i]));
        decoded.rows.push_back(row);
    }
    return decoded;
}
} // namespace

// Rows are written top first from pixels read bottom first, and a scaled picture holds the
// mean of each block.
TEST(FrameCaptureTest, WritesTheTopRowFirstAndScalesByTheBlockMean)
{
    // 4 x 2, bottom row first: bottom row greys 0, 10, 20, 30; top row 100, 110, 120, 130.
    std::vector<uint8_t> rgb;
    for (int value : {0, 10, 20, 30, 100, 110, 120, 130})
        rgb.insert(rgb.end(), 3, static_cast<uint8_t>(value));

    const Decoded whole = Decode(TestSupport::EncodePng(rgb, 4, 2));
    EXPECT_EQ(4u, whole.width);
    EXPECT_EQ(2u, whole.height);
    ASSERT_EQ(2u, whole.rows.size());
    EXPECT_EQ(100, whole.rows[0][0]);
    // Sample 9 is the red of the fourth pixel.
    EXPECT_EQ(130, whole.rows[0][9]);
    EXPECT_EQ(0, whole.rows[1][0]);

    const Decoded half = Decode(TestSupport::EncodePng(rgb, 4, 2, 50));
    EXPECT_EQ(2u, half.width);
    EXPECT_EQ(1u, half.height);
    ASSERT_EQ(1u, half.rows.size());
    // The left 2 x 2 block averages 220 / 4 = 55, the right one 300 / 4 = 75.
    EXPECT_EQ((0 + 10 + 100 + 110) / 4, half.rows[0][0]);
    EXPECT_EQ((20 + 30 + 120 + 130) / 4, half.rows[0][3]);

    EXPECT_TRUE(TestSupport::EncodePng(std::vector<uint8_t>(5), 4, 2).empty()) << "too few pixels";
    EXPECT_TRUE(TestSupport::EncodePng(rgb, 0, 2).empty());
}
