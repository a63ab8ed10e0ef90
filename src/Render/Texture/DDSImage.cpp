#include "Render/Texture/DDSImage.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"

#include <algorithm>
#include <cstring>

namespace
{
const uint32_t FileHeaderSize = 128;
const uint32_t LinearSizeFlag = 0x80000;
const uint32_t FourCCFlag = 0x4;
const uint32_t RGBFlag = 0x40;
const uint32_t AlphaFlag = 0x1;

uint32_t ReadU32(const uint8_t* bytes, uint32_t offset)
{
    const uint8_t* p = bytes + offset;
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

uint32_t FourCC(const char* code)
{
    return static_cast<uint32_t>(static_cast<uint8_t>(code[0])) |
           (static_cast<uint32_t>(static_cast<uint8_t>(code[1])) << 8) |
           (static_cast<uint32_t>(static_cast<uint8_t>(code[2])) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(code[3])) << 24);
}

// The number of levels down to 1 x 1.
int32_t FullChainLength(uint32_t width, uint32_t height)
{
    int32_t levels = 0;
    while (width > 0 || height > 0)
    {
        ++levels;
        width /= 2;
        height /= 2;
    }
    return levels;
}
} // namespace

uint64_t DDSImage::LevelSize(uint32_t width, uint32_t height, uint32_t blockBytes, uint32_t bitsPerPixel)
{
    width = std::max<uint32_t>(width, 1);
    height = std::max<uint32_t>(height, 1);
    if (blockBytes != 0)
        return static_cast<uint64_t>(std::max<uint32_t>(1, (width + 3) / 4)) * std::max<uint32_t>(1, (height + 3) / 4) *
               blockBytes;
    return static_cast<uint64_t>(width) * height * bitsPerPixel / 8;
}

bool DDSImage::Load(const wchar_t* fileName)
{
    return LoadWholeFile(fileName);
}

