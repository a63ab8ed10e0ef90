#pragma once
// The three vertex layouts of meshes and quads, tightly packed. Texture coordinates are
// normalised shorts (1.0 is 32767), colours normalised bytes (1.0 is 255); both are
// stored truncated.

#include "Core/Math/Vector4.h"

#include <cstdint>

#pragma pack(push, 1)
struct PosVertex
{
    float x, y, z, w;
};

struct PosTexVertex
{
    float x, y, z, w;
    int16_t u, v;
};

struct PosTexColorVertex
{
    float x, y, z, w;
    int16_t u, v;
    uint8_t r, g, b, a;
};
#pragma pack(pop)

static_assert(sizeof(PosVertex) == 16, "PosVertex must be 16 bytes");
static_assert(sizeof(PosTexVertex) == 20, "PosTexVertex must be 20 bytes");
static_assert(sizeof(PosTexColorVertex) == 24, "PosTexColorVertex must be 24 bytes");

namespace VertexEncoding
{
// Values outside -1..1 cannot be stored in a normalised short; they are clamped.
inline int16_t EncodeTexCoord(float value)
{
    value = value < -1.0f ? -1.0f : (value > 1.0f ? 1.0f : value);
    return static_cast<int16_t>(value * 32767.0f);
}

inline float DecodeTexCoord(int16_t value)
{
    return static_cast<float>(value) / 32767.0f;
}

// Components outside 0..1 are clamped.
inline uint8_t EncodeColor(float value)
{
    value = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
    return static_cast<uint8_t>(value * 255.0f);
}

inline void SetColor(PosTexColorVertex& vertex, const Vector4& color)
{
    vertex.r = EncodeColor(color.x);
    vertex.g = EncodeColor(color.y);
    vertex.b = EncodeColor(color.z);
    vertex.a = EncodeColor(color.w);
}
} // namespace VertexEncoding
