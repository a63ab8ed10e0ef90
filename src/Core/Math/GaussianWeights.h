#pragma once
// The nine-tap Gaussian weight table used to blur noise maps.

constexpr int GaussianWeightCount = 9;

// Fills weights[0..8] with exp(-(x - mean)^2 / (2 sigma^2)) at x = -1, -0.75 .. 1 (tap i at
// (i - 4) / 4), normalised to add up to 1; scale and the Gaussian's own factor cancel out.
// Parameters for which no such table exists (sigma 0, a zero or non-finite sum) report and
// give the table that keeps the centre tap only.
void ComputeGaussianWeights(float weights[GaussianWeightCount], float scale, float mean, float sigma);
