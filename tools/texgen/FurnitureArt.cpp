// texgen furnitureart: the pictures of the ruins' stone doors and hatches and of the
// furniture that generated buildings are furnished with.
//
//   texgen furnitureart <placeableDir> [<iconDir>]
//
// writes, into the placeable folder, for each picture below its intact look
// "Placeable_<name>.tga" and its broken look "Placeable_<name>_Broken.tga", 32 pixels a cell
// at the size of the sprite that shows it, and, given an icon folder, the icon of each
// item there as "Icon_<name>.tga" (32 x 32, its intact look made small; a door's closed one):
//   stonedoor    1 x 9 cells, two frames side by side (closed, open)
//   stonehatch   6 x 1 cells, two frames side by side (closed, open)
//   woodbed      11 x 4     footlocker 4 x 2     woodchest  4 x 3
//   dieselengine  4 x 4     workstation 5 x 5    desk       6 x 5
//   woodbookcase  7 x 8     woodtable   8 x 3
//   woodchairleft 3 x 4 (the chair left of a table, its back on the left, facing right)
//   woodchairright 3 x 4 (its mirror image)
//   woodroof      4 x 6 (one of a row of gables along a building's top)
//   woodchimneyroof 4 x 6 (the same with a chimney)
//   throne        5 x 6     seatedfigure 3 x 4 (the figure over the throne's seat)
//   stashchest    2 x 2 (the player's own chest)
// Every picture is for the placeable material: red holds the light and shade, green the
// weight of the item's primary colour (wood, or the stone doors' first colour), blue the
// weight of its secondary colour (iron); what the two weights leave is white. Parts are
// outlined dark; a broken look is darker, cracked and lacks a corner.

#include "PlaceableIcon.h"
#include "TargaFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
const int PixelsPerCell = 32;

enum PartKind
{
    Box,      // two corners
    Disc,     // centre and radius
    Bar,      // two ends and the half width
    Triangle, // three corners
};

// How a part is painted: its weights of the two item colours (the rest white) and its tone
// (how light it is, 0..1).
struct Paint
{
    float primary, secondary, tone;
};

const Paint WoodPaint{1.0f, 0.0f, 0.86f};
const Paint DarkWoodPaint{1.0f, 0.0f, 0.62f};
const Paint IronPaint{0.0f, 1.0f, 0.86f};
const Paint DarkIronPaint{0.0f, 1.0f, 0.55f};
const Paint ClothPaint{0.0f, 0.0f, 0.92f};
const Paint ShadowPaint{0.35f, 0.35f, 0.28f};
// Stone: the item's grey, paled a little.
const Paint StonePaint{0.7f, 0.0f, 0.95f};
const Paint DarkStonePaint{0.7f, 0.0f, 0.55f};
const Paint RuneStonePaint{0.0f, 0.5f, 0.4f};

struct Part
{
    PartKind kind;
    Paint paint;
    float a, b, c, d, e, f;
};

// One look in cell units: (0, 0) the bottom-left corner of the cells the picture covers, y up.
// Later parts cover earlier ones.
struct Look
{
    float cellsWide, cellsHigh;
    std::vector<Part> parts;
};

bool Inside(const Part& p, float u, float v)
{
    switch (p.kind)
    {
    case Box:
        return u >= p.a && u <= p.c && v >= p.b && v <= p.d;
    case Disc:
        return (u - p.a) * (u - p.a) + (v - p.b) * (v - p.b) <= p.c * p.c;
    case Bar:
    {
        const float dx = p.c - p.a, dy = p.d - p.b;
        const float length2 = dx * dx + dy * dy;
        float t = length2 > 0.0f ? ((u - p.a) * dx + (v - p.b) * dy) / length2 : 0.0f;
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        const float ex = p.a + t * dx - u, ey = p.b + t * dy - v;
        return ex * ex + ey * ey <= p.e * p.e;
    }
    case Triangle:
    {
        const float d1 = (u - p.c) * (p.b - p.d) - (p.a - p.c) * (v - p.d);
        const float d2 = (u - p.e) * (p.d - p.f) - (p.c - p.e) * (v - p.f);
        const float d3 = (u - p.a) * (p.f - p.b) - (p.e - p.a) * (v - p.b);
        const bool negative = d1 < 0.0f || d2 < 0.0f || d3 < 0.0f;
        const bool positive = d1 > 0.0f || d2 > 0.0f || d3 > 0.0f;
        return !(negative && positive);
    }
    }
    return false;
}

// Where a broken look has lost its stuff: a crack down from the top and the top right corner.
bool Broken(float u, float v, float wide, float high)
{
    const float crack = wide * 0.42f + 0.12f * std::sin(v * 5.0f);
    if (v > high * 0.45f && std::fabs(u - crack) < 0.05f)
        return true;
    const float corner = 0.35f * (wide < high ? wide : high);
    return (wide - u) + (high - v) < corner;
}

struct Pixel
{
    int part; // -1 clear
    int r, g, b;
};

