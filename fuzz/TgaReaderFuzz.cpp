// Feeds arbitrary bytes, taken as a Targa file, to the Targa reader, then reads back
// every corner pixel of whatever it accepted.

#include "FuzzSupport.h"

#include "Render/Texture/TargaImage.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::StartInput();
    if (size > 0x400000)
        return 0;
    TargaImage image;
    if (!image.LoadFromMemory(data, static_cast<uint32_t>(size), L"fuzz.tga"))
    {
        if (image.GetData() != nullptr)
            __builtin_trap();
        return 0;
    }
    const uint64_t expected = static_cast<uint64_t>(image.GetWidth()) * image.GetHeight() *
                              static_cast<uint32_t>(image.GetBitsPerPixel()) / 8;
    if (!image.GetData() || image.GetDataSize() != expected)
        __builtin_trap();
    const uint32_t w = image.GetWidth(), h = image.GetHeight();
    image.GetPixel(0, 0);
    image.GetPixel(w - 1, h - 1);
    image.GetPixel(w, h);
    return 0;
}
