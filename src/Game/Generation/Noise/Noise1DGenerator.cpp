/*
 * Fills a run of values by halving it recursively, each half drawing its own bounds, until single
 * values remain.
 */
#include "Game/Generation/Noise/Noise1DGenerator.h"

#include "Core/Math/Random.h"

void Noise1DGenerator::Generate(float low, float high, int32_t first, int32_t count, float* values) const
{
    if (!values)
        return;
    if (count <= 1)
    {
        values[first] = RandomRange(low, high);
        return;
    }
    const int32_t half = count / 2;
    {
        const float halfHigh = RandomRange(low, high);
        const float halfLow = RandomRange(low, high);
        Generate(halfLow, halfHigh, first, half, values);
    }
    {
        const float halfHigh = RandomRange(low, high);
        const float halfLow = RandomRange(low, high);
        // The second half takes the odd value, so 5 splits into 2 and 3.
        Generate(halfLow, halfHigh, first + half, count - half, values);
    }
}