// The look painted at width x height pixels, rows bottom first.
std::vector<Pixel> PaintLook(const Look& look, int width, int height, bool broken, bool mirror)
{
    std::vector<int> owner(static_cast<size_t>(width * height), -1);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width) * look.cellsWide;
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height) * look.cellsHigh;
            if (mirror)
                u = look.cellsWide - u;
            if (broken && Broken(u, v, look.cellsWide, look.cellsHigh))
                continue;
            for (size_t i = 0; i < look.parts.size(); ++i)
                if (Inside(look.parts[i], u, v))
                    owner[static_cast<size_t>(y * width + x)] = static_cast<int>(i);
        }
    std::vector<Pixel> pixels(owner.size(), Pixel{-1, 0, 0, 0});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const int here = owner[static_cast<size_t>(y * width + x)];
            if (here < 0)
                continue;
            bool edge = false;
            const int around[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (const auto& step : around)
            {
                const int nx = x + step[0], ny = y + step[1];
                edge = edge || nx < 0 || ny < 0 || nx >= width || ny >= height ||
                       owner[static_cast<size_t>(ny * width + nx)] != here;
            }
            const Paint& paint = look.parts[static_cast<size_t>(here)].paint;
            uint32_t hash = static_cast<uint32_t>(x) * 2654435761u ^ static_cast<uint32_t>(y) * 40503u;
            hash = (hash ^ (hash >> 15)) * 2246822519u;
            const float grain = static_cast<float>(static_cast<int>((hash >> 24) % 21) - 10) / 255.0f;
            const float light = 0.08f * (static_cast<float>(y) / static_cast<float>(height) -
                                         static_cast<float>(x) / static_cast<float>(width));
            float shade = edge ? 0.32f : paint.tone + light + grain;
            if (broken)
                shade = shade * 0.7f - ((hash >> 20) % 4 == 0 ? 0.12f : 0.0f);
            shade = shade < 0.0f ? 0.0f : (shade > 1.0f ? 1.0f : shade);
            Pixel& out = pixels[static_cast<size_t>(y * width + x)];
            out.part = here;
            out.r = static_cast<int>(shade * 255.0f + 0.5f);
            out.g = static_cast<int>(paint.primary * 255.0f + 0.5f);
            out.b = static_cast<int>(paint.secondary * 255.0f + 0.5f);
        }
    return pixels;
}

// The looks side by side, each frameWidth x height pixels, as one Targa.
std::string Sheet(const std::vector<Look>& frames, int frameWidth, int height, bool broken, bool mirror)
{
    const int width = frameWidth * static_cast<int>(frames.size());
    std::vector<std::vector<Pixel>> painted;
    for (const Look& look : frames)
        painted.push_back(PaintLook(look, frameWidth, height, broken, mirror));
    std::string out = TargaHeader(width, height, false);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const std::vector<Pixel>& frame = painted[static_cast<size_t>(x / frameWidth)];
            const Pixel& p = frame[static_cast<size_t>(y * frameWidth + x % frameWidth)];
            if (p.part < 0)
                AppendTargaPixel(out, 0, 0, 0, 0);
            else
                AppendTargaPixel(out, p.r, p.g, p.b, 255);
        }
    return out;
}

// ---- The ruins' stone doors -----------------------------------------------------------

// A stone door one cell wide and nine high: a heavy frame of dressed blocks, and between its
// posts a slab cut with a carved band of runes; open, the slab has sunk into the floor and
// only its top shows over the threshold.
Look StoneDoor(bool open)
{
    Look look{1.0f, 9.0f, {}};
    std::vector<Part>& p = look.parts;
    // The posts and lintel, in courses of blocks.
    p.push_back({Box, DarkStonePaint, 0.0f, 0.0f, 0.14f, 9.0f, 0, 0});
    p.push_back({Box, DarkStonePaint, 0.86f, 0.0f, 1.0f, 9.0f, 0, 0});
    for (float y = 0.0f; y < 8.6f; y += 1.5f)
    {
        p.push_back({Box, StonePaint, 0.01f, y + 0.04f, 0.13f, y + 1.42f, 0, 0});
        p.push_back({Box, StonePaint, 0.87f, y + 0.04f, 0.99f, y + 1.42f, 0, 0});
    }
    p.push_back({Box, DarkStonePaint, 0.0f, 8.7f, 1.0f, 9.0f, 0, 0});
    p.push_back({Triangle, StonePaint, 0.3f, 8.72f, 0.7f, 8.72f, 0.5f, 8.98f});
    if (open)
    {
        p.push_back({Box, ShadowPaint, 0.14f, 0.0f, 0.86f, 8.7f, 0, 0});
        p.push_back({Box, StonePaint, 0.14f, 0.0f, 0.86f, 0.45f, 0, 0});
        p.push_back({Box, DarkStonePaint, 0.14f, 0.38f, 0.86f, 0.45f, 0, 0});
        return look;
    }
    // The slab, its panels, the carved band and the pull ring.
    p.push_back({Box, StonePaint, 0.14f, 0.0f, 0.86f, 8.7f, 0, 0});
    for (float y : {0.3f, 3.1f, 5.9f})
        p.push_back({Box, DarkStonePaint, 0.24f, y, 0.76f, y + 2.5f, 0, 0});
    for (float y : {0.38f, 3.18f, 5.98f})
        p.push_back({Box, StonePaint, 0.29f, y, 0.71f, y + 2.34f, 0, 0});
    for (float y = 3.5f; y < 5.4f; y += 0.45f)
        p.push_back({Disc, RuneStonePaint, 0.5f, y, 0.08f, 0, 0, 0});
    p.push_back({Bar, DarkIronPaint, 0.62f, 4.3f, 0.62f, 4.7f, 0.05f, 0});
    return look;
}

