// Writes the project's own small images: solid-colour Targa files and DDS files with a
// mipmap chain, in the formats the texture readers accept.
//
//   texgen tga <path> <width> <height> <r> <g> <b> <a> [rle]
//   texgen dds <path> <width> <height> <levels> <DXT1|DXT3|DXT5|BGRA|BGR>
//   texgen crate <path> <size>
//   texgen block <path> <size> <rock|plate|wood|brick|glass>
//   texgen blockquad <path> <width> <height> <rock|plate|wood|brick|glass> <coverWidth> <coverHeight>
//   texgen island <path> <width> <height> <art|background|collision>
//   texgen ruinwall <path> <size>
//   texgen pickup <path> <size> <shape>
//   texgen icon <path> <size> <shape>
//   texgen sky <path> <width> <height>
//   texgen tree <path> <width>
//   texgen placeable <path> <pixelsPerCell> <shape> <intact|broken> [mirror]
//   texgen placeableicon <path> <size> <shape>
//   texgen stamp <path> <name> <art|background|collision>
//   texgen toolcursor <path> <width> <height> <cover> <repair|dismantle>
//   texgen crystal <path> <width>

#include "PlaceableIcon.h"
#include "TargaFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
void Put16(std::string& out, uint32_t value)
{
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void Put32(std::string& out, uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

std::string Targa(uint16_t width, uint16_t height, const uint8_t rgba[4], bool runLength)
{
    std::string out = TargaHeader(width, height, runLength);
    const char pixel[4] = {static_cast<char>(rgba[2]), static_cast<char>(rgba[1]), static_cast<char>(rgba[0]),
                           static_cast<char>(rgba[3])};
    uint32_t count = static_cast<uint32_t>(width) * height;
    if (!runLength)
    {
        for (uint32_t i = 0; i < count; ++i)
            out.append(pixel, 4);
        return out;
    }
    while (count > 0)
    {
        uint32_t run = count < 128 ? count : 128;
        out.push_back(static_cast<char>(127 + run));
        out.append(pixel, 4);
        count -= run;
    }
    return out;
}

std::string Dds(uint32_t width, uint32_t height, uint32_t levels, const std::string& format)
{
    uint32_t block = format == "DXT1" ? 8 : (format == "DXT3" || format == "DXT5" ? 16 : 0);
    uint32_t bits = format == "BGRA" ? 32 : (format == "BGR" ? 24 : 0);
    std::string out = "DDS ";
    Put32(out, 124);
    Put32(out, 0x1007 | (levels > 1 ? 0x20000 : 0));
    Put32(out, height);
    Put32(out, width);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, levels);
    out.append(44, '\0');
    Put32(out, 32);
    if (block)
    {
        Put32(out, 0x4);
        out.append(format.c_str(), 4);
        out.append(20, '\0');
    }
    else
    {
        Put32(out, bits == 32 ? 0x41 : 0x40);
        Put32(out, 0);
        Put32(out, bits);
        Put32(out, 0x00FF0000u);
        Put32(out, 0x0000FF00u);
        Put32(out, 0x000000FFu);
        Put32(out, bits == 32 ? 0xFF000000u : 0u);
    }
    out.append(20, '\0');
    uint32_t w = width, h = height;
    for (uint32_t level = 0; level < levels; ++level)
    {
        uint32_t lw = w ? w : 1, lh = h ? h : 1;
        if (block)
        {
            // Solid blocks: both end-point colours the same grey, every index 0.
            for (uint32_t i = 0; i < ((lw + 3) / 4) * ((lh + 3) / 4); ++i)
            {
                if (block == 16)
                    out.append(8, '\xFF');
                Put16(out, 0x8410);
                Put16(out, 0x8410);
                Put32(out, 0);
            }
        }
        else
        {
            out.append(static_cast<size_t>(lw) * lh * bits / 8, '\x80');
        }
        w /= 2;
        h /= 2;
    }
    return out;
}
// A wooden crate seen from the side: planks of light wood between a dark frame, with a
// diagonal brace, as an uncompressed 32-bit Targa (bottom row first, opaque).
std::string Crate(uint16_t size)
{
    std::string out = TargaHeader(size, size, false);
    const int n = size;
    const int frame = n / 8 > 0 ? n / 8 : 1;
    const int plank = n / 4 > 0 ? n / 4 : 1;
    for (int y = 0; y < n; ++y)
    {
        for (int x = 0; x < n; ++x)
        {
            // Light planks, a groove between planks, a dark frame and a brace from corner to
            // corner; a faint grain varies the planks by row.
            int r = 196, g = 140, b = 72;
            const int grain = ((x * 7 + y * 3) % 11) - 5;
            r += grain;
            g += grain;
            const bool onFrame = x < frame || y < frame || x >= n - frame || y >= n - frame;
            const bool onBrace = x - y < frame && y - x < frame;
            const bool onGroove = (y % plank) == 0;
            if (onFrame || onBrace)
            {
                r = 112;
                g = 70;
                b = 30;
            }
            else if (onGroove)
            {
                r = 150;
                g = 100;
                b = 50;
            }
            out.push_back(static_cast<char>(b));
            out.push_back(static_cast<char>(g));
            out.push_back(static_cast<char>(r));
            out.push_back(static_cast<char>(255));
        }
    }
    return out;
}
// A grey block face for one family of block types, tinted per type by its material: a
// grainy rock, a riveted plate, wood planks, bricks or a framed pane, as an uncompressed
// 32-bit Targa (bottom row first, opaque).
std::string Block(uint16_t size, const std::string& pattern)
{
    std::string out = TargaHeader(size, size, false);
    const int n = size;
    const int edge = n / 16 > 0 ? n / 16 : 1;
    for (int y = 0; y < n; ++y)
    {
        for (int x = 0; x < n; ++x)
        {
            // A fixed hash gives every pattern the same grain from run to run.
            uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u;
            h = (h ^ (h >> 13)) * 1274126177u;
            int v = 190 + static_cast<int>((h >> 24) % 31) - 15;
            const bool border = x < edge || y < edge || x >= n - edge || y >= n - edge;
            if (pattern == "plate")
            {
                const int q = n / 4;
                const bool rivet = (x % (n / 2) - q) * (x % (n / 2) - q) + (y % (n / 2) - q) * (y % (n / 2) - q) < edge * edge + 1;
                v = border ? 120 : (rivet ? 235 : 200 + ((x + y) % 7) - 3);
            }
            else if (pattern == "wood")
                v = (y % (n / 4 > 0 ? n / 4 : 1)) == 0 ? 120 : 185 + ((x * 5 + y) % 13) - 6;
            else if (pattern == "brick")
            {
                const int row = n / 4 > 0 ? n / 4 : 1;
                const int shift = ((y / row) % 2) * (n / 4);
                v = (y % row == 0 || (x + shift) % (n / 2 > 0 ? n / 2 : 1) == 0) ? 110 : v;
            }
            else if (pattern == "glass")
                v = border ? 90 : 230 - (x + y) * 40 / (2 * n);
            else if (border)
                v -= 30;
            const char c = static_cast<char>(v < 0 ? 0 : (v > 255 ? 255 : v));
            out.push_back(c);
            out.push_back(c);
            out.push_back(c);
            out.push_back(static_cast<char>(255));
        }
    }
    return out;
}
// A block face for a quad larger than its cell: the pattern of Block fills a centred
// coverWidth x coverHeight pixel box with slightly ragged edges, everything around it is
// transparent (bottom row first).
std::string BlockQuad(uint16_t width, uint16_t height, const std::string& pattern, int coverWidth, int coverHeight)
{
    const int face = coverWidth > coverHeight ? coverWidth : coverHeight;
    const std::string tile = Block(static_cast<uint16_t>(face), pattern);
    const size_t header = 18;
    std::string out = TargaHeader(width, height, false);
    const int x0 = (width - coverWidth) / 2;
    const int y0 = (height - coverHeight) / 2;
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const int u = x - x0;
            const int v = y - y0;
            // Corner pixels are cut away so neighbouring blocks overlap softly.
            const bool corner = (u == 0 || u == coverWidth - 1) && (v == 0 || v == coverHeight - 1);
            if (u < 0 || v < 0 || u >= coverWidth || v >= coverHeight || corner)
            {
                out.append(4, '\0');
                continue;
            }
            const size_t source = header + (static_cast<size_t>(v * face / coverHeight) * face +
                                            static_cast<size_t>(u * face / coverWidth)) * 4;
            out.append(tile, source, 4);
        }
    }
    return out;
}

// Whether pixel (x, y) (bottom row 0) of a w x h island picture lies inside the island: a
// flat-topped body that narrows to a point below, its outline made uneven by a fixed
// wave. depth gives how far below the top surface the pixel lies (0..1 of the body).
bool InsideIsland(int x, int y, int w, int h, float& depth)
{
    const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(w) * 2.0f - 1.0f;
    const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(h);
    const float wave = 0.03f * static_cast<float>((x * 37 % 11) - 5) / 5.0f;
    const float top = 0.8f + wave;
    // The half width shrinks from 0.95 at the top to 0 at the bottom point.
    const float halfWidth = 0.95f * (v / top) * (v / top);
    if (v > top || u < -halfWidth || u > halfWidth)
        return false;
    depth = (top - v) / top;
    return true;
}

// The pieces of one island stamp, uncompressed 32-bit Targa (bottom row first): the art
// (rock under a grass top, transparent outside), the background behind dug-out holes
// (darker rock) and the collision picture (red island blocks, a green band of
// background-only blocks along the top, a blue loot spot in the middle).
std::string Island(uint16_t width, uint16_t height, const std::string& kind)
{
    std::string out = TargaHeader(width, height, false);
    const int w = width, h = height;
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            float depth = 0.0f;
            int r = 0, g = 0, b = 0, a = 0;
            if (InsideIsland(x, y, w, h, depth))
            {
                uint32_t hash = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u;
                hash = (hash ^ (hash >> 13)) * 1274126177u;
                const int grain = static_cast<int>((hash >> 24) % 21) - 10;
                a = 255;
                if (kind == "collision")
                {
                    const float cx = static_cast<float>(x) / static_cast<float>(w) - 0.5f;
                    const float cy = static_cast<float>(y) / static_cast<float>(h) - 0.5f;
                    if (cx * cx + cy * cy < 0.004f)
                        b = 255;
                    else if (depth < 0.08f)
                        g = 255;
                    else
                        r = 255;
                }
                else if (kind == "background")
                {
                    r = 70 + grain;
                    g = 58 + grain;
                    b = 50 + grain;
                }
                else if (depth < 0.06f)
                {
                    r = 70 + grain;
                    g = 150 + grain;
                    b = 60 + grain;
                }
                else
                {
                    const int shade = static_cast<int>(depth * 60.0f);
                    r = 140 - shade + grain;
                    g = 118 - shade + grain;
                    b = 96 - shade + grain;
                }
            }
            const auto clamp = [](int c) { return static_cast<char>(c < 0 ? 0 : (c > 255 ? 255 : c)); };
            out.push_back(clamp(b));
            out.push_back(clamp(g));
            out.push_back(clamp(r));
            out.push_back(clamp(a));
        }
    }
    return out;
}

// Old stone bricks with moss in the joints, opaque, tiling at its edges: the cover over a
// hidden ruin room.
std::string RuinWall(uint16_t size)
{
    std::string out = TargaHeader(size, size, false);
    const int n = size;
    const int row = n / 4 > 0 ? n / 4 : 1;
    const int brick = n / 2 > 0 ? n / 2 : 1;
    for (int y = 0; y < n; ++y)
    {
        for (int x = 0; x < n; ++x)
        {
            uint32_t hash = static_cast<uint32_t>(x) * 83492791u ^ static_cast<uint32_t>(y) * 2654435761u;
            hash = (hash ^ (hash >> 15)) * 2246822519u;
            const int grain = static_cast<int>((hash >> 24) % 25) - 12;
            const int shift = ((y / row) % 2) * (brick / 2);
            const bool joint = y % row == 0 || (x + shift) % brick == 0;
            int r = 104 + grain, g = 98 + grain, b = 88 + grain;
            if (joint)
            {
                r = 58 + grain / 2;
                g = 78 + grain / 2;
                b = 48 + grain / 2;
            }
            const auto clamp = [](int c) { return static_cast<char>(c < 0 ? 0 : (c > 255 ? 255 : c)); };
            out.push_back(clamp(b));
            out.push_back(clamp(g));
            out.push_back(clamp(r));
            out.push_back(static_cast<char>(255));
        }
    }
    return out;
}
// The shapes of the pickup pictures.
const char* const PickupShapes[] = {"orb", "gem", "chunk", "box", "tablet", "flask", "shard", "coin", "log", "stone"};

bool IsPickupShape(const std::string& shape)
{
    for (const char* known : PickupShapes)
        if (shape == known)
            return true;
    return false;
}

// A small picture of a pickup as an uncompressed 32-bit Targa (bottom row first) with a
// transparent surround. Two-colour pictures keep the weight of the item's primary colour in
// the red channel and of its secondary colour in the green channel, with blue 0; the
// others ("coin", "log", "stone") are in their own colours with blue above 0.
std::string Pickup(uint16_t size, const std::string& shape)
{
    std::string out = TargaHeader(size, size, false);
    const float n = static_cast<float>(size);
    for (int y = 0; y < size; ++y)
    {
        for (int x = 0; x < size; ++x)
        {
            // Centred coordinates in -1..1, y up.
            const float u = (2.0f * static_cast<float>(x) + 1.0f) / n - 1.0f;
            const float v = (2.0f * static_cast<float>(y) + 1.0f) / n - 1.0f;
            const float r2 = u * u + v * v;
            const float au = u < 0.0f ? -u : u;
            const float av = v < 0.0f ? -v : v;
            bool inside = false;
            bool rim = false;
            int r = 0, g = 0, b = 0;
            if (shape == "orb" || shape == "coin")
            {
                inside = r2 < 0.8f;
                rim = r2 > 0.55f;
            }
            else if (shape == "gem")
            {
                inside = au + av < 0.9f;
                rim = au + av > 0.65f || av < 0.08f;
            }
            else if (shape == "chunk")
            {
                inside = r2 < 0.7f + 0.15f * u * v - 0.1f * v;
                rim = r2 > 0.45f;
            }
            else if (shape == "box")
            {
                inside = au < 0.75f && av < 0.75f;
                rim = au > 0.6f || av > 0.6f || (au - av < 0.08f && av - au < 0.08f);
            }
            else if (shape == "tablet")
            {
                inside = au < 0.6f && av < 0.85f && !(av > 0.7f && au > 0.45f);
                rim = au > 0.48f || av > 0.72f || (y % (size / 6 > 0 ? size / 6 : 1)) == 0;
            }
            else if (shape == "flask")
            {
                const bool neck = au < 0.2f && v > 0.2f && v < 0.85f;
                const bool body = u * u + (v + 0.3f) * (v + 0.3f) < 0.42f;
                inside = neck || body;
                rim = neck || (body && v > -0.05f);
            }
            else if (shape == "shard")
            {
                inside = au < 0.45f * (1.0f - v) && v > -0.8f && v < 0.9f;
                rim = au > 0.3f * (1.0f - v);
            }
            else if (shape == "log")
            {
                inside = av < 0.35f && au < 0.85f;
                rim = au > 0.7f;
            }
            else if (shape == "stone")
            {
                inside = (u * u) / 0.7f + (v * v) / 0.45f < 1.0f;
                rim = (u * u) / 0.7f + (v * v) / 0.45f > 0.7f;
            }
            const int shade = 200 + static_cast<int>(40.0f * (u - v) * 0.5f);
            if (shape == "coin")
            {
                r = rim ? 200 : 240;
                g = rim ? 150 : 200;
                b = rim ? 30 : 60;
            }
            else if (shape == "log")
            {
                r = rim ? 200 : 140 + ((y * 5) % 13);
                g = rim ? 160 : 90 + ((y * 5) % 13);
                b = rim ? 100 : 40;
            }
            else if (shape == "stone")
            {
                r = g = rim ? 110 : 150 + ((x * 3 + y * 7) % 17);
                b = r + 10;
            }
            else
            {
                r = rim ? 0 : shade;
                g = rim ? shade : 0;
                b = 0;
            }
            out.push_back(static_cast<char>(inside ? (b > 255 ? 255 : b) : 0));
            out.push_back(static_cast<char>(inside ? (g > 255 ? 255 : g) : 0));
            out.push_back(static_cast<char>(inside ? (r > 255 ? 255 : r) : 0));
            out.push_back(static_cast<char>(inside ? 255 : 0));
        }
    }
    return out;
}

// ---- Item icons ----------------------------------------------------------------------

// One piece of an icon, in centred coordinates -1..1 with y up: a box, a disc, a ring, a
// thick line or a triangle, painted in the primary or the secondary colour.
enum IconPieceKind
{
    IconBox,
    IconDisc,
    IconRing,
    IconLine,
    IconTriangle,
};

enum IconChannel
{
    Primary = 1,
    Secondary = 2,
    // Placeable pictures only: a part in no item colour (glass, light).
    Plain = 3,
};

struct IconPiece
{
    IconPieceKind kind;
    IconChannel channel;
    // Box: two corners; disc: centre and radius; ring: centre, outer and inner radius;
    // line: two ends and the half width; triangle: three corners.
    float a, b, c, d, e, f;
};

struct IconShape
{
    const char* name;
    std::vector<IconPiece> pieces;
};

