#pragma once
// The program's one pseudo-random generator and the draws built on it.
//
// Every random number of the program comes from here: the engine's draws, RandomSelector,
// the noise generators, and the math.random / math.randomseed of every Lua state. There is
// one state for the whole program (the engine runs on one thread).
//
// The generator is a linear congruential one:
//     state = state * 214013 + 2531011 (modulo 2^32), result = (state >> 16) & 0x7FFF
// so every result lies in 0..RandomMax (32767 inclusive), and the formulas below divide by
// RandomMax. The state starts at 1. Start-up seeds it from the millisecond clock; code
// that must reproduce a sequence (world generation from a seed, tests) calls RandomSeed
// first: the same seed always gives the same sequence of draws.
//
// For script bindings: math.randomseed(n) -> RandomSeed(n); math.random -> RandomNext(),
// scaled as the binding needs (RandomNext() / (RandomMax + 1.0) lies in [0, 1)).

#include "Core/Math/Vector2.h"

#include <cstdint>

constexpr int RandomMax = 32767;

// Sets the generator's state; the next draws depend only on the seed.
void RandomSeed(uint32_t seed);

// One draw: 0..RandomMax inclusive.
int RandomNext();

// How many draws the program has made since it started (seeding does not reset it), for
// measurements and tests that count the draws of an algorithm.
uint64_t RandomDrawCount();

// min + (max - min) * (r / 32767) for one draw r: both ends can come out.
float RandomRange(float min, float max);

// min + r mod (max - min + 1) for one draw r; min without a draw when min equals max.
// max below min is a caller error: it reports and returns min without a draw.
int RandomInt(int min, int max);

// In [-1, 1], bell-shaped around 0: the mean of four draws (each / 32767), times 2, minus 1.
float RandomCentredFloat();

// (cos a, sin a) with a = (r / 32767) * 2 pi for one draw r.
Vector2 RandomUnitVector2();
