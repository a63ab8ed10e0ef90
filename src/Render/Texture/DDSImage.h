#pragma once
// DDS files: DXT1, DXT3 and DXT5 compressed data and uncompressed 24-bit RGB and 32-bit
// RGBA data, with or without a chain of mipmap levels (largest first).

#include "Render/Texture/Image.h"

class DDSImage : public Image
{
public:
    DDSImage() {}
    ~DDSImage() override {}

    bool Load(const wchar_t* fileName) override;
    bool LoadFromMemory(const uint8_t* bytes, uint32_t size, const std::wstring& fileName) override;
    // The level's data, size and dimensions while the image has that level, else all zeros.
    Mipmap GetMipmap(int32_t level) const override;

    // Bytes of one level of w x h pixels: 4 x 4 blocks of blockBytes when blockBytes is
    // not 0, else w x h x bitsPerPixel / 8.
    static uint64_t LevelSize(uint32_t width, uint32_t height, uint32_t blockBytes, uint32_t bitsPerPixel);

protected:
    // Not available for DDS: reports and gives (0, 0, 0, 0).
    Vector4 GetPixelValue(uint32_t x, uint32_t y) const override;

private:
    uint32_t m_blockBytes = 0;
};