// A stone hatch six cells long and one deep, lying in a floor: a slab between two iron
// hinges, with a carved ring in the middle; open, it has swung down and shows its edge
// hanging under the left hinge.
Look StoneHatch(bool open)
{
    Look look{6.0f, 1.0f, {}};
    std::vector<Part>& p = look.parts;
    if (open)
    {
        p.push_back({Box, DarkStonePaint, 0.0f, 0.05f, 0.35f, 0.95f, 0, 0});
        p.push_back({Box, StonePaint, 0.05f, 0.1f, 0.3f, 0.9f, 0, 0});
        p.push_back({Box, DarkIronPaint, 0.0f, 0.7f, 0.5f, 0.9f, 0, 0});
        p.push_back({Box, DarkStonePaint, 5.75f, 0.6f, 6.0f, 0.95f, 0, 0});
        return look;
    }
    p.push_back({Box, DarkStonePaint, 0.0f, 0.1f, 6.0f, 0.95f, 0, 0});
    for (float x = 0.0f; x < 5.9f; x += 1.5f)
        p.push_back({Box, StonePaint, x + 0.05f, 0.18f, x + 1.45f, 0.88f, 0, 0});
    p.push_back({Disc, RuneStonePaint, 3.0f, 0.53f, 0.3f, 0, 0, 0});
    p.push_back({Disc, StonePaint, 3.0f, 0.53f, 0.18f, 0, 0, 0});
    for (float x : {0.35f, 5.65f})
        p.push_back({Box, DarkIronPaint, x - 0.25f, 0.62f, x + 0.25f, 0.86f, 0, 0});
    return look;
}

// ---- Furniture --------------------------------------------------------------------------

// A long wooden bed: a tall headboard on the left, a low footboard on the right, the
// mattress between them under a blanket, and a pillow against the headboard.
Look WoodBed()
{
    Look look{11.0f, 4.0f, {}};
    std::vector<Part>& p = look.parts;
    p.push_back({Box, DarkWoodPaint, 0.1f, 0.0f, 0.8f, 3.9f, 0, 0});
    p.push_back({Disc, DarkWoodPaint, 0.45f, 3.7f, 0.3f, 0, 0, 0});
    p.push_back({Box, WoodPaint, 0.25f, 0.9f, 0.65f, 3.4f, 0, 0});
    p.push_back({Box, DarkWoodPaint, 10.1f, 0.0f, 10.8f, 2.5f, 0, 0});
    p.push_back({Box, WoodPaint, 10.25f, 0.9f, 10.65f, 2.2f, 0, 0});
    // The frame and its legs.
    p.push_back({Box, WoodPaint, 0.8f, 0.5f, 10.1f, 1.1f, 0, 0});
    p.push_back({Box, DarkWoodPaint, 1.0f, 0.0f, 1.4f, 0.5f, 0, 0});
    p.push_back({Box, DarkWoodPaint, 9.5f, 0.0f, 9.9f, 0.5f, 0, 0});
    // Mattress, blanket and its turned-down edge, pillow.
    p.push_back({Box, ClothPaint, 0.8f, 1.1f, 10.1f, 1.75f, 0, 0});
    p.push_back({Box, Paint{0.0f, 0.6f, 0.8f}, 3.0f, 0.95f, 10.15f, 1.95f, 0, 0});
    p.push_back({Box, Paint{0.0f, 0.6f, 0.62f}, 3.0f, 0.95f, 3.35f, 1.95f, 0, 0});
    for (float x = 4.5f; x < 10.0f; x += 1.5f)
        p.push_back({Bar, Paint{0.0f, 0.6f, 0.66f}, x, 1.0f, x, 1.9f, 0.04f, 0});
    p.push_back({Disc, ClothPaint, 1.5f, 2.05f, 0.45f, 0, 0, 0});
    p.push_back({Box, ClothPaint, 1.05f, 1.7f, 2.3f, 2.35f, 0, 0});
    return look;
}

// A chest of planks under iron bands, a lock plate in front; the footlocker is its low,
// flat-lidded kin.
Look WoodChest(float high, bool domed)
{
    Look look{4.0f, high, {}};
    std::vector<Part>& p = look.parts;
    const float lid = high * 0.62f;
    const float top = domed ? high - 0.45f : high - 0.1f;
    p.push_back({Box, WoodPaint, 0.2f, 0.0f, 3.8f, lid, 0, 0});
    p.push_back({Box, DarkWoodPaint, 0.15f, lid, 3.85f, top, 0, 0});
    if (domed)
    {
        p.push_back({Disc, DarkWoodPaint, 0.6f, top - 0.15f, 0.45f, 0, 0, 0});
        p.push_back({Disc, DarkWoodPaint, 3.4f, top - 0.15f, 0.45f, 0, 0, 0});
        p.push_back({Box, DarkWoodPaint, 0.6f, top - 0.15f, 3.4f, top + 0.3f, 0, 0});
    }
    for (float y = lid / 3.0f; y < lid - 0.05f; y += lid / 3.0f)
        p.push_back({Bar, DarkWoodPaint, 0.25f, y, 3.75f, y, 0.02f, 0});
    for (float x : {0.55f, 3.45f})
        p.push_back({Box, IronPaint, x - 0.12f, 0.0f, x + 0.12f, domed ? top + 0.3f : top, 0, 0});
    p.push_back({Box, IronPaint, 0.15f, lid - 0.08f, 3.85f, lid + 0.06f, 0, 0});
    p.push_back({Box, DarkIronPaint, 1.75f, lid - 0.45f, 2.25f, lid + 0.05f, 0, 0});
    p.push_back({Disc, ClothPaint, 2.0f, lid - 0.22f, 0.07f, 0, 0, 0});
    return look;
}

