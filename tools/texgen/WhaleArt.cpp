// texgen whaleart: the sky whale's sprite sheet with its animation file, and the pictures
// of its hulk's stamp.
//
//   texgen whaleart sheet <texture.tga> <animation.lua>
//   texgen whaleart hulk <path.tga> <art|background|collision|height>
//
// The sheet is one strip of frames, each the whale's sprite (24 x 9 units, 8 pixels a unit,
// facing right): 1 swimming (the tail beats), 2 charging (it beats fast, the mouth open),
// 3 turning (the body narrows to its edge and widens mirrored; it does not loop), 5 braking
// (the flippers thrown forward), 6 dying (it rolls belly up and greys; it does not loop).
// The hulk is the dead whale lying in the sky, 40 x 15 units: its body meat (red in the
// collision picture) and its flippers and flukes blubber (green), the art drawn over the
// blocks the ship makes from that picture as the squid ship's is.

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
const float Pi = 3.14159265f;
const int SpriteUnitsX = 24;
const int SpriteUnitsY = 9;
const int SpritePixelsPerUnit = 8;
const int FrameW = SpriteUnitsX * SpritePixelsPerUnit;
const int FrameH = SpriteUnitsY * SpritePixelsPerUnit;

// The hulk's stamp (the same conventions as the other ship stamps: 8 art pixels a unit,
// the cells sampled 2 units right of the picture, their bodies -2.5, 0.5 from their squares).
const int HulkW = 40;
const int HulkH = 15;
const int HulkPixelsPerUnit = 8;
const int HulkPixelShiftX = static_cast<int>((2.0f - 2.5f) * HulkPixelsPerUnit);
// Rows are kept from the top here, so the art's half unit up is a shift towards row 0.
const int HulkPixelShiftY = -static_cast<int>(0.5f * HulkPixelsPerUnit);

struct Rgba
{
    int r, g, b, a;
};

uint32_t Hash(uint32_t seed, uint32_t a, uint32_t b)
{
    uint32_t h = seed * 2654435761u ^ a * 73856093u ^ b * 19349663u;
    h = (h ^ (h >> 15)) * 2246822519u;
    h = (h ^ (h >> 13)) * 3266489917u;
    return h ^ (h >> 16);
}

// An uncompressed 32-bit Targa of pixels given from the top row down (the file stores
// them from the bottom row up).
std::string Targa(int width, int height, const std::vector<Rgba>& pixels)
{
    std::string out = TargaHeader(width, height, false);
    for (int row = height - 1; row >= 0; --row)
        for (int x = 0; x < width; ++x)
        {
            const Rgba& p = pixels[static_cast<size_t>(row) * width + x];
            // A clear pixel keeps no colour.
            AppendTargaPixel(out, p.a ? p.r : 0, p.a ? p.g : 0, p.a ? p.b : 0, p.a);
        }
    return out;
}

// What lies at (u, v) of a whale whose length runs along u (0 the flukes, 1 the snout) and
// whose height is v (-0.5 the belly, 0.5 the back); beat bends the tail, fin swings the
// flippers forward. 0 nothing, 1 back, 2 belly, 3 flipper or fluke, 4 eye, 5 mouth.
int WhalePart(float u, float v, float beat, float fin, bool mouthOpen)
{
    // The tail bends up and down behind the middle.
    const float bend = u < 0.45f ? beat * (0.45f - u) * (0.45f - u) * 2.2f : 0.0f;
    const float w = v - bend;
    // Flukes at the tail's end.
    if (u < 0.1f)
    {
        const float spread = (0.1f - u) * 3.2f;
        return std::fabs(w) < 0.06f + spread && std::fabs(w) > spread - 0.08f ? 3 : 0;
    }
    // The body: thin at the tail, deepest before the middle, rounded at the snout.
    const float s = (u - 0.1f) / 0.9f;
    float half = 0.44f * std::pow(std::sin(Pi * std::pow(s, 0.6f)), 0.7f);
    if (s > 0.85f)
        half *= std::sqrt(std::max(0.0f, 1.0f - (s - 0.85f) / 0.15f * ((s - 0.85f) / 0.15f) * 0.8f));
    // A flipper under the front half.
    const float fu = u - 0.62f + fin * 0.08f;
    const float fv = w + half * 0.7f + 0.05f;
    if (fu < 0.0f && fu > -0.16f && fv < 0.0f && fv > -0.12f + fu * 0.6f && fu * 0.9f < fv)
        return 3;
    if (std::fabs(w) > half)
        return 0;
    // The eye, and the mouth along the front of the belly.
    const float ex = (u - 0.86f) * 24.0f, ey = (w + 0.02f) * 24.0f;
    if (ex * ex + ey * ey < 1.0f)
        return 4;
    const float mouthLine = -0.08f - (u - 0.8f) * 0.4f;
    if (u > 0.8f && std::fabs(w - mouthLine) < (mouthOpen ? 0.05f : 0.012f))
        return 5;
    return w > -half * 0.35f ? 1 : 2;
}

