#pragma once
// A run of one-dimensional noise: a recursive random profile used for the height of
// surface sections and the ragged outline of a meat ring. It draws only from the
// program's generator, so its output follows from the seed the caller set.

#include <cstdint>

class Noise1DGenerator
{
public:
    Noise1DGenerator() {}
    virtual ~Noise1DGenerator() {}

    // Writes values[first] .. values[first + count - 1]. One value: low + (high - low) * r.
    // More: each half draws its own bounds inside [low, high] (the high bound first; the
    // two are independent, so a half's low bound may lie above its high bound) and is
    // generated with them. With low 0 and high 1 every value lies in [0, 1]. A count below
    // 1 writes one value, as a count of 1 does.
    void Generate(float low, float high, int32_t first, int32_t count, float* values) const;
};
