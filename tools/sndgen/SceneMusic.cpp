// The music of the game's places and moments: each piece has its own key, tempo, mode and
// voices, so the harbour, every wild island, setting out, each kind of battle, the ruins,
// the intro and the stranding sound apart. Every piece is a whole number of bars long and
// every note dies away inside the loop, so it loops without a seam. Stereo, 44100 Hz,
// made from a fixed seed.

#include "SoundBlocks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace
{

// How one piece is made.
struct Piece
{
    const char* name;
    // Root of the key in semitones from A4, and the scale steps its chords and melody use.
    int root;
    std::vector<int> scale;
    // The progression: a chord on each scale degree (0-based), one chord a bar.
    std::vector<int> degrees;
    float bpm;
    // Voices: pad, melody, bass and drums (0 leaves a voice out).
    float pad;
    float melody;
    float bass;
    float drums;
    // Harmonic richness of the melody (0 a pure tone, 1 bright), and the melody's rhythm:
    // notes a bar.
    float brightness;
    int notesPerBar;
    uint32_t seed;
};

const std::vector<int> Major = {0, 2, 4, 5, 7, 9, 11};
const std::vector<int> Minor = {0, 2, 3, 5, 7, 8, 10};
const std::vector<int> Dorian = {0, 2, 3, 5, 7, 9, 10};
const std::vector<int> Lydian = {0, 2, 4, 6, 7, 9, 11};
const std::vector<int> Phrygian = {0, 1, 3, 5, 7, 8, 10};
const std::vector<int> Mixolydian = {0, 2, 4, 5, 7, 9, 10};

const Piece Pieces[] = {
    // The harbour: a bright, busy major tune over a walking bass.
    {"music_harbour", 3, Major, {0, 3, 4, 0, 5, 3, 4, 4}, 112, 0.5f, 1.0f, 0.8f, 0.4f, 0.6f, 4, 31},
    // The start island: a gentle lydian morning.
    {"music_start_island", -2, Lydian, {0, 1, 0, 4, 0, 1, 5, 4}, 84, 0.8f, 0.7f, 0.4f, 0.0f, 0.2f, 2, 32},
    // The east island and its ruin: dorian, uneasy.
    {"music_east_island", -5, Dorian, {0, 3, 0, 6, 0, 3, 4, 6}, 92, 0.7f, 0.8f, 0.5f, 0.1f, 0.4f, 3, 33},
    // The proving ground: a martial mixolydian march.
    {"music_proving_ground", 0, Mixolydian, {0, 6, 3, 0, 0, 6, 4, 0}, 104, 0.5f, 0.9f, 0.7f, 0.6f, 0.8f, 4, 34},
    // Setting out: a rising major theme, open and hopeful.
    {"music_setting_out", 5, Major, {0, 4, 5, 3, 0, 4, 3, 4}, 120, 0.6f, 1.0f, 0.6f, 0.3f, 0.7f, 4, 35},
    // Fighting people: driving minor with heavy drums.
    {"music_human_battle", -3, Minor, {0, 5, 6, 4, 0, 5, 3, 4}, 150, 0.4f, 0.9f, 1.0f, 1.0f, 1.0f, 8, 36},
    // Airships fighting: phrygian, fast and dark.
    {"music_ship_battle", -8, Phrygian, {0, 1, 0, 6, 0, 1, 5, 6}, 140, 0.5f, 0.8f, 1.0f, 0.9f, 0.9f, 6, 37},
    // The ruins: slow, sparse minor.
    {"music_ruins", -10, Minor, {0, 5, 3, 4}, 66, 1.0f, 0.5f, 0.3f, 0.0f, 0.1f, 1, 38},
    // The intro: a slow major hymn under the stills.
    {"music_intro", 0, Major, {0, 5, 3, 4, 0, 5, 1, 4}, 72, 1.0f, 0.6f, 0.5f, 0.0f, 0.3f, 2, 39},
    // Stranded after the crash: a lonely minor lament.
    {"music_stranded", -4, Minor, {0, 3, 5, 4, 0, 3, 6, 4}, 60, 0.9f, 0.6f, 0.2f, 0.0f, 0.0f, 1, 40},
};


// The semitone of a scale degree (any integer: it wraps into octaves).
int Degree(const Piece& piece, int degree)
{
    const int size = static_cast<int>(piece.scale.size());
    const int octave = degree >= 0 ? degree / size : -((-degree + size - 1) / size);
    return piece.root + piece.scale[static_cast<size_t>(degree - octave * size)] + 12 * octave;
}

// A note with an attack and an exponential decay, ending at silence before its length is
// over; wrapped round the loop's end.
void AddNote(std::vector<float>& samples, float start, float length, int semitone, float gain, float attack,
             float decay, float harmonics)
{
    const float f = Note(semitone);
    const size_t first = static_cast<size_t>(start * MusicRate);
    const size_t count = static_cast<size_t>(length * MusicRate);
    for (size_t i = 0; i < count; ++i)
    {
        const float t = static_cast<float>(i) / MusicRate;
        const float envelope = t < attack ? t / attack : std::exp(-(t - attack) / decay);
        const float tail = std::min(1.0f, (length - t) * 40.0f);
        const float phase = 2.0f * Pi * f * t;
        float s = std::sin(phase);
        if (harmonics > 0.0f)
            s += harmonics * (0.5f * std::sin(2.0f * phase) + 0.25f * std::sin(3.0f * phase));
        samples[(first + i) % samples.size()] += gain * s * envelope * tail;
    }
}

void AddHit(std::vector<float>& samples, Random& random, float start, float length, float gain, float tone)
{
    const size_t first = static_cast<size_t>(start * MusicRate);
    const size_t count = static_cast<size_t>(length * MusicRate);
    float low = 0.0f;
    for (size_t i = 0; i < count; ++i)
    {
        const float t = static_cast<float>(i) / MusicRate;
        low += 0.3f * ((random.Unit() * 2.0f - 1.0f) - low);
        const float body = tone > 0.0f ? std::sin(2.0f * Pi * tone * (1.0f - t * 2.0f) * t) : 0.0f;
        samples[(first + i) % samples.size()] += gain * (0.6f * low + body) * std::exp(-t / (length * 0.25f));
    }
}

void Render(const Piece& piece, std::vector<float>& samples)
{
    const float beat = 60.0f / piece.bpm;
    const float bar = beat * 4.0f;
    samples.assign(static_cast<size_t>(bar * piece.degrees.size() * MusicRate), 0.0f);
    Random random(piece.seed);
    int melodyDegree = 4;
    for (size_t b = 0; b < piece.degrees.size(); ++b)
    {
        const float at = bar * static_cast<float>(b);
        const int chord = piece.degrees[b];
        // Pad: the triad held over the bar.
        for (int i = 0; i < 3; ++i)
            AddNote(samples, at, bar, Degree(piece, chord + 2 * i) - 12, 0.08f * piece.pad, bar * 0.3f, bar, 0.1f);
        // Bass: the root on every beat, the fifth on the off beats of busy pieces.
        if (piece.bass > 0.0f)
            for (int k = 0; k < 4; ++k)
                AddNote(samples, at + beat * k, beat * 0.95f, Degree(piece, chord + (k % 2 && piece.bass > 0.6f ? 4 : 0)) - 24,
                        0.25f * piece.bass, 0.005f, beat * 0.4f, 0.6f);
        // Melody: a walk along the scale that leans towards the chord's notes.
        if (piece.melody > 0.0f)
        {
            const float step = bar / static_cast<float>(piece.notesPerBar);
            for (int n = 0; n < piece.notesPerBar; ++n)
            {
                const float r = random.Unit();
                melodyDegree += r < 0.35f ? -1 : r < 0.7f ? 1 : r < 0.85f ? 2 : -2;
                if (n == 0)
                    melodyDegree = chord + 7 + 2 * static_cast<int>(random.Unit() * 3.0f);
                melodyDegree = std::max(chord + 3, std::min(chord + 12, melodyDegree));
                AddNote(samples, at + step * n, step * 0.98f, Degree(piece, melodyDegree), 0.18f * piece.melody, 0.01f,
                        step * 0.5f, piece.brightness);
            }
        }
        // Drums: a low hit on beats 1 and 3, a bright one on 2 and 4, eighths for the busiest.
        if (piece.drums > 0.0f)
            for (int k = 0; k < 8; ++k)
            {
                if (k % 4 == 0)
                    AddHit(samples, random, at + beat * 0.5f * k, 0.3f, 0.5f * piece.drums, 70.0f);
                else if (k % 4 == 2)
                    AddHit(samples, random, at + beat * 0.5f * k, 0.15f, 0.35f * piece.drums, 0.0f);
                else if (piece.drums > 0.8f)
                    AddHit(samples, random, at + beat * 0.5f * k, 0.05f, 0.12f * piece.drums, 0.0f);
            }
    }
    float most = 0.0f;
    for (float s : samples)
        most = std::max(most, std::fabs(s));
    if (most > 0.0f)
        for (float& s : samples)
            s *= 0.6f / most;
}
// Flying: wind rushing past the hull in gusts, over the low hum of the engines; the loop's
// end is cross-faded into its start.
void RenderFlying(std::vector<float>& samples)
{
    const float seconds = 8.0f;
    samples.assign(static_cast<size_t>(seconds * MusicRate), 0.0f);
    Random random(41);
    float low = 0.0f, lower = 0.0f;
    for (size_t i = 0; i < samples.size(); ++i)
    {
        const float t = static_cast<float>(i) / MusicRate;
        const float noise = random.Unit() * 2.0f - 1.0f;
        low += 0.08f * (noise - low);
        lower += 0.01f * (noise - lower);
        const float gusts = 0.6f + 0.4f * std::sin(2.0f * Pi * 3.0f * t / seconds) * std::sin(2.0f * Pi * 5.0f * t / seconds);
        const float hum = 0.04f * std::sin(2.0f * Pi * 55.0f * t) + 0.02f * std::sin(2.0f * Pi * 110.0f * t);
        samples[i] = gusts * (low + 2.0f * lower) + hum;
    }
    // The filters start from rest: cross the first half second into the loop's end.
    const size_t blend = static_cast<size_t>(0.5f * MusicRate);
    for (size_t i = 0; i < blend; ++i)
    {
        const float w = static_cast<float>(i) / blend;
        samples[i] = samples[i] * w + samples[samples.size() - blend + i] * (1.0f - w);
    }
    samples.resize(samples.size() - blend);
    float most = 0.0f;
    for (float s : samples)
        most = std::max(most, std::fabs(s));
    if (most > 0.0f)
        for (float& s : samples)
            s *= 0.4f / most;
}
} // namespace

// The scene piece of that name (without its extension): false when there is none.
bool MakeSceneMusic(const std::string& name, Track& track)
{
    if (name == "amb_flying")
    {
        track.rate = MusicRate;
        RenderFlying(track.samples);
        return true;
    }
    for (const Piece& piece : Pieces)
        if (name == piece.name)
        {
            track.rate = MusicRate;
            Render(piece, track.samples);
            return true;
        }
    return false;
}
