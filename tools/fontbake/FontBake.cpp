// Bakes the character codes 32..126 and 160..255 of a TrueType font at one pixel size into
// one square page, 256 x 256 or the smallest larger power of two that holds every glyph (white, the glyph coverage in alpha, a 32-bit Targa with the top row
// first) and the text descriptor the game's font loader reads:
//
//   common lineHeight=.. base=.. scaleW=.. scaleH=.. pages=1
//   char id=.. x=.. y=.. width=.. height=.. xoffset=.. yoffset=.. xadvance=.. page=0
//
// Usage: fontbake <font.ttf> <pixel size> <descriptor out> <page out>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
const int FirstPageSize = 256;
const int LastPageSize = 2048;

struct BakedGlyph
{
    int id, x, y, width, height, xOffset, yOffset, xAdvance;
};

bool WritePage(const std::string& path, const std::vector<uint8_t>& coverage, int pageSize)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    uint8_t header[18] = {0};
    header[2] = 2;
    header[12] = pageSize & 0xFF;
    header[13] = pageSize >> 8;
    header[14] = pageSize & 0xFF;
    header[15] = pageSize >> 8;
    header[16] = 32;
    header[17] = 0x28; // eight alpha bits, top row first
    std::fwrite(header, 1, sizeof(header), file);
    std::vector<uint8_t> pixels(static_cast<size_t>(pageSize) * pageSize * 4);
    for (size_t i = 0; i < coverage.size(); ++i)
    {
        pixels[i * 4 + 0] = 255;
        pixels[i * 4 + 1] = 255;
        pixels[i * 4 + 2] = 255;
        pixels[i * 4 + 3] = coverage[i];
    }
    std::fwrite(pixels.data(), 1, pixels.size(), file);
    return std::fclose(file) == 0;
}

// Renders the glyphs row by row onto a page of the given size; false when they overflow it.
bool PackGlyphs(FT_Face face, int ascender, int pageSize, std::vector<uint8_t>& coverage,
                std::vector<BakedGlyph>& glyphs)
{
    coverage.assign(static_cast<size_t>(pageSize) * pageSize, 0);
    glyphs.clear();
    int penX = 1, penY = 1, rowHeight = 0;
    for (int code = 32; code < 256; ++code)
    {
        if (code > 126 && code < 160)
            continue;
        if (FT_Load_Char(face, static_cast<FT_ULong>(code), FT_LOAD_RENDER) != 0)
            continue;
        const FT_GlyphSlot slot = face->glyph;
        const int w = static_cast<int>(slot->bitmap.width);
        const int h = static_cast<int>(slot->bitmap.rows);
        if (w + 2 > pageSize)
            return false;
        if (penX + w + 1 > pageSize)
        {
            penX = 1;
            penY += rowHeight + 1;
            rowHeight = 0;
        }
        if (penY + h + 1 > pageSize)
            return false;
        for (int row = 0; row < h; ++row)
        {
            for (int col = 0; col < w; ++col)
                coverage[static_cast<size_t>(penY + row) * pageSize + penX + col] =
                    slot->bitmap.buffer[row * slot->bitmap.pitch + col];
        }
        BakedGlyph glyph;
        glyph.id = code;
        glyph.x = penX;
        glyph.y = penY;
        glyph.width = w;
        glyph.height = h;
        glyph.xOffset = slot->bitmap_left;
        glyph.yOffset = ascender - slot->bitmap_top;
        glyph.xAdvance = static_cast<int>(slot->advance.x >> 6);
        glyphs.push_back(glyph);
        penX += w + 1;
        rowHeight = h > rowHeight ? h : rowHeight;
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 5)
    {
        std::fprintf(stderr, "usage: fontbake <font.ttf> <pixel size> <descriptor out> <page out>\n");
        return 2;
    }
    const int pixelSize = std::atoi(argv[2]);
    FT_Library library;
    FT_Face face;
    if (pixelSize <= 0 || FT_Init_FreeType(&library) != 0)
        return 1;
    if (FT_New_Face(library, argv[1], 0, &face) != 0 || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0)
    {
        std::fprintf(stderr, "fontbake: cannot open %s\n", argv[1]);
        return 1;
    }
    const int ascender = static_cast<int>(face->size->metrics.ascender >> 6);
    const int lineHeight = static_cast<int>(face->size->metrics.height >> 6);

    std::vector<uint8_t> coverage;
    std::vector<BakedGlyph> glyphs;
    int pageSize = FirstPageSize;
    while (!PackGlyphs(face, ascender, pageSize, coverage, glyphs))
    {
        if (pageSize >= LastPageSize)
        {
            std::fprintf(stderr, "fontbake: the glyphs do not fit a %d x %d page\n", pageSize, pageSize);
            return 1;
        }
        pageSize *= 2;
    }

    FILE* descriptor = std::fopen(argv[3], "w");
    if (!descriptor)
        return 1;
    std::fprintf(descriptor, "info face=\"%s\" size=%d\n", face->family_name ? face->family_name : "", pixelSize);
    std::fprintf(descriptor, "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1\n", lineHeight, ascender,
                 pageSize, pageSize);
    std::fprintf(descriptor, "chars count=%d\n", static_cast<int>(glyphs.size()));
    for (const BakedGlyph& g : glyphs)
        std::fprintf(descriptor, "char id=%d x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=0\n",
                     g.id, g.x, g.y, g.width, g.height, g.xOffset, g.yOffset, g.xAdvance);
    if (std::fclose(descriptor) != 0)
        return 1;
    if (!WritePage(argv[4], coverage, pageSize))
        return 1;
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return 0;
}
