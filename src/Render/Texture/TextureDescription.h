#pragma once
// Names and configures one texture: sprites, fonts, effect parameters and render targets
// build their textures from it.

#include "Render/Texture/TextureFormat.h"

#include <cstdint>
#include <string>

class ScriptTableAccessor;

// How a texture is sampled where a texel covers less or more than a pixel: the nearest
// texel or a blend of the nearest four, and for the Mipmap filters, from the nearest level
// or a blend of the nearest two.
enum class TextureFilter : uint8_t
{
    Nearest,
    Linear,
    NearestMipmapNearest,
    LinearMipmapNearest,
    NearestMipmapLinear,
    LinearMipmapLinear,
};

// What a texture coordinate outside 0..1 reads: the texel at the edge, or the texture
// again.
enum class TextureWrap : uint8_t
{
    ClampToEdge,
    Repeat,
};

class TextureDescription
{
public:
    TextureDescription() {}
    explicit TextureDescription(const std::wstring& fileName) : fileName(fileName) {}
    // Reads "value" (the file name, required), "wrapS", "wrapT" and "useMipmapping".
    explicit TextureDescription(ScriptTableAccessor& table);
    // A texture drawn into rather than loaded: that name and size, not from disk, no
    // mipmaps, linear filters and clamped edges, in the given format.
    static TextureDescription ForRenderTarget(const std::wstring& name, int32_t width, int32_t height,
                                              TextureFormat format);

    // Texture type, file name (without case), filters, wraps, format and the four flags;
    // the size is not compared.
    bool operator==(const TextureDescription& other) const;
    bool operator!=(const TextureDescription& other) const { return !(*this == other); }

    int32_t width = 0;
    int32_t height = 0;
    int32_t textureType = 1;
    std::wstring fileName;
    TextureFilter minFilter = TextureFilter::LinearMipmapLinear;
    TextureFilter magFilter = TextureFilter::Linear;
    TextureWrap wrapS = TextureWrap::ClampToEdge;
    TextureWrap wrapT = TextureWrap::ClampToEdge;
    TextureFormat format = TextureFormat::RGBA;
    bool keepImage = false;
    bool uploadImage = true;
    bool loadFromDisk = true;
    bool useMipmapping = true;
};

// Lower-cases every character (the texture cache's key).
std::wstring LowerCaseTextureName(const std::wstring& name);