// The icons of the item catalogue: simple silhouettes whose parts take the item's two
// icon colours.
const std::vector<IconShape>& IconShapes()
{
    static const std::vector<IconShape> shapes = {
        {"testbox", {{IconBox, Primary, -0.8f, -0.8f, 0.8f, 0.8f, 0, 0},
                     {IconLine, Secondary, -0.6f, -0.6f, 0.6f, 0.6f, 0.1f, 0},
                     {IconLine, Secondary, -0.6f, 0.6f, 0.6f, -0.6f, 0.1f, 0}}},
        {"fist", {{IconBox, Primary, -0.5f, -0.45f, 0.45f, 0.35f, 0, 0},
                  {IconDisc, Primary, -0.3f, 0.35f, 0.2f, 0, 0, 0},
                  {IconDisc, Primary, 0.05f, 0.38f, 0.2f, 0, 0, 0},
                  {IconDisc, Primary, 0.35f, 0.33f, 0.18f, 0, 0, 0},
                  {IconBox, Secondary, -0.45f, -0.85f, 0.35f, -0.45f, 0, 0}}},
        {"shotgun", {{IconBox, Primary, -0.6f, 0.05f, 0.95f, 0.2f, 0, 0},
                     {IconBox, Secondary, -0.2f, -0.12f, 0.4f, 0.02f, 0, 0},
                     {IconTriangle, Secondary, -0.95f, -0.45f, -0.55f, 0.2f, -0.55f, -0.2f},
                     {IconBox, Primary, -0.6f, -0.2f, -0.4f, 0.1f, 0, 0}}},
        {"machinegun", {{IconBox, Primary, -0.55f, -0.05f, 0.4f, 0.3f, 0, 0},
                        {IconBox, Secondary, 0.4f, 0.08f, 0.95f, 0.18f, 0, 0},
                        {IconDisc, Secondary, -0.1f, -0.35f, 0.28f, 0, 0, 0},
                        {IconTriangle, Primary, -0.95f, -0.3f, -0.55f, 0.3f, -0.55f, -0.05f}}},
        {"drill", {{IconBox, Primary, -0.85f, -0.3f, 0.1f, 0.3f, 0, 0},
                   {IconTriangle, Secondary, 0.1f, -0.3f, 0.1f, 0.3f, 0.9f, 0.0f},
                   {IconLine, Primary, -0.6f, -0.3f, -0.7f, -0.8f, 0.12f, 0}}},
        {"wrench", {{IconLine, Primary, -0.6f, -0.6f, 0.35f, 0.35f, 0.13f, 0},
                    {IconRing, Secondary, 0.45f, 0.45f, 0.38f, 0.17f, 0, 0},
                    {IconDisc, Secondary, -0.65f, -0.65f, 0.2f, 0, 0, 0}}},
        {"hook", {{IconLine, Primary, 0.0f, 0.9f, 0.0f, -0.2f, 0.1f, 0},
                  {IconRing, Secondary, -0.25f, -0.35f, 0.4f, 0.25f, 0, 0},
                  {IconTriangle, Secondary, -0.75f, -0.1f, -0.5f, 0.25f, -0.45f, -0.2f}}},
        {"medkit", {{IconBox, Primary, -0.8f, -0.65f, 0.8f, 0.55f, 0, 0},
                    {IconBox, Primary, -0.3f, 0.55f, 0.3f, 0.75f, 0, 0},
                    {IconBox, Secondary, -0.12f, -0.45f, 0.12f, 0.35f, 0, 0},
                    {IconBox, Secondary, -0.4f, -0.17f, 0.4f, 0.07f, 0, 0}}},
        {"knife", {{IconTriangle, Primary, -0.25f, -0.1f, 0.85f, 0.85f, 0.1f, -0.4f},
                   {IconLine, Secondary, -0.3f, -0.3f, -0.8f, -0.8f, 0.14f, 0}}},
        {"throwingknives", {{IconTriangle, Primary, -0.55f, 0.3f, -0.35f, 0.95f, -0.15f, 0.3f},
                            {IconTriangle, Primary, -0.1f, 0.3f, 0.1f, 0.95f, 0.3f, 0.3f},
                            {IconTriangle, Primary, 0.35f, 0.3f, 0.55f, 0.95f, 0.75f, 0.3f},
                            {IconBox, Secondary, -0.43f, -0.6f, -0.27f, 0.3f, 0, 0},
                            {IconBox, Secondary, 0.02f, -0.6f, 0.18f, 0.3f, 0, 0},
                            {IconBox, Secondary, 0.47f, -0.6f, 0.63f, 0.3f, 0, 0}}},
        {"grenade", {{IconDisc, Primary, 0.0f, -0.2f, 0.6f, 0, 0, 0},
                     {IconBox, Secondary, -0.2f, 0.35f, 0.2f, 0.6f, 0, 0},
                     {IconLine, Secondary, 0.15f, 0.55f, 0.55f, 0.15f, 0.08f, 0},
                     {IconRing, Secondary, -0.35f, 0.6f, 0.18f, 0.09f, 0, 0}}},
        {"radio", {{IconBox, Primary, -0.65f, -0.8f, 0.65f, 0.4f, 0, 0},
                   {IconDisc, Secondary, -0.2f, -0.25f, 0.3f, 0, 0, 0},
                   {IconBox, Secondary, 0.25f, -0.1f, 0.5f, 0.2f, 0, 0},
                   {IconLine, Primary, 0.4f, 0.4f, 0.6f, 0.95f, 0.06f, 0}}},
        {"pants", {{IconBox, Secondary, -0.6f, 0.55f, 0.6f, 0.8f, 0, 0},
                   {IconBox, Primary, -0.6f, 0.0f, 0.6f, 0.55f, 0, 0},
                   {IconBox, Primary, -0.6f, -0.9f, -0.08f, 0.2f, 0, 0},
                   {IconBox, Primary, 0.08f, -0.9f, 0.6f, 0.2f, 0, 0},
                   {IconBox, Secondary, -0.5f, -0.3f, -0.2f, -0.1f, 0, 0},
                   {IconBox, Secondary, 0.2f, -0.3f, 0.5f, -0.1f, 0, 0}}},
        {"shirt", {{IconBox, Primary, -0.45f, -0.85f, 0.45f, 0.6f, 0, 0},
                   {IconLine, Primary, -0.4f, 0.5f, -0.8f, -0.1f, 0.18f, 0},
                   {IconLine, Primary, 0.4f, 0.5f, 0.8f, -0.1f, 0.18f, 0},
                   {IconLine, Secondary, -0.3f, 0.6f, -0.3f, -0.85f, 0.07f, 0},
                   {IconLine, Secondary, 0.3f, 0.6f, 0.3f, -0.85f, 0.07f, 0}}},
        {"boots", {{IconBox, Primary, -0.8f, -0.2f, -0.4f, 0.7f, 0, 0},
                   {IconBox, Primary, -0.8f, -0.6f, -0.05f, -0.2f, 0, 0},
                   {IconBox, Primary, 0.2f, -0.2f, 0.6f, 0.7f, 0, 0},
                   {IconBox, Primary, 0.2f, -0.6f, 0.95f, -0.2f, 0, 0},
                   {IconBox, Secondary, -0.8f, -0.8f, -0.05f, -0.6f, 0, 0},
                   {IconBox, Secondary, 0.2f, -0.8f, 0.95f, -0.6f, 0, 0}}},
        {"ammo", {{IconBox, Primary, -0.65f, -0.8f, -0.3f, 0.2f, 0, 0},
                  {IconBox, Primary, -0.17f, -0.8f, 0.17f, 0.2f, 0, 0},
                  {IconBox, Primary, 0.3f, -0.8f, 0.65f, 0.2f, 0, 0},
                  {IconTriangle, Secondary, -0.65f, 0.2f, -0.3f, 0.2f, -0.475f, 0.75f},
                  {IconTriangle, Secondary, -0.17f, 0.2f, 0.17f, 0.2f, 0.0f, 0.75f},
                  {IconTriangle, Secondary, 0.3f, 0.2f, 0.65f, 0.2f, 0.475f, 0.75f}}},
        {"shell", {{IconBox, Primary, -0.35f, -0.85f, 0.35f, 0.25f, 0, 0},
                   {IconTriangle, Secondary, -0.35f, 0.25f, 0.35f, 0.25f, 0.0f, 0.9f},
                   {IconBox, Secondary, -0.4f, -0.85f, 0.4f, -0.7f, 0, 0}}},
        {"block", {{IconBox, Primary, -0.75f, -0.75f, 0.75f, 0.75f, 0, 0},
                   {IconBox, Secondary, -0.45f, -0.45f, 0.45f, 0.45f, 0, 0}}},
        {"book", {{IconBox, Primary, -0.6f, -0.8f, 0.65f, 0.8f, 0, 0},
                  {IconBox, Secondary, -0.6f, -0.8f, -0.4f, 0.8f, 0, 0},
                  {IconBox, Secondary, -0.15f, 0.2f, 0.45f, 0.35f, 0, 0}}},
        {"propeller", {{IconLine, Primary, -0.8f, 0.45f, 0.8f, -0.45f, 0.18f, 0},
                       {IconLine, Primary, -0.45f, -0.8f, 0.45f, 0.8f, 0.18f, 0},
                       {IconDisc, Secondary, 0.0f, 0.0f, 0.22f, 0, 0, 0}}},
        {"grinder", {{IconRing, Primary, 0.0f, 0.0f, 0.85f, 0.55f, 0, 0},
                     {IconDisc, Secondary, 0.0f, 0.0f, 0.4f, 0, 0, 0},
                     {IconLine, Primary, -0.9f, 0.0f, 0.9f, 0.0f, 0.1f, 0},
                     {IconLine, Primary, 0.0f, -0.9f, 0.0f, 0.9f, 0.1f, 0}}},
        {"engine", {{IconBox, Primary, -0.7f, -0.6f, 0.6f, 0.4f, 0, 0},
                    {IconBox, Secondary, -0.5f, 0.4f, -0.2f, 0.8f, 0, 0},
                    {IconBox, Secondary, 0.1f, 0.4f, 0.4f, 0.7f, 0, 0},
                    {IconDisc, Secondary, 0.0f, -0.1f, 0.25f, 0, 0, 0},
                    {IconBox, Primary, 0.6f, -0.3f, 0.9f, 0.0f, 0, 0}}},
        {"scaffold", {{IconBox, Primary, -0.8f, -0.8f, -0.6f, 0.8f, 0, 0},
                      {IconBox, Primary, 0.6f, -0.8f, 0.8f, 0.8f, 0, 0},
                      {IconBox, Primary, -0.8f, 0.6f, 0.8f, 0.8f, 0, 0},
                      {IconBox, Primary, -0.8f, -0.8f, 0.8f, -0.6f, 0, 0},
                      {IconLine, Secondary, -0.6f, -0.6f, 0.6f, 0.6f, 0.09f, 0},
                      {IconLine, Secondary, -0.6f, 0.6f, 0.6f, -0.6f, 0.09f, 0}}},
        {"cannon", {{IconLine, Primary, -0.4f, -0.2f, 0.85f, 0.5f, 0.2f, 0},
                    {IconDisc, Secondary, -0.35f, -0.45f, 0.35f, 0, 0, 0},
                    {IconBox, Primary, -0.9f, -0.9f, 0.3f, -0.7f, 0, 0}}},
        {"pliers", {{IconLine, Primary, -0.7f, -0.8f, 0.15f, 0.2f, 0.1f, 0},
                    {IconLine, Primary, 0.7f, -0.8f, -0.15f, 0.2f, 0.1f, 0},
                    {IconLine, Secondary, 0.15f, 0.2f, -0.1f, 0.85f, 0.1f, 0},
                    {IconLine, Secondary, -0.15f, 0.2f, 0.1f, 0.85f, 0.1f, 0},
                    {IconDisc, Secondary, 0.0f, 0.05f, 0.12f, 0, 0, 0}}},
        {"crate", {{IconBox, Primary, -0.75f, -0.75f, 0.75f, 0.6f, 0, 0},
                   {IconBox, Secondary, -0.75f, 0.6f, 0.75f, 0.8f, 0, 0},
                   {IconLine, Secondary, -0.6f, -0.6f, 0.6f, 0.45f, 0.07f, 0}}},
        {"ladder", {{IconBox, Secondary, -0.4f, -0.55f, 0.4f, -0.42f, 0, 0},
                    {IconBox, Secondary, -0.4f, -0.07f, 0.4f, 0.07f, 0, 0},
                    {IconBox, Secondary, -0.4f, 0.42f, 0.4f, 0.55f, 0, 0},
                    {IconBox, Primary, -0.55f, -0.9f, -0.38f, 0.9f, 0, 0},
                    {IconBox, Primary, 0.38f, -0.9f, 0.55f, 0.9f, 0, 0}}},
        {"table", {{IconBox, Primary, -0.9f, 0.15f, 0.9f, 0.4f, 0, 0},
                   {IconBox, Primary, -0.75f, -0.7f, -0.55f, 0.15f, 0, 0},
                   {IconBox, Primary, 0.55f, -0.7f, 0.75f, 0.15f, 0, 0},
                   {IconBox, Secondary, -0.55f, -0.35f, 0.55f, -0.22f, 0, 0}}},
        {"lantern", {{IconBox, Secondary, -0.3f, -0.55f, 0.3f, 0.35f, 0, 0},
                     {IconBox, Primary, -0.42f, -0.75f, 0.42f, -0.55f, 0, 0},
                     {IconBox, Primary, -0.42f, -0.55f, -0.3f, 0.35f, 0, 0},
                     {IconBox, Primary, 0.3f, -0.55f, 0.42f, 0.35f, 0, 0},
                     {IconTriangle, Primary, -0.5f, 0.35f, 0.5f, 0.35f, 0.0f, 0.65f},
                     {IconRing, Primary, 0.0f, 0.75f, 0.17f, 0.08f, 0, 0}}},
        // The standing explosive: a spiked dome on a foot plate.
        {"mine", {{IconLine, Secondary, -0.62f, -0.05f, -0.8f, 0.05f, 0.1f, 0},
                  {IconLine, Secondary, 0.62f, -0.05f, 0.8f, 0.05f, 0.1f, 0},
                  {IconLine, Secondary, -0.4f, 0.42f, -0.55f, 0.62f, 0.1f, 0},
                  {IconLine, Secondary, 0.4f, 0.42f, 0.55f, 0.62f, 0.1f, 0},
                  {IconLine, Secondary, 0.0f, 0.55f, 0.0f, 0.8f, 0.1f, 0},
                  {IconDisc, Primary, 0.0f, -0.05f, 0.62f, 0, 0, 0},
                  {IconBox, Primary, -0.8f, -0.8f, 0.8f, -0.55f, 0, 0},
                  {IconDisc, Secondary, 0.0f, 0.05f, 0.18f, 0, 0, 0}}},
        // The inventory screen's head and hand clothing.
        {"helmet", {{IconDisc, Primary, 0.0f, -0.05f, 0.7f, 0, 0, 0},
                    {IconBox, Secondary, -0.9f, -0.35f, 0.9f, -0.15f, 0, 0},
                    {IconBox, Primary, -0.75f, -0.9f, 0.75f, -0.35f, 0, 0},
                    {IconLine, Secondary, -0.15f, 0.6f, 0.35f, 0.15f, 0.08f, 0}}},
        {"gloves", {{IconBox, Primary, -0.85f, -0.3f, -0.15f, 0.45f, 0, 0},
                    {IconLine, Primary, -0.8f, 0.45f, -0.8f, 0.8f, 0.08f, 0},
                    {IconLine, Primary, -0.6f, 0.45f, -0.6f, 0.9f, 0.08f, 0},
                    {IconLine, Primary, -0.4f, 0.45f, -0.4f, 0.85f, 0.08f, 0},
                    {IconBox, Secondary, -0.85f, -0.7f, -0.15f, -0.3f, 0, 0},
                    {IconBox, Primary, 0.15f, -0.3f, 0.85f, 0.45f, 0, 0},
                    {IconLine, Primary, 0.8f, 0.45f, 0.8f, 0.8f, 0.08f, 0},
                    {IconLine, Primary, 0.6f, 0.45f, 0.6f, 0.9f, 0.08f, 0},
                    {IconLine, Primary, 0.4f, 0.45f, 0.4f, 0.85f, 0.08f, 0},
                    {IconBox, Secondary, 0.15f, -0.7f, 0.85f, -0.3f, 0, 0}}},
        {"hullplate", {{IconBox, Primary, -0.8f, -0.8f, 0.8f, 0.8f, 0, 0},
                       {IconBox, Secondary, -0.8f, -0.05f, 0.8f, 0.05f, 0, 0},
                       {IconDisc, Secondary, -0.6f, -0.6f, 0.09f, 0, 0, 0},
                       {IconDisc, Secondary, 0.6f, -0.6f, 0.09f, 0, 0, 0},
                       {IconDisc, Secondary, -0.6f, 0.6f, 0.09f, 0, 0, 0},
                       {IconDisc, Secondary, 0.6f, 0.6f, 0.09f, 0, 0, 0}}},
        // The hand mortar: a wide tube raised to the upper right on a base plate, a grip
        // under it.
        {"mortar", {{IconLine, Primary, -0.55f, -0.35f, 0.7f, 0.55f, 0.26f, 0},
                    {IconLine, Secondary, 0.62f, 0.49f, 0.8f, 0.62f, 0.3f, 0},
                    {IconBox, Secondary, -0.95f, -0.75f, -0.25f, -0.55f, 0, 0},
                    {IconLine, Secondary, -0.1f, -0.1f, -0.25f, -0.7f, 0.09f, 0}}},
        // Food and drink: an apple with its stalk and leaf, a roasted leg on its bone, and
        // a round bottle with a neck and a cork for the potions.
        {"apple", {{IconDisc, Primary, -0.25f, -0.15f, 0.5f, 0, 0, 0},
                   {IconDisc, Primary, 0.25f, -0.15f, 0.5f, 0, 0, 0},
                   {IconDisc, Primary, 0.0f, -0.45f, 0.45f, 0, 0, 0},
                   {IconLine, Secondary, 0.0f, 0.3f, 0.1f, 0.8f, 0.07f, 0},
                   {IconTriangle, Secondary, 0.1f, 0.6f, 0.6f, 0.85f, 0.45f, 0.5f}}},
        {"meat", {{IconDisc, Primary, -0.25f, 0.2f, 0.55f, 0, 0, 0},
                  {IconDisc, Primary, 0.05f, -0.1f, 0.45f, 0, 0, 0},
                  {IconLine, Secondary, 0.2f, -0.25f, 0.7f, -0.75f, 0.1f, 0},
                  {IconDisc, Secondary, 0.68f, -0.62f, 0.13f, 0, 0, 0},
                  {IconDisc, Secondary, 0.82f, -0.76f, 0.13f, 0, 0, 0}}},
        {"potion", {{IconDisc, Primary, 0.0f, -0.35f, 0.55f, 0, 0, 0},
                    {IconBox, Primary, -0.17f, 0.1f, 0.17f, 0.6f, 0, 0},
                    {IconBox, Secondary, -0.22f, 0.6f, 0.22f, 0.85f, 0, 0},
                    {IconBox, Secondary, -0.4f, -0.45f, 0.4f, -0.3f, 0, 0}}},
    };
    return shapes;
}

const IconShape* FindIconShape(const std::string& name)
{
    for (const IconShape& shape : IconShapes())
        if (name == shape.name)
            return &shape;
    return nullptr;
}