Rgba WhaleColour(int part, int x, int y, float grey)
{
    const int grain = static_cast<int>(Hash(5u, static_cast<uint32_t>(x), static_cast<uint32_t>(y)) % 13u) - 6;
    Rgba c{0, 0, 0, 0};
    switch (part)
    {
    case 1:
        c = {92 + grain, 122 + grain, 168 + grain, 255};
        break;
    case 2:
        c = {206 + grain, 214 + grain, 226 + grain, 255};
        break;
    case 3:
        c = {70 + grain, 96 + grain, 140 + grain, 255};
        break;
    case 4:
        c = {16, 18, 26, 255};
        break;
    case 5:
        c = {60, 30, 40, 255};
        break;
    default:
        return c;
    }
    const int mean = (c.r + c.g + c.b) / 3;
    c.r = static_cast<int>(c.r + (mean - c.r) * grey);
    c.g = static_cast<int>(c.g + (mean - c.g) * grey);
    c.b = static_cast<int>(c.b + (mean - c.b) * grey);
    return c;
}

struct Frame
{
    float beat;     // tail bend
    float fin;      // flipper swing
    float scaleX;   // the turn: 1 facing right, -1 mirrored
    float scaleY;   // the death roll: -1 belly up
    float grey;     // 0 living colours, 1 grey
    bool mouthOpen;
};

struct Animation
{
    int index;
    int first;
    int count;
    float fps;
    bool looping;
};

void PaintFrame(const Frame& f, int frame, int sheetW, std::vector<Rgba>& sheet)
{
    for (int y = 0; y < FrameH; ++y)
        for (int x = 0; x < FrameW; ++x)
        {
            // Pixel centre in the sprite's units, from its middle; y up.
            float px = (static_cast<float>(x) + 0.5f) / FrameW - 0.5f;
            float py = 0.5f - (static_cast<float>(y) + 0.5f) / FrameH;
            if (std::fabs(f.scaleX) < 0.02f || std::fabs(f.scaleY) < 0.02f)
                continue;
            px /= f.scaleX;
            py /= f.scaleY;
            const float u = px + 0.5f;
            const float v = py * static_cast<float>(SpriteUnitsY) / static_cast<float>(SpriteUnitsX) * 2.4f;
            if (u < 0.0f || u > 1.0f)
                continue;
            const int part = WhalePart(u, v, f.beat, f.fin, f.mouthOpen);
            if (part != 0)
                sheet[static_cast<size_t>(y) * sheetW + frame * FrameW + x] = WhaleColour(part, x, y, f.grey);
        }
}

bool WriteSheet(const std::string& texture, const std::string& animation)
{
    std::vector<Frame> frames;
    std::vector<Animation> animations;
    auto add = [&](int index, int count, float fps, bool looping, auto make) {
        animations.push_back({index, static_cast<int>(frames.size()), count, fps, looping});
        for (int i = 0; i < count; ++i)
            frames.push_back(make(static_cast<float>(i) / static_cast<float>(looping ? count : count - 1)));
    };
    add(1, 6, 6.0f, true, [](float t) { return Frame{0.35f * std::sin(2.0f * Pi * t), 0.0f, 1.0f, 1.0f, 0.0f, false}; });
    add(2, 4, 12.0f, true, [](float t) { return Frame{0.5f * std::sin(2.0f * Pi * t), -0.5f, 1.0f, 1.0f, 0.0f, true}; });
    add(3, 8, 8.0f, false, [](float t) { return Frame{0.2f, 0.3f, std::cos(Pi * t), 1.0f, 0.0f, false}; });
    add(5, 2, 4.0f, true, [](float t) { return Frame{-0.2f, 1.0f - t * 0.3f, 1.0f, 1.0f, 0.0f, false}; });
    add(6, 8, 5.0f, false, [](float t) {
        return Frame{0.1f * (1.0f - t), 0.0f, 1.0f, std::cos(Pi * t), 0.8f * t, t > 0.5f};
    });
    const int count = static_cast<int>(frames.size());
    const int sheetW = FrameW * count;
    std::vector<Rgba> sheet(static_cast<size_t>(sheetW) * FrameH, Rgba{0, 0, 0, 0});
    for (int i = 0; i < count; ++i)
        PaintFrame(frames[static_cast<size_t>(i)], i, sheetW, sheet);

    std::string text = "-- Written by the texture tool (texgen whaleart): the animations of the sky whale's sheet.\n"
                       "Animations =\n{\n";
    for (const Animation& a : animations)
    {
        char line[512];
        std::snprintf(line, sizeof(line),
                      "    [%d] = { colorMap = { value = \"../Data/Materials/Textures/Creatures/SkyWhale.tga\", "
                      "useMipmapping = false }, maxFramesInSheet = %d, startFrameInSheet = %d, numFrames = %d, "
                      "framesPerSecond = %g, looping = %s, frameWidth = %d },\n",
                      a.index, count, a.first, a.count, static_cast<double>(a.fps), a.looping ? "true" : "false",
                      FrameW);
        text += line;
    }
    text += "}\n";
    return WriteFile(texture, Targa(sheetW, FrameH, sheet)) && WriteFile(animation, text);
}

