#pragma once
// The part of the audio manager the UI relies on: the 16-byte event GUID, the function that
// turns an audio event name into one, and fire-and-forget 2D sounds. Sound output itself is
// not wired in yet: every sound asked for is recorded in the manager's play log, and the
// mixer strips that carry the player's volumes only keep their levels; banks are only
// listed.

#include "Core/STL/STLTypes.h"
#include "Core/Singleton/Singleton.h"
#include "Engine/Component.h"

#include <string>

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

class AudioManager : public Component, public Singleton<AudioManager>
{
public:
    struct BankRecord
    {
        std::string path;
        bool loadSampleData;
    };

    // Turns an audio event name into its GUID; false when the name is unknown.
    typedef bool (*GuidConversionFunction)(const char* name, AudioGUID& out);

    AudioManager() {}
    ~AudioManager() override {}

    void Init() override { m_initialised = true; }
    void Shutdown() override { m_initialised = false; }
    void Update(float) override {}
    bool IsInitialised() const { return m_initialised; }

    // Loads a sound bank, with its sample data when asked.
    void LoadBank(const std::string& path, bool loadSampleData);
    // Returns once every loaded bank's samples are in memory.
    void WaitForBanksLoaded() {}
    const Vector<BankRecord>& GetBanks() const { return m_banks; }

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
    Vector<BankRecord> m_banks;
    bool m_initialised = false;
    float m_stripLevels[3] = {1.0f, 1.0f, 1.0f};
};

// Parses the table of audio event and mixer identifiers (the table arrives with the
// audio subsystem; until then there is nothing to parse).
void ParseAudioGUIDs();

// The GUID of an audio event name through the manager's conversion function; logs
// "guid string conversion function not set" and gives the all-zero GUID without one.
AudioGUID AudioGuidFromName(const std::string& name);
