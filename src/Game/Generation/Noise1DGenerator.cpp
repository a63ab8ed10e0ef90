/*
 * Fills a run of floats by halving it: each half gets two fresh bounds drawn between the current
 * ones and recurses, so values that share more halvings tend to lie closer together.
 */
#include "Game/Generation/Noise1DGenerator.h"

#include "Core/Math/Random.h"

namespace
{
float Random01()
{
    return static_cast<float>(RandomNext()) / static_cast<float>(RandomMax);
}
} // namespace

void Noise1DGenerator::Generate(float low, float high, int32_t first, int32_t count, float* values) const
{
    if (!values)
        return;
    const float range = high - low;
    if (count <= 1)
    {
        values[first] = low + range * Random01();
        return;
    }
    // A count of 2 or more leaves both halves non-empty; 5 splits into 2 and 3.
    const int32_t half = count / 2;
    {
        const float halfHigh = low + range * Random01();
        const float halfLow = low + range * Random01();
        Generate(halfLow, halfHigh, first, half, values);
    }
    {
        const float halfHigh = low + range * Random01();
        const float halfLow = low + range * Random01();
        Generate(halfLow, halfHigh, first + half, count - half, values);
    }
}
