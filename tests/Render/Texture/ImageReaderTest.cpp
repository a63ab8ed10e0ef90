// The Targa and DDS readers over bytes in memory and through the file system: formats,
// run-length packets, row order, mipmap chains, and refusal of broken files without
// reading beyond them.

#include "../RenderTestSupport.h"

#include "Render/Texture/DDSImage.h"
#include "Render/Texture/TargaImage.h"

#include <cstring>

using namespace RenderTestData;

namespace
{
bool LoadTga(TargaImage& image, const std::string& bytes)
{
    // A copy of exactly the file's size, so that a read past the end is caught by the
    // address sanitizer and by the fuzz targets.
    std::vector<uint8_t> copy(bytes.begin(), bytes.end());
    // An empty string is passed as a null pointer with size 0. The copy dies when this function
    // returns while the tests go on reading GetData(), so the image has to own its pixels. The
    // name test.tga comes back in the expected messages.
    return image.LoadFromMemory(copy.empty() ? nullptr : copy.data(), static_cast<uint32_t>(copy.size()), L"test.tga");
}

bool LoadDds(DDSImage& image, const std::string& bytes)
{
    // Sized to the byte as in LoadTga, so the buffer ends exactly where the file ends.
    std::vector<uint8_t> copy(bytes.begin(), bytes.end());
    return image.LoadFromMemory(copy.empty() ? nullptr : copy.data(), static_cast<uint32_t>(copy.size()), L"test.dds");
}

// Joins the bytes in the order the 32-bit images store them, blue first. The brace list gives the
// string its length, so zero bytes stay in it, as in Pixel(0, 0, 255, 255).
std::string Pixel(uint8_t b, uint8_t g, uint8_t r, uint8_t a)
{
    return std::string{static_cast<char>(b), static_cast<char>(g), static_cast<char>(r), static_cast<char>(a)};
}
} // namespace

class ImageReaderTest : public AppDataTest
{
};

// Each case is a 1 x 1 image, so its pixel bytes can be written out by hand. Types 2 and 3 store
// the pixels raw, and types 10 and 11 hold the same two kinds in run-length packets.
TEST_F(ImageReaderTest, TargaFormatsFollowTypeAndDepth)
{
    struct Case
    {
        uint8_t type;
        uint8_t depth;
        std::string pixels;
        TextureFormat format;
        TextureFormat internalFormat;
        int bits;
    };
    // In the packet cases the first 0x80 is a packet header: the high bit marks a run and the low
    // seven bits plus one give its length, here one pixel. The second 0x80 of type 11 is the grey
    // value itself.
    const Case cases[] = {
        {2, 24, std::string("\x10\x20\x30", 3), TextureFormat::BGR, TextureFormat::RGB8, 24},
        {2, 32, Pixel(0x10, 0x20, 0x30, 0x40), TextureFormat::BGRA, TextureFormat::RGBA8, 32},
        {3, 8, std::string("\x80", 1), TextureFormat::Luminance, TextureFormat::Luminance8, 8},
        {10, 32, std::string("\x80", 1) + Pixel(0x10, 0x20, 0x30, 0x40), TextureFormat::BGRA, TextureFormat::RGBA8, 32},
        {11, 8, std::string("\x80\x80", 2), TextureFormat::Luminance, TextureFormat::Luminance8, 8},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.type));
        TargaImage image;
        ASSERT_TRUE(LoadTga(image, TgaHeader(c.type, 1, 1, c.depth) + c.pixels));
        EXPECT_EQ(image.GetFormat(), c.format);
        EXPECT_EQ(image.GetInternalFormat(), c.internalFormat);
        EXPECT_EQ(image.GetBitsPerPixel(), c.bits);
        // One pixel takes bits / 8 bytes, for example 3 at 24 bits. Packet headers must not be
        // counted in the decoded size.
        EXPECT_EQ(image.GetDataSize(), static_cast<uint32_t>(c.bits / 8));
        EXPECT_FALSE(image.IsCompressed());
    }
    // The log is not cleared between the cases, so this one check covers the whole table.
    EXPECT_TRUE(ErrorLogMessages().empty());
}

