#pragma once
// The building blocks every recipe of the sound tool is made with: the seeded random
// stream, a track of samples, envelopes, gliding tones, filtered noise, note pitches and
// normalising.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

inline constexpr float Pi = 3.14159265f;
inline constexpr int EffectRate = 22050;
inline constexpr int MusicRate = 44100;

struct Random
{
    uint32_t state;
    explicit Random(uint32_t seed) : state(seed ? seed : 1u) {}
    // Uniform in [-1, 1).
    float Next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
    }
    // Uniform in [0, 1), from the same step.
    float Unit()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
};

// One channel of samples in [-1, 1] at a rate.
struct Track
{
    int rate;
    std::vector<float> samples;
    Track(int r, float seconds) : rate(r), samples(static_cast<size_t>(seconds * r), 0.0f) {}
    float Time(size_t i) const { return static_cast<float>(i) / rate; }
};

inline float Envelope(float t, float attack, float decay)
{
    if (t < 0.0f)
        return 0.0f;
    if (t < attack)
        return t / attack;
    return std::exp(-(t - attack) / decay);
}

// A tone gliding from f0 to f1 with a percussive envelope, added at start.
inline void Tone(Track& track, float start, float length, float f0, float f1, float gain, float attack,
                 float decay, float harmonics = 0.0f)
{
    double phase = 0.0;
    const size_t first = static_cast<size_t>(start * track.rate);
    const size_t count = static_cast<size_t>(length * track.rate);
    for (size_t i = 0; i < count && first + i < track.samples.size(); ++i)
    {
        const float t = static_cast<float>(i) / track.rate;
        const float f = f0 + (f1 - f0) * (t / length);
        phase += 2.0 * Pi * f / track.rate;
        float s = static_cast<float>(std::sin(phase));
        if (harmonics > 0.0f)
            s += harmonics * static_cast<float>(std::sin(2.0 * phase) * 0.5 + std::sin(3.0 * phase) * 0.25);
        // Ends at silence, so no click at the cut.
        const float tail = std::min(1.0f, (length - t) * 200.0f);
        track.samples[first + i] += gain * s * Envelope(t, attack, decay) * tail;
    }
}

// Noise through a one-pole low-pass (cutoff 0..1), with an envelope.
inline void Noise(Track& track, Random& random, float start, float length, float cutoff, float gain,
                  float attack, float decay)
{
    float low = 0.0f;
    const size_t first = static_cast<size_t>(start * track.rate);
    const size_t count = static_cast<size_t>(length * track.rate);
    for (size_t i = 0; i < count && first + i < track.samples.size(); ++i)
    {
        const float t = static_cast<float>(i) / track.rate;
        low += cutoff * (random.Next() - low);
        const float tail = std::min(1.0f, (length - t) * 200.0f);
        track.samples[first + i] += gain * low * Envelope(t, attack, decay) * tail;
    }
}

// Steady noise for loops: the same level from the first to the last sample.
inline void LoopNoise(Track& track, Random& random, float cutoff, float gain, float wobble, float wobbleRate)
{
    float low = 0.0f;
    const float seconds = static_cast<float>(track.samples.size()) / track.rate;
    // A whole number of wobbles per loop, so the level matches at the seam.
    const float cycles = std::max(1.0f, std::round(wobbleRate * seconds));
    for (size_t i = 0; i < track.samples.size(); ++i)
    {
        low += cutoff * (random.Next() - low);
        const float w = 1.0f + wobble * std::sin(2.0f * Pi * cycles * track.Time(i) / seconds);
        track.samples[i] += gain * low * w;
    }
}

inline float Note(int semitonesFromA4)
{
    return 440.0f * std::pow(2.0f, semitonesFromA4 / 12.0f);
}

inline void Normalise(Track& track, float peak)
{
    float most = 0.0f;
    for (float s : track.samples)
        most = std::max(most, std::fabs(s));
    if (most <= 0.0f)
        return;
    for (float& s : track.samples)
        s *= peak / most;
}
