#pragma once
// Reading back the bound framebuffer of a GL test: single pixels for probes, and the
// whole frame saved as a PNG for people to look at.

#include <cstdint>
#include <string>
#include <vector>

namespace TestSupport
{
// The RGBA bytes of one pixel (x, y from the bottom left).
std::vector<int> ReadPixel(int x, int y);
// Writes the bottom-left width x height pixels to pngPath (its folder is created) as an
// 8-bit RGB PNG, scaled down to scalePercent (1 to 100). False when it could not be written.
bool SaveFrame(int width, int height, const std::string& pngPath, int scalePercent = 100);
// The PNG of width x height RGB pixels whose rows run bottom to top (as GL reads them),
// scaled down to scalePercent by the mean of each block; empty when the pixels do not
// fill the size.
std::string EncodePng(const std::vector<uint8_t>& rgb, int width, int height, int scalePercent = 100);
} // namespace TestSupport
