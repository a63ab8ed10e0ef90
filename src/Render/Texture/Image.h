#pragma once
// A decoded image file: its pixels (every mipmap level together, largest first) and the
// formats they are uploaded with.

#include "Core/Math/Vector4.h"
#include "Render/Texture/TextureFormat.h"

#include <cstdint>
#include <string>

class Image
{
public:
    struct Mipmap
    {
        const uint8_t* data;
        uint32_t size;
        uint32_t width;
        uint32_t height;
    };

    Image() {}
    virtual ~Image();

    // Reads the file through the game file system (the pack first, then the disk).
    virtual bool Load(const wchar_t* fileName) = 0;
    // Decodes a file's bytes already in memory; fileName only names it in messages. Reads
    // never go beyond size.
    virtual bool LoadFromMemory(const uint8_t* bytes, uint32_t size, const std::wstring& fileName) = 0;
    virtual void FreeData();
    virtual uint32_t GetWidth() const { return m_width; }
    virtual uint32_t GetHeight() const { return m_height; }
    virtual uint32_t GetDataSize() const { return m_dataSize; }
    // The layout of the bytes (the compressed format itself for a compressed image).
    virtual TextureFormat GetFormat() const { return m_pixelFormat; }
    // How the texture stores them.
    virtual TextureFormat GetInternalFormat() const { return m_internalFormat; }
    virtual int32_t GetBitsPerPixel() const { return m_bitsPerPixel; }
    virtual bool IsCompressed() const { return m_compressed; }
    virtual const uint8_t* GetData() const { return m_data; }
    virtual bool HasMipmaps() const { return m_hasMipmaps; }
    // Logs that the format has no mipmaps and gives all zeros.
    virtual Mipmap GetMipmap(int32_t level) const;
    Vector4 GetPixel(uint32_t x, uint32_t y) const { return GetPixelValue(x, y); }

    int32_t GetMipCount() const { return m_mipCount; }

protected:
    // The colour of one pixel as (red, green, blue, alpha) in 0..1.
    virtual Vector4 GetPixelValue(uint32_t x, uint32_t y) const = 0;
    // Reads the whole file into a buffer from the memory manager (the caller frees it).
    static uint8_t* ReadWholeFile(const wchar_t* fileName, uint32_t& size);
    // Reads the whole file and decodes it with LoadFromMemory; false when it cannot be
    // read or decoded.
    bool LoadWholeFile(const wchar_t* fileName);

    int32_t m_bitsPerPixel = 0;
    TextureFormat m_pixelFormat = TextureFormat::None;
    TextureFormat m_internalFormat = TextureFormat::None;
    uint8_t* m_data = nullptr;
    uint16_t m_width = 0;
    uint16_t m_height = 0;
    uint32_t m_dataSize = 0;
    bool m_compressed = false;
    bool m_hasMipmaps = false;
    int32_t m_mipCount = 0;

private:
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
};