TEST_F(ImageReaderTest, TargaRunLengthPacketsRepeatAndCopyPixels)
{
    // 130: the next pixel three times; 2: three literal pixels; 127 + 129 cut at the end.
    std::string data = std::string("\x82", 1) + Pixel(1, 2, 3, 4) + std::string("\x02", 1) + Pixel(5, 5, 5, 5) +
                       Pixel(6, 6, 6, 6) + Pixel(7, 7, 7, 7) + std::string("\x85", 1) + Pixel(9, 9, 9, 9);
    TargaImage image;
    // The first two packets fill 3 + 3 of the 8 pixels. The last header, 0x85, asks for a run of
    // six, of which only two still fit. The reader has to stop at the image's end and still accept
    // the file.
    ASSERT_TRUE(LoadTga(image, TgaHeader(10, 8, 1, 32) + data));
    const uint8_t* p = image.GetData();
    const uint8_t expected[8] = {1, 1, 1, 5, 6, 7, 9, 9};
    // Steps four bytes per pixel and compares the first byte, which is blue. The values differ
    // between packets, so a run of the wrong length shifts the sequence and shows up here.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(p[i * 4], expected[i]) << "pixel " << i;
    // The fourth byte of the first pixel shows that a run repeats the whole pixel, alpha included.
    EXPECT_EQ(p[3], 4);
}

TEST_F(ImageReaderTest, TargaRowsEndUpBottomFirstWhateverTheStoredOrder)
{
    // Two rows: bottom red, top blue. Stored bottom first, and top first with bit 0x20.
    const std::string red = Pixel(0, 0, 255, 255), blue = Pixel(255, 0, 0, 255);
    TargaImage bottomFirst, topFirst;
    ASSERT_TRUE(LoadTga(bottomFirst, TgaHeader(2, 2, 2, 32) + red + red + blue + blue));
    ASSERT_TRUE(LoadTga(topFirst, TgaHeader(2, 2, 2, 32, 0x20) + blue + blue + red + red));
    // 16 bytes are the whole image: 2 x 2 pixels of 4 bytes.
    EXPECT_EQ(0, std::memcmp(bottomFirst.GetData(), topFirst.GetData(), 16));
    // Row 0 is the bottom row, although this file stored it last. The stored bytes are blue first,
    // but GetPixel answers with red in x and blue in z, scaled so that 255 becomes 1.0.
    Vector4 bottom = topFirst.GetPixel(0, 0);
    EXPECT_FLOAT_EQ(bottom.x, 1.0f);
    EXPECT_FLOAT_EQ(bottom.z, 0.0f);
    // Coordinates beyond the image are clamped to its edge.
    Vector4 top = topFirst.GetPixel(10, 10);
    EXPECT_FLOAT_EQ(top.z, 1.0f);
    EXPECT_FLOAT_EQ(top.w, 1.0f);
}

