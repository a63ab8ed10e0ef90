#pragma once
// The game's sound system over the platform's output: banks of events and mixer strips
// (read from the banks' own text format), event instances that play one sound file each,
// mixer strips whose levels multiply down their tree and whose pause holds every event
// under them, a 3D listener, and at most a fixed number of voices sounding at once (the
// lowest priority is dropped first).
//
// Every call returns an AudioResult. Starting is synchronous: a started instance is
// playing at once; it is stopping while it fades out and stopped when it has ended.
// Streaming events decode into a queue of buffers that Update keeps filled.
//
// Without an output (Initialize not called, or no device) banks still load and strips keep
// their levels, but no instance can be made.

#include "Core/Math/Matrix44.h"
#include "Core/Math/Vector3.h"
#include "Core/STL/STLTypes.h"
#include "Game/Audio/AudioBankReader.h"
#include "Game/Audio/AudioGUID.h"
#include "Game/Audio/AudioResult.h"
#include "Platform/AudioDevice.h"

#include <cstdint>
#include <string>

namespace Platform
{
class AudioDecoder;
}

enum AudioPlaybackState : int32_t
{
    AUDIO_PLAYBACK_PLAYING = 0,
    AUDIO_PLAYBACK_SUSTAINING = 1,
    AUDIO_PLAYBACK_STOPPED = 2,
    AUDIO_PLAYBACK_STARTING = 3,
    AUDIO_PLAYBACK_STOPPING = 4,
};

enum AudioStopMode : int32_t
{
    // Fade out over the event's fade-out time, then stop.
    AUDIO_STOP_ALLOWFADEOUT = 0,
    AUDIO_STOP_IMMEDIATE = 1,
};

enum AudioLoadingState : int32_t
{
    AUDIO_LOADING_UNLOADING = 0,
    AUDIO_LOADING_UNLOADED = 1,
    AUDIO_LOADING_LOADING = 2,
    AUDIO_LOADING_LOADED = 3,
    AUDIO_LOADING_ERROR = 4,
};

// Position, velocity, and the facing and up directions, in that order.
struct Audio3DAttributes
{
    Vector3 position;
    Vector3 velocity;
    Vector3 forward;
    Vector3 up;
};

// From a transform (translation in the fourth row) and a velocity: the position is the
// translation, forward the third row (z axis) and up the second row (y axis).
Audio3DAttributes MakeAudio3DAttributes(const Matrix44& transform, const Vector3& velocity);

// Handles: 0 is none. A bank is its place in the load order plus one; an instance handle
// carries a generation, so a released one is refused rather than reused.
typedef uint32_t AudioBank;
typedef uint32_t AudioEventDescription;
typedef uint32_t AudioEventInstance;
typedef uint32_t AudioMixerStrip;

// Called when an instance starts (type 1) and when it has stopped (type 2).
typedef AudioResult (*AudioEventCallback)(int32_t type, AudioEventInstance instance, void* parameters);

class AudioSystem
{
public:
    // The listener stands this far in front of the play plane (z = 0), facing it; 3D events
    // are heard at full gain up to at least this distance.
    static constexpr float ListenerDistance = 120.0f;
    static constexpr int32_t DefaultVoiceCount = 32;
    static constexpr int32_t MaxInstances = 4096;
    // Streams: buffers queued per voice and frames per buffer.
    static constexpr int32_t StreamBufferCount = 4;
    static constexpr int32_t StreamBufferFrames = 8192;

    AudioSystem();
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Opens the output (the default device, or a loopback device mixed by Render) with
    // voiceCount voices. AUDIO_ERR_OUTPUT when it cannot be opened (GetOutputError says
    // why); the system then stays without output.
    AudioResult Initialize(int32_t voiceCount, bool loopback = false);
    // Stops every instance and closes the output; banks stay.
    AudioResult Release();
    bool HasOutput() const { return m_device.IsOpen(); }
    const std::string& GetOutputError() const { return m_outputError; }
    // Advances fades by dt seconds, refills streams, ends finished instances and applies
    // the strips' levels and pauses.
    AudioResult Update(float dt);
    // Loopback output only: mixes frameCount stereo frames into out.
    bool Render(int16_t* out, int32_t frameCount);

