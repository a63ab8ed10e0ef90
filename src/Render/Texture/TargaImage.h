#pragma once
// Targa files: uncompressed and run-length true-colour (24 and 32 bits) and greyscale
// (8 bits). The first row in memory is always the bottom row.

#include "Render/Texture/Image.h"

class TargaImage : public Image
{
public:
    TargaImage() {}
    ~TargaImage() override {}

    bool Load(const wchar_t* fileName) override;
    bool LoadFromMemory(const uint8_t* bytes, uint32_t size, const std::wstring& fileName) override;

protected:
    Vector4 GetPixelValue(uint32_t x, uint32_t y) const override;
};
