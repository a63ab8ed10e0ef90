#pragma once
// Names and configures one texture: sprites, fonts, effect parameters and render targets
// build their textures from it.

#include "Render/OpenGL.h"

#include <cstdint>
#include <string>

class ScriptTableAccessor;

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
                                              GLenum format);

    // Texture type, file name (without case), filters, wraps, format and the four flags;
    // the size is not compared.
    bool operator==(const TextureDescription& other) const;
    bool operator!=(const TextureDescription& other) const { return !(*this == other); }

    int32_t width = 0;
    int32_t height = 0;
    int32_t textureType = 1;
    std::wstring fileName;
    GLenum minFilter = GL_LINEAR_MIPMAP_LINEAR;
    GLenum magFilter = GL_LINEAR;
    GLenum wrapS = GL_CLAMP_TO_EDGE;
    GLenum wrapT = GL_CLAMP_TO_EDGE;
    GLenum format = GL_RGBA;
    bool keepImage = false;
    bool uploadImage = true;
    bool loadFromDisk = true;
    bool useMipmapping = true;
};

// Lower-cases every character (the texture cache's key).
std::wstring LowerCaseTextureName(const std::wstring& name);
