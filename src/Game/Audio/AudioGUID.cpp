/*
 * Converts the braced text form of an audio identifier into its 16 bytes, checking the frame of
 * braces and dashes first and then reading the digit groups between them.
 */
#include "Game/Audio/AudioGUID.h"

namespace
{
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads count hexadecimal digits at text into value; false on a non-digit.
bool ReadHex(const char* text, int count, uint32_t& value)
{
    value = 0;
    for (int i = 0; i < count; ++i)
    {
        const int digit = HexDigit(text[i]);
        if (digit < 0)
            return false;
        // Each digit moves the earlier ones up four bits: "1f" gives 1, then 1 * 16 + 15 = 31.
        // Eight digits fill the 32 bits exactly.
        value = (value << 4) | static_cast<uint32_t>(digit);
    }
    return true;
}
} // namespace

bool ParseAudioGUIDText(const char* text, AudioGUID& out)
{
    // The length is tested before the fixed positions, which keeps every index below inside the
    // text.
    if (!text || std::strlen(text) != 38 || text[0] != '{' || text[37] != '}' || text[9] != '-' ||
        text[14] != '-' || text[19] != '-' || text[24] != '-')
        return false;
    uint32_t data1 = 0, data2 = 0, data3 = 0, byte = 0;
    if (!ReadHex(text + 1, 8, data1) || !ReadHex(text + 10, 4, data2) || !ReadHex(text + 15, 4, data3))
        return false;
    uint8_t data4[8];
    // Positions of the last eight bytes' digit pairs; the step from 22 to 25 skips the dash at 24.
    const int offsets[8] = {20, 22, 25, 27, 29, 31, 33, 35};
    for (int i = 0; i < 8; ++i)
    {
        if (!ReadHex(text + offsets[i], 2, byte))
            return false;
        data4[i] = static_cast<uint8_t>(byte);
    }
    out.Set(data1, static_cast<uint16_t>(data2), static_cast<uint16_t>(data3), data4);
    return true;
}
