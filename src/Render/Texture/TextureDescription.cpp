#include "Render/Texture/TextureDescription.h"

#include "Lua/ScriptTableAccessor.h"

#include <cwctype>

std::wstring LowerCaseTextureName(const std::wstring& name)
{
    std::wstring lower(name);
    for (wchar_t& c : lower)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return lower;
}

TextureDescription::TextureDescription(ScriptTableAccessor& table)
{
    fileName = table.GetWString("value", std::wstring(), true);
    wrapS = table.GetBool("wrapS", false, false) ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    wrapT = table.GetBool("wrapT", false, false) ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    useMipmapping = table.GetBool("useMipmapping", true, false);
    minFilter = useMipmapping ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
}

bool TextureDescription::operator==(const TextureDescription& other) const
{
    return textureType == other.textureType && LowerCaseTextureName(fileName) == LowerCaseTextureName(other.fileName) &&
           minFilter == other.minFilter && magFilter == other.magFilter && wrapS == other.wrapS &&
           wrapT == other.wrapT && format == other.format && keepImage == other.keepImage &&
           uploadImage == other.uploadImage && loadFromDisk == other.loadFromDisk &&
           useMipmapping == other.useMipmapping;
}

TextureDescription TextureDescription::ForRenderTarget(const std::wstring& name, int32_t width, int32_t height,
                                                       GLenum format)
{
    TextureDescription description(name);
    description.width = width;
    description.height = height;
    description.loadFromDisk = false;
    description.useMipmapping = false;
    description.minFilter = GL_LINEAR;
    description.magFilter = GL_LINEAR;
    description.wrapS = GL_CLAMP_TO_EDGE;
    description.wrapT = GL_CLAMP_TO_EDGE;
    description.format = format;
    return description;
}
