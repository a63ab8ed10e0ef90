// Feeds arbitrary bytes, taken as a DDS file, to the DDS reader, then walks every mipmap
// level of whatever it accepted and touches each level's last byte.

#include "FuzzSupport.h"

#include "Render/Texture/DDSImage.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::StartInput();
    if (size > 0x400000)
        return 0;
    DDSImage image;
    if (!image.LoadFromMemory(data, static_cast<uint32_t>(size), L"fuzz.dds"))
    {
        if (image.GetData() != nullptr)
            __builtin_trap();
        return 0;
    }
    const uint8_t* begin = image.GetData();
    const uint8_t* end = begin + image.GetDataSize();
    volatile uint8_t sink = 0;
    for (int32_t level = 0; level < image.GetMipCount(); ++level)
    {
        Image::Mipmap mipmap = image.GetMipmap(level);
        if (!mipmap.data || mipmap.size == 0 || mipmap.data < begin || mipmap.data + mipmap.size > end)
            __builtin_trap();
        sink = sink + mipmap.data[mipmap.size - 1];
    }
    // The first level's full size is always there, whatever the header claimed.
    const uint64_t first = DDSImage::LevelSize(image.GetWidth(), image.GetHeight(),
                                               image.IsCompressed() ? (image.GetBitsPerPixel() == 24 ? 8u : 16u) : 0u,
                                               static_cast<uint32_t>(image.GetBitsPerPixel()));
    if (first > image.GetDataSize())
        __builtin_trap();
    sink = sink + end[-1];
    (void)sink;
    return 0;
}