// The hulk's mask in units: 0 nothing, 1 meat (the body), 2 blubber (flippers and flukes).
int HulkMaskAt(int x, int y)
{
    if (x < 1 || y < 1 || x >= HulkW - 1 || y >= HulkH - 1)
        return 0;
    const float u = (static_cast<float>(x) + 0.5f - 1.0f) / static_cast<float>(HulkW - 2);
    const float v = (static_cast<float>(y) + 0.5f - HulkH * 0.5f) / static_cast<float>(HulkH - 2) * 0.62f;
    // Rows run from the top: the back is up.
    const int part = WhalePart(u, -v, 0.15f, 0.2f, false);
    if (part == 0)
        return 0;
    return part == 3 ? 2 : 1;
}

std::string HulkPicture(const std::string& kind)
{
    if (kind == "collision")
    {
        std::vector<Rgba> pixels;
        for (int y = 0; y < HulkH; ++y)
            for (int x = 0; x < HulkW; ++x)
            {
                const int part = HulkMaskAt(x, y);
                pixels.push_back({part == 1 ? 255 : 0, part == 2 ? 255 : 0, 0, part != 0 ? 255 : 0});
            }
        return Targa(HulkW, HulkH, pixels);
    }
    const int p = HulkPixelsPerUnit;
    const int width = HulkW * p, height = HulkH * p;
    std::vector<Rgba> pixels;
    const auto unit = [=](int pixel, int shift) {
        const int moved = pixel - shift;
        return moved >= 0 ? moved / p : -((-moved + p - 1) / p);
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const int part = HulkMaskAt(unit(x, HulkPixelShiftX), unit(y, HulkPixelShiftY));
            if (kind == "height")
            {
                const int v = part != 0 ? 110 : 255;
                pixels.push_back({v, v, v, 255});
                continue;
            }
            if (part == 0)
            {
                pixels.push_back({0, 0, 0, 0});
                continue;
            }
            // The dead whale's hide, drawn at the sprite's finer look and greyed; darker behind holes.
            const float u = (static_cast<float>(x - HulkPixelShiftX) / p - 1.0f) / static_cast<float>(HulkW - 2);
            const float v = (static_cast<float>(y - HulkPixelShiftY) / p - HulkH * 0.5f) /
                            static_cast<float>(HulkH - 2) * 0.62f;
            int look = WhalePart(u, -v, 0.15f, 0.2f, false);
            if (look == 0)
                look = part == 2 ? 3 : 1;
            Rgba c = WhaleColour(look, x, y, 0.45f);
            if (kind == "background")
            {
                c.r = c.r * 45 / 100;
                c.g = c.g * 40 / 100;
                c.b = c.b * 45 / 100;
            }
            pixels.push_back(c);
        }
    return Targa(width, height, pixels);
}
} // namespace

int WhaleArtCommand(int argc, char** argv)
{
    if (argc < 2 || std::strcmp(argv[1], "whaleart") != 0)
        return -1;
    if (argc == 5 && std::strcmp(argv[2], "sheet") == 0)
        return WriteSheet(argv[3], argv[4]) ? 0 : 1;
    if (argc == 5 && std::strcmp(argv[2], "hulk") == 0)
    {
        const std::string kind = argv[4];
        if (kind != "art" && kind != "background" && kind != "collision" && kind != "height")
        {
            std::fprintf(stderr, "texgen: whaleart hulk %s not supported\n", kind.c_str());
            return 1;
        }
        return WriteFile(argv[3], HulkPicture(kind)) ? 0 : 1;
    }
    std::fprintf(stderr, "usage: texgen whaleart sheet <texture.tga> <animation.lua>\n"
                         "       texgen whaleart hulk <path.tga> <art|background|collision|height>\n");
    return 2;
}
