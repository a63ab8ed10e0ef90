/*
 * Fits the cell rectangle into the square icon, has the caller's paint callback render it at four
 * times that size, then box-filters the result down. The callback's bytes are read directly past
 * an 18-byte header, so its layout must match what TargaHeader and the picture writers produce.
 * Output pixels go out bottom row first, the same order as the input.
 */
#include "PlaceableIcon.h"

#include "TargaFile.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

std::string PlaceableIcon(float cellsWide, float cellsHigh, int size,
                          const std::function<std::string(int width, int height)>& paint)
{
    const int samples = 4;
    const size_t headerSize = 18;
    const float room = static_cast<float>(size - 2);
    // The tighter axis sets the scale: 3 x 1 cells at size 32 give min(10, 30) = 10, so 30 x 10
    // pixels, placed at left 1, bottom 11.
    const float scale = std::fmin(room / cellsWide, room / cellsHigh);
    const int wide = std::max(1, static_cast<int>(cellsWide * scale + 0.5f));
    const int high = std::max(1, static_cast<int>(cellsHigh * scale + 0.5f));
    const int pictureWide = wide * samples;
    const std::string picture = paint(pictureWide, high * samples);
    // A picture too short for its size is never indexed; the icon then comes out fully clear.
    const bool whole = picture.size() >= headerSize + static_cast<size_t>(pictureWide * high * samples) * 4u;
    const int left = (size - wide) / 2, bottom = (size - high) / 2;
    std::string out = TargaHeader(size, size, false);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            float red = 0.0f, green = 0.0f;
            int covered = 0;
            const int px = x - left, py = y - bottom;
            if (whole && px >= 0 && py >= 0 && px < wide && py < high)
                for (int sy = 0; sy < samples; ++sy)
                    for (int sx = 0; sx < samples; ++sx)
                    {
                        // Blue, green, red, alpha.
                        const size_t at = headerSize + static_cast<size_t>((py * samples + sy) * pictureWide +
                                                                           px * samples + sx) * 4u;
                        // Clear samples stay out of the colour average, so edges lose alpha
                        // without darkening.
                        if (static_cast<unsigned char>(picture[at + 3]) == 0)
                            continue;
                        const float secondary = static_cast<float>(static_cast<unsigned char>(picture[at])) / 255.0f;
                        const float primary = static_cast<float>(static_cast<unsigned char>(picture[at + 1])) / 255.0f;
                        const float light = static_cast<float>(static_cast<unsigned char>(picture[at + 2])) / 255.0f;
                        const float white = std::fmax(0.0f, 1.0f - primary - secondary);
                        red += light * (primary + 0.6f * white);
                        green += light * (secondary + 0.6f * white);
                        ++covered;
                    }
            if (covered == 0)
            {
                AppendTargaPixel(out, 0, 0, 0, 0);
                continue;
            }
            // Dividing by covered / 1.2 lifts the mean by a fifth; AppendTargaPixel clamps any
            // overshoot.
            const float n = static_cast<float>(covered) / 1.2f;
            AppendTargaPixel(out, static_cast<int>(red / n * 255.0f + 0.5f),
                             static_cast<int>(green / n * 255.0f + 0.5f), 0, covered * 255 / (samples * samples));
        }
    return out;
}