// An old engine on a wooden skid: an iron block with three cylinders, a flywheel at its
// side and an exhaust pipe rising from its top.
Look DieselEngine()
{
    Look look{4.0f, 4.0f, {}};
    std::vector<Part>& p = look.parts;
    p.push_back({Box, WoodPaint, 0.1f, 0.0f, 3.9f, 0.35f, 0, 0});
    p.push_back({Bar, DarkIronPaint, 3.1f, 2.4f, 3.1f, 3.9f, 0.14f, 0});
    p.push_back({Box, IronPaint, 0.4f, 0.35f, 3.0f, 2.0f, 0, 0});
    for (float x : {0.6f, 1.4f, 2.2f})
    {
        p.push_back({Box, DarkIronPaint, x, 2.0f, x + 0.6f, 2.9f, 0, 0});
        for (float y = 2.15f; y < 2.85f; y += 0.2f)
            p.push_back({Box, IronPaint, x - 0.05f, y, x + 0.65f, y + 0.08f, 0, 0});
    }
    p.push_back({Box, DarkIronPaint, 0.5f, 2.9f, 2.9f, 3.1f, 0, 0});
    p.push_back({Disc, DarkIronPaint, 3.2f, 1.2f, 0.75f, 0, 0, 0});
    p.push_back({Disc, IronPaint, 3.2f, 1.2f, 0.55f, 0, 0, 0});
    p.push_back({Disc, DarkIronPaint, 3.2f, 1.2f, 0.15f, 0, 0, 0});
    p.push_back({Bar, DarkIronPaint, 3.2f, 1.2f, 3.6f, 1.55f, 0.05f, 0});
    p.push_back({Box, DarkIronPaint, 0.7f, 0.7f, 1.6f, 1.5f, 0, 0});
    return look;
}

// A workbench under a pegboard of tools: saw, hammer and wrench on their pegs, a vice on
// the bench's end.
Look WorkStation()
{
    Look look{5.0f, 5.0f, {}};
    std::vector<Part>& p = look.parts;
    p.push_back({Box, DarkWoodPaint, 0.3f, 2.3f, 4.7f, 4.9f, 0, 0});
    p.push_back({Box, Paint{0.8f, 0.0f, 0.78f}, 0.4f, 2.4f, 4.6f, 4.8f, 0, 0});
    // The tools on the board.
    p.push_back({Triangle, IronPaint, 0.8f, 3.0f, 0.8f, 4.3f, 1.3f, 3.0f});
    p.push_back({Bar, DarkWoodPaint, 0.8f, 4.3f, 0.8f, 4.6f, 0.1f, 0});
    p.push_back({Bar, DarkWoodPaint, 2.0f, 2.9f, 2.0f, 4.2f, 0.08f, 0});
    p.push_back({Box, DarkIronPaint, 1.7f, 4.1f, 2.3f, 4.4f, 0, 0});
    p.push_back({Bar, IronPaint, 3.1f, 2.9f, 3.1f, 4.2f, 0.07f, 0});
    p.push_back({Disc, IronPaint, 3.1f, 4.3f, 0.2f, 0, 0, 0});
    p.push_back({Disc, Paint{0.8f, 0.0f, 0.78f}, 3.1f, 4.4f, 0.1f, 0, 0, 0});
    p.push_back({Bar, DarkIronPaint, 4.0f, 3.0f, 4.0f, 4.1f, 0.12f, 0});
    // The bench: legs, a shelf and the top with its vice.
    p.push_back({Box, DarkWoodPaint, 0.3f, 0.0f, 0.7f, 2.1f, 0, 0});
    p.push_back({Box, DarkWoodPaint, 4.3f, 0.0f, 4.7f, 2.1f, 0, 0});
    p.push_back({Box, WoodPaint, 0.3f, 0.5f, 4.7f, 0.75f, 0, 0});
    p.push_back({Box, WoodPaint, 0.0f, 1.85f, 5.0f, 2.3f, 0, 0});
    p.push_back({Box, DarkIronPaint, 3.9f, 2.3f, 4.7f, 2.7f, 0, 0});
    p.push_back({Bar, IronPaint, 4.3f, 2.7f, 4.3f, 2.95f, 0.06f, 0});
    return look;
}

// A writing desk: a top over a pedestal of three drawers on the right and a leg on the left,
// with a lamp, a stack of books and a sheet of paper on it.
Look Desk()
{
    Look look{6.0f, 5.0f, {}};
    std::vector<Part>& p = look.parts;
    p.push_back({Box, DarkWoodPaint, 0.4f, 0.0f, 0.8f, 2.4f, 0, 0});
    p.push_back({Box, WoodPaint, 3.4f, 0.0f, 5.6f, 2.4f, 0, 0});
    for (float y : {0.15f, 0.9f, 1.65f})
    {
        p.push_back({Box, DarkWoodPaint, 3.55f, y, 5.45f, y + 0.6f, 0, 0});
        p.push_back({Box, IronPaint, 4.3f, y + 0.25f, 4.7f, y + 0.35f, 0, 0});
    }
    p.push_back({Box, WoodPaint, 0.1f, 2.4f, 5.9f, 2.8f, 0, 0});
    // The lamp: a base, a stem and a shade with its light.
    p.push_back({Box, DarkIronPaint, 0.8f, 2.8f, 1.4f, 2.95f, 0, 0});
    p.push_back({Bar, DarkIronPaint, 1.1f, 2.9f, 1.1f, 4.0f, 0.05f, 0});
    p.push_back({Triangle, IronPaint, 0.6f, 3.7f, 1.6f, 3.7f, 1.1f, 4.4f});
    p.push_back({Disc, ClothPaint, 1.1f, 3.62f, 0.14f, 0, 0, 0});
    // The paper and the books.
    p.push_back({Box, ClothPaint, 2.0f, 2.8f, 3.0f, 2.88f, 0, 0});
    p.push_back({Box, Paint{0.0f, 1.0f, 0.5f}, 3.8f, 2.8f, 5.4f, 3.1f, 0, 0});
    p.push_back({Box, Paint{0.6f, 0.0f, 0.7f}, 3.9f, 3.1f, 5.2f, 3.4f, 0, 0});
    p.push_back({Box, ClothPaint, 4.0f, 3.4f, 5.3f, 3.6f, 0, 0});
    return look;
}

