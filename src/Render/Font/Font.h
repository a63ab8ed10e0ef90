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

class Font : public RefObject
{
public:
    static constexpr int32_t GlyphCount = 256;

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
    Glyph& GlyphAt(int32_t index) { return m_glyphs[index]; }

    int32_t lineHeight = 0;
    int32_t base = 0;
    int32_t scaleWidth = 0;
    int32_t scaleHeight = 0;
    int32_t pages = 0;

    Texture* GetTexture() const { return m_texture; }
    GraphicsMaterial* GetMaterial() const { return m_material; }

private:
    Font& operator=(const Font&) = delete;

    Glyph m_glyphs[GlyphCount];
    Texture* m_texture = nullptr;
    GraphicsMaterial* m_material = nullptr;
};