TEST_F(ImageReaderTest, BrokenTargaFilesAreRefusedWithTheirMessage)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        std::string message;
    };
    // The number in the colour mode message is the depth in bytes: 16 bits give 2, 40 give 5. The
    // truncated cases miss their size narrowly or hugely: 4 x 4 pixels of 4 bytes need 64 bytes
    // and get 63, while 65535 x 65535 x 4 does not fit in 32 bits, so the size check must not
    // wrap. In the packet cases 0x82 yields three of sixteen pixels, and 0x03 promises four
    // literal pixels but one follows.
    const Case cases[] = {
        {"colour-mapped", TgaHeader(1, 1, 1, 24) + "abc", "Trying to load unsupported TGA type:  1"},
        {"colour map present", TgaHeader(2, 1, 1, 24, 0, 0, 1) + "abc", "Trying to load unsupported TGA type:  2"},
        {"16-bit", TgaHeader(2, 1, 1, 16) + "ab", "Trying to load TGA with unsupported color mode:  2"},
        {"40-bit", TgaHeader(2, 1, 1, 40) + "abcde", "Trying to load TGA with unsupported color mode:  5"},
        {"24-bit greyscale", TgaHeader(3, 1, 1, 24) + "abc", "Trying to load TGA with unsupported color mode:  3"},
        {"short header", TgaHeader(2, 1, 1, 32).substr(0, 10), "Trying to load truncated TGA:  test.tga"},
        {"short pixels", TgaHeader(2, 4, 4, 32) + std::string(63, 'x'), "Trying to load truncated TGA:  test.tga"},
        {"id past the end", TgaHeader(2, 1, 1, 32, 0, 200) + "abcd", "Trying to load truncated TGA:  test.tga"},
        {"huge sizes", TgaHeader(2, 65535, 65535, 32) + "abcd", "Trying to load truncated TGA:  test.tga"},
        {"huge run-length", TgaHeader(10, 65535, 65535, 32) + std::string("\xFF", 1) + Pixel(1, 2, 3, 4),
         "Trying to load truncated TGA:  test.tga"},
        {"run-length cut", TgaHeader(10, 4, 4, 32) + std::string("\x82", 1) + Pixel(1, 2, 3, 4),
         "Trying to load truncated TGA:  test.tga"},
        {"literal packet cut", TgaHeader(10, 4, 1, 32) + std::string("\x03", 1) + Pixel(1, 2, 3, 4),
         "Trying to load truncated TGA:  test.tga"},
        {"no pixels", TgaHeader(2, 0, 7, 32), "Trying to load TGA without pixels:  test.tga"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Several cases share one message, so a line left by an earlier case would satisfy the
        // check for a later one.
        ClearErrorLog();
        TargaImage image;
        EXPECT_FALSE(LoadTga(image, c.bytes));
        // A refused file must leave no partly decoded pixels behind.
        EXPECT_EQ(image.GetData(), nullptr);
        EXPECT_TRUE(ErrorLogHas(c.message)) << ReadErrorLog();
    }
}

TEST_F(ImageReaderTest, DdsMipChainSizesAndLevels)
{
    DDSImage image;
    ASSERT_TRUE(LoadDds(image, DdsFile(256, 64, 9, Dxt("DXT5"))));
    // DXT5 takes 16 bytes per 4 x 4 block, and sides are rounded up to whole blocks. Level 0 has
    // 64 x 16 blocks, or 16384 bytes; the 8 x 2 level has two blocks; 4 x 1, 2 x 1 and 1 x 1 still
    // take one block each.
    EXPECT_EQ(image.GetDataSize(), 16384u + 4096 + 1024 + 256 + 64 + 32 + 16 + 16 + 16);
    EXPECT_TRUE(image.HasMipmaps());
    EXPECT_TRUE(image.IsCompressed());
    EXPECT_EQ(image.GetInternalFormat(), TextureFormat::DXT5);
    Image::Mipmap last = image.GetMipmap(8);
    EXPECT_EQ(last.width, 1u);
    EXPECT_EQ(last.height, 1u);
    EXPECT_EQ(last.size, 16u);
    // The levels lie end to end, largest first, so the ninth one is the last block of the data.
    EXPECT_EQ(last.data, image.GetData() + image.GetDataSize() - 16);
    // An index past the chain gives an empty mipmap instead of a pointer beyond the data.
    Image::Mipmap beyond = image.GetMipmap(9);
    EXPECT_EQ(beyond.data, nullptr);
    EXPECT_EQ(beyond.size, 0u);

    // A chain that claims more levels than exist down to 1 x 1 holds only those.
    DDSImage longChain;
    std::string file = DdsFile(4, 4, 3, Dxt("DXT1"));
    std::string header = DdsHeader(4, 4, 1000, Dxt("DXT1"));
    // The 128 bytes skipped are the magic and header of the valid file. Its data for 4 x 4, 2 x 2
    // and 1 x 1, one 8-byte block each, is put behind a header that claims 1000 levels.
    ASSERT_TRUE(LoadDds(longChain, header + file.substr(128)));
    EXPECT_EQ(longChain.GetMipCount(), 3);
    EXPECT_EQ(longChain.GetDataSize(), 24u);

    // A block size other than 0 counts 4 x 4 blocks, so 5 x 1 needs two blocks of 16 bytes. With
    // block size 0 the bits per pixel decide: 3 x 2 x 24 / 8 is 18, with no padding of the 9-byte
    // rows.
    EXPECT_EQ(DDSImage::LevelSize(2, 2, 8, 0), 8u);
    EXPECT_EQ(DDSImage::LevelSize(5, 1, 16, 0), 32u);
    EXPECT_EQ(DDSImage::LevelSize(3, 2, 0, 24), 18u);
}

