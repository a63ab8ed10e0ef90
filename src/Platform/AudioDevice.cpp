/*
 * Wraps one OpenAL device and its context, and passes sources and buffers around as plain OpenAL
 * ids, with 0 meaning none. Open picks the real output or a loopback device, and both ways go
 * through MakeContext, which makes the context current for the calls that follow. Without a
 * context the source, buffer and listener methods do nothing or return an empty result, so callers
 * can run without sound. In loopback mode the mix goes to the caller's memory through Render.
 */
#include "Platform/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

namespace Platform
{
namespace
{
ALCdevice* DeviceOf(void* device)
{
    return static_cast<ALCdevice*>(device);
}

ALCcontext* ContextOf(void* context)
{
    return static_cast<ALCcontext*>(context);
}

// Reading the ALC error also clears it, so a failure can be described once.
const char* ContextErrorText(ALCdevice* device)
{
    const ALCenum error = alcGetError(device);
    if (error == ALC_NO_ERROR)
        return "unknown error";
    const ALCchar* text = alcGetString(device, error);
    return text ? text : "unknown error";
}

// Shared by the whole process and read when Open runs, so a change does not touch a device that is
// already open; a direct OpenLoopback call ignores it.
Test::AudioOutput OutputChoice = Test::AudioOutput::Default;
} // namespace

void Test::SetAudioOutput(AudioOutput output)
{
    OutputChoice = output;
}

AudioDevice::~AudioDevice()
{
    Close();
}

bool AudioDevice::Open()
{
    Close();
    if (OutputChoice == Test::AudioOutput::Loopback)
        return OpenLoopback(44100);
    if (OutputChoice == Test::AudioOutput::None)
    {
        // The same message as for a failed device open below, so callers see what a machine
        // without sound would give.
        m_error = "no sound output device could be opened";
        return false;
    }
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device)
    {
        m_error = "no sound output device could be opened";
        return false;
    }
    m_device = device;
    m_loopback = false;
    // MakeContext has already closed the device and cleared m_device when it fails.
    if (!MakeContext(nullptr))
        return false;
    // No rate was requested, so the one the device settled on is asked for.
    ALCint rate = 0;
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
    m_sampleRate = rate;
    return true;
}

bool AudioDevice::OpenLoopback(int32_t sampleRate)
{
    Close();
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
    {
        m_error = "the sound library offers no loopback device";
        return false;
    }
    // Extension functions are not linked directly but looked up by name; a null result falls into
    // the error path below.
    auto openLoopback =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    ALCdevice* device = openLoopback ? openLoopback(nullptr) : nullptr;
    if (!device)
    {
        m_error = "the loopback device could not be opened";
        return false;
    }
    m_device = device;
    m_loopback = true;
    // Key and value pairs ended by 0. A loopback device has no output format of its own, so type,
    // channels and rate must be given; 16-bit stereo fixes the layout that Render writes.
    const ALCint attributes[] = {ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT, ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,      ALC_FREQUENCY,  sampleRate,
                                 ALC_HRTF_SOFT,        ALC_FALSE,      0};
    if (!MakeContext(attributes))
        return false;
    m_sampleRate = sampleRate;
    return true;
}

// Expects m_device to be open and takes charge of it on failure: the context, if any, is
// destroyed, the device closed and m_device nulled.
bool AudioDevice::MakeContext(const int* attributes)
{
    ALCdevice* device = DeviceOf(m_device);
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context))
    {
        // The text has to be fetched before the device is closed, as the error is read from it.
        m_error = std::string("the sound context could not be made: ") + ContextErrorText(device);
        if (context)
            alcDestroyContext(context);
        alcCloseDevice(device);
        m_device = nullptr;
        return false;
    }
    m_context = context;
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    // A factor of 0 turns the Doppler effect off, so source and listener velocities do not shift
    // the pitch.
    alDopplerFactor(0.0f);
    // Drops any error left by the setup, so that the first later check does not report it.
    alGetError();
    return true;
}

void AudioDevice::Close()
{
    if (m_context)
    {
        // The context is released before it is destroyed, and the device goes last because the
        // context belongs to it.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(ContextOf(m_context));
        m_context = nullptr;
    }
    if (m_device)
    {
        alcCloseDevice(DeviceOf(m_device));
        m_device = nullptr;
    }
    m_loopback = false;
    m_sampleRate = 0;
}

// Mixes the next frameCount frames into out, which needs room for two samples per frame. Loopback
// playback advances only through these calls: at 44100 Hz, 441 frames move the sources on by 10
// ms.
bool AudioDevice::Render(int16_t* out, int32_t frameCount)
{
    // m_loopback is set before MakeContext and can stay true when that fails, hence the separate
    // check of m_device.
    if (!m_loopback || !m_device || !out || frameCount <= 0)
        return false;
    static LPALCRENDERSAMPLESSOFT render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!render)
        return false;
    render(DeviceOf(m_device), out, frameCount);
    return true;
}

void AudioDevice::SetListener(const float position[3], const float velocity[3], const float at[3],
                              const float up[3])
{
    if (!m_context)
        return;
    // OpenAL takes both vectors in one array, the facing direction first and then up.
    const ALfloat orientation[6] = {at[0], at[1], at[2], up[0], up[1], up[2]};
    alListenerfv(AL_POSITION, position);
    alListenerfv(AL_VELOCITY, velocity);
    alListenerfv(AL_ORIENTATION, orientation);
}

uint32_t AudioDevice::CreateBuffer()
{
    if (!m_context)
        return 0;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR)
        return 0;
    return buffer;
}

