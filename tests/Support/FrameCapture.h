#pragma once
// Reading back the bound framebuffer of a GL test: single pixels for probes, and the
// whole frame saved as a PNG for people to look at.

#include <string>
#include <vector>

namespace TestSupport
{
// The RGBA bytes of one pixel (x, y from the bottom left).
std::vector<int> ReadPixel(int x, int y);
// Writes the bottom-left width x height pixels to pngPath (its folder is created),
// scaled by scalePercent; the PNG is made by ImageMagick's convert from a PPM, which stays
// behind when convert fails. False when the PPM could not be written.
bool SaveFrame(int width, int height, const std::string& pngPath, int scalePercent = 100);
} // namespace TestSupport