// A tall bookcase: four shelves of books of many heights and shades, one lying flat.
Look WoodBookcase()
{
    Look look{7.0f, 8.0f, {}};
    std::vector<Part>& p = look.parts;
    p.push_back({Box, DarkWoodPaint, 0.2f, 0.0f, 6.8f, 7.9f, 0, 0});
    p.push_back({Box, ShadowPaint, 0.55f, 0.55f, 6.45f, 7.5f, 0, 0});
    const Paint books[] = {{0.0f, 1.0f, 0.6f}, {0.0f, 0.0f, 0.8f}, {1.0f, 0.0f, 0.5f}, {0.0f, 0.5f, 0.7f},
                           {0.5f, 0.0f, 0.9f}, {0.0f, 1.0f, 0.85f}, {1.0f, 0.0f, 0.75f}};
    int next = 0;
    for (int shelf = 0; shelf < 4; ++shelf)
    {
        const float floor = 0.55f + 1.75f * static_cast<float>(shelf);
        float x = 0.6f;
        while (x < 6.0f)
        {
            const float wide = 0.22f + 0.06f * static_cast<float>((next * 5 + shelf) % 3);
            const float high = 1.0f + 0.12f * static_cast<float>((next * 7 + shelf * 3) % 4);
            if (shelf == 1 && x > 3.5f && x < 3.9f)
            {
                // One lying on its side.
                p.push_back({Box, books[(next + 3) % 7], x, floor, x + 1.2f, floor + 0.25f, 0, 0});
                x += 1.3f;
                continue;
            }
            if (x + wide > 6.4f)
                break;
            p.push_back({Box, books[next % 7], x, floor, x + wide, floor + high, 0, 0});
            x += wide + 0.02f;
            ++next;
        }
        p.push_back({Box, WoodPaint, 0.2f, floor - 0.2f, 6.8f, floor, 0, 0});
    }
    p.push_back({Box, WoodPaint, 0.2f, 7.5f, 6.8f, 7.9f, 0, 0});
    p.push_back({Box, WoodPaint, 0.0f, 7.75f, 7.0f, 8.0f, 0, 0});
    p.push_back({Box, WoodPaint, 0.2f, 0.0f, 0.55f, 7.9f, 0, 0});
    p.push_back({Box, WoodPaint, 6.45f, 0.0f, 6.8f, 7.9f, 0, 0});
    return look;
}

// A long dining table: a thick top on four turned legs, a stretcher between them, and a
// candlestick and two plates on it.
Look WoodTable()
{
    Look look{8.0f, 3.0f, {}};
    std::vector<Part>& p = look.parts;
    for (float x : {0.5f, 2.6f, 5.1f, 7.1f})
    {
        p.push_back({Box, DarkWoodPaint, x, 0.0f, x + 0.35f, 1.9f, 0, 0});
        p.push_back({Disc, DarkWoodPaint, x + 0.175f, 1.0f, 0.25f, 0, 0, 0});
    }
    p.push_back({Box, DarkWoodPaint, 0.6f, 0.35f, 7.4f, 0.5f, 0, 0});
    p.push_back({Box, WoodPaint, 0.1f, 1.9f, 7.9f, 2.3f, 0, 0});
    p.push_back({Box, DarkWoodPaint, 0.3f, 1.75f, 7.7f, 1.9f, 0, 0});
    p.push_back({Box, ClothPaint, 1.4f, 2.3f, 2.4f, 2.4f, 0, 0});
    p.push_back({Box, ClothPaint, 5.6f, 2.3f, 6.6f, 2.4f, 0, 0});
    p.push_back({Box, IronPaint, 3.75f, 2.3f, 4.25f, 2.4f, 0, 0});
    p.push_back({Bar, IronPaint, 4.0f, 2.35f, 4.0f, 2.6f, 0.05f, 0});
    p.push_back({Box, ClothPaint, 3.9f, 2.6f, 4.1f, 2.85f, 0, 0});
    p.push_back({Disc, Paint{0.0f, 0.0f, 1.0f}, 4.0f, 2.93f, 0.05f, 0, 0, 0});
    return look;
}

// A wooden chair seen from the side, facing right: its back on the left, a seat with a
// cushion, and two legs.
Look WoodChair()
{
    Look look{3.0f, 4.0f, {}};
    std::vector<Part>& p = look.parts;
    p.push_back({Box, DarkWoodPaint, 0.7f, 0.0f, 1.0f, 3.9f, 0, 0});
    for (float y : {2.2f, 2.8f, 3.4f})
        p.push_back({Box, WoodPaint, 0.75f, y, 1.0f, y + 0.3f, 0, 0});
    p.push_back({Disc, DarkWoodPaint, 0.85f, 3.85f, 0.15f, 0, 0, 0});
    p.push_back({Box, DarkWoodPaint, 2.0f, 0.0f, 2.3f, 1.4f, 0, 0});
    p.push_back({Box, DarkWoodPaint, 1.0f, 0.5f, 2.0f, 0.65f, 0, 0});
    p.push_back({Box, WoodPaint, 0.7f, 1.4f, 2.45f, 1.7f, 0, 0});
    p.push_back({Box, Paint{0.0f, 0.6f, 0.7f}, 1.0f, 1.7f, 2.35f, 1.9f, 0, 0});
    return look;
}