// The signed side of p against the line a -> b.
float Side(float px, float py, float ax, float ay, float bx, float by)
{
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

bool InsidePiece(const IconPiece& p, float u, float v)
{
    switch (p.kind)
    {
    case IconBox:
        return u >= p.a && u <= p.c && v >= p.b && v <= p.d;
    case IconDisc:
        return (u - p.a) * (u - p.a) + (v - p.b) * (v - p.b) <= p.c * p.c;
    case IconRing:
    {
        const float r2 = (u - p.a) * (u - p.a) + (v - p.b) * (v - p.b);
        return r2 <= p.c * p.c && r2 >= p.d * p.d;
    }
    case IconLine:
    {
        const float dx = p.c - p.a, dy = p.d - p.b;
        const float length2 = dx * dx + dy * dy;
        float t = length2 > 0.0f ? ((u - p.a) * dx + (v - p.b) * dy) / length2 : 0.0f;
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        const float ex = u - (p.a + t * dx), ey = v - (p.b + t * dy);
        return ex * ex + ey * ey <= p.e * p.e;
    }
    case IconTriangle:
    {
        const float s1 = Side(u, v, p.a, p.b, p.c, p.d);
        const float s2 = Side(u, v, p.c, p.d, p.e, p.f);
        const float s3 = Side(u, v, p.e, p.f, p.a, p.b);
        return (s1 >= 0.0f && s2 >= 0.0f && s3 >= 0.0f) || (s1 <= 0.0f && s2 <= 0.0f && s3 <= 0.0f);
    }
    }
    return false;
}

// An item icon as an uncompressed 32-bit Targa (bottom row first) with a transparent
// surround, in the two-colour form of the pickup pictures: the weight of the primary colour
// in red, of the secondary colour in green, blue 0, shaded from the top left and outlined.
std::string Icon(uint16_t size, const IconShape& shape)
{
    const int n = size;
    std::vector<int> channel(static_cast<size_t>(n * n), 0);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
        {
            const float u = (2.0f * static_cast<float>(x) + 1.0f) / static_cast<float>(n) - 1.0f;
            const float v = (2.0f * static_cast<float>(y) + 1.0f) / static_cast<float>(n) - 1.0f;
            for (const IconPiece& piece : shape.pieces)
                if (InsidePiece(piece, u, v))
                    channel[static_cast<size_t>(y * n + x)] = piece.channel;
        }
    std::string out = TargaHeader(size, size, false);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
        {
            const int here = channel[static_cast<size_t>(y * n + x)];
            bool edge = false;
            const int around[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (const auto& step : around)
            {
                const int nx = x + step[0], ny = y + step[1];
                edge = edge || nx < 0 || ny < 0 || nx >= n || ny >= n || channel[static_cast<size_t>(ny * n + nx)] == 0;
            }
            const float u = static_cast<float>(x) / static_cast<float>(n), v = static_cast<float>(y) / static_cast<float>(n);
            int shade = edge ? 90 : 205 + static_cast<int>(50.0f * (v - u));
            shade = shade > 255 ? 255 : shade;
            const int r = here == Primary ? shade : 0;
            const int g = here == Secondary ? shade : 0;
            out.push_back(0);
            out.push_back(static_cast<char>(here ? g : 0));
            out.push_back(static_cast<char>(here ? r : 0));
            out.push_back(static_cast<char>(here ? 255 : 0));
        }
    return out;
}

// Held guns: side views drawn along the holder's arm, the barrel to the right (+u), in the
// two-colour form of the icons (primary weight in red, secondary in green). The picture is
// four times as wide as it is high; u runs -1..1 across it and v -1..1 up it.
const std::vector<IconShape>& WeaponSpriteShapes()
{
    static const std::vector<IconShape> shapes = {
        // Stock, receiver with the pump under the barrel, a long barrel.
        {"shotgun", {{IconTriangle, Secondary, -1.0f, -0.75f, -0.55f, 0.2f, -0.55f, -0.45f},
                     {IconBox, Primary, -0.6f, -0.3f, -0.15f, 0.3f, 0, 0},
                     {IconBox, Primary, -0.15f, 0.05f, 0.98f, 0.3f, 0, 0},
                     {IconBox, Secondary, 0.15f, -0.3f, 0.6f, 0.0f, 0, 0},
                     {IconLine, Primary, -0.35f, -0.3f, -0.45f, -0.8f, 0.06f, 0}}},
        // Heavy body with a drum under it, a ribbed barrel, carrying handle on top.
        {"machinegun", {{IconTriangle, Primary, -1.0f, -0.6f, -0.6f, 0.3f, -0.6f, -0.3f},
                        {IconBox, Primary, -0.65f, -0.35f, 0.2f, 0.4f, 0, 0},
                        {IconDisc, Secondary, -0.2f, -0.55f, 0.35f, 0, 0, 0},
                        {IconBox, Secondary, 0.2f, -0.05f, 0.98f, 0.2f, 0, 0},
                        {IconBox, Primary, 0.35f, -0.12f, 0.42f, 0.27f, 0, 0},
                        {IconBox, Primary, 0.6f, -0.12f, 0.67f, 0.27f, 0, 0},
                        {IconBox, Secondary, -0.4f, 0.4f, 0.0f, 0.75f, 0, 0}}},
        // The hand mortar: a base plate at the back, a wide tube with a band at its mouth,
        // a grip and a sight.
        {"mortar", {{IconBox, Secondary, -1.0f, -0.7f, -0.85f, 0.7f, 0, 0},
                    {IconBox, Primary, -0.85f, -0.45f, 0.9f, 0.45f, 0, 0},
                    {IconBox, Secondary, 0.75f, -0.55f, 0.98f, 0.55f, 0, 0},
                    {IconBox, Secondary, -0.3f, -0.45f, -0.2f, 0.45f, 0, 0},
                    {IconLine, Secondary, -0.05f, -0.45f, -0.2f, -0.95f, 0.07f, 0},
                    {IconBox, Secondary, 0.1f, 0.45f, 0.25f, 0.75f, 0, 0}}},
    };
    return shapes;
}

const IconShape* FindWeaponSpriteShape(const std::string& name)
{
    for (const IconShape& shape : WeaponSpriteShapes())
        if (name == shape.name)
            return &shape;
    return nullptr;
}

// A held gun's sprite as an uncompressed 32-bit Targa (bottom row first) with a transparent
// surround, shaded and outlined like an icon.
std::string WeaponSprite(uint16_t width, uint16_t height, const IconShape& shape)
{
    const int w = width, h = height;
    std::vector<int> channel(static_cast<size_t>(w * h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const float u = (2.0f * static_cast<float>(x) + 1.0f) / static_cast<float>(w) - 1.0f;
            const float v = (2.0f * static_cast<float>(y) + 1.0f) / static_cast<float>(h) - 1.0f;
            for (const IconPiece& piece : shape.pieces)
                if (InsidePiece(piece, u, v))
                    channel[static_cast<size_t>(y * w + x)] = piece.channel;
        }
    std::string out = TargaHeader(width, height, false);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const int here = channel[static_cast<size_t>(y * w + x)];
            bool edge = false;
            const int around[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (const auto& step : around)
            {
                const int nx = x + step[0], ny = y + step[1];
                edge = edge || nx < 0 || ny < 0 || nx >= w || ny >= h || channel[static_cast<size_t>(ny * w + nx)] == 0;
            }
            const float v = static_cast<float>(y) / static_cast<float>(h);
            int shade = edge ? 90 : 185 + static_cast<int>(70.0f * v);
            shade = shade > 255 ? 255 : shade;
            out.push_back(0);
            out.push_back(static_cast<char>(here == Secondary ? shade : 0));
            out.push_back(static_cast<char>(here == Primary ? shade : 0));
            out.push_back(static_cast<char>(here ? 255 : 0));
        }
    return out;
}

// The sky behind every area: a vertical gradient from a pale horizon at the bottom to a
// deep blue at the top, as an uncompressed 32-bit Targa (bottom row first, opaque).
std::string Sky(uint16_t width, uint16_t height)
{
    std::string out = TargaHeader(width, height, false);
    const int bottom[3] = {236, 214, 178};
    const int top[3] = {170, 88, 36};
    for (int y = 0; y < height; ++y)
    {
        const int t = height > 1 ? (y * 255) / (height - 1) : 0;
        for (int x = 0; x < width; ++x)
        {
            for (int c = 0; c < 3; ++c)
                out.push_back(static_cast<char>(bottom[c] + ((top[c] - bottom[c]) * t) / 255));
            out.push_back(static_cast<char>(255));
        }
    }
    return out;
}

// A small tree for scenery: a brown trunk under a round green crown, transparent around
// them, as an uncompressed 32-bit Targa (bottom row first). width x 2 width pixels.
std::string Tree(uint16_t width)
{
    const int w = width;
    const int h = 2 * w;
    std::string out = TargaHeader(static_cast<uint16_t>(w), static_cast<uint16_t>(h), false);
    const int trunkHalf = w / 10 > 0 ? w / 10 : 1;
    const int crownY = h - w / 2 - 1;
    const int crownRadius = w / 2 - 1;
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            int b = 0, g = 0, r = 0, a = 0;
            const int dx = x - w / 2;
            const int dy = y - crownY;
            if (dx * dx + dy * dy <= crownRadius * crownRadius)
            {
                const int shade = ((x * 5 + y * 3) % 9) - 4;
                b = 40;
                g = 140 + 4 * shade;
                r = 50;
                a = 255;
            }
            else if (y < crownY && dx >= -trunkHalf && dx <= trunkHalf)
            {
                b = 30;
                g = 60;
                r = 110;
                a = 255;
            }
            out.push_back(static_cast<char>(b));
            out.push_back(static_cast<char>(g));
            out.push_back(static_cast<char>(r));
            out.push_back(static_cast<char>(a));
        }
    }
    return out;
}

// ---- Placeable pictures ---------------------------------------------------------------

// The look of one placeable in one mounting, in cell units: (0, 0) is the bottom-left
// corner of the cells the picture covers, y up. Pieces painted later cover earlier ones.
struct PlaceableShape
{
    const char* name;
    float cellsWide;
    float cellsHigh;
    std::vector<IconPiece> pieces;
};

// A hanging lantern whose top hangs at y = top, centred at x = 0.5 of its cell.
std::vector<IconPiece> LanternBody(float bottom, float top)
{
    const float roof = top - 0.12f;
    return {{IconBox, Plain, 0.34f, bottom + 0.06f, 0.66f, roof, 0, 0},
            {IconBox, Primary, 0.3f, bottom, 0.7f, bottom + 0.07f, 0, 0},
            {IconBox, Primary, 0.3f, bottom, 0.36f, roof, 0, 0},
            {IconBox, Primary, 0.64f, bottom, 0.7f, roof, 0, 0},
            {IconBox, Secondary, 0.42f, bottom + 0.12f, 0.58f, roof - 0.08f, 0, 0},
            {IconTriangle, Primary, 0.24f, roof, 0.76f, roof, 0.5f, top}};
}

std::vector<IconPiece> Joined(std::vector<IconPiece> first, const std::vector<IconPiece>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

const std::vector<PlaceableShape>& PlaceableShapes()
{
    static const std::vector<PlaceableShape> shapes = [] {
        std::vector<PlaceableShape> list;
        // Ladder: six rungs between two rails over three cells.
        {
            PlaceableShape ladder{"ladder", 1.0f, 3.0f, {}};
            for (int rung = 0; rung < 6; ++rung)
            {
                const float y = 0.25f + 0.5f * static_cast<float>(rung);
                ladder.pieces.push_back({IconBox, Secondary, 0.14f, y - 0.05f, 0.86f, y + 0.05f, 0, 0});
            }
            ladder.pieces.push_back({IconBox, Primary, 0.1f, 0.0f, 0.26f, 3.0f, 0, 0});
            ladder.pieces.push_back({IconBox, Primary, 0.74f, 0.0f, 0.9f, 3.0f, 0, 0});
            list.push_back(ladder);
        }
        // Table: a board on two legs with a stretcher, three cells wide, one high.
        list.push_back({"table", 3.0f, 1.0f,
                        {{IconBox, Secondary, 0.4f, 0.28f, 2.6f, 0.38f, 0, 0},
                         {IconBox, Primary, 0.22f, 0.0f, 0.4f, 0.8f, 0, 0},
                         {IconBox, Primary, 2.6f, 0.0f, 2.78f, 0.8f, 0, 0},
                         {IconBox, Primary, 0.04f, 0.78f, 2.96f, 0.96f, 0, 0}}});
        // Workbench: a thick top on sturdy legs, a shelf, a vice and a hammer, three cells
        // wide, two high.
        list.push_back({"workbench", 3.0f, 2.0f,
                        {{IconBox, Primary, 0.4f, 0.3f, 2.6f, 0.45f, 0, 0},
                         {IconBox, Primary, 0.12f, 0.0f, 0.42f, 1.1f, 0, 0},
                         {IconBox, Primary, 2.58f, 0.0f, 2.88f, 1.1f, 0, 0},
                         {IconBox, Primary, 0.0f, 1.1f, 3.0f, 1.4f, 0, 0},
                         {IconBox, Secondary, 2.25f, 1.4f, 2.75f, 1.72f, 0, 0},
                         {IconBox, Secondary, 2.4f, 1.72f, 2.6f, 1.85f, 0, 0},
                         {IconLine, Primary, 0.7f, 1.45f, 1.2f, 1.8f, 0.05f, 0},
                         {IconBox, Secondary, 1.08f, 1.7f, 1.4f, 1.9f, 0, 0},
                         {IconTriangle, Secondary, 1.6f, 1.4f, 2.05f, 1.4f, 1.6f, 1.62f}}});
        // Crate: planks in a frame with a brace, two cells square.
        list.push_back({"crate", 2.0f, 2.0f,
                        {{IconBox, Primary, 0.06f, 0.0f, 1.94f, 1.9f, 0, 0},
                         {IconBox, Plain, 0.24f, 0.62f, 1.76f, 0.66f, 0, 0},
                         {IconBox, Plain, 0.24f, 1.24f, 1.76f, 1.28f, 0, 0},
                         {IconBox, Secondary, 0.06f, 0.0f, 1.94f, 0.18f, 0, 0},
                         {IconBox, Secondary, 0.06f, 1.72f, 1.94f, 1.9f, 0, 0},
                         {IconBox, Secondary, 0.06f, 0.0f, 0.24f, 1.9f, 0, 0},
                         {IconBox, Secondary, 1.76f, 0.0f, 1.94f, 1.9f, 0, 0},
                         {IconLine, Secondary, 0.24f, 0.18f, 1.76f, 1.72f, 0.09f, 0}}});
        // Lantern: standing on a floor, on a bracket from a wall on its left, hanging from a
        // ceiling by a chain. The wall on the right is the left one mirrored.
        list.push_back({"lanternfloor", 1.0f, 1.0f,
                        Joined(LanternBody(0.0f, 0.72f), {{IconRing, Primary, 0.5f, 0.8f, 0.1f, 0.05f, 0, 0}})});
        list.push_back({"lanternwall", 1.0f, 1.0f,
                        Joined({{IconBox, Primary, 0.0f, 0.55f, 0.08f, 0.98f, 0, 0},
                                {IconLine, Primary, 0.04f, 0.9f, 0.5f, 0.9f, 0.04f, 0},
                                {IconLine, Primary, 0.5f, 0.9f, 0.5f, 0.78f, 0.03f, 0}},
                               LanternBody(0.08f, 0.78f))});
        list.push_back({"lanternceiling", 1.0f, 1.0f,
                        Joined({{IconLine, Primary, 0.5f, 1.0f, 0.5f, 0.66f, 0.03f, 0},
                                {IconBox, Primary, 0.36f, 0.95f, 0.64f, 1.0f, 0, 0}},
                               LanternBody(0.02f, 0.68f))});
        // Hull plate: a riveted plate with seams, two cells square.
        {
            PlaceableShape hull{"hullplate", 2.0f, 2.0f,
                                {{IconBox, Primary, 0.0f, 0.0f, 2.0f, 2.0f, 0, 0},
                                 {IconBox, Secondary, 0.0f, 0.96f, 2.0f, 1.04f, 0, 0},
                                 {IconBox, Secondary, 0.96f, 0.0f, 1.04f, 2.0f, 0, 0}}};
            for (float x : {0.2f, 0.8f, 1.2f, 1.8f})
                for (float y : {0.2f, 0.8f, 1.2f, 1.8f})
                    hull.pieces.push_back({IconDisc, Secondary, x, y, 0.07f, 0, 0, 0});
            list.push_back(hull);
        }
        // Ship parts. Propeller: a hub and two blades on a mast, one cell wide, two high.
        list.push_back({"propeller", 1.0f, 2.0f,
                        {{IconBox, Primary, 0.4f, 0.0f, 0.6f, 1.2f, 0, 0},
                         {IconLine, Secondary, 0.5f, 1.45f, 0.1f, 1.95f, 0.1f, 0},
                         {IconLine, Secondary, 0.5f, 1.45f, 0.9f, 0.95f, 0.1f, 0},
                         {IconDisc, Primary, 0.5f, 1.45f, 0.14f, 0, 0, 0}}});
        // Engine: a boiler with a flywheel and a stack, two cells wide, one high.
        list.push_back({"engine", 2.0f, 1.0f,
                        {{IconBox, Primary, 0.05f, 0.0f, 1.4f, 0.75f, 0, 0},
                         {IconBox, Secondary, 1.05f, 0.75f, 1.3f, 1.0f, 0, 0},
                         {IconDisc, Secondary, 1.62f, 0.4f, 0.33f, 0, 0, 0},
                         {IconDisc, Primary, 1.62f, 0.4f, 0.1f, 0, 0, 0},
                         {IconBox, Secondary, 0.2f, 0.15f, 0.9f, 0.3f, 0, 0}}});
        // Grinder: a toothed wheel on a frame, two cells square.
        {
            PlaceableShape grinder{"grinder", 2.0f, 2.0f,
                                   {{IconBox, Primary, 0.0f, 0.0f, 2.0f, 0.35f, 0, 0},
                                    {IconBox, Primary, 0.85f, 0.35f, 1.15f, 1.0f, 0, 0},
                                    {IconRing, Secondary, 1.0f, 1.1f, 0.8f, 0.45f, 0, 0},
                                    {IconDisc, Primary, 1.0f, 1.1f, 0.2f, 0, 0, 0}}};
            for (int tooth = 0; tooth < 8; ++tooth)
            {
                const float a = 0.785398f * static_cast<float>(tooth);
                const float c = std::cos(a), d = std::sin(a);
                grinder.pieces.push_back({IconLine, Secondary, 1.0f + 0.75f * c, 1.1f + 0.75f * d, 1.0f + 0.92f * c,
                                          1.1f + 0.92f * d, 0.07f, 0});
            }
            list.push_back(grinder);
        }
        // Artillery: the barrel in front, two cells wide, and the breech on its mount behind.
        list.push_back({"artilleryfront", 2.0f, 1.0f,
                        {{IconBox, Primary, 0.0f, 0.3f, 1.9f, 0.7f, 0, 0},
                         {IconBox, Secondary, 1.75f, 0.24f, 2.0f, 0.76f, 0, 0},
                         {IconBox, Secondary, 0.5f, 0.26f, 0.65f, 0.74f, 0, 0}}});
        list.push_back({"artilleryback", 1.0f, 1.0f,
                        {{IconBox, Primary, 0.1f, 0.0f, 0.9f, 0.25f, 0, 0},
                         {IconDisc, Secondary, 0.55f, 0.5f, 0.32f, 0, 0, 0},
                         {IconBox, Primary, 0.55f, 0.3f, 1.0f, 0.7f, 0, 0}}});
        // Auto turret: a mast on a foot, two cells wide and ten high, with the gun head at its
        // top reaching right to the muzzle (3.5, 9), where the turret's shots leave.
        list.push_back({"autoturret", 4.0f, 10.0f,
                        {{IconBox, Primary, 0.0f, 0.0f, 2.0f, 0.6f, 0, 0},
                         {IconBox, Secondary, 0.75f, 0.6f, 1.25f, 8.4f, 0, 0},
                         {IconBox, Primary, 0.55f, 2.0f, 1.45f, 2.3f, 0, 0},
                         {IconBox, Primary, 0.55f, 5.0f, 1.45f, 5.3f, 0, 0},
                         {IconBox, Primary, 0.2f, 8.3f, 2.4f, 9.7f, 0, 0},
                         {IconBox, Secondary, 2.4f, 8.85f, 3.6f, 9.15f, 0, 0},
                         {IconDisc, Secondary, 3.55f, 9.0f, 0.22f, 0, 0, 0},
                         {IconDisc, Plain, 1.3f, 9.0f, 0.35f, 0, 0, 0}}});
        // Teleporter: a glowing gate on a pad, two cells wide, three high.
        list.push_back({"teleporter", 2.0f, 3.0f,
                        {{IconBox, Primary, 0.0f, 0.0f, 2.0f, 0.3f, 0, 0},
                         {IconBox, Plain, 0.35f, 0.3f, 1.65f, 2.4f, 0, 0},
                         {IconBox, Primary, 0.1f, 0.3f, 0.35f, 2.6f, 0, 0},
                         {IconBox, Primary, 1.65f, 0.3f, 1.9f, 2.6f, 0, 0},
                         {IconRing, Primary, 1.0f, 2.4f, 0.9f, 0.65f, 0, 0},
                         {IconDisc, Secondary, 1.0f, 2.75f, 0.15f, 0, 0, 0},
                         {IconBox, Secondary, 0.55f, 0.6f, 1.45f, 0.75f, 0, 0}}});
        // Ship scaffolding: a square frame of beams with two cross braces, one cell.
        list.push_back({"scaffold", 1.0f, 1.0f,
                        {{IconBox, Primary, 0.0f, 0.0f, 1.0f, 0.12f, 0, 0},
                         {IconBox, Primary, 0.0f, 0.88f, 1.0f, 1.0f, 0, 0},
                         {IconBox, Primary, 0.0f, 0.0f, 0.12f, 1.0f, 0, 0},
                         {IconBox, Primary, 0.88f, 0.0f, 1.0f, 1.0f, 0, 0},
                         {IconLine, Secondary, 0.1f, 0.1f, 0.9f, 0.9f, 0.07f, 0},
                         {IconLine, Secondary, 0.1f, 0.9f, 0.9f, 0.1f, 0.07f, 0}}});
        // Standing explosive: a spiked dome on a foot plate, one cell.
        {
            PlaceableShape mine{"mine", 1.0f, 1.0f, {}};
            for (int spike = 0; spike < 5; ++spike)
            {
                const float a = 0.5236f + 0.5236f * static_cast<float>(spike);
                const float c = std::cos(a), d = std::sin(a);
                mine.pieces.push_back(
                    {IconLine, Secondary, 0.5f + 0.2f * c, 0.3f + 0.2f * d, 0.5f + 0.42f * c, 0.3f + 0.42f * d, 0.05f, 0});
            }
            mine.pieces.push_back({IconDisc, Primary, 0.5f, 0.3f, 0.3f, 0, 0, 0});
            mine.pieces.push_back({IconBox, Primary, 0.08f, 0.0f, 0.92f, 0.14f, 0, 0});
            mine.pieces.push_back({IconDisc, Secondary, 0.5f, 0.36f, 0.09f, 0, 0, 0});
            list.push_back(mine);
        }
        return list;
    }();
    return shapes;
}

// The placeables that bite, give and move the story: a tree, a chest, the pile of the
// player's gear, a lever, the meat-ring monument, the display object's pedestal and its
// gem, and the barnacle at rest (its attacks are frames of BarnacleSheet).
std::vector<IconPiece> BarnacleFrame(int side, float reach);
std::string PlaceablePicture(uint16_t width, uint16_t height, const PlaceableShape& shape, bool broken, bool mirror);

const std::vector<PlaceableShape>& StoryPlaceableShapes()
{
    static const std::vector<PlaceableShape> shapes = [] {
        std::vector<PlaceableShape> list;
        // Tree: a trunk under a round crown, two cells wide, three high.
        list.push_back({"tree", 2.0f, 3.0f,
                        {{IconBox, Primary, 0.8f, 0.0f, 1.2f, 1.6f, 0, 0},
                         {IconLine, Primary, 1.0f, 1.2f, 0.55f, 1.7f, 0.08f, 0},
                         {IconDisc, Secondary, 1.0f, 2.05f, 0.72f, 0, 0, 0},
                         {IconDisc, Secondary, 0.5f, 1.75f, 0.45f, 0, 0, 0},
                         {IconDisc, Secondary, 1.5f, 1.8f, 0.45f, 0, 0, 0},
                         {IconDisc, Secondary, 1.0f, 2.6f, 0.38f, 0, 0, 0}}});
        // Chest: a banded box under a rounded lid with a lock, two cells wide, one high.
        list.push_back({"chest", 2.0f, 1.0f,
                        {{IconBox, Primary, 0.1f, 0.0f, 1.9f, 0.62f, 0, 0},
                         {IconBox, Primary, 0.12f, 0.62f, 1.88f, 0.82f, 0, 0},
                         {IconBox, Secondary, 0.1f, 0.56f, 1.9f, 0.64f, 0, 0},
                         {IconBox, Secondary, 0.35f, 0.0f, 0.45f, 0.82f, 0, 0},
                         {IconBox, Secondary, 1.55f, 0.0f, 1.65f, 0.82f, 0, 0},
                         {IconBox, Plain, 0.92f, 0.42f, 1.08f, 0.6f, 0, 0}}});
        // Gear pile: a pack, a boot and a helmet heaped together, two cells wide, one high.
        list.push_back({"gearpile", 2.0f, 1.0f,
                        {{IconBox, Primary, 0.15f, 0.0f, 0.95f, 0.7f, 0, 0},
                         {IconBox, Secondary, 0.25f, 0.45f, 0.85f, 0.55f, 0, 0},
                         {IconBox, Primary, 1.05f, 0.0f, 1.85f, 0.22f, 0, 0},
                         {IconBox, Primary, 1.05f, 0.0f, 1.3f, 0.55f, 0, 0},
                         {IconDisc, Secondary, 1.5f, 0.45f, 0.3f, 0, 0, 0},
                         {IconBox, Plain, 1.25f, 0.38f, 1.75f, 0.46f, 0, 0}}});
        // Lever: a handle leaning out of a plate on the floor, one cell.
        list.push_back({"lever", 1.0f, 1.0f,
                        {{IconLine, Secondary, 0.5f, 0.2f, 0.78f, 0.85f, 0.07f, 0},
                         {IconDisc, Plain, 0.78f, 0.85f, 0.1f, 0, 0, 0},
                         {IconBox, Primary, 0.15f, 0.0f, 0.85f, 0.25f, 0, 0},
                         {IconDisc, Primary, 0.5f, 0.25f, 0.12f, 0, 0, 0}}});
        // Monument: a carved stone pillar under a pointed cap, with a hollow for the ingot
        // near its top, two cells wide, three high.
        {
            PlaceableShape monument{"monument", 2.0f, 3.0f,
                                    {{IconBox, Primary, 0.3f, 0.0f, 1.7f, 0.3f, 0, 0},
                                     {IconBox, Primary, 0.45f, 0.3f, 1.55f, 2.4f, 0, 0},
                                     {IconTriangle, Primary, 0.35f, 2.4f, 1.65f, 2.4f, 1.0f, 3.0f},
                                     {IconRing, Secondary, 1.0f, 1.9f, 0.32f, 0.2f, 0, 0},
                                     {IconDisc, Plain, 1.0f, 1.9f, 0.14f, 0, 0, 0}}};
            for (int rune = 0; rune < 4; ++rune)
            {
                const float y = 0.5f + 0.28f * static_cast<float>(rune);
                monument.pieces.push_back({IconLine, Secondary, 0.65f, y, 1.35f, y + 0.08f, 0.035f, 0});
            }
            list.push_back(monument);
        }
        // The display object: a pedestal two cells wide and one high, and its gem, one cell.
        list.push_back({"displaystand", 2.0f, 1.0f,
                        {{IconBox, Primary, 0.2f, 0.0f, 1.8f, 0.2f, 0, 0},
                         {IconBox, Primary, 0.55f, 0.2f, 1.45f, 0.75f, 0, 0},
                         {IconBox, Secondary, 0.4f, 0.75f, 1.6f, 0.92f, 0, 0}}});
        list.push_back({"displaygem", 1.0f, 1.0f,
                        {{IconTriangle, Secondary, 0.15f, 0.55f, 0.85f, 0.55f, 0.5f, 0.05f},
                         {IconTriangle, Secondary, 0.15f, 0.55f, 0.85f, 0.55f, 0.5f, 0.95f},
                         {IconTriangle, Plain, 0.3f, 0.6f, 0.55f, 0.6f, 0.45f, 0.85f}}});
        // The barnacle at rest: a fleshy dome with its tentacles curled, three cells wide
        // (its one cell and the reach on either side), two high.
        list.push_back({"barnacle", 3.0f, 2.0f, BarnacleFrame(0, 0.0f)});
        return list;
    }();
    return shapes;
}

// The barnacle: a dome in the middle cell's bottom, three tentacles; the one of the side
// (1 left, 2 top, 3 right; 0 none) stretched by reach (0 curled .. 1 its full length).
std::vector<IconPiece> BarnacleFrame(int side, float reach)
{
    std::vector<IconPiece> pieces;
    const float curled = 0.25f;
    const float left = side == 1 ? curled + reach * 1.2f : curled;
    const float top = side == 2 ? curled + reach * 0.75f : curled;
    const float right = side == 3 ? curled + reach * 1.2f : curled;
    pieces.push_back({IconLine, Secondary, 1.2f, 0.45f, 1.2f - left, 0.5f + 0.1f * (1.0f - reach), 0.08f, 0});
    pieces.push_back({IconLine, Secondary, 1.5f, 0.7f, 1.5f + 0.05f * (1.0f - reach), 0.7f + top, 0.08f, 0});
    pieces.push_back({IconLine, Secondary, 1.8f, 0.45f, 1.8f + right, 0.5f + 0.1f * (1.0f - reach), 0.08f, 0});
    pieces.push_back({IconDisc, Primary, 1.5f, 0.15f, 0.45f, 0, 0, 0});
    pieces.push_back({IconBox, Primary, 1.05f, 0.0f, 1.95f, 0.18f, 0, 0});
    pieces.push_back({IconDisc, Secondary, 1.35f, 0.32f, 0.08f, 0, 0, 0});
    pieces.push_back({IconDisc, Secondary, 1.65f, 0.28f, 0.06f, 0, 0, 0});
    pieces.push_back({IconDisc, Plain, 1.5f, 0.45f, 0.07f, 0, 0, 0});
    return pieces;
}

// The barnacle's animation sheet, frames side by side: frame 0 at rest, then four frames
// of each attack (left, top, right), reaching out to the full length at the third frame
// of each and drawing back in the fourth.
std::string BarnacleSheet(int perCell)
{
    const float reaches[4] = {0.45f, 0.8f, 1.0f, 0.5f};
    std::vector<PlaceableShape> frames;
    frames.push_back({"barnacle", 3.0f, 2.0f, BarnacleFrame(0, 0.0f)});
    for (int side = 1; side <= 3; ++side)
        for (float reach : reaches)
            frames.push_back({"barnacle", 3.0f, 2.0f, BarnacleFrame(side, reach)});
    const uint16_t width = static_cast<uint16_t>(3 * perCell), height = static_cast<uint16_t>(2 * perCell);
    const size_t header = TargaHeader(1, 1, false).size();
    std::vector<std::string> pictures;
    for (const PlaceableShape& frame : frames)
        pictures.push_back(PlaceablePicture(width, height, frame, false, false));
    std::string out = TargaHeader(static_cast<uint16_t>(width * frames.size()), height, false);
    const size_t row = static_cast<size_t>(width) * 4;
    for (size_t y = 0; y < height; ++y)
        for (const std::string& picture : pictures)
            out.append(picture, header + y * row, row);
    return out;
}

const PlaceableShape* FindPlaceableShape(const std::string& name)
{
    for (const PlaceableShape& shape : PlaceableShapes())
        if (name == shape.name)
            return &shape;
    for (const PlaceableShape& shape : StoryPlaceableShapes())
        if (name == shape.name)
            return &shape;
    return nullptr;
}

// Whether pixel centre (u, v) (cell units) of a broken picture is knocked out: a jagged
// crack from the top to the bottom and a missing top-right corner.
bool KnockedOut(float u, float v, float wide, float high)
{
    const float t = v / high;
    const float crackX = wide * (0.62f - 0.28f * t) + 0.08f * static_cast<float>(static_cast<int>(v * 7.0f) % 3 - 1);
    const float du = u - crackX;
    if (du > -0.05f && du < 0.05f)
        return true;
    const float corner = 0.4f * (wide < high ? wide : high);
    return (wide - u) + (high - v) < corner;
}

// A placeable picture of width x height pixels as an uncompressed 32-bit Targa (bottom row
// first) for the placeable material: red holds the light and shade, green the weight of
// the item's primary colour, blue the weight of its secondary colour; a part in neither
// colour is painted in the shade alone. Outlines are dark; a broken picture is cracked,
// lacks a corner and is darker. mirror draws the shape flipped left to right.
std::string PlaceablePicture(uint16_t width, uint16_t height, const PlaceableShape& shape, bool broken, bool mirror)
{
    const int w = width, h = height;
    std::vector<int> channel(static_cast<size_t>(w * h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(w) * shape.cellsWide;
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(h) * shape.cellsHigh;
            if (mirror)
                u = shape.cellsWide - u;
            if (broken && KnockedOut(u, v, shape.cellsWide, shape.cellsHigh))
                continue;
            for (const IconPiece& piece : shape.pieces)
                if (InsidePiece(piece, u, v))
                    channel[static_cast<size_t>(y * w + x)] = piece.channel;
        }
    std::string out = TargaHeader(width, height, false);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const int here = channel[static_cast<size_t>(y * w + x)];
            bool edge = false;
            const int around[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (const auto& step : around)
            {
                const int nx = x + step[0], ny = y + step[1];
                edge = edge || nx < 0 || ny < 0 || nx >= w || ny >= h ||
                       channel[static_cast<size_t>(ny * w + nx)] != here;
            }
            uint32_t hash = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y / 2) * 19349663u;
            hash = (hash ^ (hash >> 13)) * 1274126177u;
            const int grain = static_cast<int>((hash >> 24) % 25) - 12;
            const float light = static_cast<float>(y) / static_cast<float>(h) - static_cast<float>(x) / static_cast<float>(w);
            int shade = edge ? 95 : 215 + static_cast<int>(25.0f * light) + grain;
            if (here == Plain && !edge)
                shade = 245;
            if (broken)
                shade = shade * 7 / 10 - static_cast<int>((hash >> 20) % 4 == 0 ? 40 : 0);
            shade = shade < 0 ? 0 : (shade > 255 ? 255 : shade);
            out.push_back(static_cast<char>(here == Secondary ? 255 : 0));
            out.push_back(static_cast<char>(here == Primary ? 255 : 0));
            out.push_back(static_cast<char>(here ? shade : 0));
            out.push_back(static_cast<char>(here ? 255 : 0));
        }
    return out;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Island stamps of the generated areas.
//
// Every picture of one of these stamps comes from one mask of whole units (a unit is one
// block cell, the mask's bottom row first):
//   - the collision picture is the mask itself, one pixel a unit: red where the island's
//     blocks go, transparent elsewhere;
//   - the art (rock, with grass along the top of the top and ground pieces) and the
//     background behind dug-out holes (darker rock) are opaque exactly over the units of
//     the mask that become blocks (below), StampArtPixelsPerUnit pixels a unit, with
//     premultiplied alpha, moved to where those blocks stand.
// A grid samples a stamp's collision picture StampArtShiftUnits units right of the stamp's
// box, so a unit of the mask becomes the cell whose square lies that far right of it; the
// cell's body (what is walked on and dug, and the block drawn in a hole) sits the grids'
// collision offset away from its square. The art is moved by both, half a unit left and
// half a unit up, so that the drawn rock lies over the blocks. The mask keeps its
// outermost units clear, so the moved art stays inside its picture, and it is a union of
// 3 x 3 unit squares.
//
// A cell becomes a block only when the corners of its square sample the mask too, and a
// square's right and top edges mostly fall on the next units' pixels: a unit of the mask
// becomes a block only when the units its corners read are in the mask as well (mostly
// those right of it, above it and above and right of it). The art and the background are
// drawn over those units alone, so the grass lies on the top blocks of the island, where
// the player stands, and no rock is drawn where nothing can be walked on or dug.
//
//   texgen stamp <path> <name> <art|background|collision>
namespace
{
const int StampArtPixelsPerUnit = 8;
const int StampArtShiftUnits = 2;
// The grid files' "collisionOffset": where a cell's body lies from its square.
const float GridBodyOffsetX = -2.5f;
const float GridBodyOffsetY = 0.5f;
// How far the art lies from the mask, in art pixels (the sampling shift and the body offset).
const int StampArtPixelShiftX =
    static_cast<int>((static_cast<float>(StampArtShiftUnits) + GridBodyOffsetX) * StampArtPixelsPerUnit);
const int StampArtPixelShiftY = static_cast<int>(GridBodyOffsetY * StampArtPixelsPerUnit);

// The mask unit an art pixel shows (the unit may lie outside the mask).
int StampArtUnit(int pixel, int shift)
{
    const int moved = pixel - shift;
    return moved >= 0 ? moved / StampArtPixelsPerUnit : -((-moved + StampArtPixelsPerUnit - 1) / StampArtPixelsPerUnit);
}

enum class StampFamily
{
    Top,    // the highest pieces of an island: a grassy crown over rock that narrows below
    Middle, // pieces with island above them: rock, ragged along the sides and the bottom
    Ground  // the other pieces of an island's surface: a flatter grassy shelf
};

struct StampShape
{
    const char* name;
    StampFamily family;
    int width;  // units
    int height; // units
    uint32_t seed;
};

// The stamps and their sizes in units; every one is wider and taller than a generation
// tile (10 cells), so the pieces of neighbouring tiles overlap.
const StampShape StampShapes[] = {
    {"TopRidge", StampFamily::Top, 26, 20, 11u},      {"TopMound", StampFamily::Top, 24, 22, 23u},
    {"TopCrag", StampFamily::Top, 22, 24, 37u},       {"MiddleBoulder", StampFamily::Middle, 24, 22, 41u},
    {"MiddleSlab", StampFamily::Middle, 28, 20, 53u}, {"MiddleHang", StampFamily::Middle, 22, 24, 67u},
    {"GroundShelf", StampFamily::Ground, 28, 18, 71u}, {"GroundLump", StampFamily::Ground, 24, 20, 83u},
    {"GroundStep", StampFamily::Ground, 26, 18, 97u},
};

const StampShape* FindStampShape(const std::string& name)
{
    for (const StampShape& shape : StampShapes)
        if (name == shape.name)
            return &shape;
    return nullptr;
}

uint32_t StampHash(uint32_t seed, uint32_t a, uint32_t b)
{
    uint32_t h = seed * 2654435761u ^ a * 73856093u ^ b * 19349663u;
    h = (h ^ (h >> 15)) * 2246822519u;
    h = (h ^ (h >> 13)) * 3266489917u;
    return h ^ (h >> 16);
}

// A hashed value in -1..1.
float StampSigned(uint32_t seed, uint32_t a, uint32_t b)
{
    return static_cast<float>(StampHash(seed, a, b) % 2001u) / 1000.0f - 1.0f;
}

// Smooth noise along a row of units: hashed values every period units, joined by straight
// lines (only additions and products, so the shapes are the same on every machine).
float StampWave(uint32_t seed, uint32_t channel, int x, int period)
{
    const int cell = x / period;
    const float t = static_cast<float>(x % period) / static_cast<float>(period);
    const float a = StampSigned(seed, channel, static_cast<uint32_t>(cell));
    const float b = StampSigned(seed, channel, static_cast<uint32_t>(cell + 1));
    return a + (b - a) * t;
}

struct StampMask
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> cells; // row by row, bottom row first

    bool At(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < width && y < height && cells[static_cast<size_t>(y * width + x)] != 0;
    }
};

// Keeps the part of the mask that 3 x 3 squares inside it cover.
StampMask OpenStampMask(const StampMask& mask)
{
    StampMask core = mask, opened = mask;
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x)
        {
            bool full = true;
            for (int dy = -1; dy <= 1 && full; ++dy)
                for (int dx = -1; dx <= 1 && full; ++dx)
                    full = mask.At(x + dx, y + dy);
            core.cells[static_cast<size_t>(y * mask.width + x)] = full ? 1 : 0;
        }
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x)
        {
            bool covered = false;
            for (int dy = -1; dy <= 1 && !covered; ++dy)
                for (int dx = -1; dx <= 1 && !covered; ++dx)
                    covered = core.At(x + dx, y + dy);
            opened.cells[static_cast<size_t>(y * mask.width + x)] = covered ? 1 : 0;
        }
    return opened;
}

// Keeps the largest 4-connected piece of the mask, so a stamp is one piece of rock.
StampMask LargestStampPiece(const StampMask& mask)
{
    const size_t count = static_cast<size_t>(mask.width * mask.height);
    std::vector<int> label(count, -1);
    int best = -1;
    size_t bestSize = 0;
    int next = 0;
    for (size_t start = 0; start < count; ++start)
    {
        if (!mask.cells[start] || label[start] >= 0)
            continue;
        size_t size = 0;
        std::vector<size_t> stack(1, start);
        label[start] = next;
        while (!stack.empty())
        {
            const size_t at = stack.back();
            stack.pop_back();
            ++size;
            const int x = static_cast<int>(at) % mask.width, y = static_cast<int>(at) / mask.width;
            const int nx[4] = {x - 1, x + 1, x, x};
            const int ny[4] = {y, y, y - 1, y + 1};
            for (int i = 0; i < 4; ++i)
            {
                if (!mask.At(nx[i], ny[i]))
                    continue;
                const size_t n = static_cast<size_t>(ny[i] * mask.width + nx[i]);
                if (label[n] < 0)
                {
                    label[n] = next;
                    stack.push_back(n);
                }
            }
        }
        if (size > bestSize)
        {
            bestSize = size;
            best = next;
        }
        ++next;
    }
    StampMask piece = mask;
    for (size_t i = 0; i < count; ++i)
        piece.cells[i] = label[i] == best && best >= 0 ? 1 : 0;
    return piece;
}

// The stamp's mask: a body between a top and a bottom outline per column of units, both
// made uneven by smooth noise and pulled together towards the ends, so the piece narrows
// to ragged points. The outermost unit of the picture stays clear all round, and so do
// the StampArtShiftUnits right-most units more.
StampMask MakeStampMask(const StampShape& shape)
{
    StampMask mask;
    mask.width = shape.width;
    mask.height = shape.height;
    mask.cells.assign(static_cast<size_t>(shape.width * shape.height), 0);
    const float h = static_cast<float>(shape.height);
    const int first = 1, end = shape.width - 1 - StampArtShiftUnits;
    for (int x = first; x < end; ++x)
    {
        const float s = (static_cast<float>(x - first) + 0.5f) / static_cast<float>(end - first);
        const float d = 2.0f * s - 1.0f;
        const float middle = 1.0f - d * d; // 1 in the middle, 0 at the ends
        const uint32_t column = static_cast<uint32_t>(x);
        const float upper = StampWave(shape.seed, 1u, x, 4) + 0.5f * StampSigned(shape.seed, 2u, column);
        const float lower = StampWave(shape.seed, 3u, x, 3) + 0.5f * StampSigned(shape.seed, 4u, column);
        float top = 0.0f, bottom = 0.0f;
        switch (shape.family)
        {
        case StampFamily::Top:
            top = h - 1.5f - (1.0f - middle) * 0.3f * h + 1.2f * upper;
            bottom = 1.5f + (1.0f - middle * middle) * 0.7f * h + 2.0f * lower;
            break;
        case StampFamily::Middle:
            top = h - 1.0f - (1.0f - middle) * 0.15f * h + 1.0f * upper;
            bottom = 1.5f + (1.0f - middle) * 0.45f * h + 2.5f * lower;
            break;
        case StampFamily::Ground:
            top = 0.8f * h - (1.0f - middle) * 0.15f * h + 1.0f * upper;
            bottom = 0.15f * h + (1.0f - middle) * 0.5f * h + 2.0f * lower;
            break;
        }
        for (int y = 1; y < shape.height - 1; ++y)
        {
            const float centre = static_cast<float>(y) + 0.5f;
            if (centre >= bottom && centre < top)
                mask.cells[static_cast<size_t>(y * shape.width + x)] = 1;
        }
    }
    return LargestStampPiece(OpenStampMask(mask));
}

// The pixel of a picture `count` pixels (units) across that a grid's sample `offset` whole
// units into the stamp's sampling box reads: the grid divides by the box's size and
// multiplies by the picture's in single precision, so a point on a unit's edge reads that
// unit, or the one before it where the quotient rounds down.
int StampSamplePixel(int offset, int count)
{
    const float u = static_cast<float>(offset) / static_cast<float>(count);
    const int pixel = static_cast<int>(u * static_cast<float>(count));
    return pixel < count - 1 ? pixel : count - 1;
}

// The units of the mask that become blocks when a grid samples the collision picture: the
// unit under the cell's centre, and those its square's four corners read, are all in the
// mask.
StampMask StampBlocks(const StampMask& mask)
{
    StampMask blocks = mask;
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x)
        {
            const int left = StampSamplePixel(x, mask.width), right = StampSamplePixel(x + 1, mask.width);
            const int bottom = StampSamplePixel(y, mask.height), top = StampSamplePixel(y + 1, mask.height);
            blocks.cells[static_cast<size_t>(y * mask.width + x)] =
                mask.At(x, y) && mask.At(left, bottom) && mask.At(right, bottom) && mask.At(left, top) &&
                        mask.At(right, top)
                    ? 1
                    : 0;
        }
    return blocks;
}

