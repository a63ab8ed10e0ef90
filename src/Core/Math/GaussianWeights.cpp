/*
 * Samples a bell curve at nine evenly spaced points, then divides each sample by their sum so that
 * the table adds up to 1. A sum that cannot be divided by falls back to a table with 1 at the
 * centre.
 */
#include "Core/Math/GaussianWeights.h"

#include "Core/Assert.h"
#include "Core/Math/MathUtils.h"

#include <cmath>

void ComputeGaussianWeights(float weights[GaussianWeightCount], float scale, float mean, float sigma)
{
    const int centre = GaussianWeightCount / 2;
    const float variance = sigma * sigma;
    const float factor = (variance > 0.0f) ? (1.0f / std::sqrt(TwoPi * variance)) * scale : 0.0f;

    float sum = 0.0f;
    for (int i = 0; i < GaussianWeightCount; ++i)
    {
        const float x = static_cast<float>(i - centre) / static_cast<float>(centre);
        const float d = x - mean;
        weights[i] = (variance > 0.0f) ? std::exp(-(d * d) / (2.0f * variance)) * factor : 0.0f;
        sum += weights[i];
    }

    // A zero variance has left every weight 0, so it is caught here too, as is a scale of 0.
    if (!CHECK(sum != 0.0f && std::isfinite(sum),
               L"Cannot compute Gaussian weights for scale %f, mean %f and sigma %f", scale, mean, sigma))
    {
        for (int i = 0; i < GaussianWeightCount; ++i)
            weights[i] = (i == centre) ? 1.0f : 0.0f;
        return;
    }

    for (int i = 0; i < GaussianWeightCount; ++i)
        weights[i] /= sum;
}