// OpenAL refuses to delete a buffer that is still attached to a source, so detach or unqueue it
// first.
void AudioDevice::DeleteBuffer(uint32_t buffer)
{
    if (m_context && buffer)
        alDeleteBuffers(1, &buffer);
}

bool AudioDevice::FillBuffer(uint32_t buffer, const int16_t* samples, int32_t frameCount, int32_t channels,
                             int32_t sampleRate)
{
    if (!m_context || !buffer || !samples || frameCount <= 0 || sampleRate <= 0 || (channels != 1 && channels != 2))
        return false;
    const ALenum format = channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    // The size is in bytes: 1000 stereo frames give 1000 * 2 * 2 = 4000. OpenAL copies the
    // samples, so the caller may free them afterwards.
    const ALsizei bytes = static_cast<ALsizei>(frameCount) * channels * static_cast<ALsizei>(sizeof(int16_t));
    alBufferData(buffer, format, samples, bytes, sampleRate);
    return alGetError() == AL_NO_ERROR;
}

uint32_t AudioDevice::CreateSource()
{
    if (!m_context)
        return 0;
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR)
        return 0;
    return source;
}

void AudioDevice::DeleteSource(uint32_t source)
{
    if (m_context && source)
        alDeleteSources(1, &source);
}

// Buffer 0 detaches whatever the source holds, including its queue. OpenAL accepts the change only
// while the source is not playing or paused.
void AudioDevice::SetSourceBuffer(uint32_t source, uint32_t buffer)
{
    if (m_context && source)
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
}

void AudioDevice::QueueBuffer(uint32_t source, uint32_t buffer)
{
    if (m_context && source && buffer)
        alSourceQueueBuffers(source, 1, &buffer);
}

// Takes played buffers off the queue, oldest first, and writes their ids to out for refilling.
// With 3 processed and maxCount 2 it returns 2 and leaves the third for the next call.
int32_t AudioDevice::UnqueueProcessed(uint32_t source, uint32_t* out, int32_t maxCount)
{
    if (!m_context || !source || !out || maxCount <= 0)
        return 0;
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    if (processed > maxCount)
        processed = maxCount;
    if (processed <= 0)
        return 0;
    alSourceUnqueueBuffers(source, processed, out);
    return processed;
}

// Counts the processed buffers too, until UnqueueProcessed removes them.
int32_t AudioDevice::GetQueuedCount(uint32_t source) const
{
    if (!m_context || !source)
        return 0;
    ALint queued = 0;
    alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
    return queued;
}

// Resumes a paused source, but starts one that is already playing again from the beginning.
void AudioDevice::Play(uint32_t source)
{
    if (m_context && source)
        alSourcePlay(source);
}

void AudioDevice::Pause(uint32_t source)
{
    if (m_context && source)
        alSourcePause(source);
}

// Stopping marks the queued buffers as processed, so UnqueueProcessed can then collect them.
void AudioDevice::Stop(uint32_t source)
{
    if (m_context && source)
        alSourceStop(source);
}

// A streaming source that runs out of queued buffers also reports Stopped, and needs another Play
// after refilling.
AudioSourceState AudioDevice::GetState(uint32_t source) const
{
    if (!m_context || !source)
        return AudioSourceState::Stopped;
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    switch (state)
    {
    case AL_INITIAL:
        return AudioSourceState::Initial;
    case AL_PLAYING:
        return AudioSourceState::Playing;
    case AL_PAUSED:
        return AudioSourceState::Paused;
    default:
        return AudioSourceState::Stopped;
    }
}

void AudioDevice::SetGain(uint32_t source, float gain)
{
    if (m_context && source)
        alSourcef(source, AL_GAIN, gain);
}

// On a queued source the whole queue repeats and its buffers do not count as processed, so
// streaming needs this off.
void AudioDevice::SetLooping(uint32_t source, bool looping)
{
    if (m_context && source)
        alSourcei(source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
}

// When relative, the source's position is an offset from the listener, so 0, 0, 0 stays at the
// listener wherever it moves.
void AudioDevice::SetRelative(uint32_t source, bool relative)
{
    if (m_context && source)
        alSourcei(source, AL_SOURCE_RELATIVE, relative ? AL_TRUE : AL_FALSE);
}

void AudioDevice::SetPosition(uint32_t source, const float position[3])
{
    if (m_context && source)
        alSourcefv(source, AL_POSITION, position);
}

void AudioDevice::SetVelocity(uint32_t source, const float velocity[3])
{
    if (m_context && source)
        alSourcefv(source, AL_VELOCITY, velocity);
}

void AudioDevice::SetDistances(uint32_t source, float referenceDistance, float maxDistance)
{
    if (!m_context || !source)
        return;
    // With the clamped inverse model set in MakeContext, reference 2 and maximum 50 give full gain
    // up to distance 2, 2 / (2 + 8) = 0.2 at distance 10, and a constant 0.04 from 50 on.
    alSourcef(source, AL_REFERENCE_DISTANCE, referenceDistance);
    alSourcef(source, AL_MAX_DISTANCE, maxDistance);
    alSourcef(source, AL_ROLLOFF_FACTOR, 1.0f);
}

std::string AudioDevice::TakeError()
{
    if (!m_context)
        return std::string();
    // Reading the error clears it, so each one is reported once.
    const ALenum error = alGetError();
    if (error == AL_NO_ERROR)
        return std::string();
    const ALchar* text = alGetString(error);
    return text ? text : "unknown error";
}
} // namespace Platform
