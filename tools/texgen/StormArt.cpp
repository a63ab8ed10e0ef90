// texgen stormart: the pictures of the sky storms.
//
//   texgen stormart <textureDir>
//
// writes into the folder:
//   "BottomBarrier.tga"  256 x 32: the glowing band along the bottom of a stormy area, a
//                        wall of light brightest along its middle line, with slow waves
//                        running through it and clear above and below;
//   "Meteor.tga"         32 x 32: a burning rock, dark and cratered in its core, with a hot
//                        orange rim that fades into a glow.
// Both are 32-bit uncompressed Targa files, bottom row first, with straight alpha.

#include "TargaFile.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
struct Colour
{
    float r, g, b, a;
};

std::string StormTarga(int width, int height, const std::vector<Colour>& pixels)
{
    std::string out = TargaHeader(width, height, false);
    auto byte = [](float value) {
        const float clamped = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
        return static_cast<char>(static_cast<uint8_t>(clamped * 255.0f + 0.5f));
    };
    // Rows are stored bottom first; pixels[] is top row first.
    for (int row = height - 1; row >= 0; --row)
    {
        for (int col = 0; col < width; ++col)
        {
            const Colour& c = pixels[static_cast<size_t>(row) * width + col];
            out.push_back(byte(c.b));
            out.push_back(byte(c.g));
            out.push_back(byte(c.r));
            out.push_back(byte(c.a));
        }
    }
    return out;
}

std::string BarrierPicture()
{
    const int width = 256;
    const int height = 32;
    std::vector<Colour> pixels(static_cast<size_t>(width) * height);
    for (int row = 0; row < height; ++row)
    {
        for (int col = 0; col < width; ++col)
        {
            const float u = (static_cast<float>(col) + 0.5f) / width;
            const float v = (static_cast<float>(row) + 0.5f) / height;
            // Distance from the middle line, 0 there and 1 at the edges; the waves tile
            // across the width (whole periods only).
            const float wave = 0.08f * std::sin(u * 6.2831853f * 4.0f) + 0.05f * std::sin(u * 6.2831853f * 9.0f);
            const float d = std::fabs(v - 0.5f + wave) * 2.0f;
            const float core = std::exp(-d * d * 18.0f);
            const float glow = std::exp(-d * d * 3.0f);
            const float shimmer = 0.85f + 0.15f * std::sin(u * 6.2831853f * 16.0f + v * 9.0f);
            Colour c;
            c.r = 0.35f * glow + 0.65f * core;
            c.g = 0.55f * glow + 0.45f * core;
            c.b = 0.95f * glow + 0.05f * core;
            c.a = (0.75f * glow + 0.25f * core) * shimmer;
            pixels[static_cast<size_t>(row) * width + col] = c;
        }
    }
    return StormTarga(width, height, pixels);
}

std::string MeteorPicture()
{
    const int size = 32;
    std::vector<Colour> pixels(static_cast<size_t>(size) * size);
    for (int row = 0; row < size; ++row)
    {
        for (int col = 0; col < size; ++col)
        {
            const float x = (static_cast<float>(col) + 0.5f) / size * 2.0f - 1.0f;
            const float y = 1.0f - (static_cast<float>(row) + 0.5f) / size * 2.0f;
            const float r = std::sqrt(x * x + y * y);
            // A lumpy rock edge.
            const float angle = std::atan2(y, x);
            const float edge = 0.62f + 0.06f * std::sin(angle * 5.0f) + 0.03f * std::sin(angle * 11.0f + 1.0f);
            Colour c{0.0f, 0.0f, 0.0f, 0.0f};
            if (r < edge)
            {
                const float rim = r / edge;
                const float craters = 0.5f + 0.5f * std::sin(x * 13.0f) * std::sin(y * 11.0f);
                const float heat = rim * rim * rim;
                c.r = 0.25f + 0.15f * craters + 0.75f * heat;
                c.g = 0.17f + 0.10f * craters + 0.40f * heat;
                c.b = 0.12f + 0.05f * craters + 0.05f * heat;
                c.a = 1.0f;
            }
            else
            {
                const float fade = std::exp(-(r - edge) * 9.0f);
                c.r = 1.0f;
                c.g = 0.55f;
                c.b = 0.15f;
                c.a = 0.8f * fade;
            }
            pixels[static_cast<size_t>(row) * size + col] = c;
        }
    }
    return StormTarga(size, size, pixels);
}
} // namespace

int StormArtCommand(int argc, char** argv)
{
    if (argc < 2 || std::strcmp(argv[1], "stormart") != 0)
        return -1;
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: texgen stormart <textureDir>\n");
        return 2;
    }
    const std::string dir = argv[2];
    bool ok = WriteFile(dir + "/BottomBarrier.tga", BarrierPicture());
    ok = WriteFile(dir + "/Meteor.tga", MeteorPicture()) && ok;
    return ok ? 0 : 1;
}
