#pragma once
// A smooth random signal over time: eight octaves of value noise. Each octave moves
// linearly from its previous target to its next one over its period, then draws a new
// target in [-1, 1]; octave k has half the period and half the weight of octave k - 1
// (weights 1/2 .. 1/256), so the value stays within +-amplitude * 0.99609375.
//
//   NoiseOverTimeGenerator shake(2.0f, 0.5f);
//   shake.Update(frameTime);
//   float offset = shake.GetValue();

class NoiseOverTimeGenerator
{
public:
    static constexpr int NumOctaves = 8;

    // Everything 0: the value stays 0 until Initialize.
    NoiseOverTimeGenerator();
    NoiseOverTimeGenerator(float basePeriod, float amplitude);
    virtual ~NoiseOverTimeGenerator() {}

    // Stores the amplitude, zeroes the value and sets the period of octave k to
    // basePeriod * 0.5^k; targets and elapsed times are kept.
    void Initialize(float basePeriod, float amplitude);

    // Advances every octave by dt seconds and recomputes the value. An octave whose period
    // runs out draws one new target, however far dt overshoots (the excess is dropped).
    void Update(float dt);

    float GetValue() const { return m_value; }

private:
    struct Octave
    {
        float previousTarget;
        float nextTarget;
        float elapsed;
        float period;
    };

    Octave m_octaves[NumOctaves];
    float m_amplitude;
    float m_value;
};
