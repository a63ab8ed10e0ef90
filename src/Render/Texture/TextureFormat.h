#pragma once
// How the texels of a texture, or the bytes of a decoded image, are laid out. The layouts
// without a size (RGBA, BGRA, RGB, BGR, Luminance) name the order of the channels in
// memory, a byte each; the sized ones (RGBA8, RGB8, Luminance8) and the block-compressed
// ones (DXT1, DXT3, DXT5) name how the texture stores them; Depth holds depth values
// (24 bits) for render targets.

#include <cstdint>

enum class TextureFormat : uint8_t
{
    None = 0,
    RGBA,
    BGRA,
    RGB,
    BGR,
    Luminance,
    RGBA8,
    RGB8,
    Luminance8,
    DXT1,
    DXT3,
    DXT5,
    Depth,
};