    AudioResult LoadBankFile(const char* path, AudioBank& bank);
    AudioResult LoadSampleData(AudioBank bank);
    AudioResult GetSampleLoadingState(AudioBank bank, AudioLoadingState& state) const;
    AudioResult GetBankPath(AudioBank bank, std::string& path) const;
    int32_t GetBankCount() const { return static_cast<int32_t>(m_banks.size()); }
    // Why the last bank refused to load, for the log.
    const std::string& GetLastBankError() const { return m_lastBankError; }

    AudioResult GetEvent(const AudioGUID& id, AudioEventDescription& description) const;
    AudioResult CreateInstance(AudioEventDescription description, AudioEventInstance& instance);
    AudioResult Start(AudioEventInstance instance);
    AudioResult Stop(AudioEventInstance instance, AudioStopMode mode);
    // The instance is freed once it has stopped (at once when it is stopped already).
    AudioResult ReleaseInstance(AudioEventInstance instance);
    AudioResult SetVolume(AudioEventInstance instance, float volume);
    AudioResult GetVolume(AudioEventInstance instance, float& volume) const;
    AudioResult Set3DAttributes(AudioEventInstance instance, const Audio3DAttributes& attributes);
    AudioResult GetPlaybackState(AudioEventInstance instance, AudioPlaybackState& state) const;
    AudioResult SetCallback(AudioEventInstance instance, AudioEventCallback callback);

    AudioResult GetMixerStrip(const AudioGUID& id, AudioMixerStrip& strip) const;
    AudioResult SetFaderLevel(AudioMixerStrip strip, float level);
    AudioResult GetFaderLevel(AudioMixerStrip strip, float& level) const;
    AudioResult SetPaused(AudioMixerStrip strip, bool paused);

    AudioResult SetListenerAttributes(const Audio3DAttributes& attributes);

    // The identifier text into id.
    static AudioResult ParseID(const char* text, AudioGUID& id);

    // What is going on, for tests and measurements.
    int32_t GetLiveInstanceCount() const { return m_liveInstances; }
    // How many instances have started since the system was made (never goes down).
    uint32_t GetStartCount() const { return m_startCounter; }
    int32_t GetSoundingVoiceCount() const;
    Platform::AudioDevice& GetDevice() { return m_device; }

private:
    struct SoundFile;
    struct Strip;
    struct Event;
    struct Instance;
    struct Voice;

    Instance* Find(AudioEventInstance handle);
    const Instance* Find(AudioEventInstance handle) const;
    const Event* FindEvent(AudioEventDescription description) const;
    int32_t FindStripIndex(const AudioGUID& id) const;
    int32_t FindFile(const std::string& path, bool mono);
    AudioResult LoadSamples(SoundFile& file);
    enum class FileRead
    {
        Read,
        NotOpened,
        TooLarge,
        Failed,
    };
    // The whole file (through the pack) when it holds at most maxBytes.
    static FileRead ReadFileBytes(const std::string& path, size_t maxBytes, Vector<char>& bytes);
    int32_t TakeVoice(int32_t priority);
    void StartVoice(Instance& instance, AudioEventInstance handle, int32_t voiceIndex, int32_t fileIndex);
    void Finish(Instance& instance, AudioEventInstance handle);
    bool FillStreamBuffer(Instance& instance, uint32_t buffer);
    void UpdateStrips();
    float GainOf(const Instance& instance) const;
    void ApplyPosition(const Instance& instance, uint32_t source);
    uint32_t NextRandom();

    Platform::AudioDevice m_device;
    std::string m_outputError;
    std::string m_lastBankError;
    Vector<std::string> m_banks;         // paths, in load order
    Vector<AudioLoadingState> m_bankSamples;
    Vector<Strip*> m_strips;
    Vector<Event*> m_events;
    Vector<SoundFile*> m_files;
    Map<AudioGUID, int32_t> m_eventIndex;
    Vector<Instance*> m_instances;
    Vector<int32_t> m_freeInstances;
    Vector<Voice> m_voices;
    Vector<int16_t> m_streamScratch;
    int32_t m_liveInstances = 0;
    uint32_t m_startCounter = 0;
    uint32_t m_random = 0x2545f491u;
    bool m_stripsDirty = true;
};