// One picture of the stamp as an uncompressed 32-bit Targa, bottom row first.
std::string StampPicture(const StampShape& shape, const std::string& kind)
{
    const StampMask mask = MakeStampMask(shape);
    const auto clamp = [](int c) { return static_cast<char>(c < 0 ? 0 : (c > 255 ? 255 : c)); };
    if (kind == "collision")
    {
        std::string out = TargaHeader(static_cast<uint16_t>(shape.width), static_cast<uint16_t>(shape.height), false);
        for (int y = 0; y < shape.height; ++y)
            for (int x = 0; x < shape.width; ++x)
            {
                const bool solid = mask.At(x, y);
                out.push_back(0);
                out.push_back(0);
                out.push_back(clamp(solid ? 255 : 0));
                out.push_back(clamp(solid ? 255 : 0));
            }
        return out;
    }

    const StampMask blocks = StampBlocks(mask);
    const int p = StampArtPixelsPerUnit;
    const int width = shape.width * p, height = shape.height * p;
    const bool grassy = shape.family != StampFamily::Middle && kind == "art";
    std::vector<int> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            // The unit of the mask this pixel shows, and where in that unit it lies.
            const int ux = StampArtUnit(x, StampArtPixelShiftX), uy = StampArtUnit(y, StampArtPixelShiftY);
            const int sy = y - StampArtPixelShiftY - uy * p;
            int r = 0, g = 0, b = 0, a = 0;
            if (blocks.At(ux, uy))
            {
                a = 255;
                // The top block of its column: the surface, where grass grows.
                const bool surface = !blocks.At(ux, uy + 1);
                const uint32_t hash = StampHash(shape.seed, static_cast<uint32_t>(x), static_cast<uint32_t>(y));
                const int grain = static_cast<int>(hash % 21u) - 10;
                // Small dark pebbles, two pixels square. The rock is one even colour
                // otherwise, with no outline: where the stamps of an island overlap, no seam
                // shows.
                const bool pebble =
                    StampHash(shape.seed, static_cast<uint32_t>(x / 2) + 7u, static_cast<uint32_t>(y / 2)) % 37u == 0u;
                // Grass: the top unit of a column, its lower edge ragged by a pixel or two.
                const int fringe = static_cast<int>(StampHash(shape.seed, 6u, static_cast<uint32_t>(x)) % 3u);
                if (grassy && surface && sy >= fringe)
                {
                    const bool tip = sy == p - 1 && (hash >> 8) % 3u == 0u;
                    r = 70 + grain + (tip ? 25 : 0);
                    g = 150 + grain + (sy - fringe) * 4;
                    b = 60 + grain;
                }
                else
                {
                    const bool background = kind == "background";
                    r = (background ? 70 : 128) + grain - (pebble ? 18 : 0);
                    g = (background ? 58 : 106) + grain - (pebble ? 18 : 0);
                    b = (background ? 50 : 84) + grain - (pebble ? 14 : 0);
                    if (grassy && surface)
                    {
                        // Soil under the grass.
                        r -= 20;
                        g -= 30;
                        b -= 30;
                    }
                }
            }
            int* pixel = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
            pixel[0] = r;
            pixel[1] = g;
            pixel[2] = b;
            pixel[3] = a;
        }
    }
    // Stored with premultiplied alpha (the stamps draw with premultiplied blending): opaque
    // pixels as they are, clear ones black. Where a filtered edge of one stamp lies over
    // another, the drawn island then stays opaque, and no seam lets the art behind show.
    std::string out = TargaHeader(static_cast<uint16_t>(width), static_cast<uint16_t>(height), false);
    for (size_t i = 0; i < pixels.size(); i += 4)
    {
        const bool opaque = pixels[i + 3] != 0;
        out.push_back(clamp(opaque ? pixels[i + 2] : 0));
        out.push_back(clamp(opaque ? pixels[i + 1] : 0));
        out.push_back(clamp(opaque ? pixels[i] : 0));
        out.push_back(clamp(pixels[i + 3]));
    }
    return out;
}

