#pragma once
// What every picture of the tool is written with: the header of a 32-bit Targa with eight
// alpha bits (rows stored bottom first), one pixel in the file's byte order, and the file
// itself, written whole or reported.

#include <string>

std::string TargaHeader(int width, int height, bool runLength);
// Each channel is clamped to 0..255; the file keeps blue, green, red, alpha.
void AppendTargaPixel(std::string& out, int r, int g, int b, int a);
// False, after "texgen: cannot write <path>" on stderr, when the file cannot be written whole.
bool WriteFile(const std::string& path, const std::string& bytes);
