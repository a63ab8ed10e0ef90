/*
 * Keeps one generator state and derives each distribution from RandomNext, which alone advances
 * the state and the draw count. Adding, removing or reordering draws therefore shifts the results
 * that later callers get from the same seed.
 */
#include "Core/Math/Random.h"

#include "Core/Assert.h"
#include "Core/Math/MathUtils.h"

#include <cmath>

namespace
{
uint32_t g_randomState = 1u;
uint64_t g_randomDraws = 0u;

float DrawUnit()
{
    return static_cast<float>(RandomNext()) / static_cast<float>(RandomMax);
}
} // namespace

void RandomSeed(uint32_t seed)
{
    g_randomState = seed;
}

int RandomNext()
{
    ++g_randomDraws;
    // Unsigned arithmetic wraps modulo 2^32 by definition. From state 1 this gives 2745024, whose
    // upper bits make the result 41.
    g_randomState = g_randomState * 214013u + 2531011u;
    return static_cast<int>((g_randomState >> 16) & 0x7FFFu);
}

uint64_t RandomDrawCount()
{
    return g_randomDraws;
}

float RandomRange(float min, float max)
{
    return min + (max - min) * DrawUnit();
}

int RandomInt(int min, int max)
{
    if (min == max)
        return min;
    if (!CHECK(min < max, L"RandomInt: the maximum %d is less than the minimum %d", max, min))
        return min;
    // The span is computed in 64 bits: max - min + 1 does not fit an int for the widest ranges.
    const int64_t span = static_cast<int64_t>(max) - static_cast<int64_t>(min) + 1;
    // For 1 to 6 the span is 6, so a draw of 41 leaves 5 and returns 6.
    return static_cast<int>(min + RandomNext() % span);
}

float RandomCentredFloat()
{
    float sum = 0.0f;
    for (int i = 0; i < 4; ++i)
        sum += DrawUnit();
    return (sum / 4.0f) * 2.0f - 1.0f;
}

Vector2 RandomUnitVector2()
{
    const float angle = DrawUnit() * TwoPi;
    return Vector2(std::cos(angle), std::sin(angle));
}