// texgen stamp <path> <name> <art|background|collision>; -1 when the arguments are not a
// stamp command.
int StampCommand(int argc, char** argv)
{
    if (argc < 2 || std::strcmp(argv[1], "stamp") != 0)
        return -1;
    const StampShape* shape = argc >= 5 ? FindStampShape(argv[3]) : nullptr;
    const std::string kind = argc >= 5 ? argv[4] : "";
    if (!shape || (kind != "art" && kind != "background" && kind != "collision"))
    {
        std::fprintf(stderr, "texgen: stamp %s %s not supported\n", argc >= 4 ? argv[3] : "",
                     argc >= 5 ? argv[4] : "");
        return 1;
    }
    return WriteFile(argv[2], StampPicture(*shape, kind)) ? 0 : 1;
}
// ---------------------------------------------------------------------------------------
// The squid ship: a dead creature that flies as a ship, drawn from one stamp. Its mask is
// in units: a mantle (an ellipse) whose cells are meat (red in the collision picture) and
// four wavy tentacles whose cells are blubber (green). The art, background and height map
// are moved from the mask as the island stamps' art is, over the blocks' bodies; the cell
// picture (one pixel a unit, for the grid tool) is shifted StampArtShiftUnits to the right,
// where the cells lie.
const int SquidWidth = 44;
const int SquidHeight = 24;

// 0 nothing, 1 mantle, 2 tentacle.
int SquidMaskAt(int x, int y)
{
    if (x < 0 || y < 0 || x >= SquidWidth || y >= SquidHeight)
        return 0;
    const float dx = (static_cast<float>(x) + 0.5f - 15.0f) / 13.0f;
    const float dy = (static_cast<float>(y) + 0.5f - 12.0f) / 9.0f;
    if (dx * dx + dy * dy <= 1.0f)
        return 1;
    if (x >= 25 && x < SquidWidth - 3)
    {
        for (int arm = 0; arm < 4; ++arm)
        {
            const float base = 6.0f + 4.0f * static_cast<float>(arm);
            const float wave = 1.3f * std::sin(static_cast<float>(x) * 0.55f + static_cast<float>(arm));
            const float middle = base + wave;
            if (std::fabs(static_cast<float>(y) + 0.5f - middle) <= 1.0f)
                return 2;
        }
    }
    return 0;
}

std::string SquidPicture(const std::string& kind)
{
    const auto clamp = [](int c) { return static_cast<char>(c < 0 ? 0 : (c > 255 ? 255 : c)); };
    if (kind == "collision" || kind == "cells")
    {
        const int shift = kind == "cells" ? StampArtShiftUnits : 0;
        std::string out = TargaHeader(static_cast<uint16_t>(SquidWidth), static_cast<uint16_t>(SquidHeight), false);
        for (int y = 0; y < SquidHeight; ++y)
            for (int x = 0; x < SquidWidth; ++x)
            {
                const int part = SquidMaskAt(x - shift, y);
                out.push_back(0);                                      // blue
                out.push_back(clamp(part == 2 ? 255 : 0));             // green
                out.push_back(clamp(part == 1 ? 255 : 0));             // red
                out.push_back(clamp(part != 0 ? 255 : 0));             // alpha
            }
        return out;
    }
    const int p = StampArtPixelsPerUnit;
    const int width = SquidWidth * p, height = SquidHeight * p;
    std::string out = TargaHeader(static_cast<uint16_t>(width), static_cast<uint16_t>(height), false);
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const int ux = StampArtUnit(x, StampArtPixelShiftX), uy = StampArtUnit(y, StampArtPixelShiftY);
            const int part = SquidMaskAt(ux, uy);
            int r = 0, g = 0, b = 0, a = part != 0 ? 255 : 0;
            if (kind == "height")
            {
                // Painted body below 1.0, the rest cleared to 1.0.
                const int v = part != 0 ? 110 : 255;
                out.push_back(clamp(v));
                out.push_back(clamp(v));
                out.push_back(clamp(v));
                out.push_back(clamp(255));
                continue;
            }
            if (part != 0)
            {
                const uint32_t hash = StampHash(131u, static_cast<uint32_t>(x), static_cast<uint32_t>(y));
                const int grain = static_cast<int>(hash % 17u) - 8;
                const bool background = kind == "background";
                if (part == 1)
                {
                    // Pale pink mantle with darker spots and one eye near the tentacles.
                    const bool spot = StampHash(137u, static_cast<uint32_t>(x / 6), static_cast<uint32_t>(y / 6)) % 5u == 0u;
                    r = (background ? 110 : 226) + grain - (spot ? 40 : 0);
                    g = (background ? 52 : 150) + grain - (spot ? 50 : 0);
                    b = (background ? 60 : 160) + grain - (spot ? 40 : 0);
                    const float ex = static_cast<float>(x - StampArtPixelShiftX) / static_cast<float>(p) - 24.0f;
                    const float ey = static_cast<float>(y - StampArtPixelShiftY) / static_cast<float>(p) - 14.0f;
                    if (!background && ex * ex + ey * ey < 2.2f)
                    {
                        const bool pupil = ex * ex + ey * ey < 0.6f;
                        r = pupil ? 20 : 240;
                        g = pupil ? 20 : 230;
                        b = pupil ? 30 : 200;
                    }
                }
                else
                {
                    r = (background ? 90 : 196) + grain;
                    g = (background ? 40 : 96) + grain;
                    b = (background ? 80 : 170) + grain;
                }
            }
            out.push_back(clamp(a ? b : 0));
            out.push_back(clamp(a ? g : 0));
            out.push_back(clamp(a ? r : 0));
            out.push_back(clamp(a));
        }
    }
    return out;
}

// texgen ship <path> SquidShip <art|background|collision|height|cells>; -1 when the
// arguments are not a ship command.
int ShipStampCommand(int argc, char** argv)
{
    if (argc < 2 || std::strcmp(argv[1], "ship") != 0)
        return -1;
    const std::string name = argc >= 5 ? argv[3] : "";
    const std::string kind = argc >= 5 ? argv[4] : "";
    if (name != "SquidShip" ||
        (kind != "art" && kind != "background" && kind != "collision" && kind != "height" && kind != "cells"))
    {
        std::fprintf(stderr, "texgen: ship %s %s not supported\n", name.c_str(), kind.c_str());
        return 1;
    }
    return WriteFile(argv[2], SquidPicture(kind)) ? 0 : 1;
}
// The building tools' cursors: a picture of a built block's quad size, transparent but for
// the outline of the one cell in its middle (cover x cover pixels) and a mark inside it:
// a plus for the repair tool, a cross for the dismantling tool.
std::string ToolCursor(uint16_t width, uint16_t height, int cover, bool repair)
{
    std::string out = TargaHeader(width, height, false);
    const int x0 = (width - cover) / 2;
    const int y0 = (height - cover) / 2;
    const uint8_t outline[3] = {static_cast<uint8_t>(repair ? 110 : 250), static_cast<uint8_t>(repair ? 235 : 150),
                                static_cast<uint8_t>(repair ? 120 : 60)};
    const int thickness = cover >= 16 ? 2 : 1;
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const int u = x - x0;
            const int v = y - y0;
            uint8_t alpha = 0;
            if (u >= 0 && v >= 0 && u < cover && v < cover)
            {
                const bool edge = u < thickness || v < thickness || u >= cover - thickness || v >= cover - thickness;
                // The mark spans the middle half of the cell.
                const int c2 = cover - 1;
                const bool inner = u * 4 >= cover && u * 4 < cover * 3 && v * 4 >= cover && v * 4 < cover * 3;
                bool mark = false;
                if (inner)
                    mark = repair ? (std::abs(2 * u - c2) <= 1 || std::abs(2 * v - c2) <= 1)
                                  : (std::abs(u - v) <= 1 || std::abs(u + v - c2) <= 1);
                if (edge)
                    alpha = 230;
                else if (mark)
                    alpha = 255;
                else
                    alpha = 40;
            }
            const char pixel[4] = {static_cast<char>(alpha ? outline[2] : 0), static_cast<char>(alpha ? outline[1] : 0),
                                   static_cast<char>(alpha ? outline[0] : 0), static_cast<char>(alpha)};
            out.append(pixel, 4);
        }
    }
    return out;
}

// texgen toolcursor <path> <width> <height> <cover> <repair|dismantle>; -1 when the
// arguments are not a tool cursor command.
int ToolCursorCommand(int argc, char** argv)
{
    if (argc < 2 || std::strcmp(argv[1], "toolcursor") != 0)
        return -1;
    const int width = argc >= 7 ? std::atoi(argv[3]) : 0;
    const int height = argc >= 7 ? std::atoi(argv[4]) : 0;
    const int cover = argc >= 7 ? std::atoi(argv[5]) : 0;
    const std::string kind = argc >= 7 ? argv[6] : "";
    if (width < 4 || width > 1024 || height < 4 || height > 1024 || cover < 4 || cover > width || cover > height ||
        (kind != "repair" && kind != "dismantle"))
    {
        std::fprintf(stderr, "texgen: toolcursor arguments not supported\n");
        return 1;
    }
    return WriteFile(argv[2], ToolCursor(static_cast<uint16_t>(width), static_cast<uint16_t>(height), cover,
                                        kind == "repair"))
               ? 0
               : 1;
}
// A cluster of glowing crystals standing on their feet, as an uncompressed 32-bit Targa
// (bottom row first) twice as high as wide with a transparent surround: three pointed
// shards in a cool blue, lit from the upper left and kept well below full brightness so
// that a material can still brighten them.
std::string Crystal(uint16_t width)
{
    const int w = width;
    const int h = 2 * w;
    // Each shard: foot centre u, half width, tip height (v runs 0..1 up the picture), lean.
    const float shards[3][4] = {{-0.45f, 0.22f, 0.55f, -0.25f}, {0.05f, 0.3f, 0.95f, 0.05f}, {0.5f, 0.2f, 0.45f, 0.3f}};
    std::string out = TargaHeader(static_cast<uint16_t>(w), static_cast<uint16_t>(h), false);
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            const float u = (2.0f * static_cast<float>(x) + 1.0f) / static_cast<float>(w) - 1.0f;
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(h);
            int b = 0, g = 0, r = 0, a = 0;
            for (const auto& shard : shards)
            {
                const float t = v / shard[2];
                if (t > 1.0f)
                    continue;
                // The shard narrows to its tip over its top third and leans as it rises.
                const float halfWidth = shard[1] * (t < 0.66f ? 1.0f : (1.0f - t) / 0.34f);
                const float across = u - (shard[0] + shard[3] * t * shard[2]);
                if (across < -halfWidth || across > halfWidth)
                    continue;
                const bool litFace = across < 0.0f;
                const bool edge = across < -0.8f * halfWidth || across > 0.8f * halfWidth;
                const int shade = static_cast<int>(40.0f * t);
                b = (edge ? 120 : litFace ? 170 : 140) + shade / 2;
                g = (edge ? 80 : litFace ? 130 : 100) + shade / 2;
                r = (edge ? 40 : litFace ? 80 : 60) + shade / 4;
                a = 255;
            }
            out.push_back(static_cast<char>(b));
            out.push_back(static_cast<char>(g));
            out.push_back(static_cast<char>(r));
            out.push_back(static_cast<char>(a));
        }
    }
    return out;
}
} // namespace

// ---- Scenery of the generated islands --------------------------------------------------

// A small repeatable hash of a pixel, for the speckle of leaves, stone and cloud.
int SceneryHash(int x, int y, int salt)
{
    uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^
                 static_cast<uint32_t>(salt) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<int>(h & 0xFF);
}

// The scenery pictures, as uncompressed 32-bit Targas (bottom row first), transparent
// around the shape: "bush" (a round green clump), "rock" (a grey boulder), "vine" (green
// strands hanging from the top edge), "mushroom" (a pale cap on a stem), "farisland" (a
// floating island seen from afar: a grassy top over rock tapering down) and "cloud" (soft
// white lobes with feathered edges).
bool IsSceneryArt(const std::string& kind)
{
    return kind == "bush" || kind == "rock" || kind == "vine" || kind == "mushroom" || kind == "farisland" ||
           kind == "cloud";
}

