// texgen webstrand: the thread a hanging creature spins.
//
//   texgen webstrand <path>
//
// writes a 16 x 64 32-bit uncompressed Targa (bottom row first, straight alpha): a pale,
// slightly twisted strand along the middle of the picture, its core nearly opaque and its
// fuzz fading out to the clear sides, with a few beads of glue along it. The picture is
// laid across the thread's quad (x across, y along) and repeats along its length, so its
// top and bottom rows meet without a seam.

#include "TargaFile.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
const float TwoPi = 6.2831853f;

uint8_t Byte(float value)
{
    const float clamped = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
    return static_cast<uint8_t>(clamped * 255.0f + 0.5f);
}

std::string StrandTarga(int width, int height)
{
    std::string out = TargaHeader(width, height, false);
    for (int row = 0; row < height; ++row)
    {
        // v runs along the thread and wraps once over the picture.
        const float v = (static_cast<float>(row) + 0.5f) / static_cast<float>(height);
        const float centre = 0.5f + 0.06f * std::sin(v * TwoPi * 2.0f);
        const float bead = std::pow(std::fabs(std::cos(v * TwoPi * 1.5f)), 24.0f);
        for (int col = 0; col < width; ++col)
        {
            const float u = (static_cast<float>(col) + 0.5f) / static_cast<float>(width);
            const float d = std::fabs(u - centre);
            const float core = d < 0.09f + 0.08f * bead ? 0.95f : 0.0f;
            const float fuzz = std::exp(-d * d / 0.012f) * 0.45f;
            const float alpha = core > fuzz ? core : fuzz;
            const float shade = 0.86f + 0.1f * std::sin(v * TwoPi * 4.0f + u * 3.0f) + 0.06f * bead;
            out.push_back(static_cast<char>(Byte(shade * 0.95f)));
            out.push_back(static_cast<char>(Byte(shade * 0.97f)));
            out.push_back(static_cast<char>(Byte(shade)));
            out.push_back(static_cast<char>(Byte(alpha)));
        }
    }
    return out;
}
} // namespace

int WebStrandArtCommand(int argc, char** argv)
{
    if (argc < 2 || std::strcmp(argv[1], "webstrand") != 0)
        return -1;
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: texgen webstrand <path>\n");
        return 2;
    }
    const std::string bytes = StrandTarga(16, 64);
    return WriteFile(argv[2], bytes) ? 0 : 1;
}