// A section of a wooden roof, one of a row along a building's top: a steep gable of planks
// with a round window, under two slopes of slate tiles and a ridge finial, on a beam that
// runs on into the next section; the chimney roof has a stone chimney rising behind its right
// slope.
Look WoodRoof(bool chimney)
{
    Look look{4.0f, 6.0f, {}};
    std::vector<Part>& p = look.parts;
    const Paint slate{0.0f, 1.0f, 0.6f};
    const Paint darkSlate{0.0f, 1.0f, 0.42f};
    const float eave = 0.35f, peak = 5.3f;
    if (chimney)
    {
        p.push_back({Box, DarkStonePaint, 2.7f, 2.5f, 3.5f, 5.95f, 0, 0});
        for (float y = 2.6f; y < 5.6f; y += 0.36f)
        {
            const float shift = static_cast<int>((y - 2.6f) / 0.36f + 0.5f) % 2 == 0 ? 0.0f : 0.2f;
            p.push_back({Box, StonePaint, 2.76f, y, 3.1f + shift - 0.02f, y + 0.3f, 0, 0});
            p.push_back({Box, StonePaint, 3.1f + shift + 0.02f, y, 3.44f, y + 0.3f, 0, 0});
        }
        p.push_back({Box, DarkStonePaint, 2.6f, 5.6f, 3.6f, 5.85f, 0, 0});
        p.push_back({Box, ShadowPaint, 2.85f, 5.85f, 3.35f, 5.98f, 0, 0});
    }
    // The gable: planks up to the slopes, a round window with its cross.
    p.push_back({Triangle, WoodPaint, 0.3f, eave, 3.7f, eave, 2.0f, peak - 0.2f});
    for (float x = 0.8f; x < 3.3f; x += 0.45f)
    {
        const float top = eave + (peak - 0.2f - eave) * (1.0f - std::fabs(x - 2.0f) / 1.7f) - 0.15f;
        p.push_back({Bar, DarkWoodPaint, x, eave, x, top, 0.025f, 0});
    }
    p.push_back({Disc, DarkWoodPaint, 2.0f, 2.3f, 0.55f, 0, 0, 0});
    p.push_back({Disc, Paint{0.0f, 0.0f, 0.55f}, 2.0f, 2.3f, 0.42f, 0, 0, 0});
    p.push_back({Bar, DarkWoodPaint, 1.6f, 2.3f, 2.4f, 2.3f, 0.04f, 0});
    p.push_back({Bar, DarkWoodPaint, 2.0f, 1.9f, 2.0f, 2.7f, 0.04f, 0});
    // The slopes: a band of slate, scalloped along its lower edge, capped at the ridge.
    for (const float side : {-1.0f, 1.0f})
    {
        const float foot = 2.0f + side * 2.0f;
        p.push_back({Bar, darkSlate, foot, eave - 0.05f, 2.0f, peak, 0.4f, 0});
        p.push_back({Bar, slate, foot - side * 0.06f, eave + 0.05f, 2.0f, peak - 0.05f, 0.3f, 0});
        for (float t = 0.1f; t < 0.95f; t += 0.12f)
        {
            const float x = foot + (2.0f - foot) * t, y = eave + (peak - eave) * t;
            p.push_back({Bar, darkSlate, x - side * 0.28f, y - 0.1f, x + side * 0.28f, y + 0.1f, 0.03f, 0});
        }
    }
    p.push_back({Triangle, DarkWoodPaint, 1.88f, peak, 2.12f, peak, 2.0f, 5.98f});
    p.push_back({Disc, DarkWoodPaint, 2.0f, peak + 0.05f, 0.22f, 0, 0, 0});
    // The beam the sections share.
    p.push_back({Box, DarkWoodPaint, 0.0f, 0.0f, 4.0f, eave, 0, 0});
    p.push_back({Box, WoodPaint, 0.0f, 0.08f, 4.0f, eave - 0.08f, 0, 0});
    return look;
}