std::string SceneryArt(uint16_t width, uint16_t height, const std::string& kind)
{
    const int w = width, h = height;
    std::string out = TargaHeader(width, height, false);
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            // u across, v up, both 0..1.
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(w);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(h);
            const int speckle = SceneryHash(x, y, static_cast<int>(kind.size())) % 21 - 10;
            int r = 0, g = 0, b = 0, a = 0;
            if (kind == "bush")
            {
                // Three overlapping discs resting on the bottom edge.
                const float lobes[3][3] = {{0.3f, 0.38f, 0.3f}, {0.55f, 0.5f, 0.42f}, {0.75f, 0.35f, 0.27f}};
                for (const auto& lobe : lobes)
                {
                    const float dx = (u - lobe[0]) * static_cast<float>(w) / static_cast<float>(h);
                    const float dy = v - lobe[1];
                    if (dx * dx + dy * dy <= lobe[2] * lobe[2])
                    {
                        const int shade = static_cast<int>(40.0f * v);
                        r = 46 + shade / 2 + speckle;
                        g = 110 + shade + 2 * speckle;
                        b = 40 + speckle;
                        a = 255;
                    }
                }
            }
            else if (kind == "rock")
            {
                const float dx = (u - 0.5f) / 0.48f;
                const float dy = (v - 0.05f) / 0.9f;
                if (dy >= 0.0f && dx * dx + dy * dy <= 1.0f)
                {
                    const int shade = static_cast<int>(60.0f * (v - 0.3f * (u - 0.5f)));
                    r = 112 + shade + speckle;
                    g = 108 + shade + speckle;
                    b = 104 + shade + speckle;
                    a = 255;
                }
            }
            else if (kind == "vine")
            {
                // Three strands of different lengths from the top edge, swaying a little.
                const float strands[3][2] = {{0.25f, 0.55f}, {0.5f, 0.0f}, {0.75f, 0.3f}};
                for (const auto& strand : strands)
                {
                    const float centre = strand[0] + 0.06f * std::sin(v * 12.0f + strand[0] * 7.0f);
                    if (v >= strand[1] && std::fabs(u - centre) <= 0.07f)
                    {
                        r = 40 + speckle;
                        g = 120 + static_cast<int>(40.0f * v) + speckle;
                        b = 36;
                        a = 255;
                    }
                    // A leaf every little way down.
                    const float leafY = std::fmod(v * 6.0f + strand[0], 1.0f);
                    if (v >= strand[1] && std::fabs(u - centre - 0.08f) <= 0.07f && leafY < 0.25f)
                    {
                        r = 60;
                        g = 150 + speckle;
                        b = 50;
                        a = 255;
                    }
                }
            }
            else if (kind == "mushroom")
            {
                const float capDx = (u - 0.5f) / 0.48f;
                const float capDy = (v - 0.55f) / 0.4f;
                if (v >= 0.55f && capDx * capDx + capDy * capDy <= 1.0f)
                {
                    const bool spot = SceneryHash(x / 3, y / 3, 7) < 40;
                    r = spot ? 236 : 170 + speckle;
                    g = spot ? 232 : 96 + speckle;
                    b = spot ? 220 : 190 + speckle;
                    a = 255;
                }
                else if (v < 0.6f && std::fabs(u - 0.5f) <= 0.1f)
                {
                    r = 220 + speckle;
                    g = 214 + speckle;
                    b = 196 + speckle;
                    a = 255;
                }
            }
            else if (kind == "farisland")
            {
                // The top lies at 70% of the height; the underside tapers to a point at 5%,
                // ragged by the hash of the column.
                const float half = 0.48f * (1.0f - std::fabs(u - 0.5f) * 0.15f);
                const float edge = std::fabs(u - 0.5f);
                const float ragged = static_cast<float>(SceneryHash(x / 2, 0, 3)) / 255.0f * 0.06f;
                const float bottom = 0.05f + 0.65f * (edge / half) * (edge / half) + ragged;
                const float top = 0.7f - 0.04f * (edge / half) * (edge / half);
                if (edge <= half && v >= bottom && v <= top)
                {
                    if (v > top - 0.07f)
                    {
                        r = 82 + speckle;
                        g = 128 + speckle;
                        b = 70 + speckle;
                    }
                    else
                    {
                        const int shade = static_cast<int>(50.0f * (v - 0.35f));
                        r = 118 + shade + speckle;
                        g = 110 + shade + speckle;
                        b = 104 + shade + speckle;
                    }
                    a = 255;
                }
            }
            else if (kind == "cloud")
            {
                // Four soft lobes on a flat base; the alpha falls off towards their rims.
                const float lobes[4][3] = {
                    {0.25f, 0.35f, 0.22f}, {0.45f, 0.5f, 0.3f}, {0.65f, 0.42f, 0.26f}, {0.8f, 0.3f, 0.18f}};
                float density = 0.0f;
                for (const auto& lobe : lobes)
                {
                    const float dx = (u - lobe[0]) * static_cast<float>(w) / static_cast<float>(h) * 0.5f;
                    const float dy = v - lobe[1];
                    const float d = std::sqrt(dx * dx + dy * dy) / lobe[2];
                    if (d < 1.0f)
                        density = std::max(density, 1.0f - d * d);
                }
                if (v < 0.12f)
                    density *= v / 0.12f;
                if (density > 0.0f)
                {
                    const int shade = static_cast<int>(30.0f * v);
                    r = 225 + shade;
                    g = 228 + shade;
                    b = 235 + shade / 2;
                    a = static_cast<int>(255.0f * std::min(1.0f, density * 1.6f));
                }
            }
            const auto clampByte = [](int c) { return static_cast<char>(c < 0 ? 0 : (c > 255 ? 255 : c)); };
            out.push_back(clampByte(b));
            out.push_back(clampByte(g));
            out.push_back(clampByte(r));
            out.push_back(clampByte(a));
        }
    }
    return out;
}

// ---- Running placeables: picture sheets of animation frames ---------------------------

namespace
{
// The shape of one frame of a running placeable: the engine's flywheel turns (a spoke
// goes round) and its piston rod slides in and out.
PlaceableShape RunningFrame(const PlaceableShape& shape, int frame, int frames)
{
    PlaceableShape out = shape;
    if (std::string(shape.name) == "engine")
    {
        const float a = 6.2831853f * static_cast<float>(frame) / static_cast<float>(frames);
        const float cx = 1.62f, cy = 0.4f;
        out.pieces.push_back({IconLine, Primary, cx, cy, cx + 0.28f * std::cos(a), cy + 0.28f * std::sin(a), 0.06f, 0});
        const float rod = 1.15f + 0.15f * std::cos(a);
        out.pieces.push_back({IconBox, Secondary, 1.3f, 0.35f, rod + 0.05f, 0.45f, 0, 0});
    }
    // The grinder's wheel turns: its eight teeth go round by one tooth over the frames.
    if (std::string(shape.name) == "grinder" && out.pieces.size() > 4)
    {
        out.pieces.resize(4);
        const float turn = 0.785398f * static_cast<float>(frame) / static_cast<float>(frames);
        for (int tooth = 0; tooth < 8; ++tooth)
        {
            const float a = 0.785398f * static_cast<float>(tooth) + turn;
            const float c = std::cos(a), d = std::sin(a);
            out.pieces.push_back({IconLine, Secondary, 1.0f + 0.75f * c, 1.1f + 0.75f * d, 1.0f + 0.92f * c,
                                  1.1f + 0.92f * d, 0.07f, 0});
        }
    }
    return out;
}

// frames pictures of the running shape side by side, each width x height pixels.
std::string PlaceableSheet(uint16_t width, uint16_t height, const PlaceableShape& shape, bool broken, int frames)
{
    const size_t header = TargaHeader(1, 1, false).size();
    std::vector<std::string> pictures;
    for (int frame = 0; frame < frames; ++frame)
        pictures.push_back(PlaceablePicture(width, height, RunningFrame(shape, frame, frames), broken, false));
    std::string out = TargaHeader(static_cast<uint16_t>(width * frames), height, false);
    const size_t row = static_cast<size_t>(width) * 4;
    for (size_t y = 0; y < height; ++y)
        for (const std::string& picture : pictures)
            out.append(picture, header + y * row, row);
    return out;
}
} // namespace

// ---- Ship propulsion: propellers, balloons, rockets and the rockets' flame -------------

namespace
{
// A piece given along a mounting's axis: t runs from the supporting block outwards (0 at
// the support's face), s across it (-0.5..0.5 about the middle of the cells). The
// mountings are the floor (thrust up), a wall on the left (thrust right), a wall on the
// right (thrust left) and the ceiling (thrust down); the picture covers length cells
// along the axis and one across.
struct Mounted
{
    std::string mounting;
    float length;
    void Map(float t, float s, float& u, float& v) const
    {
        if (mounting == "floor")
            u = 0.5f + s, v = t;
        else if (mounting == "ceiling")
            u = 0.5f + s, v = length - t;
        else if (mounting == "leftwall")
            u = t, v = 0.5f + s;
        else
            u = length - t, v = 0.5f + s;
    }
    bool Vertical() const { return mounting == "floor" || mounting == "ceiling"; }
    IconPiece Box(IconChannel channel, float t0, float s0, float t1, float s1) const
    {
        float u0, v0, u1, v1;
        Map(t0, s0, u0, v0);
        Map(t1, s1, u1, v1);
        return {IconBox, channel, std::min(u0, u1), std::min(v0, v1), std::max(u0, u1), std::max(v0, v1), 0, 0};
    }
    IconPiece Line(IconChannel channel, float t0, float s0, float t1, float s1, float half) const
    {
        float u0, v0, u1, v1;
        Map(t0, s0, u0, v0);
        Map(t1, s1, u1, v1);
        return {IconLine, channel, u0, v0, u1, v1, half, 0};
    }
    IconPiece Disc(IconChannel channel, float t, float s, float radius) const
    {
        float u, v;
        Map(t, s, u, v);
        return {IconDisc, channel, u, v, radius, 0, 0, 0};
    }
};

// A propeller on a mast, two cells long: the blades turn about the mast's axis, so from
// the side each blade is a bar across the axis whose length follows the cosine of its
// turn. frame of frames covers half a turn (the two blades look alike).
PlaceableShape PropellerFrame(const std::string& mounting, int frame, int frames)
{
    const Mounted m{mounting, 2.0f};
    PlaceableShape shape{"shippropeller", m.Vertical() ? 1.0f : 2.0f, m.Vertical() ? 2.0f : 1.0f, {}};
    shape.pieces.push_back(m.Box(Primary, 0.0f, -0.3f, 0.2f, 0.3f));
    shape.pieces.push_back(m.Box(Primary, 0.0f, -0.08f, 1.45f, 0.08f));
    const float a = 3.14159265f * static_cast<float>(frame) / static_cast<float>(frames);
    const float reach = 0.48f * std::cos(a);
    const float tilt = 0.12f * std::sin(a);
    // The blade nearer the viewer is drawn last and light; its partner behind it darker.
    shape.pieces.push_back(m.Line(Plain, 1.5f - tilt, 0.0f, 1.5f + tilt, -reach, 0.07f));
    shape.pieces.push_back(m.Line(Secondary, 1.5f + tilt, 0.0f, 1.5f - tilt, reach, 0.09f));
    shape.pieces.push_back(m.Disc(Primary, 1.5f, 0.0f, 0.12f));
    shape.pieces.push_back(m.Box(Primary, 1.5f, -0.05f, 1.72f, 0.05f));
    return shape;
}

// A rocket on a bracket, one cell: a tube across the axis with a nozzle at either end,
// since it fires along the surface it is mounted on, either way.
PlaceableShape RocketShape(const std::string& mounting)
{
    const Mounted m{mounting, 1.0f};
    PlaceableShape shape{"shiprocket", 1.0f, 1.0f, {}};
    shape.pieces.push_back(m.Box(Primary, 0.0f, -0.1f, 0.35f, 0.1f));
    shape.pieces.push_back(m.Box(Primary, 0.3f, -0.38f, 0.85f, 0.38f));
    shape.pieces.push_back(m.Box(Secondary, 0.36f, -0.5f, 0.79f, -0.38f));
    shape.pieces.push_back(m.Box(Secondary, 0.36f, 0.38f, 0.79f, 0.5f));
    shape.pieces.push_back(m.Box(Secondary, 0.45f, -0.3f, 0.7f, 0.3f));
    shape.pieces.push_back(m.Disc(Plain, 0.575f, 0.0f, 0.08f));
    return shape;
}

// A balloon two cells wide and three high over the deck: the envelope, its bands and
// the ropes down to a weighted frame. Broken, the envelope hangs slack and torn.
PlaceableShape BalloonShape(bool slack)
{
    PlaceableShape shape{"shipballoon", 2.0f, 3.0f, {}};
    shape.pieces.push_back({IconBox, Primary, 0.3f, 0.0f, 1.7f, 0.2f, 0, 0});
    shape.pieces.push_back({IconLine, Secondary, 0.4f, 0.2f, 0.2f, 1.3f, 0.03f, 0});
    shape.pieces.push_back({IconLine, Secondary, 1.6f, 0.2f, 1.8f, 1.3f, 0.03f, 0});
    shape.pieces.push_back({IconLine, Secondary, 1.0f, 0.2f, 1.0f, 1.0f, 0.03f, 0});
    if (slack)
    {
        shape.pieces.push_back({IconDisc, Primary, 1.0f, 1.2f, 0.55f, 0, 0, 0});
        shape.pieces.push_back({IconTriangle, Primary, 0.35f, 1.1f, 1.65f, 1.1f, 1.1f, 2.1f});
        shape.pieces.push_back({IconBox, Secondary, 0.5f, 1.05f, 1.5f, 1.15f, 0, 0});
        return shape;
    }
    shape.pieces.push_back({IconDisc, Primary, 1.0f, 2.0f, 0.98f, 0, 0, 0});
    shape.pieces.push_back({IconTriangle, Primary, 0.2f, 1.55f, 1.8f, 1.55f, 1.0f, 0.95f});
    shape.pieces.push_back({IconBox, Secondary, 0.06f, 1.9f, 1.94f, 2.02f, 0, 0});
    shape.pieces.push_back({IconLine, Secondary, 1.0f, 1.05f, 1.0f, 2.97f, 0.05f, 0});
    return shape;
}

// frames pictures side by side, each width x height pixels, of the frames' shapes.
std::string PropulsionSheet(uint16_t width, uint16_t height, const std::vector<PlaceableShape>& shapes, bool broken)
{
    const size_t header = TargaHeader(1, 1, false).size();
    std::vector<std::string> pictures;
    for (const PlaceableShape& shape : shapes)
        pictures.push_back(PlaceablePicture(width, height, shape, broken, false));
    std::string out = TargaHeader(static_cast<uint16_t>(width * shapes.size()), height, false);
    const size_t row = static_cast<size_t>(width) * 4;
    for (size_t y = 0; y < height; ++y)
        for (const std::string& picture : pictures)
            out.append(picture, header + y * row, row);
    return out;
}

// The rocket's flame sheet: three sizes (animations 1 to 3) of four flickering frames
// each, side by side, each frame two units long and one across at perCell pixels a unit.
// The flame leaves its nozzle at the left edge and points right; straight colours with
// alpha, hot white-yellow at the core, orange to red at the rim.
std::string FlameSheet(int perCell)
{
    const int w = 2 * perCell, h = perCell, frames = 12;
    std::string out = TargaHeader(static_cast<uint16_t>(w * frames), static_cast<uint16_t>(h), false);
    for (int y = 0; y < h; ++y)
        for (int frame = 0; frame < frames; ++frame)
            for (int x = 0; x < w; ++x)
            {
                const int size = frame / 4, flicker = frame % 4;
                const float reach = (0.4f + 0.3f * static_cast<float>(size)) * (0.92f + 0.05f * static_cast<float>(flicker % 3));
                const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(w);
                const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(h) * 2.0f - 1.0f;
                const float along = u / reach;
                const float wobble = 0.06f * std::sin(11.0f * u + 1.7f * static_cast<float>(flicker));
                const float half = 0.42f * (1.0f - along) * (0.7f + 0.3f * std::sqrt(std::max(along, 0.0f))) + wobble;
                float heat = along < 1.0f && half > 0.0f ? 1.0f - std::fabs(v) / half : 0.0f;
                heat = std::min(heat, 1.0f) * (1.0f - 0.6f * std::min(along, 1.0f));
                uint8_t r = 0, g = 0, b = 0, a = 0;
                if (heat > 0.0f)
                {
                    r = 255;
                    g = static_cast<uint8_t>(std::min(255.0f, 90.0f + 300.0f * heat));
                    b = static_cast<uint8_t>(std::min(255.0f, std::max(0.0f, 420.0f * heat - 150.0f)));
                    a = static_cast<uint8_t>(std::min(255.0f, 120.0f + 400.0f * heat));
                }
                out.push_back(static_cast<char>(b));
                out.push_back(static_cast<char>(g));
                out.push_back(static_cast<char>(r));
                out.push_back(static_cast<char>(a));
            }
    return out;
}

const IconShape& PropulsionIcon(const std::string& name)
{
    static const IconShape balloon{"balloon",
                                   {{IconDisc, Primary, 0.0f, 0.25f, 0.62f, 0, 0, 0},
                                    {IconTriangle, Primary, -0.45f, -0.1f, 0.45f, -0.1f, 0.0f, -0.45f},
                                    {IconBox, Secondary, -0.62f, 0.2f, 0.62f, 0.3f, 0, 0},
                                    {IconLine, Secondary, -0.2f, -0.4f, -0.25f, -0.75f, 0.04f, 0},
                                    {IconLine, Secondary, 0.2f, -0.4f, 0.25f, -0.75f, 0.04f, 0},
                                    {IconBox, Primary, -0.35f, -0.9f, 0.35f, -0.72f, 0, 0}}};
    static const IconShape rocket{"rocket",
                                  {{IconBox, Primary, -0.6f, -0.3f, 0.45f, 0.3f, 0, 0},
                                   {IconTriangle, Primary, 0.45f, -0.3f, 0.45f, 0.3f, 0.85f, 0.0f},
                                   {IconTriangle, Secondary, -0.6f, 0.3f, -0.85f, 0.6f, -0.3f, 0.3f},
                                   {IconTriangle, Secondary, -0.6f, -0.3f, -0.85f, -0.6f, -0.3f, -0.3f},
                                   {IconBox, Secondary, -0.1f, -0.3f, 0.05f, 0.3f, 0, 0}}};
    return name == "rocket" ? rocket : balloon;
}

// texgen propulsion <path> <picture> [broken]: the pictures of the ship's propulsion parts
// at 32 pixels a cell. Pictures: propeller-<floor|leftwall|rightwall|ceiling> (four-frame
// spin sheet; broken, one picture), rocket-<...> (one picture), balloon, flame (the flame sheet), icon-balloon,
// icon-rocket (32-pixel item icons).
int PropulsionCommand(int argc, char** argv)
{
    if (argc < 4 || std::strcmp(argv[1], "propulsion") != 0)
        return -1;
    const std::string picture = argv[3];
    const bool broken = argc >= 5 && std::strcmp(argv[4], "broken") == 0;
    const std::string mounting = picture.find('-') == std::string::npos ? "" : picture.substr(picture.find('-') + 1);
    const bool knownMounting =
        mounting == "floor" || mounting == "leftwall" || mounting == "rightwall" || mounting == "ceiling";
    const int perCell = 32;
    if (picture.rfind("propeller-", 0) == 0 && knownMounting)
    {
        // A broken propeller stands still: one picture.
        std::vector<PlaceableShape> frames;
        for (int frame = 0; frame < (broken ? 1 : 4); ++frame)
            frames.push_back(PropellerFrame(mounting, frame, 4));
        const uint16_t w = static_cast<uint16_t>(frames[0].cellsWide * perCell);
        const uint16_t h = static_cast<uint16_t>(frames[0].cellsHigh * perCell);
        return WriteFile(argv[2], PropulsionSheet(w, h, frames, broken)) ? 0 : 1;
    }
    if (picture.rfind("rocket-", 0) == 0 && knownMounting)
        return WriteFile(argv[2], PlaceablePicture(perCell, perCell, RocketShape(mounting), broken, false)) ? 0 : 1;
    if (picture == "balloon")
        return WriteFile(argv[2], PlaceablePicture(2 * perCell, 3 * perCell, BalloonShape(broken), broken, false)) ? 0 : 1;
    if (picture == "flame")
        return WriteFile(argv[2], FlameSheet(perCell)) ? 0 : 1;
    if (picture == "icon-balloon" || picture == "icon-rocket")
        return WriteFile(argv[2], Icon(32, PropulsionIcon(picture.substr(5)))) ? 0 : 1;
    std::fprintf(stderr, "texgen: propulsion %s not supported\n", argv[3]);
    return 1;
}
} // namespace

// ---- Doors, switches, pressure plates and hole traps -----------------------------------

