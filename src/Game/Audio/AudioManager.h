#pragma once
// The part of the audio manager the UI relies on: the 16-byte event GUID, the function that
// turns an audio event name into one, and fire-and-forget 2D sounds. Sound output itself is
// not wired in yet: every sound asked for is recorded in the manager's play log, and the
// mixer strips that carry the player's volumes only keep their levels.

#include "Core/STL/STLTypes.h"
#include "Core/Singleton/Singleton.h"

#include <cstdint>
#include <cstring>

struct AudioGUID
{
    uint8_t bytes[16] = {};

    bool IsZero() const
    {
        for (uint8_t b : bytes)
            if (b)
                return false;
        return true;
    }
    bool operator==(const AudioGUID& other) const { return std::memcmp(bytes, other.bytes, 16) == 0; }
};

// The mixer strips that carry the player's three volumes.
enum class MixerStrip
{
    Master,
    Music,
    SoundEffects,
};

class AudioManager : public Singleton<AudioManager>
{
public:
    // Turns an audio event name into its GUID; false when the name is unknown.
    typedef bool (*GuidConversionFunction)(const char* name, AudioGUID& out);

    AudioManager() {}
    ~AudioManager() override {}

    void SetGuidConversionFunction(GuidConversionFunction function) { m_convert = function; }
    GuidConversionFunction GetGuidConversionFunction() const { return m_convert; }

    // A fire-and-forget 2D sound event; an all-zero GUID is passed through unchanged.
    void PlayOneShot(const AudioGUID& guid);

    // Fader levels: 0 silent, 1 unchanged; every strip starts at 1.
    void SetMixerStripVolume(float level, MixerStrip strip);
    float GetMixerStripVolume(MixerStrip strip) const;

    void SetAudioEnabled(bool enabled) { m_enabled = enabled; }
    const Vector<AudioGUID>& GetPlayLog() const { return m_playLog; }
    void ClearPlayLog() { m_playLog.clear(); }

private:
    GuidConversionFunction m_convert = nullptr;
    bool m_enabled = true;
    Vector<AudioGUID> m_playLog;
    float m_stripLevels[3] = {1.0f, 1.0f, 1.0f};
};

// The GUID of an audio event name through the manager's conversion function; logs
// "guid string conversion function not set" and gives the all-zero GUID without one.
AudioGUID AudioGuidFromName(const std::string& name);
