/*
 * Turns the bytes of a Targa file into a pixel buffer that can be uploaded or read pixel by pixel.
 * Load reads the whole file and comes back through LoadFromMemory, which checks the header, holds
 * the pixel size against the bytes present, allocates, then copies or unpacks. Only after that
 * does it fill the fields inherited from Image, and last it puts the rows in bottom-first order.
 * Colours stay in the file's blue, green, red order; GetPixelValue reorders them when it builds a
 * colour.
 */
#include "Render/Texture/TargaImage.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"

#include <algorithm>
#include <cstring>

namespace
{
const uint32_t HeaderSize = 18;
// One run-length packet of 1 + n bytes yields at most 128 pixels of n bytes.
const uint64_t MaxRunLengthExpansion = 128;

uint16_t ReadU16(const uint8_t* p)
{
    // The low byte comes first on any machine: the bytes 0x40, 0x01 give 0x0140, which is 320.
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
} // namespace

bool TargaImage::Load(const wchar_t* fileName)
{
    return LoadWholeFile(fileName);
}

bool TargaImage::LoadFromMemory(const uint8_t* bytes, uint32_t size, const std::wstring& fileName)
{
    FreeData();
    if (!bytes || size < HeaderSize)
    {
        LogError(L"Trying to load truncated TGA:  %s", fileName);
        return false;
    }
    const uint32_t idLength = bytes[0];
    const uint8_t colorMapType = bytes[1];
    const uint8_t imageType = bytes[2];
    const uint16_t width = ReadU16(bytes + 12);
    const uint16_t height = ReadU16(bytes + 14);
    // Whole bytes only: 24 bits give 3 and 32 give 4, while 16-bit true colour gives 2 and is
    // refused below.
    const uint32_t bytesPerPixel = bytes[16] / 8u;
    const uint8_t descriptor = bytes[17];

    const bool trueColor = imageType == 2 || imageType == 10;
    const bool greyscale = imageType == 3 || imageType == 11;
    if ((!trueColor && !greyscale) || colorMapType != 0)
    {
        LogError(L"Trying to load unsupported TGA type:  %d", static_cast<int>(imageType));
        return false;
    }
    // True colour comes as BGR or BGRA bytes, greyscale as one luminance byte.
    if ((trueColor && bytesPerPixel != 3 && bytesPerPixel != 4) || (greyscale && bytesPerPixel != 1))
    {
        LogError(L"Trying to load TGA with unsupported color mode:  %d", static_cast<int>(bytesPerPixel));
        return false;
    }
    if (width == 0 || height == 0)
    {
        LogError(L"Trying to load TGA without pixels:  %s", fileName);
        return false;
    }

    // Computed in 64 bits, since 65535 x 65535 pixels of 4 bytes come to about 17 GB. The check
    // above makes it at least 1.
    const uint64_t dataSize = static_cast<uint64_t>(width) * height * bytesPerPixel;
    const uint32_t start = HeaderSize + idLength;
    // A file that ends inside its header or id gives 0 instead of wrapping round. As dataSize is
    // at least 1, both tests below then refuse it, so the read pointer never starts past the end.
    const uint64_t available = size > start ? size - start : 0;
    const bool runLength = imageType == 10 || imageType == 11;
    if ((!runLength && dataSize > available) || (runLength && dataSize > available * MaxRunLengthExpansion))
    {
        LogError(L"Trying to load truncated TGA:  %s", fileName);
        return false;
    }

    uint8_t* data = static_cast<uint8_t*>(Allocate(static_cast<uint32_t>(dataSize)));
    if (!data)
    {
        LogError(L"Not enough memory to load TGA:  %s", fileName);
        return false;
    }
    const uint8_t* in = bytes + start;
    const uint8_t* end = bytes + size;
    if (!runLength)
    {
        std::memcpy(data, in, static_cast<size_t>(dataSize));
    }
    else
    {
        uint64_t written = 0;
        bool complete = true;
        while (written < dataSize)
        {
            if (in >= end)
            {
                complete = false;
                break;
            }
            const uint32_t header = *in++;
            const bool repeated = header >= 128;
            // Headers 0 to 127 announce 1 to 128 literal pixels; 128 to 255 announce 1 to 128
            // copies of one pixel, so 130 means 3 copies.
            const uint64_t count = repeated ? header - 127u : header + 1u;
            // The count is clipped to the space left: with 5 pixels to go, a run of 8 writes 5.
            // Since written grows by whole pixels, at least one is still wanted here and each
            // packet moves the loop on.
            const uint64_t pixels = std::min<uint64_t>(count, (dataSize - written) / bytesPerPixel);
            if (repeated)
            {
                if (static_cast<uint64_t>(end - in) < bytesPerPixel)
                {
                    complete = false;
                    break;
                }
                for (uint64_t i = 0; i < pixels; ++i, written += bytesPerPixel)
                    std::memcpy(data + written, in, bytesPerPixel);
                in += bytesPerPixel;
            }
            else
            {
                // Only the pixels that fit the image have to be present; the surplus of a clipped
                // packet may be missing from the file.
                const uint64_t literalBytes = pixels * bytesPerPixel;
                if (static_cast<uint64_t>(end - in) < literalBytes)
                {
                    complete = false;
                    break;
                }
                std::memcpy(data + written, in, static_cast<size_t>(literalBytes));
                written += literalBytes;
                // A packet cut at the end of the image leaves its surplus pixels unread.
                in += std::min<uint64_t>(count * bytesPerPixel, static_cast<uint64_t>(end - in));
            }
        }
        if (!complete)
        {
            // m_data does not hold the buffer yet, so it has to be freed here.
            FreeMemory(data);
            LogError(L"Trying to load truncated TGA:  %s", fileName);
            return false;
        }
    }

    m_data = data;
    m_dataSize = static_cast<uint32_t>(dataSize);
    m_width = width;
    m_height = height;
    m_compressed = false;
    m_hasMipmaps = false;
    m_mipCount = 0;
    if (greyscale)
    {
        m_pixelFormat = TextureFormat::Luminance;
        m_internalFormat = TextureFormat::Luminance8;
        m_bitsPerPixel = 8;
    }
    else if (bytesPerPixel == 3)
    {
        m_pixelFormat = TextureFormat::BGR;
        m_internalFormat = TextureFormat::RGB8;
        m_bitsPerPixel = 24;
    }
    else
    {
        m_pixelFormat = TextureFormat::BGRA;
        m_internalFormat = TextureFormat::RGBA8;
        m_bitsPerPixel = 32;
    }

    // Rows stored top first are turned over, so that memory always starts at the bottom.
    if (descriptor & 0x20)
    {
        const uint32_t rowSize = static_cast<uint32_t>(width) * bytesPerPixel;
        uint8_t* top = m_data;
        // Rows are swapped from both ends inwards: with 5 rows, 0 and 4, then 1 and 3, until both
        // pointers meet on row 2. A single row stays as it is.
        uint8_t* bottom = m_data + static_cast<size_t>(height - 1) * rowSize;
        while (top < bottom)
        {
            for (uint32_t i = 0; i < rowSize; ++i)
                std::swap(top[i], bottom[i]);
            top += rowSize;
            bottom -= rowSize;
        }
    }
    return m_data != nullptr;
}

Vector4 TargaImage::GetPixelValue(uint32_t x, uint32_t y) const
{
    if (!m_data || m_width == 0 || m_height == 0)
        return Vector4(0.0f, 0.0f, 0.0f, 0.0f);
    x = std::min<uint32_t>(x, m_width - 1u);
    y = std::min<uint32_t>(y, m_height - 1u);
    // Rows are packed without padding: in a 24-bit image 4 pixels wide, x 1 and y 2 give pixel 9,
    // so byte 27.
    const uint8_t* p = m_data + (static_cast<size_t>(y) * m_width + x) * static_cast<uint32_t>(m_bitsPerPixel) / 8u;
    const float scale = 1.0f / 255.0f;
    switch (m_internalFormat)
    {
    case TextureFormat::RGBA8: return Vector4(p[2] * scale, p[1] * scale, p[0] * scale, p[3] * scale);
    case TextureFormat::RGB8: return Vector4(p[2] * scale, p[1] * scale, p[0] * scale, 1.0f);
    case TextureFormat::Luminance8: return Vector4(p[0] * scale, p[0] * scale, p[0] * scale, 1.0f);
    default: break;
    }
    LogError(L"Unknown Internal Image Format: %d", static_cast<int>(m_internalFormat));
    return Vector4(0.0f, 0.0f, 0.0f, 0.0f);
}