namespace
{
// A door one cell wide and three high, closed (frame 0) or open (frame 1): the open door
// is seen edge on against its hinge post. vault: riveted iron with a locking wheel in
// place of planks.
PlaceableShape DoorFrame(bool vault, bool open)
{
    PlaceableShape shape{vault ? "vaultdoor" : "door", 1.0f, 3.0f, {}};
    // The frame: lintel and two posts.
    shape.pieces.push_back({IconBox, Secondary, 0.0f, 2.85f, 1.0f, 3.0f, 0, 0});
    shape.pieces.push_back({IconBox, Secondary, 0.0f, 0.0f, 0.1f, 3.0f, 0, 0});
    shape.pieces.push_back({IconBox, Secondary, 0.9f, 0.0f, 1.0f, 3.0f, 0, 0});
    if (open)
    {
        shape.pieces.push_back({IconBox, Primary, 0.1f, 0.02f, 0.26f, 2.83f, 0, 0});
        return shape;
    }
    shape.pieces.push_back({IconBox, Primary, 0.1f, 0.0f, 0.9f, 2.85f, 0, 0});
    if (vault)
    {
        for (float y : {0.25f, 1.4f, 2.6f})
            for (float x : {0.25f, 0.75f})
                shape.pieces.push_back({IconDisc, Secondary, x, y, 0.06f, 0, 0, 0});
        shape.pieces.push_back({IconRing, Secondary, 0.5f, 1.45f, 0.28f, 0.2f, 0, 0});
        shape.pieces.push_back({IconLine, Secondary, 0.24f, 1.45f, 0.76f, 1.45f, 0.04f, 0});
        shape.pieces.push_back({IconLine, Secondary, 0.5f, 1.19f, 0.5f, 1.71f, 0.04f, 0});
    }
    else
    {
        // Planks with two iron bands and a ring handle.
        shape.pieces.push_back({IconLine, Secondary, 0.37f, 0.05f, 0.37f, 2.8f, 0.015f, 0});
        shape.pieces.push_back({IconLine, Secondary, 0.63f, 0.05f, 0.63f, 2.8f, 0.015f, 0});
        shape.pieces.push_back({IconBox, Secondary, 0.1f, 0.5f, 0.9f, 0.62f, 0, 0});
        shape.pieces.push_back({IconBox, Secondary, 0.1f, 2.2f, 0.9f, 2.32f, 0, 0});
        shape.pieces.push_back({IconRing, Secondary, 0.75f, 1.35f, 0.09f, 0.05f, 0, 0});
    }
    return shape;
}

// A lever in a wall box, one cell.
PlaceableShape SwitchShape()
{
    return {"doorswitch", 1.0f, 1.0f,
            {{IconBox, Primary, 0.2f, 0.05f, 0.8f, 0.75f, 0, 0},
             {IconBox, Secondary, 0.3f, 0.15f, 0.7f, 0.25f, 0, 0},
             {IconLine, Secondary, 0.5f, 0.4f, 0.75f, 0.9f, 0.05f, 0},
             {IconDisc, Secondary, 0.77f, 0.92f, 0.08f, 0, 0, 0}}};
}

// A flat plate lying on the floor, cellsWide cells: a slab with studs (a hole trap's is
// cracked across its middle).
PlaceableShape PlateShape(bool trap)
{
    const float w = trap ? 2.0f : 1.0f;
    PlaceableShape shape{trap ? "holetrap" : "pressureplate", w, 1.0f,
                         {{IconBox, Primary, 0.05f, 0.0f, w - 0.05f, 0.16f, 0, 0},
                          {IconBox, Secondary, 0.1f, 0.12f, w - 0.1f, 0.18f, 0, 0}}};
    for (float x = 0.25f; x < w; x += 0.5f)
        shape.pieces.push_back({IconDisc, Secondary, x, 0.08f, 0.035f, 0, 0, 0});
    if (trap)
        shape.pieces.push_back({IconLine, Secondary, 0.9f, 0.0f, 1.1f, 0.16f, 0.02f, 0});
    return shape;
}

const IconShape& DoorIcon(const std::string& name)
{
    static const IconShape door{"door",
                                {{IconBox, Primary, -0.35f, -0.9f, 0.35f, 0.9f, 0, 0},
                                 {IconBox, Secondary, -0.35f, 0.45f, 0.35f, 0.55f, 0, 0},
                                 {IconBox, Secondary, -0.35f, -0.55f, 0.35f, -0.45f, 0, 0},
                                 {IconDisc, Secondary, 0.2f, 0.0f, 0.08f, 0, 0, 0}}};
    static const IconShape vault{"vaultdoor",
                                 {{IconBox, Primary, -0.4f, -0.9f, 0.4f, 0.9f, 0, 0},
                                  {IconRing, Secondary, 0.0f, 0.0f, 0.3f, 0.2f, 0, 0},
                                  {IconLine, Secondary, -0.3f, 0.0f, 0.3f, 0.0f, 0.05f, 0},
                                  {IconLine, Secondary, 0.0f, -0.3f, 0.0f, 0.3f, 0.05f, 0}}};
    static const IconShape lever{"doorswitch",
                                 {{IconBox, Primary, -0.5f, -0.8f, 0.5f, 0.3f, 0, 0},
                                  {IconLine, Secondary, 0.0f, -0.2f, 0.45f, 0.75f, 0.08f, 0},
                                  {IconDisc, Secondary, 0.47f, 0.8f, 0.13f, 0, 0, 0}}};
    static const IconShape plate{"pressureplate",
                                 {{IconBox, Primary, -0.85f, -0.3f, 0.85f, 0.1f, 0, 0},
                                  {IconBox, Secondary, -0.75f, 0.1f, 0.75f, 0.25f, 0, 0}}};
    static const IconShape trap{"holetrap",
                                {{IconBox, Primary, -0.85f, -0.3f, 0.85f, 0.1f, 0, 0},
                                 {IconBox, Secondary, -0.75f, 0.1f, 0.75f, 0.25f, 0, 0},
                                 {IconLine, Secondary, -0.1f, -0.3f, 0.15f, 0.25f, 0.05f, 0},
                                 {IconTriangle, Secondary, -0.3f, -0.45f, 0.3f, -0.45f, 0.0f, -0.85f}}};
    if (name == "vaultdoor")
        return vault;
    if (name == "doorswitch")
        return lever;
    if (name == "pressureplate")
        return plate;
    if (name == "holetrap")
        return trap;
    return door;
}

// texgen doors <path> <picture> [broken]: the door sheets (door, vaultdoor: closed and
// open side by side), the switch and plate pictures (doorswitch, pressureplate,
// holetrap) and the items' icons (icon-<name>), 32 pixels a cell.
int DoorsCommand(int argc, char** argv)
{
    if (argc < 4 || std::strcmp(argv[1], "doors") != 0)
        return -1;
    const std::string picture = argv[3];
    const bool broken = argc >= 5 && std::strcmp(argv[4], "broken") == 0;
    const int perCell = 32;
    if (picture == "door" || picture == "vaultdoor")
    {
        const bool vault = picture == "vaultdoor";
        const std::vector<PlaceableShape> frames = {DoorFrame(vault, false), DoorFrame(vault, true)};
        return WriteFile(argv[2], PropulsionSheet(perCell, 3 * perCell, frames, broken)) ? 0 : 1;
    }
    if (picture == "doorswitch")
        return WriteFile(argv[2], PlaceablePicture(perCell, perCell, SwitchShape(), broken, false)) ? 0 : 1;
    if (picture == "pressureplate" || picture == "holetrap")
    {
        const PlaceableShape shape = PlateShape(picture == "holetrap");
        const uint16_t w = static_cast<uint16_t>(shape.cellsWide * perCell);
        return WriteFile(argv[2], PlaceablePicture(w, perCell, shape, broken, false)) ? 0 : 1;
    }
    if (picture.rfind("icon-", 0) == 0)
        return WriteFile(argv[2], Icon(32, DoorIcon(picture.substr(5)))) ? 0 : 1;
    std::fprintf(stderr, "texgen: doors %s not supported\n", argv[3]);
    return 1;
}
} // namespace

int StationArtCommand(int argc, char** argv);
// The proving ground's sentinels (appended at the end of the file).
int SentinelArtCommand(int argc, char** argv);
// The quests' pictures (QuestArt.cpp).
int QuestArtCommand(int argc, char** argv);
int GrapplingHookCommand(int argc, char** argv);
// The walking and flying creatures' sheets and animation files (CreatureArt.cpp).
int CreatureArtCommand(int argc, char** argv);
// The barrier and meteor pictures of the sky storms (StormArt.cpp).
int StormArtCommand(int argc, char** argv);
// The sky whale's sheet and its hulk's stamp (WhaleArt.cpp).
int WhaleArtCommand(int argc, char** argv);
// The giant squid's sprites (SquidArt.cpp).
int SquidArtCommand(int argc, char** argv);
// The thread of the hanging creatures (WebStrandArt.cpp).
int WebStrandArtCommand(int argc, char** argv);
int FurnitureArtCommand(int argc, char** argv); // The ruins' doors and the buildings' furniture (FurnitureArt.cpp).

int main(int argc, char** argv)
{
    if (const int furnitureArtStatus = FurnitureArtCommand(argc, argv); furnitureArtStatus >= 0) return furnitureArtStatus;
    const int whaleArtStatus = WhaleArtCommand(argc, argv);
    if (whaleArtStatus >= 0)
        return whaleArtStatus;
    const int squidArtStatus = SquidArtCommand(argc, argv);
    if (squidArtStatus >= 0)
        return squidArtStatus;
    const int webStrandStatus = WebStrandArtCommand(argc, argv);
    if (webStrandStatus >= 0)
        return webStrandStatus;
    const int stormArtStatus = StormArtCommand(argc, argv);
    if (stormArtStatus >= 0)
        return stormArtStatus;
    const int creatureArtStatus = CreatureArtCommand(argc, argv);
    if (creatureArtStatus >= 0)
        return creatureArtStatus;
    const int sentinelStatus = SentinelArtCommand(argc, argv);
    if (sentinelStatus >= 0)
        return sentinelStatus;
    const int questArtStatus = QuestArtCommand(argc, argv);
    if (questArtStatus >= 0)
        return questArtStatus;
    const int hookStatus = GrapplingHookCommand(argc, argv);
    if (hookStatus >= 0)
        return hookStatus;
    const int stationArtStatus = StationArtCommand(argc, argv);
    if (stationArtStatus >= 0)
        return stationArtStatus;
    const int doorsStatus = DoorsCommand(argc, argv);
    if (doorsStatus >= 0)
        return doorsStatus;
    const int propulsionStatus = PropulsionCommand(argc, argv);
    if (propulsionStatus >= 0)
        return propulsionStatus;
    const int toolCursorStatus = ToolCursorCommand(argc, argv);
    if (toolCursorStatus >= 0)
        return toolCursorStatus;
    const int stampStatus = StampCommand(argc, argv);
    if (stampStatus >= 0)
        return stampStatus;
    const int shipStampStatus = ShipStampCommand(argc, argv);
    if (shipStampStatus >= 0)
        return shipStampStatus;
    if (argc >= 9 && std::strcmp(argv[1], "tga") == 0)
    {
        uint8_t rgba[4];
        for (int i = 0; i < 4; ++i)
            rgba[i] = static_cast<uint8_t>(std::atoi(argv[5 + i]));
        bool runLength = argc >= 10 && std::strcmp(argv[9], "rle") == 0;
        return WriteFile(argv[2], Targa(static_cast<uint16_t>(std::atoi(argv[3])), static_cast<uint16_t>(std::atoi(argv[4])),
                                       rgba, runLength))
                   ? 0
                   : 1;
    }
    if (argc >= 7 && std::strcmp(argv[1], "dds") == 0)
    {
        std::string format = argv[6];
        if (format != "DXT1" && format != "DXT3" && format != "DXT5" && format != "BGRA" && format != "BGR")
        {
            std::fprintf(stderr, "texgen: unknown format %s\n", format.c_str());
            return 2;
        }
        return WriteFile(argv[2], Dds(static_cast<uint32_t>(std::atoi(argv[3])), static_cast<uint32_t>(std::atoi(argv[4])),
                                     static_cast<uint32_t>(std::atoi(argv[5])), format))
                   ? 0
                   : 1;
    }
    if (argc >= 4 && std::strcmp(argv[1], "crate") == 0)
    {
        const int size = std::atoi(argv[3]);
        if (size < 1 || size > 4096)
        {
            std::fprintf(stderr, "texgen: crate size %s out of range\n", argv[3]);
            return 2;
        }
        return WriteFile(argv[2], Crate(static_cast<uint16_t>(size))) ? 0 : 1;
    }
    if (argc >= 5 && std::strcmp(argv[1], "block") == 0)
    {
        const int size = std::atoi(argv[3]);
        const std::string pattern = argv[4];
        if (size < 4 || size > 4096 ||
            (pattern != "rock" && pattern != "plate" && pattern != "wood" && pattern != "brick" && pattern != "glass"))
        {
            std::fprintf(stderr, "texgen: block %s %s not supported\n", argv[3], argv[4]);
            return 2;
        }
        return WriteFile(argv[2], Block(static_cast<uint16_t>(size), pattern)) ? 0 : 1;
    }
    if (argc >= 8 && std::strcmp(argv[1], "blockquad") == 0)
    {
        const int width = std::atoi(argv[3]);
        const int height = std::atoi(argv[4]);
        const std::string pattern = argv[5];
        const int coverWidth = std::atoi(argv[6]);
        const int coverHeight = std::atoi(argv[7]);
        if (width < 4 || width > 1024 || height < 4 || height > 1024 || coverWidth < 4 || coverWidth > width ||
            coverHeight < 4 || coverHeight > height ||
            (pattern != "rock" && pattern != "plate" && pattern != "wood" && pattern != "brick" && pattern != "glass"))
        {
            std::fprintf(stderr, "texgen: blockquad %s %s %s not supported\n", argv[3], argv[4], argv[5]);
            return 2;
        }
        return WriteFile(argv[2], BlockQuad(static_cast<uint16_t>(width), static_cast<uint16_t>(height), pattern,
                                           coverWidth, coverHeight))
                   ? 0
                   : 1;
    }
    if (argc >= 5 && std::strcmp(argv[1], "pickup") == 0)
    {
        const int size = std::atoi(argv[3]);
        const std::string shape = argv[4];
        if (size < 4 || size > 4096 || !IsPickupShape(shape))
        {
            std::fprintf(stderr, "texgen: pickup %s %s not supported\n", argv[3], argv[4]);
            return 2;
        }
        return WriteFile(argv[2], Pickup(static_cast<uint16_t>(size), shape)) ? 0 : 1;
    }
    if (argc >= 5 && std::strcmp(argv[1], "icon") == 0)
    {
        const int size = std::atoi(argv[3]);
        const IconShape* shape = FindIconShape(argv[4]);
        if (size < 8 || size > 256 || !shape)
        {
            std::fprintf(stderr, "texgen: icon %s %s not supported\n", argv[3], argv[4]);
            return 1;
        }
        return WriteFile(argv[2], Icon(static_cast<uint16_t>(size), *shape)) ? 0 : 1;
    }
    if (argc >= 5 && std::strcmp(argv[1], "sky") == 0)
    {
        const int width = std::atoi(argv[3]);
        const int height = std::atoi(argv[4]);
        if (width < 1 || width > 1024 || height < 1 || height > 1024)
        {
            std::fprintf(stderr, "texgen: sky size %s x %s out of range\n", argv[3], argv[4]);
            return 1;
        }
        return WriteFile(argv[2], Sky(static_cast<uint16_t>(width), static_cast<uint16_t>(height))) ? 0 : 1;
    }
    if (argc >= 4 && std::strcmp(argv[1], "tree") == 0)
    {
        const int width = std::atoi(argv[3]);
        if (width < 4 || width > 512)
        {
            std::fprintf(stderr, "texgen: tree size %s out of range\n", argv[3]);
            return 1;
        }
        return WriteFile(argv[2], Tree(static_cast<uint16_t>(width))) ? 0 : 1;
    }
    if (argc >= 6 && std::strcmp(argv[1], "island") == 0)
    {
        const int width = std::atoi(argv[3]);
        const int height = std::atoi(argv[4]);
        const std::string kind = argv[5];
        if (width < 8 || width > 2048 || height < 8 || height > 2048 ||
            (kind != "art" && kind != "background" && kind != "collision"))
        {
            std::fprintf(stderr, "texgen: island %s %s %s not supported\n", argv[3], argv[4], argv[5]);
            return 1;
        }
        return WriteFile(argv[2], Island(static_cast<uint16_t>(width), static_cast<uint16_t>(height), kind)) ? 0 : 1;
    }
    if (argc >= 4 && std::strcmp(argv[1], "ruinwall") == 0)
    {
        const int size = std::atoi(argv[3]);
        if (size < 8 || size > 1024)
        {
            std::fprintf(stderr, "texgen: ruinwall size %s out of range\n", argv[3]);
            return 1;
        }
        return WriteFile(argv[2], RuinWall(static_cast<uint16_t>(size))) ? 0 : 1;
    }
    if (argc >= 6 && std::strcmp(argv[1], "placeable") == 0)
    {
        // texgen placeable <path> <pixelsPerCell> <shape> <intact|broken> [mirror]
        const int perCell = std::atoi(argv[3]);
        const PlaceableShape* shape = FindPlaceableShape(argv[4]);
        const std::string look = argv[5];
        const bool mirror = argc >= 7 && std::strcmp(argv[6], "mirror") == 0;
        if (perCell < 4 || perCell > 128 || !shape || (look != "intact" && look != "broken"))
        {
            std::fprintf(stderr, "texgen: placeable %s %s %s not supported\n", argv[3], argv[4], argv[5]);
            return 1;
        }
        const int width = static_cast<int>(shape->cellsWide * static_cast<float>(perCell) + 0.5f);
        const int height = static_cast<int>(shape->cellsHigh * static_cast<float>(perCell) + 0.5f);
        return WriteFile(argv[2], PlaceablePicture(static_cast<uint16_t>(width), static_cast<uint16_t>(height), *shape,
                                                  look == "broken", mirror))
                   ? 0
                   : 1;
    }
    if (argc >= 5 && std::strcmp(argv[1], "placeableicon") == 0)
    {
        // texgen placeableicon <path> <size> <shape>: the item's icon, its placeable's intact
        // picture made small.
        const int size = std::atoi(argv[3]);
        const PlaceableShape* shape = FindPlaceableShape(argv[4]);
        if (size < 8 || size > 256 || !shape)
        {
            std::fprintf(stderr, "texgen: placeableicon %s %s not supported\n", argv[3], argv[4]);
            return 1;
        }
        const std::string icon = PlaceableIcon(shape->cellsWide, shape->cellsHigh, size, [&](int width, int height) {
            return PlaceablePicture(static_cast<uint16_t>(width), static_cast<uint16_t>(height), *shape, false, false);
        });
        return WriteFile(argv[2], icon) ? 0 : 1;
    }
    if (argc >= 7 && std::strcmp(argv[1], "placeablesheet") == 0)
    {
        // texgen placeablesheet <path> <pixelsPerCell> <shape> <intact|broken> <frames>
        const int perCell = std::atoi(argv[3]);
        const PlaceableShape* shape = FindPlaceableShape(argv[4]);
        const std::string look = argv[5];
        const int frames = std::atoi(argv[6]);
        if (perCell < 4 || perCell > 128 || !shape || (look != "intact" && look != "broken") || frames < 1 ||
            frames > 16)
        {
            std::fprintf(stderr, "texgen: placeablesheet %s %s %s %s not supported\n", argv[3], argv[4], argv[5],
                         argv[6]);
            return 1;
        }
        const int width = static_cast<int>(shape->cellsWide * static_cast<float>(perCell) + 0.5f);
        const int height = static_cast<int>(shape->cellsHigh * static_cast<float>(perCell) + 0.5f);
        return WriteFile(argv[2], PlaceableSheet(static_cast<uint16_t>(width), static_cast<uint16_t>(height), *shape,
                                                look == "broken", frames))
                   ? 0
                   : 1;
    }
    if (argc >= 4 && std::strcmp(argv[1], "barnaclesheet") == 0)
    {
        // texgen barnaclesheet <path> <pixelsPerCell>
        const int perCell = std::atoi(argv[3]);
        if (perCell < 4 || perCell > 128)
        {
            std::fprintf(stderr, "texgen: barnaclesheet %s not supported\n", argv[3]);
            return 1;
        }
        return WriteFile(argv[2], BarnacleSheet(perCell)) ? 0 : 1;
    }
    if (argc >= 6 && std::strcmp(argv[1], "weaponsprite") == 0)
    {
        const int width = std::atoi(argv[3]);
        const int height = std::atoi(argv[4]);
        const IconShape* shape = FindWeaponSpriteShape(argv[5]);
        if (width < 8 || width > 1024 || height < 8 || height > 1024 || !shape)
        {
            std::fprintf(stderr, "texgen: weaponsprite %s %s %s not supported\n", argv[3], argv[4], argv[5]);
            return 1;
        }
        return WriteFile(argv[2], WeaponSprite(static_cast<uint16_t>(width), static_cast<uint16_t>(height), *shape))
                   ? 0
                   : 1;
    }
    if (argc >= 6 && std::strcmp(argv[1], "scenery") == 0)
    {
        // texgen scenery <path> <width> <height> <kind>
        const int width = std::atoi(argv[3]);
        const int height = std::atoi(argv[4]);
        const std::string kind = argv[5];
        if (width < 4 || width > 1024 || height < 4 || height > 1024 || !IsSceneryArt(kind))
        {
            std::fprintf(stderr, "texgen: scenery %s %s %s not supported\n", argv[3], argv[4], argv[5]);
            return 1;
        }
        return WriteFile(argv[2], SceneryArt(static_cast<uint16_t>(width), static_cast<uint16_t>(height), kind)) ? 0
                                                                                                               : 1;
    }
    if (argc >= 4 && std::strcmp(argv[1], "crystal") == 0)
    {
        const int width = std::atoi(argv[3]);
        if (width < 4 || width > 512)
        {
            std::fprintf(stderr, "texgen: crystal size %s out of range\n", argv[3]);
            return 1;
        }
        return WriteFile(argv[2], Crystal(static_cast<uint16_t>(width))) ? 0 : 1;
    }
    std::fprintf(stderr, "usage: texgen tga <path> <width> <height> <r> <g> <b> <a> [rle]\n"
                         "       texgen dds <path> <width> <height> <levels> <DXT1|DXT3|DXT5|BGRA|BGR>\n"
                         "       texgen crate <path> <size>\n"
                         "       texgen block <path> <size> <rock|plate|wood|brick|glass>\n"
                         "       texgen island <path> <width> <height> <art|background|collision>\n"
                         "       texgen ruinwall <path> <size>\n"
                         "       texgen pickup <path> <size> <shape>\n"
                         "       texgen icon <path> <size> <shape>\n"
                         "       texgen sky <path> <width> <height>\n"
                         "       texgen tree <path> <width>\n"
                         "       texgen placeable <path> <pixelsPerCell> <shape> <intact|broken> [mirror]\n"
                         "       texgen placeableicon <path> <size> <shape>\n"
                         "       texgen stamp <path> <name> <art|background|collision>\n"
                         "       texgen weaponsprite <path> <width> <height> <shape>\n"
                         "       texgen toolcursor <path> <width> <height> <cover> <repair|dismantle>\n"
                         "       texgen crystal <path> <width>\n"
                         "       texgen scenery <path> <width> <height> <bush|rock|vine|mushroom|farisland|cloud>\n");
    return 2;
}

