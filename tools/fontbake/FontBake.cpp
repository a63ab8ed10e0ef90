// Bakes the character codes 32..126 and 160..255 of a TrueType font at one pixel size into
// a 256 x 256 page (white, the glyph coverage in alpha, a 32-bit Targa with the top row
// first) and the text descriptor the game's font loader reads:
//
//   common lineHeight=.. base=.. scaleW=256 scaleH=256 pages=1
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
const int PageSize = 256;

struct BakedGlyph
{
    int id, x, y, width, height, xOffset, yOffset, xAdvance;
};

bool WritePage(const std::string& path, const std::vector<uint8_t>& coverage)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    uint8_t header[18] = {0};
    header[2] = 2;
    header[12] = PageSize & 0xFF;
    header[13] = PageSize >> 8;
    header[14] = PageSize & 0xFF;
    header[15] = PageSize >> 8;
    header[16] = 32;
    header[17] = 0x28; // eight alpha bits, top row first
    std::fwrite(header, 1, sizeof(header), file);
    std::vector<uint8_t> pixels(static_cast<size_t>(PageSize) * PageSize * 4);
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

    std::vector<uint8_t> coverage(static_cast<size_t>(PageSize) * PageSize, 0);
    std::vector<BakedGlyph> glyphs;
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
        if (penX + w + 1 > PageSize)
        {
            penX = 1;
            penY += rowHeight + 1;
            rowHeight = 0;
        }
        if (penY + h + 1 > PageSize)
        {
            std::fprintf(stderr, "fontbake: page full at character %d\n", code);
            return 1;
        }
        for (int row = 0; row < h; ++row)
        {
            for (int col = 0; col < w; ++col)
                coverage[static_cast<size_t>(penY + row) * PageSize + penX + col] =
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

    FILE* descriptor = std::fopen(argv[3], "w");
    if (!descriptor)
        return 1;
    std::fprintf(descriptor, "info face=\"%s\" size=%d\n", face->family_name ? face->family_name : "", pixelSize);
    std::fprintf(descriptor, "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1\n", lineHeight, ascender,
                 PageSize, PageSize);
    std::fprintf(descriptor, "chars count=%d\n", static_cast<int>(glyphs.size()));
    for (const BakedGlyph& g : glyphs)
        std::fprintf(descriptor, "char id=%d x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=0\n",
                     g.id, g.x, g.y, g.width, g.height, g.xOffset, g.yOffset, g.xAdvance);
    if (std::fclose(descriptor) != 0)
        return 1;
    if (!WritePage(argv[4], coverage))
        return 1;
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return 0;
}
