#include "FrameCapture.h"

#include "Core/WideFormat.h"
#include "Platform/FileSystem.h"
#include "Render/RenderTestHooks.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace TestSupport
{
std::vector<int> ReadPixel(int x, int y)
{
    uint8_t rgba[4] = {0, 0, 0, 0};
    RenderGL::Test::ReadPixels(x, y, 1, 1, TextureFormat::RGBA, rgba);
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

bool SaveFrame(int width, int height, const std::string& pngPath, int scalePercent)
{
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    RenderGL::Test::ReadPixels(0, 0, width, height, TextureFormat::RGB, rgb.data());
    std::string folder = pngPath.substr(0, pngPath.rfind('/'));
    Platform::CreateDirectoryRecursive(NarrowToWide(folder));
    std::string ppmPath = pngPath.substr(0, pngPath.size() - 4) + ".ppm";
    FILE* file = std::fopen(ppmPath.c_str(), "wb");
    if (!file)
        return false;
    std::fprintf(file, "P6\n%d %d\n255\n", width, height);
    // GL rows run bottom to top.
    for (int row = height - 1; row >= 0; --row)
        std::fwrite(rgb.data() + static_cast<size_t>(row) * width * 3, 1, static_cast<size_t>(width) * 3, file);
    std::fclose(file);
    std::string scale = scalePercent == 100 ? std::string() : " -scale " + std::to_string(scalePercent) + "%";
    std::string convert = "/usr/bin/convert '" + ppmPath + "'" + scale + " '" + pngPath + "' 2>/dev/null";
    if (std::system(convert.c_str()) == 0)
        std::remove(ppmPath.c_str());
    return true;
}
} // namespace TestSupport
