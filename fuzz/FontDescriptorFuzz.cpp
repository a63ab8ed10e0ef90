// Takes fuzzed bytes as a bitmap font's text descriptor and reads it the way the font
// loader does: a GameTextFile over the file, line by line into Font::ParseDescriptor.
// The metrics and glyphs it read are then written out again as a descriptor of their
// own, which must read back to exactly the same font: every value the reader took must
// survive its own format.

#include "Core/IO/GameTextFile.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/Singleton/SingletonManager.h"
#include "FuzzSupport.h"
#include "Lua/GlobalScriptConfig.h"
#include "Render/Font/Font.h"
#include "Render/Material/MaterialManager.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
const size_t MaxInput = 1 << 18;

// A font reads its material when it is made; the game's managers exist by then. Without
// a renderer the font material's file is not read, and the font gets an empty material.
bool MakeManagers()
{
    SingletonManager::Create();
    GlobalScriptConfig::Create();
    MaterialManager::Create();
    return true;
}

Font* ReadFont(const std::string& path)
{
    Font* font = ENGINE_NEW Font();
    if (!font)
        return nullptr;
    const std::wstring widePath(path.begin(), path.end());
    GameTextFile file(widePath.c_str());
    if (file.Open())
        font->ParseDescriptor(file, widePath);
    return font;
}

bool SameGlyph(const Glyph& a, const Glyph& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height && a.xOffset == b.xOffset &&
           a.yOffset == b.yOffset && a.xAdvance == b.xAdvance && a.page == b.page;
}

std::string Describe(Font& font)
{
    std::string text = "common lineHeight=" + std::to_string(font.lineHeight) + " base=" + std::to_string(font.base) +
                       " scaleW=" + std::to_string(font.scaleWidth) + " scaleH=" +
                       std::to_string(font.scaleHeight) + " pages=" + std::to_string(font.pages) + "\n";
    for (int32_t id = 0; id < Font::GlyphCount; ++id)
    {
        // A new font's glyphs are empty: only the others need a line.
        const Glyph& g = font.GlyphAt(id);
        if (SameGlyph(g, Glyph()))
            continue;
        text += "char id=" + std::to_string(id) + " x=" + std::to_string(g.x) + " y=" + std::to_string(g.y) +
                " width=" + std::to_string(g.width) + " height=" + std::to_string(g.height) +
                " xoffset=" + std::to_string(g.xOffset) + " yoffset=" + std::to_string(g.yOffset) +
                " xadvance=" + std::to_string(g.xAdvance) + " page=" + std::to_string(g.page) + "\n";
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::StartInput();
    if (size > MaxInput)
        return 0;
    static const bool managers = MakeManagers();
    (void)managers;
    const std::string path = FuzzSupport::WriteScratchFile("Fuzz.fnt", data, size);
    if (path.empty())
        return 0;
    Font* font = ReadFont(path);
    if (!font)
        return 0;

    // Codes outside the table (negative ones too) give the empty glyph.
    const Glyph& outside = font->GetGlyph(static_cast<wchar_t>(Font::GlyphCount));
    if (!SameGlyph(outside, Glyph()) || !SameGlyph(font->GetGlyph(static_cast<wchar_t>(-1)), Glyph()))
        __builtin_trap();

    const std::string described = Describe(*font);
    const std::string againPath = FuzzSupport::WriteScratchFile(
        "Again.fnt", reinterpret_cast<const uint8_t*>(described.data()), described.size());
    Font* again = againPath.empty() ? nullptr : ReadFont(againPath);
    if (again)
    {
        if (again->lineHeight != font->lineHeight || again->base != font->base ||
            again->scaleWidth != font->scaleWidth || again->scaleHeight != font->scaleHeight ||
            again->pages != font->pages)
        {
            std::fprintf(stderr, "FontDescriptorFuzz: common metrics differ after writing them out\n");
            std::abort();
        }
        for (int32_t id = 0; id < Font::GlyphCount; ++id)
        {
            if (!SameGlyph(again->GlyphAt(id), font->GlyphAt(id)))
            {
                std::fprintf(stderr, "FontDescriptorFuzz: glyph %d differs after writing it out\n", id);
                std::abort();
            }
        }
        again->RemoveReference();
    }
    font->RemoveReference();
    return 0;
}
