/*
 * Builds texture descriptions from script tables or for render targets, and compares them. The
 * lower-cased name and the caseless comparison go together: the texture cache finds an entry by
 * the first and checks it with the second.
 */
#include "Render/Texture/TextureDescription.h"

#include "Core/String/StringUtilities.h"
#include "Lua/ScriptTableAccessor.h"

#include <cwctype>

std::wstring LowerCaseTextureName(const std::wstring& name)
{
    std::wstring lower(name);
    // Each character is converted on its own by the rules of the current C locale, so the length
    // never changes.
    for (wchar_t& c : lower)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return lower;
}

TextureDescription::TextureDescription(ScriptTableAccessor& table)
{
    fileName = table.GetWString("value", std::wstring(), true);
    wrapS = table.GetBool("wrapS", false, false) ? TextureWrap::Repeat : TextureWrap::ClampToEdge;
    wrapT = table.GetBool("wrapT", false, false) ? TextureWrap::Repeat : TextureWrap::ClampToEdge;
    useMipmapping = table.GetBool("useMipmapping", true, false);
    // The filter follows the flag: mipmap filters need the smaller levels, and a texture without
    // them would be incomplete. Fields not read here keep their defaults.
    minFilter = useMipmapping ? TextureFilter::LinearMipmapLinear : TextureFilter::Linear;
}

bool TextureDescription::operator==(const TextureDescription& other) const
{
    // Every hit of the texture cache checks its description: the names are compared in
    // place, without lower-cased copies, and after the plain fields.
    return textureType == other.textureType && minFilter == other.minFilter && magFilter == other.magFilter &&
           wrapS == other.wrapS && wrapT == other.wrapT && format == other.format && keepImage == other.keepImage &&
           uploadImage == other.uploadImage && loadFromDisk == other.loadFromDisk &&
           useMipmapping == other.useMipmapping && CaseInsensitiveEqual(fileName, other.fileName);
}

TextureDescription TextureDescription::ForRenderTarget(const std::wstring& name, int32_t width, int32_t height,
                                                       TextureFormat format)
{
    TextureDescription description(name);
    description.width = width;
    description.height = height;
    description.loadFromDisk = false;
    // Set together with the plain linear filter below, since the default one expects mipmaps.
    description.useMipmapping = false;
    description.minFilter = TextureFilter::Linear;
    description.magFilter = TextureFilter::Linear;
    description.wrapS = TextureWrap::ClampToEdge;
    description.wrapT = TextureWrap::ClampToEdge;
    description.format = format;
    return description;
}
