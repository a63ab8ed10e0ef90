/*
 * Reads rendered pixels back through the render test hooks and packs frames into PNG files, using
 * zlib for the compression and checksums. SaveFrame reads a whole RGB frame, has EncodePng shrink
 * and encode it in memory, then writes the result to disk. An empty string from EncodePng means
 * failure, and SaveFrame then stops before touching the disk.
 */
#include "FrameCapture.h"

#include "Core/WideFormat.h"
#include "Platform/FileSystem.h"
#include "Render/RenderTestHooks.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace TestSupport
{
namespace
{
// Most significant byte first, the order PNG requires for its lengths, sizes and checksums.
void PutBig32(std::string& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void PutChunk(std::string& out, const char* type, const std::string& data)
{
    PutBig32(out, static_cast<uint32_t>(data.size()));
    // Taken after the length is written, because a chunk's CRC covers its type and data but not
    // its length.
    const size_t start = out.size();
    out.append(type, 4);
    out.append(data);
    const uLong crc =
        crc32(0L, reinterpret_cast<const Bytef*>(out.data() + start), static_cast<uInt>(out.size() - start));
    PutBig32(out, static_cast<uint32_t>(crc));
}
} // namespace

// Always four values from 0 to 255 in the order red, green, blue, alpha, so callers can index 0 to
// 3 unchecked.
std::vector<int> ReadPixel(int x, int y)
{
    uint8_t rgba[4] = {0, 0, 0, 0};
    RenderGL::Test::ReadPixels(x, y, 1, 1, TextureFormat::RGBA, rgba);
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

std::string EncodePng(const std::vector<uint8_t>& rgb, int width, int height, int scalePercent)
{
    if (width <= 0 || height <= 0 || rgb.size() < static_cast<size_t>(width) * height * 3)
        return std::string();
    // Clamped to 1 to 100, so the picture is never enlarged and every written pixel covers at
    // least one read pixel; count below therefore can't be zero.
    const int percent = std::max(1, std::min(scalePercent, 100));
    const int outWidth = std::max(1, width * percent / 100);
    const int outHeight = std::max(1, height * percent / 100);
    // Each written pixel is the mean of the block of read pixels it covers; rows are
    // written top first, where GL's run from the bottom.
    std::string raw;
    raw.reserve(static_cast<size_t>(outHeight) * (static_cast<size_t>(outWidth) * 3 + 1));
    for (int y = 0; y < outHeight; ++y)
    {
        raw.push_back('\0'); // no filter
        // Both ends are inclusive. With height 5 at 50 percent, outHeight is 2: y 0 averages rows
        // 4 to 3 and y 1 rows 2 to 0, so no row is skipped or used twice.
        const int top = height - 1 - y * height / outHeight;
        const int bottom = height - (y + 1) * height / outHeight;
        for (int x = 0; x < outWidth; ++x)
        {
            const int left = x * width / outWidth;
            const int right = std::max(left + 1, (x + 1) * width / outWidth);
            uint32_t sum[3] = {0, 0, 0};
            uint32_t count = 0;
            for (int row = std::min(top, bottom); row <= std::max(top, bottom); ++row)
                for (int column = left; column < right; ++column, ++count)
                    for (int c = 0; c < 3; ++c)
                        sum[c] += rgb[(static_cast<size_t>(row) * width + column) * 3 + c];
            for (int c = 0; c < 3; ++c)
                raw.push_back(static_cast<char>(sum[c] / count));
        }
    }
    // Holds the buffer's capacity going into compress2 and the real compressed length coming out,
    // hence the resize afterwards.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(&packed[0]), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
                  static_cast<uLong>(raw.size()), Z_BEST_SPEED) != Z_OK)
        return std::string();
    packed.resize(packedSize);

    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    PutBig32(header, static_cast<uint32_t>(outWidth));
    PutBig32(header, static_cast<uint32_t>(outHeight));
    header.push_back(8); // bits per channel
    header.push_back(2); // RGB
    // Compression, filter and interlace methods, all zero: deflate, the standard filters, no
    // interlacing.
    header.append(3, '\0');
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", std::string());
    return png;
}

bool SaveFrame(int width, int height, const std::string& pngPath, int scalePercent)
{
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    RenderGL::Test::ReadPixels(0, 0, width, height, TextureFormat::RGB, rgb.data());
    const std::string png = EncodePng(rgb, width, height, scalePercent);
    if (png.empty())
        return false;
    const size_t slash = pngPath.rfind('/');
    if (slash != std::string::npos)
        Platform::CreateDirectoryRecursive(NarrowToWide(pngPath.substr(0, slash)));
    FILE* file = std::fopen(pngPath.c_str(), "wb");
    if (!file)
        return false;
    bool ok = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // fclose comes first in the condition so that the file is closed even after a short write; a
    // failed final flush also counts as failure.
    ok = std::fclose(file) == 0 && ok;
    return ok;
}
} // namespace TestSupport