// The dreadnought master's throne, seen from the front: a tall back of dark wood with a
// padded panel, a crest and an iron sun at its top, broad arms ending in round knobs, and a
// deep seat over a carved apron on clawed feet.
Look Throne()
{
    Look look{5.0f, 6.0f, {}};
    std::vector<Part>& p = look.parts;
    // Padding of a dull brown, between the wood and the iron.
    const Paint padding{0.55f, 0.45f, 0.45f};
    // The back and its crest.
    p.push_back({Triangle, DarkWoodPaint, 0.8f, 5.0f, 4.2f, 5.0f, 2.5f, 5.98f});
    p.push_back({Box, DarkWoodPaint, 0.8f, 1.5f, 4.2f, 5.2f, 0, 0});
    p.push_back({Triangle, WoodPaint, 1.3f, 5.1f, 3.7f, 5.1f, 2.5f, 5.75f});
    for (const float x : {0.9f, 4.1f})
    {
        p.push_back({Bar, DarkWoodPaint, x, 1.5f, x, 5.5f, 0.18f, 0});
        p.push_back({Disc, WoodPaint, x, 5.55f, 0.22f, 0, 0, 0});
    }
    p.push_back({Box, padding, 1.25f, 1.8f, 3.75f, 4.8f, 0, 0});
    for (int row = 0; row < 4; ++row)
        for (float x = row % 2 ? 1.6f : 1.9f; x < 3.5f; x += 0.6f)
            p.push_back({Disc, Paint{0.55f, 0.45f, 0.3f}, x, 2.2f + 0.6f * static_cast<float>(row), 0.06f, 0, 0, 0});
    p.push_back({Disc, DarkIronPaint, 2.5f, 5.05f, 0.42f, 0, 0, 0});
    p.push_back({Disc, IronPaint, 2.5f, 5.05f, 0.3f, 0, 0, 0});
    for (int ray = 0; ray < 8; ++ray)
    {
        const float angle = static_cast<float>(ray) * 0.785398f;
        p.push_back({Bar, DarkIronPaint, 2.5f, 5.05f, 2.5f + 0.22f * std::cos(angle), 5.05f + 0.22f * std::sin(angle),
                     0.03f, 0});
    }
    // The seat, its apron and the feet.
    for (const float x : {0.75f, 4.25f})
    {
        p.push_back({Box, DarkWoodPaint, x - 0.3f, 0.0f, x + 0.3f, 0.5f, 0, 0});
        p.push_back({Disc, DarkWoodPaint, x, 0.2f, 0.3f, 0, 0, 0});
        for (const float toe : {-0.2f, 0.0f, 0.2f})
            p.push_back({Disc, WoodPaint, x + toe, 0.1f, 0.08f, 0, 0, 0});
    }
    p.push_back({Box, DarkWoodPaint, 0.6f, 0.45f, 4.4f, 1.45f, 0, 0});
    p.push_back({Box, WoodPaint, 0.8f, 0.6f, 4.2f, 1.3f, 0, 0});
    p.push_back({Disc, IronPaint, 2.5f, 0.95f, 0.22f, 0, 0, 0});
    p.push_back({Box, padding, 0.6f, 1.45f, 4.4f, 1.75f, 0, 0});
    p.push_back({Box, WoodPaint, 0.5f, 1.4f, 4.5f, 1.5f, 0, 0});
    // The arms: posts, rests and knobs.
    for (const float side : {-1.0f, 1.0f})
    {
        const float x = 2.5f + side * 2.1f;
        p.push_back({Box, DarkWoodPaint, x - 0.3f, 0.45f, x + 0.3f, 2.55f, 0, 0});
        p.push_back({Box, WoodPaint, x - 0.2f, 0.6f, x + 0.2f, 2.4f, 0, 0});
        p.push_back({Box, DarkWoodPaint, x - 0.38f, 2.5f, x + 0.38f, 2.8f, 0, 0});
        p.push_back({Disc, WoodPaint, x, 2.95f, 0.3f, 0, 0, 0});
        p.push_back({Disc, DarkWoodPaint, x, 2.95f, 0.12f, 0, 0, 0});
    }
    return look;
}

// The still figure on the throne, seen from the front, three cells wide over the seat
// between the throne's arms: a crowned, pale head over a high-collared robe, hands laid on
// the ends of the arms, a chain across the chest and boots under the hem.
Look SeatedFigure()
{
    Look look{3.0f, 4.0f, {}};
    std::vector<Part>& p = look.parts;
    const Paint robe{0.0f, 1.0f, 0.58f};
    const Paint darkRobe{0.0f, 1.0f, 0.4f};
    const Paint skin{0.0f, 0.0f, 0.74f};
    const Paint gold{1.0f, 0.0f, 0.95f};
    // Boots and the robe's fall over the knees.
    for (const float x : {0.95f, 2.05f})
        p.push_back({Box, DarkIronPaint, x - 0.3f, 0.0f, x + 0.3f, 0.35f, 0, 0});
    p.push_back({Triangle, darkRobe, 0.45f, 0.3f, 2.55f, 0.3f, 1.5f, 2.4f});
    p.push_back({Box, robe, 0.55f, 0.3f, 2.45f, 1.95f, 0, 0});
    p.push_back({Bar, darkRobe, 1.5f, 0.35f, 1.5f, 1.9f, 0.05f, 0});
    p.push_back({Box, darkRobe, 0.45f, 1.8f, 2.55f, 2.1f, 0, 0});
    // The body, shoulders and the arms down to the hands.
    p.push_back({Box, robe, 0.75f, 2.0f, 2.25f, 3.15f, 0, 0});
    p.push_back({Bar, robe, 0.8f, 3.0f, 2.2f, 3.0f, 0.25f, 0});
    for (const float side : {-1.0f, 1.0f})
    {
        const float shoulder = 1.5f + side * 0.75f, hand = 1.5f + side * 1.25f;
        p.push_back({Bar, darkRobe, shoulder, 3.0f, hand, 2.35f, 0.2f, 0});
        p.push_back({Disc, skin, hand, 2.25f, 0.16f, 0, 0, 0});
    }
    p.push_back({Bar, gold, 0.85f, 2.9f, 1.5f, 2.35f, 0.035f, 0});
    p.push_back({Bar, gold, 2.15f, 2.9f, 1.5f, 2.35f, 0.035f, 0});
    p.push_back({Disc, gold, 1.5f, 2.3f, 0.11f, 0, 0, 0});
    // The collar, the head with its deep-set eyes, and the crown.
    p.push_back({Triangle, darkRobe, 1.0f, 3.0f, 2.0f, 3.0f, 1.5f, 3.35f});
    p.push_back({Disc, skin, 1.5f, 3.45f, 0.3f, 0, 0, 0});
    for (const float x : {1.38f, 1.62f})
        p.push_back({Disc, ShadowPaint, x, 3.48f, 0.06f, 0, 0, 0});
    p.push_back({Box, gold, 1.18f, 3.62f, 1.82f, 3.78f, 0, 0});
    for (const float x : {1.22f, 1.5f, 1.78f})
        p.push_back({Triangle, gold, x - 0.1f, 3.76f, x + 0.1f, 3.76f, x, 3.98f});
    return look;
}

