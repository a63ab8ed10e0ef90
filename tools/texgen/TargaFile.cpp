/*
 * Builds Targa bytes in memory strings, which WriteFile then stores in one go.
 */
#include "TargaFile.h"

#include <cstdio>

namespace
{
char Channel(int value)
{
    return static_cast<char>(value < 0 ? 0 : (value > 255 ? 255 : value));
}

void Put16(std::string& out, int value)
{
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}
} // namespace

std::string TargaHeader(int width, int height, bool runLength)
{
    std::string out;
    out.push_back(0);
    out.push_back(0);
    out.push_back(static_cast<char>(runLength ? 10 : 2));
    // Zeroes the colour map fields and the origin, which puts width at byte 12 and makes the
    // header 18 bytes.
    out.append(9, '\0');
    Put16(out, width);
    Put16(out, height);
    out.push_back(32);
    // Eight alpha bits; the origin bits stay clear, meaning bottom row first.
    out.push_back(8);
    return out;
}

void AppendTargaPixel(std::string& out, int r, int g, int b, int a)
{
    out.push_back(Channel(b));
    out.push_back(Channel(g));
    out.push_back(Channel(r));
    out.push_back(Channel(a));
}

bool WriteFile(const std::string& path, const std::string& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
    {
        std::fprintf(stderr, "texgen: cannot write %s\n", path.c_str());
        return false;
    }
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose runs first so the file is closed even after a short write, and its flush can still
    // fail.
    return std::fclose(file) == 0 && ok;
}