// ---- Ship stations: the control panel with its lever, and the air purifier -------------
//
//   texgen stationart <placeableDir> <iconDir>
//
// Writes, 32 pixels a cell: "Placeable_controlpanel.tga" and its "_Broken" form (a console
// on a pedestal, two cells square), "Placeable_controllever.tga" (the lever the pilot's
// hand takes: half a cell wide, 2.32 high, the handle in its lower part so that it sits
// in the hand when the picture is centred on the shoulder), "Placeable_airpurifier_Running.tga"
// (four frames of its fan turning, side by side), "Placeable_airpurifier_Off.tga" (the
// still fan with its lamp out), "Placeable_airpurifier_Broken.tga", and the two items' icons
// "Icon_controlpanel.tga" and "Icon_airpurifier.tga".

namespace
{
PlaceableShape ControlPanelShape()
{
    return PlaceableShape{"controlpanel", 2.0f, 2.0f,
                          {{IconBox, Primary, 0.7f, 0.0f, 1.3f, 0.9f, 0, 0},
                           {IconBox, Primary, 0.35f, 0.0f, 1.65f, 0.15f, 0, 0},
                           {IconTriangle, Primary, 0.15f, 0.9f, 1.85f, 0.9f, 1.85f, 1.45f},
                           {IconBox, Secondary, 0.15f, 0.85f, 1.85f, 0.95f, 0, 0},
                           {IconRing, Secondary, 0.95f, 1.12f, 0.13f, 0.08f, 0, 0},
                           {IconDisc, Plain, 1.35f, 1.2f, 0.08f, 0, 0, 0},
                           {IconBox, Secondary, 1.48f, 1.32f, 1.72f, 1.42f, 0, 0}}};
}

PlaceableShape ControlLeverShape()
{
    // The handle: a rod with a knob at its top, the knob 0.62 below the picture's centre
    // (an arm's length from the shoulder the picture is centred on while it is held).
    return PlaceableShape{"controllever", 0.5f, 2.32f,
                          {{IconLine, Secondary, 0.25f, 0.0f, 0.25f, 0.5f, 0.05f, 0},
                           {IconDisc, Primary, 0.25f, 0.54f, 0.1f, 0, 0, 0}}};
}

// The purifier: a drum on feet with a grille, a fan behind it and a lamp on top. frame
// turns the fan's blades; lit tells whether the lamp glows.
PlaceableShape AirPurifierShape(int frame, int frames, bool lit)
{
    PlaceableShape shape{"airpurifier", 2.0f, 2.0f,
                         {{IconBox, Primary, 0.2f, 0.0f, 0.45f, 0.2f, 0, 0},
                          {IconBox, Primary, 1.55f, 0.0f, 1.8f, 0.2f, 0, 0},
                          {IconBox, Primary, 0.1f, 0.2f, 1.9f, 1.6f, 0, 0},
                          {IconRing, Secondary, 1.0f, 0.9f, 0.62f, 0.52f, 0, 0},
                          {IconDisc, Secondary, 1.0f, 0.9f, 0.1f, 0, 0, 0},
                          {IconBox, Secondary, 0.8f, 1.6f, 1.2f, 1.72f, 0, 0}}};
    const float turn = 6.2831853f * static_cast<float>(frame) / static_cast<float>(frames > 0 ? frames : 1);
    for (int blade = 0; blade < 3; ++blade)
    {
        const float a = turn / 3.0f + 2.0943951f * static_cast<float>(blade);
        shape.pieces.push_back(
            {IconLine, Secondary, 1.0f, 0.9f, 1.0f + 0.45f * std::cos(a), 0.9f + 0.45f * std::sin(a), 0.07f, 0});
    }
    if (lit)
        shape.pieces.push_back({IconDisc, Plain, 1.0f, 1.82f, 0.1f, 0, 0, 0});
    else
        shape.pieces.push_back({IconDisc, Secondary, 1.0f, 1.82f, 0.1f, 0, 0, 0});
    return shape;
}

std::string StationSheet(const std::vector<PlaceableShape>& frames, int perCell)
{
    const PlaceableShape& first = frames.front();
    const uint16_t width = static_cast<uint16_t>(first.cellsWide * static_cast<float>(perCell) + 0.5f);
    const uint16_t height = static_cast<uint16_t>(first.cellsHigh * static_cast<float>(perCell) + 0.5f);
    const size_t header = TargaHeader(1, 1, false).size();
    std::vector<std::string> pictures;
    for (const PlaceableShape& frame : frames)
        pictures.push_back(PlaceablePicture(width, height, frame, false, false));
    std::string out = TargaHeader(static_cast<uint16_t>(width * frames.size()), height, false);
    const size_t row = static_cast<size_t>(width) * 4;
    for (size_t y = 0; y < height; ++y)
        for (const std::string& picture : pictures)
            out.append(picture, header + y * row, row);
    return out;
}

std::string StationPicture(const PlaceableShape& shape, int perCell, bool broken)
{
    const uint16_t width = static_cast<uint16_t>(shape.cellsWide * static_cast<float>(perCell) + 0.5f);
    const uint16_t height = static_cast<uint16_t>(shape.cellsHigh * static_cast<float>(perCell) + 0.5f);
    return PlaceablePicture(width, height, shape, broken, false);
}
} // namespace

int StationArtCommand(int argc, char** argv)
{
    if (argc < 2 || std::strcmp(argv[1], "stationart") != 0)
        return -1;
    if (argc < 4)
    {
        std::fprintf(stderr, "usage: texgen stationart <placeableDir> <iconDir>\n");
        return 2;
    }
    const std::string placeables = argv[2];
    const std::string icons = argv[3];
    const int perCell = 32;
    bool ok = true;
    const PlaceableShape panel = ControlPanelShape();
    ok = WriteFile((placeables + "/Placeable_controlpanel.tga").c_str(), StationPicture(panel, perCell, false)) && ok;
    ok = WriteFile((placeables + "/Placeable_controlpanel_Broken.tga").c_str(), StationPicture(panel, perCell, true)) &&
         ok;
    ok = WriteFile((placeables + "/Placeable_controllever.tga").c_str(),
                  StationPicture(ControlLeverShape(), perCell, false)) &&
         ok;
    const int frames = 4;
    std::vector<PlaceableShape> running;
    for (int frame = 0; frame < frames; ++frame)
        running.push_back(AirPurifierShape(frame, frames, true));
    ok = WriteFile((placeables + "/Placeable_airpurifier_Running.tga").c_str(), StationSheet(running, perCell)) && ok;
    ok = WriteFile((placeables + "/Placeable_airpurifier_Off.tga").c_str(),
                  StationSheet({AirPurifierShape(0, frames, false)}, perCell)) &&
         ok;
    ok = WriteFile((placeables + "/Placeable_airpurifier_Broken.tga").c_str(),
                  StationPicture(AirPurifierShape(0, frames, false), perCell, true)) &&
         ok;
    // The icons: the console and the drum with its fan, in the icons' -1..1 square.
    const IconShape panelIcon{"controlpanel",
                              {{IconBox, Primary, -0.2f, -0.9f, 0.2f, 0.1f, 0, 0},
                               {IconBox, Primary, -0.6f, -0.95f, 0.6f, -0.8f, 0, 0},
                               {IconTriangle, Primary, -0.85f, 0.1f, 0.85f, 0.1f, 0.85f, 0.6f},
                               {IconLine, Secondary, 0.55f, 0.5f, 0.7f, 0.95f, 0.06f, 0},
                               {IconDisc, Secondary, -0.2f, 0.3f, 0.14f, 0, 0, 0}}};
    const IconShape purifierIcon{"airpurifier",
                                 {{IconBox, Primary, -0.85f, -0.75f, 0.85f, 0.7f, 0, 0},
                                  {IconRing, Secondary, 0.0f, -0.02f, 0.6f, 0.48f, 0, 0},
                                  {IconLine, Secondary, -0.4f, -0.02f, 0.4f, -0.02f, 0.07f, 0},
                                  {IconLine, Secondary, 0.0f, -0.42f, 0.0f, 0.38f, 0.07f, 0},
                                  {IconBox, Secondary, -0.2f, 0.7f, 0.2f, 0.85f, 0, 0}}};
    ok = WriteFile((icons + "/Icon_controlpanel.tga").c_str(), Icon(32, panelIcon)) && ok;
    ok = WriteFile((icons + "/Icon_airpurifier.tga").c_str(), Icon(32, purifierIcon)) && ok;
    return ok ? 0 : 1;
}

// The sentinels of the proving ground and what they throw: plain colour pictures (no item
// colours) drawn from the icon pieces in cell units, y up, for the creatures' sprites.
namespace
{
struct SentinelPaint
{
    IconPiece piece;
    uint8_t r, g, b;
};

struct SentinelShape
{
    const char* name;
    float cellsWide;
    float cellsHigh;
    std::vector<SentinelPaint> paints;
};

// A squat armoured body on a plinth with one eye; the eye's colour tells the kind.
std::vector<SentinelPaint> SentinelBody(uint8_t r, uint8_t g, uint8_t b, uint8_t er, uint8_t eg, uint8_t eb)
{
    return {{{IconBox, Plain, 0.3f, 0.0f, 2.7f, 0.5f, 0, 0}, 70, 70, 78},
            {{IconBox, Plain, 0.6f, 0.5f, 2.4f, 2.2f, 0, 0}, r, g, b},
            {{IconTriangle, Plain, 0.6f, 2.2f, 2.4f, 2.2f, 1.5f, 2.9f}, static_cast<uint8_t>(r * 4 / 5),
             static_cast<uint8_t>(g * 4 / 5), static_cast<uint8_t>(b * 4 / 5)},
            {{IconLine, Plain, 2.2f, 1.5f, 2.95f, 1.5f, 0.16f, 0}, 60, 60, 66},
            {{IconDisc, Plain, 1.5f, 1.55f, 0.42f, 0, 0, 0}, 30, 30, 34},
            {{IconDisc, Plain, 1.5f, 1.55f, 0.26f, 0, 0, 0}, er, eg, eb}};
}

std::vector<SentinelShape> SentinelShapes()
{
    std::vector<SentinelShape> shapes;
    shapes.push_back({"Charger", 3.0f, 3.0f, SentinelBody(110, 112, 124, 255, 150, 40)});
    std::vector<SentinelPaint> bearer = SentinelBody(70, 96, 150, 140, 220, 255);
    bearer.push_back({{IconRing, Plain, 1.5f, 1.5f, 1.45f, 1.3f, 0, 0}, 120, 190, 255});
    shapes.push_back({"ShieldBearer", 3.0f, 3.0f, bearer});
    std::vector<SentinelPaint> absorber = SentinelBody(120, 96, 70, 120, 255, 120);
    absorber.push_back({{IconDisc, Plain, 0.7f, 2.5f, 0.3f, 0, 0, 0}, 140, 120, 100});
    absorber.push_back({{IconDisc, Plain, 2.3f, 2.6f, 0.25f, 0, 0, 0}, 140, 120, 100});
    shapes.push_back({"Absorber", 3.0f, 3.0f, absorber});
    std::vector<SentinelPaint> boss = SentinelBody(140, 40, 40, 255, 230, 90);
    boss.push_back({{IconRing, Plain, 1.5f, 1.55f, 0.7f, 0.55f, 0, 0}, 90, 90, 96});
    shapes.push_back({"RingBoss", 3.0f, 3.0f, boss});
    shapes.push_back({"ThrownBlock", 1.0f, 1.0f,
                      {{{IconBox, Plain, 0.0f, 0.0f, 1.0f, 1.0f, 0, 0}, 120, 112, 100},
                       {{IconBox, Plain, 0.12f, 0.12f, 0.88f, 0.88f, 0, 0}, 150, 140, 124},
                       {{IconLine, Plain, 0.2f, 0.7f, 0.6f, 0.3f, 0.04f, 0}, 90, 84, 76}}});
    shapes.push_back({"CreatureShot", 1.0f, 1.0f,
                      {{{IconDisc, Plain, 0.5f, 0.5f, 0.48f, 0, 0, 0}, 255, 120, 40},
                       {{IconDisc, Plain, 0.5f, 0.5f, 0.3f, 0, 0, 0}, 255, 220, 120}}});
    return shapes;
}

std::string SentinelPicture(const SentinelShape& shape, int perCell)
{
    const uint16_t width = static_cast<uint16_t>(shape.cellsWide * static_cast<float>(perCell) + 0.5f);
    const uint16_t height = static_cast<uint16_t>(shape.cellsHigh * static_cast<float>(perCell) + 0.5f);
    std::string out = TargaHeader(width, height, false);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width) * shape.cellsWide;
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height) * shape.cellsHigh;
            const SentinelPaint* top = nullptr;
            for (const SentinelPaint& paint : shape.paints)
                if (InsidePiece(paint.piece, u, v))
                    top = &paint;
            const float light = 0.85f + 0.3f * (v / shape.cellsHigh) - 0.1f * (u / shape.cellsWide);
            auto lit = [light](uint8_t c) {
                const float value = static_cast<float>(c) * light;
                return static_cast<char>(value > 255.0f ? 255 : static_cast<int>(value));
            };
            out.push_back(top ? lit(top->b) : 0);
            out.push_back(top ? lit(top->g) : 0);
            out.push_back(top ? lit(top->r) : 0);
            out.push_back(static_cast<char>(top ? 255 : 0));
        }
    return out;
}
} // namespace

int SentinelArtCommand(int argc, char** argv)
{
    if (argc < 2 || std::strcmp(argv[1], "sentinelart") != 0)
        return -1;
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: texgen sentinelart <creatureDir>\n");
        return 2;
    }
    bool ok = true;
    for (const SentinelShape& shape : SentinelShapes())
        ok = WriteFile((std::string(argv[2]) + "/Sentinel_" + shape.name + ".tga").c_str(), SentinelPicture(shape, 32)) &&
             ok;
    return ok ? 0 : 1;
}

// The grappling hook's head: an uncompressed 32-bit DDS (BGRA, top row first) with its full
// chain of mip levels down to 1 x 1, each level the 2 x 2 average of the one above. The
// hook points up the picture: a shaft, a ring at its foot and two barbed prongs curving down
// from its tip; everything else is clear.
//   texgen grapplinghook <path> <size>
namespace
{
bool InHookShape(float x, float y)
{
    // x in -1..1 across, y in -1..1 from foot to tip.
    const float ax = std::fabs(x);
    if (ax < 0.09f && y > -0.7f && y < 0.85f)
        return true;
    const float ringY = y + 0.78f;
    const float ring = std::sqrt(x * x + ringY * ringY);
    if (ring > 0.1f && ring < 0.2f)
        return true;
    // Each prong: a quarter circle from the tip out and down, ending in a barb.
    const float cx = 0.45f;
    const float cy = 0.35f;
    const float dx = ax - cx;
    const float dy = y - cy;
    const float r = std::sqrt(dx * dx + dy * dy);
    if (r > 0.36f && r < 0.5f && dy > -0.05f && dx < 0.1f)
        return true;
    if (ax > 0.72f && ax < 0.92f && y > 0.1f && y < 0.4f && (y - 0.1f) < (0.92f - ax) * 1.5f)
        return true;
    return false;
}
} // namespace

int GrapplingHookCommand(int argc, char** argv)
{
    if (argc < 2 || std::strcmp(argv[1], "grapplinghook") != 0)
        return -1;
    if (argc < 4)
    {
        std::fprintf(stderr, "usage: texgen grapplinghook <path> <size>\n");
        return 2;
    }
    const uint32_t size = static_cast<uint32_t>(std::atoi(argv[3]));
    if (size < 1 || size > 1024 || (size & (size - 1)) != 0)
    {
        std::fprintf(stderr, "texgen: the size must be a power of two up to 1024\n");
        return 2;
    }
    uint32_t levels = 1;
    while ((size >> (levels - 1)) > 1)
        ++levels;
    std::string out = "DDS ";
    Put32(out, 124);
    Put32(out, 0x1007 | 0x20000);
    Put32(out, size);
    Put32(out, size);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, levels);
    out.append(44, '\0');
    Put32(out, 32);
    Put32(out, 0x41);
    Put32(out, 0);
    Put32(out, 32);
    Put32(out, 0x00FF0000u);
    Put32(out, 0x0000FF00u);
    Put32(out, 0x000000FFu);
    Put32(out, 0xFF000000u);
    Put32(out, 0x1000 | 0x8 | 0x400000);
    out.append(16, '\0');

    // Level 0, as floating-point BGRA.
    std::vector<float> level(static_cast<size_t>(size) * size * 4, 0.0f);
    for (uint32_t row = 0; row < size; ++row)
    {
        for (uint32_t col = 0; col < size; ++col)
        {
            const float x = (static_cast<float>(col) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            const float y = 1.0f - (static_cast<float>(row) + 0.5f) / static_cast<float>(size) * 2.0f;
            float* pixel = &level[(static_cast<size_t>(row) * size + col) * 4];
            if (InHookShape(x, y))
            {
                // Dark steel, lighter toward the tip.
                const float shade = 0.45f + 0.25f * (y + 1.0f) * 0.5f;
                pixel[0] = shade * 1.05f;
                pixel[1] = shade;
                pixel[2] = shade * 0.95f;
                pixel[3] = 1.0f;
            }
        }
    }
    uint32_t width = size;
    for (uint32_t l = 0; l < levels; ++l)
    {
        for (float value : level)
        {
            const float clamped = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
            out.push_back(static_cast<char>(static_cast<uint8_t>(clamped * 255.0f + 0.5f)));
        }
        if (width == 1)
            break;
        const uint32_t half = width / 2;
        std::vector<float> next(static_cast<size_t>(half) * half * 4, 0.0f);
        for (uint32_t row = 0; row < half; ++row)
            for (uint32_t col = 0; col < half; ++col)
                for (int c = 0; c < 4; ++c)
                {
                    float sum = 0.0f;
                    for (uint32_t dy = 0; dy < 2; ++dy)
                        for (uint32_t dx = 0; dx < 2; ++dx)
                            sum += level[((static_cast<size_t>(row) * 2 + dy) * width + col * 2 + dx) * 4 + c];
                    next[(static_cast<size_t>(row) * half + col) * 4 + c] = sum * 0.25f;
                }
        level.swap(next);
        width = half;
    }
    return WriteFile(argv[2], out) ? 0 : 1;
}
