#pragma once
// The sound output: one OpenAL Soft device with one context, its listener, and the sources
// and buffers played through it. Either the system's default output or a loopback device
// that mixes only when asked (Render), which is what tests and machines without sound
// hardware use. Sources and buffers are named by OpenAL's own unsigned ids; 0 is none.
//
// Space is right-handed as OpenAL's: x to the right, y up, z towards the listener. Doppler
// shift is off, and distances are attenuated by the clamped inverse-distance model.

#include <cstdint>
#include <string>

namespace Platform
{
enum class AudioSourceState
{
    Initial,
    Playing,
    Paused,
    Stopped,
};

class AudioDevice
{
public:
    AudioDevice() {}
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Opens the default output. False, with the reason in GetError, when there is none.
    bool Open();
    // Opens a loopback device: 16-bit stereo at sampleRate, mixed by Render only.
    bool OpenLoopback(int32_t sampleRate);
    // Deletes whatever sources and buffers are left, then the context and the device.
    void Close();
    bool IsOpen() const { return m_context != nullptr; }
    bool IsLoopback() const { return m_loopback; }
    int32_t GetSampleRate() const { return m_sampleRate; }
    const std::string& GetError() const { return m_error; }

    // Loopback only: mixes frameCount stereo frames (left, right interleaved) into out.
    bool Render(int16_t* out, int32_t frameCount);

    // The listener: position and velocity, and its orientation as the direction it faces
    // and its up direction (three floats each).
    void SetListener(const float position[3], const float velocity[3], const float at[3], const float up[3]);

    // Buffers hold 16-bit samples, one or two interleaved channels.
    uint32_t CreateBuffer();
    void DeleteBuffer(uint32_t buffer);
    bool FillBuffer(uint32_t buffer, const int16_t* samples, int32_t frameCount, int32_t channels,
                    int32_t sampleRate);

    uint32_t CreateSource();
    void DeleteSource(uint32_t source);
    // Attaches one whole buffer (0 detaches every buffer, queued ones too).
    void SetSourceBuffer(uint32_t source, uint32_t buffer);
    void QueueBuffer(uint32_t source, uint32_t buffer);
    // Takes up to maxCount buffers that the source has finished off its queue, into out;
    // returns how many.
    int32_t UnqueueProcessed(uint32_t source, uint32_t* out, int32_t maxCount);
    int32_t GetQueuedCount(uint32_t source) const;

    void Play(uint32_t source);
    void Pause(uint32_t source);
    void Stop(uint32_t source);
    AudioSourceState GetState(uint32_t source) const;

    void SetGain(uint32_t source, float gain);
    void SetLooping(uint32_t source, bool looping);
    // A relative source moves with the listener: at (0, 0, 0) it is heard without direction.
    void SetRelative(uint32_t source, bool relative);
    void SetPosition(uint32_t source, const float position[3]);
    void SetVelocity(uint32_t source, const float velocity[3]);
    // The distance up to which the source is heard at full gain, and the distance beyond
    // which it fades no further.
    void SetDistances(uint32_t source, float referenceDistance, float maxDistance);

    // The first OpenAL error since the last call, as OpenAL's text; empty when none.
    std::string TakeError();

private:
    bool MakeContext(const int* attributes);

    void* m_device = nullptr;
    void* m_context = nullptr;
    bool m_loopback = false;
    int32_t m_sampleRate = 0;
    std::string m_error;
};

namespace Test
{
enum class AudioOutput
{
    // The system's default output (what the game uses).
    Default,
    // Open gives a loopback device at 44100 Hz that mixes only when rendered, so that
    // start-up behaves alike with and without sound hardware.
    Loopback,
    // Open fails as on a machine without any output.
    None,
};
// What AudioDevice::Open opens from now on.
void SetAudioOutput(AudioOutput output);
} // namespace Test
} // namespace Platform
