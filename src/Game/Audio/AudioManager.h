#pragma once
// The one owner of the game's sound system: it starts the output, loads the sound banks,
// updates the system once a frame, places the listener, plays fire-and-forget events and
// sets and reads the levels of mixer strips. Events and strips are named by their
// AudioGUID (AudioGUIDs.h turns the names of data files into identifiers).
//
// Failing calls of the sound system are reported as "Audio error! (%d) %S\n" with the
// result code and its text. When no output can be opened (a machine without sound
// hardware), Init says so in one log line and the manager stays silent: every call that
// would make a sound does nothing. Banks still load and strips keep their levels then.

#include "Core/Math/Matrix44.h"
#include "Core/Math/Vector3.h"
#include "Core/STL/STLTypes.h"
#include "Core/Singleton/Singleton.h"
#include "Engine/Component.h"
#include "Game/Audio/AudioGUID.h"
#include "Game/Audio/AudioGUIDs.h"
#include "Game/Audio/AudioSystem.h"

#include <string>

// The mixer strips that carry the player's three volumes.
enum class MixerStrip
{
    Master,
    Music,
    SoundEffects,
};

// Writes "Audio error! (%d) %S\n" with the code and its text to the error log.
void ReportAudioError(AudioResult result);

class AudioManager : public Component, public Singleton<AudioManager>
{
public:
    // Turns an audio name into its identifier (GetAudioGUID at start-up).
    typedef AudioGUID (*GuidConversionFunction)(const std::wstring& name);

    // The longest WaitForBanksLoaded waits, in milliseconds, and how often it looks.
    static constexpr uint32_t BankWaitLimitMs = 5000;
    static constexpr uint32_t BankWaitStepMs = 50;

    AudioManager() {}
    ~AudioManager() override {}

    // Opens the output with AudioSystem::DefaultVoiceCount voices.
    void Init() override;
    void Shutdown() override;
    // Advances the system: fades, streams and finished events.
    void Update(float dt) override;
    // True once Init has run (whether or not an output opened).
    bool IsInitialised() const { return m_initialised; }
    // True while an output is open and sounds can play.
    bool IsEnabled() const { return m_system.HasOutput(); }

    // Loads a bank, and when asked the samples of its events.
    void LoadBank(const std::string& path, bool loadSampleData);
    // Waits until every bank whose samples were asked for has them (or failed), at most
    // BankWaitLimitMs; then forgets the list.
    void WaitForBanksLoaded();
    // The loaded banks, in load order.
    const Vector<AudioBank>& GetBanks() const { return m_banks; }

    void SetGuidConversionFunction(GuidConversionFunction function) { m_convert = function; }
    GuidConversionFunction GetGuidConversionFunction() const { return m_convert; }
    // The identifier of a name through the conversion function; without one, logs
    // "guid string conversion function not set" and gives the null identifier.
    AudioGUID LookupGUID(const std::wstring& name);

    // A fire-and-forget event without position; the null identifier does nothing.
    void PlayOneShot(const AudioGUID& event);
    // A fire-and-forget event at a position, with a volume (0 silent, 1 full).
    void PlayOneShotAtPosition(const Vector3& position, const Vector3& velocity, float volume,
                               const AudioGUID& event);

    // Fader levels: 0 silent, 1 unchanged; the gains of a strip and the strips above it
    // multiply.
    void SetMixerStripVolume(float level, const AudioGUID& strip);
    // 0 without a report when no loaded bank holds the strip.
    float GetMixerStripVolume(const AudioGUID& strip);
    void SetMixerStripPaused(bool paused, const AudioGUID& strip);
    // The player's three volumes: the manager keeps them (every one starts at 1) and
    // gives them to their strips whenever those are loaded, so a volume is never lost to
    // a missing bank or output.
    void SetMixerStripVolume(float level, MixerStrip strip);
    float GetMixerStripVolume(MixerStrip strip) const;

    void SetListenerAttributes(const Matrix44& transform, const Vector3& velocity);

    AudioSystem& GetSystem() { return m_system; }

private:
    // A one-shot: made, started and handed back to the system at once (it plays out on its
    // own). where, when given, places it (with its volume); otherwise it plays as 2D.
    void StartOneShot(const AudioGUID& event, const Audio3DAttributes* where, float volume);

    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;

    static const AudioGUID& StripId(MixerStrip strip);
    void ApplyPlayerVolumes();

    AudioSystem m_system;
    GuidConversionFunction m_convert = nullptr;
    Vector<AudioBank> m_banks;
    Vector<size_t> m_sampleLoading;
    bool m_initialised = false;
    float m_playerVolumes[3] = {1.0f, 1.0f, 1.0f};
};

// The identifier of a narrow audio name (a UI file's sound key) through the manager's
// conversion function; "guid string conversion function not set" and the null identifier
// without a manager or function.
AudioGUID AudioGuidFromName(const std::string& name);

// The callback every instance the game makes is given: it only makes sure the manager is
// there, and succeeds.
AudioResult AudioEventCallbackFunction(int32_t type, AudioEventInstance instance, void* parameters);
