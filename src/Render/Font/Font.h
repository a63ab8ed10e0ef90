#pragma once
// One bitmap font: a texture page with the glyph images and, per character code 0..255,
// the glyph's rectangle, offsets and advance read from a text descriptor. Drawn with a
// clone of "../Data/Materials/FontMaterial.lua".
//
// Descriptor lines used: "common lineHeight=.. base=.. scaleW=.. scaleH=.. pages=1" and
// "char id=.. x=.. y=.. width=.. height=.. xoffset=.. yoffset=.. xadvance=.. page=..";
// every other line is ignored.

#include "Core/RefObject.h"
#include "Render/Font/FontDescription.h"

#include <cstdint>
#include <string>

class GameTextFile;
class GraphicsMaterial;
class Texture;

struct Glyph
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t xOffset = 0;
    int32_t yOffset = 0;
    int32_t xAdvance = 0;
    int32_t page = 0;
};

// The glyphs of a font. A font's copies (a label of a colour of its own copies its font)
// share the table; a copy that reads a descriptor gets a table of its own first.
struct GlyphTable : public RefObject
{
    static constexpr int32_t Count = 256;
    Glyph glyphs[Count];
};

class Font : public RefObject
{
public:
    static constexpr int32_t GlyphCount = GlyphTable::Count;

    Font();
    // Same metrics and glyphs, the same texture and a new clone of the material.
    Font(const Font& other);
    ~Font() override;

    bool Load(const FontDescription& description);
    // Reads the descriptor's lines; descriptorPath only names it in messages.
    void ParseDescriptor(GameTextFile& file, const std::wstring& descriptorPath);
    void ParseLine(const std::wstring& line, int32_t lineNumber, const std::wstring& descriptorPath);

    // The glyph of a character; codes outside the table give an empty glyph.
    const Glyph& GetGlyph(wchar_t character) const;
    // The glyph at that index for changing (the table made this font's own first); an index
    // outside the table, or a font without a table, gives a glyph that belongs to no font.
    Glyph& GlyphAt(int32_t index);
    // Whether the two fonts read their glyphs from one table.
    bool SharesGlyphsWith(const Font& other) const { return m_glyphTable && m_glyphTable == other.m_glyphTable; }

    int32_t lineHeight = 0;
    int32_t base = 0;
    int32_t scaleWidth = 0;
    int32_t scaleHeight = 0;
    int32_t pages = 0;

    Texture* GetTexture() const { return m_texture; }
    GraphicsMaterial* GetMaterial() const { return m_material; }

private:
    Font& operator=(const Font&) = delete;

    // The table made this font's own, when others share it; null without one.
    GlyphTable* OwnGlyphs();

    GlyphTable* m_glyphTable = nullptr;
    Texture* m_texture = nullptr;
    GraphicsMaterial* m_material = nullptr;
};
