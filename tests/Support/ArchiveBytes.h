#pragma once
// Builds the bytes an archive is expected to hold, little-endian as the archives write
// them, for golden-byte tests:
//   ArchiveBytes b;
//   b.I32(9).I32(0).W("Player").F32(1.5f);
//   EXPECT_EQ(b.bytes, written);

#include "Core/Math/Vector3.h"

#include <cstdint>
#include <cstring>
#include <string>

struct ArchiveBytes
{
    std::string bytes;

    ArchiveBytes& I32(int32_t value)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF));
        return *this;
    }
    ArchiveBytes& I16(int16_t value)
    {
        for (int i = 0; i < 2; ++i)
            bytes.push_back(static_cast<char>((static_cast<uint16_t>(value) >> (8 * i)) & 0xFF));
        return *this;
    }
    ArchiveBytes& U8(uint8_t value)
    {
        bytes.push_back(static_cast<char>(value));
        return *this;
    }
    ArchiveBytes& F32(float value)
    {
        int32_t bits;
        std::memcpy(&bits, &value, 4);
        return I32(bits);
    }
    ArchiveBytes& V3(const Vector3& v) { return F32(v.x).F32(v.y).F32(v.z); }
    // A wide string of ASCII text: its count in UTF-16 units, then the units.
    ArchiveBytes& W(const std::string& ascii)
    {
        I32(static_cast<int32_t>(ascii.size()));
        for (char c : ascii)
        {
            bytes.push_back(c);
            bytes.push_back('\0');
        }
        return *this;
    }
    // Raw bytes as they are.
    ArchiveBytes& Raw(const void* data, size_t size)
    {
        bytes.append(static_cast<const char*>(data), size);
        return *this;
    }
};
