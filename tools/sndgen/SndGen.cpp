// Synthesises the game's sounds: short effects (mono WAV, 22050 Hz) and looping music and
// ambience (stereo OGG Vorbis, 44100 Hz). Every sound is made from a fixed seed, so a
// build always writes the same samples.
//
//   sndgen <output folder> <name>...
//
// Each name picks its recipe; an unknown name is an error.

#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "BeastSounds.h"
#include "SoundBlocks.h"

// The pieces of the game's places and moments (SceneMusic.cpp).
bool MakeSceneMusic(const std::string& name, Track& track);

namespace
{
// A looping piece: a chord progression as a pad, an arpeggio above it and a pulse below.
Track Music(const std::vector<std::vector<int>>& chords, float beat, float brightness, float pulse, uint32_t seed)
{
    // Both the track length and the chord starts are built from this count, so they stay in step.
    // Four chords at a beat of 0.3 s give 4 * 8 * 0.3 = 9.6 s, with the last chord starting at 7.2
    // s.
    const int beatsPerChord = 8;
    const float length = beat * beatsPerChord * static_cast<float>(chords.size());
    Track track(MusicRate, length);
    Random random(seed);
    for (size_t c = 0; c < chords.size(); ++c)
    {
        const float chordStart = beat * beatsPerChord * static_cast<float>(c);
        // The pad holds the whole chord for its eight beats, an octave below the written notes.
        // Start and end pitch are the same, so nothing glides.
        for (int n : chords[c])
            Tone(track, chordStart, beat * beatsPerChord, Note(n - 12), Note(n - 12), 0.12f, 0.4f, 6.0f, 0.2f);
        for (int b = 0; b < beatsPerChord; ++b)
        {
            // The arpeggio walks through the chord and jumps up an octave for beats 3 to 5. The
            // chord {0, 4, 7} gives 0, 4, 7, 12, 16, 19, 0, 4. A chord must hold at least one
            // note, because its size is the divisor here.
            const int n = chords[c][static_cast<size_t>(b) % chords[c].size()] + ((b / 3) % 2 ? 12 : 0);
            Tone(track, chordStart + b * beat, beat * 0.95f, Note(n), Note(n), 0.2f * brightness, 0.01f, beat * 0.6f,
                 0.3f * brightness);
            // The pulse falls on even beats and takes the chord's first note two octaves down, so
            // the order of notes in a chord matters: the first one is the bass.
            if (pulse > 0.0f && b % 2 == 0)
                Tone(track, chordStart + b * beat, beat * 0.9f, Note(chords[c][0] - 24), Note(chords[c][0] - 24),
                     0.25f * pulse, 0.005f, beat * 0.3f, 0.5f);
            // A noise tick on every beat, for strong pulses only: 1.0 in music_battle passes, 0.3
            // in music_town does not. It is the only user of the generator, so the seed makes no
            // difference to a piece without ticks.
            if (pulse > 0.5f)
                Noise(track, random, chordStart + b * beat, 0.08f, 0.6f, 0.15f * pulse, 0.001f, 0.02f);
        }
    }
    // Done once, after the layers are summed. The gains above therefore set the balance between
    // pad, arpeggio and pulse rather than the final loudness.
    Normalise(track, 0.6f);
    return track;
}

// Builds a looping bed of filtered noise with optional steady drones over it. The callers' wobble
// rates times the 8 seconds come to whole numbers (0.25 gives 2, 0.125 gives 1, 0.5 gives 4); keep
// that for new ones, so that a swell ends where it began.
Track Ambience(float cutoff, float wobble, float wobbleRate, const std::vector<int>& drones, uint32_t seed)
{
    // The drone rounding below uses the same 8 seconds. Change both together, or the drones will
    // click at the loop point.
    Track track(MusicRate, 8.0f);
    Random random(seed);
    LoopNoise(track, random, cutoff, 1.0f, wobble, wobbleRate);
    // An empty list is fine and leaves the noise alone, as for amb_wind.
    for (int n : drones)
    {
        // Drones of a whole number of cycles per loop.
        const float f = std::round(Note(n) * 8.0f) / 8.0f;
        // The rounding moves a pitch to the nearest eighth of a hertz: 65.4 Hz becomes 523 / 8 =
        // 65.375 Hz, which is exactly 523 cycles in 8 seconds, so the sine meets itself at the
        // seam.
        for (size_t i = 0; i < track.samples.size(); ++i)
            track.samples[i] += 0.05f * std::sin(2.0f * Pi * f * track.Time(i));
    }
    Normalise(track, 0.4f);
    return track;
}

// Makes a mono effect by comparing the name with one recipe after another, the beasts first. A
// recipe layers tones and noise into a track of fixed length. A name that matches nothing falls
// through to an empty track, which Make reports as failure.
Track Effect(const std::string& name)
{
    // The seed comes from the name and the generator is new for each call, so an effect does not
    // depend on which other sounds were made before it. Setting the lowest bit keeps the seed from
    // being zero.
    Random random(static_cast<uint32_t>(std::hash<std::string>()(name)) | 1u);
    auto make = [](float seconds) { return Track(EffectRate, seconds); };
    // Only a placeholder until BeastSound fills it. When BeastSound returns false it has drawn
    // nothing from the generator, so the recipes below start from the untouched sequence.
    Track beast(EffectRate, 0.0f);
    if (BeastSound(name, random, beast))
        return beast;
    if (name == "ui_click")
    {
        Track t = make(0.08f);
        Tone(t, 0, 0.08f, 1800, 1200, 1, 0.001f, 0.015f);
        return t;
    }
    if (name == "ui_hover")
    {
        Track t = make(0.06f);
        Tone(t, 0, 0.06f, 2400, 2600, 0.6f, 0.002f, 0.02f);
        return t;
    }
    if (name == "ui_open" || name == "ui_close")
    {
        Track t = make(0.25f);
        // The two sounds mirror each other: opening sweeps 400 to 900 Hz, closing 900 to 400.
        const bool open = name == "ui_open";
        Tone(t, 0, 0.25f, open ? 400 : 900, open ? 900 : 400, 0.8f, 0.01f, 0.1f, 0.3f);
        Noise(t, random, 0, 0.2f, 0.3f, 0.3f, 0.02f, 0.08f);
        return t;
    }
    if (name == "ui_coin")
    {
        Track t = make(0.35f);
        Tone(t, 0, 0.1f, Note(15), Note(15), 0.7f, 0.001f, 0.05f, 0.4f);
        // The second note is seven semitones higher and starts at 0.07 s, while the first still
        // sounds until 0.1 s, so the two run together.
        Tone(t, 0.07f, 0.28f, Note(22), Note(22), 0.7f, 0.001f, 0.1f, 0.4f);
        return t;
    }
    if (name == "ui_craft")
    {
        Track t = make(0.5f);
        // Notes 3, 7 and 11 start 0.1 s apart. The last runs from 0.2 to 0.5 s, exactly the end of
        // the track.
        for (int i = 0; i < 3; ++i)
            Tone(t, i * 0.1f, 0.3f, Note(3 + i * 4), Note(3 + i * 4), 0.6f, 0.005f, 0.12f, 0.3f);
        return t;
    }
    if (name == "ui_error")
    {
        Track t = make(0.3f);
        Tone(t, 0, 0.3f, 180, 160, 0.8f, 0.005f, 0.2f, 0.8f);
        return t;
    }
    if (name == "ui_pickup")
    {
        Track t = make(0.12f);
        Tone(t, 0, 0.12f, 600, 1200, 0.7f, 0.002f, 0.05f);
        return t;
    }
    if (name == "step1" || name == "step2" || name == "step3")
    {
        Track t = make(0.15f);
        // One factor shifts both the noise and the thud, so the three steps differ but stay
        // related. For step2 the cutoff becomes 0.15 * 1.15 = 0.1725 and the thud starts at 126.5
        // Hz.
        const float pitch = name == "step1" ? 1.0f : (name == "step2" ? 1.15f : 0.9f);
        Noise(t, random, 0, 0.15f, 0.15f * pitch, 1.0f, 0.002f, 0.03f);
        Tone(t, 0, 0.1f, 110 * pitch, 70 * pitch, 0.5f, 0.002f, 0.03f);
        return t;
    }
    if (name == "jump" || name == "land")
    {
        Track t = make(0.25f);
        const bool jump = name == "jump";
        Noise(t, random, 0, 0.25f, jump ? 0.3f : 0.1f, 1.0f, 0.005f, jump ? 0.06f : 0.08f);
        Tone(t, 0, 0.2f, jump ? 120 : 90, jump ? 200 : 50, 0.6f, 0.003f, 0.06f);
        return t;
    }
    if (name == "crawl")
    {
        Track t = make(0.3f);
        Noise(t, random, 0, 0.3f, 0.25f, 0.8f, 0.05f, 0.15f);
        return t;
    }
    if (name == "breath_loop")
    {
        Track t = make(2.0f);
        // A rate of 0.5 over the 2 seconds makes one swell per loop; changing the length means
        // changing the rate with it.
        LoopNoise(t, random, 0.2f, 1.0f, 0.9f, 0.5f);
        Normalise(t, 0.5f);
        return t;
    }
    if (name == "pain" || name == "death")
    {
        const bool death = name == "death";
        Track t = make(death ? 0.9f : 0.35f);
        Tone(t, 0, death ? 0.9f : 0.35f, death ? 300 : 420, death ? 120 : 300, 0.8f, 0.02f, death ? 0.4f : 0.15f,
             0.7f);
        Noise(t, random, 0, 0.2f, 0.4f, 0.2f, 0.01f, 0.1f);
        return t;
    }
    if (name == "growl")
    {
        Track t = make(0.8f);
        Tone(t, 0, 0.8f, 90, 70, 0.8f, 0.1f, 0.4f, 1.0f);
        Noise(t, random, 0, 0.8f, 0.08f, 0.6f, 0.1f, 0.4f);
        return t;
    }
    if (name == "creature_hit")
    {
        Track t = make(0.3f);
        Tone(t, 0, 0.3f, 500, 250, 0.7f, 0.005f, 0.1f, 0.6f);
        Noise(t, random, 0, 0.1f, 0.5f, 0.5f, 0.001f, 0.03f);
        return t;
    }
    if (name == "screech")
    {
        Track t = make(0.6f);
        Tone(t, 0, 0.6f, 1400, 900, 0.6f, 0.02f, 0.3f, 0.9f);
        return t;
    }
    if (name == "hit_soft" || name == "hit_hard" || name == "break")
    {
        const bool brk = name == "break";
        Track t = make(brk ? 0.6f : 0.2f);
        const float cutoff = name == "hit_soft" ? 0.1f : 0.5f;
        Noise(t, random, 0, brk ? 0.6f : 0.2f, cutoff, 1.0f, 0.001f, brk ? 0.2f : 0.04f);
        // Four later bursts at 0.08, 0.16, 0.24 and 0.32 s stand for falling pieces. The last ends
        // at 0.52 s, inside the 0.6 s track.
        if (brk)
            for (int i = 1; i < 5; ++i)
                Noise(t, random, 0.08f * i, 0.2f, 0.4f, 0.5f, 0.001f, 0.03f);
        return t;
    }
    if (name == "pickup" || name == "place")
    {
        Track t = make(0.15f);
        const bool pick = name == "pickup";
        Tone(t, 0, 0.15f, pick ? 500 : 300, pick ? 900 : 200, 0.6f, 0.002f, 0.05f);
        Noise(t, random, 0, 0.05f, 0.3f, 0.4f, 0.001f, 0.02f);
        return t;
    }
    if (name == "glass")
    {
        Track t = make(0.5f);
        // Six steady tones from 2500 to 4500 Hz, entering 0.03 s apart, so the shatter spreads out
        // instead of sounding as one chord.
        for (int i = 0; i < 6; ++i)
            Tone(t, 0.03f * i, 0.4f, 2500.0f + 400.0f * i, 2500.0f + 400.0f * i, 0.3f, 0.001f, 0.1f);
        Noise(t, random, 0, 0.2f, 0.9f, 0.4f, 0.001f, 0.05f);
        return t;
    }
    if (name == "explosion")
    {
        Track t = make(1.2f);
        Noise(t, random, 0, 1.2f, 0.05f, 1.0f, 0.002f, 0.35f);
        Noise(t, random, 0, 0.3f, 0.6f, 0.4f, 0.001f, 0.05f);
        Tone(t, 0, 0.8f, 70, 35, 0.7f, 0.002f, 0.3f);
        return t;
    }
    if (name == "fire_loop")
    {
        Track t = make(2.0f);
        LoopNoise(t, random, 0.3f, 1.0f, 0.3f, 3.0f);
        Normalise(t, 0.5f);
        return t;
    }
    if (name == "gun")
    {
        Track t = make(0.3f);
        Noise(t, random, 0, 0.3f, 0.7f, 1.0f, 0.0005f, 0.05f);
        Tone(t, 0, 0.2f, 200, 60, 0.6f, 0.0005f, 0.05f);
        return t;
    }
    if (name == "laser")
    {
        Track t = make(0.3f);
        Tone(t, 0, 0.3f, 2200, 400, 0.8f, 0.001f, 0.12f, 0.5f);
        return t;
    }
    if (name == "whoosh")
    {
        Track t = make(0.4f);
        Noise(t, random, 0, 0.4f, 0.2f, 1.0f, 0.15f, 0.1f);
        return t;
    }
    if (name == "door")
    {
        Track t = make(0.5f);
        Tone(t, 0, 0.4f, 160, 120, 0.5f, 0.05f, 0.2f, 0.9f);
        Noise(t, random, 0.35f, 0.15f, 0.3f, 0.8f, 0.001f, 0.04f);
        return t;
    }
    if (name == "engine_loop")
    {
        // One second long, so every whole-number frequency below completes whole cycles and the
        // hum loops without a jump. Keep the length and the frequencies whole together.
        Track t = make(1.0f);
        for (size_t i = 0; i < t.samples.size(); ++i)
        {
            const float time = t.Time(i);
            // The hum is assigned, not added, so it has to come before LoopNoise; written
            // afterwards it would wipe out the noise. The last product makes the 165 Hz tone throb
            // with an 8 Hz sine.
            t.samples[i] = 0.5f * std::sin(2 * Pi * 55 * time) + 0.3f * std::sin(2 * Pi * 110 * time) +
                           0.2f * std::sin(2 * Pi * 8 * time) * std::sin(2 * Pi * 165 * time);
        }
        LoopNoise(t, random, 0.05f, 0.3f, 0.5f, 8.0f);
        Normalise(t, 0.5f);
        return t;
    }
    if (name == "fanfare_win" || name == "fanfare_lose")
    {
        const bool win = name == "fanfare_win";
        Track t = make(1.5f);
        // The win row climbs a major chord to the octave; the lose row slides down by semitones
        // and then drops to the root.
        const int notes[2][4] = {{0, 4, 7, 12}, {7, 6, 5, 0}};
        for (int i = 0; i < 4; ++i)
        {
            const float f = Note(notes[win ? 0 : 1][i] + 3);
            // The fourth note starts at 0.45 s and is held for a full second, ending at 1.45 s
            // within the 1.5 s track.
            Tone(t, 0.15f * i, i == 3 ? 1.0f : 0.3f, f, f, 0.6f, 0.01f, i == 3 ? 0.5f : 0.15f, 0.8f);
        }
        return t;
    }
    // Impacts on materials: what a hit on a block or a placeable and its breaking sound
    // like, by what it is made of. Hits come often (a burst of shots), so they sit below
    // the breaks.
    if (name == "hit_wood" || name == "break_wood")
    {
        const bool brk = name == "break_wood";
        Track t = make(brk ? 0.7f : 0.2f);
        // The hit and the break share this knock and click; the break only adds splinters after
        // them.
        Tone(t, 0, 0.18f, 240, 190, 0.7f, 0.001f, 0.035f, 0.6f);
        Noise(t, random, 0, 0.05f, 0.35f, 0.5f, 0.0005f, 0.012f);
        if (brk)
            for (int i = 0; i < 6; ++i)
            {
                // Splinters come about 0.09 s apart with a random shift, so they don't tick
                // evenly. They also fade and drop in pitch: the sixth has gain 0.6 - 0.35 = 0.25
                // and a tone from 195 to 135 Hz.
                const float at = 0.05f + 0.09f * i + 0.02f * random.Next();
                Noise(t, random, at, 0.12f, 0.45f, 0.6f - 0.07f * i, 0.0005f, 0.02f);
                Tone(t, at, 0.1f, 320.0f - 25.0f * i, 260.0f - 25.0f * i, 0.25f, 0.001f, 0.025f, 0.5f);
            }
        Normalise(t, brk ? 0.8f : 0.45f);
        return t;
    }
    if (name == "hit_metal" || name == "break_metal")
    {
        const bool brk = name == "break_metal";
        Track t = make(brk ? 0.9f : 0.4f);
        const float base = brk ? 620.0f : 1250.0f;
        // The ratios are deliberately not whole numbers, which makes the ring sound like struck
        // metal and not like a musical note. A hit rings at 1250, 1900 and 2662.5 Hz with gains
        // 0.4, 0.2 and 0.13; a break uses about half those pitches and rings longer.
        const float partials[3] = {1.0f, 1.52f, 2.13f};
        for (int i = 0; i < 3; ++i)
            Tone(t, 0, brk ? 0.85f : 0.38f, base * partials[i], base * partials[i] * 0.99f, 0.4f / (i + 1), 0.0005f,
                 brk ? 0.28f : 0.1f);
        Noise(t, random, 0, 0.04f, 0.8f, 0.6f, 0.0002f, 0.008f);
        if (brk)
            for (int i = 0; i < 5; ++i)
                Noise(t, random, 0.12f + 0.1f * i, 0.08f, 0.7f, 0.35f, 0.0005f, 0.015f);
        Normalise(t, brk ? 0.8f : 0.45f);
        return t;
    }
    if (name == "hit_stone" || name == "break_stone")
    {
        const bool brk = name == "break_stone";
        Track t = make(brk ? 0.8f : 0.2f);
        Noise(t, random, 0, 0.2f, 0.6f, 0.9f, 0.0005f, 0.025f);
        Tone(t, 0, 0.15f, 130, 80, 0.6f, 0.001f, 0.03f);
        if (brk)
        {
            // A long, dark rumble lies under eight small bursts of debris, whose random shifts
            // keep them from falling in an even rhythm.
            Noise(t, random, 0.02f, 0.75f, 0.12f, 0.8f, 0.01f, 0.22f);
            for (int i = 0; i < 8; ++i)
                Noise(t, random, 0.06f + 0.08f * i + 0.03f * random.Next(), 0.06f, 0.5f, 0.3f, 0.0005f, 0.012f);
        }
        Normalise(t, brk ? 0.8f : 0.45f);
        return t;
    }
    if (name == "hit_flesh" || name == "break_flesh")
    {
        const bool brk = name == "break_flesh";
        Track t = make(brk ? 0.6f : 0.25f);
        // The low cutoff keeps the noise dull, where stone uses 0.6 and metal 0.8 for their first
        // burst.
        Noise(t, random, 0, brk ? 0.55f : 0.22f, 0.07f, 1.0f, 0.004f, brk ? 0.15f : 0.05f);
        Tone(t, 0, 0.2f, 170, 85, 0.5f, 0.004f, 0.05f, 0.4f);
        if (brk)
            for (int i = 0; i < 4; ++i)
                Noise(t, random, 0.1f + 0.1f * i, 0.1f, 0.12f, 0.4f, 0.003f, 0.03f);
        Normalise(t, brk ? 0.8f : 0.45f);
        return t;
    }
    // Drinking: three gulps, each a low bubble rising in pitch, with a wet murmur.
    if (name == "drink")
    {
        Track t = make(0.6f);
        for (int i = 0; i < 3; ++i)
        {
            // The gulps start at 0, 0.17 and 0.34 s and each begins a little higher: 140, 155 and
            // 170 Hz.
            Tone(t, 0.17f * i, 0.14f, 140 + 15 * i, 320 + 20 * i, 0.8f, 0.01f, 0.05f, 0.3f);
            Noise(t, random, 0.17f * i + 0.02f, 0.1f, 0.08f, 0.4f, 0.01f, 0.04f);
        }
        Normalise(t, 0.5f);
        return t;
    }
    // A book read: the rustle of a page turned, rising and falling, and a soft tap as it
    // lands.
    if (name == "page")
    {
        Track t = make(0.45f);
        Noise(t, random, 0, 0.35f, 0.35f, 0.6f, 0.12f, 0.1f);
        Noise(t, random, 0.05f, 0.25f, 0.7f, 0.25f, 0.08f, 0.06f);
        Tone(t, 0.32f, 0.1f, 220, 200, 0.3f, 0.002f, 0.03f, 0.5f);
        Normalise(t, 0.45f);
        return t;
    }
    // One strike of the mining drill: a short rattle of chisel blows over a motor's buzz.
    // Strikes follow each other quickly, so it is over well before the next one.
    if (name == "drill")
    {
        Track t = make(0.12f);
        Tone(t, 0, 0.12f, 95, 90, 0.4f, 0.003f, 0.08f, 0.8f);
        // Blows at 0, 0.028, 0.056 and 0.084 s, each weaker than the one before (0.8, 0.68, 0.56,
        // 0.44). The last ends at 0.114 s, just inside the track, so a longer rattle needs a
        // longer track.
        for (int i = 0; i < 4; ++i)
            Noise(t, random, 0.028f * i, 0.03f, 0.55f, 0.8f - 0.12f * i, 0.0005f, 0.008f);
        Normalise(t, 0.5f);
        return t;
    }
    // A ship's balloon bursting: a sharp crack of bright noise over a low thump.
    if (name == "balloon_pop")
    {
        Track t = make(0.5f);
        Noise(t, random, 0, 0.08f, 0.9f, 1.0f, 0.0002f, 0.02f);
        Tone(t, 0, 0.3f, 120, 55, 0.6f, 0.001f, 0.08f, 0.3f);
        Noise(t, random, 0.03f, 0.45f, 0.3f, 0.4f, 0.005f, 0.15f);
        Normalise(t, 0.8f);
        return t;
    }
    // Gas hissing out of a torn balloon: a steady loop of airy noise with a slow flutter.
    if (name == "balloon_deflate")
    {
        Track t = make(1.0f);
        // Two layers with rates 3 and 2 flutter against each other, yet both rates are whole for
        // the one-second loop.
        LoopNoise(t, random, 0.35f, 1.0f, 0.3f, 3.0f);
        LoopNoise(t, random, 0.08f, 0.5f, 0.2f, 2.0f);
        Normalise(t, 0.45f);
        return t;
    }
    // Doors: a wooden door swings on creaking hinges and knocks shut; an iron one grinds
    // and clangs.
    if (name == "door_open" || name == "door_close")
    {
        const bool open = name == "door_open";
        Track t = make(0.6f);
        Tone(t, 0, 0.35f, open ? 420 : 520, open ? 620 : 380, 0.25f, 0.02f, 0.1f, 0.6f);
        Noise(t, random, 0, 0.35f, 0.15f, 0.3f, 0.02f, 0.1f);
        // Only closing has the knock. It comes at 0.33 s, just before the creak ends at 0.35 s, so
        // there is no gap between them.
        if (!open)
        {
            Tone(t, 0.33f, 0.2f, 110, 80, 0.7f, 0.001f, 0.06f, 0.9f);
            Noise(t, random, 0.33f, 0.12f, 0.35f, 0.7f, 0.001f, 0.03f);
        }
        Normalise(t, 0.6f);
        return t;
    }
    if (name == "metal_door_open" || name == "metal_door_close")
    {
        const bool open = name == "metal_door_open";
        Track t = make(0.8f);
        Noise(t, random, 0, 0.55f, 0.25f, 0.6f, 0.05f, 0.1f);
        Tone(t, 0, 0.55f, open ? 70 : 90, open ? 95 : 60, 0.5f, 0.05f, 0.1f, 0.7f);
        // The clang and its low thud start together at 0.5 s, while the grinding still runs until
        // 0.55 s. Opening and closing share them and differ only in whether the grinding tone
        // rises or falls.
        Tone(t, 0.5f, 0.3f, 640, 600, 0.35f, 0.001f, 0.2f, 0.4f);
        Tone(t, 0.5f, 0.2f, 130, 100, 0.6f, 0.001f, 0.08f, 0.9f);
        Normalise(t, 0.65f);
        return t;
    }
    // A tree coming down: the crack of the trunk, a long creak as it leans, the rustle of
    // its crown and a heavy thud as it lands.
    if (name == "tree_fall")
    {
        Track t = make(1.6f);
        Noise(t, random, 0, 0.12f, 0.5f, 0.9f, 0.0005f, 0.03f);
        Tone(t, 0.05f, 0.8f, 180, 120, 0.35f, 0.05f, 0.3f, 0.7f);
        Noise(t, random, 0.3f, 0.9f, 0.25f, 0.4f, 0.2f, 0.3f);
        // The thud and its noise land together at 1.05 s, over the end of the crown's rustle,
        // which lasts from 0.3 to 1.2 s.
        Tone(t, 1.05f, 0.45f, 70, 45, 0.9f, 0.002f, 0.15f, 0.5f);
        Noise(t, random, 1.05f, 0.4f, 0.1f, 0.8f, 0.002f, 0.12f);
        Normalise(t, 0.8f);
        return t;
    }
    // Ship weapons: the cannon's deep boom with a rolling tail; the minigun's short hard
    // crack; the dry click of an empty gun; an auto turret's rising charge whine and its
    // bright zapping shot.
    if (name == "artillery_fire")
    {
        Track t = make(1.2f);
        Noise(t, random, 0, 0.1f, 0.9f, 1.0f, 0.0005f, 0.03f);
        Tone(t, 0, 0.6f, 90, 40, 0.9f, 0.002f, 0.18f, 0.6f);
        Noise(t, random, 0.02f, 1.1f, 0.08f, 0.7f, 0.01f, 0.35f);
        Normalise(t, 0.85f);
        return t;
    }
    if (name == "turret_fire")
    {
        Track t = make(0.18f);
        Noise(t, random, 0, 0.06f, 0.85f, 1.0f, 0.0003f, 0.012f);
        Tone(t, 0, 0.12f, 300, 140, 0.5f, 0.001f, 0.03f, 0.7f);
        Normalise(t, 0.6f);
        return t;
    }
    if (name == "turret_empty")
    {
        Track t = make(0.15f);
        // Two separate ticks, a tone until 0.03 s and noise from 0.05 s; the short gap is what
        // makes it a double click.
        Tone(t, 0, 0.03f, 2200, 2000, 0.5f, 0.0002f, 0.006f, 0.3f);
        Noise(t, random, 0.05f, 0.03f, 0.6f, 0.4f, 0.0002f, 0.006f);
        Normalise(t, 0.4f);
        return t;
    }
    if (name == "turret_charge")
    {
        Track t = make(1.5f);
        // The 1.2 s attack takes up most of the 1.5 s, so the whine grows louder as it rises. The
        // second tone stays at 1.5 times the first (330 to 220, 2100 to 1400), a fifth above it
        // all the way.
        Tone(t, 0, 1.5f, 220, 1400, 0.5f, 1.2f, 0.3f, 0.4f);
        Tone(t, 0, 1.5f, 330, 2100, 0.2f, 1.2f, 0.3f, 0.2f);
        Normalise(t, 0.45f);
        return t;
    }
    if (name == "turret_zap")
    {
        Track t = make(0.25f);
        Tone(t, 0, 0.2f, 1800, 500, 0.7f, 0.001f, 0.06f, 0.5f);
        Noise(t, random, 0, 0.05f, 0.9f, 0.3f, 0.0003f, 0.01f);
        Normalise(t, 0.55f);
        return t;
    }
    // No recipe matched; Make recognises the failure by the track having no samples.
    return Track(EffectRate, 0.0f);
}

// Finds the recipe for a name without its extension: the chord pieces and ambiences here, then the
// scene music, and last the effects. False means no recipe made any samples. The channel count is
// only advice for Write, since a track holds a single channel of samples either way.
bool Make(const std::string& base, Track& track, int& channels)
{
    channels = 2;
    if (base == "music_title")
        track = Music({{0, 4, 7}, {-3, 0, 4}, {-7, -3, 0}, {-5, -1, 2}}, 0.3f, 0.8f, 0.0f, 11);
    else if (base == "music_town")
        track = Music({{3, 7, 10}, {8, 12, 15}, {10, 14, 17}, {3, 7, 10}}, 0.25f, 1.0f, 0.3f, 12);
    else if (base == "music_explore")
        track = Music({{-2, 2, 5}, {-5, -2, 2}, {0, 3, 7}, {-2, 2, 5}}, 0.35f, 0.6f, 0.0f, 13);
    else if (base == "music_battle")
        track = Music({{0, 3, 7}, {-4, 0, 3}, {-2, 2, 5}, {-5, -1, 2}}, 0.15f, 1.0f, 1.0f, 14);
    else if (base == "music_ambient")
        track = Music({{0, 7, 14}, {-5, 2, 9}}, 0.5f, 0.3f, 0.0f, 15);
    else if (base == "amb_wind")
        track = Ambience(0.05f, 0.6f, 0.25f, {}, 21);
    else if (base == "amb_cave")
        track = Ambience(0.02f, 0.2f, 0.125f, {-33, -26}, 22);
    else if (base == "amb_town")
        track = Ambience(0.1f, 0.3f, 0.5f, {-21}, 23);
    else if (!MakeSceneMusic(base, track))
    {
        // Reached only when MakeSceneMusic knows no such piece, so a name used by both would give
        // the scene piece and hide the effect.
        channels = 1;
        track = Effect(base);
    }
    return !track.samples.empty();
}

// Writes the track at its own sample rate, spreading its one channel over the requested number.
// Returns false when the file cannot be opened or fewer frames were written than the track has.
bool Write(const std::string& path, const Track& track, int channels, bool ogg)
{
    SF_INFO info = {};
    info.samplerate = track.rate;
    info.channels = channels;
    info.format = ogg ? (SF_FORMAT_OGG | SF_FORMAT_VORBIS) : (SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
    {
        std::fprintf(stderr, "sndgen: cannot write %s: %s\n", path.c_str(), sf_strerror(nullptr));
        return false;
    }
    // The quality, on a scale from 0 to 1, applies to Vorbis only and has to be set before the
    // first samples are written.
    if (ogg)
    {
        double quality = 0.4;
        sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof(quality));
    }
    // Interleaved frames: with two channels, sample 10 goes to places 20 and 21.
    std::vector<float> frames(track.samples.size() * static_cast<size_t>(channels));
    for (size_t i = 0; i < track.samples.size(); ++i)
    {
        // Several recipes, such as gun, skip Normalise, and their overlapping layers can add up to
        // more than 1. The clamp keeps such peaks within the range of the output format.
        const float s = std::max(-1.0f, std::min(1.0f, track.samples[i]));
        for (int c = 0; c < channels; ++c)
        {
            // A slight spread between the sides of stereo pieces.
            const float side = channels == 2 ? (c == 0 ? 1.0f : 0.92f) : 1.0f;
            frames[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] = s * side;
        }
    }
    const sf_count_t count = static_cast<sf_count_t>(track.samples.size());
    // This call counts frames, not single floats, so the result is compared with the number of
    // samples before they were spread over the channels.
    const bool ok = sf_writef_float(file, frames.data(), count) == count;
    sf_close(file);
    return ok;
}
} // namespace

// Makes the named files in order and stops at the first failure, leaving the ones already written
// in place. Exit status is 0 when all were written, 1 for an unknown name or a failed write, and 2
// for wrong usage.
int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: sndgen <output folder> <name.wav|name.ogg>...\n");
        return 2;
    }
    const std::string folder = argv[1];
    for (int i = 2; i < argc; ++i)
    {
        const std::string name = argv[i];
        // The last dot splits the name. Without a dot the extension is empty and the check below
        // refuses the name.
        const size_t dot = name.rfind('.');
        const std::string base = dot == std::string::npos ? name : name.substr(0, dot);
        const std::string extension = dot == std::string::npos ? "" : name.substr(dot);
        Track track(EffectRate, 0.0f);
        int channels = 1;
        // The extension is checked first, so no sound is made for a bad one. It picks only the
        // file format: a music piece asked for as .wav is still written in stereo.
        if ((extension != ".wav" && extension != ".ogg") || !Make(base, track, channels))
        {
            std::fprintf(stderr, "sndgen: no recipe for %s\n", name.c_str());
            return 1;
        }
        if (!Write(folder + "/" + name, track, channels, extension == ".ogg"))
            return 1;
    }
    return 0;
}
