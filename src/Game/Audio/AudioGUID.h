#pragma once
// The 16-byte identifier of a sound event or mixer strip, laid out as one 32-bit word, two
// 16-bit words and eight bytes (little-endian in memory). All zero is the null identifier,
// which plays nothing. Identifiers are copied by value.

#include <cstdint>
#include <cstring>

struct AudioGUID
{
    uint8_t bytes[16] = {};

    uint32_t Data1() const
    {
        uint32_t value;
        std::memcpy(&value, bytes, 4);
        return value;
    }
    uint16_t Data2() const
    {
        uint16_t value;
        std::memcpy(&value, bytes + 4, 2);
        return value;
    }
    uint16_t Data3() const
    {
        uint16_t value;
        std::memcpy(&value, bytes + 6, 2);
        return value;
    }
    const uint8_t* Data4() const { return bytes + 8; }
    void Set(uint32_t data1, uint16_t data2, uint16_t data3, const uint8_t data4[8])
    {
        std::memcpy(bytes, &data1, 4);
        std::memcpy(bytes + 4, &data2, 2);
        std::memcpy(bytes + 6, &data3, 2);
        std::memcpy(bytes + 8, data4, 8);
    }

    bool IsZero() const
    {
        for (uint8_t b : bytes)
            if (b)
                return false;
        return true;
    }
    bool operator==(const AudioGUID& other) const { return std::memcmp(bytes, other.bytes, 16) == 0; }
    bool operator!=(const AudioGUID& other) const { return !(*this == other); }
    bool operator<(const AudioGUID& other) const { return std::memcmp(bytes, other.bytes, 16) < 0; }
};

static_assert(sizeof(AudioGUID) == 16, "an audio identifier is 16 bytes");

// True when the 32-bit word, both 16-bit words and all eight bytes are zero.
inline bool IsNullGUID(const AudioGUID& guid)
{
    return guid.IsZero();
}

// The text form "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}" (38 characters, hexadecimal digits
// of either case) into out; false, leaving out untouched, for anything else.
bool ParseAudioGUIDText(const char* text, AudioGUID& out);
