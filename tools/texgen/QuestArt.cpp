// texgen questart: the pictures of the quests.
//
//   texgen questart <path> <size>
//
// writes "UnknownIcon.dds" (at the path given): the icon of a quest row that shows no item,
// a pale question mark on a dark round token, as an uncompressed 32-bit DDS (BGRA, top row
// first, one level), clear outside the token. The size is a power of two from 8 to 256.

#include "TargaFile.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace
{
void PutQuestWord(std::string& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

// Whether the point (x, y in -1..1, y up) lies on the question mark: an open hook over a
// short stem, and a dot below.
bool OnQuestionMark(float x, float y)
{
    const float hookY = y - 0.25f;
    const float r = std::sqrt(x * x + hookY * hookY);
    const float angle = std::atan2(hookY, x);
    // The hook runs from its left end round over the top to its lower right.
    if (r > 0.22f && r < 0.38f && (angle > -0.9f || angle < -2.6f))
        return true;
    if (std::fabs(x - 0.04f) < 0.08f && y > -0.3f && y < 0.05f)
        return true;
    const float dotY = y + 0.5f;
    return x * x + dotY * dotY < 0.1f * 0.1f;
}
} // namespace

int QuestArtCommand(int argc, char** argv)
{
    if (argc < 2 || std::strcmp(argv[1], "questart") != 0)
        return -1;
    if (argc < 4)
    {
        std::fprintf(stderr, "usage: texgen questart <path> <size>\n");
        return 2;
    }
    const uint32_t size = static_cast<uint32_t>(std::atoi(argv[3]));
    if (size < 8 || size > 256 || (size & (size - 1)) != 0)
    {
        std::fprintf(stderr, "texgen: the size must be a power of two from 8 to 256\n");
        return 2;
    }
    std::string out = "DDS ";
    PutQuestWord(out, 124);
    PutQuestWord(out, 0x1007);
    PutQuestWord(out, size);
    PutQuestWord(out, size);
    PutQuestWord(out, 0);
    PutQuestWord(out, 0);
    PutQuestWord(out, 1);
    out.append(44, '\0');
    PutQuestWord(out, 32);
    PutQuestWord(out, 0x41);
    PutQuestWord(out, 0);
    PutQuestWord(out, 32);
    PutQuestWord(out, 0x00FF0000u);
    PutQuestWord(out, 0x0000FF00u);
    PutQuestWord(out, 0x000000FFu);
    PutQuestWord(out, 0xFF000000u);
    PutQuestWord(out, 0x1000);
    out.append(16, '\0');
    for (uint32_t row = 0; row < size; ++row)
        for (uint32_t column = 0; column < size; ++column)
        {
            const float x = (2.0f * static_cast<float>(column) + 1.0f) / static_cast<float>(size) - 1.0f;
            const float y = 1.0f - (2.0f * static_cast<float>(row) + 1.0f) / static_cast<float>(size);
            const float radius = std::sqrt(x * x + y * y);
            uint8_t b = 0, g = 0, r = 0, a = 0;
            if (radius < 0.95f)
            {
                const bool mark = OnQuestionMark(x, y);
                const bool rim = radius > 0.85f;
                r = mark ? 235 : (rim ? 150 : 60);
                g = mark ? 225 : (rim ? 130 : 55);
                b = mark ? 190 : (rim ? 90 : 70);
                a = 255;
            }
            out.push_back(static_cast<char>(b));
            out.push_back(static_cast<char>(g));
            out.push_back(static_cast<char>(r));
            out.push_back(static_cast<char>(a));
        }
    return WriteFile(argv[2], out) ? 0 : 1;
}