// The player's stash chest, two cells square: a chest of dark planks under a rounded lid,
// iron corners and bands, and a large lock plate with its keyhole; a painted band across the
// lid marks it as the player's own.
Look StashChest()
{
    Look look{2.0f, 2.0f, {}};
    std::vector<Part>& p = look.parts;
    const float lid = 1.15f;
    p.push_back({Box, DarkWoodPaint, 0.1f, 0.0f, 1.9f, lid, 0, 0});
    for (float y = 0.35f; y < lid - 0.1f; y += 0.35f)
        p.push_back({Bar, ShadowPaint, 0.15f, y, 1.85f, y, 0.015f, 0});
    p.push_back({Box, WoodPaint, 0.08f, lid, 1.92f, 1.55f, 0, 0});
    p.push_back({Disc, WoodPaint, 0.48f, 1.5f, 0.4f, 0, 0, 0});
    p.push_back({Disc, WoodPaint, 1.52f, 1.5f, 0.4f, 0, 0, 0});
    p.push_back({Box, WoodPaint, 0.48f, 1.5f, 1.52f, 1.9f, 0, 0});
    p.push_back({Box, Paint{0.0f, 0.6f, 0.8f}, 0.08f, 1.4f, 1.92f, 1.58f, 0, 0});
    for (float x : {0.1f, 1.9f})
    {
        p.push_back({Box, DarkIronPaint, x - 0.08f, 0.0f, x + 0.08f, 1.55f, 0, 0});
        p.push_back({Box, DarkIronPaint, x - 0.12f, 0.0f, x + 0.12f, 0.18f, 0, 0});
    }
    p.push_back({Box, IronPaint, 0.08f, lid - 0.06f, 1.92f, lid + 0.06f, 0, 0});
    p.push_back({Box, DarkIronPaint, 0.72f, lid - 0.5f, 1.28f, lid + 0.12f, 0, 0});
    p.push_back({Box, IronPaint, 0.78f, lid - 0.44f, 1.22f, lid + 0.06f, 0, 0});
    p.push_back({Disc, ShadowPaint, 1.0f, lid - 0.14f, 0.07f, 0, 0, 0});
    p.push_back({Triangle, ShadowPaint, 0.95f, lid - 0.36f, 1.05f, lid - 0.36f, 1.0f, lid - 0.14f});
    return look;
}

struct Picture
{
    const char* name;
    std::vector<Look> frames;
    bool mirror;
};

std::vector<Picture> Pictures()
{
    return {
        {"stonedoor", {StoneDoor(false), StoneDoor(true)}, false},
        {"stonehatch", {StoneHatch(false), StoneHatch(true)}, false},
        {"woodbed", {WoodBed()}, false},
        {"footlocker", {WoodChest(2.0f, false)}, false},
        {"woodchest", {WoodChest(3.0f, true)}, false},
        {"dieselengine", {DieselEngine()}, false},
        {"workstation", {WorkStation()}, false},
        {"desk", {Desk()}, false},
        {"woodbookcase", {WoodBookcase()}, false},
        {"woodtable", {WoodTable()}, false},
        {"woodchairleft", {WoodChair()}, false},
        {"woodchairright", {WoodChair()}, true},
        {"woodroof", {WoodRoof(false)}, false},
        {"woodchimneyroof", {WoodRoof(true)}, false},
        {"throne", {Throne()}, false},
        {"seatedfigure", {SeatedFigure()}, false},
        {"stashchest", {StashChest()}, false},
    };
}
// An item's icon: its placeable's intact look (a door's closed one) made small.
std::string ItemIcon(const Picture& picture, int size)
{
    const Look& look = picture.frames.front();
    return PlaceableIcon(look.cellsWide, look.cellsHigh, size, [&](int width, int height) {
        return Sheet({look}, width, height, false, picture.mirror);
    });
}
} // namespace

int FurnitureArtCommand(int argc, char** argv)
{
    if (argc < 2 || std::strcmp(argv[1], "furnitureart") != 0)
        return -1;
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: texgen furnitureart <placeableDir> [<iconDir>]\n");
        return 2;
    }
    bool ok = true;
    for (const Picture& picture : Pictures())
    {
        const Look& first = picture.frames.front();
        const int frameWidth = static_cast<int>(first.cellsWide * PixelsPerCell + 0.5f);
        const int height = static_cast<int>(first.cellsHigh * PixelsPerCell + 0.5f);
        for (const bool broken : {false, true})
        {
            const std::string path =
                std::string(argv[2]) + "/Placeable_" + picture.name + (broken ? "_Broken" : "") + ".tga";
            ok = WriteFile(path, Sheet(picture.frames, frameWidth, height, broken, picture.mirror)) && ok;
        }
        if (argc >= 4)
            ok = WriteFile(std::string(argv[3]) + "/Icon_" + picture.name + ".tga", ItemIcon(picture, 32)) && ok;
    }
    return ok ? 0 : 1;
}