bool DDSImage::LoadFromMemory(const uint8_t* bytes, uint32_t size, const std::wstring& fileName)
{
    FreeData();
    m_hasMipmaps = false;
    m_mipCount = 0;
    if (!bytes || size < FileHeaderSize || std::memcmp(bytes, "DDS ", 4) != 0)
    {
        LogError(L"DDSImage::Load Image %s is too small to hold a full dds header.", fileName);
        return false;
    }
    const uint8_t* header = bytes + 4;
    const uint32_t headerSize = ReadU32(header, 0);
    const uint32_t flags = ReadU32(header, 4);
    const uint32_t height = ReadU32(header, 8);
    const uint32_t width = ReadU32(header, 12);
    const uint32_t linearSize = ReadU32(header, 16);
    const uint32_t mipCount = ReadU32(header, 24);
    const uint32_t pixelFormatSize = ReadU32(header, 72);
    const uint32_t pixelFlags = ReadU32(header, 76);
    const uint32_t fourCC = ReadU32(header, 80);
    const uint32_t bitCount = ReadU32(header, 84);
    const uint32_t redMask = ReadU32(header, 88);
    const uint32_t greenMask = ReadU32(header, 92);
    const uint32_t blueMask = ReadU32(header, 96);
    const uint32_t alphaMask = ReadU32(header, 100);
    // Sides beyond 16 bits cannot be held, and an image without pixels cannot be uploaded.
    if (headerSize != 124 || pixelFormatSize != 32 || width == 0 || height == 0 || width > 0xFFFF ||
        height > 0xFFFF)
    {
        LogError(L"DDSImage::Load Image %s has a malformed header", fileName);
        return false;
    }

    TextureFormat pixelFormat = TextureFormat::None;
    TextureFormat internalFormat = TextureFormat::None;
    int32_t bits = 0;
    uint32_t blockBytes = 0;
    if (pixelFlags & FourCCFlag)
    {
        if (fourCC == FourCC("DX10"))
        {
            LogError(L"DDSImage::Load Image %s is using DX10 compression. DX10 compression is currently unsupported.",
                     fileName);
            return false;
        }
        if (fourCC == FourCC("DXT1"))
        {
            internalFormat = TextureFormat::DXT1;
            bits = 24;
            blockBytes = 8;
        }
        else if (fourCC == FourCC("DXT3"))
        {
            internalFormat = TextureFormat::DXT3;
            bits = 32;
            blockBytes = 16;
        }
        else if (fourCC == FourCC("DXT5"))
        {
            internalFormat = TextureFormat::DXT5;
            bits = 32;
            blockBytes = 16;
        }
        else
        {
            LogError(L"DDSImage::Load Image %s has unsupported compression format: %i", fileName,
                     static_cast<int>(fourCC));
            return false;
        }
        pixelFormat = internalFormat;
    }
    else if ((pixelFlags & (RGBFlag | AlphaFlag)) == (RGBFlag | AlphaFlag))
    {
        internalFormat = TextureFormat::RGBA8;
        if (alphaMask == 0xFF000000u && redMask == 0x00FF0000u && greenMask == 0x0000FF00u && blueMask == 0x000000FFu)
        {
            pixelFormat = TextureFormat::BGRA;
        }
        else if (alphaMask == 0xFF000000u && redMask == 0x000000FFu && greenMask == 0x0000FF00u &&
                 blueMask == 0x00FF0000u)
        {
            pixelFormat = TextureFormat::RGBA;
            LogError(L"RGBA (A8B8G8R8) is less efficient then BGRA (A8R8G8B8), please change the dds format");
        }
        // The upload reads four bytes per pixel.
        if (bitCount != 32)
            pixelFormat = TextureFormat::None;
        bits = static_cast<int32_t>(bitCount);
    }
    else if (pixelFlags & RGBFlag)
    {
        internalFormat = TextureFormat::RGB8;
        if (redMask == 0x00FF0000u && greenMask == 0x0000FF00u && blueMask == 0x000000FFu)
        {
            pixelFormat = TextureFormat::BGR;
        }
        else if (redMask == 0x000000FFu && greenMask == 0x0000FF00u && blueMask == 0x00FF0000u)
        {
            pixelFormat = TextureFormat::RGB;
            LogError(L"RGBA (B8G8R8) is less efficient then BGRA (R8G8B8), please change the dds format");
        }
        // The upload reads three bytes per pixel.
        if (bitCount != 24)
            pixelFormat = TextureFormat::None;
        bits = static_cast<int32_t>(bitCount);
    }
    // Masks that match neither layout, or a bit count the layout cannot have, leave no pixel
    // format: the data could not be uploaded as it is.
    if (pixelFormat == TextureFormat::None)
    {
        LogError(L"DDSImage::Load Image %s can't read colour depth, or provided pixel format is not supported. "
                 L"Formats supported are RGB and RGBA",
                 fileName);
        return false;
    }

    const bool hasMipmaps = mipCount > 1;
    int32_t levels = 1;
    uint64_t dataSize = 0;
    const uint64_t firstLevelSize = LevelSize(width, height, blockBytes, static_cast<uint32_t>(bits));
    if (hasMipmaps)
    {
        // A chain longer than the one down to 1 x 1 holds nothing more.
        levels = std::min<int32_t>(static_cast<int32_t>(std::min<uint32_t>(mipCount, 64u)), FullChainLength(width, height));
        uint32_t w = width, h = height;
        for (int32_t level = 0; level < levels; ++level)
        {
            dataSize += LevelSize(w, h, blockBytes, static_cast<uint32_t>(bits));
            w /= 2;
            h /= 2;
        }
    }
    else if (flags & LinearSizeFlag)
    {
        dataSize = linearSize;
    }
    else
    {
        dataSize = firstLevelSize;
    }
    // The upload of the first level reads its full size, whatever the header claims.
    if (dataSize < firstLevelSize || dataSize > size - FileHeaderSize)
    {
        LogError(L"DDSImage::Load Image %s is truncated or holds less data than its header describes.", fileName);
        return false;
    }

    uint8_t* data = static_cast<uint8_t*>(Allocate(static_cast<uint32_t>(dataSize)));
    if (!data)
    {
        LogError(L"Not enough memory to load DDS image %s", fileName);
        return false;
    }
    std::memcpy(data, bytes + FileHeaderSize, static_cast<size_t>(dataSize));
    m_data = data;
    m_dataSize = static_cast<uint32_t>(dataSize);
    m_width = static_cast<uint16_t>(width);
    m_height = static_cast<uint16_t>(height);
    m_pixelFormat = pixelFormat;
    m_internalFormat = internalFormat;
    m_bitsPerPixel = bits;
    m_compressed = blockBytes != 0;
    m_blockBytes = blockBytes;
    m_hasMipmaps = hasMipmaps;
    m_mipCount = hasMipmaps ? levels : 0;
    return true;
}

Image::Mipmap DDSImage::GetMipmap(int32_t level) const
{
    Mipmap result = {nullptr, 0, 0, 0};
    if (!m_hasMipmaps || !m_data || level < 0 || level >= m_mipCount)
        return result;
    uint32_t w = m_width, h = m_height;
    uint64_t offset = 0;
    for (int32_t i = 0; i < level; ++i)
    {
        offset += LevelSize(w, h, m_blockBytes, static_cast<uint32_t>(m_bitsPerPixel));
        w /= 2;
        h /= 2;
    }
    result.data = m_data + offset;
    result.size = static_cast<uint32_t>(LevelSize(w, h, m_blockBytes, static_cast<uint32_t>(m_bitsPerPixel)));
    result.width = std::max<uint32_t>(w, 1);
    result.height = std::max<uint32_t>(h, 1);
    return result;
}

Vector4 DDSImage::GetPixelValue(uint32_t, uint32_t) const
{
    ASSERT(false, L"DDSImage::GetPixel. Function not implemented!");
    return Vector4(0.0f, 0.0f, 0.0f, 0.0f);
}
