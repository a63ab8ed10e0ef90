#pragma once
// Scalar helpers shared by the geometry types. All arithmetic is in 32-bit floats and
// every angle is in radians.

#include <cstdint>

// The constants the formulas of the engine are written with.
constexpr float Pi = 3.1415927f;
constexpr float TwoPi = 6.2831855f;

// Reports when min > max, then returns min when value < min, else max when value > max,
// else value (the tests run in this order whatever the bounds).
int Clamp(int value, int min, int max);
float Clamp(float value, float min, float max);

// (value - from) / (to - from); 0 when from equals to.
float InverseLerp(float value, float from, float to);

// |a - b| < epsilon.
bool IsNearlyEqual(float a, float b, float epsilon);

// a when b < a, else b.
template <typename T>
inline const T& Max(const T& a, const T& b)
{
    return (b < a) ? a : b;
}

// The angle of the vector (x, y), between -Pi and Pi; 0 for the zero vector. Note the
// argument order: x first.
float SafeAtan2(float x, float y);
