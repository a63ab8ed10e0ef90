#include "BeastSounds.h"

namespace
{
// Bubbles: short rising blips at random times through the track.
void Bubbles(Track& track, Random& random, float start, float length, int count, float gain)
{
    for (int i = 0; i < count; ++i)
    {
        const float at = start + length * (0.5f + 0.5f * random.Next());
        const float pitch = 300.0f + 200.0f * (0.5f + 0.5f * random.Next());
        Tone(track, at, 0.05f, pitch, pitch * 1.8f, gain, 0.003f, 0.02f);
    }
}
} // namespace

bool BeastSound(const std::string& name, Random& random, Track& track)
{
    auto make = [](float seconds) { return Track(EffectRate, seconds); };
    if (name == "whale_call")
    {
        // A slow song: a rising call answered by a falling one, over a breath of air.
        Track t = make(2.6f);
        Tone(t, 0, 1.3f, 110, 190, 0.7f, 0.35f, 0.9f, 0.5f);
        Tone(t, 1.1f, 1.5f, 200, 95, 0.6f, 0.3f, 1.0f, 0.5f);
        Noise(t, random, 0, 2.6f, 0.03f, 0.25f, 0.5f, 1.2f);
        Normalise(t, 0.5f);
        track = t;
        return true;
    }
    if (name == "whale_angered")
    {
        // A bellow that climbs and breaks at its top.
        Track t = make(1.4f);
        Tone(t, 0, 1.4f, 140, 420, 0.8f, 0.15f, 0.7f, 0.9f);
        Tone(t, 0.9f, 0.5f, 460, 260, 0.4f, 0.02f, 0.2f, 0.6f);
        Noise(t, random, 0, 1.4f, 0.12f, 0.3f, 0.1f, 0.6f);
        Normalise(t, 0.75f);
        track = t;
        return true;
    }
    if (name == "whale_ram")
    {
        // A deep grunt with a thump of the body.
        Track t = make(0.7f);
        Tone(t, 0, 0.7f, 95, 60, 0.9f, 0.03f, 0.3f, 1.0f);
        Noise(t, random, 0, 0.25f, 0.15f, 0.6f, 0.002f, 0.08f);
        Normalise(t, 0.8f);
        track = t;
        return true;
    }
    if (name == "whale_hurt")
    {
        // A short low groan.
        Track t = make(0.6f);
        Tone(t, 0, 0.6f, 210, 150, 0.8f, 0.02f, 0.25f, 0.8f);
        Noise(t, random, 0, 0.15f, 0.3f, 0.3f, 0.002f, 0.05f);
        Normalise(t, 0.65f);
        track = t;
        return true;
    }
    if (name == "whale_death")
    {
        // A long moan sinking out of hearing, with a last sigh of air.
        Track t = make(2.8f);
        Tone(t, 0, 2.8f, 170, 45, 0.8f, 0.1f, 1.4f, 0.7f);
        Noise(t, random, 1.6f, 1.2f, 0.05f, 0.35f, 0.2f, 0.5f);
        Normalise(t, 0.75f);
        track = t;
        return true;
    }
    if (name == "squid_gurgle")
    {
        // A wet murmur with bubbles rising through it.
        Track t = make(1.6f);
        Noise(t, random, 0, 1.6f, 0.04f, 0.5f, 0.2f, 1.0f);
        Tone(t, 0, 1.6f, 70, 85, 0.3f, 0.3f, 1.0f, 0.4f);
        Bubbles(t, random, 0.1f, 1.4f, 9, 0.25f);
        Normalise(t, 0.45f);
        track = t;
        return true;
    }
    if (name == "squid_hurt")
    {
        // A squelch: a wet burst and a falling squeal.
        Track t = make(0.4f);
        Noise(t, random, 0, 0.2f, 0.35f, 0.7f, 0.002f, 0.05f);
        Tone(t, 0.02f, 0.35f, 650, 300, 0.5f, 0.01f, 0.12f, 0.8f);
        Normalise(t, 0.6f);
        track = t;
        return true;
    }
    if (name == "squid_death")
    {
        // A rattling shriek that drops away into bubbling.
        Track t = make(1.8f);
        Tone(t, 0, 1.0f, 700, 180, 0.7f, 0.02f, 0.45f, 1.0f);
        for (int i = 0; i < 8; ++i)
            Noise(t, random, i * 0.11f, 0.06f, 0.5f, 0.4f, 0.002f, 0.02f);
        Bubbles(t, random, 0.8f, 0.9f, 7, 0.2f);
        Normalise(t, 0.7f);
        track = t;
        return true;
    }
    if (name == "squid_jet")
    {
        // The rush of its jet: dark noise swelling and fading, with a low push under it.
        Track t = make(0.9f);
        Noise(t, random, 0, 0.9f, 0.08f, 0.9f, 0.08f, 0.35f);
        Tone(t, 0, 0.5f, 80, 55, 0.4f, 0.02f, 0.2f, 0.5f);
        Normalise(t, 0.6f);
        track = t;
        return true;
    }
    if (name == "squid_strike")
    {
        // The slap of a tentacle: a sharp crack with a heavy body behind it.
        Track t = make(0.35f);
        Noise(t, random, 0, 0.05f, 0.9f, 1.0f, 0.0005f, 0.012f);
        Noise(t, random, 0.01f, 0.3f, 0.15f, 0.6f, 0.003f, 0.08f);
        Tone(t, 0, 0.2f, 160, 90, 0.4f, 0.002f, 0.06f, 0.6f);
        Normalise(t, 0.7f);
        track = t;
        return true;
    }
    if (name == "squid_bolt")
    {
        // A bolt of lightning: crackling bursts over a falling electric buzz.
        Track t = make(0.5f);
        Tone(t, 0, 0.45f, 2400, 700, 0.4f, 0.001f, 0.15f, 1.0f);
        for (int i = 0; i < 6; ++i)
            Noise(t, random, i * 0.06f + 0.02f * (0.5f + 0.5f * random.Next()), 0.04f, 0.95f, 0.8f, 0.0003f, 0.01f);
        Normalise(t, 0.65f);
        track = t;
        return true;
    }
    return false;
}