TEST_F(ImageReaderTest, DdsFormatsFromFourCCAndMasks)
{
    struct Case
    {
        const char* what;
        DdsFormat format;
        TextureFormat pixelFormat;
        TextureFormat internalFormat;
        int bits;
        const char* message;
    };
    // The masks tell the channel orders apart: a red mask of 0xFF puts red in the lowest byte,
    // which comes first in memory, so the image is RGBA or RGB. Those two orders load as well, but
    // with a message in the log; a null message means that the log must stay empty.
    const Case cases[] = {
        {"DXT1", Dxt("DXT1"), TextureFormat::DXT1, TextureFormat::DXT1, 24, nullptr},
        {"DXT3", Dxt("DXT3"), TextureFormat::DXT3, TextureFormat::DXT3, 32, nullptr},
        {"BGRA", Bgra32(), TextureFormat::BGRA, TextureFormat::RGBA8, 32, nullptr},
        {"RGBA", DdsFormat{0x41, nullptr, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000u}, TextureFormat::RGBA,
         TextureFormat::RGBA8, 32,
         "RGBA (A8B8G8R8) is less efficient then BGRA (A8R8G8B8), please change the dds format"},
        {"BGR", Bgr24(), TextureFormat::BGR, TextureFormat::RGB8, 24, nullptr},
        {"RGB", DdsFormat{0x40, nullptr, 24, 0xFF, 0xFF00, 0xFF0000, 0}, TextureFormat::RGB, TextureFormat::RGB8, 24,
         "RGBA (B8G8R8) is less efficient then BGRA (R8G8B8), please change the dds format"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ClearErrorLog();
        DDSImage image;
        ASSERT_TRUE(LoadDds(image, DdsFile(8, 4, 1, c.format)));
        EXPECT_EQ(image.GetFormat(), c.pixelFormat);
        EXPECT_EQ(image.GetInternalFormat(), c.internalFormat);
        EXPECT_EQ(image.GetBitsPerPixel(), c.bits);
        // A file with a single level does not count as having mipmaps.
        EXPECT_FALSE(image.HasMipmaps());
        if (c.message)
            EXPECT_TRUE(ErrorLogHas(c.message));
        else
            EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    }
}

TEST_F(ImageReaderTest, BrokenDdsFilesAreRefusedWithTheirMessage)
{
    const std::string small = "DDSImage::Load Image test.dds is too small to hold a full dds header.";
    const std::string malformed = "DDSImage::Load Image test.dds has a malformed header";
    const std::string unsupported = "DDSImage::Load Image test.dds can't read colour depth, or provided pixel format "
                                    "is not supported. Formats supported are RGB and RGBA";
    const std::string truncated =
        "DDSImage::Load Image test.dds is truncated or holds less data than its header describes.";
    std::string badHeaderSize = DdsFile(4, 4, 1, Dxt("DXT1"));
    // Byte 4 is the low byte of the header's size field, right after the four-byte magic. The
    // field must hold 124.
    badHeaderSize[4] = 100;
    // A wrong magic is expected to give the same message as a file that is too short.
    std::string badMagic = DdsFile(4, 4, 1, Dxt("DXT1"));
    badMagic[0] = 'X';
    // The unknown code is printed as a little-endian number: ATI2 is 0x32495441, or 843666497. Of
    // the truncated cases, the cut chain needs 64 + 16 + 16 + 16 bytes and gets 80, and a linear
    // size of 16 is too small for 8 x 8 x 4 = 256 bytes. The linear size 0xFFFFFFF0 plus the 128
    // header bytes would wrap to 112 in 32 bits and seem to fit, so the check must not rely on
    // such a sum.
    const struct
    {
        const char* what;
        std::string bytes;
        std::string message;
    } cases[] = {
        {"empty", "", small},
        {"short", DdsFile(4, 4, 1, Dxt("DXT1")).substr(0, 127), small},
        {"magic", badMagic, small},
        {"header size", badHeaderSize, malformed},
        {"no pixels", DdsHeader(0, 4, 1, Dxt("DXT1")) + std::string(8, 'x'), malformed},
        {"DX10", DdsFile(4, 4, 1, Dxt("DX10")),
         "DDSImage::Load Image test.dds is using DX10 compression. DX10 compression is currently unsupported."},
        {"unknown code", DdsFile(4, 4, 1, Dxt("ATI2")),
         "DDSImage::Load Image test.dds has unsupported compression format: 843666497"},
        {"odd masks", DdsFile(4, 4, 1, DdsFormat{0x41, nullptr, 32, 0xF00, 0xF0, 0xF, 0xF000}), unsupported},
        {"16-bit RGB", DdsFile(4, 4, 1, DdsFormat{0x40, nullptr, 16, 0x00FF0000u, 0xFF00, 0xFF, 0}), unsupported},
        {"24-bit RGBA", DdsHeader(4, 4, 1, DdsFormat{0x41, nullptr, 24, 0xFF0000, 0xFF00, 0xFF, 0xFF000000u}) +
                            std::string(48, 'x'),
         unsupported},
        {"luminance", DdsFile(4, 4, 1, DdsFormat{0x20000, nullptr, 8, 0xFF, 0, 0, 0}), unsupported},
        {"data cut", DdsFile(8, 8, 1, Bgra32()).substr(0, 200), truncated},
        {"mip chain cut", DdsFile(8, 8, 4, Dxt("DXT5")).substr(0, 128 + 64 + 16), truncated},
        {"linear size below level 0", DdsHeader(8, 8, 1, Bgra32(), 16) + std::string(256, 'x'), truncated},
        {"linear size past the end", DdsHeader(4, 4, 1, Dxt("DXT1"), 0xFFFFFFF0u) + std::string(8, 'x'), truncated},
        {"huge sides", DdsHeader(65535, 65535, 1, Bgra32()) + std::string(64, 'x'), truncated},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Messages repeat across the table, so each case starts with an empty log.
        ClearErrorLog();
        DDSImage image;
        EXPECT_FALSE(LoadDds(image, c.bytes));
        EXPECT_EQ(image.GetData(), nullptr);
        EXPECT_TRUE(ErrorLogHas(c.message)) << ReadErrorLog();
    }
}

TEST_F(ImageReaderTest, PixelsAndMipmapsOnlyWhereTheFormatHasThem)
{
    DDSImage dds;
    ASSERT_TRUE(LoadDds(dds, DdsFile(4, 4, 1, Bgra32())));
    // DDS images do not give out single pixels: the call logs a message and returns a vector whose
    // w is 0.
    Vector4 none = dds.GetPixel(0, 0);
    EXPECT_EQ(none.w, 0.0f);
    EXPECT_TRUE(ErrorLogHas("DDSImage::GetPixel. Function not implemented!"));
    // Without a chain a DDS image answers every level with nothing, silently.
    ClearErrorLog();
    EXPECT_EQ(dds.GetMipmap(0).data, nullptr);
    EXPECT_TRUE(ErrorLogMessages().empty());

    TargaImage tga;
    ASSERT_TRUE(LoadTga(tga, SolidTga(1, 1, 10, 20, 30, 40)));
    // Targa images hold no chain either, but here the same request is logged, unlike for DDS.
    EXPECT_EQ(tga.GetMipmap(0).data, nullptr);
    EXPECT_TRUE(ErrorLogHas("This image format does not support mipmaps. "));
}
