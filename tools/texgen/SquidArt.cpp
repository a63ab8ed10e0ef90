// texgen squidart: the giant squid's sprites and the animation file of its tentacles.
//
//   texgen squidart <textureDir> <animationDir>
//
// "GiantSquid_Body.tga" (16 x 10 units, 8 pixels a unit): the mantle with its horny shell
// at the right end (the squid's forward axis) and one eye. "GiantSquid_Tentacles.tga": one
// strip of tentacle frames (20 x 8 units each, the tentacles growing out to the left): rest
// (a slow wave), strike (lashing out along the body's axis and back; played once) and drawn
// in (curled against the mantle). "GiantSquid_Tentacles.lua" in the animation folder names
// them 1, 2 and 4; the inner and outer tentacle sprites both use it.

#include "TargaFile.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
const float Pi = 3.14159265f;
const int PixelsPerUnit = 8;
const int BodyW = 16 * PixelsPerUnit;
const int BodyH = 10 * PixelsPerUnit;
const int TentacleW = 20 * PixelsPerUnit;
const int TentacleH = 8 * PixelsPerUnit;

struct Rgba
{
    int r, g, b, a;
};

// Pixels from the top row down, stored bottom row first.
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

std::vector<Rgba> Body()
{
    std::vector<Rgba> pixels(static_cast<size_t>(BodyW) * BodyH, Rgba{0, 0, 0, 0});
    for (int y = 0; y < BodyH; ++y)
        for (int x = 0; x < BodyW; ++x)
        {
            const float u = (static_cast<float>(x) + 0.5f) / BodyW; // 0 the tentacle end, 1 the shell
            const float v = (static_cast<float>(y) + 0.5f) / BodyH - 0.5f;
            // The mantle: an egg, fattest towards the shell.
            const float half = 0.46f * std::sqrt(std::fmax(0.0f, std::sin(Pi * std::pow(u, 0.8f))));
            if (std::fabs(v) > half)
                continue;
            Rgba c{220, 120, 140, 255};
            const int spot = ((x / 9) * 7 + (y / 9) * 13) % 5;
            if (spot == 0)
                c = {190, 90, 110, 255};
            // The shell: ridged bone over the front third.
            if (u > 0.68f)
            {
                const int ridge = static_cast<int>(u * 60.0f) % 3 == 0 ? -25 : 0;
                c = {214 + ridge, 196 + ridge, 160 + ridge, 255};
            }
            // The eye, just behind the shell.
            const float ex = (u - 0.58f) * 16.0f, ey = (v + 0.08f) * 10.0f;
            if (ex * ex + ey * ey < 1.0f)
                c = ex * ex + ey * ey < 0.35f ? Rgba{20, 20, 30, 255} : Rgba{245, 235, 200, 255};
            pixels[static_cast<size_t>(y) * BodyW + x] = c;
        }
    return pixels;
}

// One tentacle frame: reach is how far out the tentacles stretch (0 curled .. 1 lashed
// straight), phase the wave along them.
void PaintTentacles(std::vector<Rgba>& sheet, int sheetW, int frame, float reach, float phase)
{
    for (int arm = 0; arm < 3; ++arm)
    {
        const float base = -0.18f + 0.18f * static_cast<float>(arm);
        for (int x = 0; x < TentacleW; ++x)
        {
            const float s = 1.0f - (static_cast<float>(x) + 0.5f) / TentacleW; // 0 at the mantle (right)
            if (s > reach)
                continue;
            const float wave = 0.12f * (1.0f - reach * 0.6f) * std::sin(s * 9.0f + phase + arm) * s;
            const float middle = base * (1.0f - s * 0.5f) + wave;
            const float thick = 0.06f * (1.0f - s / std::fmax(reach, 0.05f) * 0.7f);
            for (int y = 0; y < TentacleH; ++y)
            {
                const float v = (static_cast<float>(y) + 0.5f) / TentacleH - 0.5f;
                if (std::fabs(v - middle) > thick)
                    continue;
                const bool sucker = std::fabs(v - middle) < thick * 0.3f && (x / 4) % 2 == 0;
                sheet[static_cast<size_t>(y) * sheetW + frame * TentacleW + x] =
                    sucker ? Rgba{240, 190, 200, 255} : Rgba{196, 96, 130, 255};
            }
        }
    }
}
} // namespace

int SquidArtCommand(int argc, char** argv)
{
    if (argc < 2 || std::strcmp(argv[1], "squidart") != 0)
        return -1;
    if (argc != 4)
    {
        std::fprintf(stderr, "usage: texgen squidart <textureDir> <animationDir>\n");
        return 2;
    }
    const std::string textures = argv[2];
    const std::string animations = argv[3];
    // Rest 4 frames, strike 6 (out and back), drawn in 2.
    struct Pose
    {
        float reach;
        float phase;
    };
    std::vector<Pose> poses;
    for (int i = 0; i < 4; ++i)
        poses.push_back({0.75f, 2.0f * Pi * static_cast<float>(i) / 4.0f});
    const float strike[] = {0.6f, 0.85f, 1.0f, 1.0f, 0.85f, 0.7f};
    for (float reach : strike)
        poses.push_back({reach, 0.0f});
    poses.push_back({0.3f, 0.0f});
    poses.push_back({0.3f, 1.5f});
    const int count = static_cast<int>(poses.size());
    const int sheetW = TentacleW * count;
    std::vector<Rgba> sheet(static_cast<size_t>(sheetW) * TentacleH, Rgba{0, 0, 0, 0});
    for (int i = 0; i < count; ++i)
        PaintTentacles(sheet, sheetW, i, poses[static_cast<size_t>(i)].reach, poses[static_cast<size_t>(i)].phase);

    char text[2048];
    const char* sheetPath = "../Data/Materials/Textures/Creatures/GiantSquid_Tentacles.tga";
    std::snprintf(text, sizeof(text),
                  "-- Written by the texture tool (texgen squidart): the giant squid's tentacle animations.\n"
                  "Animations =\n{\n"
                  "    [1] = { colorMap = { value = \"%s\", useMipmapping = false }, maxFramesInSheet = %d, "
                  "startFrameInSheet = 0, numFrames = 4, framesPerSecond = 4, looping = true, frameWidth = %d },\n"
                  "    [2] = { colorMap = { value = \"%s\", useMipmapping = false }, maxFramesInSheet = %d, "
                  "startFrameInSheet = 4, numFrames = 6, framesPerSecond = 8, looping = false, frameWidth = %d },\n"
                  "    [4] = { colorMap = { value = \"%s\", useMipmapping = false }, maxFramesInSheet = %d, "
                  "startFrameInSheet = 10, numFrames = 2, framesPerSecond = 2, looping = true, frameWidth = %d },\n"
                  "}\n",
                  sheetPath, count, TentacleW, sheetPath, count, TentacleW, sheetPath, count, TentacleW);
    bool ok = WriteFile(textures + "/GiantSquid_Body.tga", Targa(BodyW, BodyH, Body()));
    ok = WriteFile(textures + "/GiantSquid_Tentacles.tga", Targa(sheetW, TentacleH, sheet)) && ok;
    ok = WriteFile(animations + "/GiantSquid_Tentacles.lua", text) && ok;
    return ok ? 0 : 1;
}
