/*
 * Sums octaves of linearly interpolated random targets into one value, recomputed by each Update
 * and scaled by the amplitude. Targets come from the program-wide generator, so updates advance
 * the sequence that other callers see.
 */
#include "Core/Math/NoiseOverTimeGenerator.h"

#include "Core/Math/Random.h"

NoiseOverTimeGenerator::NoiseOverTimeGenerator() : m_octaves(), m_amplitude(0.0f), m_value(0.0f)
{
}

NoiseOverTimeGenerator::NoiseOverTimeGenerator(float basePeriod, float amplitude)
    : m_octaves(), m_amplitude(0.0f), m_value(0.0f)
{
    Initialize(basePeriod, amplitude);
}

void NoiseOverTimeGenerator::Initialize(float basePeriod, float amplitude)
{
    m_amplitude = amplitude;
    m_value = 0.0f;
    float period = basePeriod;
    for (Octave& octave : m_octaves)
    {
        octave.period = period;
        period *= 0.5f;
    }
}

void NoiseOverTimeGenerator::Update(float dt)
{
    float value = 0.0f;
    float weight = 0.5f;
    for (Octave& octave : m_octaves)
    {
        octave.elapsed += dt;
        if (octave.elapsed > octave.period)
        {
            octave.elapsed = 0.0f;
            // The old target becomes the starting point as elapsed returns to 0, so the next
            // segment begins where the last one was heading.
            octave.previousTarget = octave.nextTarget;
            octave.nextTarget = (static_cast<float>(RandomNext()) / static_cast<float>(RandomMax)) * 2.0f - 1.0f;
        }
        // A zero period would divide by zero; t = 0 then holds the octave at its previous target.
        const float t = (octave.period != 0.0f) ? octave.elapsed / octave.period : 0.0f;
        value += (octave.previousTarget + (octave.nextTarget - octave.previousTarget) * t) * weight;
        weight *= 0.5f;
    }
    m_value = m_amplitude * value;
}
